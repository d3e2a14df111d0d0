// The manual viewer: the built-in manual in a shaded 23-row window of the text
// screen, scrolled with the Up and Down arrows and left with ESC.
#pragma once

#include "shared/machine.h"

namespace vartola {

void LueMain(Machine& m);

extern const ProgramInfo kLueProgram;

}  // namespace vartola
