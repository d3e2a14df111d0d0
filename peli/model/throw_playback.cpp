/*
 * Drives a ThrowRun tick by tick, from stored inputs or from presses handed to Step. With inputs,
 * PressDue compares the run's counters with n1 and n2 after each tick's motion and presses there.
 * State copies the run into a ThrowTick, and PlayThrow gathers those into the whole throw.
 */
#include "peli/model/throw_playback.h"

#include "peli/model/check_code.h"

namespace vartola::peli {

ThrowOutcome OutcomeOf(const Attempt& a) {
  if (a.valid()) return {ThrowEnd::Tip, *a.length_cm};
  return {a.foul == Foul::Flat ? ThrowEnd::Flat : ThrowEnd::Foul, 0};
}

std::optional<ThrowPlayback> ThrowPlayback::Of(const ThrowInputs& inputs) {
  const ModelVersion* model = FindModel(inputs.model);
  if (!model || !InRange(inputs)) return std::nullopt;
  return ThrowPlayback(*model, inputs);
}

ThrowPlayback::ThrowPlayback(const ModelVersion& model, const ThrowInputs& inputs)
    : run_(model, inputs.wind_tenths, inputs.top_percent), inputs_(inputs) {
  PressDue();
}

ThrowPlayback::ThrowPlayback(const ModelVersion& model, int wind_tenths, int top_percent)
    : run_(model, wind_tenths, top_percent) {}

bool ThrowPlayback::Due() const {
  return inputs_ && ((run_.phase() == RunPhase::RunUp && run_.thrower().run_ticks == inputs_->n1) ||
                     (run_.phase() == RunPhase::Arc && run_.arc_ticks() == inputs_->n2));
}

// Each press moves the run to its next phase, and Flight matches neither test in Due, so this
// presses twice at most.
void ThrowPlayback::PressDue() {
  // The arc's Space and the release may fall in one tick (n2 of 0).
  while (Due()) run_.Press();
}

void ThrowPlayback::Step(bool press) {
  ++ticks_;
  if (inputs_) {
    // The motion raises the counters that Due reads, so it must come first; a tick that ends in a
    // line foul leaves nothing due.
    run_.Tick(false);
    PressDue();
  } else {
    run_.Tick(press);
  }
}

ThrowTick ThrowPlayback::State() const {
  ThrowTick t;
  t.tick = ticks_;
  t.phase = run_.phase();
  t.space = run_.events().pressed;
  t.thrower_x_m = run_.thrower().x_m;
  t.thrower_speed_mps = run_.thrower().speed_mps;
  t.over_line = run_.thrower().over_line;
  t.arc_deg = run_.arc_deg();
  if (const auto& flight = run_.flight()) {
    t.spear = flight->spear();
    if (const Landing* landing = flight->landing()) t.landing = *landing;
  }
  t.events = run_.events();
  // Before the end, result() is still a default Attempt, which would read as a time-out foul.
  if (ended()) t.result = run_.result();
  return t;
}

std::optional<std::vector<ThrowTick>> PlayThrow(const ThrowInputs& inputs, int after_ticks) {
  auto playback = ThrowPlayback::Of(inputs);
  if (!playback) return std::nullopt;
  std::vector<ThrowTick> ticks{playback->State()};
  while (!playback->ended()) {
    playback->Step();
    ticks.push_back(playback->State());
  }
  for (int k = 0; k < after_ticks; ++k) {
    playback->Step();
    ticks.push_back(playback->State());
  }
  return ticks;
}

// The coming tick raises the counter before its press counts, hence the + 1: for an n1 of 120 this
// is true at run_ticks 119.
bool SpaceFallsNext(const ThrowRun& run, const ThrowInputs& inputs) {
  switch (run.phase()) {
    case RunPhase::RunUp:
      return run.thrower().run_ticks + 1 == inputs.n1;
    case RunPhase::Arc:
      return run.arc_ticks() + 1 == inputs.n2;
    default:
      return false;
  }
}

}  // namespace vartola::peli
