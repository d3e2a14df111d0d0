// The computer players: the same phases as a person, with the keys pressed
// at ticks of their own choosing. Every choice comes from the game's
// generator, so a seed gives the same throws.
#pragma once

#include "shared/random.h"

namespace vartola::peli {

inline constexpr double kTopRunSpeedMps = 8.0;
inline constexpr double kStopDistanceM = 1.5;  // from the top speed, after the release
inline constexpr double kArcDegPerS = 60;

// Drawn once per computer player at the start of the competition.
struct ComputerStyle {
  int top_percent = 100;        // of the top speed, 85 to 100
  double angle_spread_deg = 3;  // 2 to 4
};
ComputerStyle DrawComputerStyle(Random& random);

// Drawn for each throw.
struct ComputerPlan {
  int wait_ticks = 0;     // at the player card before the run-up
  double spare_m = 1;     // room left before the line when he has stopped
  double angle_deg = 36;  // where the arc is let go
};
ComputerPlan DrawComputerPlan(const ComputerStyle& style, Random& random);

// The metres before the line at which the arc should begin, running at a
// speed: the arc's own way, the stop after the release, and the spare room.
double ArcStartDistanceM(const ComputerPlan& plan, double speed_mps);

}  // namespace vartola::peli
