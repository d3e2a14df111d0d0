// The flight of the spear: a point of mass with the spear's tilt as a second
// state, under drag, lift and gravity, integrated at a fixed step (one game
// tick of 1/70 s in four sub-steps) in double precision. Nothing here knows
// the screen or the keyboard; the same release gives the same flight always.
//
// Coordinates are metres, x forward, y up from the ground; angles in the
// state are radians, positive tip up.
#pragma once

#include "peli/model/field.h"
#include "peli/model/model_versions.h"

namespace vartola::peli {

inline constexpr int kSubSteps = 4;
inline constexpr double kReleaseHeightM = 1.8;
inline constexpr double kTipAheadM = 1.0;    // the tip, ahead of the centre of mass
inline constexpr double kTailBehindM = 1.6;  // the tail, behind it

struct Spear {
  double x_m = 0, y_m = kReleaseHeightM;
  double vx_mps = 0, vy_mps = 0;
  double tilt_rad = 0, tilt_rate_radps = 0;
  bool operator==(const Spear&) const = default;
};

// How the spear came down: the tip first or not, and where the part that
// touched first met the ground.
struct Landing {
  bool tip_first = false;
  double tip_x_m = 0;  // where the tip met the ground (tip first), or lay (flat)
  bool operator==(const Landing&) const = default;
};

// A spear let go from (x_m, 1.8 m) at a speed and an angle, pointing along its path.
Spear Release(double x_m, double speed_mps, double angle_deg);

class Flight {
 public:
  Flight(const Spear& spear, double wind_mps, const FlightConstants& constants)
      : spear_(spear), wind_mps_(wind_mps), c_(constants) {}

  // One game tick; returns the landing when the spear met the ground in it,
  // and then stays where it landed.
  const Landing* Tick();

  const Spear& spear() const { return spear_; }
  const Landing* landing() const { return landed_ ? &landing_ : nullptr; }
  int ticks() const { return ticks_; }
  double apex_m() const { return apex_m_; }

 private:
  void SubStep(double dt_s);

  Spear spear_;
  double wind_mps_;
  FlightConstants c_;
  bool landed_ = false;
  Landing landing_;
  int ticks_ = 0;
  double apex_m_ = kReleaseHeightM;
};

// A whole flight from a release at x = 0, as the tool prints it.
struct FlightSummary {
  double distance_m = 0;  // from the release point to where the tip met the ground
  double apex_m = 0;
  double time_s = 0;
  bool tip_first = false;
};
FlightSummary FlyWhole(double speed_mps, double angle_deg, double wind_mps,
                       const FlightConstants& constants = ThrowingModel().flight);

}  // namespace vartola::peli
