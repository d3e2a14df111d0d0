// The intro: a tracer walks along the colour-3 strokes of the title picture on
// the trace page and paints them white, throwing off a yellow spark for every
// pixel; a jump table moves it to the start of each stroke, and from frame
// 1312 on colours 2 and 1 fade in. It runs until a key.
#pragma once

#include "shared/machine.h"
#include "varto/varto_state.h"

namespace vartola {

inline constexpr int kTracePage = 0;
inline constexpr int kComposePage = 1;
inline constexpr int kDisplayPage = 2;

// The whole intro: frames until a key, then the ending.
void PlayIntro(Machine& m, VartoState& v);

// One frame of the intro; true when a key has ended it.
bool IntroFrame(Machine& m, VartoState& v);

// The tracer's part of a frame, which make_logo's check runs too: the frame
// count, the fade and the jump table, then one step along the colour-3
// strokes of the trace page, which it leaves the active page.
void MoveTracer(Screen& s, VartoState& v);
// Whether the tracer stands on a stroke pixel, which the frame then paints.
bool OnStrokePixel(const Screen& s, const VartoState& v);
void PaintTracerPixel(Screen& s, const VartoState& v);

// After the key: the untraced strokes show light grey and the fade completes.
void IntroEnding(Machine& m, VartoState& v);

}  // namespace vartola
