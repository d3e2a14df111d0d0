// Tries to add per address in the last minute. Memory stays bounded: an
// address whose tries are all older than a minute is forgotten, and past a
// number of addresses the oldest are.
#pragma once

#include <chrono>
#include <deque>
#include <mutex>
#include <string>
#include <unordered_map>

namespace vartola::lista {

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  explicit RateLimit(int per_minute) : per_minute_(per_minute) {}

  // Counts a try; false when the address has had its share this minute.
  bool Try(const std::string& address, Clock::time_point now = Clock::now());

 private:
  void Forget(Clock::time_point now);

  int per_minute_;
  std::mutex mutex_;
  std::unordered_map<std::string, std::deque<Clock::time_point>> tries_;
  Clock::time_point swept_{};
};

}  // namespace vartola::lista
