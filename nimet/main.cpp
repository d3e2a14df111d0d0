/*
 * Starts the player set-up in a window and passes the host's result on as exit status.
 */
#include "host/sdl/run_in_window.h"
#include "nimet/nimet.h"

int main() {
  return vartola::RunInWindow(vartola::kNimetProgram);
}
