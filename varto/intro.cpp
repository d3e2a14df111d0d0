// Each frame: the tracer takes one step on the trace page (page 0), the trace
// page is copied onto the compose page (page 1), the sparks are moved and
// drawn there, and the compose page is copied onto the display page (page 2),
// so the user only ever sees whole frames. Only then does the tracer paint the
// stroke pixel it stands on and throw its spark, which first shows a frame
// later. The sparks live only on the compose page.
#include "varto/intro.h"

#include <array>

#include "varto/strokes.h"

namespace vartola {

namespace {

constexpr int kStrokeColour = 3;
constexpr int kSparkColour = 14;
constexpr int kTraceColour = 15;

constexpr float kScreenBottom = 200;  // a spark at or below it has stopped
constexpr float kDrag = 0.01f;
constexpr float kPull = 0.1f;
// Intended: the spark slot wraps at 100, so slot 100 never gets a spark.
constexpr float kSparkSlotWrap = 100;

// Entry 2 shows the fade level, entry 1 half of it (the screen rounds the
// half to even: 0, 1, 2, 2, 2, 3, 4, ...).
void ShowFade(Screen& s, float fade) {
  s.SetDacColour(2, fade, fade, fade);
  const float half = fade / 2;
  s.SetDacColour(1, half, half, half);
}

void StepTracer(Screen& s, VartoState& v) {
  for (const Offset& o : kProbeOrder) {
    if (s.GetPixel(v.tracer_x + o.dx, v.tracer_y + o.dy) == kStrokeColour) {
      v.tracer_x += o.dx;
      v.tracer_y += o.dy;
      return;
    }
  }
}

void MoveSpark(Screen& s, Spark& spark) {
  if (!(spark.py < kScreenBottom)) return;
  // Intended: a spark at rest horizontally swings between -0.01 and 0 and so
  // drifts left by 0.01 every two frames.
  spark.vx = spark.vx < 0 ? spark.vx + kDrag : spark.vx - kDrag;
  spark.vy += kPull;
  spark.px += spark.vx;
  spark.py += spark.vy;
  // A spark is never drawn over a stroke pixel, so it never gives one away.
  if (s.GetPixel(spark.px, spark.py) != kStrokeColour) s.SetPixel(spark.px, spark.py, kSparkColour);
}

void ThrowSpark(Machine& m, VartoState& v) {
  v.spark_slot += 1;
  if (v.spark_slot == kSparkSlotWrap) v.spark_slot = 0;
  Spark& spark = v.sparks[Whole(v.spark_slot)];
  const float r1 = m.NextRandom();
  spark.vx = static_cast<float>(Floor(4 * r1) - 2);
  const float r2 = m.NextRandom();
  spark.vy = -static_cast<float>(Floor(3 * r2));
  spark.px = v.tracer_x;
  spark.py = v.tracer_y;
}

}  // namespace

void MoveTracer(Screen& s, VartoState& v) {
  v.frame += 1;
  if (v.frame >= kFadeFirstFrame && v.fade < kFadeTop) {
    v.fade += 1;
    ShowFade(s, v.fade);
  }
  for (const StrokeStart& jump : kJumps) {
    if (v.frame == jump.frame) {
      v.tracer_x = jump.x;
      v.tracer_y = jump.y;
    }
  }

  // Intended: the tracer steps before it paints, so a stroke pixel that it
  // jumps onto is left for later when it has an unpainted neighbour.
  s.SetPages(kTracePage, kDisplayPage);
  StepTracer(s, v);
}

bool OnStrokePixel(const Screen& s, const VartoState& v) {
  return s.GetPixel(v.tracer_x, v.tracer_y) == kStrokeColour;
}

void PaintTracerPixel(Screen& s, const VartoState& v) {
  s.SetPages(kTracePage, kDisplayPage);
  s.SetPixel(v.tracer_x, v.tracer_y, kTraceColour);
}

bool IntroFrame(Machine& m, VartoState& v) {
  Screen& s = m.screen;
  MoveTracer(s, v);

  s.CopyPage(kTracePage, kComposePage);
  s.SetPages(kComposePage, kDisplayPage);
  for (Spark& spark : v.sparks) MoveSpark(s, spark);
  s.CopyPage(kComposePage, kDisplayPage);

  // Sparks are never drawn on colour 3, so this reads the trace page's pixel.
  if (OnStrokePixel(s, v)) {
    ThrowSpark(m, v);
    PaintTracerPixel(s, v);
  }

  // Any key ends the intro, F1 too: the game is started only by the next key.
  return !m.PollKey().empty();
}

void IntroEnding(Machine& m, VartoState& v) {
  Screen& s = m.screen;
  s.SetPages(kTracePage, kDisplayPage);
  s.SetDacColour(kStrokeColour, 60, 60, 60);
  // Intended: the body runs at least once, so after a finished fade the level
  // goes on to 51 (entry 1 to 26).
  do {
    v.fade += 1;
    ShowFade(s, v.fade);
    s.CopyPage(kTracePage, kDisplayPage);
  } while (v.fade < kFadeTop);
}

void PlayIntro(Machine& m, VartoState& v) {
  while (!IntroFrame(m, v)) {
  }
  IntroEnding(m, v);
}

}  // namespace vartola
