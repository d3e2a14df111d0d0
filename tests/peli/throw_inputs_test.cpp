// A throw's few whole numbers give it again to the centimetre, through the
// same code the competition throws with.
#include "peli/model/throw_inputs.h"

#include <gtest/gtest.h>

#include "peli/model/flight.h"
#include "peli/model/throw_playback.h"
#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

TEST(ThrowInputs, EveryThrowOfACompetitionIsThrownAgainToTheCentimetre) {
  int thrown = 0, lengths = 0, fouls = 0;
  for (int seed = 1; seed <= 40; ++seed) {
    Random random;
    random.Randomize(seed * 13.25);
    Competition game(testing::OnePersonAndComputers(), random);
    // The person varies his timing from throw to throw, fouls now and then.
    int k = seed;
    while (game.phase() != Phase::Finished) {
      const Attempt a = testing::PlayThrow(
          game, {.wait_ticks = 5, .run_ticks = 250 + (k * 37) % 140, .arc_ticks = (k * 11) % 60});
      ++k;
      if (a.foul == Foul::TimeOut && !a.valid()) continue;
      ++thrown;
      a.valid() ? ++lengths : ++fouls;
      const auto again = ThrowAgain(a.inputs);
      ASSERT_TRUE(again) << seed;
      EXPECT_EQ(*again, OutcomeOf(a)) << "seed " << seed << " n1 " << a.inputs.n1 << " n2 "
                                      << a.inputs.n2 << " wind " << a.inputs.wind_tenths;
      EXPECT_EQ(a.inputs.model, kModelVersion);
    }
  }
  EXPECT_GT(lengths, 300);
  EXPECT_GT(fouls, 10);
  EXPECT_EQ(thrown, 40 * kRounds * kPlayers);
}

TEST(ThrowInputs, TheEdgesOfEachField) {
  const ThrowInputs good{
      .model = kModelVersion, .wind_tenths = 0, .top_percent = 100, .n1 = 300, .n2 = 42};
  struct Case {
    ThrowInputs in;
    bool kept;
  };
  const auto with = [&](auto change) {
    ThrowInputs in = good;
    change(in);
    return in;
  };
  const Case table[] = {
      {good, true},
      {with([](ThrowInputs& i) { i.model = 0; }), false},
      {with([](ThrowInputs& i) { i.model = 16; }), false},
      {with([](ThrowInputs& i) { i.wind_tenths = 60; }), true},
      {with([](ThrowInputs& i) { i.wind_tenths = -60; }), true},
      {with([](ThrowInputs& i) { i.wind_tenths = 61; }), false},
      {with([](ThrowInputs& i) { i.wind_tenths = -61; }), false},
      {with([](ThrowInputs& i) { i.top_percent = 50; }), true},
      {with([](ThrowInputs& i) { i.top_percent = 49; }), false},
      {with([](ThrowInputs& i) { i.top_percent = 101; }), false},
      {with([](ThrowInputs& i) { i.n1 = 0; }), true},
      {with([](ThrowInputs& i) { i.n1 = 1023; }), true},
      {with([](ThrowInputs& i) { i.n1 = 1024; }), false},
      {with([](ThrowInputs& i) { i.n1 = -1; }), false},
      {with([](ThrowInputs& i) { i.n2 = 0; }), true},
      {with([](ThrowInputs& i) { i.n2 = 127; }), true},
      {with([](ThrowInputs& i) { i.n2 = 128; }), false},
      {with([](ThrowInputs& i) { i.n2 = -1; }), false},
  };
  for (const Case& c : table) {
    EXPECT_EQ(ThrowAgain(c.in).has_value(), c.kept)
        << c.in.model << " " << c.in.wind_tenths << " " << c.in.top_percent << " " << c.in.n1 << " "
        << c.in.n2;
  }
}

TEST(ThrowInputs, WhatTheNumbersMean) {
  const auto at = [](int n1, int n2, int wind = 0, int top = 100) {
    return *ThrowAgain(
        {.model = kModelVersion, .wind_tenths = wind, .top_percent = top, .n1 = n1, .n2 = n2});
  };
  // Let go at 36 degrees (42 ticks of 60 deg/s) about 2 m behind the line.
  const ThrowOutcome good = at(280, 42);
  ASSERT_EQ(good.end, ThrowEnd::Tip);
  EXPECT_GT(good.centimetres, 7000);
  // A tail wind carries it further, a head wind stops it; a slower runner
  // throws shorter.
  EXPECT_GT(at(280, 42, 50).centimetres, good.centimetres);
  EXPECT_LT(at(280, 42, -50).centimetres, good.centimetres);
  EXPECT_LT(at(280, 42, 0, 80).centimetres, good.centimetres);
  // The arc begun too late: over the line.
  EXPECT_EQ(at(320, 42).end, ThrowEnd::Foul);
  // The arc begun in the run-up's own tick: a standing throw from 30 m
  // behind the line, at the release speed without a run.
  const ThrowOutcome standing = at(0, 42);
  ASSERT_EQ(standing.end, ThrowEnd::Tip);
  EXPECT_NEAR(standing.centimetres, 100 * (FlyWhole(22, 36, 0).distance_m - 30), 1);
  // Past 90 degrees the arc lets go by itself: any later tick is the same.
  EXPECT_EQ(at(280, 105), at(280, 127));
}

}  // namespace
}  // namespace vartola::peli
