// The game's texts with what the vector font has no glyph for: the degree
// sign and the middle dot (at their code page 437 places), which the game
// draws itself, and a computer player's number, drawn in a colour of its own
// so that no name can look like it (a name is one colour, and holds no mark).
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "shared/screen.h"
#include "shared/text.h"

namespace vartola::peli {

inline constexpr char kDegreeSign = '\xF8', kMiddleDot = '\xFA';
// What follows it, up to a space, is a computer player's number.
inline constexpr char kComputerMark = '\x01';
inline constexpr int kComputerColour = kLightGreen;

// "CPU" and his number as the screens show them.
inline Text ComputerName(const Text& name, int number) {
  return name + " " + kComputerMark + std::to_string(number);
}

// The character cells a marked text takes.
inline int MarkedLength(std::string_view text) {
  int cells = 0;
  for (char c : text) cells += c != kComputerMark;
  return cells;
}

// Walks a marked text of cells of the advance from x: each run of one
// colour goes to write(run, x, colour), each pixel of a drawn sign to
// pixel(x, dy, colour) with dy from the baseline.
template <typename Write, typename Pixel>
void WalkMarked(std::string_view text, double x, double advance, int colour, Write write,
                Pixel pixel) {
  int cell = 0, run_start = 0, current = colour;
  std::string run;
  const auto flush = [&] {
    if (!run.empty()) write(std::string_view(run), x + run_start * advance, current);
    run.clear();
  };
  for (char c : text) {
    if (c == kComputerMark) {
      flush();
      current = kComputerColour;
      run_start = cell;
      continue;
    }
    if (c == kDegreeSign || c == kMiddleDot) {
      flush();
      const double at = x + cell * advance;
      if (c == kDegreeSign) {
        // A small ring at the top of the cell.
        for (const auto& [dx, dy] : {std::pair{1, -4}, {0, -3}, {2, -3}, {1, -2}}) {
          pixel(at + dx, dy, current);
        }
      } else {
        for (const auto& [dx, dy] : {std::pair{1, -3}, {2, -3}, {1, -2}, {2, -2}}) {
          pixel(at + dx, dy, current);
        }
      }
      run_start = ++cell;
      continue;
    }
    if (c == ' ' && current != colour) {
      flush();
      current = colour;
      run_start = cell;
    }
    if (run.empty()) run_start = cell;
    run += c;
    ++cell;
  }
  flush();
}

}  // namespace vartola::peli
