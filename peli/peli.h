// peli: a stand-in for the game program, which lies outside this system. It
// shows the players that nimet handed over and goes on to the end program.
#pragma once

#include "shared/machine.h"

namespace vartola {

extern const ProgramInfo kPeliProgram;

void PeliMain(Machine& m);

}  // namespace vartola
