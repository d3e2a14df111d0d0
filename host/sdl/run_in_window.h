// The start of every program of the game folder: its main() is
//   int main() { return vartola::RunInWindow(vartola::kVartoProgram); }
#pragma once

#include "shared/machine.h"

namespace vartola {

// Runs the program in a window in the current directory. When it starts
// another program, the window is closed and the process becomes that program
// (no return). Otherwise returns the program's exit code.
int RunInWindow(const ProgramInfo& program);

}  // namespace vartola
