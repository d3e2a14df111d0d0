#include "host/sdl/key_map.h"

#include <array>

#include "shared/cp437.h"

namespace vartola {

namespace {

struct ScanKey {
  SDL_Scancode from;
  std::uint8_t scan;
};

// The keys without a character, as the PC's keyboard numbered them.
constexpr std::array<ScanKey, 22> kExtendedKeys{{
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F2, 60},
    {SDL_SCANCODE_F3, 61},
    {SDL_SCANCODE_F4, 62},
    {SDL_SCANCODE_F5, 63},
    {SDL_SCANCODE_F6, 64},
    {SDL_SCANCODE_F7, 65},
    {SDL_SCANCODE_F8, 66},
    {SDL_SCANCODE_F9, 67},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_F11, scan::kF11},
    {SDL_SCANCODE_F12, scan::kF12},
    {SDL_SCANCODE_HOME, scan::kHome},
    {SDL_SCANCODE_UP, scan::kUp},
    {SDL_SCANCODE_PAGEUP, scan::kPageUp},
    {SDL_SCANCODE_LEFT, scan::kLeft},
    {SDL_SCANCODE_RIGHT, scan::kRight},
    {SDL_SCANCODE_END, scan::kEnd},
    {SDL_SCANCODE_DOWN, scan::kDown},
    {SDL_SCANCODE_PAGEDOWN, scan::kPageDown},
    {SDL_SCANCODE_INSERT, scan::kInsert},
    {SDL_SCANCODE_DELETE, scan::kDelete},
}};

// With Num Lock off the keypad is the cursor block, as on the PC.
constexpr std::array<ScanKey, 10> kKeypadKeys{{
    {SDL_SCANCODE_KP_7, scan::kHome},
    {SDL_SCANCODE_KP_8, scan::kUp},
    {SDL_SCANCODE_KP_9, scan::kPageUp},
    {SDL_SCANCODE_KP_4, scan::kLeft},
    {SDL_SCANCODE_KP_6, scan::kRight},
    {SDL_SCANCODE_KP_1, scan::kEnd},
    {SDL_SCANCODE_KP_2, scan::kDown},
    {SDL_SCANCODE_KP_3, scan::kPageDown},
    {SDL_SCANCODE_KP_0, scan::kInsert},
    {SDL_SCANCODE_KP_PERIOD, scan::kDelete},
}};

}  // namespace

std::optional<Key> KeyFromEvent(const SDL_Keysym& key) {
  switch (key.scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Char(13);
    case SDL_SCANCODE_BACKSPACE:
      return Key::Char(8);
    case SDL_SCANCODE_ESCAPE:
      return Key::Char(27);
    case SDL_SCANCODE_TAB:
      return Key::Char(9);
    default:
      break;
  }
  for (const ScanKey& k : kExtendedKeys) {
    if (k.from == key.scancode) return Key::Extended(k.scan);
  }
  if (!(key.mod & KMOD_NUM)) {
    for (const ScanKey& k : kKeypadKeys) {
      if (k.from == key.scancode) return Key::Extended(k.scan);
    }
  }
  return std::nullopt;
}

void PushText(std::string_view utf8, KeyQueue& keys) {
  for (char byte : Cp437FromUtf8(utf8)) {
    if (byte != 0) keys.Push(Key::Char(static_cast<std::uint8_t>(byte)));
  }
}

}  // namespace vartola
