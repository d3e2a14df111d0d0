// DrawScene keeps the still parts of the stadium between frames and puts them
// back; every frame must still be, byte for byte, the one the layers draw.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/scene/scene_support.h"

namespace vartola::peli {
namespace {

std::unique_ptr<Screen> DrawnDirect(const SceneView& view) {
  auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 1);
  scene::DrawSceneDirect(*screen, view);
  return screen;
}

// The first row where the two pages differ, or -1.
int FirstDifferentRow(const Screen& a, const Screen& b) {
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (a.page(0)[y * Screen::kWidth + x] != b.page(0)[y * Screen::kWidth + x]) return y;
    }
  }
  return -1;
}

void ExpectSameAsDirect(const SceneView& view, const std::string& what) {
  EXPECT_EQ(FirstDifferentRow(*testing::Drawn(view), *DrawnDirect(view)), -1)
      << what << " camera " << view.camera_x_m;
}

SceneView Throwing() {
  SceneView view;
  view.pose = ThrowerPose::Drawing;
  view.thrower_x_m = -3.5;
  view.camera_x_m = 2;
  view.pose_ticks = 12;
  view.crowd_seed = 1234;
  view.arc_deg = 28;
  view.title = "KIERROS 2/3  MATTI  PARAS 78,40 M";
  view.wind_mps = -2.4;
  return view;
}

// The cameras of a run-up and a flight, and the awkward ones: halves and
// quarters of a pixel (where the layers round differently left of the page),
// the waiting camera, far away and not a number.
const std::vector<double> kCameras = {
    -25,    -24.8, -20.2, -3.5,  0,    0.1,    0.2,    0.4,       1.9999999,
    2,      2.2,   13.37, 25.04, 60.6, 101.25, 140.01, -60,       -200,
    1234.5, -9e3,  1e6,   1e300, NAN,  -0.2,   -0.6,   -0.999999, 1.0000001e-3,
};

TEST(SceneCache, EveryCameraEveryDetailAsTheLayersDrawIt) {
  for (int marks = 0; marks <= 2; ++marks) {
    for (int crowd = 0; crowd <= 2; ++crowd) {
      for (int flags = 0; flags < 4; ++flags) {
        SceneView view = Throwing();
        view.detail = {marks, crowd, (flags & 1) != 0, (flags & 2) != 0};
        for (double camera : kCameras) {
          view.camera_x_m = camera;
          ExpectSameAsDirect(view, "marks " + std::to_string(marks) + " crowd " +
                                       std::to_string(crowd) + " flags " + std::to_string(flags));
        }
      }
    }
  }
}

// The camera following the thrower and the spear frame by frame, forward
// and back, so that the kept strip is scrolled, left and drawn again.
TEST(SceneCache, AScrollingCameraAsTheLayersDrawIt) {
  SceneView view = Throwing();
  for (int frame = 0; frame < 600; ++frame) {
    view.camera_x_m = -25 + frame * 0.37;
    view.thrower_x_m = view.camera_x_m - 5;
    view.pose = frame % 3 == 0 ? ThrowerPose::Running : ThrowerPose::Drawing;
    view.pose_ticks = frame;
    view.arc_deg = frame % 90;
    view.wind_mps = (frame % 7) * 0.9 - 3;
    ExpectSameAsDirect(view, "frame " + std::to_string(frame));
  }
  for (int frame = 0; frame < 100; ++frame) {
    view.camera_x_m = 200 - frame * 4.3;
    ExpectSameAsDirect(view, "back " + std::to_string(frame));
  }
  // Tenths of a metre: every layer's shift passes its halves of a pixel;
  // then small uneven steps, marks and flights a fraction off the page.
  for (int tenth = -300; tenth <= 1300; ++tenth) {
    view.camera_x_m = tenth / 10.0;
    ExpectSameAsDirect(view, "tenths");
  }
  view.detail.runway_marks = 2;
  for (int step = 0; step < 600; ++step) {
    view.camera_x_m = -20 + step * 0.013;
    ExpectSameAsDirect(view, "small steps");
  }
}

// Whatever changes what the kept parts show draws them again: the details,
// the seed, the wave, the texts.
TEST(SceneCache, ChangesShowAtOnce) {
  SceneView view = Throwing();
  struct Step {
    const char* what;
    void (*change)(SceneView&);
  } steps[] = {
      {"no stairs", [](SceneView& v) { v.detail.stairs = false; }},
      {"no adverts", [](SceneView& v) { v.detail.adverts = false; }},
      {"half crowd", [](SceneView& v) { v.detail.crowd = 1; }},
      {"another seed", [](SceneView& v) { v.crowd_seed = 99; }},
      {"the wave", [](SceneView& v) { v.crowd_wave_ticks = 10; }},
      {"the wave on", [](SceneView& v) { v.crowd_wave_ticks = 35; }},
      {"the wave over", [](SceneView& v) { v.crowd_wave_ticks.reset(); }},
      {"no crowd", [](SceneView& v) { v.detail.crowd = 0; }},
      {"another seed, unseen", [](SceneView& v) { v.crowd_seed = 7; }},
      {"full crowd", [](SceneView& v) { v.detail.crowd = 2; }},
      {"everything back", [](SceneView& v) { v.detail = {}; }},
      {"another title", [](SceneView& v) { v.title = "KIERROS 3/3  LIISA"; }},
      {"no title", [](SceneView& v) { v.title.reset(); }},
      {"the title again", [](SceneView& v) { v.title = "KIERROS 3/3  LIISA"; }},
      {"tail wind", [](SceneView& v) { v.wind_mps = 1.25; }},
      {"still air", [](SceneView& v) { v.wind_mps = 0.04; }},
      {"wind not a number", [](SceneView& v) { v.wind_mps = NAN; }},
      {"a notice and the rate",
       [](SceneView& v) {
         v.notice = "MAINOKSET: POIS";
         v.frames_per_second = 70;
       }},
      {"landed",
       [](SceneView& v) {
         v.spear = SpearState::Landed;
         v.landing_mark_m = 3;
         v.spear_tilt_deg = -30;
       }},
  };
  for (const Step& step : steps) {
    step.change(view);
    for (double camera : {2.0, -25.0, 2.0, 7.3}) {
      view.camera_x_m = camera;
      ExpectSameAsDirect(view, step.what);
    }
  }
}

// The wave's ticks with the crowd half and full, the poses.
TEST(SceneCache, TheWaveAndThePosesAsTheLayersDrawIt) {
  SceneView view = Throwing();
  for (int crowd = 1; crowd <= 2; ++crowd) {
    view.detail.crowd = crowd;
    for (int tick : {-1, 0, 1, 17, 35, 69, 70, 140, 1000000}) {
      view.crowd_wave_ticks = tick;
      ExpectSameAsDirect(view, "wave " + std::to_string(tick));
    }
  }
  view.crowd_wave_ticks.reset();
  for (ThrowerPose pose : {ThrowerPose::Standing, ThrowerPose::Running, ThrowerPose::Drawing,
                           ThrowerPose::Throwing, ThrowerPose::Stopping, ThrowerPose::Stopped}) {
    view.pose = pose;
    for (int ticks : {0, 5, 11}) {
      view.pose_ticks = ticks;
      ExpectSameAsDirect(view, "pose");
    }
  }
}

}  // namespace
}  // namespace vartola::peli
