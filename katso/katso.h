// katso: a throw watched again from its check code. Its words are the code,
// the name and the country (a number 0 to 10 or its name); it plays that
// throw once in the stadium and waits for a key. A code that is no code, or
// not that name's and country's, is refused with the list's words before the
// program starts.
#pragma once

#include <span>
#include <string>

#include "shared/machine.h"

namespace vartola {

extern const ProgramInfo kKatsoProgram;

void KatsoMain(Machine& m);
// Why these words are refused; empty when they are a throw to watch.
std::string KatsoRefusal(std::span<const std::string> words);

}  // namespace vartola
