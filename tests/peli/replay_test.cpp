// A throw watched again from its code lands where it landed: every valid
// throw of forty seeded competitions, thrown again from the code the top list
// keeps, ends on a result panel with its own length and release.
#include "peli/replay.h"

#include <gtest/gtest.h>

#include <random>

#include "peli/files/top_list.h"
#include "peli/model/check_code.h"
#include "peli/watchable.h"
#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

struct Shown {
  Text name;
  int country;
  ResultPanel panel;
};

// A competition of a person (his Spaces from a generator of his own) and four
// computer players to its end; every result panel as it was shown.
std::vector<Shown> PlayCompetition(int seed) {
  Random random;
  random.Randomize(seed);
  std::mt19937 person(static_cast<unsigned>(seed));
  const auto draw = [&](int low, int high) {
    return std::uniform_int_distribution(low, high)(person);
  };
  Competition game(testing::OnePersonAndComputers(), random);
  std::vector<Shown> shown;
  Phase was = game.phase();
  int in_phase = 0, wait = draw(5, 60), run = draw(150, 330), arc = draw(20, 60);
  for (long k = 0; k < 100000 && game.phase() != Phase::Finished; ++k) {
    const bool person_throws = !game.thrower_player().computer;
    const Phase p = game.phase();
    const bool space = person_throws && ((p == Phase::Ready && in_phase >= wait) ||
                                         (p == Phase::RunUp && in_phase >= run) ||
                                         (p == Phase::Arc && in_phase >= arc));
    const bool leave = p == Phase::Result && in_phase > kResultGuardTicks && game.takes_keys();
    game.Tick(space, space || leave);
    ++in_phase;
    if (game.phase() == was) continue;
    was = game.phase();
    in_phase = 0;
    if (was == Phase::Result) {
      const Competitor& c = game.thrower_player();
      shown.push_back({c.player.name, c.player.country, ResultOf(game)});
    }
    if (was == Phase::Ready) wait = draw(5, 60), run = draw(150, 330), arc = draw(20, 60);
  }
  EXPECT_EQ(game.phase(), Phase::Finished);
  return shown;
}

std::optional<ResultPanel> Watched(const WatchedThrow& watched) {
  ThrowReplay replay(watched);
  for (int k = 0; k < 120 * kTicksPerSecond && replay.stage() != ReplayStage::Result; ++k) {
    replay.Tick();
  }
  return replay.Panel();
}

TEST(Replay, EveryThrowOfFortyCompetitionsEndsOnItsOwnLength) {
  int watched = 0, people = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    for (const Shown& s : PlayCompetition(seed)) {
      const Attempt& a = s.panel.attempt;
      if (!a.valid()) continue;
      // From the code the top list keeps, as the game and katso read it.
      const Text code = ThrowCode(s.name, s.country, *a.length_cm, a.inputs);
      const auto read = ReadCheckCode(code);
      ASSERT_TRUE(read && Binds(*read, s.name, s.country, *a.length_cm)) << code;
      const auto panel = Watched({s.name, read->throw_numbers});
      ASSERT_TRUE(panel) << code;
      SCOPED_TRACE("seed " + std::to_string(seed) + ", " + std::string(code));
      EXPECT_EQ(panel->attempt.length_cm, a.length_cm);
      EXPECT_EQ(panel->attempt.inputs, a.inputs);
      EXPECT_EQ(panel->release, s.panel.release);
      ++watched;
      people += s.name != kComputerName;
    }
  }
  RecordProperty("watched", watched);
  RecordProperty("people", people);
  EXPECT_GT(watched, 400);
  EXPECT_GT(people, 40);
}

TEST(Replay, WhatTheTopListCanWatch) {
  const ThrowInputs in{2, -12, 100, 290, 42};
  const int cm = ThrowAgain(in)->centimetres;
  const Watchable good = WatchableOf("MATTI", 3, cm, ThrowCode("MATTI", 3, cm, in));
  ASSERT_TRUE(good.watched);
  EXPECT_EQ(good.watched->inputs, in);
  ThrowInputs unkept = in;
  unkept.model = 15;
  const struct {
    Text code;
    int cm;
    const char* why;
  } cases[] = {
      {CheckCode("MATTI", 3, cm), cm, "VANHA KOODI: EI UUSINTAA"},
      {*MakeCode("MATTI", 3, cm, unkept), cm, "HEITTOMALLIA 15 EI OLE: EI UUSINTAA"},
      {*MakeCode("MATTI", 3, cm + 1, in), cm + 1, "KOODI EI KUULU HEITOLLE: EI UUSINTAA"},
      {"XYZ", cm, "KOODI EI KELPAA: EI UUSINTAA"},
  };
  for (const auto& c : cases) {
    const Watchable w = WatchableOf("MATTI", 3, c.cm, c.code);
    EXPECT_FALSE(w.watched) << c.code;
    EXPECT_EQ(w.why_not, c.why);
  }
}

TEST(Replay, AFoulIsShownAsTheFoul) {
  // Over the line in the run-up: no flight, the foul's panel.
  const auto panel = Watched({"MATTI", {1, 0, 100, 1023, 0}});
  ASSERT_TRUE(panel);
  EXPECT_FALSE(panel->attempt.valid());
  EXPECT_EQ(panel->attempt.foul, Foul::Line);
  EXPECT_FALSE(panel->release);
}

TEST(Replay, TheWindStaysFrozenAndTheCameraFollows) {
  ThrowReplay replay({"MATTI", {2, -37, 100, 290, 42}});
  Settings settings;
  double camera = replay.View(settings, 0).camera_x_m;
  for (int k = 0; k < 60 * kTicksPerSecond && replay.stage() != ReplayStage::Result; ++k) {
    replay.Tick();
    const SceneView view = replay.View(settings, 0);
    if (view.wind_mps) {
      EXPECT_DOUBLE_EQ(*view.wind_mps, -3.7);
    }
    EXPECT_GE(view.camera_x_m, camera);
    camera = view.camera_x_m;
  }
  EXPECT_EQ(replay.stage(), ReplayStage::Result);
  EXPECT_GT(camera, 50);
}

}  // namespace
}  // namespace vartola::peli
