/*
 * Key names are looked up in fixed tables, and waiting keys go through a ring of three parallel
 * arrays that share one index for key, tick and repeat flag. The oldest entry is at head_, and
 * count_ tells how many follow from there.
 */
#include "shared/keyboard.h"

#include <array>

namespace vartola {

namespace {

constexpr std::array<NamedKey, 15> kNamedKeys{{
    {"ENTER", Key::Char(code::kEnter)},
    {"ESC", Key::Char(code::kEscape)},
    {"BACKSPACE", Key::Char(code::kBackspace)},
    {"TAB", Key::Char(code::kTab)},
    {"SPACE", Key::Char(code::kSpace)},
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
}};

// Must keep the order of scan::kFunctionKeys, as KeyByName uses one index for both: F11 at 10
// gives scan code 133.
constexpr std::array<std::string_view, 12> kFunctionKeyNames = {
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

}  // namespace

std::optional<Key> KeyByName(std::string_view name) {
  for (const auto& named : kNamedKeys) {
    if (named.name == name) return named.key;
  }
  for (std::size_t k = 0; k < kFunctionKeyNames.size(); ++k) {
    if (kFunctionKeyNames[k] == name) return Key::Extended(scan::kFunctionKeys[k]);
  }
  return std::nullopt;
}

bool KeyQueue::Push(Key key, long long arrival_tick, bool repeat) {
  if (count_ == kCapacity) return false;
  // The first free slot, wrapped: head_ 13 with 4 waiting gives 17 % 15 = 2.
  keys_[(head_ + count_) % kCapacity] = key;
  ticks_[(head_ + count_) % kCapacity] = arrival_tick;
  repeats_[(head_ + count_) % kCapacity] = repeat;
  ++count_;
  return true;
}

std::optional<Key> KeyQueue::Pop(long long* arrival_tick, bool* repeat) {
  // An empty queue leaves both outputs untouched, so PollKey sets its own values for that case.
  if (count_ == 0) return std::nullopt;
  const Key key = keys_[head_];
  if (arrival_tick) *arrival_tick = ticks_[head_];
  if (repeat) *repeat = repeats_[head_];
  head_ = (head_ + 1) % kCapacity;
  --count_;
  return key;
}

}  // namespace vartola
