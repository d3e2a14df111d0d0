// The game's version, as the screens show it. A build may give another (a
// later version's, as a test of the files' future does).
#pragma once

#include <string_view>

#ifndef VARTOLA_VERSION
#define VARTOLA_VERSION "1.15"
#endif

namespace vartola {

inline constexpr std::string_view kVersion = VARTOLA_VERSION;

}  // namespace vartola
