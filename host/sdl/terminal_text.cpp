/*
 * Turns the text screen into lines by what a viewer could see, not by what the cells hold.
 */
#include "host/sdl/terminal_text.h"

#include "shared/cp437.h"

namespace vartola {

namespace {

bool ShowsNothing(const Cell& cell) {
  const bool blank_glyph = cell.ch == 0 || cell.ch == ' ' || cell.ch == 0xFF;
  // Bit 7 of the attribute is left out of the background, so 0x91 hides its text just as 0x11
  // does.
  const bool same_colours = (cell.attr & 0x0F) == ((cell.attr >> 4) & 0x07);
  return blank_glyph || same_colours;
}

}  // namespace

std::string TerminalText(const Screen& screen) {
  std::string out;
  if (screen.mode() != Mode::Text) return out;
  for (int row = 0; row < Screen::kRows; ++row) {
    const Cell* cells = &screen.text()[std::size_t(row) * Screen::kColumns];
    int end = Screen::kColumns;
    while (end > 0 && ShowsNothing(cells[end - 1])) --end;
    // Rows without visible text are dropped altogether, so no empty lines appear between the
    // others.
    if (end == 0) continue;
    for (int column = 0; column < end; ++column) {
      AppendUtf8(out, ShowsNothing(cells[column]) ? U' ' : Cp437Glyph(cells[column].ch));
    }
    out += '\n';
  }
  return out;
}

}  // namespace vartola
