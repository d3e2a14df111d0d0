/*
 * Draws the stadium's shapes and letters from coordinates that may lie far off the page or not be
 * numbers at all. Each Canvas method first makes its coordinates finite, then cuts or drops what
 * is outside, and rounds before it calls the screen. Camera turns a height in metres into a row
 * for such calls.
 */
#include "peli/scene_canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shared/vector_text.h"

namespace vartola::peli::scene {

namespace {

// Far enough off the page to be clipped, near enough for the screen's 16 bits.
constexpr double kFar = 4000;

// NaN and both infinities become -4000, a place left of or above the page, so later comparisons
// and rounding meet only finite numbers.
double Tame(double v) {
  return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : -kFar;
}

constexpr std::array<std::string_view, 16> kPenColours = {
    "C0", "C1", "C2",  "C3",  "C4",  "C5",  "C6",  "C7",
    "C8", "C9", "C10", "C11", "C12", "C13", "C14", "C15",
};

// Liang-Barsky: shortens the segment to the page; false when nothing is left.
bool ClipToPage(double& x1, double& y1, double& x2, double& y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  // One entry per edge: left, right, top, bottom. From (-10, 50) to (10, 50), the left edge has p
  // = -20 and q = -10, so t0 becomes 0.5 and the line starts at x = 0.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1, (kWidth - 1) - x1, y1, (kHeight - 1) - y1};
  for (int i = 0; i < 4; ++i) {
    // The segment runs parallel to this edge: it is wholly outside or the edge does not shorten
    // it. This also avoids dividing by zero, even for a single point.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  // The far end goes first, since both ends are reckoned from the old x1 and y1.
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 += t0 * dx;
  y1 += t0 * dy;
  return true;
}

}  // namespace

void Canvas::Box(double x1, double y1, double x2, double y2, int colour) {
  // The corners may come in any order. A box wholly off the page ends with left past right, or top
  // past bottom, and is dropped below.
  const double left = std::max(std::min(Tame(x1), Tame(x2)), 0.0);
  const double right = std::min(std::max(Tame(x1), Tame(x2)), kWidth - 1.0);
  const double top = std::max(std::min(Tame(y1), Tame(y2)), 0.0);
  const double bottom = std::min(std::max(Tame(y1), Tame(y2)), kHeight - 1.0);
  if (left > right || top > bottom) return;
  screen_.DrawLine(std::round(left), std::round(top), std::round(right), std::round(bottom), colour,
                   0xFFFF, Shape::FilledBox);
}

void Canvas::Pixel(double x, double y, int colour) {
  const double px = std::round(Tame(x)), py = std::round(Tame(y));
  // Tested after the rounding, so -0.4 still lands on column 0.
  if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) return;
  screen_.SetPixel(px, py, colour);
}

void Canvas::Line(double x1, double y1, double x2, double y2, int colour) {
  x1 = Tame(x1), y1 = Tame(y1), x2 = Tame(x2), y2 = Tame(y2);
  if (!ClipToPage(x1, y1, x2, y2)) return;
  screen_.DrawLine(std::round(x1), std::round(y1), std::round(x2), std::round(y2), colour);
}

void Canvas::Write(std::string_view text, double x, double baseline_y, int colour) {
  x = std::round(Tame(x));
  baseline_y = std::round(Tame(baseline_y));
  // The Ä and Ö dots stand two rows above the cell, the Q's tail one below.
  if (x + TextWidth(text) < 0 || x >= kWidth || baseline_y + 1 < 0 ||
      baseline_y - kTextHeight - 2 >= kHeight) {
    return;
  }
  const VectorText font(screen_, kPenColours[colour & 15]);
  float pen_x = static_cast<float>(x), pen_y = static_cast<float>(baseline_y), scratch = 0,
        advance = kTextAdvance;
  font(Text(text), pen_x, pen_y, scratch, advance);
}

void Canvas::WriteCentred(std::string_view text, double x, double baseline_y, int colour) {
  Write(text, x - TextWidth(text) / 2, baseline_y, colour);
}

Camera::Camera(double centre_x_m)
    : centre_x_m_(std::isfinite(centre_x_m) ? std::clamp(centre_x_m, -1e6, 1e6) : 0),
      stand_shift_px_(centre_x_m_ * kPixelsPerMetre * kStandParallax) {}

double Camera::ScreenY(double y_m) {
  constexpr double kTrueUpTo_m = 26;
  constexpr double kTopRow = 14;  // just under the title bar
  const double knee_row = kGroundY - kTrueUpTo_m * kPixelsPerMetre;
  if (!std::isfinite(y_m)) return y_m > 0 ? kTopRow : kFar;
  if (y_m <= kTrueUpTo_m) return kGroundY - y_m * kPixelsPerMetre;
  // Above the knee the rows left run out smoothly: never above kTopRow.
  const double room = knee_row - kTopRow;
  // At the knee the curve continues at the same slope, so a rising spear does not jump. When over
  // equals room, half of the room is used up.
  const double over = (y_m - kTrueUpTo_m) * kPixelsPerMetre;
  return knee_row - room * over / (over + room);
}

}  // namespace vartola::peli::scene
