// The computer players over many seeded competitions: a mixed field whose
// valid throws run from the mid-fifties to about 90 m, about one throw in
// ten a foul, all aimed at 36 degrees; the same seed gives the same
// competition.
#include <gtest/gtest.h>

#include <algorithm>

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

TEST(ComputerPlayers, ThrowFromTheMidFiftiesToAboutNinetyWithAboutOneFoulInTen) {
  int throws = 0, fouls = 0;
  std::vector<int> valid;
  for (int seed = 1; seed <= 200; ++seed) {
    for (const Attempts& attempts : PlayWhole(seed * 7.5)) {
      for (const Attempt& a : attempts) {
        ++throws;
        a.valid() ? valid.push_back(*a.length_cm) : void(++fouls);
      }
    }
  }
  std::sort(valid.begin(), valid.end());
  const double foul_share = double(fouls) / throws;
  const int p10 = valid[valid.size() / 10], p90 = valid[valid.size() * 9 / 10];
  EXPECT_GT(foul_share, 0.06);
  EXPECT_LT(foul_share, 0.14);
  EXPECT_GT(p10, 6400);
  EXPECT_LT(p10, 7300);
  EXPECT_GT(p90, 8200);
  EXPECT_LT(p90, 8800);
  EXPECT_LT(valid.back(), 9300);
  std::printf("computer players: %d throws, %.1f %% fouls, valid 10 %% %d cm, 90 %% %d cm\n",
              throws, 100 * foul_share, p10, p90);
}

TEST(ComputerPlayers, AFieldIsMixedFromClubThrowerToChampion) {
  Random random;
  random.Randomize(99);
  for (int k = 0; k < 300; ++k) {
    std::vector<ComputerStyle> field = DrawComputerField(4, random);
    ASSERT_EQ(field.size(), 4u);
    std::sort(field.begin(), field.end(),
              [](const auto& a, const auto& b) { return a.top_percent < b.top_percent; });
    EXPECT_GE(field.front().top_percent, kMinTopPercent);
    EXPECT_LE(field.front().top_percent, 80);
    EXPECT_GE(field.back().top_percent, 88);
    EXPECT_LE(field.back().top_percent, kMaxTopPercent);
    // The better runs steadier too.
    EXPECT_LT(field.back().angle_spread_deg, field.front().angle_spread_deg);
    EXPECT_LT(field.back().spare_spread_m, field.front().spare_spread_m);
  }
  EXPECT_EQ(DrawComputerField(1, random).size(), 1u);
  EXPECT_TRUE(DrawComputerField(0, random).empty());
}

TEST(ComputerPlayers, AimAt36DegreesWhateverTheWind) {
  // The release ticks of their valid throws, in head and in tail winds.
  double head_sum = 0, tail_sum = 0;
  int head = 0, tail = 0;
  for (int seed = 1; seed <= 100; ++seed) {
    for (const Attempts& attempts : PlayWhole(seed * 3.25)) {
      for (const Attempt& a : attempts) {
        if (!a.valid() || a.inputs.wind_tenths == 0) continue;
        (a.inputs.wind_tenths < 0 ? head_sum : tail_sum) += a.inputs.n2;
        ++(a.inputs.wind_tenths < 0 ? head : tail);
      }
    }
  }
  // 42 ticks of 60 degrees a second; the first tick at or past the angle.
  const double at36 = 36 * kTicksPerSecond / ThrowingModel().arc_deg_per_s + 0.5;
  EXPECT_NEAR(head_sum / head, at36, 0.5);
  EXPECT_NEAR(tail_sum / tail, at36, 0.5);
  EXPECT_NEAR(head_sum / head, tail_sum / tail, 0.5);
}

TEST(ComputerPlayers, InStillAirNobodyReachesAHundredMetres) {
  // The best a computer player can do: top speed, let go just behind the
  // line, at the best angle.
  const double best_release_mps = ThrowingModel().release_base_mps + ThrowingModel().top_speed_mps;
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
