#include "lista/flight_trace.h"

#include <cmath>

#include "peli/model/field.h"
#include "peli/model/flight.h"
#include "peli/model/model_versions.h"
#include "peli/model/throw_run.h"

namespace vartola::lista {

namespace {

TracePoint TipOf(const peli::Spear& s) {
  return {s.x_m + peli::kTipAheadM * std::cos(s.tilt_rad),
          s.y_m + peli::kTipAheadM * std::sin(s.tilt_rad)};
}

}  // namespace

std::optional<FlightTrace> TraceFlight(const peli::ThrowInputs& in) {
  using namespace peli;
  const auto outcome = ThrowAgain(in);
  const ModelVersion* model = FindModel(in.model);
  if (!outcome || !model) return std::nullopt;
  FlightTrace trace;
  trace.outcome = *outcome;
  ThrowRun run(*model, in.wind_tenths, in.top_percent);
  // The Spaces on their ticks, as the competition took them.
  const auto due = [&] {
    return (run.phase() == RunPhase::RunUp && run.thrower().run_ticks == in.n1) ||
           (run.phase() == RunPhase::Arc && run.arc_ticks() == in.n2);
  };
  bool released = false;
  while (run.phase() != RunPhase::Ended) {
    if (due()) {
      run.Press();
    } else {
      run.Tick(false);
    }
    if (!run.flight()) continue;
    const Flight& flight = *run.flight();
    if (!released) {
      released = true;
      trace.release_x_m = run.release_x_m();
      trace.release_speed_mps = run.release_speed_mps();
      trace.angle_deg = run.arc_deg();
      trace.tip.push_back(TipOf(flight.spear()));
      if (run.phase() == RunPhase::Flight) continue;
    }
    if (const Landing* landing = flight.landing()) {
      trace.landing_x_m = landing->tip_x_m;
      trace.tip.push_back({landing->tip_x_m, landing->tip_first ? 0.0 : TipOf(flight.spear()).y_m});
      trace.time_s = flight.ticks() * kTickSeconds;
      break;
    }
    trace.tip.push_back(TipOf(flight.spear()));
  }
  trace.apex = trace.tip.empty() ? TracePoint{0, 0} : trace.tip.front();
  for (const TracePoint& p : trace.tip) {
    if (p.y_m > trace.apex.y_m) trace.apex = p;
  }
  return trace;
}

}  // namespace vartola::lista
