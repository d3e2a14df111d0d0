// One frame of the stadium, back to front: sky, stand, crowd, adverts,
// field, the landing mark, the thrower, the spear, then the screen details.
// The layers live in still_parts.cpp, crowd.cpp, adverts.cpp, thrower.cpp,
// spear.cpp and overlays.cpp; canvas.cpp keeps every drawing
// operation on the page. What only scrolls is put back from the strips
// (strips.cpp); what moves is drawn.
#include "peli/stadium/stadium.h"

#include "peli/stadium/strips.h"

namespace vartola::peli {

using namespace stadium;

Stadium::Stadium() : strips_(std::make_unique<Strips>()) {}
Stadium::~Stadium() = default;

void Stadium::Draw(Screen& screen, const SceneView& view) {
  Canvas canvas(screen);
  const Camera camera(view.camera_x_m);
  if (!strips_->PutSky(screen, camera)) {
    DrawClouds(canvas, CloudShift(camera));
    DrawForest(canvas, ForestShift(camera));
  }
  DrawMasts(canvas, camera);
  if (!strips_->PutStand(screen, camera, view)) {
    DrawStandFront(canvas);
    DrawCrowd(canvas, camera, view);
    if (view.detail.stairs) DrawStairs(canvas, camera);
    if (view.detail.adverts) DrawAdverts(canvas, camera);
  }
  if (!strips_->PutField(screen, camera, view.detail)) DrawField(canvas, camera, view.detail);
  strips_->PutFieldNumbers(screen, camera);
  DrawFieldMarks(canvas, camera, view.field_marks);

  if (view.landing_mark_m) DrawLandingMark(canvas, camera, *view.landing_mark_m);
  const Point2 hand = DrawThrower(canvas, camera, view);
  DrawSpear(canvas, camera, view);
  if (view.arc_deg) {
    DrawArc(canvas, view.spear == SpearState::InHand ? hand : ArcAnchor(camera, view),
            *view.arc_deg, view.arc_angle_written);
  }
  if (view.title) strips_->PutTitleBar(screen, *view.title);
  if (view.wind_mps) strips_->PutWindMeter(screen, *view.wind_mps);
  if (view.notice) DrawNotice(canvas, *view.notice);
  if (view.frames_per_second) DrawFrameRate(canvas, *view.frames_per_second);
}

void DrawSceneLabels(Screen& screen, const SceneView& view) {
  Canvas canvas(screen);
  if (view.notice) DrawNotice(canvas, *view.notice);
  if (view.frames_per_second) DrawFrameRate(canvas, *view.frames_per_second);
}

}  // namespace vartola::peli
