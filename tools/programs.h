// The programs of the game folder that vartola-run can run.
#pragma once

#include <span>
#include <string_view>

#include "shared/machine.h"

namespace vartola {

std::span<const ProgramInfo* const> GamePrograms();
const ProgramInfo* FindGameProgram(std::string_view name);

}  // namespace vartola
