// A computer's turn hurried with Space or Enter: played out at once, its
// result standing a second, each turn its own press, and the competition's
// outcome that of the unhurried game, down to the generator's next draw.
#include <gtest/gtest.h>

#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

using testing::OnePersonAndComputers;
using testing::PlayThrow;
using testing::Timing;

enum class Hurry { None, Space, Enter };

struct Played {
  std::array<Attempts, kPlayers> attempts;
  float next_draw = 0;
  int computer_ticks = 0;  // the ticks of the computers' turns
};

// The person throws the same throw each turn; in each computer turn the key
// comes after `after` ticks of his card.
Played PlayWith(Hurry hurry, int after = 5, double seed = 41.5) {
  Random random;
  random.Randomize(seed);
  Competition game(OnePersonAndComputers(), random);
  Played played;
  while (game.phase() != Phase::Finished) {
    if (!game.thrower_player().computer) {
      PlayThrow(game, Timing{});
      continue;
    }
    const bool now =
        hurry != Hurry::None && game.phase() == Phase::Ready && game.phase_ticks() == after;
    game.Tick(now && hurry == Hurry::Space, now, now && hurry == Hurry::Enter);
    ++played.computer_ticks;
  }
  played.attempts = game.AllAttempts();
  played.next_draw = random.NextRandom();
  return played;
}

TEST(Hurry, SpaceOrEnterInEveryComputerTurnGivesTheUnhurriedOutcome) {
  for (double seed : {41.5, 7.0, 1234.25}) {
    const Played slow = PlayWith(Hurry::None, 5, seed);
    for (Hurry hurry : {Hurry::Space, Hurry::Enter}) {
      for (int after : {0, 5, 40}) {
        const Played fast = PlayWith(hurry, after, seed);
        EXPECT_EQ(fast.attempts, slow.attempts) << seed << " " << after;
        EXPECT_EQ(fast.next_draw, slow.next_draw) << seed << " " << after;
        // Twelve turns, each a second of result and a little of its card.
        EXPECT_LT(fast.computer_ticks, 12 * (kHurriedResultTicks + after + 2));
        EXPECT_LT(fast.computer_ticks * 4, slow.computer_ticks);
      }
    }
  }
}

// To the first computer's card.
Competition& ToComputerCard(Competition& game) {
  PlayThrow(game, Timing{});
  EXPECT_TRUE(game.thrower_player().computer);
  EXPECT_EQ(game.phase(), Phase::Ready);
  return game;
}

TEST(Hurry, TheResultStandsASecondAndEachComputerTurnNeedsItsOwnPress) {
  Random random;
  random.Randomize(3.0);
  Competition game(OnePersonAndComputers(), random);
  ToComputerCard(game);
  for (int k = 0; k < kSpaceRestTicks; ++k) game.Tick(false, false);
  game.Tick(true, true);
  ASSERT_EQ(game.phase(), Phase::Result);
  EXPECT_TRUE(game.hurried());
  EXPECT_TRUE(game.takes_keys());  // the detail keys act meanwhile
  // Keys in the standing second neither leave it nor hurry the next one.
  int standing = 0;
  for (; game.phase() == Phase::Result; ++standing) {
    game.Tick((standing + 1) % kSpaceRestTicks == 0, true, standing % 3 == 0);
  }
  EXPECT_EQ(standing, kHurriedResultTicks);
  EXPECT_EQ(game.current(), 2);
  ASSERT_EQ(game.phase(), Phase::Ready);
  EXPECT_FALSE(game.hurried());
  // He takes his own time until a press of his own turn.
  for (int k = 0; k < 30; ++k) game.Tick(false, false);
  EXPECT_EQ(game.phase(), Phase::Ready);
  game.Tick(false, true, true);
  EXPECT_EQ(game.phase(), Phase::Result);
}

TEST(Hurry, AComputerIsHurriedInEveryPhaseOfHisThrowEvenJustAfterHisRelease) {
  for (Phase phase : {Phase::Ready, Phase::RunUp, Phase::Arc, Phase::Flight}) {
    Random random;
    random.Randomize(3.0);
    Competition game(OnePersonAndComputers(), random);
    ToComputerCard(game);
    while (game.phase() != phase) game.Tick(false, false);
    game.Tick(false, true, true);
    EXPECT_EQ(game.phase(), Phase::Result) << int(phase);
    EXPECT_TRUE(game.hurried()) << int(phase);
  }
}

TEST(Hurry, EnterAtAPersonsCardIsNoSpaceAndSpaceStartsHisRunUp) {
  Random random;
  random.Randomize(3.0);
  Competition game(OnePersonAndComputers(), random);
  game.Tick(false, true, true);
  EXPECT_EQ(game.phase(), Phase::Ready);
  game.Tick(true, true);
  EXPECT_EQ(game.phase(), Phase::RunUp);
  EXPECT_FALSE(game.hurried());
}

}  // namespace
}  // namespace vartola::peli
