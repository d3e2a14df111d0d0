// The thrower and the spear: the figure stands where the thrower is, its run
// cycle follows the distance run and its throw plays out; the spear is in
// the hand, in flight where the view says, stuck in the ground or lying flat.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

#include "tests/scene/scene_support.h"

namespace vartola::peli {
namespace {

using namespace testing;

constexpr int kShorts = 1;

// A plain stadium, so that the figures stand out in the tests.
SceneView Plain() {
  SceneView view;
  view.detail = {0, 0, false, false};
  return view;
}

double ScreenX(const SceneView& view, double x_m) {
  return 160 + 5 * (x_m - view.camera_x_m);
}

// The mean column of the thrower's shorts, or NaN when none show.
double ShortsColumn(const Screen& s) {
  double sum = 0;
  int n = 0;
  for (int y = stadium::kWallBottom + 1; y < stadium::kGroundY; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (Pixel(s, x, y) == kShorts) sum += x, ++n;
    }
  }
  return n == 0 ? std::numeric_limits<double>::quiet_NaN() : sum / n;
}

// The figure's pixels around its feet, as text.
std::string Figure(const Screen& s, double feet_x) {
  std::string picture;
  const int x0 = static_cast<int>(std::lround(feet_x));
  for (int y = 130; y <= 175; ++y) {
    for (int x = x0 - 20; x <= x0 + 20; ++x) picture += static_cast<char>('a' + Pixel(s, x, y));
  }
  return picture;
}

TEST(SceneMotion, TheThrowerStandsWhereTheViewSays) {
  const struct {
    double thrower_x_m, camera_x_m;
  } cases[] = {{-30, -25}, {-20, -25}, {-5, 0}, {-1, 40}};
  for (const auto& c : cases) {
    SceneView view = Plain();
    view.thrower_x_m = c.thrower_x_m;
    view.camera_x_m = c.camera_x_m;
    const double shown = ShortsColumn(*Drawn(view));
    const double expected = ScreenX(view, c.thrower_x_m);
    if (expected < -20) {
      EXPECT_TRUE(std::isnan(shown)) << c.thrower_x_m;
    } else {
      EXPECT_NEAR(shown, expected, 3) << c.thrower_x_m;
    }
  }
}

TEST(SceneMotion, TheRunCycleFollowsTheDistanceRun) {
  SceneView view = Plain();
  view.pose = ThrowerPose::Running;
  view.camera_x_m = -20;
  std::set<std::string> frames;
  for (int step = 0; step < 8; ++step) {
    view.thrower_x_m = -20 + step * 2.6 / 8;
    frames.insert(Figure(*Drawn(view), ScreenX(view, view.thrower_x_m)));
  }
  EXPECT_GE(frames.size(), 6u);
  // The ticks of the pose do not move the legs: only the distance does.
  view.thrower_x_m = -18.7;
  const std::string at = Figure(*Drawn(view), ScreenX(view, view.thrower_x_m));
  view.pose_ticks = 33;
  EXPECT_EQ(Figure(*Drawn(view), ScreenX(view, view.thrower_x_m)), at);
}

TEST(SceneMotion, ThePosesDifferAndTheThrowPlaysOut) {
  SceneView view = Plain();
  view.thrower_x_m = -2;
  view.camera_x_m = 0;
  std::set<std::string> poses;
  for (ThrowerPose pose : {ThrowerPose::Standing, ThrowerPose::Running, ThrowerPose::Drawing,
                           ThrowerPose::Throwing, ThrowerPose::Stopping, ThrowerPose::Stopped}) {
    view.pose = pose;
    view.spear = pose >= ThrowerPose::Throwing ? SpearState::Flying : SpearState::InHand;
    view.spear_x_m = 500;  // out of the picture
    poses.insert(Figure(*Drawn(view), ScreenX(view, view.thrower_x_m)));
  }
  EXPECT_EQ(poses.size(), 6u);

  view.pose = ThrowerPose::Throwing;
  std::vector<std::string> throw_frames;
  for (int ticks : {0, 5, 10, 200}) {
    view.pose_ticks = ticks;
    throw_frames.push_back(Figure(*Drawn(view), ScreenX(view, view.thrower_x_m)));
  }
  EXPECT_NE(throw_frames[0], throw_frames[1]);
  EXPECT_NE(throw_frames[1], throw_frames[2]);
  EXPECT_EQ(throw_frames[2], throw_frames[3]);  // held after the follow-through
}

// White pixels of the spear's shaft in a rectangle.
int Shaft(const Screen& s, Rect r) {
  return CountOf(s, r, 15);
}

TEST(SceneMotion, TheSpearInFlightIsWhereTheViewSays) {
  SceneView view = Plain();
  view.thrower_x_m = -100;  // out of the picture
  view.camera_x_m = 40;
  view.spear = SpearState::Flying;
  view.spear_x_m = 40;
  view.spear_tilt_deg = 20;
  for (double height_m : {3.0, 10.0, 19.0}) {
    view.spear_y_m = height_m;
    const auto s = Drawn(view);
    const int row = static_cast<int>(stadium::kGroundY - 5 * height_m) - (height_m >= 1.8 ? 17 : 0);
    EXPECT_GE(Shaft(*s, {145, row - 8, 175, row + 8}), 15) << height_m;
    // Above and below it only the sky, the stand and the field.
    EXPECT_EQ(Shaft(*s, {145, row - 40, 175, row - 12}), 0) << height_m;
  }
  // A spear far above the page is still shown, under the title bar.
  view.spear_y_m = 1e7;
  view.title = "KIERROS 3";
  const auto s = Drawn(view);
  EXPECT_GE(Shaft(*s, {140, 11, 180, 24}), 15);
  // Its shadow runs on the field under it.
  EXPECT_GT(CountOf(*s, {140, stadium::kGroundY + 3, 180, stadium::kGroundY + 3}, 0), 10);
}

TEST(SceneMotion, TheSpearLandsStuckTipFirstOrLyingFlat) {
  SceneView view = Plain();
  view.thrower_x_m = -100;
  view.camera_x_m = 84;
  view.spear = SpearState::Landed;
  view.spear_x_m = 84.6;
  view.spear_y_m = 0.4;
  view.landing_mark_m = 84.12;
  const int mark = static_cast<int>(std::lround(ScreenX(view, 84.12)));
  // Left of the mark (between the numbers 80 and 90), above the ground row
  // and off the runway's white far line: the shaft of a stuck spear.
  const auto shaft = [&](const Screen& s) {
    return Shaft(s, {mark - 16, 140, mark - 6, 165}) + Shaft(s, {mark - 16, 167, mark - 6, 171});
  };
  for (double tip_down_deg : {-40.0, -1.0}) {  // tip first, also when it skims in
    view.spear_tilt_deg = tip_down_deg;
    EXPECT_GE(shaft(*Drawn(view)), 6) << tip_down_deg;
  }
  view.spear_tilt_deg = 2;  // came down on its tail
  const auto flat = Drawn(view);
  EXPECT_EQ(shaft(*flat), 0);
  EXPECT_GE(Shaft(*flat, {mark - 30, stadium::kGroundY, mark, stadium::kGroundY + 2}), 20);
  // The landing mark's red flag.
  EXPECT_GT(CountOf(*flat, {mark, 160, mark + 8, 166}, 12), 10);
  view.landing_mark_m.reset();
  EXPECT_EQ(CountOf(*Drawn(view), {0, 150, 319, 180}, 12), 0);
}

TEST(SceneMotion, TheSpearInHandGoesWithTheThrower) {
  SceneView view = Plain();
  view.camera_x_m = -25;
  view.pose = ThrowerPose::Running;
  view.thrower_x_m = -20;
  const double feet = ScreenX(view, view.thrower_x_m);
  // Above the shoulders, where the spear is carried.
  const Rect around{static_cast<int>(feet) - 25, 125, static_cast<int>(feet) + 25, 147};
  EXPECT_GE(Shaft(*Drawn(view), around), 15);
  view.spear = SpearState::Flying;
  view.spear_x_m = 300;
  EXPECT_EQ(Shaft(*Drawn(view), around), 0);
}

}  // namespace
}  // namespace vartola::peli
