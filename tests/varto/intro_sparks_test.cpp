// The sparks: the group of empty slots that falls down column 0 at the
// start, the order in which the tracer's sparks take their slots, and the
// random numbers that throw them.
#include <gtest/gtest.h>

#include <cmath>

#include "shared/random.h"
#include "tests/varto/varto_test_support.h"
#include "varto/intro.h"
#include "varto/varto.h"

namespace vartola::varto_testing {
namespace {

std::string EmptyPicture() {
  Picture picture(1, 1);
  return picture.File();
}

// All 101 slots start at rest at (0, 0) and fall together as one yellow pixel:
// y = 0.05 k (k + 1) after frame k, last drawn in frame 62 at row 195.
TEST(IntroSparks, EmptySlotsFallDownColumnZeroAndAreGoneAfterFrame62) {
  TempDir dir;
  WriteBytes(dir.path() / "Logo.kuv", EmptyPicture());
  std::map<long, std::vector<std::pair<int, int>>> yellow;  // by intro frame
  ScriptHost host("frames 80\nend\n", [&](long frame, const Screen& s) {
    if (frame < 3) return;
    auto& seen = yellow[frame - 2];
    for (int p = 0; p < Screen::kWidth * Screen::kHeight; ++p) {
      if (s.visible()[p] == 14) seen.push_back({p % Screen::kWidth, p / Screen::kWidth});
    }
  });
  vartola::Run(host, kVartoProgram, dir.path());
  for (long k = 1; k <= 78; ++k) {
    SCOPED_TRACE("intro frame " + std::to_string(k));
    const auto& seen = yellow[k];
    if (k > 62) {
      EXPECT_TRUE(seen.empty());
      continue;
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].first, 0);
    // Where the exact height ends in one half, the single-precision sum
    // decides the row.
    const double exact = k * (k + 1) / 20.0;
    EXPECT_LE(std::abs(seen[0].second - exact), exact - std::floor(exact) == 0.5 ? 0.5 : 0.45);
  }
  EXPECT_EQ(yellow[62][0].second, 195);
}

struct DirectRun {
  TempDir dir;
  std::ostringstream log;
  HeadlessHost host{{}, dir.path(), 100'000'000, log};
  Machine m{host, kVartoProgram, dir.path()};
  VartoState v;

  explicit DirectRun(const Picture& picture) {
    m.screen.SetMode(7);
    const std::string block = picture.Block();
    m.screen.PutImage(kPictureLeft, kPictureTop,
                      {reinterpret_cast<const std::uint8_t*>(block.data()), block.size()});
  }
};

// Sparks take slots 1, 2, ..., 99, 0, 1, ...: spark k + 100 replaces spark k,
// and slot 100 only ever holds its start. Each spark draws vx from the first
// random number and vy from the second.
TEST(IntroSparks, SparksTakeTheirSlotsInTurnAndNeverSlot100) {
  Picture picture(200, 2);
  for (int x = 76; x <= 250; ++x) picture.Set(x, 51, 3);
  DirectRun run(picture);
  Random expected_random;  // the same generator from the same start state

  int thrown = 0;
  for (int frame = 1; frame <= 106; ++frame) {
    ASSERT_FALSE(IntroFrame(run.m, run.v));
    ++thrown;
    const int slot = thrown % 100;  // spark 101 takes slot 1 from spark 1
    ASSERT_EQ(run.v.spark_slot, slot) << "spark " << thrown;
    const Spark& k = run.v.sparks[slot];
    EXPECT_EQ(k.px, 75 + frame);
    EXPECT_EQ(k.py, 51);
    const float r1 = expected_random.NextRandom();
    const float r2 = expected_random.NextRandom();
    EXPECT_EQ(k.vx, Floor(4 * r1) - 2);
    EXPECT_EQ(k.vy, -Floor(3 * r2));
    // Slot 100 is still the start state falling down column 0, until it has
    // left the screen in frame 63.
    const Spark& last = run.v.sparks[100];
    if (frame <= 63) {
      EXPECT_NEAR(last.py, 0.05 * frame * (frame + 1), 0.01);
      EXPECT_EQ(last.vx, frame % 2 == 1 ? -0.01f : 0.0f) << "at rest it swings -0.01, 0";
    } else {
      EXPECT_NEAR(last.py, 201.6, 0.01) << "no longer moved";
    }
  }
  // The jump of frame 107 leaves the stroke: nothing more is thrown.
  EXPECT_FALSE(IntroFrame(run.m, run.v));
  EXPECT_EQ(run.v.spark_slot, 6);
  EXPECT_EQ(run.v.tracer_x, 89);
  EXPECT_EQ(run.v.tracer_y, 65);
}

// A spark above a stroke pixel is not drawn there (so it never shows the
// strokes); off the screen it keeps moving and is drawn again when it is back.
TEST(IntroSparks, SparksSkipStrokePixelsAndComeBackFromOffTheScreen) {
  Picture picture(20, 5);
  picture.Set(60, 52, 3);
  DirectRun run(picture);
  for (Spark& k : run.v.sparks) k.py = 500;  // out of the way: not live
  // One spark that lands on the stroke pixel, one thrown off the left edge.
  run.v.sparks[5] = {60, 52 - 0.1f, 0, 0};
  run.v.sparks[6] = {-0.5f, 100, -2, 0};
  ASSERT_FALSE(IntroFrame(run.m, run.v));
  const Screen::Page& shown = run.m.screen.visible();
  EXPECT_EQ(PixelAt(shown, 60, 52), 3);
  EXPECT_EQ(CountColour(shown, 14), 0);  // spark 6 is at x -2.49
  run.v.sparks[6].vx = 3.5f;             // turn it back onto the screen
  ASSERT_FALSE(IntroFrame(run.m, run.v));
  EXPECT_EQ(PixelAt(run.m.screen.visible(), 1, 100), 14);
  EXPECT_EQ(CountColour(run.m.screen.visible(), 14), 1);
}

}  // namespace
}  // namespace vartola::varto_testing
