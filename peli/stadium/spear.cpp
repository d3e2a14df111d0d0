// The spear in flight and landed, its shadow on the field, and the mark
// where it came down. The spear is drawn at the figures' scale; its height
// is lifted near the hand so that it leaves the thrower's hand and meets
// the ground where it lands.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "peli/stadium/layers.h"

namespace vartola::peli::stadium {

namespace {

constexpr double kTipPx = 10, kTailPx = 15;  // from the grip
constexpr double kReleaseHeight_m = 1.8;
constexpr double kHandLiftPx = 20;  // the figure's hand over the world's 1.8 m
constexpr int kShaft = kWhite, kEdge = kLightGrey, kPoint = kBlack, kCord = kBrown,
              kShadow = kBlack;

double SpearRow(double y_m) {
  if (std::isnan(y_m)) return Camera::RowAt(y_m);
  const double lift = kHandLiftPx * std::clamp(y_m / kReleaseHeight_m, 0.0, 1.0);
  return Camera::RowAt(std::clamp(y_m, -1e9, 1e9) * kPixelsPerMetre + lift);
}

Point2 Direction(double tilt_deg) {
  const double t = (std::isfinite(tilt_deg) ? tilt_deg : 0) * std::numbers::pi / 180;
  return {std::cos(t), -std::sin(t)};
}

}  // namespace

void DrawSpearShape(Canvas& canvas, Point2 grip, double tilt_deg) {
  const Point2 d = Direction(tilt_deg);
  const Point2 tip = {grip.x + d.x * kTipPx, grip.y + d.y * kTipPx};
  // A grey edge under the shaft makes it two pixels thick.
  canvas.Line(grip.x - d.x * kTailPx, grip.y - d.y * kTailPx + 1, tip.x, tip.y + 1, kEdge);
  canvas.Line(grip.x - d.x * kTailPx, grip.y - d.y * kTailPx, tip.x, tip.y, kShaft);
  canvas.Line(tip.x - d.x * 2, tip.y - d.y * 2, tip.x, tip.y, kPoint);
  canvas.Line(grip.x - d.x, grip.y - d.y, grip.x + d.x, grip.y + d.y, kCord);
}

void DrawSpear(Canvas& canvas, const Camera& camera, const SceneView& view) {
  if (view.spear == SpearState::InHand) return;
  if (view.spear == SpearState::Flying) {
    const double x = camera.ScreenX(view.spear_x_m);
    const double shadow = kTailPx * std::abs(Direction(view.spear_tilt_deg).x);
    canvas.Line(x - shadow, kGroundY + 3, x + shadow * kTipPx / kTailPx, kGroundY + 3, kShadow);
    DrawSpearShape(canvas, {x, SpearRow(view.spear_y_m)}, view.spear_tilt_deg);
    return;
  }
  // Landed: stuck in the ground at the mark when it came down tip first
  // (pointing down), lying flat when its tail came down first.
  const double tip_m = view.landing_mark_m.value_or(
      view.spear_x_m + std::cos(view.spear_tilt_deg * std::numbers::pi / 180));
  const double tip_x = camera.ScreenX(tip_m);
  const double tilt = std::isfinite(view.spear_tilt_deg) ? view.spear_tilt_deg : 0;
  if (tilt > 0) {
    canvas.Line(tip_x - kTipPx - kTailPx, kGroundY + 1, tip_x, kGroundY + 1, kShaft);
    canvas.Line(tip_x - 2, kGroundY + 1, tip_x, kGroundY + 1, kPoint);
    return;
  }
  const Point2 d = Direction(std::clamp(tilt, -80.0, -20.0));    // stuck, also when it skimmed in
  const Point2 tip = {tip_x + d.x * 3, kGroundY + 1 + d.y * 3};  // into the ground
  const double length = kTipPx + kTailPx;
  canvas.Line(tip.x - d.x * length, tip.y - d.y * length, tip.x - d.x * 3, tip.y - d.y * 3, kShaft);
  canvas.Line(tip.x - d.x * (kTipPx + 1), tip.y - d.y * (kTipPx + 1), tip.x - d.x * (kTipPx - 1),
              tip.y - d.y * (kTipPx - 1), kCord);
}

void DrawFieldMarks(Canvas& canvas, const Camera& camera, const std::vector<FieldMark>& marks) {
  // A dotted line across the field's near edge and its label under it, on
  // the grass; a label that would meet the one before stands right of it.
  double free_from = -1e9;
  for (const FieldMark& mark : marks) {
    if (!std::isfinite(mark.x_m)) continue;
    const double x = camera.ScreenX(mark.x_m);
    for (int y = kGroundY - 2; y <= kGroundY + 6; y += 2) canvas.Pixel(x, y, mark.colour);
    const double width = Canvas::TextWidth(mark.label);
    const double left = std::max(x - width / 2, free_from);
    canvas.Write(mark.label, left, kGroundY + 14, mark.colour);
    free_from = left + width + 5;
  }
}

void DrawLandingMark(Canvas& canvas, const Camera& camera, double landing_m) {
  const double x = camera.ScreenX(landing_m);
  canvas.Line(x, kGroundY - 9, x, kGroundY + 2, kWhite);
  canvas.Box(x + 1, kGroundY - 9, x + 5, kGroundY - 6, kLightRed);
  canvas.Pixel(x + 6, kGroundY - 8, kLightRed);
}

}  // namespace vartola::peli::stadium
