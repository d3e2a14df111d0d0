/*
 * Steps a throw's playback to its end and notes the tip's place at the release and after each
 * later step, then picks the highest of those points. Steps of the run-up add no point, since the
 * run has no flight yet.
 */
#include "lista/flight_trace.h"

#include <cmath>

#include "peli/model/field.h"
#include "peli/model/flight.h"
#include "peli/model/model_versions.h"
#include "peli/model/throw_playback.h"

namespace vartola::lista {

namespace {

// The tip lies kTipAheadM from the spear's own point along its tilt; at tilt 0 only x is moved.
TracePoint TipOf(const peli::Spear& s) {
  return {s.x_m + peli::kTipAheadM * std::cos(s.tilt_rad),
          s.y_m + peli::kTipAheadM * std::sin(s.tilt_rad)};
}

}  // namespace

std::optional<FlightTrace> TraceFlight(const peli::ThrowInputs& in) {
  using namespace peli;
  // The throw's own playback, the one the competition and the check throw with.
  auto playback = ThrowPlayback::Of(in);
  if (!playback) return std::nullopt;
  FlightTrace trace;
  bool released = false;
  for (;;) {
    const ThrowRun& run = playback->run();
    if (const auto& flight = run.flight()) {
      // The first round with a flight gives the release point; a landing is looked for only from
      // the next round on.
      if (!released) {
        released = true;
        trace.release_x_m = run.release_x_m();
        trace.release_speed_mps = run.release_speed_mps();
        trace.angle_deg = run.arc_deg();
        trace.tip.push_back(TipOf(flight->spear()));
      } else if (const Landing* landing = flight->landing()) {
        trace.landing_x_m = landing->tip_x_m;
        // A landing on the tip is drawn at height 0 exactly; otherwise the tip keeps its own
        // height.
        trace.tip.push_back(
            {landing->tip_x_m, landing->tip_first ? 0.0 : TipOf(flight->spear()).y_m});
        trace.time_s = flight->ticks() * kTickSeconds;
      } else {
        trace.tip.push_back(TipOf(flight->spear()));
      }
    }
    // Tested after the recording and before the step, so the last state is in the trace too.
    if (playback->ended()) break;
    playback->Step();
  }
  trace.outcome = playback->outcome();
  // A throw that never had a flight has no points, and its apex stays at 0, 0.
  trace.apex = trace.tip.empty() ? TracePoint{0, 0} : trace.tip.front();
  for (const TracePoint& p : trace.tip) {
    if (p.y_m > trace.apex.y_m) trace.apex = p;
  }
  return trace;
}

}  // namespace vartola::lista
