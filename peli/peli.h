// peli: the throw competition. It tests the start marker, reads the players
// that nimet handed over and the detail settings, runs three rounds of five
// throwers, shows the results and the top list, writes "lista.dat" and
// "asetus.dat", and goes on to the end program.
#pragma once

#include "shared/machine.h"

namespace vartola {

extern const ProgramInfo kPeliProgram;

void PeliMain(Machine& m);

}  // namespace vartola
