// The end program: tests and deletes the start marker, wipes the screen and
// lets the freeware notice climb up until a key.
#pragma once

#include "shared/machine.h"

namespace vartola {

void LoppuMain(Machine& m);

extern const ProgramInfo kLoppuProgram;

}  // namespace vartola
