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
  void operator()(std::string_view text, float& pen_x, float& pen_y, float& scratch,
                  float& advance) const;

 private:
  Screen& screen_;
  std::string_view colour_;
};

// The pen variables of a program's texts. VectorText moves them as it moved
// the program's own: after a text, x stands one advance past its last
// character and scratch keeps the colour last read under the pen.
struct Pen {
  float x = 0, y = 0;
  float scratch = 0;
  float advance = 7;

  // Draws a text with the pen put at (at_x, at_y).
  void Say(const VectorText& font, std::string_view what, float at_x, float at_y);
  // The same, centred on the middle of the screen.
  void SayCentred(const VectorText& font, std::string_view what, float at_y);
};

// The pen x that centres length characters of the given advance on x = 160;
// an odd length gives a pen x ending in one half.
inline float CentredPenX(std::size_t length, float advance) {
  return static_cast<float>(Screen::kWidth) / 2 - advance * static_cast<float>(length) / 2;
}

}  // namespace vartola
