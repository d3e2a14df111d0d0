/*
 * Keeps whole answers by request target under one mutex and gives them out as shared pointers, so
 * one being sent outlives its removal from the map. A caller takes Epoch before working out an
 * answer and passes it to Keep; Forget raises it after a change.
 */
#include "lista/answer_cache.h"

namespace vartola::lista {

std::optional<std::shared_ptr<const http::Response>> AnswerCache::Find(const http::Request& request,
                                                                       Clock::time_point now) {
  if (MayChange(request)) return std::nullopt;
  std::lock_guard lock(mutex_);
  const auto it = kept_.find(request.target);
  // An answer too old is only passed over here; Keep replaces or sweeps it.
  if (it == kept_.end() || now - it->second.made >= kLife) return std::nullopt;
  const auto if_none_match = request.Header("If-None-Match");
  if (if_none_match && http::NamesTag(*if_none_match, it->second.etag))
    return it->second.not_modified;
  return it->second.full;
}

std::uint64_t AnswerCache::Epoch() const {
  std::lock_guard lock(mutex_);
  return epoch_;
}

void AnswerCache::Keep(const http::Request& request, const http::Response& answer,
                       std::uint64_t epoch, Clock::time_point now) {
  if (request.method != "GET" || answer.status != 200) return;
  const auto etag = answer.Header("ETag");
  // Only an answer that says it is one representation for everybody.
  if (!etag || answer.Header("Vary") || answer.Header("Set-Cookie")) return;
  auto full = std::make_shared<const http::Response>(answer);
  auto not_modified = std::make_shared<http::Response>();
  not_modified->status = 304;
  for (const auto& [name, value] : answer.headers) {
    // A 304 has no body, so the type of one is left out while the tag and the rest stay.
    if (!http::SameName(name, "Content-Type")) not_modified->headers.emplace_back(name, value);
  }
  std::lock_guard lock(mutex_);
  // An answer begun at epoch 4 and finished after a Forget made it 5 may show the old list, so it
  // is dropped.
  if (epoch != epoch_) return;
  // A target already kept is replaced without growing the map. When sweeping the old ones frees no
  // room, the new answer is not kept.
  if (kept_.size() >= kMaxAnswers && !kept_.contains(request.target)) {
    std::erase_if(kept_, [&](const auto& k) { return now - k.second.made >= kLife; });
    if (kept_.size() >= kMaxAnswers) return;
  }
  kept_[request.target] = {std::move(full), std::move(not_modified), *etag, now};
}

void AnswerCache::Forget() {
  std::lock_guard lock(mutex_);
  ++epoch_;
  kept_.clear();
}

}  // namespace vartola::lista
