/*
 * Keeps the layers of a frame as finished pixels and copies a page-wide window of them onto the
 * screen. Each Put method first checks whether its copy can show the view, redraws the copy on the
 * shared pad if it is stale, then hands the right columns to PutPixels. PutStand, PutSky and
 * PutField return false when the copy cannot match, and the caller then draws that layer itself.
 * Every part is drawn on the one pad, so a piece has to be saved with Keep before the next is
 * drawn over it.
 */
#include "peli/stadium/scene_cache.h"

#include <cmath>
#include <cstring>
#include <string>

namespace vartola::peli::scene {

namespace {

constexpr int kStripPages = 3;
constexpr int kStripWidth = kStripPages * kWidth;
constexpr int kStandRows = kWallBottom - kRoofTop + 1;
constexpr int kCloudRows = kCloudsBottom + 1;
constexpr int kFieldRows = kHeight - kFieldTop;
constexpr int kFieldPages = 5;
constexpr int kFieldWidth = kFieldPages * kWidth;
// The field strip's first piece: its column 0 is 120 m behind the foul line.
constexpr int kFieldFirstCamera_m = -88;
// The strip column of the foul line: half a page into the first piece, plus the 88 m from that
// piece's camera to the foul line.
constexpr int kFieldZeroColumn =
    kWidth / 2 - kFieldFirstCamera_m * static_cast<int>(kPixelsPerMetre);
constexpr int kForestRows = kRoofTop - kCloudRows;  // the spruces' tops reach above
// Farther out the page's own rounding of far coordinates takes over.
constexpr double kCachedShiftPx = 3000;

// Rows first..last of the pad's page, into a buffer of the given width at a column.
void Keep(const Screen& pad, int first_row, int last_row, std::vector<std::uint8_t>& into,
          int width, int column) {
  // Row first_row lands in the buffer's row 0. The buffer must already hold all the rows, and
  // column + kWidth may not pass width, or the copy spills into the next row.
  for (int row = first_row; row <= last_row; ++row) {
    std::memcpy(&into[std::size_t(row - first_row) * width + column],
                &pad.page(0)[std::size_t(row) * kWidth], kWidth);
  }
}

}  // namespace

// The strips, title bar and wind meter get their full size here, because Keep writes into them
// without growing them.
Strips::Strips()
    : pad_(std::make_unique<Screen>()),
      clouds_{std::vector<std::uint8_t>(std::size_t(kCloudRows) * kStripWidth),
              std::vector<std::uint8_t>(std::size_t(kCloudRows) * kStripWidth)},
      forest_(std::size_t(kForestRows) * kStripWidth),
      field_(std::size_t(kFieldRows) * kFieldWidth),
      title_bar_(std::size_t(kTitleBottom + 1) * kWidth),
      wind_meter_(std::size_t(kHeight - kMeterTop) * kWidth) {
  pad_->SetMode(7);
  for (StandStrip& strip : stand_) strip.pixels.resize(std::size_t(kStandRows) * kStripWidth);
}

bool Strips::PutStand(Screen& screen, const Camera& camera, const SceneView& view) {
  const SceneDetail& detail = view.detail;
  const bool crowd = detail.crowd > 0;
  // The wave's raised arms follow the page, not the stand.
  if (crowd && view.crowd_wave_ticks && *view.crowd_wave_ticks >= 0) return false;
  // Written as a negated "less than" so that a NaN shift is turned away too.
  if (!(std::abs(camera.stand_shift_px()) < kCachedShiftPx)) return false;
  // Screen column minus place along the stand, as the boards round it.
  const std::int64_t offset = Canvas::PixelOf(camera.StandX(0));
  if (detail.stairs && !StairsAt(camera, offset)) return false;
  if (detail.adverts && !AdvertBoardsAt(camera, offset)) return false;
  StandKey key{detail.crowd, detail.adverts, detail.stairs, 0, 0};
  if (crowd) {
    const std::optional<std::int64_t> seats = CrowdOffset(camera);
    if (!seats) return false;
    // Without a crowd the seed and shift stay 0 in the key, so a new seed alone does not force a
    // redraw.
    key.crowd_seed = view.crowd_seed;
    key.crowd_shift_px = offset - *seats;
  }
  // The strip's column at the page's left edge.
  const auto left_of = [&](const StandStrip& strip) { return -(strip.origin_px + offset); };
  // A strip not yet drawn has no key and so never fits. The window's left column may run from 0 to
  // two pages.
  const auto fits = [&](const StandStrip& strip) {
    return strip.key == key && left_of(strip) >= 0 && left_of(strip) + kWidth <= kStripWidth;
  };
  StandStrip* strip = fits(stand_[0]) ? &stand_[0] : fits(stand_[1]) ? &stand_[1] : nullptr;
  if (strip == nullptr) {
    // The strip unused for longest gives way, so the two seat roundings can alternate without
    // redrawing each other's strip.
    strip = stand_[0].used <= stand_[1].used ? &stand_[0] : &stand_[1];
    // Puts the page in the middle of the strip: with offset -500 the origin is 500 - kWidth and
    // the window starts at column kWidth, leaving a page to scroll either way.
    strip->origin_px = -offset - (kStripWidth - kWidth) / 2;
    DrawStandStrip(*strip, key, view);
  }
  strip->used = ++frame_;
  screen.PutPixels(0, kRoofTop, kWidth, kStandRows,
                   std::span(strip->pixels).subspan(static_cast<std::size_t>(left_of(*strip))),
                   kStripWidth);
  if (detail.adverts) {
    Canvas canvas(screen);
    RedrawAdvertsOff(canvas, camera, offset);
  }
  return true;
}

void Strips::DrawStandStrip(StandStrip& strip, const StandKey& key, const SceneView& view) {
  SceneView still = view;
  still.crowd_wave_ticks.reset();
  Canvas canvas(*pad_);
  for (int piece = 0; piece < kStripPages; ++piece) {
    // Whole shifts: every layer puts a thing along the stand at the same
    // column, the seats at theirs.
    const double shift = static_cast<double>(strip.origin_px + piece * kWidth);
    const Camera stand = Camera::AtStandShift(shift);
    DrawStandFront(canvas, stand);
    if (key.crowd > 0) {
      // With the boards at offset -100 and the seats at -101, crowd_shift_px is 1 and the seats
      // are drawn one pixel further left, as on the page.
      DrawCrowd(canvas, Camera::AtStandShift(shift + static_cast<double>(key.crowd_shift_px)),
                still);
    }
    if (key.stairs) DrawStairs(canvas, stand);
    if (key.adverts) DrawAdverts(canvas, stand);
    Keep(*pad_, kRoofTop, kWallBottom, strip.pixels, kStripWidth, piece * kWidth);
  }
  strip.key = key;
}

bool Strips::PutSky(Screen& screen, const Camera& camera) {
  if (!(std::abs(camera.stand_shift_px()) < kCachedShiftPx)) return false;
  double cloud_shift = 0, forest_shift = 0;
  const std::optional<std::int64_t> clouds = CloudOffset(camera, cloud_shift);
  const std::optional<std::int64_t> forest = SpruceOffset(camera, forest_shift);
  if (!clouds || !forest) return false;
  Canvas canvas(*pad_);
  const auto in_strip = [](std::int64_t left) { return left >= 0 && left + kWidth <= kStripWidth; };

  // Both phases must fit, since the one to show is chosen only afterwards and its window lies up
  // to one column further left.
  if (!clouds_origin_px_ || !in_strip(-(*clouds_origin_px_ + *clouds)) ||
      !in_strip(-(*clouds_origin_px_ + 1 + *clouds))) {
    clouds_origin_px_ = -*clouds - (kStripWidth - kWidth) / 2;
    for (int phase = 0; phase < 2; ++phase) {
      for (int piece = 0; piece < kStripPages; ++piece) {
        DrawCloudsAt(canvas, static_cast<double>(*clouds_origin_px_ + phase + piece * kWidth));
        Keep(*pad_, 0, kCloudsBottom, clouds_[phase], kStripWidth, piece * kWidth);
      }
    }
  }
  // The seam's dots keep to the page's even columns: the copy that moves by
  // an even number of columns.
  const std::int64_t moved = *clouds_origin_px_ + *clouds;
  // Makes cloud_left even in both cases: moved -320 takes phase 0 and moved -321 takes phase 1,
  // each starting at column 320. A negative odd remainder is -1, hence the test against 0.
  const int phase = moved % 2 == 0 ? 0 : 1;
  const std::int64_t cloud_left = -(moved + phase);
  screen.PutPixels(0, 0, kWidth, kCloudRows,
                   std::span(clouds_[phase]).subspan(static_cast<std::size_t>(cloud_left)),
                   kStripWidth);

  if (!forest_origin_px_ || !in_strip(-(*forest_origin_px_ + *forest))) {
    forest_origin_px_ = -*forest - (kStripWidth - kWidth) / 2;
    for (int piece = 0; piece < kStripPages; ++piece) {
      DrawCloudsAt(canvas, 0);  // the sky behind the trees
      DrawForestAt(canvas, static_cast<double>(*forest_origin_px_ + piece * kWidth));
      Keep(*pad_, kCloudRows, kRoofTop - 1, forest_, kStripWidth, piece * kWidth);
    }
  }
  const std::int64_t forest_left = -(*forest_origin_px_ + *forest);
  screen.PutPixels(0, kCloudRows, kWidth, kForestRows,
                   std::span(forest_).subspan(static_cast<std::size_t>(forest_left)), kStripWidth);
  Canvas page(screen);
  // Tips that reach into the cloud rows cannot be in either strip, as clouds and forest scroll by
  // different shifts. They go on after the clouds are copied.
  DrawSpruceTips(page, camera, kCloudRows);
  return true;
}

bool Strips::PutField(Screen& screen, const Camera& camera, const SceneDetail& detail) {
  const std::optional<std::int64_t> offset = FieldOffset(camera, detail);
  if (!offset) return false;
  const std::int64_t left = kFieldZeroColumn - *offset;
  if (left < 0 || left + kWidth > kFieldWidth) return false;  // far beyond the field
  // Counts are folded to 0, 1 or 2, so going from 2 to 5 keeps the strip.
  const int marks = detail.runway_marks <= 0 ? 0 : detail.runway_marks >= 2 ? 2 : 1;
  if (field_marks_ != marks) {
    Canvas canvas(*pad_);
    for (int piece = 0; piece < kFieldPages; ++piece) {
      // Each camera stands one page width further in whole metres. The pieces join without a gap
      // only while kPixelsPerMetre divides kWidth evenly.
      const Camera at(kFieldFirstCamera_m + piece * kWidth / static_cast<int>(kPixelsPerMetre));
      DrawFieldGround(canvas, at, detail);
      Keep(*pad_, kFieldTop, kHeight - 1, field_, kFieldWidth, piece * kWidth);
    }
    field_marks_ = marks;
  }
  screen.PutPixels(0, kFieldTop, kWidth, kFieldRows,
                   std::span(field_).subspan(static_cast<std::size_t>(left)), kFieldWidth);
  // The numbers as Write puts them, each with the grass around it.
  constexpr int kPadPen = 8, kRows = kNumbersBottom - kNumbersTop + 1;
  // A number looks the same wherever the camera is, so its card is drawn once per distance and
  // then only moved.
  ForFieldNumbers(camera, [&](int x_m, double x) {
    const std::string text = std::to_string(x_m);
    const double pen = x - Canvas::TextWidth(text) / 2;
    if (!std::isfinite(pen)) return;
    const int width = static_cast<int>(Canvas::TextWidth(text)) + 3;
    std::vector<std::uint8_t>& card = numbers_[x_m];
    if (card.empty()) {
      Canvas canvas(*pad_);
      DrawNumberOnGrass(canvas, text, kPadPen);
      card.resize(std::size_t(kRows) * width);
      for (int row = 0; row < kRows; ++row) {
        std::memcpy(&card[std::size_t(row) * width],
                    &pad_->page(0)[std::size_t(kNumbersTop + row) * kWidth + kPadPen - 1], width);
      }
    }
    // The card begins one column left of the pen: a pen at 41.6 rounds to 42 and the card goes to
    // column 41.
    screen.PutPixels(static_cast<int>(std::round(pen)) - 1, kNumbersTop, width, kRows, card, width);
  });
  return true;
}

void Strips::PutTitleBar(Screen& screen, const Text& title) {
  // An unset title_ differs from any text, even an empty one, so the first call always draws.
  if (title_ != title) {
    Canvas canvas(*pad_);
    DrawTitleBar(canvas, title);
    Keep(*pad_, 0, kTitleBottom, title_bar_, kWidth, 0);
    title_ = title;
  }
  screen.PutPixels(0, 0, kWidth, kTitleBottom + 1, title_bar_, kWidth);
}

void Strips::PutWindMeter(Screen& screen, double wind_mps) {
  // This has to come before the comparison below: NaN is unequal even to itself and would redraw
  // the meter every frame.
  if (!std::isfinite(wind_mps)) return;  // the meter shows nothing then
  if (wind_mps_ != wind_mps) {
    Canvas canvas(*pad_);
    DrawWindMeter(canvas, wind_mps);
    Keep(*pad_, kMeterTop, kHeight - 1, wind_meter_, kWidth, 0);
    wind_mps_ = wind_mps;
  }
  screen.PutPixels(0, kMeterTop, kWidth, kHeight - kMeterTop, wind_meter_, kWidth);
}

}  // namespace vartola::peli::scene
