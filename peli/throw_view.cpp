/*
 * Turns the state of a throw into the camera's place and the thrower's pose, and copies both, with
 * the spear, landing mark and arc, into a SceneView. Follow alone advances the pose, its age and
 * the camera, so it must run once per tick; Fill and Scene only read them and can be called as
 * often as frames are drawn.
 */
#include "peli/throw_view.h"

#include <algorithm>
#include <numbers>

#include "peli/model/field.h"

namespace vartola::peli {

namespace {

constexpr double kRadToDeg = 180 / std::numbers::pi;
// The throwing motion after the release, before he slows down.
constexpr int kThrowPoseTicks = kTicksPerSecond / 3;

}  // namespace

ThrowView::ThrowView(const ModelVersion& model)
    : model_(&model),
      start_camera_x_m_(model.run_up_start_m + kThrowerLeadM),
      camera_x_m_(start_camera_x_m_) {}

ThrowerPose ThrowView::PoseOf(const ThrowRun* run) const {
  if (!run) return ThrowerPose::Standing;
  const Thrower& t = run->thrower();
  switch (run->phase()) {
    case RunPhase::RunUp:
      return ThrowerPose::Running;
    case RunPhase::Arc:
      return ThrowerPose::Drawing;
    case RunPhase::Flight:
      // At 70 ticks a second the integer division gives 23, so flight ticks 0 to 22 show the
      // throw.
      if (run->flight()->ticks() < kThrowPoseTicks) return ThrowerPose::Throwing;
      return t.speed_mps > 0 ? ThrowerPose::Stopping : ThrowerPose::Stopped;
    case RunPhase::Ended:
      if (t.run_ticks == 0) return ThrowerPose::Standing;
      return t.speed_mps > 0 ? ThrowerPose::Stopping : ThrowerPose::Stopped;
  }
  return ThrowerPose::Standing;
}

// The camera goes back to the start only when run is null; a new throw followed without that would
// open where the last one left it. In flight it waits for the spear: at 35 m with the spear at 31
// m, it stays until the spear passes 35.
double ThrowView::NextCamera(const ThrowRun* run) const {
  if (!run) return start_camera_x_m_;
  switch (run->phase()) {
    case RunPhase::RunUp:
    case RunPhase::Arc:
      return std::max(camera_x_m_, run->thrower().x_m + kThrowerLeadM);
    case RunPhase::Flight:
    case RunPhase::Ended:
      if (!run->flight()) return camera_x_m_;
      return std::max(camera_x_m_, run->flight()->spear().x_m);
  }
  return camera_x_m_;
}

void ThrowView::Follow(const ThrowRun* run) {
  const ThrowerPose pose = PoseOf(run);
  // Compared before pose_ is overwritten, so the first tick of a new pose counts as 0.
  pose_ticks_ = pose == pose_ ? pose_ticks_ + 1 : 0;
  pose_ = pose;
  camera_x_m_ = NextCamera(run);
}

void ThrowView::Fill(SceneView& view, const ThrowRun* run, Details details) const {
  view.camera_x_m = camera_x_m_;
  view.thrower_x_m = run ? run->thrower().x_m : model_->run_up_start_m;
  view.run_up_start_m = model_->run_up_start_m;
  view.step_m = model_->step_m;
  view.pose = pose_;
  // A still pose looks the same however long it has lasted: equal views of
  // it are equal frames.
  const bool still = pose_ == ThrowerPose::Standing || pose_ == ThrowerPose::Stopped;
  view.pose_ticks = still ? 0 : pose_ticks_;
  // Without a run the spear, mark and arc keep SceneView's own defaults.
  if (!run) return;
  if (const auto& flight = run->flight()) {
    const Spear& s = flight->spear();
    view.spear = flight->landing() ? SpearState::Landed : SpearState::Flying;
    view.spear_x_m = s.x_m;
    view.spear_y_m = s.y_m;
    view.spear_tilt_deg = s.tilt_rad * kRadToDeg;
    if (const Landing* landing = flight->landing()) view.landing_mark_m = landing->tip_x_m;
  }
  // On: the arc stays drawn through the flight, at the angle let go.
  const RunPhase phase = run->phase();
  // While the angle is being drawn, On and Automatic both show the arc; in flight only On does.
  if (phase == RunPhase::Arc ? details != Details::Off
                             : (details == Details::On && phase == RunPhase::Flight)) {
    view.arc_deg = run->arc_deg();
    view.arc_angle_written = phase == RunPhase::Arc;
  }
}

SceneView ThrowView::Scene(const ThrowRun* run, Details details) const {
  SceneView view;
  Fill(view, run, details);
  return view;
}

}  // namespace vartola::peli
