// The screen details: the title bar, the arc, the wind meter and its words,
// the notice and the frame rate, each shown exactly when its field is set.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/scene/scene_support.h"

namespace vartola::peli {
namespace {

using namespace testing;

constexpr Rect kTitleBar{0, 0, 319, 10};
constexpr Rect kMeter{0, 189, 319, 199};
constexpr int kTailWind = 10, kHeadWind = 12;

TEST(SceneDetails, TitleBarWhenSet) {
  SceneView view;
  EXPECT_EQ(CountOf(*Drawn(view), kTitleBar, 1), 0);
  view.title = "KIERROS 2   MATTI   PARAS 81,06 M";
  const auto s = Drawn(view);
  EXPECT_GT(CountOf(*s, kTitleBar, 1), 2000);
  EXPECT_TRUE(ContainsText(*s, *view.title, 15, kTitleBar));
}

TEST(SceneDetails, WindMeterWhenSet) {
  SceneView view;
  EXPECT_EQ(CountOther(*Drawn(view), kMeter, {2}), 0);  // grass only
  const struct {
    double wind_mps;
    int colour, other;
    Rect bar;  // where the bar's colour shows: right of zero for a tail wind
  } cases[] = {
      {2.43, kTailWind, kHeadWind, {161, 193, 183, 195}},
      {-3.86, kHeadWind, kTailWind, {122, 193, 159, 195}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.wind_mps);
    view.wind_mps = c.wind_mps;
    const auto s = Drawn(view);
    EXPECT_EQ(CountOf(*s, c.bar, c.colour), (c.bar.right - c.bar.left + 1) * 3);
    EXPECT_EQ(CountOf(*s, kMeter, c.other), 0);
    EXPECT_TRUE(ContainsText(*s, stadium::WindText(c.wind_mps), c.colour, kMeter));
  }
  // Beyond 6 m/s the bar ends at its end.
  view.wind_mps = 9;
  const auto s = Drawn(view);
  EXPECT_EQ(CountOf(*s, {161, 193, 220, 195}, kTailWind), 60 * 3);
  EXPECT_EQ(CountOf(*s, {221, 192, 226, 196}, kTailWind), 0);
}

TEST(SceneDetails, WindWordsWithADecimalComma) {
  const struct {
    double wind_mps;
    Text text;
  } cases[] = {
      {2.43, "MY\x99T\x8E 2,4 M/S"},   {-3.86, "VASTA 3,9 M/S"}, {6, "MY\x99T\x8E 6,0 M/S"},
      {-0.06, "VASTA 0,1 M/S"},        {0.04, "TYYNI 0,0 M/S"},  {-0.04, "TYYNI 0,0 M/S"},
      {12.34, "MY\x99T\x8E 12,3 M/S"},
  };
  for (const auto& c : cases) EXPECT_EQ(stadium::WindText(c.wind_mps), c.text) << c.wind_mps;
}

TEST(SceneDetails, TheArcGrowsFromTheHandToItsAngle) {
  SceneView view;
  view.pose = ThrowerPose::Drawing;
  view.thrower_x_m = -3;
  view.camera_x_m = 0;
  view.detail = {0, 0, false, false};  // no yellow hair or boards about
  const auto without = Drawn(view);
  // The highest row where the arc's yellow shows, and how much of it.
  const auto arc = [&](double deg, int& top_row) {
    view.arc_deg = deg;
    const auto s = Drawn(view);
    int n = 0;
    top_row = Screen::kHeight;
    for (int y = 0; y < Screen::kHeight; ++y) {
      for (int x = 0; x < Screen::kWidth; ++x) {
        if (Pixel(*s, x, y) == 14 && Pixel(*without, x, y) != 14) {
          ++n;
          top_row = std::min(top_row, y);
        }
      }
    }
    return n;
  };
  int low = 0, steep = 0;
  EXPECT_GT(arc(10, low), 20);
  EXPECT_GT(arc(80, steep), 40);
  EXPECT_LT(steep, low - 15);  // a steep angle reaches higher
  EXPECT_GT(low, 110);         // near the hand, not over the stand
}

TEST(SceneDetails, NoticeInTheMiddle) {
  SceneView view;
  view.detail.crowd = 0;  // no black shirts behind it
  const Rect middle{0, 90, 319, 110};
  EXPECT_EQ(CountOf(*Drawn(view), middle, 0), 0);
  view.notice = "MAINOKSET: POIS";
  const auto s = Drawn(view);
  EXPECT_GT(CountOf(*s, middle, 0), 500);
  EXPECT_TRUE(ContainsText(*s, *view.notice, 15, middle));
}

TEST(SceneDetails, FrameRateInTheCorner) {
  SceneView view;
  view.title = "KIERROS 1";
  const Rect corner{280, 0, 319, 10};
  EXPECT_FALSE(ContainsText(*Drawn(view), "70", 14, corner));
  view.frames_per_second = 70;
  EXPECT_TRUE(ContainsText(*Drawn(view), "70", 14, corner));
}

}  // namespace
}  // namespace vartola::peli
