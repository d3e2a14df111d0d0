#include "peli/stadium/canvas.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "shared/vector_text.h"

namespace vartola::peli::stadium {

namespace {

// Far enough off the page to be clipped, near enough for the screen's 16 bits.
constexpr double kFar = 4000;

double Tame(double v) {
  return std::isfinite(v) ? std::clamp(v, -kFar, kFar) : -kFar;
}

// The nearest whole pixel of a tamed value (halves up), without a libm call.
int Px(double tamed) {
  return static_cast<int>(tamed + (kFar + 0.5)) - static_cast<int>(kFar);
}

constexpr std::array<std::string_view, 16> kPenColours = {
    "C0", "C1", "C2",  "C3",  "C4",  "C5",  "C6",  "C7",
    "C8", "C9", "C10", "C11", "C12", "C13", "C14", "C15",
};

// Liang-Barsky: shortens the segment to the page; false when nothing is left.
bool ClipToPage(double& x1, double& y1, double& x2, double& y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  double t0 = 0, t1 = 1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1, (kWidth - 1) - x1, y1, (kHeight - 1) - y1};
  for (int i = 0; i < 4; ++i) {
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
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 += t0 * dx;
  y1 += t0 * dy;
  return true;
}

}  // namespace

void Canvas::Fill(int left, int top, int right, int bottom, int colour) {
  left = std::max(left, window_.left), right = std::min(right, window_.right);
  top = std::max(top, window_.top), bottom = std::min(bottom, window_.bottom);
  if (left > right || top > bottom) return;
  screen_.FillRect(left, top, right, bottom, colour);
}

void Canvas::Box(double x1, double y1, double x2, double y2, int colour) {
  const int ax = Px(Tame(x1)), bx = Px(Tame(x2)), ay = Px(Tame(y1)), by = Px(Tame(y2));
  Fill(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), colour);
}

void Canvas::SmallBox(int x1, int y1, int x2, int y2, int colour) {
  Fill(x1, y1, x2, y2, colour);
}

void Canvas::SmallPixel(int x, int y, int colour) {
  if (x >= window_.left && x <= window_.right && y >= window_.top && y <= window_.bottom) {
    screen_.SetPixel(x, y, colour);
  }
}

void Canvas::Pixel(double x, double y, int colour) {
  SmallPixel(Px(Tame(x)), Px(Tame(y)), colour);
}

std::optional<Canvas::Ends> Canvas::LineEnds(double x1, double y1, double x2, double y2) {
  x1 = Tame(x1), y1 = Tame(y1), x2 = Tame(x2), y2 = Tame(y2);
  if (!ClipToPage(x1, y1, x2, y2)) return std::nullopt;
  return Ends{Px(x1), Px(y1), Px(x2), Px(y2)};
}

void Canvas::Line(double x1, double y1, double x2, double y2, int colour) {
  // Wholly beside a narrow window, more than a pixel off: nothing to clip.
  if ((x1 < window_.left - 1 && x2 < window_.left - 1) ||
      (x1 > window_.right + 1 && x2 > window_.right + 1)) {
    return;
  }
  const std::optional<Ends> ends = LineEnds(x1, y1, x2, y2);
  if (!ends) return;
  const auto [ax, ay, bx, by] = *ends;
  // Level and upright lines as boxes: the same pixels, filled a row at a time.
  if (ax == bx || ay == by) {
    Fill(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by), colour);
  } else {
    screen_.Segment(ax, ay, bx, by, colour);
  }
}

void Canvas::DashedRow(int x1, int x2, int y, int colour, std::uint16_t mask) {
  if (y < window_.top || y > window_.bottom) return;
  // Whole periods of the mask left of the window keep its phase.
  if (x1 < window_.left - 16) x1 += (window_.left - x1) / 16 * 16;
  x2 = std::min(x2, window_.right);
  if (x1 > x2) return;
  screen_.DrawLine(x1, y, x2, y, colour, mask);
}

void Canvas::Write(std::string_view text, double x, double baseline_y, int colour) {
  if (!std::isfinite(x)) return;
  baseline_y = Px(Tame(baseline_y));
  // The Ä and Ö dots stand two rows above the cell, the Q's tail one below.
  if (baseline_y + 1 < 0 || baseline_y - kTextHeight - 2 >= kHeight) return;
  // Only the characters that touch the page: a long text's pen would run
  // beyond the screen's 16-bit coordinates.
  const double left = std::round(x);
  const double first = std::max(0.0, std::ceil((-kTextAdvance - left) / kTextAdvance));
  const double end =
      std::min(static_cast<double>(text.size()), std::floor((kWidth - left) / kTextAdvance) + 1);
  if (first >= end) return;
  // A cell's strokes stay within its columns and the next one's first.
  if (left + first * kTextAdvance > window_.right || left + end * kTextAdvance < window_.left) {
    return;
  }
  const VectorText font(screen_, kPenColours[colour & 15]);
  float pen_x = static_cast<float>(left + first * kTextAdvance),
        pen_y = static_cast<float>(baseline_y), scratch = 0, advance = kTextAdvance;
  const auto from = static_cast<std::size_t>(first), to = static_cast<std::size_t>(end);
  font(Text(text.substr(from, to - from)), pen_x, pen_y, scratch, advance);
}

void Canvas::WriteCentred(std::string_view text, double x, double baseline_y, int colour) {
  Write(text, x - TextWidth(text) / 2, baseline_y, colour);
}

int Canvas::PixelOf(double v) {
  return Px(Tame(v));
}

Camera::Camera(double centre_x_m)
    : centre_x_m_(std::isfinite(centre_x_m) ? std::clamp(centre_x_m, -1e6, 1e6) : 0),
      stand_shift_px_(centre_x_m_ * kPixelsPerMetre * kStandParallax) {}

Camera Camera::AtStandShift(double shift_px) {
  Camera camera(0);
  camera.stand_shift_px_ = shift_px;
  return camera;
}

double Camera::RowAt(double height_px) {
  constexpr double kTrueUpToPx = 26 * kPixelsPerMetre;
  constexpr double kTopRow = 14;  // just under the title bar
  constexpr double kKneeRow = kGroundY - kTrueUpToPx;
  if (std::isnan(height_px)) return kFar;
  if (height_px <= kTrueUpToPx) return kGroundY - height_px;
  // Above the knee the rows left run out smoothly: never above kTopRow.
  constexpr double kRoom = kKneeRow - kTopRow;
  const double over = std::min(height_px - kTrueUpToPx, 1e12);
  return kKneeRow - kRoom * over / (over + kRoom);
}

}  // namespace vartola::peli::stadium
