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

// Scan codes of the extended keys, and the key names of the key scripts.
namespace scan {
inline constexpr std::uint8_t kF1 = 59, kF10 = 68, kF11 = 133, kF12 = 134;
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPageUp = 73, kLeft = 75, kRight = 77;
inline constexpr std::uint8_t kEnd = 79, kDown = 80, kPageDown = 81, kInsert = 82, kDelete = 83;
}  // namespace scan

struct NamedKey {
  std::string_view name;
  Key key;
};
// ENTER, ESC, BACKSPACE, TAB, SPACE, the arrows, HOME ... DEL, F1-F12.
std::optional<Key> KeyByName(std::string_view name);

class KeyQueue {
 public:
  static constexpr int kCapacity = 15;

  bool Push(Key key);  // false when the queue is full and the key is dropped
  std::optional<Key> Pop();
  void Clear() { count_ = 0; }
  int size() const { return count_; }
  bool empty() const { return count_ == 0; }

 private:
  std::array<Key, kCapacity> keys_{};
  int head_ = 0;
  int count_ = 0;
};

}  // namespace vartola
