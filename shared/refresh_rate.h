// The monitor's refresh: the clock of every moving picture and of the game's
// ticks.
#pragma once

namespace vartola {

inline constexpr int kRefreshHz = 70;

}  // namespace vartola
