/*
 * Holds the six detail settings as numbers and takes their defaults, number of values, wording and
 * permitted range in the file from one table. A setting's enum value is its index in that table,
 * in the value array and among the file's lines, so these orders must change together.
 */
#include "peli/files/settings.h"

#include "shared/file_lines.h"

namespace vartola::peli {

// clang-format off
const std::array<SettingInfo, kSettingCount> kSettingTable = {{
    {Setting::RunwayMarks, 2, 3, 2, "MERKIT", {"EI", "5 M V\x8ELEIN", "METREITT\x8E" "IN"},
     "MERKIT RADALLA"},
    {Setting::Crowd, 3, 3, 2, "YLEIS\x99", {"EI", "PUOLET", "T\x8EYSI"}, "YLEIS\x99"},
    {Setting::Adverts, 4, 2, 1, "MAINOKSET", {"POIS", "P\x8E\x8ELL\x8E", ""}, "MAINOKSET"},
    {Setting::Details, 5, 3, 1, "TIEDOT", {"P\x8E\x8ELL\x8E", "AUTOMAATTI", "POIS"},
     "N\x8EYT\x99N TIEDOT"},
    {Setting::Sound, 6, 2, 1, "\x8E\x8ENET", {"POIS", "P\x8E\x8ELL\x8E", ""}, "\x8E\x8ENET"},
    {Setting::Stairs, 7, 2, 1, "PORTAAT", {"POIS", "P\x8E\x8ELL\x8E", ""}, "PORTAAT"},
}};
// clang-format on

Settings::Settings() {
  for (int k = 0; k < kSettingCount; ++k) values_[k] = kSettingTable[k].default_value;
}

void Settings::Step(Setting s) {
  const int k = static_cast<int>(s);
  // Crowd starts at 2 and has 3 values, so its first step gives (2 + 1) % 3 = 0, EI.
  values_[k] = (values_[k] + 1) % kSettingTable[k].values;
}

Text Settings::Describe(Setting s) const {
  const SettingInfo& info = kSettingTable[static_cast<int>(s)];
  return Text(info.name) + ": " + Text(info.words[(*this)[s]]);
}

std::optional<Settings> Settings::FromBytes(std::string_view bytes) {
  const auto lines = SplitLines(bytes);
  if (lines.size() != kSettingCount) return std::nullopt;
  Settings settings;
  for (int k = 0; k < kSettingCount; ++k) {
    const auto value = WholeNumber(lines[k], 0, kSettingTable[k].values - 1);
    // One bad line drops the whole file, along with the good values read before it.
    if (!value) return std::nullopt;
    settings.values_[k] = static_cast<int>(*value);
  }
  return settings;
}

std::string Settings::ToBytes() const {
  std::string bytes;
  for (int value : values_) bytes += NumberText(value) + " \r\n";
  return bytes;
}

}  // namespace vartola::peli
