// The advertisement boards on the wall in front of the stand: the game's own
// home page and a few made-up Finnish shops, board after board along the
// whole stand.
#include <array>
#include <cmath>
#include <string_view>

#include "peli/scene_parts.h"
#include "shared/game_texts.h"

namespace vartola::peli::scene {

namespace {

struct Advert {
  std::string_view text;
  int board, ink;
};
constexpr std::array<Advert, 8> kAdverts = {{
    {kHomePageLine.substr(7), 1, 15},  // without "HTTP://"
    {"MAKKARA-MATTI", 14, 4},
    {"SAUNA-SEPPO KY", 4, 15},
    {"KAHVILA KUPPI", 15, 1},
    {"KEIH\x8ES-KAUPPA", 0, 14},
    {"RUISLEIP\x8E RUUTU", 6, 15},
    {"PUUKKOPAJA TER\x8EV\x8E", 5, 15},
    {"KALAKUKKO KUOPIO", 3, 0},
}};
constexpr int kPaddingPx = 4, kGapPx = 6;

constexpr int BoardWidth(const Advert& advert) {
  return static_cast<int>(advert.text.size()) * kTextAdvance - 1 + 2 * kPaddingPx;
}
constexpr int PeriodPx() {
  int total = 0;
  for (const Advert& advert : kAdverts) total += BoardWidth(advert) + kGapPx;
  return total;
}

}  // namespace

void DrawAdverts(Canvas& canvas, const Camera& camera) {
  constexpr int kPeriodPx = PeriodPx();
  const double shift = camera.stand_shift_px();
  const double base = std::floor(shift / kPeriodPx) * kPeriodPx;
  for (double period = base; period < shift + kWidth; period += kPeriodPx) {
    double u = period;
    for (const Advert& advert : kAdverts) {
      const int width = BoardWidth(advert);
      const double x = camera.StandX(u);
      if (x + width >= 0 && x < kWidth) {
        canvas.Box(x, kWallTop + 1, x + width - 1, kWallBottom - 1, advert.board);
        canvas.Write(advert.text, x + kPaddingPx, kWallBottom - 4, advert.ink);
      }
      u += width + kGapPx;
    }
  }
}

}  // namespace vartola::peli::scene
