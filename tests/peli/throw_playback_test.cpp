// A throw played from its inputs is the throw the competition played, tick
// by tick, and its view is the view the game showed of it.
#include "peli/model/throw_playback.h"

#include <gtest/gtest.h>

#include <vector>

#include "peli/throw_view.h"
#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

// One throw as the game saw it: each tick from the run-up's Space on, while
// the competition kept it, with the view of it.
struct Seen {
  std::vector<ThrowTick> ticks;
  std::vector<SceneView> views;
  Attempt attempt;
};

std::vector<Seen> EveryThrowOf(double seed) {
  Random random;
  random.Randomize(seed);
  Competition game(testing::OnePersonAndComputers(), random);
  ThrowView view(game.model());
  std::vector<Seen> seen;
  const auto tick = [&](bool space, bool any) {
    game.Tick(space, any);
    view.Follow(game.run());
    const ThrowPlayback* playback = game.playback();
    if (!playback) return;
    if (playback->ticks() == 0) seen.push_back({});
    seen.back().ticks.push_back(playback->State());
    seen.back().views.push_back(view.Scene(game.run()));
    if (game.phase() == Phase::Result) seen.back().attempt = game.last_attempt();
  };
  for (int k = 0; game.phase() != Phase::Finished; ++k) {
    // The person varies his timing from throw to throw, fouls now and then.
    const testing::Timing t{
        .wait_ticks = 5, .run_ticks = 250 + (k * 37) % 140, .arc_ticks = 20 + (k * 11) % 60};
    if (!game.thrower_player().computer) {
      for (int w = 0; w < t.wait_ticks; ++w) tick(false, false);
      tick(true, true);
      while (game.phase() == Phase::RunUp || game.phase() == Phase::Arc) {
        const bool space = SpaceFallsNext(*game.run(), t.Keys());
        tick(space, space);
      }
    }
    while (game.phase() != Phase::Result) tick(false, false);
    // Left by a key after the guard; he slows down and stops meanwhile.
    for (int w = 0; w <= kResultGuardTicks || !game.takes_keys(); ++w) tick(false, false);
    tick(false, true);
  }
  return seen;
}

TEST(ThrowPlayback, EachTickOfACompetitionsThrowIsPlayedAgainFromItsInputs) {
  int throws = 0, fouls = 0;
  for (double seed : {3.5, 17.25, 1999.0}) {
    for (const Seen& s : EveryThrowOf(seed)) {
      auto again = ThrowPlayback::Of(s.attempt.inputs);
      ASSERT_TRUE(again);
      ThrowView view(*FindModel(s.attempt.inputs.model));
      view.Follow(&again->run());
      for (std::size_t k = 0; k < s.ticks.size(); ++k) {
        if (k > 0) {
          again->Step();
          view.Follow(&again->run());
        }
        ASSERT_EQ(again->State(), s.ticks[k]) << "seed " << seed << " tick " << k;
        ASSERT_EQ(view.Scene(&again->run()), s.views[k]) << "seed " << seed << " tick " << k;
      }
      ASSERT_TRUE(again->ended());
      EXPECT_EQ(again->run().result(), s.attempt);
      ++throws;
      fouls += !s.attempt.valid();
    }
  }
  EXPECT_EQ(throws, 3 * kRounds * kPlayers);
  EXPECT_GT(fouls, 3);
}

TEST(ThrowPlayback, EveryTickOfAThrowFromItsNumbers) {
  const auto ticks =
      PlayThrow({.model = kModelVersion, .wind_tenths = -12, .n1 = 280, .n2 = 42}, 70);
  ASSERT_TRUE(ticks);
  const auto at = [&](RunPhase phase) {
    for (const ThrowTick& t : *ticks)
      if (t.phase == phase) return t.tick;
    return -1;
  };
  // The arc's Space in run-up tick 280, the release 42 arc ticks later; a
  // tick later the spear is in the air.
  EXPECT_EQ(at(RunPhase::Arc), 280);
  EXPECT_EQ(at(RunPhase::Flight), 322);
  EXPECT_TRUE((*ticks)[280].space && (*ticks)[322].space);
  EXPECT_FALSE((*ticks)[321].spear);
  ASSERT_TRUE((*ticks)[323].spear);
  EXPECT_GT((*ticks)[323].spear->x_m, (*ticks)[322].spear->x_m);
  EXPECT_NEAR((*ticks)[330].arc_deg, 36, 0.01);
  // Decided at the landing, with the length ThrowAgain gives; then he stops.
  const int decided = at(RunPhase::Ended);
  ASSERT_GT(decided, 322);
  EXPECT_EQ(int(ticks->size()), decided + 1 + 70);
  const ThrowTick& landed = (*ticks)[decided];
  ASSERT_TRUE(landed.result && landed.landing && landed.events.landed);
  EXPECT_EQ(OutcomeOf(*landed.result), *ThrowAgain(landed.result->inputs));
  EXPECT_EQ(landed.result->inputs.n1, 280);
  EXPECT_EQ(ticks->back().thrower_speed_mps, 0);
  // Numbers that no throw has: none.
  EXPECT_FALSE(PlayThrow({.model = 9}));
  EXPECT_FALSE(PlayThrow({.n2 = 128}));
}

}  // namespace
}  // namespace vartola::peli
