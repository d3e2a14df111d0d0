// What the monitor shows, as RGB pixels: the visible page of the graphics
// mode (320x200), or the text screen in 9-dot character cells (720x400).
// Shared by the window and the headless snapshots, so both show the same.
#pragma once

#include <cstdint>
#include <span>

#include "shared/screen.h"

namespace vartola {

inline constexpr int kTextCellWidth = 9;
inline constexpr int kTextCellHeight = 16;
inline constexpr int kTextPixelsWide = Screen::kColumns * kTextCellWidth;  // 720
inline constexpr int kTextPixelsHigh = Screen::kRows * kTextCellHeight;    // 400

// A 6-bit DAC value as an 8-bit one (63 -> 255).
constexpr std::uint8_t Dac8(std::uint8_t v) {
  return static_cast<std::uint8_t>((v * 255 + 31) / 63);
}
constexpr std::uint32_t Argb(Rgb c) {
  return 0xFF000000u | (std::uint32_t(Dac8(c.r)) << 16) | (std::uint32_t(Dac8(c.g)) << 8) |
         Dac8(c.b);
}

struct PictureSize {
  int width, height;
};
PictureSize ShownSize(const Screen& screen);

// Fills out (at least ShownSize pixels, row by row) with ARGB8888 values.
// blink_on: whether blinking characters are shown in this refresh.
void RenderScreen(const Screen& screen, std::span<std::uint32_t> out, bool blink_on = true);

}  // namespace vartola
