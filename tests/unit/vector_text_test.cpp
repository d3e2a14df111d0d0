// The stroke font: a few glyphs pixel for pixel, the bounds of every glyph,
// the pen and scratch variables, characters without a glyph, and texts off
// the screen.
#include "shared/vector_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::Picture;

constexpr int kBackground = 1;

class VectorTextTest : public ::testing::Test {
 protected:
  VectorTextTest() {
    s.SetMode(7);
    s.FillBox(0, 0, 319, 199, kBackground);
  }
  // The glyph drawn at (100, 100), as the columns x-1..x+4 of rows y-6..y+1.
  std::vector<std::string> Glyph(const Text& character) {
    float x = 100, y = 100, scratch = 0, advance = 7;
    font(character, x, y, scratch, advance);
    return Picture(s, 99, 94, 104, 101, 15);
  }
  Screen s;
  VectorText font{s, "C15"};
};

TEST_F(VectorTextTest, GlyphsPixelForPixel) {
  const struct {
    Text character;
    std::vector<std::string> picture;  // x-1..x+4, rows y-6..y+1
  } cases[] = {
      {"E", {"......", "......", ".####.", ".#....", ".####.", ".#....", ".####.", "......"}},
      {"\x8E",  // Ä: the A with two dots on row y-6
       {"##..##", "......", "..##..", ".#..#.", ".####.", ".#..#.", ".#..#.", "......"}},
      {"Q",  // the tail reaches down to y+1
       {"......", "......", "..##..", ".#..#.", ".#..#.", ".#..#.", "..##..", "....#."}},
      {"W",  // its string ends with a blank
       {"......", "......", ".#..#.", ".#..#.", ".#..#.", ".####.", "..##..", "......"}},
      {"\x99",  // Ö: "B U5" is a prefix, a blank, then its move
       {"##..##", "......", "..##..", ".#..#.", ".#..#.", ".#..#.", "..##..", "......"}},
      {"1", {"......", "......", "...#..", "..##..", "...#..", "...#..", "...#..", "......"}},
      {"\xEF",  // a short wavy stroke at the top of the cell
       {"......", "......", "##.##.", "..#...", "......", "......", "......", "......"}},
  };
  for (const auto& c : cases) {
    s.FillBox(0, 0, 319, 199, kBackground);
    const auto picture = Glyph(c.character);
    EXPECT_EQ(picture, c.picture) << "glyph " << int(static_cast<unsigned char>(c.character[0]));
    int lit = 0;
    for (const auto& row : c.picture)
      lit += static_cast<int>(std::count(row.begin(), row.end(), '#'));
    EXPECT_EQ(testing::CountColour(s.page(0), 15), lit) << "nothing drawn outside the cell";
  }
}

// Every glyph lies in the box that its kind of character has.
TEST_F(VectorTextTest, EveryGlyphStaysInItsBox) {
  ASSERT_EQ(kVectorGlyphs.size(), 56u);
  const std::string order = "ABCDEFGHIJKLMNOPQRSTUVWXYZ\x8E\x99!?$@.,+-()[]/\\:\xEF'*1234567890";
  for (std::size_t i = 0; i < kVectorGlyphs.size(); ++i) {
    EXPECT_EQ(kVectorGlyphs[i].character, static_cast<unsigned char>(order[i])) << i;
  }
  for (const VectorGlyph& glyph : kVectorGlyphs) {
    s.ClearScreen();
    float x = 100, y = 100, scratch = 0, advance = 7;
    font(Text(1, char(glyph.character)), x, y, scratch, advance);
    int left = INT_MAX, right = INT_MIN, top = INT_MAX, bottom = INT_MIN;
    for (int py = 0; py < 200; ++py) {
      for (int px = 0; px < 320; ++px) {
        if (s.GetPixel(px, py) != 15) continue;
        left = std::min(left, px - 100);
        right = std::max(right, px - 100);
        top = std::min(top, py - 100);
        bottom = std::max(bottom, py - 100);
      }
    }
    // Letters lie in x+0..3, y-4..0, digits in x+0..2; the exceptions reach
    // exactly as far as they are said to.
    const unsigned char c = glyph.character;
    int want_left = 0, want_right = 3, want_top = -4, want_bottom = 0;
    if (c >= '0' && c <= '9') want_right = 2;
    if (c == 0x8E || c == 0x99) want_left = -1, want_right = 4, want_top = -6;
    if (c == '!' || c == '?' || c == '$') want_top = -5;
    if (c == 'Q' || c == '$') want_bottom = 1;
    if (c == 0xEF) want_left = -1, want_top = -4, want_bottom = -3;
    EXPECT_GE(left, want_left) << glyph.commands;
    EXPECT_LE(right, want_right) << glyph.commands;
    EXPECT_GE(top, want_top) << glyph.commands;
    EXPECT_LE(bottom, want_bottom) << glyph.commands;
    if (c == 0x8E || c == 0x99 || c == 0xEF) {
      EXPECT_EQ(left, want_left) << glyph.commands;
      EXPECT_EQ(top, want_top) << glyph.commands;
    }
    if (c == 0x8E || c == 0x99) {
      EXPECT_EQ(right, want_right) << glyph.commands;
    }
    if (c == '!' || c == '?' || c == '$') {
      EXPECT_EQ(top, want_top) << glyph.commands;
    }
    if (c == 'Q' || c == '$' || c == 0xEF) {
      EXPECT_EQ(bottom, want_bottom) << glyph.commands;
    }
  }
}

