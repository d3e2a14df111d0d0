// The detail settings of the stand and the runway: each level shows or hides
// what it should in a few regions of the picture, and the crowd is the same
// crowd for the same seed, of many colours.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shared/game_texts.h"
#include "tests/scene/scene_support.h"

namespace vartola::peli {
namespace {

using namespace testing;
using stadium::kTierBottom;
using stadium::kTierTop;
using stadium::kWallBottom;
using stadium::kWallTop;

constexpr int kTrack = 6, kChalk = 15;
constexpr Rect kTiers{0, kTierTop, Screen::kWidth - 1, kTierBottom};
// The stand's own colours: steps, seats, stairs, rails and the flags' poles.
const std::set<int> kStandColours = {8, 1, 7, 15, 0};

TEST(StadiumDetail, RunwayMarksNoneEveryFiveMetresEveryMetre) {
  // The camera at -25 m: x = 160 + 5 * (metres + 25).
  const struct {
    int level;
    bool five_metre_mark, one_metre_mark;
  } cases[] = {{0, false, false}, {1, true, false}, {2, true, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.level);
    SceneView view;
    view.detail.runway_marks = c.level;
    const auto s = Drawn(view);
    EXPECT_EQ(Pixel(*s, 235, 176), c.five_metre_mark ? kChalk : kTrack);  // -10 m
    EXPECT_EQ(Pixel(*s, 250, 177), c.one_metre_mark ? kChalk : kTrack);   // -7 m
    EXPECT_EQ(Pixel(*s, 248, 176), kTrack);                               // between marks
    // The foul line stands at 0 m whatever the level.
    for (int y = 166; y <= 178; ++y) EXPECT_EQ(Pixel(*s, 285, y), kChalk) << y;
  }
}

TEST(StadiumDetail, DistanceMarksEveryTenMetresWithTheirNumbers) {
  SceneView view;
  view.camera_x_m = 40;
  const auto s = Drawn(view);
  for (int metres : {20, 30, 40, 50, 60}) {
    const int x = 160 + 5 * (metres - 40);
    EXPECT_EQ(Pixel(*s, x, 172), kChalk) << metres;
    EXPECT_TRUE(ContainsText(*s, std::to_string(metres), kChalk, {x - 12, 155, x + 2, 165}))
        << metres;
  }
  EXPECT_NE(Pixel(*s, 160 + 25, 172), kChalk);  // 45 m: no line
}

int PeoplePixels(const Screen& s) {
  return CountOther(s, kTiers, kStandColours);
}

SceneView Crowd(int level, int seed = 7) {
  SceneView view;
  view.detail.crowd = level;
  view.detail.stairs = false;
  view.crowd_seed = seed;
  return view;
}

TEST(StadiumDetail, CrowdNoneHalfFull) {
  const int none = PeoplePixels(*Drawn(Crowd(0)));
  const int half = PeoplePixels(*Drawn(Crowd(1)));
  const int full = PeoplePixels(*Drawn(Crowd(2)));
  EXPECT_EQ(none, 0);
  EXPECT_GT(full, 3000);
  EXPECT_GT(half, full * 3 / 10);
  EXPECT_LT(half, full * 7 / 10);
}

TEST(StadiumDetail, TheSameSeedSeatsTheSameCrowd) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    const auto a = Drawn(Crowd(level, 41));
    const auto b = Drawn(Crowd(level, 41));
    const auto c = Drawn(Crowd(level, 42));
    EXPECT_TRUE(SameIn(*a, *b, kTiers));
    int differing = 0;
    for (int y = kTiers.top; y <= kTiers.bottom; ++y) {
      for (int x = 0; x < Screen::kWidth; ++x) differing += Pixel(*a, x, y) != Pixel(*c, x, y);
    }
    EXPECT_GT(differing, PeoplePixels(*a) / 3);
  }
}

