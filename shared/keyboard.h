// The keyboard queue: at most 15 keys wait, as in the PC's BIOS buffer; a key
// that arrives when it is full is dropped. A key is a character code (1-255)
// or, for a key without one, a zero byte and the scan code.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "shared/text.h"

namespace vartola {

struct Key {
  std::uint8_t code = 0;  // the character code, or 0 for an extended key
  std::uint8_t scan = 0;  // the scan code of an extended key

  static constexpr Key Char(std::uint8_t c) { return {c, 0}; }
  static constexpr Key Extended(std::uint8_t s) { return {0, s}; }
  // As PollKey returns it: one byte, or a zero byte and the scan code.
  Text AsText() const { return code != 0 ? Text(1, char(code)) : Text{'\0', char(scan)}; }
  friend bool operator==(const Key&, const Key&) = default;
};

// Character codes of the keys that have one but show no glyph of their own.
namespace code {
inline constexpr std::uint8_t kBackspace = 8, kTab = 9, kEnter = 13, kEscape = 27, kSpace = 32;
}  // namespace code

// Scan codes of the extended keys, and the key names of the key scripts.
namespace scan {
// F1 to F12: F11 and F12 came later to the PC and lie apart from the others.
inline constexpr std::array<std::uint8_t, 12> kFunctionKeys = {59, 60, 61, 62, 63,  64,
                                                               65, 66, 67, 68, 133, 134};
inline constexpr std::uint8_t kF1 = kFunctionKeys[0], kF10 = kFunctionKeys[9];
inline constexpr std::uint8_t kF11 = kFunctionKeys[10], kF12 = kFunctionKeys[11];
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77;
inline constexpr std::uint8_t kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
}  // namespace scan

// The texts that PollKey returns for the keys, by name, so that a program
// compares its key with key_text::kEnter rather than with a spelt-out byte.
namespace key_text {
namespace detail {
// Byte c of kCharacters is c; bytes 2s and 2s + 1 of kExtended are 0 and s.
constexpr std::array<char, 256> CharacterBytes() {
  std::array<char, 256> bytes{};
  for (int c = 0; c < 256; ++c) bytes[c] = static_cast<char>(c);
  return bytes;
}
constexpr std::array<char, 512> ExtendedBytes() {
  std::array<char, 512> bytes{};
  for (int s = 0; s < 256; ++s) bytes[2 * s + 1] = static_cast<char>(s);
  return bytes;
}
inline constexpr std::array<char, 256> kCharacters = CharacterBytes();
inline constexpr std::array<char, 512> kExtended = ExtendedBytes();
}  // namespace detail

constexpr std::string_view OfCharacter(std::uint8_t character_code) {
  return {detail::kCharacters.data() + character_code, 1};
}
constexpr std::string_view OfExtended(std::uint8_t scan_code) {
  return {detail::kExtended.data() + 2 * scan_code, 2};
}

inline constexpr std::string_view kEnter = OfCharacter(code::kEnter);
inline constexpr std::string_view kEscape = OfCharacter(code::kEscape);
inline constexpr std::string_view kBackspace = OfCharacter(code::kBackspace);
inline constexpr std::string_view kTab = OfCharacter(code::kTab);
inline constexpr std::string_view kSpace = OfCharacter(code::kSpace);
inline constexpr std::string_view kUp = OfExtended(scan::kUp);
inline constexpr std::string_view kDown = OfExtended(scan::kDown);
inline constexpr std::string_view kLeft = OfExtended(scan::kLeft);
inline constexpr std::string_view kRight = OfExtended(scan::kRight);
constexpr std::array<std::string_view, 12> FunctionKeyTexts() {
  std::array<std::string_view, 12> texts{};
  for (std::size_t k = 0; k < texts.size(); ++k) texts[k] = OfExtended(scan::kFunctionKeys[k]);
  return texts;
}
// F1 to F12: kFunctionKeys[n - 1] is Fn.
inline constexpr std::array<std::string_view, 12> kFunctionKeys = FunctionKeyTexts();
inline constexpr std::string_view kF1 = kFunctionKeys[0];
}  // namespace key_text

struct NamedKey {
  std::string_view name;
  Key key;
};
// ENTER, ESC, BACKSPACE, TAB, SPACE, the arrows, HOME ... DEL, F1-F12.
std::optional<Key> KeyByName(std::string_view name);

// The refresh tick in which a key arrived, where its back end knows it.
inline constexpr long long kUnknownTick = -1;

class KeyQueue {
 public:
  static constexpr int kCapacity = 15;

  // False when the queue is full and the key is dropped. A repeat is a key
  // that its back end knows came from a key held down.
  bool Push(Key key, long long arrival_tick = kUnknownTick, bool repeat = false);
  // The oldest key, the tick it arrived in, and whether it was a repeat.
  std::optional<Key> Pop(long long* arrival_tick = nullptr, bool* repeat = nullptr);
  void Clear() { count_ = 0; }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  std::array<Key, kCapacity> keys_{};
  std::array<long long, kCapacity> ticks_{};
  std::array<bool, kCapacity> repeats_{};
  int head_ = 0;
  int count_ = 0;
};

}  // namespace vartola
