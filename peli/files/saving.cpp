/*
 * Saves a game's results under a lock on the folder: the top list first, then the settings, then
 * the own records. Each file is checked for a foreign link, read, and written only if that read
 * worked, and has its own outcome, so trouble with one does not keep the others from being tried.
 * The lock belongs to a local object made before the first read and let go on return, because a
 * list read before it was held could miss another game's throws.
 */
#include "peli/files/saving.h"

namespace vartola::peli {

bool Saved(FileOutcome outcome) {
  return outcome == FileOutcome::Written || outcome == FileOutcome::Unsure;
}

namespace {

// Lets the folder go however the step ends.
class LockedFolder {
 public:
  explicit LockedFolder(SeqFile& files)
      : files_(files),
        held_(files.LockFolder(
            SeqFile::kLockPatience,
            {Text(kTopListFileName), Text(kSettingsFileName), Text(kRecordsFileName)})) {}
  ~LockedFolder() { files_.UnlockFolder(); }
  bool held() const { return held_; }

 private:
  SeqFile& files_;
  bool held_;
};

// Runs a write and turns its exception into an outcome, so that the next file still gets its turn.
// Whether the sync is unsure is asked only after the write has closed its file.
template <typename Write>
FileOutcome Written(Machine& m, Write write) {
  try {
    write();
    return m.files.sync_unsure() ? FileOutcome::Unsure : FileOutcome::Written;
  } catch (const Failure&) {
    m.files.AbandonAll();
    return FileOutcome::NotWritten;
  }
}

bool ForeignLink(Machine& m, std::string_view name) {
  try {
    return m.files.IsForeignLink(Text(name));
  } catch (const Failure&) {
    return false;  // the write says what is wrong
  }
}

// With the folder locked.
FileOutcome PutSettings(Machine& m, const Settings& settings, bool settings_unreadable) {
  if (ForeignLink(m, kSettingsFileName)) return FileOutcome::ForeignLink;
  // Read again under the lock, as the file may have become unreadable since the game began; the
  // values read are dropped.
  if (settings_unreadable || ReadSettings(m).unreadable) return FileOutcome::Unreadable;
  return Written(m, [&] { WriteSettings(m, settings); });
}

// With the folder locked. A file that cannot be read is left as it is; with
// nothing to enter it is not written at all.
void PutRecords(Machine& m, const std::vector<OwnRecord>& best, SaveReport& report) {
  if (best.empty()) return;
  if (ForeignLink(m, kRecordsFileName)) {
    report.records = FileOutcome::ForeignLink;
    return;
  }
  auto records = ReadRecords(m);
  if (!records) {
    report.records = FileOutcome::Unreadable;
    return;
  }
  std::vector<Text> fresh;
  for (const OwnRecord& record : best) {
    if (EnterRecord(*records, record)) fresh.push_back(record.name);
  }
  // Nobody beat his own record: nothing is written and the outcome keeps its default, Written.
  if (fresh.empty()) return;
  report.records = Written(m, [&] { WriteRecords(m, *records); });
  if (Saved(report.records)) report.new_records = std::move(fresh);
}

}  // namespace

SaveReport SaveGame(Machine& m, const Settings& settings, bool settings_unreadable,
                    const std::function<void(std::vector<TopEntry>&)>& enter, bool list_unreadable,
                    const std::vector<OwnRecord>& best) {
  SaveReport report;
  const LockedFolder lock(m.files);
  if (!lock.held()) {
    // The other game's turn: its throws are safe, these stay out.
    report.list = report.settings = FileOutcome::Busy;
    if (!best.empty()) report.records = FileOutcome::Busy;
    // Read without the lock and only to be shown; the competition's throws are not entered in it.
    if (!ForeignLink(m, kTopListFileName)) {
      report.list_shown = ReadTopList(m).value_or(std::vector<TopEntry>{});
    }
    return report;
  }
  report.folder_unlocked = m.files.folder_unlocked();
  if (ForeignLink(m, kTopListFileName)) {
    report.list = FileOutcome::ForeignLink;
  } else if (const auto old = list_unreadable ? std::nullopt : ReadTopList(m)) {
    // A copy is changed, so the old list is still there to show if the write fails.
    std::vector<TopEntry> list = *old;
    enter(list);
    report.list = Written(m, [&] { WriteTopList(m, list); });
    report.list_shown = Saved(report.list) ? std::move(list) : *old;
  } else {
    report.list = FileOutcome::Unreadable;
  }
  report.settings = PutSettings(m, settings, settings_unreadable);
  PutRecords(m, best, report);
  return report;
}

FileOutcome SaveSettings(Machine& m, const Settings& settings, bool settings_unreadable) {
  const LockedFolder lock(m.files);
  if (!lock.held()) return FileOutcome::Busy;
  return PutSettings(m, settings, settings_unreadable);
}

}  // namespace vartola::peli
