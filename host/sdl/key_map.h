// Keys of the window as the program's keyboard gives them: characters come
// from text input, the keys without a character from key events, and a
// gamepad's buttons stand for the keys that play the game.
#pragma once

#include <SDL.h>

#include <optional>
#include <string_view>

#include "shared/keyboard.h"

namespace vartola {

// The key a key press stands for: Enter, Backspace, Esc and Tab as their codes,
// function, cursor and editing keys as a zero byte and the PC scan code.
// Nothing for keys whose character comes as text input, or that have none.
std::optional<Key> KeyFromEvent(const SDL_Keysym& key);

// The key a gamepad button stands for: A (the south button) Space, B Esc,
// Start Enter, the d-pad the arrow keys; nothing for the other buttons.
std::optional<Key> KeyFromButton(SDL_GameControllerButton button);

// Puts the code page 437 characters of a text input (UTF-8) into the queue;
// characters that code page 437 does not hold are left out, and what does not
// fit a full queue is dropped.
void PushText(std::string_view utf8, KeyQueue& keys, long long arrival_tick = kUnknownTick,
              bool repeat = false);

}  // namespace vartola
