#include "tools/programs.h"

#include <array>

// One line per program: its header here, and its entry in the table below.
// (PROGRAM-HEADERS)
#include "varto/varto.h"
#include "nimet/nimet.h"
#include "peli/peli.h"
#include "loppu/loppu.h"
#include "lue/lue.h"

namespace vartola {

namespace {
const ProgramInfo* const kPrograms[] = {
    // (PROGRAM-ENTRIES)
    &kVartoProgram,
    &kNimetProgram,
    &kPeliProgram,
    &kLoppuProgram,
    &kLueProgram,
    nullptr,
};
}  // namespace

std::span<const ProgramInfo* const> GamePrograms() {
  return {kPrograms, std::size(kPrograms) - 1};
}

const ProgramInfo* FindGameProgram(std::string_view name) {
  for (const ProgramInfo* program : GamePrograms()) {
    if (program->name == name) return program;
  }
  return nullptr;
}

}  // namespace vartola
