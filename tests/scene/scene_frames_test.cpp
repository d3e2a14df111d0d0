// Every detail level's frames over the views the stadium's tests look at,
// against the pictures the stadium drew before its strips were rebuilt: one
// hash of the page a view, in tests/fixtures/scene/frames.txt. The views are
// drawn one after another by one stadium, so that its kept strips scroll, are
// left and are drawn again as in a game. VARTOLA_WRITE_FRAMES=path writes the
// hashes of what this build draws instead.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/scene/scene_support.h"

namespace vartola::peli {
namespace {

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

using Each = std::function<void(const std::string&, const SceneView&)>;

void EveryDetailEveryCamera(const Each& each) {
  for (int marks = 0; marks <= 2; ++marks) {
    for (int crowd = 0; crowd <= 2; ++crowd) {
      for (int flags = 0; flags < 4; ++flags) {
        SceneView view = Throwing();
        view.detail = {marks, crowd, (flags & 1) != 0, (flags & 2) != 0};
        for (std::size_t i = 0; i < kCameras.size(); ++i) {
          view.camera_x_m = kCameras[i];
          each("detail " + std::to_string(marks) + std::to_string(crowd) + std::to_string(flags) +
                   " camera " + std::to_string(i),
               view);
        }
      }
    }
  }
}

// The camera following the thrower frame by frame, forward and back; tenths
// of a metre, where every layer's shift passes its halves of a pixel; small
// uneven steps, marks and flights a fraction off the page. Each at the
// defaults and with every detail off.
void Scrolling(const Each& each) {
  for (const SceneDetail detail :
       {SceneDetail{}, SceneDetail{0, 0, false, false}, SceneDetail{1, 1, true, false}}) {
    const std::string level = std::to_string(detail.runway_marks) + std::to_string(detail.crowd);
    SceneView view = Throwing();
    view.detail = detail;
    for (int frame = 0; frame < 600; ++frame) {
      view.camera_x_m = -25 + frame * 0.37;
      view.thrower_x_m = view.camera_x_m - 5;
      view.pose = frame % 3 == 0 ? ThrowerPose::Running : ThrowerPose::Drawing;
      view.pose_ticks = frame;
      view.arc_deg = frame % 90;
      view.wind_mps = (frame % 7) * 0.9 - 3;
      each("run " + level + " " + std::to_string(frame), view);
    }
    for (int frame = 0; frame < 100; ++frame) {
      view.camera_x_m = 200 - frame * 4.3;
      each("back " + level + " " + std::to_string(frame), view);
    }
    for (int tenth = -300; tenth <= 1300; ++tenth) {
      view.camera_x_m = tenth / 10.0;
      each("tenths " + level + " " + std::to_string(tenth), view);
    }
    for (int step = 0; step < 600; ++step) {
      view.camera_x_m = -20 + step * 0.013;
      each("small steps " + level + " " + std::to_string(step), view);
    }
  }
}

// Whatever changes what the kept strips show: the details, the seed, the
// wave, the texts; then the wave's ticks and the poses.
void Changes(const Each& each) {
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
    for (double camera : {2.0, -25.0, 2.0, 7.3, 0.2, -0.6}) {
      view.camera_x_m = camera;
      each(std::string(step.what) + " " + std::to_string(camera), view);
    }
  }
  view = Throwing();
  for (int crowd = 1; crowd <= 2; ++crowd) {
    view.detail.crowd = crowd;
    for (int tick : {-1, 0, 1, 17, 35, 69, 70, 140, 1000000}) {
      view.crowd_wave_ticks = tick;
      for (double camera : {2.0, 0.2}) {
        view.camera_x_m = camera;
        each("wave " + std::to_string(crowd) + " " + std::to_string(tick) + " " +
                 std::to_string(camera),
             view);
      }
    }
  }
  view.crowd_wave_ticks.reset();
  for (ThrowerPose pose : {ThrowerPose::Standing, ThrowerPose::Running, ThrowerPose::Drawing,
                           ThrowerPose::Throwing, ThrowerPose::Stopping, ThrowerPose::Stopped}) {
    view.pose = pose;
    for (int ticks : {0, 5, 11}) {
      view.pose_ticks = ticks;
      each("pose " + std::to_string(static_cast<int>(pose)) + " " + std::to_string(ticks), view);
    }
  }
}

std::uint64_t PageHash(const Screen& screen) {
  std::uint64_t h = 14695981039346656037ull;  // FNV-1a
  for (const std::uint8_t byte : screen.page(0)) h = (h ^ byte) * 1099511628211ull;
  return h;
}

std::string Hex(std::uint64_t h) {
  std::ostringstream out;
  out << std::hex << h;
  return out.str();
}

TEST(SceneFrames, EveryViewAsBefore) {
  const std::string path = VARTOLA_FIXTURES "/scene/frames.txt";
  Stadium stadium;
  auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 1);
  std::vector<std::pair<std::string, std::uint64_t>> drawn;
  const Each draw = [&](const std::string& label, const SceneView& view) {
    stadium.Draw(*screen, view);
    drawn.emplace_back(label, PageHash(*screen));
  };
  EveryDetailEveryCamera(draw);
  Scrolling(draw);
  Changes(draw);

  if (const char* out = std::getenv("VARTOLA_WRITE_FRAMES")) {
    std::ofstream file(out);
    for (const auto& [label, hash] : drawn) file << Hex(hash) << ' ' << label << '\n';
    GTEST_SKIP() << "written to " << out;
  }
  std::ifstream file(path);
  ASSERT_TRUE(file) << path;
  std::string line;
  std::size_t i = 0, differing = 0;
  while (std::getline(file, line) && i < drawn.size()) {
    const std::string expected = line.substr(0, line.find(' '));
    const std::string label = line.substr(line.find(' ') + 1);
    ASSERT_EQ(label, drawn[i].first) << "the fixture's views are not these";
    if (expected != Hex(drawn[i].second) && ++differing <= 20) {
      ADD_FAILURE() << "a different picture: " << label;
    }
    ++i;
  }
  EXPECT_EQ(i, drawn.size()) << "the fixture has fewer views";
  EXPECT_EQ(differing, 0u);
}

}  // namespace
}  // namespace vartola::peli
