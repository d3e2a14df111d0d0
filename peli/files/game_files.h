// The game's own files in the game folder, through the machine: each read
// and written whole by the one reader and writer of its data.
#pragma once

#include <vector>

#include "peli/files/settings.h"
#include "peli/files/top_list.h"
#include "shared/machine.h"

namespace vartola::peli {

// Missing, unreadable or damaged: the defaults, silently.
Settings ReadSettings(Machine& m);
void WriteSettings(Machine& m, const Settings& settings);

// Missing or unreadable: empty.
std::vector<TopEntry> ReadTopList(Machine& m);
void WriteTopList(Machine& m, const std::vector<TopEntry>& list);

}  // namespace vartola::peli
