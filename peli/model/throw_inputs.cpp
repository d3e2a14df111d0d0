/*
 * Replays a throw from its inputs alone by stepping a ThrowPlayback until the run has ended.
 */
#include "peli/model/throw_inputs.h"

#include "peli/model/throw_playback.h"

namespace vartola::peli {

std::optional<ThrowOutcome> ThrowAgain(const ThrowInputs& in) {
  auto playback = ThrowPlayback::Of(in);
  if (!playback) return std::nullopt;
  while (!playback->ended()) playback->Step();
  return playback->outcome();
}

}  // namespace vartola::peli
