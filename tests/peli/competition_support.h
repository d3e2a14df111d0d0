// Helpers of the game's tests: a competition driven tick by tick, with a
// person's throw given as the ticks at which Space is pressed, which fall as
// a throw's playback puts them.
#pragma once

#include "peli/model/competition.h"
#include "peli/model/throw_playback.h"

namespace vartola::peli::testing {

inline PlayerTable People() {
  return {{{"MATTI", 3}, {"LIISA", 10}, {"PEKKA", 1}, {"ANNA", 9}, {"VILLE", 0}}};
}
inline PlayerTable OnePersonAndComputers() {
  const Text cpu(kComputerName);
  return {{{"MATTI", 3}, {cpu, 7}, {cpu, 0}, {cpu, 10}, {cpu, 5}}};
}

// A person's throw: the ticks of waiting at the card, of the run-up and of
// the arc, each ended by Space in the tick after them.
struct Timing {
  int wait_ticks = 10;
  int run_ticks = 300;
  int arc_ticks = 42;
  ThrowInputs Keys() const { return {.n1 = run_ticks + 1, .n2 = arc_ticks + 1}; }
};

// A person's Spaces of the throw at his card, up to the release (or the
// foul that comes first).
inline void StartThrow(Competition& game, const Timing& t) {
  for (int k = 0; k < t.wait_ticks && game.phase() == Phase::Ready; ++k) game.Tick(false, false);
  if (game.phase() == Phase::Ready) game.Tick(true, true);
  while (game.phase() == Phase::RunUp || game.phase() == Phase::Arc) {
    const bool space = SpaceFallsNext(*game.run(), t.Keys());
    game.Tick(space, space);
  }
}

// Plays the current thrower's throw up to its result and returns it; the
// result is then left by a key.
inline Attempt PlayThrow(Competition& game, const Timing& t) {
  if (!game.thrower_player().computer) StartThrow(game, t);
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
