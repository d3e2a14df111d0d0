/*
 * Steps and reseeds a 24-bit state, and rounds doubles down.
 */
#include "shared/random.h"

#include <bit>
#include <cmath>

namespace vartola {

void Random::Randomize(double seed) {
  const auto high = static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(seed) >> 32);
  const std::uint32_t mixed = (high >> 16) ^ (high & 0xFFFF);
  state_ = (state_ & 0xFF) | (mixed << 8);
}

float Random::NextRandom() {
  state_ = static_cast<std::uint32_t>((std::uint64_t{state_} * 16598013 + 12820163) & 0xFFFFFF);
  // A float holds 24 bits exactly, so the quotient never rounds up to 1.
  return static_cast<float>(state_) / 16777216.0f;
}

long Floor(double x) {
  return static_cast<long>(std::floor(x));
}

}  // namespace vartola
