// The key scripts of vartola-run: one command a line (key, text, polls,
// frames, snap, end); blank lines and lines starting with # are skipped.
#pragma once

#include <istream>
#include <string>
#include <vector>

#include "shared/keyboard.h"

namespace vartola {

struct ScriptCommand {
  enum class Kind { Keys, Polls, Frames, Snap, End } kind = Kind::Keys;
  std::vector<Key> keys;  // Keys
  long count = 0;         // Polls, Frames
  std::string name;       // Snap
};

// Throws std::runtime_error naming the line of a command it does not know.
std::vector<ScriptCommand> ParseKeyScript(std::istream& in);

}  // namespace vartola
