// Helpers of the stadium's tests: one frame drawn on a fresh screen, and the
// colours found in a rectangle of it.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <vector>

#include "peli/stadium/layers.h"
#include "peli/stadium/stadium.h"
#include "shared/screen.h"
#include "shared/vector_text.h"

namespace vartola::peli::testing {

struct Rect {
  int left, top, right, bottom;  // corners included
};

inline std::unique_ptr<Screen> Drawn(const SceneView& view) {
  auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 1);
  Stadium().Draw(*screen, view);
  return screen;
}

// How many pixels of each colour the rectangle holds.
inline std::map<int, int> Colours(const Screen& screen, Rect r) {
  std::map<int, int> count;
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) ++count[screen.page(0)[y * Screen::kWidth + x]];
  }
  return count;
}

inline int CountOf(const Screen& screen, Rect r, int colour) {
  const auto count = Colours(screen, r);
  const auto it = count.find(colour);
  return it == count.end() ? 0 : it->second;
}

// Pixels of the rectangle whose colour is not one of the given ones.
inline int CountOther(const Screen& screen, Rect r, std::set<int> colours) {
  int n = 0;
  for (const auto& [colour, count] : Colours(screen, r)) {
    if (!colours.contains(colour)) n += count;
  }
  return n;
}

inline bool SameIn(const Screen& a, const Screen& b, Rect r) {
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      if (a.page(0)[y * Screen::kWidth + x] != b.page(0)[y * Screen::kWidth + x]) return false;
    }
  }
  return true;
}

inline int Pixel(const Screen& screen, int x, int y) {
  return screen.page(0)[y * Screen::kWidth + x];
}

// Whether the text stands somewhere in the rectangle (its pen position), in
// the vector font and the given colour: every pixel of its strokes matches.
inline bool ContainsText(const Screen& screen, const Text& text, int colour, Rect r) {
  Screen pad;
  pad.SetMode(7);
  const VectorText font(pad, "C15");
  float pen_x = 20, pen_y = 20, scratch = 0, advance = stadium::kTextAdvance;
  font(text, pen_x, pen_y, scratch, advance);
  std::vector<std::pair<int, int>> strokes;  // relative to the pen
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (pad.page(0)[y * Screen::kWidth + x] != 0) strokes.emplace_back(x - 20, y - 20);
    }
  }
  for (int y = r.top; y <= r.bottom; ++y) {
    for (int x = r.left; x <= r.right; ++x) {
      bool all = !strokes.empty();
      for (const auto& [dx, dy] : strokes) {
        const int px = x + dx, py = y + dy;
        if (px < 0 || px >= Screen::kWidth || py < 0 || py >= Screen::kHeight ||
            Pixel(screen, px, py) != colour) {
          all = false;
          break;
        }
      }
      if (all) return true;
    }
  }
  return false;
}

}  // namespace vartola::peli::testing
