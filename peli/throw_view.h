// The stadium's view of one throw: where the camera looks and the thrower's
// pose, kept from tick to tick, and the throw's own part of a SceneView. It
// takes a throw (a run of the model, or none while the thrower waits at the
// start), not a competition, so that a throw played again from its inputs
// is seen as the game showed it.
#pragma once

#include "peli/files/settings.h"
#include "peli/model/model_versions.h"
#include "peli/model/throw_run.h"
#include "peli/stadium/stadium.h"

namespace vartola::peli {

// The camera keeps the thrower a little left of the middle.
inline constexpr double kThrowerLeadM = 5;

class ThrowView {
 public:
  explicit ThrowView(const ModelVersion& model);

  // After each tick: the throw under way or just decided, or none while the
  // thrower waits. The camera follows the thrower, then the spear, and never
  // swings back within a throw.
  void Follow(const ThrowRun* run);

  // The throw's part of the view: the camera, the thrower, the spear, the
  // landing mark and, as the details say, the arc.
  void Fill(SceneView& view, const ThrowRun* run, Details details) const;
  SceneView Scene(const ThrowRun* run, Details details = Details::On) const;

 private:
  ThrowerPose PoseOf(const ThrowRun* run) const;
  double NextCamera(const ThrowRun* run) const;

  const ModelVersion* model_;
  double start_camera_x_m_;
  double camera_x_m_;
  ThrowerPose pose_ = ThrowerPose::Standing;
  int pose_ticks_ = 0;
};

}  // namespace vartola::peli
