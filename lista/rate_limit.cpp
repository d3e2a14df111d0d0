#include "lista/rate_limit.h"

namespace vartola::lista {

namespace {
constexpr auto kWindow = std::chrono::minutes(1);
constexpr std::size_t kMaxAddresses = 100000;
}  // namespace

bool RateLimit::Try(const std::string& address, Clock::time_point now) {
  std::lock_guard lock(mutex_);
  if (now - swept_ > kWindow || tries_.size() >= kMaxAddresses) Forget(now);
  auto& times = tries_[address];
  while (!times.empty() && now - times.front() >= kWindow) times.pop_front();
  if (static_cast<int>(times.size()) >= per_minute_) return false;
  times.push_back(now);
  return true;
}

void RateLimit::Forget(Clock::time_point now) {
  swept_ = now;
  for (auto it = tries_.begin(); it != tries_.end();) {
    if (it->second.empty() || now - it->second.back() >= kWindow) {
      it = tries_.erase(it);
    } else {
      ++it;
    }
  }
  // Still full: a flood of addresses; start over rather than grow.
  if (tries_.size() >= kMaxAddresses) tries_.clear();
}

}  // namespace vartola::lista
