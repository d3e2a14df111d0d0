// Text output: the fit check, the pending wrap at column 81, the scrolling
// window with row 25 outside it, the control codes, and the manual viewer's
// start, which depends on all of them.
#include <gtest/gtest.h>

#include <string>

#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::AttrAt;
using testing::TextRow;

std::string Blank() {
  return std::string(80, ' ');
}

// A text of n letters: ABC...ZABC...
std::string Letters(int n) {
  std::string text;
  for (int i = 0; i < n; ++i) text += char('A' + i % 26);
  return text;
}

TEST(ScreenText, FitCheckMovesATextThatWouldBeSplit) {
  struct Case {
    int column, length;
    int first_row, first_column;  // where the first character lands
    int end_row, end_column;      // the cursor afterwards (no line end)
  };
  const Case cases[] = {
      {29, 52, 5, 29, 5, 81},  // 28 + 52 = 80 fits
      {29, 53, 6, 1, 6, 54},   // moved to the next row first
      {1, 80, 5, 1, 5, 81},    // a full line leaves the wrap pending
      {1, 100, 5, 1, 6, 21},   // longer than a line, from column 1: written on
      {2, 100, 5, 2, 6, 22},   // longer than a line, not at column 1: written on too
      {50, 81, 5, 50, 6, 51},  // 81 letters from the middle of a row
      {80, 1, 5, 80, 5, 81},  {80, 2, 6, 1, 6, 3},
      {41, 0, 5, 41, 5, 41},  // an empty text does nothing
  };
  for (const Case& c : cases) {
    Screen s;
    s.Locate(5, c.column);
    const std::string text = Letters(c.length);
    s.PrintText(text, false);
    EXPECT_EQ(s.cursor_row(), c.end_row) << c.column << "+" << c.length;
    EXPECT_EQ(s.cursor_column(), c.end_column) << c.column << "+" << c.length;
    if (c.length > 0) {
      EXPECT_EQ(TextRow(s, c.first_row)[c.first_column - 1], 'A') << c.column << "+" << c.length;
    }
    if (c.first_row == 6 && c.column > 1) {
      EXPECT_EQ(TextRow(s, 5), Blank()) << "nothing was left on the first row";
    }
  }
}

TEST(ScreenText, PendingWrapAtColumn81) {
  Screen s;
  s.PrintText(Letters(80), false);
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 81);
  EXPECT_EQ(TextRow(s, 2), Blank());
  s.PrintText("", false);  // nothing to write: the wrap stays pending
  EXPECT_EQ(s.cursor_column(), 81);
  s.PrintText("Z", false);
  EXPECT_EQ(TextRow(s, 1), Letters(80));
  EXPECT_EQ(TextRow(s, 2)[0], 'Z');
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 2);

  // With a line end, a full line moves the cursor down exactly one row.
  Screen t;
  t.PrintText(Letters(80), true);
  EXPECT_EQ(t.cursor_row(), 2);
  EXPECT_EQ(t.cursor_column(), 1);
  EXPECT_EQ(TextRow(t, 2), Blank());
}

TEST(ScreenText, PrintSpacesMakesNoFitCheck) {
  Screen s;
  s.Locate(3, 79);
  s.PrintSpaces(5);
  EXPECT_EQ(s.cursor_row(), 4);
  EXPECT_EQ(s.cursor_column(), 4);
  s.PrintSpaces(-3);
  s.PrintSpaces(0);
  EXPECT_EQ(s.cursor_column(), 4);
  s.SetTextColour(1, 2);
  s.PrintSpaces(2.5);  // rounds to 2
  EXPECT_EQ(s.cursor_column(), 6);
  EXPECT_EQ(AttrAt(s, 4, 4), 0x21);
  EXPECT_EQ(AttrAt(s, 4, 5), 0x21);
  EXPECT_EQ(AttrAt(s, 4, 6), 7);
}

TEST(ScreenText, TheWindowScrollsAtItsBottomRow) {
  Screen s;
  for (int r = 1; r <= 25; ++r) {
    s.Locate(r, 1);
    s.PrintText(std::string(1, char('a' + r - 1)), false);
  }
  s.SetTextColour(4, 1);
  s.Locate(24, 1);
  s.PrintText("LAST", true);
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(TextRow(s, 1)[0], 'b');  // row 1 was lost
  EXPECT_EQ(TextRow(s, 23).substr(0, 4), "LAST");
  EXPECT_EQ(TextRow(s, 24), Blank());
  EXPECT_EQ(AttrAt(s, 24, 1), 0x14);  // the new row in the current attribute
  EXPECT_EQ(TextRow(s, 25)[0], 'y');  // outside the window: untouched

  // A window of rows 5-7 scrolls only those rows.
  s.SetTextWindow(5, 7);
  s.Locate(7, 1);
  s.PrintText("", true);
  EXPECT_EQ(TextRow(s, 4)[0], 'e');
  EXPECT_EQ(TextRow(s, 5)[0], 'g');
  EXPECT_EQ(TextRow(s, 6)[0], 'h');
  EXPECT_EQ(TextRow(s, 7), Blank());
  EXPECT_EQ(TextRow(s, 8)[0], 'i');
}

