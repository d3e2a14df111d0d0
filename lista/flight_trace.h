// A throw's flight tick by tick, thrown again from its inputs by the game's
// own run-up, arc and flight: what the throw's page draws.
#pragma once

#include <optional>
#include <vector>

#include "peli/model/throw_inputs.h"

namespace vartola::lista {

struct TracePoint {
  double x_m, y_m;  // metres from the foul line, up from the ground
};

struct FlightTrace {
  peli::ThrowOutcome outcome;
  double release_x_m = 0;  // negative: behind the line
  double release_speed_mps = 0;
  double angle_deg = 0;
  std::vector<TracePoint> tip;  // the tip at the release and after each tick of the flight
  TracePoint apex{0, 0};        // the tip's highest point
  double landing_x_m = 0;       // where the tip (or the spear) met the ground
  double time_s = 0;            // in the air
};

// Nullopt for a model version not kept or a field out of range.
std::optional<FlightTrace> TraceFlight(const peli::ThrowInputs& inputs);

}  // namespace vartola::lista
