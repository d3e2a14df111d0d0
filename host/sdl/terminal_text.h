// The text a program leaves on its text screen, for the terminal it was started
// from: on the old system it stayed on the monitor after the program ended.
#pragma once

#include <string>

#include "shared/screen.h"

namespace vartola {

// The rows of the text screen that show something, as UTF-8 lines (each with
// its line end, trailing blanks cut); empty in graphics mode.
std::string TerminalText(const Screen& screen);

}  // namespace vartola
