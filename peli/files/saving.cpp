#include "peli/files/saving.h"

namespace vartola::peli {

namespace {

// Lets the folder go however the step ends.
class LockedFolder {
 public:
  explicit LockedFolder(SeqFile& files) : files_(files), held_(files.LockFolder()) {}
  ~LockedFolder() { files_.UnlockFolder(); }
  bool held() const { return held_; }

 private:
  SeqFile& files_;
  bool held_;
};

template <typename Write>
bool Written(Machine& m, Write write) {
  try {
    write();
    return true;
  } catch (const Failure&) {
    m.files.AbandonAll();
    return false;
  }
}

// With the folder locked.
FileOutcome PutSettings(Machine& m, const Settings& settings, bool settings_unreadable) {
  if (settings_unreadable || ReadSettings(m).unreadable) return FileOutcome::Unreadable;
  return Written(m, [&] { WriteSettings(m, settings); }) ? FileOutcome::Written
                                                         : FileOutcome::NotWritten;
}

// With the folder locked. A file that cannot be read is left as it is; with
// nothing to enter it is not written at all.
void PutRecords(Machine& m, const std::vector<OwnRecord>& best, SaveReport& report) {
  if (best.empty()) return;
  auto records = ReadRecords(m);
  if (!records) {
    report.records = FileOutcome::Unreadable;
    return;
  }
  std::vector<Text> fresh;
  for (const OwnRecord& record : best) {
    if (EnterRecord(*records, record)) fresh.push_back(record.name);
  }
  if (fresh.empty()) return;
  if (Written(m, [&] { WriteRecords(m, *records); })) {
    report.new_records = std::move(fresh);
  } else {
    report.records = FileOutcome::NotWritten;
  }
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
    report.list_shown = ReadTopList(m).value_or(std::vector<TopEntry>{});
    return report;
  }
  if (const auto old = list_unreadable ? std::nullopt : ReadTopList(m)) {
    std::vector<TopEntry> list = *old;
    enter(list);
    if (Written(m, [&] { WriteTopList(m, list); })) {
      report.list_shown = std::move(list);
    } else {
      report.list = FileOutcome::NotWritten;
      report.list_shown = *old;
    }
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