TEST_F(VectorTextTest, PenMovesByTheAdvanceForEveryCharacter) {
  float x = 70, y = 100, scratch = -7, advance = 7;
  font("AB", x, y, scratch, advance);
  EXPECT_EQ(x, 84);
  EXPECT_EQ(y, 100);
  EXPECT_EQ(advance, 7);
  // "B" starts at 77: its upright is the column x = 77.
  for (int py = 96; py <= 100; ++py) EXPECT_EQ(s.GetPixel(77, py), 15) << py;

  s.ClearScreen();
  x = 10;
  font("A B", x, y, scratch, advance);
  EXPECT_EQ(x, 31);
  for (int px = 17; px <= 23; ++px) {
    for (int py = 94; py <= 101; ++py) ASSERT_NE(s.GetPixel(px, py), 15) << px << "," << py;
  }
  EXPECT_EQ(s.GetPixel(24, 96), 15);  // B's upright at x = 24

  s.ClearScreen();
  x = 10;
  font("ab \"\x84\x94\x8F", x, y, scratch, advance);  // no glyphs at all
  EXPECT_EQ(x, 10 + 7 * 7);
  EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);
}

TEST_F(VectorTextTest, TheLineCoversSevenColumnsACharacter) {
  s.ClearScreen();
  float x = 20, y = 50, scratch = 0, advance = 7;
  font("HELLO", x, y, scratch, advance);
  int left = INT_MAX, right = INT_MIN;
  for (int py = 0; py < 200; ++py) {
    for (int px = 0; px < 320; ++px) {
      if (s.GetPixel(px, py) == 15) left = std::min(left, px), right = std::max(right, px);
    }
  }
  EXPECT_EQ(left, 20);
  EXPECT_EQ(right, 20 + 7 * 4 + 3);
}

TEST_F(VectorTextTest, EmptyTextLeavesPenAndScratch) {
  float x = 12.5f, y = 40, scratch = 99, advance = 7;
  const Point point = s.current_point();
  font("", x, y, scratch, advance);
  EXPECT_EQ(x, 12.5f);
  EXPECT_EQ(scratch, 99);
  EXPECT_EQ(s.current_point(), point);
}

TEST_F(VectorTextTest, ScratchHoldsTheColourUnderTheLastOrigin) {
  s.SetPixel(30, 60, 9);
  s.SetPixel(37, 60, 4);
  float x = 30, y = 60, scratch = 0, advance = 7;
  font("  ", x, y, scratch, advance);
  EXPECT_EQ(scratch, 4);
  // The pixel under the pen keeps its colour.
  EXPECT_EQ(s.GetPixel(30, 60), 9);
  EXPECT_EQ(s.GetPixel(37, 60), 4);
  x = 30;
  font("-", x, y, scratch, advance);  // draws away from its origin
  EXPECT_EQ(scratch, 9);
  EXPECT_EQ(s.GetPixel(30, 60), 9);
}

TEST_F(VectorTextTest, OffTheScreenNothingFailsAndNothingShows) {
  s.ClearScreen();
  float x = 100, y = 208, scratch = 0, advance = 7;
  font("TEXT BELOW", x, y, scratch, advance);
  EXPECT_EQ(x, 170);
  EXPECT_EQ(scratch, -1);
  EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);

  x = -1000;
  y = 2;  // far to the left, and partly above the top edge
  font("AAAA", x, y, scratch, advance);
  EXPECT_EQ(scratch, -1);
  x = 316;
  y = 2;
  font("E", x, y, scratch, advance);  // the top of the glyph is above row 0
  EXPECT_EQ(s.GetPixel(316, 0), 15);
  EXPECT_EQ(s.GetPixel(319, 0), 15);
  EXPECT_EQ(s.GetPixel(319, 2), 15);
}

TEST_F(VectorTextTest, ThePenColourIsTheProgramsWhateverTheCallerUsed) {
  VectorText six(s, "C6");
  s.ClearScreen();
  s.Draw("C2");
  float x = 10, y = 10, scratch = 0, advance = 7;
  six("I", x, y, scratch, advance);
  EXPECT_EQ(s.GetPixel(11, 8), 6);
  EXPECT_EQ(s.drawing_colour(), 6);
  x = 10;
  y = 20;
  font("I", x, y, scratch, advance);
  EXPECT_EQ(s.GetPixel(11, 18), 15);
  // It leaves the current point where its last glyph put it.
  EXPECT_EQ(s.current_point(), (Point{11, 16}));
}

}  // namespace
}  // namespace vartola
