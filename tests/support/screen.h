// Looks at the screen for the tests of every folder: pixels of a page, the
// characters of a text row.
#pragma once

#include <cstdint>
#include <string>

#include "shared/screen.h"

namespace vartola::testing {

inline int CountColour(const Screen::Page& page, int colour) {
  int n = 0;
  for (std::uint8_t p : page) n += p == colour;
  return n;
}

inline std::uint8_t PixelAt(const Screen::Page& page, int x, int y) {
  return page[y * Screen::kWidth + x];
}

// The characters of one text row (1-25).
inline std::string TextRow(const Screen::TextPage& text, int row) {
  std::string out;
  for (int c = 0; c < Screen::kColumns; ++c) out += char(text[(row - 1) * Screen::kColumns + c].ch);
  return out;
}
inline std::string TextRow(const Screen& s, int row) {
  return TextRow(s.text(), row);
}

}  // namespace vartola::testing
