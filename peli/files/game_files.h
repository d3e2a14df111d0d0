// The game's own files in the game folder, through the machine: each read
// and written whole by the one reader and writer of its data.
#pragma once

#include <optional>
#include <vector>

#include "peli/files/own_records.h"
#include "peli/files/settings.h"
#include "peli/files/top_list.h"
#include "shared/machine.h"

namespace vartola::peli {

// Missing or damaged: the defaults, silently. There but unreadable: the
// defaults too, and the file must not be written over.
struct SettingsRead {
  Settings settings;
  bool unreadable = false;
};
SettingsRead ReadSettings(Machine& m);
void WriteSettings(Machine& m, const Settings& settings);

// Missing: empty. There but unreadable: none, and the file must not be
// written over.
std::optional<std::vector<TopEntry>> ReadTopList(Machine& m);
void WriteTopList(Machine& m, const std::vector<TopEntry>& list);

// The same for the own records.
std::optional<std::vector<OwnRecord>> ReadRecords(Machine& m);
void WriteRecords(Machine& m, const std::vector<OwnRecord>& records);

}  // namespace vartola::peli
