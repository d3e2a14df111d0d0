// A throw watched in the stadium on the machine: the replay played at the
// monitor's pace, with its sounds, the detail keys acting as in a throw and
// F1's information; ESC leaves at once.
#pragma once

#include "peli/files/settings.h"
#include "peli/replay.h"
#include "peli/stadium/stadium.h"
#include "shared/machine.h"

namespace vartola::peli {

enum class WatchEnd { Watched, Escape };

// Draws on page 1 and shows it on page 0 (the game's mode 7 pages). The
// result stays until a key, or for its three seconds when `hold_result` is
// false. Settings changed by the detail keys stay changed.
WatchEnd WatchThrow(Machine& m, Stadium& stadium, Settings& settings, const WatchedThrow& watched,
                    int crowd_seed, bool hold_result);

}  // namespace vartola::peli
