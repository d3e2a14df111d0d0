// The start of every program of the game folder: its main() is
//   int main() { return vartola::RunInWindow(vartola::kVartoProgram); }
#pragma once

#include <string>
#include <vector>

#include "shared/machine.h"

namespace vartola {

// Runs the program in a window in the current directory. When it starts
// another program, the window is closed and the process becomes that program
// (no return). Otherwise returns the program's exit code. A program that takes
// words (katso): words it refuses are said on standard error and end it with 1
// before any window opens.
int RunInWindow(const ProgramInfo& program, const std::vector<std::string>& words = {});

}  // namespace vartola
