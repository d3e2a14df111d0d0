// The manual of the game, as the viewer's data list: one quoted item a line,
// in code page 437. Generated at build time from lue/manual.dat.
#pragma once

#include <string_view>

namespace vartola {

extern const std::string_view kManualDataList;
// How many data items (lines) it holds, counted by the same tool.
extern const int kManualLineCount;

}  // namespace vartola
