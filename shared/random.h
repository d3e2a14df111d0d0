// The random numbers of the programs: a 24-bit linear congruential generator.
#pragma once

#include <cstdint>

namespace vartola {

class Random {
 public:
  static constexpr std::uint32_t kStartState = 327680;

  // Bits 8-23 of the state become the exclusive-or of the two 16-bit halves
  // of the high 32 bits of the seed taken as a double; bits 0-7 stay.
  void Randomize(double seed);
  float NextRandom();
  std::uint32_t state() const { return state_; }

 private:
  std::uint32_t state_ = kStartState;
};

// The largest whole number not above x.
long Floor(double x);

}  // namespace vartola
