// Pictures of the stadium at moments of a throw and at several details, for
// a person to look at in the folder VARTOLA_SCENE_PICTURES names (each frame
// as NAME.png and NAME.screen).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "host/headless/snapshot.h"
#include "peli/stadium/stadium.h"

namespace vartola::peli {
namespace {

// Draws a list of named views, each by a new stadium on a new screen, writes every frame as a dump
// and a PNG, and reads both files back. Each view after the first starts as a copy of an earlier
// one, so a change to an early view carries on into those built from it. The checks cover the
// dump's whole content but only the start of the PNG; how the picture looks is left to the person.
std::string ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  // A file that cannot be opened gives an empty string, so a missing picture fails the comparison
  // instead of raising.
  return {std::istreambuf_iterator<char>(in), {}};
}

// The name becomes the stem of both file names, so it must be unique: a second moment of the same
// name would replace the first one's pictures.
struct Moment {
  std::string name;
  SceneView view;
};

std::vector<Moment> Moments() {
  std::vector<Moment> moments;
  SceneView ready;
  ready.title = "KIERROS 1   MATTI MEIK\x8EL\x8EINEN   PARAS -";
  ready.wind_mps = 2.43;
  moments.push_back({"ready", ready});

  SceneView run = ready;
  run.pose = ThrowerPose::Running;
  run.thrower_x_m = -14.3;
  run.camera_x_m = -8;
  moments.push_back({"running", run});

  SceneView draw = run;
  draw.pose = ThrowerPose::Drawing;
  draw.thrower_x_m = -3.1;
  draw.camera_x_m = 2;
  draw.arc_deg = 31;
  draw.wind_mps = -3.8;
  moments.push_back({"arc", draw});

  SceneView release = draw;
  release.pose = ThrowerPose::Throwing;
  release.pose_ticks = 4;
  release.spear = SpearState::Flying;
  release.spear_x_m = -1.2;
  release.spear_y_m = 2.3;
  release.spear_tilt_deg = 36;
  // The copy still holds the arc of the draw; without the reset it would be shown after the
  // release.
  release.arc_deg.reset();
  moments.push_back({"release", release});

  SceneView flight = release;
  flight.pose = ThrowerPose::Stopped;
  flight.thrower_x_m = -0.6;
  flight.camera_x_m = 40;
  flight.spear_x_m = 42;
  flight.spear_y_m = 19.4;
  flight.spear_tilt_deg = 4;
  flight.title.reset();
  flight.wind_mps.reset();
  moments.push_back({"flight", flight});

  SceneView landed = flight;
  landed.camera_x_m = 80;
  landed.spear = SpearState::Landed;
  landed.spear_x_m = 84.5;
  landed.spear_y_m = 0.5;
  landed.spear_tilt_deg = -38;
  landed.landing_mark_m = 84.12;
  landed.notice = "84,12 M";
  landed.crowd_wave_ticks = 14;
  moments.push_back({"landed", landed});

  // Built from the run, not from the landing before it, so no mark, notice or wave comes along.
  SceneView low = run;
  low.detail = {0, 0, false, false};
  low.frames_per_second = 70;
  moments.push_back({"all_off", low});

  SceneView half = run;
  half.detail = {1, 1, true, true};
  half.notice = "KATSOMO: PUOLIKAS";
  moments.push_back({"half", half});
  // The throw frame by frame, the stop and the standing figure, close up.
  for (int ticks : {0, 2, 4, 6, 8, 10}) {
    SceneView frame = release;
    frame.pose_ticks = ticks;
    // With the camera at 2 and five pixels a metre the spear falls at column 160 + 5 * 498 = 2650,
    // far off the page, and leaves the figure uncovered.
    frame.spear_x_m = 500;
    moments.push_back({"throw_" + std::to_string(ticks), frame});
  }
  for (int step = 0; step < 8; ++step) {
    SceneView frame = run;
    // Steps of 0.325 m, from -14.3 to -12.025. The legs follow the distance, so the ticks can stay
    // as they are.
    frame.thrower_x_m = -14.3 + step * 2.6 / 8;
    moments.push_back({"run_" + std::to_string(step), frame});
  }
  SceneView stopping = release;
  stopping.pose = ThrowerPose::Stopping;
  stopping.spear_x_m = 500;
  moments.push_back({"stopping", stopping});
  // The list holds its own copy of the view, so this leaves the moment just added as it was.
  stopping.pose = ThrowerPose::Stopped;
  moments.push_back({"stopped", stopping});
  return moments;
}

// Unasked, the pictures go to a scratch folder: the writing is checked all
// the same.
TEST(ScenePictures, WrittenWhenAsked) {
  const char* asked = std::getenv("VARTOLA_SCENE_PICTURES");
  const std::filesystem::path folder =
      asked ? std::filesystem::path(asked)
            : std::filesystem::path(::testing::TempDir()) / "scene_pictures";
  std::filesystem::create_directories(folder);
  for (const Moment& moment : Moments()) {
    const auto screen = std::make_unique<Screen>();
    screen->SetMode(7, 0, 0);
    Stadium().Draw(*screen, moment.view);
    const std::filesystem::path base = folder / moment.name;
    // Files of an earlier run would otherwise pass the checks below even if nothing were written
    // now.
    std::filesystem::remove(base.string() + ".screen");
    std::filesystem::remove(base.string() + ".png");
    WriteSnapshot(*screen, base);
    EXPECT_EQ(ReadFile(base.string() + ".screen"), ScreenDump(*screen)) << moment.name;
    EXPECT_EQ(ReadFile(base.string() + ".png").substr(0, 8), "\x89PNG\r\n\x1a\n") << moment.name;
  }
}

}  // namespace
}  // namespace vartola::peli
