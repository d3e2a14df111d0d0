/*
 * Moves the settings, the top list and the own records between their files and memory, leaving the
 * form of the bytes to each data type's parser and writer. A reader tells a file it could not read
 * from one that is missing or damaged, so that saving can leave the former alone. The writers
 * catch no failures; these go up to the caller.
 */
#include "peli/files/game_files.h"

namespace vartola::peli {

SettingsRead ReadSettings(Machine& m) {
  // Asks for one byte over the limit, so that a file that is too long shows: 256 bytes pass the
  // size check below, 257 give the defaults.
  const FileRead file = m.files.ReadIfThere(Text(kSettingsFileName), kMaxSettingsFileBytes + 1);
  if (file.state == FileRead::State::Unreadable) return {Settings{}, true};
  if (file.state == FileRead::State::Missing || file.bytes.size() > kMaxSettingsFileBytes)
    return {};
  return {Settings::FromBytes(file.bytes).value_or(Settings{})};
}

void WriteSettings(Machine& m, const Settings& settings) {
  m.files.OpenOutput(Text(kSettingsFileName), 1);
  m.files.WriteBytes(1, settings.ToBytes());
  m.files.CloseAll();
}

std::optional<std::vector<TopEntry>> ReadTopList(Machine& m) {
  const FileRead file = m.files.ReadIfThere(Text(kTopListFileName), kMaxTopListFileBytes);
  if (file.state == FileRead::State::Unreadable) return std::nullopt;
  return ParseTopList(file.bytes);
}

void WriteTopList(Machine& m, const std::vector<TopEntry>& list) {
  m.files.OpenOutput(Text(kTopListFileName), 1);
  m.files.WriteBytes(1, TopListBytes(list));
  m.files.CloseAll();
}

std::optional<std::vector<OwnRecord>> ReadRecords(Machine& m) {
  const FileRead file = m.files.ReadIfThere(Text(kRecordsFileName), kMaxRecordsFileBytes);
  if (file.state == FileRead::State::Unreadable) return std::nullopt;
  return ParseRecords(file.bytes);
}

void WriteRecords(Machine& m, const std::vector<OwnRecord>& records) {
  m.files.OpenOutput(Text(kRecordsFileName), 1);
  m.files.WriteBytes(1, RecordsBytes(records));
  m.files.CloseAll();
}

}  // namespace vartola::peli
