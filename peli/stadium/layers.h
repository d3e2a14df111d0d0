// The layers of the stadium picture, drawn back to front by Stadium::Draw: the
// sky, the stand with its crowd, stairs and adverts, the field with the
// runway and its marks, the thrower and the spear, then the screen details.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "peli/stadium/canvas.h"
#include "peli/stadium/stadium.h"

namespace vartola::peli::stadium {

// Rows of the stand, top to bottom.
inline constexpr int kRoofTop = 70, kRoofBottom = 77;
inline constexpr int kTierTop = 78;  // the first row of seats
inline constexpr int kTierRows = 7, kTierPitch = 7;
inline constexpr int kTierBottom = kTierTop + kTierRows * kTierPitch - 1;  // 126
inline constexpr int kWallTop = kTierBottom + 1, kWallBottom = 140;        // the adverts' wall
inline constexpr int kFieldTop = kWallBottom + 1;
// The runway and the sector seen from the side: a band around the ground row.
inline constexpr int kBandTop = 166, kBandBottom = 178;
// The screen details that cover whole rows: the title bar at the top, the
// wind meter at the bottom.
inline constexpr int kTitleBottom = 10;
inline constexpr int kMeterTop = 189;
// The stand repeats in sections, each with a flight of stairs at its start.
inline constexpr int kSectionPx = 96, kStairsPx = 8;

struct Point2 {
  double x = 0, y = 0;
};

// The sky: the two blues with the clouds (rows 0 to kCloudsBottom), then the
// forest's spruces over it, each scrolled by its own shift of whole or
// fractional pixels.
inline constexpr int kCloudsBottom = 53;
double CloudShift(const Camera& camera);
double ForestShift(const Camera& camera);
void DrawClouds(Canvas& canvas, double shift_px);
void DrawForest(Canvas& canvas, double shift_px);
// The floodlight masts over the sky, then the stand's roof, tiers and wall.
void DrawMasts(Canvas& canvas, const Camera& camera);
void DrawStandFront(Canvas& canvas);
void DrawCrowd(Canvas& canvas, const Camera& camera, const SceneView& view);
// Where the seats put the stand's pixel 0 on the page: every row counts its
// seats from the one at the page's left edge and rounds as that one does,
// which at a half pixel is one column left of the rest of the stand.
std::int64_t SeatsOrigin(double shift_px);
// A flight of stairs at the start of every section, over the seats.
void DrawStairs(Canvas& canvas, const Camera& camera);
void DrawAdverts(Canvas& canvas, const Camera& camera);
int WidestBoardPx();
// The grass, the runway and the sector with their marks.
void DrawField(Canvas& canvas, const Camera& camera, const SceneDetail& detail);
// The distance numbers over the field, each with its metres and the column
// of its pen; they stand above the runway, over nothing but grass (the rows
// kNumbersTop..kNumbersBottom, a column either side).
void ForFieldNumbers(const Canvas& canvas, const Camera& camera,
                     const std::function<void(int, double)>& each);
void DrawFieldNumber(Canvas& canvas, int x_m, double pen_x);
inline constexpr int kNumbersBaseline = kBandTop - 3;
inline constexpr int kNumbersTop = kNumbersBaseline - kTextHeight - 2;  // the dots of Ä and Ö
inline constexpr int kNumbersBottom = kNumbersBaseline + 1;

// Draws the thrower (and the spear while he holds it); gives the hand's place.
Point2 DrawThrower(Canvas& canvas, const Camera& camera, const SceneView& view);
// Where the hand stands while the arc grows: the arc's centre also after the
// release, so that it stays put while the arm swings through.
Point2 ArcAnchor(const Camera& camera, const SceneView& view);
void DrawSpear(Canvas& canvas, const Camera& camera, const SceneView& view);
// The spear at its grip (the centre of mass), pointing tilt_deg up from level.
void DrawSpearShape(Canvas& canvas, Point2 grip, double tilt_deg);
void DrawLandingMark(Canvas& canvas, const Camera& camera, double landing_m);
void DrawFieldMarks(Canvas& canvas, const Camera& camera, const std::vector<FieldMark>& marks);
// A marked text (its signs and a computer player's number) centred on x.
void WriteMarkedCentred(Canvas& canvas, std::string_view text, double x, double baseline_y,
                        int colour);

// With degrees, its angle is written at its end: "36°".
void DrawArc(Canvas& canvas, Point2 hand, double arc_deg, bool degrees = false);
void DrawTitleBar(Canvas& canvas, const Text& title);
void DrawWindMeter(Canvas& canvas, double wind_mps);
void DrawNotice(Canvas& canvas, const Text& notice);
void DrawFrameRate(Canvas& canvas, int frames_per_second);

// The wind meter's words: "MYÖTÄ 2,4 M/S".
Text WindText(double wind_mps);

}  // namespace vartola::peli::stadium
