#include "peli/stadium/strips.h"

#include <cmath>
#include <cstring>
#include <span>
#include <string>

namespace vartola::peli::stadium {

namespace {

constexpr int kStripPages = 3;
constexpr int kStripWidth = kStripPages * kWidth;
// Farther out a fractional scroll no longer rounds as one whole shift.
constexpr double kWholeShiftsUpToPx = 3000;

// The whole shift a page scrolled by `shift` shows, as the canvas rounds the
// column of the layer's pixel `whole` (near the page).
std::int64_t WholeShift(double column_of_whole, std::int64_t whole) {
  return whole - Canvas::PixelOf(column_of_whole);
}

// A scroll of exactly half a pixel: a thing left of the page, rounded to
// the nearest pixel, rounds away from it, one column left of the rest.
bool AtHalf(double shift) {
  return shift - std::floor(shift) == 0.5;
}

// Whether whole pixels stand for the scroll: not when it lies too far out,
// nor within a hair of a half pixel, where the layers' sums of fractions
// round up in one place and down in the next.
bool Whole(double shift) {
  const double half_off = std::abs(shift - std::floor(shift) - 0.5);
  return std::abs(shift) < kWholeShiftsUpToPx && (half_off == 0 || half_off > 1e-9);
}

std::span<const std::uint8_t> Rows(const Screen& pad, int top) {
  return std::span(pad.page(0)).subspan(std::size_t(top) * kWidth);
}

}  // namespace

Strip::Strip(int top, int bottom)
    : top_(top), bottom_(bottom), pixels_(std::size_t(bottom - top + 1) * kStripWidth) {}

bool Strip::Holds(std::int64_t shift, const Key& key, bool even) const {
  const std::int64_t left = shift - origin_;
  return key_ == key && left >= 0 && left + kWidth <= kStripWidth && (!even || left % 2 == 0);
}

void Strip::Draw(Screen& pad, std::int64_t shift, const Key& key, int align, const DrawPage& draw) {
  origin_ = shift - (kStripWidth - kWidth) / 2;
  origin_ -= ((origin_ % align) + align) % align;
  for (int piece = 0; piece < kStripPages; ++piece) {
    Canvas canvas(pad);
    draw(canvas, origin_ + piece * kWidth);
    for (int row = top_; row <= bottom_; ++row) {
      std::memcpy(&pixels_[std::size_t(row - top_) * kStripWidth + piece * kWidth],
                  &pad.page(0)[std::size_t(row) * kWidth], kWidth);
    }
  }
  key_ = key;
}

void Strip::Put(Screen& screen, std::int64_t shift) const {
  screen.PutPixels(0, top_, kWidth, bottom_ - top_ + 1,
                   std::span(pixels_).subspan(static_cast<std::size_t>(shift - origin_)),
                   kStripWidth);
}

Strips::Strips()
    : pad_(std::make_unique<Screen>()),
      clouds_{Strip(0, kCloudsBottom), Strip(0, kCloudsBottom)},
      forest_{Strip(kCloudsBottom + 1, kRoofTop - 1), Strip(kCloudsBottom + 1, kRoofTop - 1)},
      stand_{Strip(kRoofTop, kWallBottom), Strip(kRoofTop, kWallBottom)},
      field_{Strip(kFieldTop, kHeight - 1), Strip(kFieldTop, kHeight - 1)},
      title_bar_(std::size_t(kTitleBottom + 1) * kWidth),
      wind_meter_(std::size_t(kHeight - kMeterTop) * kWidth) {
  pad_->SetMode(7);
}

Strip& Strips::Fitting(std::array<Strip, 2>& pair, std::int64_t shift, const Strip::Key& key,
                       bool even, int align, const Strip::DrawPage& draw) {
  Strip* strip = pair[0].Holds(shift, key, even)   ? &pair[0]
                 : pair[1].Holds(shift, key, even) ? &pair[1]
                                                   : nullptr;
  if (strip == nullptr) {
    strip = pair[0].used <= pair[1].used ? &pair[0] : &pair[1];
    strip->Draw(*pad_, shift, key, align, draw);
  }
  strip->used = ++frame_;
  return *strip;
}

void Strips::Redraw(Screen& screen, Window window, const std::function<void(Canvas&)>& draw) {
  Canvas canvas(*pad_, window);
  draw(canvas);
  screen.PutPixels(window.left, window.top, window.right - window.left + 1,
                   window.bottom - window.top + 1, Rows(*pad_, window.top).subspan(window.left),
                   kWidth);
}

bool Strips::PutSky(Screen& screen, const Camera& camera) {
  if (!Whole(CloudShift(camera)) || !Whole(ForestShift(camera))) return false;
  // The seam's dots keep to the page's even columns: the clouds are put
  // from an even column of their strip.
  const double clouds = CloudShift(camera);
  const auto cloud_whole = static_cast<std::int64_t>(std::floor(clouds));
  const std::int64_t cloud_shift = WholeShift(cloud_whole - clouds, cloud_whole);
  Fitting(clouds_, cloud_shift, {}, true, 1, [](Canvas& canvas, std::int64_t shift) {
    DrawClouds(canvas, static_cast<double>(shift));
  }).Put(screen, cloud_shift);
  // A cloud whose edge lies a fraction off the page is left out. (Boxes and
  // rows only: drawn within the window straight onto the page.)
  Canvas cloud_edge(screen, {0, 0, 0, kCloudsBottom});
  DrawClouds(cloud_edge, clouds);

  const double forest = ForestShift(camera);
  const auto forest_whole = static_cast<std::int64_t>(std::floor(forest));
  const std::int64_t forest_shift = WholeShift(forest_whole - forest, forest_whole);
  Fitting(forest_, forest_shift, {}, false, 1, [&](Canvas& canvas, std::int64_t shift) {
    DrawClouds(canvas, 0);  // the plain sky behind the trees
    DrawForest(canvas, static_cast<double>(shift));
  }).Put(screen, forest_shift);
  if (AtHalf(forest)) {  // a spruce left of the page rounds away from it
    Canvas edge(screen, {0, kCloudsBottom + 1, 3, kRoofTop - 1});
    DrawClouds(edge, 0);
    DrawForest(edge, forest);
  }
  // The tallest spruces' tips reach up among the clouds.
  Canvas tips(screen, {0, 0, kWidth - 1, kCloudsBottom});
  DrawForest(tips, forest);
  return true;
}

bool Strips::PutStand(Screen& screen, const Camera& camera, const SceneView& view) {
  const SceneDetail& detail = view.detail;
  const double stand = camera.stand_shift_px();
  if (!Whole(stand)) return false;
  // The wave's raised arms follow the page, not the stand.
  if (detail.crowd > 0 && view.crowd_wave_ticks && *view.crowd_wave_ticks >= 0) return false;
  const auto whole = static_cast<std::int64_t>(std::floor(stand));
  const std::int64_t shift = WholeShift(camera.StandX(static_cast<double>(whole)), whole);
  // The seats' own whole shift against the rest of the stand's.
  const std::int64_t seats = detail.crowd > 0 ? -SeatsOrigin(stand) - shift : 0;
  const Strip::Key key{detail.crowd * 4 + detail.adverts * 2 + detail.stairs,
                       detail.crowd > 0 ? view.crowd_seed : 0, seats};
  SceneView still = view;
  still.crowd_wave_ticks.reset();
  Fitting(stand_, shift, key, false, 1, [&](Canvas& canvas, std::int64_t at) {
    const Camera camera_at = Camera::AtStandShift(static_cast<double>(at));
    DrawStandFront(canvas);
    DrawCrowd(canvas, Camera::AtStandShift(static_cast<double>(at + seats)), still);
    if (detail.stairs) DrawStairs(canvas, camera_at);
    if (detail.adverts) DrawAdverts(canvas, camera_at);
  }).Put(screen, shift);
  if (AtHalf(stand)) {  // a flight or a board's text left of the page rounds away from it
    if (detail.stairs) {
      Canvas edge(screen, {0, kTierTop, kStairsPx - 1, kTierBottom});
      DrawStandFront(edge);
      DrawCrowd(edge, camera, view);
      DrawStairs(edge, camera);
    }
    if (detail.adverts) {
      Redraw(screen, {0, kWallTop, WidestBoardPx(), kWallBottom}, [&](Canvas& canvas) {
        DrawStandFront(canvas);
        DrawAdverts(canvas, camera);
      });
    }
  }
  return true;
}

bool Strips::PutField(Screen& screen, const Camera& camera, const SceneDetail& detail) {
  if (!Whole(camera.ScreenX(0))) return false;
  // The strip is drawn with the camera on whole metres; a metre's pixel is
  // 5 times it, counted from the page's left edge.
  const int marks = detail.runway_marks <= 0 ? 0 : detail.runway_marks >= 2 ? 2 : 1;
  const SceneDetail drawn{marks, 0, false, false};
  constexpr int kPx = static_cast<int>(kPixelsPerMetre);
  const auto metre =
      static_cast<std::int64_t>(std::round((kWidth / 2.0 - camera.ScreenX(0)) / kPx));
  const std::int64_t shift =
      WholeShift(camera.ScreenX(static_cast<double>(metre)), metre * kPx + kWidth / 2);
  Fitting(field_, shift, {marks}, false, kPx, [&](Canvas& canvas, std::int64_t at) {
    DrawField(canvas, Camera(static_cast<double>(at / kPx)), drawn);
  }).Put(screen, shift);
  // A mark a fraction off the page is left out.
  for (const int column : {0, kWidth - 1}) {
    Canvas edge(screen, {column, kFieldTop, column, kHeight - 1});
    DrawField(edge, camera, drawn);
  }
  return true;
}

void Strips::PutFieldNumbers(Screen& screen, const Camera& camera) {
  constexpr int kPen = 8, kRows = kNumbersBottom - kNumbersTop + 1;
  ForFieldNumbers(Canvas(screen), camera, [&](int x_m, double pen) {
    if (!std::isfinite(pen)) return;
    const int width = static_cast<int>(Canvas::TextWidth(std::to_string(x_m))) + 3;
    std::vector<std::uint8_t>& card = numbers_[x_m];
    if (card.empty()) {
      Canvas canvas(*pad_);
      DrawField(canvas, Camera(-1000), {});  // nothing but grass where the numbers stand
      DrawFieldNumber(canvas, x_m, kPen);
      card.resize(std::size_t(kRows) * width);
      for (int row = 0; row < kRows; ++row) {
        std::memcpy(&card[std::size_t(row) * width],
                    &pad_->page(0)[std::size_t(kNumbersTop + row) * kWidth + kPen - 1], width);
      }
    }
    screen.PutPixels(static_cast<int>(pen) - 1, kNumbersTop, width, kRows, card, width);
  });
}

void Strips::PutTitleBar(Screen& screen, const Text& title) {
  if (title_ != title) {
    Canvas canvas(*pad_);
    DrawTitleBar(canvas, title);
    std::memcpy(title_bar_.data(), pad_->page(0).data(), title_bar_.size());
    title_ = title;
  }
  screen.PutPixels(0, 0, kWidth, kTitleBottom + 1, title_bar_, kWidth);
}

void Strips::PutWindMeter(Screen& screen, double wind_mps) {
  if (!std::isfinite(wind_mps)) return;  // the meter shows nothing then
  if (wind_mps_ != wind_mps) {
    Canvas canvas(*pad_);
    DrawWindMeter(canvas, wind_mps);
    std::memcpy(wind_meter_.data(), Rows(*pad_, kMeterTop).data(), wind_meter_.size());
    wind_mps_ = wind_mps;
  }
  screen.PutPixels(0, kMeterTop, kWidth, kHeight - kMeterTop, wind_meter_, kWidth);
}

}  // namespace vartola::peli::stadium
