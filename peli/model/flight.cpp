/*
 * Integrates the spear's flight in fixed sub-steps and finds where it comes down. Release makes
 * the starting state, Flight::Tick moves it through SubStep and watches both ends, and the first
 * touch freezes the flight. FlyWhole repeats Tick until that landing, and BestArcDeg compares
 * whole flights over a range of angles.
 */
#include "peli/model/flight.h"

#include <cmath>
#include <numbers>

namespace vartola::peli {

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kGravity = 9.81;
constexpr double kAirDensity = 1.2;
// A flight never lasts longer than this (a spear thrown straight up in a
// gale); past it the spear is laid down where it is.
constexpr int kMaxTicks = 60 * kTicksPerSecond;

// Brings an angle into -pi..pi, so 3.5 rad becomes about -2.78 and a spear that has turned over is
// still measured the short way round.
double Wrapped(double angle_rad) {
  return std::remainder(angle_rad, 2 * kPi);
}

struct Ends {
  double tip_x, tip_y, tail_x, tail_y;
};
Ends EndsOf(const Spear& s) {
  const double c = std::cos(s.tilt_rad), n = std::sin(s.tilt_rad);
  return {s.x_m + kTipAheadM * c, s.y_m + kTipAheadM * n, s.x_m - kTailBehindM * c,
          s.y_m - kTailBehindM * n};
}

}  // namespace

Spear Release(double x_m, double speed_mps, double angle_deg) {
  const double a = angle_deg * kPi / 180;
  Spear s;
  s.x_m = x_m;
  s.y_m = kReleaseHeightM;
  s.vx_mps = speed_mps * std::cos(a);
  s.vy_mps = speed_mps * std::sin(a);
  s.tilt_rad = a;
  return s;
}

void Flight::SubStep(double dt_s) {
  Spear& s = spear_;
  // The forces come from the flow past the spear, so a tail wind of 3 m/s turns 28 m/s forward
  // into 25.
  const double ux = s.vx_mps - wind_mps_, uy = s.vy_mps;
  const double air = std::hypot(ux, uy);
  double ax = 0, ay = -kGravity, tilt_acc = 0;
  // Without any flow there is no direction to divide by, and gravity alone acts.
  if (air > 0) {
    const double path = std::atan2(uy, ux);
    // Positive when the spear points above its path; tilt_acc then turns the tip back down towards
    // it.
    const double attack = Wrapped(s.tilt_rad - path);
    const double sin_a = std::sin(attack), cos_a = std::cos(attack);
    const double drag = c_.drag_base + c_.drag_attack * sin_a * sin_a;
    const double lift = (c_.lift_base + c_.lift_attack * std::fabs(sin_a)) * sin_a * cos_a;
    const double q = 0.5 * kAirDensity * air * air * c_.area_m2;
    const double hx = ux / air, hy = uy / air;  // along the air's flow; the normal is (-hy, hx)
    ax += q * (-drag * hx - lift * hy) / c_.mass_kg;
    ay += q * (-drag * hy + lift * hx) / c_.mass_kg;
    // The floor keeps the tilt responding in slow air: with a reference of 30 and a floor of 0.8,
    // k stays 0.8 below 24 m/s.
    const double k = std::max(air / c_.tilt_speed_ref_mps, c_.tilt_speed_floor);
    const double w = c_.tilt_natural_radps * k;
    tilt_acc = -w * w * attack - 2 * c_.tilt_damping * w * s.tilt_rate_radps;
  }
  // Semi-implicit Euler: the velocities first, then the positions from them.
  s.vx_mps += ax * dt_s;
  s.vy_mps += ay * dt_s;
  s.tilt_rate_radps += tilt_acc * dt_s;
  s.x_m += s.vx_mps * dt_s;
  s.y_m += s.vy_mps * dt_s;
  s.tilt_rad = Wrapped(s.tilt_rad + s.tilt_rate_radps * dt_s);
}

const Landing* Flight::Tick() {
  if (landed_) return &landing_;
  ++ticks_;
  constexpr double dt = kTickSeconds / kSubSteps;
  for (int k = 0; k < kSubSteps; ++k) {
    const Ends before = EndsOf(spear_);
    SubStep(dt);
    if (spear_.y_m > apex_m_) apex_m_ = spear_.y_m;
    const Ends after = EndsOf(spear_);
    const bool tip_down = after.tip_y <= 0, tail_down = after.tail_y <= 0;
    // At the time limit the code below runs with neither end down, which gives a landing that is
    // not tip first.
    if (!tip_down && !tail_down && ticks_ < kMaxTicks) continue;
    // Where in the sub-step each end crossed the ground; the earlier one
    // touched first (an exact tie goes to the tip).
    const auto crossing = [](double y0, double y1) {
      // The 2.0 of an end still in the air sorts after any real crossing, which lies in 0..1:
      // falling from 0.3 to -0.1 gives 0.75.
      return y1 > 0 ? 2.0 : (y0 <= 0 ? 0.0 : y0 / (y0 - y1));
    };
    const double tip_at = crossing(before.tip_y, after.tip_y);
    const double tail_at = crossing(before.tail_y, after.tail_y);
    landing_.tip_first = tip_down && tip_at <= tail_at;
    const double at = tip_down ? std::min(tip_at, 1.0) : 1.0;
    landing_.tip_x_m = before.tip_x + (after.tip_x - before.tip_x) * at;
    landed_ = true;
    return &landing_;
  }
  return nullptr;
}

FlightSummary FlyWhole(double speed_mps, double angle_deg, double wind_mps,
                       const FlightConstants& constants) {
  Flight flight(Release(0, speed_mps, angle_deg), wind_mps, constants);
  const Landing* landing = nullptr;
  while (!(landing = flight.Tick())) {
  }
  return {landing->tip_x_m, flight.apex_m(), flight.ticks() * kTickSeconds, landing->tip_first};
}

// Tries whole degrees and keeps the lowest of equal distances; 20 also comes back when no angle
// lands tip first.
int BestArcDeg(double speed_mps, double wind_mps, const FlightConstants& constants) {
  constexpr int kLowestDeg = 20, kHighestDeg = 50;
  int best_deg = kLowestDeg;
  double best_m = -1;
  for (int deg = kLowestDeg; deg <= kHighestDeg; ++deg) {
    const FlightSummary s = FlyWhole(speed_mps, deg, wind_mps, constants);
    if (s.tip_first && s.distance_m > best_m) {
      best_m = s.distance_m;
      best_deg = deg;
    }
  }
  return best_deg;
}

}  // namespace vartola::peli
