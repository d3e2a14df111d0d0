#include "host/sdl/run_in_window.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>

#include "host/sdl/sdl_host.h"
#include "host/sdl/window_state.h"

namespace vartola {

namespace {

// Messages name the command that the user typed, when a launcher says which
// (VARTOLA_COMMAND), else the program.
std::string CommandName(const ProgramInfo& program) {
  const char* command = std::getenv("VARTOLA_COMMAND");
  return command && *command ? command : std::string(program.name);
}

}  // namespace

int RunInWindow(const ProgramInfo& program) {
  InstallStopSignals();
  Outcome outcome;
  std::string closing_text;
  std::string window_state;
  try {
    SdlHost host("Vartola 2000 - " + std::string(program.name));
    outcome = Run(host, program, ".");
    closing_text = host.closing_text();
    window_state = host.StateForNext();
  } catch (const std::exception& e) {
    // The window is closed (SDL shut down) once the host is gone.
    std::fprintf(stderr, "%s: %s\n", CommandName(program).c_str(), e.what());
    return 255;
  }
  std::fputs(closing_text.c_str(), stdout);
  std::fflush(stdout);

  if (outcome.kind != Outcome::Kind::Chained) return outcome.exit_code;
  // The next program opens its window as this one was left.
  setenv(kWindowStateVariable, window_state.c_str(), 1);
  const std::string path = outcome.next.string();
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  execv(path.c_str(), argv);
  std::fprintf(stderr, "%s: cannot start %s: %s\n", CommandName(program).c_str(), path.c_str(),
               std::strerror(errno));
  return 255;
}

}  // namespace vartola