TEST(StadiumDetail, TheCrowdScrollsWithTheStandAsOne) {
  // The stand scrolls half as fast as the field: 4 m of camera are 10 pixels.
  SceneView view = Crowd(2);
  view.detail.stairs = true;
  view.thrower_x_m = 1000;  // out of the way
  view.camera_x_m = 0;
  const auto a = Drawn(view);
  view.camera_x_m = 4;
  const auto b = Drawn(view);
  for (int y = kTierTop; y <= kWallBottom; ++y) {
    for (int x = 0; x + 10 < Screen::kWidth; ++x) {
      ASSERT_EQ(Pixel(*a, x + 10, y), Pixel(*b, x, y)) << x << "," << y;
    }
  }
}

TEST(StadiumDetail, TheCrowdWearsManyColoursAndNoYellow) {
  for (int seed : {0, 1, 99, -5}) {
    SCOPED_TRACE(seed);
    const auto s = Drawn(Crowd(2, seed));
    std::map<int, int> shirts;
    for (int row = 0; row < stadium::kTierRows; ++row) {
      const int top = kTierTop + row * stadium::kTierPitch;
      for (const auto& [colour, n] : Colours(*s, {0, top + 2, Screen::kWidth - 1, top + 4})) {
        if (colour != 8 && colour != 1) shirts[colour] += n;
      }
    }
    int total = 0, largest = 0;
    for (const auto& [colour, n] : shirts) {
      total += n;
      largest = std::max(largest, n);
    }
    EXPECT_GE(shirts.size(), 10u);
    EXPECT_LT(largest, total / 4);
    EXPECT_EQ(shirts.count(14), 0u) << "yellow shirts";
  }
}

TEST(StadiumDetail, AWaveOfRaisedArmsWhileItRuns) {
  for (int level : {1, 2}) {
    SCOPED_TRACE(level);
    SceneView view = Crowd(level);
    const auto still = Drawn(view);
    view.crowd_wave_ticks = 35;  // half way through its pass of a second
    const auto waving = Drawn(view);
    EXPECT_FALSE(SameIn(*still, *waving, kTiers));
    // The wave's front stands in the middle of the page half way through:
    // the left edge is calm again, the right one not reached yet.
    EXPECT_TRUE(SameIn(*still, *waving, {0, kTierTop, 60, kTierBottom}));
    EXPECT_TRUE(SameIn(*still, *waving, {240, kTierTop, 319, kTierBottom}));
    view.crowd_wave_ticks = 70 + 35;  // and so on while it lasts
    EXPECT_TRUE(SameIn(*waving, *Drawn(view), kTiers));
  }
  SceneView empty = Crowd(0);
  empty.crowd_wave_ticks = 3;
  EXPECT_EQ(PeoplePixels(*Drawn(empty)), 0);
}

TEST(StadiumDetail, StairsOnOrOff) {
  // The camera at 0: a flight of stairs at x 0, 96, 192 and 288.
  for (bool stairs : {false, true}) {
    SCOPED_TRACE(stairs);
    SceneView view = Crowd(2);
    view.camera_x_m = 0;
    view.detail.stairs = stairs;
    const auto s = Drawn(view);
    for (int flight : {96, 192}) {
      const Rect r{flight + 1, kTierTop, flight + 6, kTierBottom};
      EXPECT_EQ(CountOther(*s, r, {7, 8, 15}) == 0, stairs) << flight;
      EXPECT_EQ(CountOf(*s, r, 7) > 100, stairs) << flight;
    }
  }
}

TEST(StadiumDetail, AdvertsOnOrOff) {
  SceneView view;
  view.camera_x_m = 0;  // the home page's board starts the wall at x 0
  const Rect wall{0, kWallTop + 1, Screen::kWidth - 1, kWallBottom - 1};
  view.detail.adverts = false;
  const auto off = Drawn(view);
  EXPECT_EQ(CountOther(*off, {60, wall.top, wall.right, wall.bottom}, {8}), 0);
  view.detail.adverts = true;
  const auto on = Drawn(view);
  EXPECT_GE(Colours(*on, wall).size(), 5u);
  const Text home_page(kHomePageLine.substr(7));
  EXPECT_TRUE(ContainsText(*on, home_page, 15, wall));
  EXPECT_FALSE(ContainsText(*off, home_page, 15, wall));
  // Further along, other boards.
  view.camera_x_m = 100;
  EXPECT_FALSE(SameIn(*on, *Drawn(view), wall));
}

}  // namespace
}  // namespace vartola::peli
