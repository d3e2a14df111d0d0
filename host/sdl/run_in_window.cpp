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

int RunInWindow(const ProgramInfo& program, const std::vector<std::string>& words) {
  if (words.size() != static_cast<std::size_t>(program.word_count)) {
    std::fprintf(stderr, "%s: %d words expected, %zu given\n", CommandName(program).c_str(),
                 program.word_count, words.size());
    return 2;
  }
  if (program.refusal) {
    const std::string refused = program.refusal(words);
    if (!refused.empty()) {
      std::fprintf(stderr, "%s: %s\n", CommandName(program).c_str(), refused.c_str());
      return 1;
    }
  }
  InstallStopSignals();
  Outcome outcome;
  std::string closing_text;
  std::string window_state;
  try {
    SdlHost host("Vartola 2000 - " + std::string(program.name));
    outcome = Run(host, program, ".", words);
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
