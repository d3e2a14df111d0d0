/*
 * Translates SDL's key presses, gamepad buttons and text into the program's keys. A key press is
 * tried against the control codes, the function keys, the cursor keys and last the keypad; one
 * that matches nowhere gives nothing, and its character, if it has one, comes through PushText. No
 * state is kept between calls: the queue, the tick and the repeat flag are the caller's.
 */
#include "host/sdl/key_map.h"

#include <array>

#include "shared/cp437.h"

namespace vartola {

namespace {

// Pairs a key's place on the keyboard, which is what an SDL scancode stands for, with a PC scan
// code, so the user's layout does not matter.
struct ScanKey {
  SDL_Scancode from;
  std::uint8_t scan;
};

// The keys without a character, as the PC's keyboard numbered them; F1 to F12
// follow from the machine's own table.
constexpr std::array<ScanKey, 10> kCursorKeys{{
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

// SDL numbers F1 to F12 in one run.
static_assert(SDL_SCANCODE_F12 - SDL_SCANCODE_F1 + 1 == scan::kFunctionKeys.size());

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

struct ButtonKey {
  SDL_GameControllerButton from;
  Key key;
};
constexpr std::array<ButtonKey, 7> kButtonKeys{{
    {SDL_CONTROLLER_BUTTON_A, Key::Char(code::kSpace)},
    {SDL_CONTROLLER_BUTTON_B, Key::Char(code::kEscape)},
    {SDL_CONTROLLER_BUTTON_START, Key::Char(code::kEnter)},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Extended(scan::kUp)},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Extended(scan::kDown)},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Extended(scan::kLeft)},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Extended(scan::kRight)},
}};

}  // namespace

std::optional<Key> KeyFromButton(SDL_GameControllerButton button) {
  for (const ButtonKey& b : kButtonKeys) {
    if (b.from == button) return b.key;
  }
  return std::nullopt;
}

std::optional<Key> KeyFromEvent(const SDL_Keysym& key) {
  switch (key.scancode) {
    // Both Enter keys give the same code, whatever Num Lock says.
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER:
      return Key::Char(code::kEnter);
    case SDL_SCANCODE_BACKSPACE:
      return Key::Char(code::kBackspace);
    case SDL_SCANCODE_ESCAPE:
      return Key::Char(code::kEscape);
    case SDL_SCANCODE_TAB:
      return Key::Char(code::kTab);
    default:
      break;
  }
  if (key.scancode >= SDL_SCANCODE_F1 && key.scancode <= SDL_SCANCODE_F12) {
    // F3 lies 2 past F1 and takes entry 2; the static_assert above keeps F12 inside the table.
    return Key::Extended(scan::kFunctionKeys[key.scancode - SDL_SCANCODE_F1]);
  }
  for (const ScanKey& k : kCursorKeys) {
    if (k.from == key.scancode) return Key::Extended(k.scan);
  }
  // With Num Lock on, the keypad's digits come as text input; matching them here too would enter
  // both a 4 and a left arrow.
  if (!(key.mod & KMOD_NUM)) {
    for (const ScanKey& k : kKeypadKeys) {
      if (k.from == key.scancode) return Key::Extended(k.scan);
    }
  }
  return std::nullopt;
}

void PushText(std::string_view utf8, KeyQueue& keys, long long arrival_tick, bool repeat) {
  for (char byte : Cp437FromUtf8(utf8)) {
    // All characters of one text share its tick and repeat flag. A zero byte is skipped, since
    // zero marks the keys without a character. The cast keeps ä (0x84) at 132 where a signed char
    // holds -124.
    if (byte != 0) keys.Push(Key::Char(static_cast<std::uint8_t>(byte)), arrival_tick, repeat);
  }
}

}  // namespace vartola
