// The keys of a person at the keyboard: a held Space repeats, and the keyboard
// tells no releases, so a Space counts only after a quarter second without
// one; a notice stands a moment before a key may leave it.
#include <gtest/gtest.h>

#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

using testing::People;

class HeldKeys : public ::testing::Test {
 protected:
  HeldKeys() { random.Randomize(4711); }
  // Ticks without a key, then one tick with Space.
  void SpaceAfter(Competition& game, int ticks) {
    for (int k = 1; k < ticks; ++k) game.Tick(false, false);
    game.Tick(true, true);
  }
  Random random;
};

TEST_F(HeldKeys, AHeldSpaceStartsTheRunUpAndNothingMore) {
  Competition game(People(), random);
  // The repeats of a held key: one every 40 ms, about every third tick.
  bool arc = false;
  for (int t = 0; game.phase() != Phase::Result; ++t) {
    game.Tick(t % 3 == 0, t % 3 == 0);
    arc = arc || game.phase() == Phase::Arc;
  }
  EXPECT_FALSE(arc);
  EXPECT_FALSE(game.last_attempt().valid());
  EXPECT_EQ(game.last_attempt().foul, Foul::Line);
  // Nor do the repeats leave the result: it stands its whole time.
  int result_ticks = 0;
  for (int t = 0; game.phase() == Phase::Result; ++t, ++result_ticks) {
    game.Tick(t % 3 == 0, t % 3 == 0);
  }
  EXPECT_EQ(result_ticks, kResultTicks);
}

TEST_F(HeldKeys, ASpaceCountsAQuarterSecondAfterTheLastOne) {
  EXPECT_EQ(kSpaceRestTicks, 18);  // 0.257 s at 70 ticks a second
  const std::pair<int, Phase> table[] = {{1, Phase::RunUp},
                                         {10, Phase::RunUp},
                                         {17, Phase::RunUp},
                                         {18, Phase::Arc},
                                         {40, Phase::Arc}};
  for (const auto& [gap, phase] : table) {
    Competition game(People(), random);
    SpaceAfter(game, 5);
    ASSERT_EQ(game.phase(), Phase::RunUp);
    SpaceAfter(game, gap);
    EXPECT_EQ(game.phase(), phase) << gap;
  }
  // A Space that did not count still restarts the quarter second.
  Competition game(People(), random);
  SpaceAfter(game, 5);
  SpaceAfter(game, 10);
  SpaceAfter(game, 17);
  EXPECT_EQ(game.phase(), Phase::RunUp);
  SpaceAfter(game, 18);
  EXPECT_EQ(game.phase(), Phase::Arc);
}

TEST_F(HeldKeys, AFoulStandsSevenTenthsOfASecondBeforeAKeyLeavesIt) {
  EXPECT_EQ(kReadTicks, 49);
  for (const bool space : {false, true}) {
    Competition game(People(), random);
    SpaceAfter(game, 5);
    while (game.phase() == Phase::RunUp) game.Tick(false, false);  // over the line
    ASSERT_FALSE(game.last_attempt().valid());
    ASSERT_EQ(game.last_attempt().foul, Foul::Line);
    int ticks = 0;
    for (; game.phase() == Phase::Result; ++ticks) {
      EXPECT_EQ(game.takes_keys(), ticks + 1 >= kReadTicks) << ticks;
      // A key every quarter second, so that each Space counts.
      const bool key = ticks % kSpaceRestTicks == 0;
      game.Tick(space && key, key);
    }
    // The first key at or after 0.7 s: the third, at 36 ticks, is too early.
    EXPECT_EQ(ticks, 3 * kSpaceRestTicks + 1) << space;
  }
}

TEST_F(HeldKeys, AfterTheReleaseKeysWaitToo) {
  Competition game(People(), random);
  SpaceAfter(game, 5);
  SpaceAfter(game, 200);
  ASSERT_EQ(game.phase(), Phase::Arc);
  SpaceAfter(game, 40);
  ASSERT_EQ(game.phase(), Phase::Flight);
  for (int k = 1; k < kReadTicks; ++k) {
    EXPECT_FALSE(game.takes_keys()) << k;
    game.Tick(false, false);
  }
  EXPECT_TRUE(game.takes_keys());
}

}  // namespace
}  // namespace vartola::peli
