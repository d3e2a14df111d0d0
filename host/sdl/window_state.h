// The window's state that one program of the game hands to the next, so the
// next window opens as the last one was left: its size, and whether it was
// full screen. The window back end writes it into the environment just before
// it starts the next program and takes it out again when it opens the window;
// the programs themselves know nothing of it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vartola {

inline constexpr const char* kWindowStateVariable = "VARTOLA_WINDOW_STATE";

struct WindowState {
  int width = 0, height = 0;  // the size in a window (also while full screen)
  bool full_screen = false;
  bool operator==(const WindowState&) const = default;
};

// "WIDTHxHEIGHT" or "WIDTHxHEIGHT full".
std::string WindowStateText(const WindowState& state);
// Nothing for text that is not such a state, or a size out of reason.
std::optional<WindowState> ParseWindowState(std::string_view text);

}  // namespace vartola
