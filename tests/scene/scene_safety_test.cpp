// The scene draws every SceneView without raising and only onto the active
// page: extreme, negative and non-finite values are clipped, not passed on to
// the screen (which raises "Overflow" or "Illegal function call").
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "shared/failure.h"
#include "tests/scene/scene_support.h"

namespace vartola::peli {
namespace {

// Bends one busy view in many ways, draws each result on a page that is not the visible one, and
// checks that nothing is raised and that the other pages, the dac and the page settings stay as
// they were. Two further tests compare whole pages, one drawn over a filled page and one drawn
// twice from the same view. Each drawing has a new stadium and a new screen, so no case depends on
// the one before it.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// A view with everything shown, for the cases to bend one field of.
SceneView Busy() {
  // The optional fields get values because an empty one is not drawn, and its drawing would then
  // go untested in the cases that bend another field. The places of the camera, thrower and spear
  // keep their defaults.
  SceneView view;
  view.pose = ThrowerPose::Drawing;
  view.arc_deg = 30;
  view.spear = SpearState::Flying;
  view.landing_mark_m = 70;
  view.wind_mps = 3;
  view.title = "KIERROS 2";
  view.notice = "MAINOKSET: POIS";
  view.frames_per_second = 70;
  view.crowd_wave_ticks = 5;
  return view;
}

TEST(SceneSafety, ExtremeValuesNeitherRaiseNorLeaveTheActivePage) {
  // Each function changes a fresh busy view, so the order of the cases does not matter. The camera
  // at 6553.4 m is 6553.4 * 5 = 32767 pixels along, the largest signed 16-bit number.
  const std::vector<std::pair<const char*, std::function<void(SceneView&)>>> cases = {
      {"camera far right", [](SceneView& v) { v.camera_x_m = 1e12; }},
      {"camera far left", [](SceneView& v) { v.camera_x_m = -1e12; }},
      {"camera at 32767 px", [](SceneView& v) { v.camera_x_m = 6553.4; }},
      {"camera not a number", [](SceneView& v) { v.camera_x_m = kNaN; }},
      {"camera infinite", [](SceneView& v) { v.camera_x_m = -kInf; }},
      {"thrower far away", [](SceneView& v) { v.thrower_x_m = 1e9; }},
      {"thrower not a number", [](SceneView& v) { v.thrower_x_m = kNaN; }},
      {"spear far above", [](SceneView& v) { v.spear_y_m = 1e9; }},
      {"spear far below", [](SceneView& v) { v.spear_y_m = -1e9; }},
      {"spear infinite", [](SceneView& v) { v.spear_x_m = v.spear_y_m = kInf; }},
      {"spear not a number", [](SceneView& v) { v.spear_x_m = v.spear_y_m = kNaN; }},
      {"tilt infinite", [](SceneView& v) { v.spear_tilt_deg = kInf; }},
      {"landed, all not a number",
       [](SceneView& v) {
         // The busy view's spear is flying, so the state must change too for the landed drawing to
         // meet these values.
         v.spear = SpearState::Landed;
         v.spear_x_m = v.spear_tilt_deg = kNaN;
         v.landing_mark_m = kNaN;
       }},
      {"landed far left",
       [](SceneView& v) {
         v.spear = SpearState::Landed;
         v.landing_mark_m = -1e15;
         // A negative tilt is a spear stuck tip first, not one lying flat.
         v.spear_tilt_deg = -40;
       }},
      {"arc huge", [](SceneView& v) { v.arc_deg = 1e300; }},
      {"arc negative", [](SceneView& v) { v.arc_deg = -1e9; }},
      {"arc not a number", [](SceneView& v) { v.arc_deg = kNaN; }},
      {"wind huge", [](SceneView& v) { v.wind_mps = 1e300; }},
      {"wind negative huge", [](SceneView& v) { v.wind_mps = -1e300; }},
      {"wind not a number", [](SceneView& v) { v.wind_mps = kNaN; }},
      {"frame rate extremes", [](SceneView& v) { v.frames_per_second = INT_MIN; }},
      {"frame rate large", [](SceneView& v) { v.frames_per_second = INT_MAX; }},
      {"pose ticks", [](SceneView& v) { v.pose_ticks = INT_MIN; }},
      {"throwing for ever",
       [](SceneView& v) {
         v.pose = ThrowerPose::Throwing;
         // Any addition to this count would overflow an int; the last frame of the throw has to
         // hold without one.
         v.pose_ticks = INT_MAX;
       }},
      {"pose out of its range", [](SceneView& v) { v.pose = static_cast<ThrowerPose>(99); }},
      {"spear state out of range", [](SceneView& v) { v.spear = static_cast<SpearState>(7); }},
      {"details out of range",
       [](SceneView& v) {
         // The other tests use 0 to 2 for both numbers. Here the first is too high and the second
         // too low; the next case turns this round.
         v.detail = {99, -5, true, true};
       }},
      {"details negative",
       [](SceneView& v) {
         v.detail = {-1, 99, false, false};
       }},
      {"seed extremes", [](SceneView& v) { v.crowd_seed = INT_MIN; }},
      {"wave ticks", [](SceneView& v) { v.crowd_wave_ticks = INT_MIN; }},
      {"wave ticks large", [](SceneView& v) { v.crowd_wave_ticks = INT_MAX; }},
      {"long texts",
       [](SceneView& v) {
         v.title = std::string(600, 'W');
         // This byte is negative where char is signed, so it also tries how characters beyond
         // ASCII are looked up.
         v.notice = std::string(600, '\x8E');
       }},
      {"texts beyond the screen's coordinates",
       [](SceneView& v) {
         v.title = std::string(20000, 'A');
         // 70000 characters are more than 16 bits can count, and 20000 pass column 32767 as soon
         // as each takes two pixels.
         v.notice = std::string(70000, '8');
       }},
      {"texts of every byte",
       [](SceneView& v) {
         std::string all;
         // The counter is an int because a char could not reach 256. The zero byte is added like
         // the others and does not end the string.
         for (int c = 0; c < 256; ++c) all += static_cast<char>(c);
         v.title = v.notice = all;
       }},
  };
  for (const auto& [name, bend] : cases) {
    SCOPED_TRACE(name);
    SceneView view = Busy();
    bend(view);
    Screen screen;
    // The active and the visible page differ, so drawing on the visible one by mistake would be
    // noticed.
    screen.SetMode(7, 2, 0);  // draws on page 2
    // A copy, not a reference, or the comparison after the drawing would hold whatever happened.
    const auto before = screen.dac();
    EXPECT_NO_THROW(Stadium().Draw(screen, view));
    for (int page = 0; page < Screen::kPages; ++page) {
      if (page == 2) continue;
      const auto& p = screen.page(page);
      // Nothing else has drawn on this screen, so one pixel other than 0 means that the drawing
      // left its page.
      EXPECT_EQ(std::count(p.begin(), p.end(), 0), static_cast<long>(p.size())) << page;
    }
    EXPECT_EQ(screen.dac(), before);
    EXPECT_EQ(screen.active_page(), 2);
    EXPECT_EQ(screen.visible_page(), 0);
  }
}

// Every pixel of the page is drawn: nothing of the frame before shows through.
TEST(SceneSafety, TheWholePageIsDrawnAnew) {
  // With every detail off the fewest things are painted, so a gap in the background would show
  // there first.
  for (SceneDetail detail : {SceneDetail{0, 0, false, false}, SceneDetail{}}) {
    SceneView view;
    view.detail = detail;
    const auto clean = testing::Drawn(view);
    Screen dirty;
    dirty.SetMode(7, 0, 1);
    // Fills all 320 by 200 pixels with colour 13. A pixel the stadium skipped would stay 13 here
    // but 0 on the fresh screen, and the pages would differ.
    dirty.DrawLine(0, 0, 319, 199, 13, 0xFFFF, Shape::FilledBox);
    Stadium().Draw(dirty, view);
    EXPECT_EQ(dirty.page(0), clean->page(0));
  }
}

TEST(SceneSafety, TheSameViewDrawsTheSamePicture) {
  // The two frames come from separate stadiums, so the picture, crowd and wave included, may
  // depend on the view alone.
  const SceneView view = Busy();
  const auto a = testing::Drawn(view);
  const auto b = testing::Drawn(view);
  EXPECT_EQ(a->page(0), b->page(0));
}

}  // namespace
}  // namespace vartola::peli
