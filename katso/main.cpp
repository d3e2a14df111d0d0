/*
 * Hands the words after the program's own name to the window runner together with kKatsoProgram.
 */
#include <string>
#include <vector>

#include "host/sdl/run_in_window.h"
#include "katso/katso.h"

int main(int argc, char** argv) {
  return vartola::RunInWindow(vartola::kKatsoProgram,
                              std::vector<std::string>(argv + 1, argv + argc));
}
