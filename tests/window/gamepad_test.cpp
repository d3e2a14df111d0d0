// The window's gamepad, through SDL's virtual joystick: found when plugged in
// after the window opened and when already there, its buttons the game's
// keys at the next poll, gone when unplugged. The window runs on SDL's dummy
// video driver, which needs no display.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <memory>
#include <optional>
#include <vector>

#include "host/sdl/key_map.h"
#include "host/sdl/sdl_host.h"
#include "shared/keyboard.h"
#include "shared/screen.h"

namespace vartola {
namespace {

class Gamepad : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // The dummy driver's window never has the focus, without which SDL keeps
    // a gamepad's buttons from the window, as it should.
    setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
  }
  void TearDown() override {
    if (stick_) SDL_JoystickClose(stick_);
    host_.reset();
  }

  // A gamepad of SDL's standard layout: button n is SDL_CONTROLLER_BUTTON n.
  void PlugIn() {
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    stick_ = SDL_JoystickOpen(index);
    ASSERT_NE(stick_, nullptr) << SDL_GetError();
  }
  void Unplug() {
    const SDL_JoystickID id = SDL_JoystickInstanceID(stick_);
    SDL_JoystickClose(stick_);
    stick_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
      if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
    }
  }
  void Press(SDL_GameControllerButton button) {
    SDL_JoystickSetVirtualButton(stick_, button, SDL_PRESSED);
    Poll();
    SDL_JoystickSetVirtualButton(stick_, button, SDL_RELEASED);
    Poll();
  }
  void Poll() { host_->BeforePoll(screen_, keys_); }
  std::vector<Key> Taken() {
    std::vector<Key> taken;
    while (const auto key = keys_.Pop()) taken.push_back(*key);
    return taken;
  }

  std::unique_ptr<SdlHost> host_;
  SDL_Joystick* stick_ = nullptr;
  Screen screen_;
  KeyQueue keys_;
};

TEST_F(Gamepad, ItsButtonsAreTheGamesKeys) {
  host_ = std::make_unique<SdlHost>("gamepad");
  Poll();
  EXPECT_EQ(host_->gamepads(), 0);
  PlugIn();
  Poll();
  ASSERT_EQ(host_->gamepads(), 1) << "a gamepad plugged in while the window is open";

  struct Case {
    SDL_GameControllerButton button;
    std::optional<Key> key;
  } cases[] = {
      {SDL_CONTROLLER_BUTTON_A, Key::Char(code::kSpace)},
      {SDL_CONTROLLER_BUTTON_B, Key::Char(code::kEscape)},
      {SDL_CONTROLLER_BUTTON_START, Key::Char(code::kEnter)},
      {SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Extended(scan::kUp)},
      {SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Extended(scan::kDown)},
      {SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Extended(scan::kLeft)},
      {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Extended(scan::kRight)},
      {SDL_CONTROLLER_BUTTON_X, std::nullopt},
      {SDL_CONTROLLER_BUTTON_BACK, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
    Press(c.button);
    const std::vector<Key> taken = Taken();
    if (c.key) {
      EXPECT_EQ(taken, std::vector<Key>{*c.key});
    } else {
      EXPECT_TRUE(taken.empty());
    }
  }

  // Presses wait in SDL's queue until the program polls, in their order.
  SDL_JoystickSetVirtualButton(stick_, SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_PRESSED);
  SDL_JoystickUpdate();
  SDL_JoystickSetVirtualButton(stick_, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
  Poll();
  EXPECT_EQ(Taken(), (std::vector<Key>{Key::Extended(scan::kDown), Key::Char(code::kSpace)}));

  Unplug();
  Poll();
  EXPECT_EQ(host_->gamepads(), 0) << "unplugged";
}

TEST_F(Gamepad, OnePluggedInBeforeTheWindowOpensIsFound) {
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
  PlugIn();
  host_ = std::make_unique<SdlHost>("gamepad");
  Poll();
  EXPECT_EQ(host_->gamepads(), 1);
  Press(SDL_CONTROLLER_BUTTON_START);
  EXPECT_EQ(Taken(), std::vector<Key>{Key::Char(code::kEnter)});
  // The window's SDL is shut down with it; the stick went with it.
  stick_ = nullptr;
  host_.reset();
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

}  // namespace
}  // namespace vartola
