// Helpers of the game's tests: a competition driven tick by tick, with a
// person's throw given as the ticks at which Space is pressed.
#pragma once

#include "peli/model/competition.h"

namespace vartola::peli::testing {

inline PlayerTable People() {
  return {{{"MATTI", 3}, {"LIISA", 10}, {"PEKKA", 1}, {"ANNA", 9}, {"VILLE", 0}}};
}
inline PlayerTable OnePersonAndComputers() {
  const Text cpu(kComputerName);
  return {{{"MATTI", 3}, {cpu, 7}, {cpu, 0}, {cpu, 10}, {cpu, 5}}};
}

// A person's throw: the ticks of waiting at the card, of the run-up and of
// the arc, each ended by Space (none: no key at all in that phase).
struct Timing {
  int wait_ticks = 10;
  int run_ticks = 300;
  int arc_ticks = 42;
};

// Plays the current thrower's throw up to its result and returns it; the
// result is then left by a key.
inline Attempt PlayThrow(Competition& game, const Timing& t) {
  const auto press_after = [&game](int ticks, Phase in) {
    for (int k = 0; k < ticks && game.phase() == in; ++k) game.Tick(false, false);
    if (game.phase() == in) game.Tick(true, true);
  };
  if (!game.thrower_player().computer) {
    press_after(t.wait_ticks, Phase::Ready);
    press_after(t.run_ticks, Phase::RunUp);
    press_after(t.arc_ticks, Phase::Arc);
  }
  for (int k = 0; k < 200 * kTicksPerSecond && game.phase() != Phase::Result; ++k) {
    game.Tick(false, false);
  }
  const Attempt attempt = game.last_attempt();
  // Past the guard and the time to read a notice, a key leaves the result.
  for (int k = 0; (k <= kResultGuardTicks || !game.takes_keys()) && game.phase() == Phase::Result;
       ++k) {
    game.Tick(false, false);
  }
  if (game.phase() == Phase::Result) game.Tick(false, true);
  return attempt;
}

}  // namespace vartola::peli::testing
