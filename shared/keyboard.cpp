#include "shared/keyboard.h"

#include <array>

namespace vartola {

namespace {

constexpr std::array<NamedKey, 25> kNamedKeys{{
    {"ENTER", Key::Char(13)},
    {"ESC", Key::Char(27)},
    {"BACKSPACE", Key::Char(8)},
    {"TAB", Key::Char(9)},
    {"SPACE", Key::Char(32)},
    {"UP", Key::Extended(scan::kUp)},
    {"DOWN", Key::Extended(scan::kDown)},
    {"LEFT", Key::Extended(scan::kLeft)},
    {"RIGHT", Key::Extended(scan::kRight)},
    {"HOME", Key::Extended(scan::kHome)},
    {"END", Key::Extended(scan::kEnd)},
    {"PGUP", Key::Extended(scan::kPageUp)},
    {"PGDN", Key::Extended(scan::kPageDown)},
    {"INS", Key::Extended(scan::kInsert)},
    {"DEL", Key::Extended(scan::kDelete)},
    {"F1", Key::Extended(59)},
    {"F2", Key::Extended(60)},
    {"F3", Key::Extended(61)},
    {"F4", Key::Extended(62)},
    {"F5", Key::Extended(63)},
    {"F6", Key::Extended(64)},
    {"F7", Key::Extended(65)},
    {"F8", Key::Extended(66)},
    {"F9", Key::Extended(67)},
    {"F10", Key::Extended(68)},
}};

}  // namespace

std::optional<Key> KeyByName(std::string_view name) {
  for (const auto& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  if (name == "F11") return Key::Extended(scan::kF11);
  if (name == "F12") return Key::Extended(scan::kF12);
  return std::nullopt;
}

bool KeyQueue::Push(Key key) {
  if (count_ == kCapacity) return false;
  keys_[(head_ + count_) % kCapacity] = key;
  ++count_;
  return true;
}

std::optional<Key> KeyQueue::Pop() {
  if (count_ == 0) return std::nullopt;
  const Key key = keys_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

}  // namespace vartola
