/*
 * Hands the game's program to the window runner, whose result becomes the exit status.
 */
#include "host/sdl/run_in_window.h"
#include "peli/peli.h"

int main() {
  return vartola::RunInWindow(vartola::kPeliProgram);
}
