// The still parts of the stadium: the sky with its clouds, the forest and
// the floodlights, the stand's roof, tiers and stairs, and the field with the
// runway, the foul line and the marks. The stand, the forest and the clouds
// scroll slower than the field, the further away the slower.
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "peli/stadium/scene_parts.h"

namespace vartola::peli::scene {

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
// near enough to it for their numbers to show.
template <typename Each>
void ForVisibleMarks(const Camera& camera, double from_m, double to_m, int step_m, Each each) {
  constexpr double kMarginPx = 16;
  const double zero_x = camera.ScreenX(0);
  const double first =
      std::ceil(std::max(from_m, (-kMarginPx - zero_x) / kPixelsPerMetre) / step_m);
  const double last =
      std::floor(std::min(to_m, (kWidth + kMarginPx - zero_x) / kPixelsPerMetre) / step_m);
  for (double k = first; k <= last; ++k) each(static_cast<int>(k) * step_m);
}

// The runway's marks on the page: metre, column and length.
template <typename Each>
void ForRunwayMarks(const Camera& camera, const SceneDetail& detail, Each each) {
  if (detail.runway_marks <= 0) return;
  const int step_m = detail.runway_marks >= 2 ? 1 : 5;
  ForVisibleMarks(camera, kRunwayStart_m + 1, -1, step_m,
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

namespace {

double CloudShift(const Camera& camera) {
  return camera.stand_shift_px() * kCloudParallax / kStandParallax;
}
double ForestShift(const Camera& camera) {
  return camera.stand_shift_px() * kForestParallax / kStandParallax;
}

// Every cloud of the periods the sky looks at: its place in the sky, its
// column and whether it is drawn.
template <typename Each>
void ForClouds(double shift, Each each) {
  const double base = std::floor(shift / kCloudPeriodPx) * kCloudPeriodPx;
  for (double period = base; period <= shift + kWidth; period += kCloudPeriodPx) {
    for (const Cloud& cloud : kClouds) {
      const double x = cloud.u_px + period - shift;
      each(cloud, cloud.u_px + period, x, x + cloud.width_px >= 0 && x < kWidth);
    }
  }
}

bool SpruceDrawn(double x) {
  return x > -4 && x < kWidth + 4;
}

// Every spruce of the periods the forest looks at: its place in the forest,
// its column and whether it is drawn.
template <typename Each>
void ForSpruces(double shift, Each each) {
  const double first = std::floor(shift / kForestPeriodPx) * kForestPeriodPx;
  for (double period = first; period <= shift + kWidth + 4; period += kForestPeriodPx) {
    for (const Spruce& spruce : kSpruces) {
      const double x = std::round(spruce.u_px + period - shift);
      each(spruce, spruce.u_px + period, x, SpruceDrawn(x));
    }
  }
}

}  // namespace

void DrawSky(Canvas& canvas, const Camera& camera) {
  DrawCloudsAt(canvas, CloudShift(camera));
  DrawForestAt(canvas, ForestShift(camera));
}

void DrawCloudsAt(Canvas& canvas, double shift_px) {
  canvas.Box(0, 0, kWidth - 1, kSkyBandRow - 1, kSkyHigh);
  // A dithered seam between the two blues.
  canvas.DashedRow(0, kWidth - 1, kSkyBandRow - 1, kSkyLow, 0xAAAA);
  canvas.Box(0, kSkyBandRow, kWidth - 1, kForestRow - 1, kSkyLow);
  ForClouds(shift_px, [&](const Cloud& cloud, double, double x, bool drawn) {
    if (drawn) DrawCloud(canvas, x, cloud.row, cloud.width_px);
  });
}

void DrawForestAt(Canvas& canvas, double shift_px) {
  canvas.Box(0, kForestRow, kWidth - 1, kRoofTop - 1, kForest);
  ForSpruces(shift_px, [&](const Spruce& spruce, double, double x, bool drawn) {
    if (drawn) DrawSpruce(canvas, x, spruce.height_px);
  });
}

std::optional<std::int64_t> CloudOffset(const Camera& camera, double& shift_px) {
  shift_px = CloudShift(camera);
  const std::int64_t offset = Canvas::PixelOf(-shift_px);
  bool at = true;
  ForClouds(shift_px, [&](const Cloud& cloud, double u, double x, bool drawn) {
    const auto left = static_cast<std::int64_t>(u) + offset;
    const int w = cloud.width_px;
    // Drawn exactly when its whole pixels touch the page.
    at = at && drawn == (left + w >= 0 && left < kWidth);
    if (!drawn) return;
    for (const int dx : {w / 4, w * 3 / 4, 0, w, 3, w - 3}) {
      at = at && Canvas::PixelOf(x + dx) == left + dx;
    }
  });
  return at ? std::optional(offset) : std::nullopt;
}

std::optional<std::int64_t> SpruceOffset(const Camera& camera, double& shift_px) {
  shift_px = ForestShift(camera);
  const std::int64_t offset = Canvas::PixelOf(-shift_px);
  bool at = true;
  ForSpruces(shift_px, [&](const Spruce&, double u, double x, bool drawn) {
    const auto left = static_cast<double>(static_cast<std::int64_t>(u) + offset);
    at = at && drawn == SpruceDrawn(left) && (!drawn || x == left);
  });
  return at ? std::optional(offset) : std::nullopt;
}

void DrawSpruceTips(Canvas& canvas, const Camera& camera, int above_row) {
  ForSpruces(ForestShift(camera), [&](const Spruce& spruce, double, double x, bool drawn) {
    const int top = kForestRow - spruce.height_px;
    if (drawn && top < above_row) canvas.Box(x, top, x, top + spruce.height_px / 3, kForest);
  });
}

namespace {

// Each flight on the page: its section's number and its column.
template <typename Each>
void ForVisibleFlights(const Camera& camera, Each each) {
  const double shift = camera.stand_shift_px();
  for (double k = std::floor(shift / kSectionPx); camera.StandX(k * kSectionPx) < kWidth; ++k) {
    each(k, std::round(camera.StandX(k * kSectionPx)));
  }
}

}  // namespace

void DrawStairs(Canvas& canvas, const Camera& camera) {
  ForVisibleFlights(camera, [&](double, double x) { DrawFlight(canvas, x); });
}

bool StairsAt(const Camera& camera, std::int64_t offset_px) {
  bool at = true;
  ForVisibleFlights(camera, [&](double k, double x) {
    // A flight wholly left of the page, also one pixel further right, shows nothing.
    if (x + kStairsPx + 1 <= 0) return;
    at = at && x == static_cast<double>(static_cast<std::int64_t>(k) * kSectionPx + offset_px);
  });
  return at;
}

void DrawStand(Canvas& canvas, const Camera& camera) {
  DrawMasts(canvas, camera);
  DrawStandFront(canvas, camera);
}

void DrawMasts(Canvas& canvas, const Camera& camera) {
  const double shift = camera.stand_shift_px();
  const double first_mast = std::floor((shift - kMastOffsetPx - 10) / kMastPeriodPx);
  for (double k = first_mast; camera.StandX(k * kMastPeriodPx + kMastOffsetPx) < kWidth + 10; ++k) {
    DrawMast(canvas, camera.StandX(k * kMastPeriodPx + kMastOffsetPx));
  }
}

void DrawStandFront(Canvas& canvas, const Camera&) {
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
  DrawFieldGround(canvas, camera, detail);
  // The numbers touch nothing else of the field.
  ForFieldNumbers(camera, [&](int x_m, double x) {
    canvas.WriteCentred(std::to_string(x_m), x, kNumbersBaseline, kChalk);
  });
}

void DrawFieldGround(Canvas& canvas, const Camera& camera, const SceneDetail& detail) {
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
  ForRunwayMarks(camera, detail, [&](int, double x, int length) {
    canvas.Line(x, kBandBottom - length, x, kBandBottom - 1, kChalk);
    canvas.Line(x, kBandTop + 1, x, kBandTop + length / 2, kChalk);
  });
  ForVisibleMarks(camera, 10, kSectorEnd_m - 10, 10, [&](int x_m) {
    canvas.Line(camera.ScreenX(x_m), kBandTop, camera.ScreenX(x_m), kBandBottom, kChalk);
  });
  // The foul line, standing out past the runway's edges.
  canvas.Box(line_x - 1, kBandTop - 2, line_x, kBandBottom + 2, kChalk);
}

std::optional<std::int64_t> FieldOffset(const Camera& camera, const SceneDetail& detail) {
  const double line_x = camera.ScreenX(0);
  const std::int64_t offset = Canvas::PixelOf(line_x);
  constexpr int kRunwayPx = static_cast<int>(kRunwayStart_m * kPixelsPerMetre);
  constexpr int kEndPx = static_cast<int>(kSectorEnd_m * kPixelsPerMetre);
  bool at = Canvas::PixelOf(camera.ScreenX(kRunwayStart_m)) == offset + kRunwayPx &&
            Canvas::PixelOf(line_x - 1) == offset - 1;
  // A level line's ends as they show from a line drawn whole along the field.
  const auto level = [&](double x1, double x2, std::int64_t from, std::int64_t to) {
    const std::optional<Canvas::Ends> ends = Canvas::LineEnds(x1, kBandTop, x2, kBandTop);
    if (to < 0 || from >= kWidth) return !ends;
    return ends && ends->x1 == std::max<std::int64_t>(from, 0) &&
           ends->x2 == std::min<std::int64_t>(to, kWidth - 1);
  };
  at = at && level(camera.ScreenX(kRunwayStart_m), line_x, offset + kRunwayPx, offset) &&
       level(line_x, camera.ScreenX(kSectorEnd_m), offset, offset + kEndPx);
  // An upright line on the page keeps its x through the clipping; one a
  // fraction left or right of the page is clipped away whole.
  const auto upright = [&](int x_m, double x) {
    const std::int64_t column =
        offset + static_cast<std::int64_t>(x_m) * static_cast<int>(kPixelsPerMetre);
    const bool drawn = x >= 0 && x <= kWidth - 1;
    at = at && (column < 0 || column >= kWidth ? !drawn : drawn && Canvas::PixelOf(x) == column);
  };
  ForRunwayMarks(camera, detail, [&](int x_m, double x, int) { upright(x_m, x); });
  ForVisibleMarks(camera, 10, kSectorEnd_m - 10, 10,
                  [&](int x_m) { upright(x_m, camera.ScreenX(x_m)); });
  return at ? std::optional(offset) : std::nullopt;
}

void DrawNumberOnGrass(Canvas& canvas, std::string_view text, int pen_x) {
  canvas.Box(pen_x - 1, kNumbersTop, pen_x + Canvas::TextWidth(text) + 1, kNumbersBottom, kGrass);
  canvas.Write(text, pen_x, kNumbersBaseline, kChalk);
}

void ForFieldNumbers(const Camera& camera, const std::function<void(int, double)>& each) {
  ForVisibleMarks(camera, 10, kSectorEnd_m - 10, 10,
                  [&](int x_m) { each(x_m, camera.ScreenX(x_m)); });
}

}  // namespace vartola::peli::scene
