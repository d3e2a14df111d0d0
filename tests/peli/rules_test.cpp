// The rules of a throw and of the competition, as tables: the foul line, the
// time limit, tip first, rounding down, places and ties.
#include "peli/model/rules.h"

#include <gtest/gtest.h>

#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

using testing::People;
using testing::PlayThrow;
using testing::StartThrow;
using testing::Timing;

TEST(Rules, LengthsRoundDownToTheCentimetre) {
  // 84.12 and the sum 0.29 + 0.01 * 3 have no exact binary form, so cutting off metres times 100
  // could lose a centimetre; they must still give 8412 and 32. Real fractions are dropped, never
  // rounded up: 89.999 stays 8999.
  const std::pair<double, int> table[] = {
      {84.129999, 8412}, {84.12, 8412}, {84.1299999999, 8412}, {0.0099, 0},
      {89.999, 8999},    {90.0, 9000},  {0.29 + 0.01 * 3, 32},
  };
  for (const auto& [metres, cm] : table) EXPECT_EQ(LengthCm(metres), cm) << metres;
  // The centimetres keep two digits, so 9005 reads 90,05 and not 90,5; MetresText leaves out the
  // unit.
  EXPECT_EQ(LengthText(8412), "84,12 M");
  EXPECT_EQ(LengthText(9005), "90,05 M");
  EXPECT_EQ(MetresText(50), "0,50");
}

// A negative number stands for a line foul, anything else is a length in centimetres. Fewer than
// three throws are allowed, as for a player whose rounds are still to come.
Attempts Throws(std::initializer_list<int> cms) {
  Attempts a;
  for (int cm : cms) a.push_back(cm < 0 ? Attempt::Fouled(Foul::Line) : Attempt::Length(cm));
  return a;
}

TEST(Rules, PlacesGoByTheBestThenTheSecondThenTheThird) {
  struct Case {
    const char* name;
    std::array<Attempts, kPlayers> attempts;
    std::array<int, kPlayers> places;
  };
  // Places stand in the players' order, not by rank. The order of throwing does not matter: 7000,
  // 8000, 6001 beats 8000, 7000, 6000 on the third length. A missing throw ranks below any length,
  // so 100, 100, 99 beats 100, 100.
  const Case table[] = {
      {"by the best",
       {Throws({7000, 8000, -1}), Throws({8100, -1, -1}), Throws({6000}), Throws({-1, -1, -1}),
        Throws({7900, 7900, 7900})},
       {2, 1, 4, 5, 3}},
      {"tie broken by the second",
       {Throws({8000, 7000, -1}), Throws({8000, 7100, -1}), Throws({8000, -1, -1}),
        Throws({1, 2, 3}), Throws({-1, -1, -1})},
       {2, 1, 3, 4, 5}},
      {"tie broken by the third",
       {Throws({8000, 7000, 6000}), Throws({7000, 8000, 6001}), Throws({100, 100, 100}),
        Throws({100, 100, 99}), Throws({100, 100})},
       {2, 1, 3, 4, 5}},
      {"still equal: the same place, the next skips",
       {Throws({8000, 7000, -1}), Throws({-1, 7000, 8000}), Throws({9000}), Throws({-1, -1, -1}),
        Throws({-1, -1, -1})},
       {2, 2, 1, 4, 4}},
      {"all fouls share the first place",
       {Throws({-1}), Throws({-1}), Throws({-1}), Throws({-1}), Throws({-1})},
       {1, 1, 1, 1, 1}},
  };
  for (const Case& c : table) EXPECT_EQ(Places(c.attempts), c.places) << c.name;
}

class ThrowRules : public ::testing::Test {
 protected:
  // The fixture is built anew for every test, so each starts from the same seed whatever ran
  // before it.
  ThrowRules() { random.Randomize(12345); }
  Random random;
};

TEST_F(ThrowRules, EachWayOfThrowingEndsAsTheRulesSay) {
  struct Case {
    const char* name;
    Timing timing;
    std::optional<Foul> foul;  // none: a valid length
  };
  // The numbers are ticks waited at the card, in the run-up and in the arc. With 42 arc ticks, a
  // run of 270 stops behind the line and one of 330 crosses it before the release; 300 and 37 let
  // go behind it and run on over.
  const Case table[] = {
      // A full run-up of 30 m takes about 5 s; the arc of 36 degrees 0.6 s.
      {"a good throw", {10, 270, 42}, std::nullopt},
      {"no key at the card: time runs out", {kReadyTicks + 10, 0, 0}, Foul::TimeOut},
      {"the arc begun too late: over the line in the arc", {10, 330, 42}, Foul::Line},
      {"no arc at all: over the line in the run-up", {10, 2000, 0}, Foul::Line},
      {"let go right at the line: over it while stopping", {10, 300, 37}, Foul::Line},
      {"the arc held to 90 degrees: down behind the line", {10, 120, 200}, Foul::Behind},
  };
  for (const Case& c : table) {
    Competition game(People(), random);
    const Attempt a = PlayThrow(game, c.timing);
    if (c.foul) {
      EXPECT_FALSE(a.valid()) << c.name << ": " << a.length_cm.value_or(0);
      if (!a.valid()) {
        EXPECT_EQ(a.foul, *c.foul) << c.name;
      }
    } else {
      // The assertion guards the dereference below; a failure here also ends the table, leaving
      // later rows untried.
      ASSERT_TRUE(a.valid()) << c.name << ": " << FoulText(a.foul);
      EXPECT_GT(*a.length_cm, 7000) << c.name;
    }
  }
}

