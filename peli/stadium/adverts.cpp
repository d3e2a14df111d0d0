// The advertisement boards on the wall in front of the stand: the game's own
// home page and a few made-up Finnish shops, board after board along the
// whole stand.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "peli/stadium/layers.h"
#include "shared/game_texts.h"

namespace vartola::peli::stadium {

namespace {

struct Advert {
  std::string_view text;
  int board, ink;
};
constexpr std::array<Advert, 8> kAdverts = {{
    {kHomePageLine.substr(7), kBlue, kWhite},  // without "HTTP://"
    {"MAKKARA-MATTI", kYellow, kRed},
    {"SAUNA-SEPPO KY", kRed, kWhite},
    {"KAHVILA KUPPI", kWhite, kBlue},
    {"KEIH\x8ES-KAUPPA", kBlack, kYellow},
    {"RUISLEIP\x8E RUUTU", kBrown, kWhite},
    {"PUUKKOPAJA TER\x8EV\x8E", kMagenta, kWhite},
    {"KALAKUKKO KUOPIO", kCyan, kBlack},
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

namespace {

// Each board on the page (or touching it): the advert and its left column.
template <typename Each>
void ForVisibleBoards(const Camera& camera, Each each) {
  constexpr int kPeriodPx = PeriodPx();
  const double shift = camera.stand_shift_px();
  const double base = std::floor(shift / kPeriodPx) * kPeriodPx;
  for (double period = base; period < shift + kWidth; period += kPeriodPx) {
    double u = period;
    for (const Advert& advert : kAdverts) {
      const int width = BoardWidth(advert);
      const double x = camera.StandX(u);
      if (x + width >= 0 && x < kWidth) each(advert, x);
      u += width + kGapPx;
    }
  }
}

}  // namespace

void DrawAdverts(Canvas& canvas, const Camera& camera) {
  const Window& window = canvas.window();
  ForVisibleBoards(camera, [&](const Advert& advert, double x) {
    const int width = BoardWidth(advert);
    if (x + width < window.left || x - 1 > window.right) return;
    canvas.Box(x, kWallTop + 1, x + width - 1, kWallBottom - 1, advert.board);
    canvas.Write(advert.text, x + kPaddingPx, kWallBottom - 4, advert.ink);
  });
}

int WidestBoardPx() {
  int widest = 0;
  for (const Advert& advert : kAdverts) widest = std::max(widest, BoardWidth(advert));
  return widest;
}

}  // namespace vartola::peli::stadium
