/*
 * Draws texts glyph by glyph by feeding stroke commands to the screen. Pen::SayCentred works out a
 * start and hands over to Pen::Say, which sets the pen and lets VectorText walk the text.
 * VectorText changes the caller's pen variables through references, so the pen's state after a
 * text is part of the result.
 */
#include "shared/vector_text.h"

namespace vartola {

// Keys are single bytes of code page 437. There are no small letters and no space here, so these
// draw nothing and only move the pen on. The entries must match the array's size: a missing one
// would leave a glyph with character 0 and no commands.
const std::array<VectorGlyph, 56> kVectorGlyphs = {{
    {'A', "U3 E1 R1 F1 D1 NL2 D2"},
    {'B', "U4 R2 F1 G1 NL1 F1 G1 NL1"},
    {'C', "BU1 U2 E1 R2 BD4 L2"},
    {'D', "U4 R2 F1 D2 G1 L2"},
    {'E', "U4 NR3 BD2 NR3 BD2 NR3"},
    {'F', "U4 NR3 BD2 NR3"},
    {'G', "BU1 U2 E1 R2 BD4 NL2 U2"},
    {'H', "U2 NU2 R3 NU2 D2"},
    {'I', "BR1 U4"},
    {'J', "BU1 F1 R1 E1 U3"},
    {'K', "U2 NU2 R1 NE2 F2"},
    {'L', "NU4 R3"},
    {'M', "U4 F1 R1 E1 D4"},
    {'N', "U4 F3 ND1 U3"},
    {'O', "BU1 U2 E1 R1 F1 D2 G1 L1 H1"},
    {'P', "U4 R2 F1 G1 L1"},
    {'Q', "BU1 U2 E1 R1 F1 D2 G1 NF1 L1 H1"},
    {'R', "U4 R2 F1 G1 L1 F2"},
    {'S', "R2 E1 H1 L1 H1 E1 R2"},
    {'T', "BR1 U4 NL1 R1"},
    {'U', "BU1 NU3 F1 R1 E1 U3"},
    {'V', "BU4 D3 F1 E1 U3"},
    {'W', "BU4 D3 F1 NU1 R1 NU1 E1 U3 "},
    {'X', "E3 BL3 F3"},
    {'Y', "BR1 U3 NH1 E1"},
    {'Z', "NR3 E3 U1 L3"},
    {0x8E, "U3 E1 R1 F1 D1 NL2 ND2 BU4 R1 BL4 L1"},        // Ä
    {0x99, "BU1 U2 E1 R1 F1 D2 G1 L1 H1 B U5 L1 BR4 R1"},  // Ö
    {'!', "BR1 U1 BU2 U2"},
    {'?', "BU5 R2 F1 G1 L1 BD2 D1"},
    {'$', "R2 E1 H1 L1 H1 E1 R2 BL1 NU1 D5"},
    {'@', "NR3 U4 R3 D2 L1 U1"},
    {'.', "BR1 U1"},
    {',', "E1 U1"},
    {'+', "BU2 R2 BU1 BL1 D2"},
    {'-', "BU2 R2"},
    {'(', "BR2 H1 U2 E1"},
    {')', "BR2 E1 U2 H1"},
    {'[', "NR1 U4 R1"},
    {']', "BR3 NL1 U4 L1"},
    {'/', "E3"},
    {'\\', "BU3 F3"},
    {':', "BR1 U1 BU3 D1 BD2"},
    {0xEF, "BL1 BU4 R1 F1 E1 R1"},
    {'\'', "BR2 BU4 D1 G1"},
    {'*', "BR1 BU4 ND1 BR2 D1"},
    {'1', "BR2 U4 BD1 L1"},
    {'2', "NR2 U2 R2 U2 L2"},
    {'3', "R2 U2 NL2 U2 L2"},
    {'4', "BR2 U2 NU2 L2 U2"},
    {'5', "R2 U2 L2 U2 R2"},
    {'6', "R2 U2 L2 ND2 U2 R2"},
    {'7', "BR2 U4 L2"},
    {'8', "U4 R2 D2 NL2 D2 L2"},
    {'9', "R2 U4 L2 D2 R2"},
    {'0', "U4 R2 D4 L2"},
}};

void VectorText::operator()(std::string_view text, float& pen_x, float& pen_y, float& scratch,
                            float& advance) const {
  const std::size_t n = text.size();
  for (std::size_t i = 0; i < n; ++i) {
    // Makes the pen position the current point without changing the pixel
    // (off the screen the -1 read there is taken as colour 15 and not drawn).
    scratch = static_cast<float>(screen_.GetPixel(pen_x, pen_y));
    screen_.SetPixel(pen_x, pen_y, scratch);
    // Unsigned, so that bytes above 0x7F, such as 0x8E, match their keys in the table where char
    // is signed.
    const auto ch = static_cast<unsigned char>(text[i]);
    screen_.Draw(colour_);
    for (const VectorGlyph& glyph : kVectorGlyphs) {
      if (glyph.character == ch) {
        screen_.Draw(glyph.commands);
        break;
      }
    }
    // The step does not depend on the glyph's own width. With an advance of 7, three characters
    // from x = 10 start at 10, 17 and 24 and leave pen_x at 31.
    pen_x += advance;
  }
}

void Pen::Say(const VectorText& font, std::string_view what, float at_x, float at_y) {
  x = at_x;
  y = at_y;
  font(what, x, y, scratch, advance);
}

// Counts bytes, one for each character: ten of them at an advance of 7 start at 160 - 35 = 125.
void Pen::SayCentred(const VectorText& font, std::string_view what, float at_y) {
  Say(font, what, CentredPenX(what.size(), advance), at_y);
}

}  // namespace vartola