TEST(ScreenText, Row25OutsideTheWindow) {
  Screen s;
  s.Locate(1, 1);
  s.PrintText("TOP", false);
  s.Locate(2, 1);
  s.PrintText("SECOND", false);
  s.Locate(25, 1);
  s.PrintText(Letters(80), true);
  EXPECT_EQ(TextRow(s, 25), Letters(80));
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(TextRow(s, 1).substr(0, 6), "SECOND");  // rows 1-24 moved up by one

  // A glyph after a pending wrap on row 25 goes to the window's bottom row.
  Screen t;
  t.Locate(25, 80);
  t.PrintText("XY", false);  // the fit check does a line end first
  EXPECT_EQ(TextRow(t, 24).substr(0, 2), "XY");
  EXPECT_EQ(TextRow(t, 25), Blank());
  Screen u;
  u.Locate(25, 80);
  u.PrintText("X", false);
  u.PrintSpaces(1);
  EXPECT_EQ(TextRow(u, 25)[79], 'X');
  EXPECT_EQ(u.cursor_row(), 24);
  EXPECT_EQ(u.cursor_column(), 2);

  // With row 25 inside the window, it scrolls as the bottom row.
  Screen v;
  v.SetTextWindow(2, 25);
  v.Locate(25, 1);
  v.PrintText("BOTTOM", true);
  EXPECT_EQ(TextRow(v, 24).substr(0, 6), "BOTTOM");
  EXPECT_EQ(TextRow(v, 25), Blank());
  EXPECT_EQ(v.cursor_row(), 25);
}

// The manual viewer prints its help bar on row 25 while the window is still
// rows 1-24, then the title line on row 1, then sets the window to 2-25.
TEST(ScreenText, TheManualViewersStart) {
  const std::string bar = "  " + Letters(76) + "  ";
  const std::string title = Letters(52);
  ASSERT_EQ(bar.size(), 80u);
  Screen s;
  s.SetMode(0);
  s.ClearScreen();
  s.SetTextColour(0, 15);
  s.Locate(25, 1);
  s.PrintText(bar, true);
  EXPECT_EQ(TextRow(s, 25), bar);
  EXPECT_EQ(AttrAt(s, 25, 1), 0x70);
  EXPECT_EQ(AttrAt(s, 25, 80), 0x70);
  for (int r = 1; r <= 24; ++r) ASSERT_EQ(TextRow(s, r), Blank()) << r;
  EXPECT_EQ(s.cursor_row(), 24);
  EXPECT_EQ(s.cursor_column(), 1);

  s.SetTextColour(15, 0);
  s.Locate(1, 1);
  s.PrintSpaces(28);
  s.PrintText(title, true);
  EXPECT_EQ(TextRow(s, 1), std::string(28, ' ') + title);
  EXPECT_EQ(AttrAt(s, 1, 29), 0x0F);
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 1);

  s.SetTextWindow(2, 25);
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 1);
  EXPECT_EQ(TextRow(s, 25), bar);
  EXPECT_EQ(TextRow(s, 1), std::string(28, ' ') + title);
}

TEST(ScreenText, ControlCodes) {
  Screen s;
  s.Locate(3, 5);
  s.PrintText("\a", false);  // the beep writes nothing
  EXPECT_EQ(s.cursor_column(), 5);
  EXPECT_EQ(TextRow(s, 3), Blank());

  // Tab: spaces up to the next column 8k+1.
  const std::pair<int, int> tabs[] = {{1, 9}, {5, 9}, {9, 17}, {16, 17}, {73, 81}};
  for (const auto& [from, to] : tabs) {
    Screen t;
    t.PrintText(std::string(80, 'x'), false);
    t.Locate(1, from);
    t.SetTextColour(2, 3);
    t.PrintText("\t", false);
    EXPECT_EQ(t.cursor_column(), to) << from;
    EXPECT_EQ(TextRow(t, 1).substr(from - 1, to - from), std::string(to - from, ' ')) << from;
    EXPECT_EQ(AttrAt(t, 1, from), 0x32) << from;
  }

  // 10 and 13 are line ends; 11 goes to the window's top row.
  Screen u;
  u.SetTextWindow(3, 20);
  u.Locate(10, 7);
  u.PrintText("A\rB\nC", false);
  EXPECT_EQ(TextRow(u, 10)[6], 'A');
  EXPECT_EQ(TextRow(u, 11)[0], 'B');
  EXPECT_EQ(TextRow(u, 12)[0], 'C');
  u.PrintText("\x0B", false);
  EXPECT_EQ(u.cursor_row(), 3);
  EXPECT_EQ(u.cursor_column(), 1);

  // 28-31 move the cursor right, left, up and down.
  u.Locate(10, 10);
  u.PrintText("\x1C\x1C\x1D\x1E\x1E\x1E\x1F", false);
  EXPECT_EQ(u.cursor_row(), 8);
  EXPECT_EQ(u.cursor_column(), 11);
  EXPECT_EQ(TextRow(u, 10).substr(7), std::string(73, ' '));

  // 12 clears the screen.
  u.SetTextColour(1, 4);
  u.PrintText("Q\x0CR", false);
  EXPECT_EQ(TextRow(u, 3)[0], 'R');
  EXPECT_EQ(TextRow(u, 10), Blank());
  EXPECT_EQ(AttrAt(u, 25, 80), 0x41);

  // Every other code is a glyph of code page 437.
  Screen w;
  const std::string glyphs = {'\0',   '\x01', '\x06', '\x08', '\x0E',
                              '\x1B', '\x7F', '\x84', '\xDB', '\xFF'};
  w.PrintText(glyphs, false);
  EXPECT_EQ(TextRow(w, 1).substr(0, glyphs.size()), glyphs);
  EXPECT_EQ(w.cursor_column(), 1 + int(glyphs.size()));
}

}  // namespace
}  // namespace vartola
