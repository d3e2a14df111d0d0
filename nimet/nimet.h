// nimet: the player set-up program. Takes five players through name entry and
// country selection, writes the players file and starts the game.
#pragma once

#include "shared/machine.h"

namespace vartola {

extern const ProgramInfo kNimetProgram;

void NimetMain(Machine& m);

}  // namespace vartola
