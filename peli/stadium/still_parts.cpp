// The still parts of the stadium: the sky with its clouds, the forest and
// the floodlights, the stand's roof, tiers and stairs, and the field with the
// runway, the foul line and the marks. The stand, the forest and the clouds
// scroll slower than the field, the further away the slower.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "peli/stadium/layers.h"

namespace vartola::peli::stadium {

namespace {

constexpr int kSkyHigh = kLightBlue, kSkyLow = kLightCyan;  // blue above, paler toward the stand
constexpr int kSkyBandRow = 30;
constexpr double kCloudParallax = 0.25;  // of the field's scroll
constexpr int kCloudPeriodPx = 640;

struct Cloud {
  int u_px, row, width_px;
};
constexpr std::array<Cloud, 5> kClouds = {{
    {20, 20, 46},
    {150, 40, 30},
    {260, 14, 58},
    {400, 50, 38},
    {520, 28, 26},
}};

// The spruce forest behind the stadium, between the clouds and the stand.
constexpr double kForestParallax = 0.35;
constexpr int kForestPeriodPx = 96;
constexpr int kForestRow = 64;  // where the trees' trunks hide behind the roof
struct Spruce {
  int u_px, height_px;
};
constexpr std::array<Spruce, 9> kSpruces = {{
    {4, 10},
    {13, 7},
    {22, 12},
    {33, 8},
    {44, 11},
    {55, 6},
    {64, 9},
    {75, 12},
    {86, 8},
}};
constexpr int kForest = kGreen;

// The floodlight masts stand behind the roof, one every four sections.
constexpr int kMastPeriodPx = 4 * kSectionPx;
constexpr int kMastOffsetPx = 52;

constexpr double kSectorEnd_m = 130;
constexpr double kRunwayStart_m = -45;
constexpr int kGrass = kGreen, kTrack = kBrown, kChalk = kWhite;

// The whole multiples of step_m (within from_m..to_m) that lie on the page or
// near enough to it for their numbers to show; of those, the ones near the
// canvas's window.
template <typename Each>
void ForVisibleMarks(const Canvas& canvas, const Camera& camera, double from_m, double to_m,
                     int step_m, Each each) {
  constexpr double kMarginPx = 16;
  const double zero_x = camera.ScreenX(0);
  const double left = std::max(-kMarginPx, canvas.window().left - kMarginPx);
  const double right = std::min(kWidth + kMarginPx, canvas.window().right + kMarginPx);
  const double first = std::ceil(std::max(from_m, (left - zero_x) / kPixelsPerMetre) / step_m);
  const double last = std::floor(std::min(to_m, (right - zero_x) / kPixelsPerMetre) / step_m);
  for (double k = first; k <= last; ++k) each(static_cast<int>(k) * step_m);
}

// The runway's marks on the page: metre, column and length.
template <typename Each>
void ForRunwayMarks(const Canvas& canvas, const Camera& camera, const SceneDetail& detail,
                    Each each) {
  if (detail.runway_marks <= 0) return;
  const int step_m = detail.runway_marks >= 2 ? 1 : 5;
  ForVisibleMarks(canvas, camera, kRunwayStart_m + 1, -1, step_m,
                  [&](int x_m) { each(x_m, camera.ScreenX(x_m), x_m % 5 == 0 ? 4 : 2); });
}

void DrawCloud(Canvas& canvas, double x, int row, int width) {
  canvas.Box(x + width / 4, row - 5, x + width * 3 / 4, row, kWhite);
  canvas.Box(x, row - 2, x + width, row + 2, kWhite);
  canvas.Box(x + 3, row + 3, x + width - 3, row + 3, kLightGrey);
}

void DrawSpruce(Canvas& canvas, double x, int height) {
  // Three tiers, widening downward.
  const int top = kForestRow - height;
  canvas.Box(x, top, x, top + height / 3, kForest);
  canvas.Box(x - 1, top + height / 3, x + 1, top + 2 * height / 3, kForest);
  canvas.Box(x - 3, top + 2 * height / 3, x + 3, kForestRow, kForest);
}

void DrawMast(Canvas& canvas, double x) {
  canvas.Line(x, 24, x, kRoofTop, kDarkGrey);
  canvas.Line(x + 1, 24, x + 1, kRoofTop, kLightGrey);
  canvas.Box(x - 8, 12, x + 9, 23, kDarkGrey);
  for (int row = 14; row <= 20; row += 3) {
    for (int col = -6; col <= 6; col += 3) canvas.Box(x + col, row, x + col + 1, row + 1, kYellow);
  }
}

void DrawFlight(Canvas& canvas, double x) {
  canvas.Box(x, kTierTop, x + kStairsPx - 1, kTierBottom, kLightGrey);
  for (int row = kTierTop + 2; row <= kTierBottom; row += 3) {
    canvas.Line(x, row, x + kStairsPx - 1, row, kDarkGrey);
  }
  canvas.Line(x + kStairsPx - 1, kTierTop, x + kStairsPx - 1, kTierBottom, kWhite);  // the rail
}

}  // namespace

double CloudShift(const Camera& camera) {
  return camera.stand_shift_px() * kCloudParallax / kStandParallax;
}
double ForestShift(const Camera& camera) {
  return camera.stand_shift_px() * kForestParallax / kStandParallax;
}

void DrawClouds(Canvas& canvas, double shift_px) {
  canvas.Box(0, 0, kWidth - 1, kSkyBandRow - 1, kSkyHigh);
  // A dithered seam between the two blues.
  canvas.DashedRow(0, kWidth - 1, kSkyBandRow - 1, kSkyLow, 0xAAAA);
  canvas.Box(0, kSkyBandRow, kWidth - 1, kForestRow - 1, kSkyLow);
  const double base = std::floor(shift_px / kCloudPeriodPx) * kCloudPeriodPx;
  for (double period = base; period <= shift_px + kWidth; period += kCloudPeriodPx) {
    for (const Cloud& cloud : kClouds) {
      const double x = cloud.u_px + period - shift_px;
      if (x + cloud.width_px < canvas.window().left - 1 || x > canvas.window().right + 1) continue;
      if (x + cloud.width_px >= 0 && x < kWidth) DrawCloud(canvas, x, cloud.row, cloud.width_px);
    }
  }
}

void DrawForest(Canvas& canvas, double shift_px) {
  canvas.Box(0, kForestRow, kWidth - 1, kRoofTop - 1, kForest);
  const double first = std::floor(shift_px / kForestPeriodPx) * kForestPeriodPx;
  for (double period = first; period <= shift_px + kWidth + 4; period += kForestPeriodPx) {
    for (const Spruce& spruce : kSpruces) {
      if (kForestRow - spruce.height_px > canvas.window().bottom) continue;
      const double x = std::round(spruce.u_px + period - shift_px);
      if (x > -4 && x < kWidth + 4) DrawSpruce(canvas, x, spruce.height_px);
    }
  }
}

void DrawStairs(Canvas& canvas, const Camera& camera) {
  const double shift = camera.stand_shift_px();
  for (double k = std::floor(shift / kSectionPx); camera.StandX(k * kSectionPx) < kWidth; ++k) {
    DrawFlight(canvas, std::round(camera.StandX(k * kSectionPx)));
  }
}

void DrawMasts(Canvas& canvas, const Camera& camera) {
  const double shift = camera.stand_shift_px();
  const double first_mast = std::floor((shift - kMastOffsetPx - 10) / kMastPeriodPx);
  for (double k = first_mast; camera.StandX(k * kMastPeriodPx + kMastOffsetPx) < kWidth + 10; ++k) {
    DrawMast(canvas, camera.StandX(k * kMastPeriodPx + kMastOffsetPx));
  }
}

void DrawStandFront(Canvas& canvas) {
  // Every row of the stand is filled once: a whole page of fills costs more
  // than the rest of a plain frame.
  // The roof: a light front edge over its dark underside.
  canvas.Box(0, kRoofTop, kWidth - 1, kRoofTop + 2, kLightGrey);
  canvas.Line(0, kRoofTop + 3, kWidth - 1, kRoofTop + 3, kBlack);
  canvas.Box(0, kRoofTop + 4, kWidth - 1, kRoofBottom, kDarkGrey);
  for (int row = 0; row < kTierRows; ++row) {  // concrete steps with blue seats
    const int top = kTierTop + row * kTierPitch;
    canvas.Box(0, top, kWidth - 1, top + 4, kDarkGrey);
    canvas.Box(0, top + 5, kWidth - 1, top + 6, kBlue);
  }
  // The wall in front of the lowest row, where the adverts hang.
  canvas.Line(0, kWallTop, kWidth - 1, kWallTop, kLightGrey);
  canvas.Box(0, kWallTop + 1, kWidth - 1, kWallBottom - 1, kDarkGrey);
  canvas.Line(0, kWallBottom, kWidth - 1, kWallBottom, kBlack);
}

void DrawField(Canvas& canvas, const Camera& camera, const SceneDetail& detail) {
  canvas.Line(0, kFieldTop, kWidth - 1, kFieldTop, kLightGreen);
  canvas.Box(0, kFieldTop + 1, kWidth - 1, kHeight - 1, kGrass);
  const double line_x = camera.ScreenX(0);
  const double runway_x = camera.ScreenX(kRunwayStart_m);
  canvas.Box(runway_x, kBandTop, line_x, kBandBottom, kTrack);
  canvas.Line(runway_x, kBandTop, line_x, kBandTop, kChalk);
  canvas.Line(runway_x, kBandBottom, line_x, kBandBottom, kChalk);
  // The sector's lines from the foul line out to the end of the field.
  const double end_x = camera.ScreenX(kSectorEnd_m);
  canvas.Line(line_x, kBandTop, end_x, kBandTop, kChalk);
  canvas.Line(line_x, kBandBottom, end_x, kBandBottom, kChalk);
  ForRunwayMarks(canvas, camera, detail, [&](int, double x, int length) {
    canvas.Line(x, kBandBottom - length, x, kBandBottom - 1, kChalk);
    canvas.Line(x, kBandTop + 1, x, kBandTop + length / 2, kChalk);
  });
  ForVisibleMarks(canvas, camera, 10, kSectorEnd_m - 10, 10, [&](int x_m) {
    canvas.Line(camera.ScreenX(x_m), kBandTop, camera.ScreenX(x_m), kBandBottom, kChalk);
  });
  // The foul line, standing out past the runway's edges.
  canvas.Box(line_x - 1, kBandTop - 2, line_x, kBandBottom + 2, kChalk);
}

void ForFieldNumbers(const Canvas& canvas, const Camera& camera,
                     const std::function<void(int, double)>& each) {
  ForVisibleMarks(canvas, camera, 10, kSectorEnd_m - 10, 10, [&](int x_m) {
    // Centred on the mark, at the pixel the font's pen rounds to.
    const double width = Canvas::TextWidth(std::to_string(x_m));
    const double pen = std::round(camera.ScreenX(x_m) - width / 2);
    // Whole on the page, its grass around it, or not at all: the "0" of a
    // cut "50" would read as a number of its own.
    if (!std::isfinite(pen) || pen - 1 < 0 || pen + static_cast<int>(width) + 1 > kWidth - 1)
      return;
    each(x_m, pen);
  });
}

void DrawFieldNumber(Canvas& canvas, int x_m, double pen_x) {
  canvas.Write(std::to_string(x_m), pen_x, kNumbersBaseline, kChalk);
}

}  // namespace vartola::peli::stadium
