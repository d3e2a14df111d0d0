#include "peli/replay.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "peli/model/model_versions.h"

namespace vartola::peli {

namespace {

constexpr double kRadToDeg = 180 / std::numbers::pi;
// As the competition's throw shows and sounds.
constexpr int kThrowPoseTicks = kTicksPerSecond / 3;
constexpr int kCrowdWaveTicks = kTicksPerSecond;
constexpr int kArcToneTicks = 7;

}  // namespace

ThrowReplay::ThrowReplay(const WatchedThrow& watched)
    : watched_(watched),
      run_(*FindModel(watched.inputs.model), watched.inputs.wind_tenths,
           watched.inputs.top_percent) {}

// The Spaces fall on the ticks the code holds, after that tick's motion, as
// the competition took them (and as ThrowAgain throws them).
void ThrowReplay::PressWhenDue() {
  const ThrowInputs& in = watched_.inputs;
  for (int k = 0; k < 2; ++k) {
    const bool due = (run_.phase() == RunPhase::RunUp && run_.thrower().run_ticks == in.n1) ||
                     (run_.phase() == RunPhase::Arc && run_.arc_ticks() == in.n2);
    if (!due) return;
    run_.Press();
  }
}

void ThrowReplay::Hear(bool was_arc) {
  const RunEvents& events = run_.events();
  for (int k = 0; k < events.steps; ++k) sounds_.push_back({SoundCue::Step});
  if (was_arc && run_.arc_ticks() > 0 && (run_.arc_ticks() - 1) % kArcToneTicks == 0) {
    sounds_.push_back({SoundCue::ArcRise, run_.arc_deg()});
  }
  if (events.released) sounds_.push_back({SoundCue::Release});
  if (events.crossed) sounds_.push_back({SoundCue::Foul});
  if (events.landed) sounds_.push_back({SoundCue::Landing});
  if (run_.phase() != RunPhase::Ended) return;
  const Attempt& a = run_.result();
  if (!a.valid()) {
    // A crossing of the line was heard the moment it happened.
    if (a.foul != Foul::Line) sounds_.push_back({SoundCue::Foul});
  } else if (*a.length_cm >= kLongThrowCm) {
    sounds_.push_back({SoundCue::Cheer});
    since_long_ = 0;
  }
}

void ThrowReplay::Tick() {
  sounds_.clear();
  if (since_long_) ++*since_long_;
  ++stage_ticks_;
  switch (stage_) {
    case ReplayStage::Ready:
      if (stage_ticks_ < kReplayReadyTicks) break;
      // The run-up's Space: the run begins with this tick.
      stage_ = ReplayStage::Throw;
      stage_ticks_ = 0;
      PressWhenDue();
      break;
    case ReplayStage::Throw: {
      const bool was_arc = run_.phase() == RunPhase::Arc;
      run_.Tick(false);
      PressWhenDue();
      if (run_.flight()) ++flight_ticks_;
      Hear(was_arc);
      if (run_.phase() == RunPhase::Ended) {
        stage_ = ReplayStage::Result;
        stage_ticks_ = 0;
      }
      break;
    }
    case ReplayStage::Result:
      run_.Tick(false);  // he stops where he is
      break;
  }
  // The pose and the camera, as the competition's view has them.
  ThrowerPose pose = ThrowerPose::Standing;
  const Thrower& t = run_.thrower();
  const bool moving = t.speed_mps > 0;
  if (stage_ == ReplayStage::Throw) {
    switch (run_.phase()) {
      case RunPhase::RunUp:
        pose = ThrowerPose::Running;
        break;
      case RunPhase::Arc:
        pose = ThrowerPose::Drawing;
        break;
      default:
        pose = flight_ticks_ <= kThrowPoseTicks ? ThrowerPose::Throwing
               : moving                         ? ThrowerPose::Stopping
                                                : ThrowerPose::Stopped;
    }
  } else if (stage_ == ReplayStage::Result && t.run_ticks > 0) {
    pose = moving ? ThrowerPose::Stopping : ThrowerPose::Stopped;
  }
  pose_ticks_ = pose == pose_ ? pose_ticks_ + 1 : 0;
  pose_ = pose;
  if (stage_ == ReplayStage::Ready) {
    camera_x_m_ = kCameraStartM;
  } else if (run_.flight()) {
    camera_x_m_ = std::max(camera_x_m_, run_.flight()->spear().x_m);
  } else {
    camera_x_m_ = std::max(camera_x_m_, t.x_m + kThrowerLeadM);
  }
}

std::optional<ResultPanel> ThrowReplay::Panel() const {
  if (stage_ != ReplayStage::Result) return std::nullopt;
  ResultPanel panel{watched_.name, run_.result(), std::nullopt};
  if (run_.flight()) {
    panel.release =
        ReleaseFacts{int(std::lround(run_.release_speed_mps() * 10)),
                     int(std::lround(run_.arc_deg())), int(std::lround(-run_.release_x_m() * 10))};
  }
  return panel;
}

SceneView ThrowReplay::View(const Settings& settings, int crowd_seed) const {
  SceneView view;
  view.camera_x_m = camera_x_m_;
  view.thrower_x_m = run_.thrower().x_m;
  view.pose = pose_;
  const bool still = pose_ == ThrowerPose::Standing || pose_ == ThrowerPose::Stopped;
  view.pose_ticks = still ? 0 : pose_ticks_;
  if (const auto& flight = run_.flight()) {
    const Spear& s = flight->spear();
    view.spear = flight->landing() ? SpearState::Landed : SpearState::Flying;
    view.spear_x_m = s.x_m;
    view.spear_y_m = s.y_m;
    view.spear_tilt_deg = s.tilt_rad * kRadToDeg;
    if (const Landing* landing = flight->landing()) view.landing_mark_m = landing->tip_x_m;
  }
  const auto details = static_cast<Details>(settings[Setting::Details]);
  const bool throwing = stage_ == ReplayStage::Throw;
  const bool arc = throwing && run_.phase() == RunPhase::Arc;
  const bool flying = throwing && run_.phase() == RunPhase::Flight;
  const bool on = details == Details::On, automatic = details == Details::Automatic;
  if (arc ? details != Details::Off : (on && flying)) {
    view.arc_deg = run_.arc_deg();
    view.arc_angle_written = arc;
  }
  if (on || (automatic && !flying)) {
    view.wind_mps = watched_.inputs.wind_tenths / 10.0;
    view.title = "UUSINTA  " + watched_.name;
  }
  if (flying && run_.thrower().over_line) view.notice = "YLIASTUTTU!";
  view.detail.runway_marks = settings[Setting::RunwayMarks];
  view.detail.crowd = settings[Setting::Crowd];
  view.detail.adverts = settings[Setting::Adverts] == 1;
  view.detail.stairs = settings[Setting::Stairs] == 1;
  view.crowd_seed = crowd_seed;
  if (since_long_ && *since_long_ < kCrowdWaveTicks) view.crowd_wave_ticks = *since_long_;
  return view;
}

}  // namespace vartola::peli
