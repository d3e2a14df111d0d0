/*
 * Carries one throw through run-up, arc and flight to its result. Tick does the motion of the
 * phase first and applies the press after it, so a press acts on the position just reached.
 * Advance opens the arc and then the flight, while End closes the throw and attaches inputs_,
 * which was filled in along the way.
 */
#include "peli/model/throw_run.h"

#include <algorithm>
#include <cmath>

namespace vartola::peli {

// Keeps a reference to the model, which must outlive the run, as the constants behind FindModel
// do.
ThrowRun::ThrowRun(const ModelVersion& model, int wind_tenths, int top_percent) : model_(model) {
  inputs_.model = model.version;
  inputs_.wind_tenths = wind_tenths;
  inputs_.top_percent = top_percent;
  thrower_.x_m = model.run_up_start_m;
  thrower_.top_speed_mps = model.top_speed_mps * top_percent / 100;
}

// At 60 degrees a second and 70 ticks a second, 35 ticks give 30 degrees and tick 105 reaches the
// cap of 90.
double ThrowRun::arc_deg() const {
  return std::min(arc_ticks_ * model_.arc_deg_per_s / kTicksPerSecond, model_.max_arc_deg);
}

void ThrowRun::Run(bool accelerating) {
  Thrower& t = thrower_;
  if (accelerating) {
    ++t.run_ticks;
    const double run_s = t.run_ticks * kTickSeconds;
    // Worked out from the tick count rather than added up, so the speed gathers no rounding error.
    t.speed_mps = t.top_speed_mps * (1 - std::exp(-run_s / model_.run_time_constant_s));
  }
  t.x_m += t.speed_mps * kTickSeconds;
  t.stride_m += t.speed_mps * kTickSeconds;
  if (t.stride_m >= model_.step_m) {
    // The remainder is carried over: a stride of 1.35 with steps of 1.3 leaves 0.05 for the next.
    t.stride_m -= model_.step_m;
    ++events_.steps;
  }
  Crossing();
}

void ThrowRun::Crossing() {
  if (thrower_.over_line || thrower_.x_m <= 0) return;
  thrower_.over_line = true;
  events_.crossed = true;
}

void ThrowRun::SlowDown() {
  // Braking by v^2 / 2d: 8 m/s within 1.5 m needs about 21.3 m/s^2.
  const double stop_mps2 =
      model_.top_speed_mps * model_.top_speed_mps / (2 * model_.stop_distance_m);
  thrower_.speed_mps = std::max(thrower_.speed_mps - stop_mps2 * kTickSeconds, 0.0);
  thrower_.x_m += thrower_.speed_mps * kTickSeconds;
  // Once the throw is decided, stepping over the line no longer counts.
  if (phase_ != RunPhase::Ended) Crossing();
}

void ThrowRun::End(const Attempt& attempt) {
  result_ = attempt;
  result_.inputs = inputs_;
  phase_ = RunPhase::Ended;
}

void ThrowRun::Tick(bool press) {
  events_ = {};
  switch (phase_) {
    case RunPhase::RunUp:
      Run(true);
      inputs_.n1 = thrower_.run_ticks;
      if (thrower_.over_line) return End(Attempt::Fouled(Foul::Line));
      break;
    case RunPhase::Arc:
      Run(false);
      inputs_.n2 = ++arc_ticks_;
      if (thrower_.over_line) return End(Attempt::Fouled(Foul::Line));
      // The full angle lets the spear go without a Space, so pressed stays false and a press in
      // this tick is dropped.
      if (arc_deg() >= model_.max_arc_deg) return Advance();
      break;
    case RunPhase::Flight: {
      SlowDown();
      const Landing* landing = flight_->Tick();
      if (!landing) return;
      events_.landed = true;
      const int cm = LengthCm(landing->tip_x_m);
      // The order decides which foul is shown: the line comes before a flat landing, and that
      // before one behind the line.
      if (thrower_.over_line) return End(Attempt::Fouled(Foul::Line));
      if (!landing->tip_first) return End(Attempt::Fouled(Foul::Flat));
      if (cm <= 0) return End(Attempt::Fouled(Foul::Behind));
      return End(Attempt::Length(cm));
    }
    case RunPhase::Ended:
      // He stops where he is; the throw is decided.
      SlowDown();
      return;
  }
  if (press) Press();
}

void ThrowRun::Press() {
  if (phase_ == RunPhase::RunUp || phase_ == RunPhase::Arc) events_.pressed = true;
  Advance();
}

void ThrowRun::Advance() {
  switch (phase_) {
    case RunPhase::RunUp:
      phase_ = RunPhase::Arc;
      inputs_.n1 = thrower_.run_ticks;
      inputs_.n2 = arc_ticks_ = 0;
      break;
    case RunPhase::Arc:
      release_x_m_ = thrower_.x_m;
      release_speed_mps_ = model_.release_base_mps + thrower_.speed_mps;
      inputs_.n2 = arc_ticks_;
      // The new flight first moves in the next Tick; wind_tenths of -25 becomes -2.5 m/s.
      flight_.emplace(Release(release_x_m_, release_speed_mps_, arc_deg()),
                      inputs_.wind_tenths / 10.0, model_.flight);
      events_.released = true;
      phase_ = RunPhase::Flight;
      break;
    default:
      break;
  }
}

}  // namespace vartola::peli
