/*
 * Writes a window state as a short text and reads it back strictly, giving nothing at the first
 * part that does not fit. The writer does not check the sizes, so a side outside the reader's
 * limits is written but not read back.
 */
#include "host/sdl/window_state.h"

#include <charconv>

namespace vartola {

namespace {

constexpr int kMinSide = 64, kMaxSide = 16384;
constexpr std::string_view kFull = " full";

std::optional<int> Side(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The number must use up the whole text, which also turns down a second 'x', as in "800x600x2".
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < kMinSide || value > kMaxSide) return std::nullopt;
  return value;
}

}  // namespace

std::string WindowStateText(const WindowState& state) {
  std::string text = std::to_string(state.width);
  text += 'x';
  text += std::to_string(state.height);
  if (state.full_screen) text += kFull;
  return text;
}

std::optional<WindowState> ParseWindowState(std::string_view text) {
  WindowState state;
  if (text.ends_with(kFull)) {
    state.full_screen = true;
    text.remove_suffix(kFull.size());
  }
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  const auto width = Side(text.substr(0, x)), height = Side(text.substr(x + 1));
  if (!width || !height) return std::nullopt;
  state.width = *width;
  state.height = *height;
  return state;
}

}  // namespace vartola
