// Tries to add per address in the last minute. An IPv6 address counts with
// its whole /64, which one subscriber holds. Memory stays bounded, and an
// address at its limit stays there however many others arrive: when the
// table is full, the addresses under their limit that tried the longest ago
// are forgotten first; if all are at their limit, a new address waits.
#pragma once

#include <chrono>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace vartola::lista {

class RateLimit {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::size_t kMaxAddresses = 100000;

  explicit RateLimit(int per_minute, std::size_t max_addresses = kMaxAddresses)
      : per_minute_(per_minute), max_addresses_(max_addresses) {}

  // Counts a try; false when the address has had its share this minute.
  bool Try(const std::string& address, Clock::time_point now = Clock::now());

 private:
  // The times of an address's tries in the window, oldest first, from `first` on.
  struct Tries {
    std::vector<Clock::time_point> times;
    std::size_t first = 0;
    std::size_t Count() const { return times.size() - first; }
    void Forget(Clock::time_point now);
  };
  void MakeRoom(Clock::time_point now);

  int per_minute_;
  std::size_t max_addresses_;
  std::mutex mutex_;
  std::unordered_map<std::string, Tries> tries_;
  std::optional<Clock::time_point> fruitless_sweep_;
};

// The budget an address counts against: itself; an IPv6 address its /64.
std::string LimitKey(const std::string& address);

}  // namespace vartola::lista
