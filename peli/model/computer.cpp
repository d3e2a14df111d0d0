#include "peli/model/computer.h"

#include <algorithm>
#include <cmath>

#include "peli/model/field.h"

namespace vartola::peli {

namespace {

// A draw between -1 and 1, most often near 0 (the sum of two uniform draws);
// its standard deviation is 1 / sqrt(6).
double Spread(Random& random) {
  const double a = random.NextRandom(), b = random.NextRandom();
  return a + b - 1;
}
constexpr double kSpreadToDeviation = 2.449489742783178;  // sqrt(6)

double Between(Random& random, double low, double high) {
  return low + (high - low) * random.NextRandom();
}

// From his class, 0 a club thrower to 1 a champion: a better thrower runs
// faster, lets go steadier and dares to start the arc closer to the line.
// The classes lean toward the top (the square root), so that a field
// usually holds one or two who throw far; the fastest is held a little
// under the top speed, so that a person who throws perfectly for the wind
// nearly always wins.
ComputerStyle StyleOf(double level, Random& random) {
  const double strength = std::pow(level, 0.5), weakness = 1 - strength;
  ComputerStyle style;
  const double top = 38 + 64 * strength + 4 * Spread(random);
  style.top_percent = std::clamp(int(std::lround(top)), 50, 94);
  style.angle_spread_deg = 0.4 + 5.7 * weakness;
  style.spare_m = 0.4 + 1.4 * weakness;
  style.spare_spread_m = 0.25 + 3.4 * weakness;
  return style;
}

}  // namespace

std::vector<ComputerStyle> DrawComputerField(int count, Random& random) {
  // Each takes a share of the range from club thrower to champion, in an
  // order of the generator's: every field is mixed.
  std::vector<int> slots(count);
  for (int k = 0; k < count; ++k) slots[k] = k;
  for (int k = count - 1; k > 0; --k) {
    const int j = std::min(k, int(Floor((k + 1) * double(random.NextRandom()))));
    std::swap(slots[k], slots[j]);
  }
  std::vector<ComputerStyle> field;
  for (int slot : slots)
    field.push_back(StyleOf((slot + double(random.NextRandom())) / count, random));
  return field;
}

ComputerPlan DrawComputerPlan(const ComputerStyle& style, Random& random) {
  ComputerPlan plan;
  plan.wait_ticks = static_cast<int>(Between(random, 0.6, 1.6) * kTicksPerSecond);
  // Below zero he runs over the line.
  plan.spare_m = style.spare_m + style.spare_spread_m * Spread(random);
  plan.angle_deg = kComputerAimDeg + style.angle_spread_deg * kSpreadToDeviation * Spread(random);
  return plan;
}

double ArcStartDistanceM(const ModelVersion& model, const ComputerPlan& plan, double speed_mps) {
  const double arc_m = speed_mps * plan.angle_deg / model.arc_deg_per_s;
  const double share = speed_mps / model.top_speed_mps;
  return arc_m + model.stop_distance_m * share * share + plan.spare_m;
}

}  // namespace vartola::peli
