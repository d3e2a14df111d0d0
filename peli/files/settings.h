// The detail settings of "asetus.dat": six number lines, read at the start
// of the game (missing, damaged or out of range: the defaults) and written
// at its end.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "shared/text.h"

namespace vartola::peli {

inline constexpr std::string_view kSettingsFileName = "asetus.dat";
// More than any settings file holds.
inline constexpr std::size_t kMaxSettingsFileBytes = 256;

enum class Setting { RunwayMarks, Crowd, Adverts, Details, Sound, Stairs };
inline constexpr int kSettingCount = 6;

struct SettingInfo {
  Setting setting;
  int function_key;  // F2 to F7
  int values;        // 0 to values - 1
  int default_value;
  std::string_view name;                  // "MAINOKSET"
  std::array<std::string_view, 3> words;  // the value in words
  std::string_view help;                  // what the key does, on the information screen
};
// In the order of the file's lines.
extern const std::array<SettingInfo, kSettingCount> kSettingTable;

// How F5's screen details are shown.
enum class Details { On = 0, Automatic = 1, Off = 2 };

class Settings {
 public:
  Settings();
  int operator[](Setting s) const { return values_[static_cast<int>(s)]; }
  // Steps to the next value, wrapping.
  void Step(Setting s);
  // "MAINOKSET: POIS".
  Text Describe(Setting s) const;

  // The settings of a file's bytes; none when the file is damaged.
  static std::optional<Settings> FromBytes(std::string_view bytes);
  std::string ToBytes() const;

 private:
  std::array<int, kSettingCount> values_{};
};

}  // namespace vartola::peli
