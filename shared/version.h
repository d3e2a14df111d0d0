// The game's version, as the screens show it and the check codes seal it.
#pragma once

#include <string_view>

namespace vartola {

inline constexpr std::string_view kVersion = "1.15";

}  // namespace vartola
