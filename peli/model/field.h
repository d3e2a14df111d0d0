// The game's clock, which the model, the views and the program all go by.
#pragma once

#include "shared/refresh_rate.h"

namespace vartola::peli {

// One game tick is one frame of the monitor.
inline constexpr int kTicksPerSecond = kRefreshHz;
inline constexpr double kTickSeconds = 1.0 / kTicksPerSecond;

}  // namespace vartola::peli
