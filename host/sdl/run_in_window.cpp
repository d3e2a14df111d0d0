#include "host/sdl/run_in_window.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string>

#include "host/sdl/sdl_host.h"

namespace vartola {

int RunInWindow(const ProgramInfo& program) {
  InstallStopSignals();
  Outcome outcome;
  std::string closing_text;
  try {
    SdlHost host("Vartola 2000 - " + std::string(program.name));
    outcome = Run(host, program, ".");
    closing_text = host.closing_text();
  } catch (const std::exception& e) {
    // The window is closed (SDL shut down) once the host is gone.
    std::fprintf(stderr, "%.*s: %s\n", int(program.name.size()), program.name.data(), e.what());
    return 255;
  }
  std::fputs(closing_text.c_str(), stdout);
  std::fflush(stdout);

  if (outcome.kind != Outcome::Kind::Chained) return outcome.exit_code;
  const std::string path = outcome.next.string();
  char* const argv[] = {const_cast<char*>(path.c_str()), nullptr};
  execv(path.c_str(), argv);
  std::fprintf(stderr, "%.*s: cannot start %s: %s\n", int(program.name.size()), program.name.data(),
               path.c_str(), std::strerror(errno));
  return 255;
}

}  // namespace vartola