TEST_F(ThrowRules, ACrossingWhileStoppingIsHeardAtOnceAndTheFlightGoesOn) {
  Competition game(People(), random);
  StartThrow(game, {10, 300, 37});
  ASSERT_EQ(game.phase(), Phase::Flight);
  ASSERT_FALSE(game.thrower().over_line);
  // Counts the buzzes of the latest tick. Adding them up tick by tick gives one in all only
  // because a sound does not linger in the list.
  const auto buzzes = [&game] {
    return std::count_if(game.sounds().begin(), game.sounds().end(),
                         [](const Sound& s) { return s.cue == SoundCue::Foul; });
  };
  // The -1 means not yet crossed, so the checks of the crossing tick run once.
  int crossed_at = -1, buzzed = 0, ticks = 0;
  while (game.phase() == Phase::Flight) {
    game.Tick(false, false);
    ++ticks;
    // Added after every tick, the one that ends the flight included, so a second buzz at the
    // landing would show.
    buzzed += int(buzzes());
    if (crossed_at < 0 && game.thrower().over_line) {
      crossed_at = ticks;
      EXPECT_EQ(buzzes(), 1);  // heard in the very tick
      EXPECT_EQ(game.phase(), Phase::Flight);
    }
  }
  EXPECT_GT(crossed_at, 0);
  EXPECT_GT(ticks, crossed_at + 2 * kTicksPerSecond);  // the spear flew on
  EXPECT_EQ(buzzed, 1);                                // and once only
  ASSERT_FALSE(game.last_attempt().valid());
  EXPECT_EQ(game.last_attempt().foul, Foul::Line);
}

TEST_F(ThrowRules, TheTimeLimitIsTwentySecondsOfTicks) {
  Competition game(People(), random);
  // One tick short of the limit the card must still stand; the next tick alone brings the foul, so
  // an error of one either way fails.
  for (int k = 0; k < kReadyTicks - 1; ++k) game.Tick(false, false);
  EXPECT_EQ(game.phase(), Phase::Ready);
  EXPECT_EQ(game.ready_ticks_left(), 1);
  game.Tick(false, false);
  EXPECT_EQ(game.phase(), Phase::Result);
  EXPECT_EQ(game.last_attempt().foul, Foul::TimeOut);
}

TEST_F(ThrowRules, ThrowsAreMeasuredFromTheLineToTheTip) {
  Competition game(People(), random);
  PlayThrow(game, {10, 10, 1});  // prime nothing: a short run, a low arc
  Competition measured(People(), random);
  StartThrow(measured, {10, 260, 42});
  ASSERT_EQ(measured.phase(), Phase::Flight);
  // The line is at zero and behind it is negative. The length is the tip's own x, with no distance
  // from the release added.
  const double release_x = measured.release_x_m();
  EXPECT_LT(release_x, 0);
  while (measured.phase() == Phase::Flight) measured.Tick(false, false);
  const Landing* landing = measured.flight()->landing();
  ASSERT_TRUE(landing);
  ASSERT_TRUE(measured.last_attempt().valid());
  EXPECT_EQ(*measured.last_attempt().length_cm, LengthCm(landing->tip_x_m));
}

TEST_F(ThrowRules, TheWindDriftsInItsBoundsUntilTheReleaseThenStaysFrozen) {
  for (int seed = 1; seed <= 20; ++seed) {
    random.Randomize(seed);
    Competition game(People(), random);
    // Whole tenths of m/s, as the meter shows them.
    EXPECT_LE(std::abs(game.wind_tenths()), 50);
    int last = game.wind_tenths();
    // Stops ten ticks before the limit, so that the press after the loop still finds the card and
    // begins the run-up.
    for (int k = 0; k < kReadyTicks - 10; ++k) {
      game.Tick(false, false);
      EXPECT_LE(std::abs(game.wind_tenths() - last), 3);
      EXPECT_LE(std::abs(game.wind_tenths()), 60);
      EXPECT_EQ(game.wind_mps(), game.wind_tenths() / 10.0);
      last = game.wind_tenths();
    }
    // From this press on, last is no longer updated: the wind must already stand still through the
    // run-up and the arc.
    game.Tick(true, true);
    for (int k = 0; k < 300 && game.phase() != Phase::Result; ++k) {
      // The press at 250 begins the arc; at 291 the extra tick below lets go, and the few passes
      // left check the wind in flight.
      game.Tick(k == 250, k == 250);
      if (game.phase() == Phase::Arc && k > 290) game.Tick(true, true);
      EXPECT_EQ(game.wind_tenths(), last);
    }
  }
}

TEST_F(ThrowRules, ThreeRoundsOfFivePlayersInOrder) {
  Competition game(People(), random);
  std::vector<std::pair<int, int>> order;
  while (game.phase() != Phase::Finished) {
    order.emplace_back(game.round(), game.current());
    // Waiting one tick past the limit makes every turn a time-out, which still counts as an
    // attempt and passes the turn on.
    PlayThrow(game, {kReadyTicks + 1, 0, 0});
  }
  ASSERT_EQ(order.size(), 15u);
  // Rounds and players count from 0: turn 7 is round 1, player 2.
  for (int k = 0; k < 15; ++k) EXPECT_EQ(order[k], std::make_pair(k / 5, k % 5));
  for (int p = 0; p < kPlayers; ++p) EXPECT_EQ(game.competitor(p).attempts.size(), 3u);
}

}  // namespace
}  // namespace vartola::peli
