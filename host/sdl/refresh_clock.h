// The monitor's own refresh clock: 70 refreshes a second on a fixed schedule
// from its start, whatever the host's monitor does, so that the programs'
// animations run at the same speed on every machine.
#pragma once

#include <chrono>

#include "shared/refresh_rate.h"

namespace vartola {

class RefreshClock {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr long long kRefreshHz = vartola::kRefreshHz;

  RefreshClock() : start_(Clock::now()) {}
  // Refresh 0 begins at the given time.
  explicit RefreshClock(Clock::time_point start) : start_(start) {}

  // The number of the last refresh at or before t (refresh 0 is the start).
  long long RefreshAt(Clock::time_point t) const {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t - start_).count() * kRefreshHz /
           kNanosPerSecond;
  }
  Clock::time_point TimeOf(long long refresh) const {
    return start_ + std::chrono::nanoseconds(refresh * kNanosPerSecond / kRefreshHz);
  }

 private:
  static constexpr long long kNanosPerSecond = 1'000'000'000;
  Clock::time_point start_;
};

}  // namespace vartola
