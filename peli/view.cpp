#include "peli/view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "peli/screens.h"

namespace vartola::peli {

namespace {

constexpr double kRadToDeg = 180 / std::numbers::pi;
// The throwing motion after the release, before he slows down.
constexpr int kThrowPoseTicks = kTicksPerSecond / 3;
// The crowd waves for one crossing of the stand after a long throw.
constexpr int kCrowdWaveTicks = kTicksPerSecond;

}  // namespace

ThrowerPose PoseOf(const Competition& game) {
  const Thrower& t = game.thrower();
  switch (game.phase()) {
    case Phase::Ready:
      return ThrowerPose::Standing;
    case Phase::RunUp:
      return ThrowerPose::Running;
    case Phase::Arc:
      return ThrowerPose::Drawing;
    case Phase::Flight:
      if (game.phase_ticks() < kThrowPoseTicks) return ThrowerPose::Throwing;
      return t.speed_mps > 0 ? ThrowerPose::Stopping : ThrowerPose::Stopped;
    case Phase::Result:
    case Phase::Finished:
      if (t.run_ticks == 0) return ThrowerPose::Standing;
      return t.speed_mps > 0 ? ThrowerPose::Stopping : ThrowerPose::Stopped;
  }
  return ThrowerPose::Standing;
}

double NextCamera(const Competition& game, double camera_x_m) {
  switch (game.phase()) {
    case Phase::Ready:
      return kCameraStartM;
    case Phase::RunUp:
    case Phase::Arc:
      return std::max(camera_x_m, game.thrower().x_m + kThrowerLeadM);
    case Phase::Flight:
    case Phase::Result:
    case Phase::Finished:
      if (!game.flight()) return camera_x_m;
      return std::max(camera_x_m, game.flight()->spear().x_m);
  }
  return camera_x_m;
}

Text TitleText(const Competition& game) {
  const Competitor& c = game.thrower_player();
  Text title = "KIERROS " + std::to_string(game.round() + 1) + "/" + std::to_string(kRounds) +
               "  " + ShownName(c);
  if (const auto best = BestCm(c.attempts)) title += "  PARAS " + LengthText(*best);
  return title;
}

SceneView MakeView(const Competition& game, const Settings& settings, const ViewExtras& extras) {
  SceneView view;
  view.camera_x_m = extras.camera_x_m;
  view.thrower_x_m = game.thrower().x_m;
  view.pose = extras.pose;
  // A still pose looks the same however long it has lasted: equal views of
  // it are equal frames.
  const bool still = extras.pose == ThrowerPose::Standing || extras.pose == ThrowerPose::Stopped;
  view.pose_ticks = still ? 0 : extras.pose_ticks;

  const Phase phase = game.phase();
  if (const auto& flight = game.flight()) {
    const Spear& s = flight->spear();
    view.spear = flight->landing() ? SpearState::Landed : SpearState::Flying;
    view.spear_x_m = s.x_m;
    view.spear_y_m = s.y_m;
    view.spear_tilt_deg = s.tilt_rad * kRadToDeg;
    if (const Landing* landing = flight->landing()) view.landing_mark_m = landing->tip_x_m;
  }

  const auto details = static_cast<Details>(settings[Setting::Details]);
  const bool flying = phase == Phase::Flight;
  const bool on = details == Details::On, automatic = details == Details::Automatic;
  // On: the arc stays drawn through the flight, at the angle let go.
  if (phase == Phase::Arc ? details != Details::Off : (on && flying)) {
    view.arc_deg = game.arc_deg();
    view.arc_angle_written = phase == Phase::Arc;
  }
  if (on || (automatic && !flying)) {
    view.wind_mps = game.wind_mps();
    view.title = TitleText(game);
  }
  view.notice = extras.notice;
  // A step over the line is a foul at once, though the spear flies on.
  if (flying && game.thrower().over_line) view.notice = "YLIASTUTTU!";

  // The leading length of the competition and the record, shorter first.
  if (const auto leader = game.leader()) {
    const int cm = *BestCm(game.competitor(*leader).attempts);
    view.field_marks.push_back({cm / 100.0, "K\x8ERKI", kYellow});
  }
  if (extras.record_cm)
    view.field_marks.push_back({*extras.record_cm / 100.0, "ENN\x8ETYS", kLightMagenta});
  std::sort(view.field_marks.begin(), view.field_marks.end(),
            [](const FieldMark& a, const FieldMark& b) { return a.x_m < b.x_m; });
  view.frames_per_second = extras.frames_per_second;

  view.detail.runway_marks = settings[Setting::RunwayMarks];
  view.detail.crowd = settings[Setting::Crowd];
  view.detail.adverts = settings[Setting::Adverts] == 1;
  view.detail.stairs = settings[Setting::Stairs] == 1;
  view.crowd_seed = extras.crowd_seed;
  if (const auto since = game.ticks_since_long_throw(); since && *since < kCrowdWaveTicks) {
    view.crowd_wave_ticks = *since;
  }
  return view;
}

}  // namespace vartola::peli
