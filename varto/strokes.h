// The intro's walk over the title picture, as data: where each stroke begins
// and at which frame, the neighbours the tracer tries, and the frames of the
// fade. The start program, make_logo's check of the picture and the tests of
// the picture take them from here.
#pragma once

#include <array>
#include <span>

namespace vartola {

// Where the start program puts the title picture; the strokes' coordinates
// are the screen's.
inline constexpr float kPictureX = 55, kPictureY = 50;

struct StrokeStart {
  float frame;
  float x, y;
};

// The first stroke is where the tracer stands before frame 1; the jump table
// moves it to the start of each of the others at the frame given.
inline constexpr std::array<StrokeStart, 17> kStrokeStarts = {{
    {1, 75, 51},
    {107, 89, 65},
    {209, 101, 72},
    {233, 114, 60},
    {339, 146, 61},
    {442, 150, 64},
    {468, 170, 51},
    {548, 183, 60},
    {610, 183, 56},
    {632, 196, 60},
    {762, 146, 101},
    {892, 184, 92},
    {980, 186, 97},
    {1032, 216, 92},
    {1120, 217, 97},
    {1172, 247, 92},
    {1260, 250, 97},
}};
inline constexpr StrokeStart kTracerStart = kStrokeStarts[0];
inline constexpr std::span<const StrokeStart> kJumps = std::span(kStrokeStarts).subspan<1>();

struct Offset {
  float dx, dy;
};

// The neighbours the tracer tries, in order. Only the last one reaches over
// a one-pixel gap, and only to the left.
inline constexpr std::array<Offset, 9> kProbeOrder = {{
    {+1, 0},
    {-1, 0},
    {0, +1},
    {0, -1},
    {+1, +1},
    {-1, -1},
    {+1, -1},
    {-1, +1},
    {-2, 0},
}};

// From frame 1312 on, one level a frame, colours 2 and 1 fade in up to level
// 50, which frame 1361 reaches: by then every stroke must be written out.
inline constexpr float kFadeFirstFrame = 1312;
inline constexpr float kFadeTop = 50;
inline constexpr float kFadeDone = kFadeFirstFrame + kFadeTop;

}  // namespace vartola
