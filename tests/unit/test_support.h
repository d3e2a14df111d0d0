// Helpers of the unit tests: the failure a call raises, pictures of small
// screen areas and the whole state of a screen; and the shared test support.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/failure.h"
#include "shared/machine.h"
#include "shared/screen.h"
#include "tests/support/files.h"
#include "tests/support/hosts.h"
#include "tests/support/screen.h"

namespace vartola::testing {

namespace fs = std::filesystem;

// The message of the failure that a call raises, or "" when it raises none.
template <typename F>
std::string FailureOf(F&& call) {
  try {
    call();
  } catch (const Failure& failure) {
    return std::string(failure.Message());
  }
  return "";
}

// The pixels of the active page in a rectangle, one string a row: '#' for
// the given colour, '.' for any other.
inline std::vector<std::string> Picture(const Screen& s, int left, int top, int right, int bottom,
                                        int colour) {
  std::vector<std::string> rows;
  for (int y = top; y <= bottom; ++y) {
    std::string row;
    for (int x = left; x <= right; ++x) row += s.GetPixel(x, y) == colour ? '#' : '.';
    rows.push_back(row);
  }
  return rows;
}

inline std::uint8_t AttrAt(const Screen& s, int row, int column) {
  return s.text()[(row - 1) * 80 + (column - 1)].attr;
}

// Everything that the monitor and the drawing state hold, for checks that an
// operation changed nothing.
struct ScreenState {
  explicit ScreenState(const Screen& s)
      : mode(s.mode()),
        active(s.active_page()),
        visible(s.visible_page()),
        text(s.text()),
        dac(s.dac()),
        point(s.current_point()),
        colour(s.drawing_colour()),
        row(s.cursor_row()),
        column(s.cursor_column()),
        top(s.window_top()),
        bottom(s.window_bottom()),
        attr(s.text_attribute()) {
    for (int p = 0; p < Screen::kPages; ++p) pages.push_back(s.page(p));
  }
  Mode mode;
  int active, visible;
  std::vector<Screen::Page> pages;
  Screen::TextPage text;
  std::array<Rgb, 256> dac;
  Point point;
  int colour, row, column, top, bottom;
  std::uint8_t attr;
  bool operator==(const ScreenState&) const = default;
};

}  // namespace vartola::testing
