// The computer players over many seeded competitions: their valid throws lie
// mostly in 60-90 m, about one throw in ten is a foul, and the same seed
// gives the same competition.
#include <gtest/gtest.h>

#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

PlayerTable Computers() {
  const Text cpu(kComputerName);
  return {{{cpu, 3}, {cpu, 7}, {cpu, 0}, {cpu, 10}, {cpu, 5}}};
}

std::array<Attempts, kPlayers> PlayWhole(double seed) {
  Random random;
  random.Randomize(seed);
  Competition game(Computers(), random);
  while (game.phase() != Phase::Finished) game.Tick(false, false);
  return game.AllAttempts();
}

TEST(ComputerPlayers, ThrowMostlySixtyToNinetyMetresWithAboutOneFoulInTen) {
  int throws = 0, fouls = 0, in_range = 0, longest_cm = 0;
  for (int seed = 1; seed <= 200; ++seed) {
    for (const Attempts& attempts : PlayWhole(seed * 7.5)) {
      for (const Attempt& a : attempts) {
        ++throws;
        if (!a.valid()) {
          ++fouls;
          continue;
        }
        if (*a.length_cm >= 6000 && *a.length_cm <= 9000) ++in_range;
        longest_cm = std::max(longest_cm, *a.length_cm);
      }
    }
  }
  const double foul_share = double(fouls) / throws;
  const double in_range_share = double(in_range) / (throws - fouls);
  EXPECT_GT(foul_share, 0.05);
  EXPECT_LT(foul_share, 0.16);
  EXPECT_GT(in_range_share, 0.85);
  // The wind of up to 6 m/s adds a little; still air gives at most ~89 m.
  EXPECT_LT(longest_cm, 10000);
  RecordProperty("foul_share", std::to_string(foul_share));
  RecordProperty("in_range_share", std::to_string(in_range_share));
  std::printf(
      "computer players: %d throws, %.1f %% fouls, %.1f %% of valid ones in 60-90 m, "
      "longest %d cm\n",
      throws, 100 * foul_share, 100 * in_range_share, longest_cm);
}

TEST(ComputerPlayers, InStillAirNobodyReachesAHundredMetres) {
  // The best a computer player can do: top speed, let go just behind the
  // line, at the best angle.
  const double best_release_mps = kReleaseBaseMps + kTopRunSpeedMps;
  double longest = 0;
  for (double angle = 30; angle <= 44; angle += 0.5) {
    longest = std::max(longest, FlyWhole(best_release_mps, angle, 0).distance_m);
  }
  EXPECT_LT(longest, 100);
}

TEST(ComputerPlayers, TheSameSeedGivesTheSameCompetition) {
  const auto a = PlayWhole(4711), b = PlayWhole(4711), c = PlayWhole(4712);
  const auto lengths = [](const std::array<Attempts, kPlayers>& all) {
    std::vector<int> out;
    for (const Attempts& attempts : all) {
      for (const Attempt& t : attempts) out.push_back(t.length_cm.value_or(-1));
    }
    return out;
  };
  EXPECT_EQ(lengths(a), lengths(b));
  EXPECT_NE(lengths(a), lengths(c));
}

}  // namespace
}  // namespace vartola::peli
