// The stadium seen from the side: what one frame of a throw shows. The game
// fills a SceneView from its state each tick; a Stadium only reads it and
// draws it onto the active page (it never presents).
//
// World coordinates are metres: x along the runway and the field, the foul
// line at x = 0, the runway behind it (x < 0, from the run-up's start), the
// field in front of it (x > 0); y up from the ground. The picture's scale and
// where the horizon stands are the scene's own business.
//
// The picture: 5 pixels a metre across and up, the ground where the thrower
// runs at row 172, the screen's middle column at camera_x_m (64 m of the
// world in view). The figures (the thrower, the spear) are drawn at about
// twice that scale so that they can be read; the spear's height is lifted
// near the hand to meet the figure's hand at the release and comes down to
// the ground at the landing. A spear up to about 23 m high is shown true;
// higher ones are pressed together, so that a spear of any height stays
// under the title bar (its centre never rises above row 14).
//
// Only the 16 standard colours of the graphics mode are used: no colour
// table set-up is needed. Every value is drawn clipped to the page, also
// extreme or non-finite ones; drawing never raises.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "shared/screen.h"
#include "shared/text.h"

namespace vartola::peli {

// The detail settings that change what the stadium shows.
struct SceneDetail {
  int runway_marks = 2;  // 0 none, 1 every 5 m, 2 every metre
  int crowd = 2;         // 0 none, 1 half, 2 full
  bool adverts = true;
  bool stairs = true;
  bool operator==(const SceneDetail&) const = default;
};

enum class ThrowerPose {
  Standing,  // waiting at the start of the run-up
  Running,   // the run cycle follows the distance run
  Drawing,   // running on with the spear drawn back while the arc grows
  Throwing,  // the throwing motion just after the release
  Stopping,  // slowing down after the throw
  Stopped,
};

enum class SpearState { InHand, Flying, Landed };

// A line on the field at a length, with a small label over it ("ENNÄTYS"),
// as television draws them.
struct FieldMark {
  double x_m = 0;
  Text label;
  int colour = kYellow;
  bool operator==(const FieldMark&) const = default;
};

// The defaults: the thrower waiting at the start of a 30 m run-up, the camera
// 5 m ahead of him.
struct SceneView {
  double camera_x_m = -25;  // the world x shown at the middle of the screen

  double thrower_x_m = -30;
  // The run cycle's frame follows the distance run from the run-up's start:
  // one cycle is two steps.
  double run_up_start_m = -30;
  double step_m = 1.3;
  ThrowerPose pose = ThrowerPose::Standing;
  int pose_ticks = 0;  // ticks since the pose began (the throw's motion plays in 10)

  // In hand the spear goes with the figure (tilted to arc_deg while drawn
  // back). Landed, it stands stuck at landing_mark_m when its tilt is 0 or
  // below (tip down: at least 20 degrees steep, so that it shows), and lies
  // flat behind the mark when the tilt is above 0 (the tail came down first).
  SpearState spear = SpearState::InHand;
  double spear_x_m = 0, spear_y_m = 0;  // the centre of mass, when not in hand
  double spear_tilt_deg = 0;            // 0 level, positive tip up

  // The arc from the hand, 0-90 degrees; after the release it is drawn from
  // where the drawn-back hand would be, so that it does not swing with the arm.
  std::optional<double> arc_deg;
  bool arc_angle_written = false;        // the arc's angle written at its end while it grows
  std::optional<double> landing_mark_m;  // where the tip came down: a red flag

  // The wind meter, when shown (positive: tail wind): "MYÖTÄ 2,4 M/S",
  // "VASTA 0,3 M/S", "TYYNI 0,0 M/S" when it rounds to nothing.
  std::optional<double> wind_mps;
  std::optional<Text> title;             // the title bar's text (a marked text), when shown
  std::optional<Text> notice;            // a short message in the middle ("MAINOKSET: POIS")
  std::optional<int> frames_per_second;  // in the top right corner

  std::vector<FieldMark> field_marks;

  SceneDetail detail;
  int crowd_seed = 0;  // the same seed, the same crowd
  // Ticks since a long throw landed, while the wave runs (the game decides
  // how long): the wave crosses the screen once a second.
  std::optional<int> crowd_wave_ticks;

  bool operator==(const SceneView&) const = default;
};

namespace stadium {
class Strips;
}

// Draws the frames of a game onto the active page (it never presents),
// keeping what it has drawn of the still parts as strips for the frames
// after: one for each game, or each run of pictures.
class Stadium {
 public:
  Stadium();
  ~Stadium();
  Stadium(const Stadium&) = delete;
  Stadium& operator=(const Stadium&) = delete;

  void Draw(Screen& screen, const SceneView& view);

 private:
  std::unique_ptr<stadium::Strips> strips_;
};

// The notice and the frame rate once more, over what was drawn on the scene
// since (the player card): a setting's word is never hidden.
void DrawSceneLabels(Screen& screen, const SceneView& view);

}  // namespace vartola::peli
