// The start program: the title picture, the intro that writes its lettering,
// the title lines, the start marker, and the choice of the next program.
#pragma once

#include "shared/machine.h"

namespace vartola {

void VartoMain(Machine& m);

extern const ProgramInfo kVartoProgram;

}  // namespace vartola
