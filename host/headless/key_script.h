// The key scripts of vartola-run: one command a line (key, text, polls,
// frames, snap, end); blank lines and lines starting with # are skipped.
#pragma once

#include <cstddef>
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

// A script longer than this is refused, so that an endless input (a device,
// a pipe that never closes) cannot take all memory.
inline constexpr std::size_t kMaxKeyScriptBytes = 1 << 20;

// Throws std::runtime_error naming the line of a command it does not know,
// and for a script over the size limit.
std::vector<ScriptCommand> ParseKeyScript(std::istream& in);

}  // namespace vartola
