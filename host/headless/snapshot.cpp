/*
 * Writes one screen to two files beside each other, an exact text dump and a PNG. The dump is
 * taken from the screen's own pixels or cells, the PNG from the pixels of RenderScreen. A failed
 * write throws, and as the dump goes first, it may be there without its picture.
 */
#include "host/headless/snapshot.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <vector>

#include "host/render.h"
#include "shared/cp437.h"

namespace vartola {

std::string ScreenDump(const Screen& screen) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  if (screen.mode() == Mode::Graphics) {
    out += "graphics\n";
    const auto& page = screen.visible();
    for (int y = 0; y < Screen::kHeight; ++y) {
      // One hex digit a pixel; the mask keeps the index inside kHex and is the same one that
      // RenderScreen uses.
      for (int x = 0; x < Screen::kWidth; ++x) out += kHex[page[y * Screen::kWidth + x] & 15];
      out += '\n';
    }
  } else {
    out += "text\n";
    const auto& cells = screen.text();
    for (int r = 0; r < Screen::kRows; ++r) {
      for (int c = 0; c < Screen::kColumns; ++c) {
        AppendUtf8(out, Cp437Glyph(cells[r * Screen::kColumns + c].ch));
      }
      out += '\n';
    }
    out += "attr\n";
    for (int r = 0; r < Screen::kRows; ++r) {
      for (int c = 0; c < Screen::kColumns; ++c) {
        const std::uint8_t a = cells[r * Screen::kColumns + c].attr;
        // High half first: attribute 0x9e is written "9e", blink bit and background before
        // foreground.
        out += kHex[a >> 4];
        out += kHex[a & 15];
      }
      out += '\n';
    }
    out += "cursor " + std::to_string(screen.cursor_row()) + " " +
           std::to_string(screen.cursor_column()) + "\n";
  }
  out += "dac\n";
  for (int c = 0; c < 16; ++c) {
    // These are the DAC's 6-bit values as they stand; only the picture widens them to 8 bits.
    const Rgb rgb = screen.ShownColour(c);
    out += std::to_string(rgb.r) + " " + std::to_string(rgb.g) + " " + std::to_string(rgb.b) + "\n";
  }
  return out;
}

void WritePng(const Screen& screen, const std::filesystem::path& file) {
  const PictureSize size = ShownSize(screen);
  std::vector<std::uint32_t> argb(std::size_t(size.width) * size.height);
  // blink_on keeps its default of true, so blinking characters are in the picture whenever it is
  // taken.
  RenderScreen(screen, argb);
  std::vector<png_byte> rgb(argb.size() * 3);
  for (std::size_t i = 0; i < argb.size(); ++i) {
    // The casts keep the low eight bits: 0xFF102030 becomes the bytes 10, 20, 30 (hex), and the
    // alpha is dropped.
    rgb[3 * i] = static_cast<png_byte>(argb[i] >> 16);
    rgb[3 * i + 1] = static_cast<png_byte>(argb[i] >> 8);
    rgb[3 * i + 2] = static_cast<png_byte>(argb[i]);
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size.width);
  image.height = static_cast<png_uint_32>(size.height);
  image.format = PNG_FORMAT_RGB;
  // A row stride of 0 tells libpng that the rows lie packed one after another, as they do in rgb.
  if (!png_image_write_to_file(&image, file.c_str(), 0, rgb.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + file.string() + ": " + image.message);
  }
}

void WriteSnapshot(const Screen& screen, const std::filesystem::path& base) {
  std::filesystem::path dump = base;
  // Appending keeps a dot in the name: "a.1" becomes "a.1.screen", where replace_extension would
  // cut off the ".1".
  dump += ".screen";
  std::ofstream out(dump, std::ios::binary);
  out << ScreenDump(screen);
  // Flushed here because the destructor would close the file without telling of a failed write.
  if (!out.flush()) throw std::runtime_error("cannot write " + dump.string());
  std::filesystem::path png = base;
  png += ".png";
  WritePng(screen, png);
}

}  // namespace vartola
