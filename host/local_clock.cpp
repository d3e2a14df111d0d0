#include "host/local_clock.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace vartola {

double LocalSecondsSinceMidnight() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // to_time_t may round rather than cut, so the part of a second is kept in 0-99.
  const auto since_second = now - std::chrono::system_clock::from_time_t(seconds);
  const long hundredths = std::clamp(
      long(std::chrono::duration_cast<std::chrono::milliseconds>(since_second).count() / 10), 0L,
      99L);
  return local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + hundredths / 100.0;
}

}  // namespace vartola
