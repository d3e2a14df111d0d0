// The answers to GETs that carry a validator (ETag), kept for a moment, so
// that a busy list page is sent again from memory on the socket's own
// thread instead of going to a worker each time. An answer is kept for a
// short while only, and every request that may change the list (any method
// but GET and HEAD) throws the kept ones away: a change made here shows at
// once, one made by another process no later than that while after it is
// seen here.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "lista/http.h"

namespace vartola::lista {

class AnswerCache {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr auto kLife = std::chrono::milliseconds(50);
  static constexpr std::size_t kMaxAnswers = 256;

  // The kept answer to this GET or HEAD, a 304 when the asker holds its
  // tag; nullopt when there is none.
  std::optional<std::shared_ptr<const http::Response>> Find(const http::Request& request,
                                                            Clock::time_point now = Clock::now());

  // What Keep is to be given with the answer of a request begun now.
  std::uint64_t Epoch() const;
  // Keeps the answer to a GET, when it may be kept and nothing changed
  // since `epoch`.
  void Keep(const http::Request& request, const http::Response& answer, std::uint64_t epoch,
            Clock::time_point now = Clock::now());
  // After a request that may have changed the list.
  void Forget();

  static bool MayChange(const http::Request& request) {
    return request.method != "GET" && request.method != "HEAD";
  }

 private:
  struct Kept {
    std::shared_ptr<const http::Response> full, not_modified;
    std::string etag;
    Clock::time_point made;
  };
  mutable std::mutex mutex_;
  std::uint64_t epoch_ = 0;
  std::unordered_map<std::string, Kept> kept_;
};

}  // namespace vartola::lista
