// The manual of the game, as the viewer's data list: one quoted item a line,
// in code page 437. Generated at build time from lue/manual.dat.
#pragma once

#include <string_view>

namespace vartola {

extern const std::string_view kManualDataList;

}  // namespace vartola
