// The computer players: the same phases as a person, with the keys pressed
// at ticks of their own choosing. Every choice comes from the game's
// generator, so a seed gives the same throws.
#pragma once

#include <vector>

#include "peli/model/model_versions.h"
#include "shared/random.h"

namespace vartola::peli {

// They aim here whatever the wind: they do not allow for it.
inline constexpr double kComputerAimDeg = 36;

// Drawn once per computer player at the start of the competition: his
// strength, from a club thrower to a champion.
struct ComputerStyle {
  int top_percent = 100;        // his top speed, 50 to 100 % of the thrower's
  double angle_spread_deg = 2;  // how steady his timing is: the spread of his release angle
  double spare_m = 1.3;         // how close to the line he dares start the arc: the room left
  double spare_spread_m = 1.9;  // and how much that varies from throw to throw
};
// The strengths of a competition's computer players, in their order.
std::vector<ComputerStyle> DrawComputerField(int count, Random& random);

// Drawn for each throw.
struct ComputerPlan {
  int wait_ticks = 0;     // at the player card before the run-up
  double spare_m = 1;     // room left before the line when he has stopped
  double angle_deg = 36;  // where the arc is let go
};
ComputerPlan DrawComputerPlan(const ComputerStyle& style, Random& random);

// The metres before the line at which the arc should begin, running at a
// speed in that model: the arc's own way, the stop after the release, and
// the spare room.
double ArcStartDistanceM(const ModelVersion& model, const ComputerPlan& plan, double speed_mps);

}  // namespace vartola::peli
