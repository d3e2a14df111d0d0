#include "peli/model/computer.h"

#include "peli/model/field.h"

#include <algorithm>

namespace vartola::peli {

namespace {

// A draw between -1 and 1, most often near 0 (the sum of two uniform draws).
double Spread(Random& random) {
  const double a = random.NextRandom(), b = random.NextRandom();
  return a + b - 1;
}

double Between(Random& random, double low, double high) {
  return low + (high - low) * random.NextRandom();
}

}  // namespace

ComputerStyle DrawComputerStyle(Random& random) {
  ComputerStyle style;
  style.top_percent = std::min(100, 85 + int(Floor(16 * double(random.NextRandom()))));
  style.angle_spread_deg = Between(random, 2, 4);
  return style;
}

ComputerPlan DrawComputerPlan(const ComputerStyle& style, Random& random) {
  ComputerPlan plan;
  plan.wait_ticks = static_cast<int>(Between(random, 0.6, 1.6) * kTicksPerSecond);
  // Below zero he runs over the line: about one throw in ten.
  plan.spare_m = 1.3 + 1.9 * Spread(random);
  plan.angle_deg = 36 + style.angle_spread_deg * 2 * Spread(random);
  return plan;
}

double ArcStartDistanceM(const ComputerPlan& plan, double speed_mps) {
  const double arc_m = speed_mps * plan.angle_deg / kArcDegPerS;
  const double share = speed_mps / kTopRunSpeedMps;
  return arc_m + kStopDistanceM * share * share + plan.spare_m;
}

}  // namespace vartola::peli
