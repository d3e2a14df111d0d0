/*
 * Opens the manual viewer in a window; the host's return value becomes the exit status.
 */
#include "host/sdl/run_in_window.h"
#include "lue/lue.h"

int main() {
  return vartola::RunInWindow(vartola::kLueProgram);
}
