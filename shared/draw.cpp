// The pen command strings: U D L R E F G H with counts, the prefixes B (move
// without drawing) and N (draw, then come back), and C (drawing colour).
// Read left to right and carried out as read; no storage beyond the pen. The
// prefixes are pen state that the screen keeps between calls, as the colour is.
#include <cctype>

#include "shared/failure.h"
#include "shared/screen.h"

namespace vartola {

namespace {

struct Step {
  char command;
  int dx, dy;
};
constexpr Step kSteps[] = {
    {'U', 0, -1}, {'D', 0, 1}, {'L', -1, 0}, {'R', 1, 0},
    {'E', 1, -1}, {'F', 1, 1}, {'G', -1, 1}, {'H', -1, -1},
};

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

void Screen::Draw(std::string_view commands) {
  RequireGraphics();
  std::size_t i = 0;
  const auto skip_blanks = [&] {
    while (i < commands.size() && IsBlank(commands[i])) ++i;
  };
  // The count after a command letter: 1 when none stands there.
  const auto count = [&] {
    skip_blanks();
    long n = 0;
    int digits = 0;
    while (i < commands.size() && std::isdigit(static_cast<unsigned char>(commands[i]))) {
      if (++digits > 5) Fail(Error::IllegalFunctionCall);
      n = n * 10 + (commands[i++] - '0');
    }
    return digits == 0 ? 1L : n;
  };

  for (skip_blanks(); i < commands.size(); skip_blanks()) {
    const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(commands[i++])));
    if (letter == 'B') {
      draw_no_draw_ = true;
      continue;
    }
    if (letter == 'N') {
      draw_stay_ = true;
      continue;
    }
    if (letter == ';') continue;
    if (letter == 'C') {
      const long low = count() & 0xFF;
      draw_colour_ = low > 15 ? 15 : static_cast<int>(low);
      continue;
    }
    const Step* step = nullptr;
    for (const Step& s : kSteps) {
      if (s.command == letter) step = &s;
    }
    if (!step) Fail(Error::IllegalFunctionCall);
    const long n = count();
    const long tx = point_.x + step->dx * n, ty = point_.y + step->dy * n;
    if (tx < -32768 || tx > 32767 || ty < -32768 || ty > 32767) Fail(Error::Overflow);
    if (!draw_no_draw_) Line(point_.x, point_.y, int(tx), int(ty), draw_colour_, 0xFFFF);
    if (!draw_stay_) point_ = {static_cast<std::int16_t>(tx), static_cast<std::int16_t>(ty)};
    draw_no_draw_ = draw_stay_ = false;
  }
}

}  // namespace vartola
