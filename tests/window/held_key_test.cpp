// A key held down in the window: SDL marks the key events of its repeats, and
// the text that follows each takes the mark into the machine's key queue, so
// that the game can tell a held Space from a new press. The window runs on
// SDL's dummy video driver, which needs no display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>
#include <vector>

#include "host/sdl/sdl_host.h"
#include "shared/keyboard.h"
#include "shared/screen.h"

namespace vartola {
namespace {

void PushSpace(bool repeat) {
  SDL_Event down{};
  down.type = SDL_KEYDOWN;
  down.key.timestamp = SDL_GetTicks();
  down.key.state = SDL_PRESSED;
  down.key.repeat = repeat ? 1 : 0;
  down.key.keysym.scancode = SDL_SCANCODE_SPACE;
  down.key.keysym.sym = SDLK_SPACE;
  ASSERT_EQ(SDL_PushEvent(&down), 1) << SDL_GetError();
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.timestamp = SDL_GetTicks();
  std::strcpy(text.text.text, " ");
  ASSERT_EQ(SDL_PushEvent(&text), 1) << SDL_GetError();
}

TEST(WindowKeys, AHeldKeysRepeatsAreMarked) {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlHost host("held key");
  Screen screen;
  KeyQueue keys;
  host.BeforePoll(screen, keys);
  // A press, two repeats while it is held, then a new press.
  for (bool repeat : {false, true, true, false}) PushSpace(repeat);
  host.BeforePoll(screen, keys);
  std::vector<bool> marks;
  bool repeat = false;
  while (const auto key = keys.Pop(nullptr, &repeat)) {
    EXPECT_EQ(*key, Key::Char(code::kSpace));
    marks.push_back(repeat);
  }
  EXPECT_EQ(marks, (std::vector<bool>{false, true, true, false}));
}

}  // namespace
}  // namespace vartola
