// The people in the stand: one seat every few pixels on each row, and for
// each seat a look taken from the table by a hash of the crowd's seed and
// the seat, so that the same seed always seats the same crowd. A half stand
// leaves about every other seat empty. After a long throw a wave of raised
// arms runs along the stand.
#include <array>
#include <cmath>
#include <cstdint>

#include "peli/stadium/layers.h"
#include "shared/refresh_rate.h"

namespace vartola::peli::stadium {

namespace {

constexpr int kSeatPitchPx = 4;
constexpr int kWavePassTicks = kRefreshHz;  // the wave's front crosses the page once a second

struct Look {
  int skin, hair, shirt;  // hair of the skin's colour: none drawn
};
// Shirts of every colour but yellow.
constexpr std::array<Look, 16> kLooks = {{
    {kLightRed, kBrown, kRed},
    {kBrown, kBlack, kWhite},
    {kLightRed, kYellow, kBlue},
    {kLightRed, kLightRed, kLightGreen},
    {kBrown, kDarkGrey, kLightRed},
    {kLightRed, kBrown, kLightBlue},
    {kLightRed, kWhite, kMagenta},
    {kBrown, kBrown, kLightCyan},
    {kLightRed, kYellow, kLightMagenta},
    {kLightRed, kLightRed, kGreen},
    {kBrown, kBlack, kCyan},
    {kLightRed, kDarkGrey, kWhite},
    {kLightRed, kLightRed, kLightGrey},
    {kLightRed, kYellow, kRed},
    {kBrown, kBrown, kLightBlue},
    {kLightRed, kBrown, kBlack},
}};
// One in this many holds up a flag: white with a blue cross.
constexpr std::uint32_t kFlagOneIn = 37;
constexpr int kSeatsBeforePage = 2;  // a flag reaches 9 pixels right of its seat

std::uint32_t SeatHash(int seed, int row, std::int64_t seat) {
  std::uint64_t h =
      static_cast<std::uint64_t>(static_cast<std::uint32_t>(seed)) * 0x9E3779B97F4A7C15u;
  h ^= static_cast<std::uint64_t>(seat) * 0xC2B2AE3D27D4EB4Fu + static_cast<std::uint64_t>(row);
  h ^= h >> 31;
  h *= 0xBF58476D1CE4E5B9u;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h >> 16);
}

void DrawFlag(Canvas& canvas, int x, int top) {
  canvas.Line(x + 3, top - 5, x + 3, top + 1, kLightGrey);
  canvas.Box(x + 4, top - 5, x + 9, top - 2, kWhite);
  canvas.Line(x + 6, top - 5, x + 6, top - 2, kBlue);
  canvas.Line(x + 4, top - 4, x + 9, top - 4, kBlue);
}

struct Seat {
  std::int64_t seat;
  int x;
};

// The first seat of a row at or just left of the page's left edge.
Seat FirstSeat(double shift, int row) {
  const int row_offset = (row % 2) * (kSeatPitchPx / 2);
  const auto first = static_cast<std::int64_t>(std::floor((shift - row_offset) / kSeatPitchPx));
  const int first_x =
      static_cast<int>(std::lround(static_cast<double>(first * kSeatPitchPx + row_offset) - shift));
  return {first, first_x};
}

}  // namespace

std::int64_t SeatsOrigin(double shift_px) {
  const auto [first, first_x] = FirstSeat(shift_px, 0);
  return first_x - first * kSeatPitchPx;
}

void DrawCrowd(Canvas& canvas, const Camera& camera, const SceneView& view) {
  const SceneDetail& detail = view.detail;
  if (detail.crowd <= 0) return;
  const bool full = detail.crowd >= 2;
  const bool waving = view.crowd_wave_ticks && *view.crowd_wave_ticks >= 0;
  // The wave's front runs from left to right across the page, again and
  // again while it lasts.
  const int front_x =
      waving ? -24 + (kWidth + 48) * (*view.crowd_wave_ticks % kWavePassTicks) / kWavePassTicks
             : -1000;
  const double shift = camera.stand_shift_px();
  for (int row = 0; row < kTierRows; ++row) {
    const int top = kTierTop + row * kTierPitch;
    const auto [first, first_x] = FirstSeat(shift, row);
    // From two seats off the page: their flags reach onto it.
    std::int64_t seat = first - kSeatsBeforePage;
    const int end = canvas.window().right + 1;
    for (int x = first_x - kSeatsBeforePage * kSeatPitchPx; x < end; x += kSeatPitchPx, ++seat) {
      const std::uint32_t h = SeatHash(view.crowd_seed, row, seat);
      if (!full && (h & 0x100) == 0) continue;
      const Look& look = kLooks[h % kLooks.size()];
      // Cheering, one jumps up a pixel with both arms raised.
      const bool cheering = x <= front_x && x > front_x - 40;
      const int y = top - (cheering ? 1 : 0);
      canvas.SmallBox(x, y, x + 1, y + 1, look.skin);
      if (look.hair != look.skin) canvas.SmallPixel(x, y, look.hair);
      canvas.SmallBox(x, y + 2, x + 2, y + 4, look.shirt);
      if (cheering) {
        canvas.Line(x - 1, y - 2, x - 1, y + 1, look.skin);
        canvas.Line(x + 3, y - 2, x + 3, y + 1, look.skin);
      }
      if ((h >> 12) % kFlagOneIn == 0 && row > 0) DrawFlag(canvas, x, top);
    }
  }
}

}  // namespace vartola::peli::stadium
