// One frame of the stadium, back to front: sky, stand, crowd, adverts,
// field, the landing mark, the thrower, the spear, then the screen details.
// The layers live in stadium.cpp, crowd.cpp, adverts.cpp, thrower.cpp,
// spear.cpp and scene_overlays.cpp; scene_canvas.cpp keeps every drawing
// operation on the page. DrawScene puts back what scene_cache.cpp keeps and
// draws the rest; DrawSceneDirect draws every layer.
#include "peli/stadium/scene.h"

#include "peli/stadium/scene_cache.h"
#include "peli/stadium/scene_parts.h"

namespace vartola::peli {

namespace {

using namespace scene;

// The thrower, the spear, the arc: what moves in every frame.
void DrawFigures(Canvas& canvas, const Camera& camera, const SceneView& view) {
  if (view.landing_mark_m) DrawLandingMark(canvas, camera, *view.landing_mark_m);
  const Point2 hand = DrawThrower(canvas, camera, view);
  DrawSpear(canvas, camera, view);
  if (view.arc_deg) {
    DrawArc(canvas, view.spear == SpearState::InHand ? hand : ArcAnchor(camera, view),
            *view.arc_deg);
  }
}

}  // namespace

Stadium::Stadium() : strips_(std::make_unique<Strips>()) {}
Stadium::~Stadium() = default;

void Stadium::Draw(Screen& screen, const SceneView& view) {
  Strips& cache = *strips_;
  Canvas canvas(screen);
  const Camera camera(view.camera_x_m);
  if (!cache.PutSky(screen, camera)) DrawSky(canvas, camera);
  DrawMasts(canvas, camera);
  if (!cache.PutStand(screen, camera, view)) {
    DrawStandFront(canvas, camera);
    DrawCrowd(canvas, camera, view);
    if (view.detail.stairs) DrawStairs(canvas, camera);
    if (view.detail.adverts) DrawAdverts(canvas, camera);
  }
  if (!cache.PutField(screen, camera, view.detail)) DrawField(canvas, camera, view.detail);
  DrawFigures(canvas, camera, view);
  if (view.title) cache.PutTitleBar(screen, *view.title);
  if (view.wind_mps) cache.PutWindMeter(screen, *view.wind_mps);
  if (view.notice) DrawNotice(canvas, *view.notice);
  if (view.frames_per_second) DrawFrameRate(canvas, *view.frames_per_second);
}

namespace scene {

void DrawSceneDirect(Screen& screen, const SceneView& view) {
  Canvas canvas(screen);
  const Camera camera(view.camera_x_m);
  DrawSky(canvas, camera);
  DrawStand(canvas, camera);
  DrawCrowd(canvas, camera, view);
  if (view.detail.stairs) DrawStairs(canvas, camera);
  if (view.detail.adverts) DrawAdverts(canvas, camera);
  DrawField(canvas, camera, view.detail);
  DrawFigures(canvas, camera, view);
  if (view.title) DrawTitleBar(canvas, *view.title);
  if (view.wind_mps) DrawWindMeter(canvas, *view.wind_mps);
  if (view.notice) DrawNotice(canvas, *view.notice);
  if (view.frames_per_second) DrawFrameRate(canvas, *view.frames_per_second);
}

}  // namespace scene

}  // namespace vartola::peli
