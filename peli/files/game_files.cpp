#include "peli/files/game_files.h"

namespace vartola::peli {

namespace {

// A list of entries: missing, empty; there but unreadable, none.
std::optional<std::vector<ThrowEntry>> EntriesIfThere(
    Machine& m, std::string_view name, std::size_t max_bytes,
    std::vector<ThrowEntry> (*parse)(std::string_view bytes)) {
  const FileRead file = m.files.ReadIfThere(Text(name), max_bytes);
  if (file.state == FileRead::State::Unreadable) return std::nullopt;
  return parse(file.bytes);
}

void WriteWhole(Machine& m, std::string_view name, std::string_view bytes) {
  m.files.OpenOutput(Text(name), 1);
  m.files.WriteBytes(1, bytes);
  m.files.CloseAll();
}

}  // namespace

SettingsRead ReadSettings(Machine& m) {
  const FileRead file = m.files.ReadIfThere(Text(kSettingsFileName), kMaxSettingsFileBytes + 1);
  if (file.state == FileRead::State::Unreadable) return {Settings{}, true};
  if (file.state == FileRead::State::Missing || file.bytes.size() > kMaxSettingsFileBytes)
    return {};
  return {Settings::FromBytes(file.bytes).value_or(Settings{})};
}

void WriteSettings(Machine& m, const Settings& settings) {
  WriteWhole(m, kSettingsFileName, settings.ToBytes());
}

std::optional<std::vector<TopEntry>> ReadTopList(Machine& m) {
  return EntriesIfThere(m, kTopListFileName, kMaxTopListFileBytes, ParseTopList);
}

void WriteTopList(Machine& m, const std::vector<TopEntry>& list) {
  WriteWhole(m, kTopListFileName, TopListBytes(list));
}

std::optional<std::vector<OwnRecord>> ReadRecords(Machine& m) {
  return EntriesIfThere(m, kRecordsFileName, kMaxRecordsFileBytes, ParseRecords);
}

void WriteRecords(Machine& m, const std::vector<OwnRecord>& records) {
  WriteWhole(m, kRecordsFileName, RecordsBytes(records));
}

}  // namespace vartola::peli
