/*
 * Runs the start program in a window and returns its result.
 */
#include "host/sdl/run_in_window.h"
#include "varto/varto.h"

int main() {
  return vartola::RunInWindow(vartola::kVartoProgram);
}
