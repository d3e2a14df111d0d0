// The program-wide variables of the start program. Its numbers are single
// precision reals, as the program holds them; they keep their values for the
// whole run.
#pragma once

#include <array>
#include <cstdint>

#include "shared/text.h"
#include "shared/vector_text.h"
#include "varto/strokes.h"

namespace vartola {

struct Spark {
  float px = 0, py = 0;  // position
  float vx = 0, vy = 0;  // velocity, pixels per frame
};

struct VartoState {
  static constexpr int kPictureBytes = 40000;
  static constexpr int kSparkSlots = 101;

  std::array<std::uint8_t, kPictureBytes> picture{};

  // The intro.
  float tracer_x = kTracerStart.x, tracer_y = kTracerStart.y;
  float frame = 0;       // the intro's frame counter; the first frame is 1
  float fade = 0;        // fade level of colours 2 and 1
  float spark_slot = 0;  // the slot of the last spark thrown
  std::array<Spark, kSparkSlots> sparks{};

  // The title.
  float title_step = 0;  // 1 to 40: how far the title has climbed
  float title_line = 0;  // 1 to 3
  Pen pen;

  // The choice wait.
  Text key;
};

}  // namespace vartola
