/*
 * Runs the end program in a window and exits with the host's result.
 */
#include "host/sdl/run_in_window.h"
#include "loppu/loppu.h"

int main() {
  return vartola::RunInWindow(vartola::kLoppuProgram);
}
