// What one frame of the competition shows of the stadium: the scene's view
// filled from the state, the detail settings and the program's own counters.
#pragma once

#include <optional>

#include "peli/files/settings.h"
#include "peli/model/competition.h"
#include "peli/stadium/stadium.h"

namespace vartola::peli {

// The program's own part of a frame: what is not the competition's state.
struct ViewExtras {
  double camera_x_m = kCameraStartM;
  std::optional<Text> notice;
  std::optional<int> frames_per_second;
  int crowd_seed = 0;
  ThrowerPose pose = ThrowerPose::Standing;
  int pose_ticks = 0;
  std::optional<int> record_cm;      // the top list's longest throw, before this competition
  std::optional<int> own_record_cm;  // the thrower's, from earlier competitions
};

// The pose of the thrower that the state shows.
ThrowerPose PoseOf(const Competition& game);
// Where the camera looks next: it follows the thrower, then the spear, and
// never swings back within a throw.
double NextCamera(const Competition& game, double camera_x_m);
// "KIERROS 2/3  MATTI  PARAS 84,12 M".
Text TitleText(const Competition& game);

SceneView MakeView(const Competition& game, const Settings& settings, const ViewExtras& extras);

}  // namespace vartola::peli
