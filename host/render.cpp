// The monitor's picture. Graphics: each pixel's colour number through the
// colour map and the DAC. Text: 9-dot cells of the 8x16 font, the line
// drawing characters 0xC0-0xDF carrying their eighth column into the ninth,
// attribute bit 7 blinking, background 0-7.
#include "host/render.h"

#include "host/font/vga_font.h"

namespace vartola {

PictureSize ShownSize(const Screen& screen) {
  if (screen.mode() == Mode::Graphics) return {Screen::kWidth, Screen::kHeight};
  return {kTextPixelsWide, kTextPixelsHigh};
}

void RenderScreen(const Screen& screen, std::span<std::uint32_t> out, bool blink_on) {
  std::array<std::uint32_t, 16> colour{};
  for (int c = 0; c < 16; ++c) colour[c] = Argb(screen.ShownColour(c));

  if (screen.mode() == Mode::Graphics) {
    const auto& page = screen.visible();
    for (std::size_t i = 0; i < page.size(); ++i) out[i] = colour[page[i] & 15];
    return;
  }
  const auto& cells = screen.text();
  for (int row = 0; row < Screen::kRows; ++row) {
    for (int col = 0; col < Screen::kColumns; ++col) {
      const Cell cell = cells[row * Screen::kColumns + col];
      const std::uint32_t fg = colour[cell.attr & 15];
      const std::uint32_t bg = colour[(cell.attr >> 4) & 7];
      const bool hidden = (cell.attr & 0x80) && !blink_on;
      const bool line_drawing = cell.ch >= 0xC0 && cell.ch <= 0xDF;
      const auto& glyph = kVgaFont8x16[cell.ch];
      for (int y = 0; y < kTextCellHeight; ++y) {
        const std::uint8_t bits = hidden ? 0 : glyph[y];
        std::uint32_t* px =
            &out[(row * kTextCellHeight + y) * kTextPixelsWide + col * kTextCellWidth];
        for (int x = 0; x < 8; ++x) px[x] = (bits & (0x80 >> x)) ? fg : bg;
        px[8] = (line_drawing && (bits & 1)) ? fg : bg;
      }
    }
  }
}

}  // namespace vartola
