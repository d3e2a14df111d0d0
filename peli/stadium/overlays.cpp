// The screen details drawn over the stadium: the title bar, the arc from the
// hand, the wind meter, a notice in the middle and the frame rate.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "peli/marked_text.h"
#include "peli/stadium/layers.h"

namespace vartola::peli::stadium {

namespace {

constexpr double kArcRadiusPx = 24, kRayPx = 32;
constexpr int kMeterCentreX = 160;
constexpr double kMeterPxPerMps = 10, kMeterFullMps = 6;
constexpr int kTailWind = kLightGreen, kHeadWind = kLightRed;

}  // namespace

void WriteMarkedCentred(Canvas& canvas, std::string_view text, double x, double baseline_y,
                        int colour) {
  const double left = x - (MarkedLength(text) * kTextAdvance - 1) / 2;
  WalkMarked(
      text, left, kTextAdvance, colour,
      [&](std::string_view run, double at, int c) { canvas.Write(run, at, baseline_y, c); },
      [&](double px, int dy, int c) { canvas.Pixel(px, baseline_y + dy, c); });
}

void DrawTitleBar(Canvas& canvas, const Text& title) {
  canvas.Box(0, 0, kWidth - 1, kTitleBottom, kBlue);
  canvas.Line(0, kTitleBottom, kWidth - 1, kTitleBottom, kLightBlue);
  WriteMarkedCentred(canvas, title, kWidth / 2, 7, kWhite);
}

void DrawArc(Canvas& canvas, Point2 hand, double arc_deg, bool degrees) {
  if (!std::isfinite(arc_deg)) return;
  const double end = std::clamp(arc_deg, 0.0, 90.0);
  const auto at = [&](double deg, double radius) {
    const double a = deg * std::numbers::pi / 180;
    return Point2{hand.x + std::cos(a) * radius, hand.y - std::sin(a) * radius};
  };
  // The quarter the arc may reach, dotted, then the arc grown so far.
  for (double deg = 0; deg <= 90; deg += 10) {
    const Point2 p = at(deg, kArcRadiusPx);
    canvas.Pixel(p.x, p.y, kLightGrey);
  }
  Point2 from = at(0, kArcRadiusPx);
  for (double deg = 3; deg < end + 3; deg += 3) {
    const Point2 to = at(std::min(deg, end), kArcRadiusPx);
    canvas.Line(from.x, from.y, to.x, to.y, kYellow);
    from = to;
  }
  const Point2 ray = at(end, kRayPx);
  canvas.Line(hand.x, hand.y, ray.x, ray.y, kYellow);
  if (degrees) {
    // Right of the arc at the hand's height, on a dark board of its own so
    // that it reads over the field and the adverts alike.
    const Text text = std::to_string(std::lround(end)) + kDegreeSign;
    const double left = hand.x + kRayPx + 4, width = MarkedLength(text) * kTextAdvance;
    canvas.Box(left - 1, hand.y - 3, left + width, hand.y + 3, kBlack);
    WriteMarkedCentred(canvas, text, left + width / 2, hand.y + 2, kYellow);
  }
}

Text WindText(double wind_mps) {
  const long tenths = std::lround(std::min(std::abs(wind_mps), 999.0) * 10);
  // "MYÖTÄ" tail wind, "VASTA" head wind, "TYYNI" when it rounds to nothing.
  const char* word = tenths == 0 ? "TYYNI" : wind_mps > 0 ? "MY\x99T\x8E" : "VASTA";
  return std::string(word) + " " + std::to_string(tenths / 10) + "," + std::to_string(tenths % 10) +
         " M/S";
}

void DrawWindMeter(Canvas& canvas, double wind_mps) {
  if (!std::isfinite(wind_mps)) return;
  canvas.Box(0, kMeterTop, kWidth - 1, kHeight - 1, kBlack);
  canvas.Line(0, kMeterTop, kWidth - 1, kMeterTop, kDarkGrey);
  canvas.Write("TUULI", 62, 197, kLightGrey);
  const int half = static_cast<int>(kMeterFullMps * kMeterPxPerMps);
  canvas.Box(kMeterCentreX - half - 1, 192, kMeterCentreX + half + 1, 196, kDarkGrey);
  const double reach = std::clamp(wind_mps, -kMeterFullMps, kMeterFullMps) * kMeterPxPerMps;
  const int colour = wind_mps > 0 ? kTailWind : kHeadWind;
  if (std::abs(reach) >= 0.5) {
    canvas.Box(kMeterCentreX, 193, kMeterCentreX + reach, 195, colour);
  }
  for (int m = -6; m <= 6; m += 2) {
    const double x = kMeterCentreX + m * kMeterPxPerMps;
    canvas.Line(x, 191, x, 191, kLightGrey);
  }
  canvas.Line(kMeterCentreX, 190, kMeterCentreX, 198, kWhite);
  canvas.Write(WindText(wind_mps), kMeterCentreX + half + 8, 197,
               std::abs(reach) >= 0.5 ? colour : 15);
}

void DrawNotice(Canvas& canvas, const Text& notice) {
  const int width = static_cast<int>(std::min(Canvas::TextWidth(notice) + 14.0, double(kWidth)));
  const int left = (kWidth - width) / 2;
  // A black board in the middle of the page, yellow lines above and below.
  constexpr int kTop = kHeight / 2 - 7, kBottom = kHeight / 2 + 7;
  canvas.Box(left, kTop, left + width - 1, kBottom, kBlack);
  canvas.Box(left + 1, kTop + 1, left + width - 2, kTop + 1, kYellow);
  canvas.Box(left + 1, kBottom - 1, left + width - 2, kBottom - 1, kYellow);
  canvas.WriteCentred(notice, kWidth / 2, kBottom - 4, kWhite);
}

void DrawFrameRate(Canvas& canvas, int frames_per_second) {
  const std::string text = std::to_string(std::clamp(frames_per_second, -999, 9999));
  const int width = static_cast<int>(Canvas::TextWidth(text));
  canvas.Box(kWidth - width - 4, 0, kWidth - 1, 8, kBlack);
  canvas.Write(text, kWidth - width - 2, 7, kYellow);
}

}  // namespace vartola::peli::stadium
