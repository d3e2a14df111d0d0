// The end of a game with its files. With the game folder locked, the top
// list is read, the competition's throws are entered and the list and the
// settings are written, in one step, so that games finishing together take
// turns and none loses another's throws. A file that is there but cannot be
// read is never written over.
#pragma once

#include <functional>
#include <vector>

#include "peli/files/game_files.h"
#include "shared/machine.h"

namespace vartola::peli {

enum class FileOutcome {
  Written,
  Unsure,       // written, but its sync to the disk failed
  NotWritten,   // the write failed: the old file stands as it was
  Unreadable,   // there but unreadable: left as it is
  Busy,         // another game held the folder too long
  ForeignLink,  // a link of another user's: neither read nor written
};
// Whether the new bytes are in the file (its sync to the disk may have failed).
bool Saved(FileOutcome outcome);

struct SaveReport {
  FileOutcome list = FileOutcome::Written;
  FileOutcome settings = FileOutcome::Written;
  FileOutcome records = FileOutcome::Written;
  // The folder could not be locked (no locks there, no right to read it):
  // saved without its lock.
  bool folder_unlocked = false;
  // The names whose new own record was saved.
  std::vector<Text> new_records;
  // The list as it now stands: with the competition's throws (fresh) when
  // they were entered, else as the file holds it.
  std::vector<TopEntry> list_shown;
};

// enter puts the competition's throws into a list, best the people's best
// throws (none: nothing to enter into the own records). settings_unreadable,
// list_unreadable: that file could not be read when the game began.
SaveReport SaveGame(Machine& m, const Settings& settings, bool settings_unreadable,
                    const std::function<void(std::vector<TopEntry>&)>& enter,
                    bool list_unreadable = false, const std::vector<OwnRecord>& best = {});
// The settings alone, at an early end (ESC, the window closed, a signal).
FileOutcome SaveSettings(Machine& m, const Settings& settings, bool settings_unreadable);

}  // namespace vartola::peli
