// Text output: the cursor, the fit check, the pending wrap at column 81 and the
// scrolling text window (row 25 may lie outside it).
#include "shared/failure.h"
#include "shared/screen.h"

namespace vartola {

void Screen::SetTextColour(double foreground, std::optional<double> background) {
  const int fg = Whole(foreground);
  // Without a background, the present one is read back from bits 4-6 and so stays as it was.
  const int bg = background ? Whole(*background) : (attr_ >> 4) & 7;
  if (fg < 0 || fg > 31 || bg < 0 || bg > 15) Fail(Error::IllegalFunctionCall);
  // A foreground of 16-31 sets bit 7 and keeps its low four bits; backgrounds 8-15 fold onto 0-7.
  // Foreground 20 on background 9 gives 128 + 16 + 4 = 148.
  attr_ = static_cast<std::uint8_t>((fg >= 16 ? 128 : 0) + (bg % 8) * 16 + fg % 16);
}

void Screen::Locate(double row, double column) {
  const int r = Whole(row), c = Whole(column);
  if (!((r >= window_top_ && r <= window_bottom_) || r == kRows) || c < 1 || c > kColumns) {
    Fail(Error::IllegalFunctionCall);
  }
  row_ = r;
  column_ = c;
}

void Screen::SetTextWindow(double top, double bottom) {
  const int t = Whole(top), b = Whole(bottom);
  if (t < 1 || t > b || b > kRows) Fail(Error::IllegalFunctionCall);
  window_top_ = t;
  window_bottom_ = b;
  row_ = t;
  column_ = 1;
}

void Screen::ScrollWindow() {
  // Rows count from 1, so index r * kColumns is the row below r. Going downwards, each row is read
  // before it is overwritten; a one-row window is only blanked.
  for (int r = window_top_; r < window_bottom_; ++r) {
    for (int c = 0; c < kColumns; ++c) text_[(r - 1) * kColumns + c] = text_[r * kColumns + c];
  }
  for (int c = 0; c < kColumns; ++c) text_[(window_bottom_ - 1) * kColumns + c] = {' ', attr_};
}

void Screen::LineEnd() {
  column_ = 1;
  if (row_ == window_bottom_) {
    ScrollWindow();
  } else if (row_ == kRows && window_bottom_ < kRows) {
    // From row 25 below the window, output re-enters at the window's bottom row, so row 25 itself
    // never scrolls.
    row_ = window_bottom_;
    ScrollWindow();
  } else if (row_ < kRows) {
    ++row_;
  }
}

void Screen::Glyph(std::uint8_t ch) {
  // Column 81 is held until another glyph comes, so a full 80-character line followed by a line
  // end advances one row, not two.
  if (column_ > kColumns) LineEnd();
  text_[(row_ - 1) * kColumns + (column_ - 1)] = {ch, attr_};
  ++column_;
}

void Screen::PrintText(std::string_view text, bool line_end) {
  if (mode_ != Mode::Text) Fail(Error::IllegalFunctionCall);
  // A text that fits on one line is never split across two. Intended: a
  // longer one is written from where the cursor stands, wherever that is.
  const int used = column_ - 1;
  const int length = static_cast<int>(text.size());
  // With the cursor at column 71, 10 bytes still fit, but 11 make 70 + 11 = 81 and start a new
  // line. Control codes count towards the length.
  if (used > 0 && length <= kColumns && used + length > kColumns) LineEnd();
  for (char byte : text) {
    const auto ch = static_cast<std::uint8_t>(byte);
    switch (ch) {
      case 7:  // the beep: nothing is written
        if (beep_) beep_();
        break;
      case 9:
        // Writes at least one space, then stops at column 9, 17 and so on: from column 3, six
        // spaces.
        do Glyph(' ');
        while ((column_ - 1) % 8 != 0 && column_ <= kColumns);
        break;
      case 10:
      case 13:
        LineEnd();
        break;
      case 11:
        row_ = window_top_;
        column_ = 1;
        break;
      case 12:
        ClearScreen();
        break;
      case 28:
        if (column_ < kColumns) ++column_;
        break;
      case 29:
        if (column_ > 1) --column_;
        break;
      case 30:
        if (row_ > window_top_) --row_;
        break;
      case 31:
        if (row_ < window_bottom_) ++row_;
        break;
      default:
        Glyph(ch);
    }
  }
  if (line_end) LineEnd();
}

void Screen::PrintSpaces(double count) {
  if (mode_ != Mode::Text) Fail(Error::IllegalFunctionCall);
  // A count of zero or less writes nothing; a long run wraps wherever column 80 falls.
  for (int n = Whole(count); n > 0; --n) Glyph(' ');
}

}  // namespace vartola
