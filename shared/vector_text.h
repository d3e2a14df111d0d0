// The system's stroke font: 56 glyphs, each one pen command string, drawn on
// the active page of the graphics mode from a pen position on the baseline.
#pragma once

#include <array>
#include <string_view>

#include "shared/screen.h"
#include "shared/text.h"

namespace vartola {

struct VectorGlyph {
  unsigned char character;
  std::string_view commands;
};
extern const std::array<VectorGlyph, 56> kVectorGlyphs;

// Each program that draws text holds one, with its own pen colour prefix
// ("C6" or "C15"); the colour is the program's, not the caller's.
class VectorText {
 public:
  VectorText(Screen& screen, std::string_view colour_prefix)
      : screen_(screen), colour_(colour_prefix) {}

  // Moves pen_x right by advance for every character, drawn or not; scratch
  // keeps the colour last read under the pen.
  void operator()(const Text& text, float& pen_x, float& pen_y, float& scratch,
                  float& advance) const;

 private:
  Screen& screen_;
  std::string_view colour_;
};

}  // namespace vartola
