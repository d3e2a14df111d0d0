// The layers of the stadium picture, drawn back to front by DrawScene: the
// sky, the stand with its crowd, stairs and adverts, the field with the
// runway and its marks, the thrower and the spear, then the screen details.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "peli/stadium/scene.h"
#include "peli/stadium/scene_canvas.h"

namespace vartola::peli::scene {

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

// The whole frame drawn layer by layer, every time: what DrawScene's cached
// layers must always match.
void DrawSceneDirect(Screen& screen, const SceneView& view);

// The sky: the two blues with the clouds (rows 0 to kCloudsBottom), then the
// forest's spruces over it, each scrolled by its own shift.
inline constexpr int kCloudsBottom = 53;
void DrawSky(Canvas& canvas, const Camera& camera);
void DrawCloudsAt(Canvas& canvas, double shift_px);
void DrawForestAt(Canvas& canvas, double shift_px);
// The tops of the spruces that rise above the given row.
void DrawSpruceTips(Canvas& canvas, const Camera& camera, int above_row);
// The floodlight masts over the sky, then the stand's roof, tiers and wall.
void DrawStand(Canvas& canvas, const Camera& camera);
void DrawMasts(Canvas& canvas, const Camera& camera);
void DrawStandFront(Canvas& canvas, const Camera& camera);
void DrawCrowd(Canvas& canvas, const Camera& camera, const SceneView& view);
// A flight of stairs at the start of every section, over the seats.
void DrawStairs(Canvas& canvas, const Camera& camera);
void DrawAdverts(Canvas& canvas, const Camera& camera);

// Where the stand's layers put things, as screen column minus place along
// the stand, for the cache of the stand: the seats' offset when every row
// has the same; whether every flight and every board on the page stands at
// the given offset. A board's text rounds on its own: half a pixel left of
// the page it may stand one pixel off its board's offset, and then the
// board is drawn again over the copy.
std::optional<std::int64_t> CrowdOffset(const Camera& camera);
// The same for the clouds and the spruces, each against its own shift
// (given back): the offset when every one drawn stands at it.
std::optional<std::int64_t> CloudOffset(const Camera& camera, double& shift_px);
std::optional<std::int64_t> SpruceOffset(const Camera& camera, double& shift_px);
bool StairsAt(const Camera& camera, std::int64_t offset_px);
bool AdvertBoardsAt(const Camera& camera, std::int64_t offset_px);
void RedrawAdvertsOff(Canvas& canvas, const Camera& camera, std::int64_t offset_px);
void DrawField(Canvas& canvas, const Camera& camera, const SceneDetail& detail);
// The field without the distance numbers, the numbers' places, and where the
// field's lines and marks stand against its strip (the screen column of the
// foul line, when every one stands where it says).
void DrawFieldGround(Canvas& canvas, const Camera& camera, const SceneDetail& detail);
inline constexpr int kNumbersBaseline = kBandTop - 3;
// The rows a number's glyphs may touch: above it and below it only grass.
inline constexpr int kNumbersTop = kNumbersBaseline - kTextHeight - 2;
inline constexpr int kNumbersBottom = kNumbersBaseline + 1;
// A distance number on its grass, its pen at pen_x.
void DrawNumberOnGrass(Canvas& canvas, std::string_view text, int pen_x);
void ForFieldNumbers(const Camera& camera, const std::function<void(int, double)>& each);
std::optional<std::int64_t> FieldOffset(const Camera& camera, const SceneDetail& detail);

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

}  // namespace vartola::peli::scene
