/*
 * Limits how many tries an address gets in a sliding minute by keeping the times of its accepted
 * tries. Try turns the address into a key with LimitKey, drops the times that have run out, and
 * records the new one if there is room under the limit. A new key that meets a full table may
 * first have MakeRoom clear old ones. One mutex covers the whole of Try, and MakeRoom relies on
 * its caller holding it.
 */
#include "lista/rate_limit.h"

#include <arpa/inet.h>

#include <algorithm>
#include <cstring>

namespace vartola::lista {

namespace {
constexpr auto kWindow = std::chrono::minutes(1);
constexpr auto kSweepPause = std::chrono::seconds(1);
}  // namespace

std::string LimitKey(const std::string& address) {
  in6_addr v6{};
  if (address.find(':') == std::string::npos || inet_pton(AF_INET6, address.c_str(), &v6) != 1) {
    return address;
  }
  // Addresses that differ only in these last 8 bytes get one key, and inet_ntop gives one spelling
  // to all the written forms of an address.
  std::memset(&v6.s6_addr[8], 0, 8);
  char text[INET6_ADDRSTRLEN];
  std::string key = inet_ntop(AF_INET6, &v6, text, sizeof text);
  key += "/64";
  return key;
}

void RateLimit::Tries::Forget(Clock::time_point now) {
  while (first < times.size() && now - times[first] >= kWindow) ++first;
  if (first == times.size()) {
    times.clear();
    first = 0;
  } else if (first > 32 && first * 2 > times.size()) {
    // Moving the rest down only when over half is used up keeps this copying rare: first = 33 of
    // 60 qualifies, as 66 > 60.
    times.erase(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(first));
    first = 0;
  }
}

bool RateLimit::Try(const std::string& address, Clock::time_point now) {
  const std::string key = LimitKey(address);
  std::lock_guard lock(mutex_);
  auto it = tries_.find(key);
  if (it == tries_.end()) {
    // A sweep that freed nothing is not tried again at once: under a flood
    // each newcomer would pay for the whole table.
    if (tries_.size() >= max_addresses_ &&
        (!fruitless_sweep_ || now - *fruitless_sweep_ >= kSweepPause)) {
      MakeRoom(now);
    }
    // Every address kept is at its limit: a flood; the newcomer waits.
    if (tries_.size() >= max_addresses_) return false;
    it = tries_.emplace(key, Tries{}).first;
  }
  Tries& tries = it->second;
  tries.Forget(now);
  // A refused try is not recorded, so it does not lengthen the wait.
  if (tries.Count() >= static_cast<std::size_t>(per_minute_)) return false;
  tries.times.push_back(now);
  return true;
}

void RateLimit::MakeRoom(Clock::time_point now) {
  std::vector<std::pair<Clock::time_point, const std::string*>> under_limit;
  for (auto it = tries_.begin(); it != tries_.end();) {
    it->second.Forget(now);
    if (it->second.Count() == 0) {
      it = tries_.erase(it);
      continue;
    }
    if (it->second.Count() < static_cast<std::size_t>(per_minute_)) {
      under_limit.emplace_back(it->second.times.back(), &it->first);
    }
    ++it;
  }
  // Down to half, so that the next sweep is far off.
  if (tries_.size() < max_addresses_ / 2 + 1) return;
  const std::size_t excess = tries_.size() - max_addresses_ / 2;
  const std::size_t forgotten = std::min(excess, under_limit.size());
  std::nth_element(under_limit.begin(),
                   under_limit.begin() + static_cast<std::ptrdiff_t>(forgotten), under_limit.end());
  // The keys are copied because under_limit points at strings inside the table, which erase
  // destroys.
  std::vector<std::string> keys;
  keys.reserve(forgotten);
  for (std::size_t k = 0; k < forgotten; ++k) keys.push_back(*under_limit[k].second);
  for (const auto& key : keys) tries_.erase(key);
  // With room for 100000, a sweep that leaves 90000 or more counts as fruitless, and Try then
  // holds off the next one for kSweepPause.
  if (tries_.size() >= max_addresses_ - max_addresses_ / 10) fruitless_sweep_ = now;
}

}  // namespace vartola::lista
