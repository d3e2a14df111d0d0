#include "lista/kept_list.h"

#include <algorithm>
#include <set>
#include <utility>

#include "lista/json.h"
#include "lista/pages.h"

namespace vartola::lista {

namespace {

using Results = ListCopy::Results;
using Ranking = ListCopy::Ranking;

// More new rows than this are read with the whole list: each costs a pass.
constexpr std::size_t kMaxUnseen = 200;

bool SamePerson(const Entry& a, const Entry& b) {
  return a.country == b.country && a.name == b.name;
}

// Places from `from` on: an equal length shares the place.
void NumberFrom(Ranking& ranking, std::size_t from) {
  for (std::size_t k = from; k < ranking.size(); ++k) {
    ranking[k].place = k > 0 && ranking[k].entry->centimetres == ranking[k - 1].entry->centimetres
                           ? ranking[k - 1].place
                           : static_cast<int>(k) + 1;
  }
}

// Where a new result goes: after every longer and equal one, being the newest.
template <typename List, typename Length>
std::size_t InsertionPoint(const List& list, int centimetres, Length length) {
  const auto at = std::partition_point(
      list.begin(), list.end(), [&](const auto& item) { return length(item) >= centimetres; });
  return static_cast<std::size_t>(at - list.begin());
}

Entry WithPlace(const Entry& e, int place) {
  Entry out = e;
  out.place = place;
  return out;
}

}  // namespace

std::string EtagOf(std::string_view body) {
  // FNV-1a over the bytes, 64 bits.
  std::uint64_t hash = 14695981039346656037ull;
  for (const char c : body) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  }
  static constexpr char kHex[] = "0123456789abcdef";
  std::string tag = "\"";
  for (int shift = 60; shift >= 0; shift -= 4) tag += kHex[(hash >> shift) & 15];
  return tag + "\"";
}

ListCopy::ListCopy(std::uint64_t generation, Results results) : generation_(generation) {
  auto ranking = std::make_shared<Ranking>();
  // The first of a person in the list's order is his best.
  std::set<std::pair<int, std::string_view>> seen;
  for (const auto& e : results) {
    if (seen.emplace(e->country, e->name).second) ranking->push_back({e, 0});
    last_id_ = std::max(last_id_, e->id);
  }
  NumberFrom(*ranking, 0);
  results_ = std::make_shared<const Results>(std::move(results));
  ranking_ = std::move(ranking);
}

ListCopy::ListCopy(std::uint64_t generation, long long last_id,
                   std::shared_ptr<const Results> results, std::shared_ptr<const Ranking> ranking)
    : generation_(generation),
      last_id_(last_id),
      results_(std::move(results)),
      ranking_(std::move(ranking)) {}

std::shared_ptr<const ListCopy> ListCopy::With(const Entry& added) const {
  return With(std::vector<Entry>{added}, generation_, last_id_);
}

std::shared_ptr<const ListCopy> ListCopy::With(const std::vector<Entry>& added,
                                               std::uint64_t generation, long long last_id) const {
  auto results = std::make_shared<Results>(*results_);
  auto ranked = std::make_shared<Ranking>(*ranking_);
  for (const Entry& one : added) {
    const auto e = std::make_shared<const Entry>(one);
    const std::size_t in_results =
        InsertionPoint(*results, e->centimetres, [](const auto& r) { return r->centimetres; });
    results->insert(results->begin() + static_cast<std::ptrdiff_t>(in_results), e);
    const auto best = std::find_if(ranked->begin(), ranked->end(),
                                   [&](const Placed& p) { return SamePerson(*p.entry, *e); });
    if (best != ranked->end() && best->entry->centimetres >= e->centimetres) continue;
    std::size_t from = ranked->size();
    if (best != ranked->end()) {
      from = static_cast<std::size_t>(best - ranked->begin());
      ranked->erase(best);
    }
    const std::size_t at = InsertionPoint(*ranked, e->centimetres,
                                          [](const Placed& p) { return p.entry->centimetres; });
    ranked->insert(ranked->begin() + static_cast<std::ptrdiff_t>(at), {e, 0});
    NumberFrom(*ranked, std::min(from, at));
  }
  return std::shared_ptr<const ListCopy>(
      new ListCopy(generation, last_id, std::move(results), std::move(ranked)));
}

bool ListCopy::Holds(const Entry& e) const {
  // The results of that length lie together.
  auto it = std::partition_point(results_->begin(), results_->end(),
                                 [&](const auto& r) { return r->centimetres > e.centimetres; });
  for (; it != results_->end() && (*it)->centimetres == e.centimetres; ++it) {
    if ((*it)->name == e.name && (*it)->code == e.code) return true;
  }
  return false;
}

std::vector<Entry> ListCopy::Ranked(std::size_t first, std::size_t count) const {
  std::vector<Entry> out;
  for (std::size_t k = first; k < ranking_->size() && out.size() < count; ++k) {
    out.push_back(WithPlace(*(*ranking_)[k].entry, (*ranking_)[k].place));
  }
  return out;
}

std::vector<Entry> ListCopy::OfCountry(int country) const {
  std::vector<Entry> out;
  for (const Placed& p : *ranking_) {
    if (p.entry->country == country) out.push_back(*p.entry);
  }
  NumberPlaces(out);
  return out;
}

std::vector<Entry> ListCopy::OfPlayer(const std::string& name) const {
  std::vector<Entry> out;
  std::set<int> ranked;  // his countries whose best is placed already
  for (const auto& e : *results_) {
    if (e->name != name) continue;
    // His best of each country is ranked: the first of them in order.
    out.push_back(WithPlace(*e, ranked.insert(e->country).second ? PlaceOf(name, e->country) : 0));
  }
  return out;
}

int ListCopy::PlaceOf(const std::string& name, int country) const {
  for (const Placed& p : *ranking_) {
    if (p.entry->country == country && p.entry->name == name) return p.place;
  }
  return 0;
}

std::optional<Entry> ListCopy::OfCode(const std::string& code) const {
  std::call_once(codes_once_, [&] {
    codes_.reserve(results_->size());
    for (const auto& e : *results_) codes_.emplace(e->code, e.get());
  });
  const auto found = codes_.find(code);
  if (found == codes_.end()) return std::nullopt;
  return *found->second;
}

const MadeAnswer& ListCopy::FirstPage() const {
  std::call_once(page_once_, [&] {
    page_.body = ListPage(Ranked(0, kPageRows), {1, PageCount(size())});
    page_.etag = EtagOf(page_.body);
  });
  return page_;
}

const MadeAnswer& ListCopy::FirstJson() const {
  std::call_once(json_once_, [&] {
    json_.body = ListJson(Ranked(0, kMaxJsonRows));
    json_.etag = EtagOf(json_.body);
  });
  return json_;
}

KeptList::KeptList(Store& store) : store_(store) {}

std::shared_ptr<const ListCopy> KeptList::Load() {
  std::lock_guard lock(copy_mutex_);
  return copy_;
}

void KeptList::Keep(std::shared_ptr<const ListCopy> copy) {
  std::lock_guard lock(copy_mutex_);
  copy_ = std::move(copy);
}

std::shared_ptr<const ListCopy> KeptList::ReadAll() {
  // The generation is read first: a change during the reading makes the
  // next caller read again.
  const std::uint64_t generation = store_.Generation();
  Results results;
  for (Entry& e : store_.List()) results.push_back(std::make_shared<const Entry>(std::move(e)));
  auto copy = std::make_shared<const ListCopy>(generation, std::move(results));
  stale_ = false;
  Keep(copy);
  return copy;
}

std::shared_ptr<const ListCopy> KeptList::ReadAgain() {
  const auto copy = Load();
  if (!copy || stale_) return ReadAll();
  const std::uint64_t generation = store_.Generation();
  const auto rows = static_cast<std::size_t>(store_.Count());
  std::vector<Entry> unseen;
  long long last_id = copy->last_id();
  for (Entry& e : store_.ListAfter(copy->last_id())) {
    last_id = std::max(last_id, e.id);
    // This process's own adds come back: they are in the copy already.
    if (!copy->Holds(e)) unseen.push_back(std::move(e));
  }
  if (copy->results() + unseen.size() != rows || unseen.size() > kMaxUnseen) return ReadAll();
  auto next = copy->With(unseen, generation, last_id);
  Keep(next);
  return next;
}

std::shared_ptr<const ListCopy> KeptList::Current() {
  const auto fresh = [&](const auto& c) {
    return c && c->generation() == store_.Generation() && !stale_;
  };
  auto copy = Load();
  try {
    if (fresh(copy)) return copy;
    std::unique_lock lock(change_, std::try_to_lock);
    if (!lock.owns_lock()) {
      // Another caller is reading it; until then the last copy stands.
      if (copy) return copy;
      lock.lock();
    }
    copy = Load();
    if (fresh(copy)) return copy;
    return ReadAgain();
  } catch (const StoreError&) {
    // A store that cannot be read now: the list as it was last read is
    // still true, and is shown; adding fails on its own.
    if (copy) return copy;
    throw;
  }
}

std::optional<int> KeptList::Add(const Entry& entry) {
  std::lock_guard lock(change_);
  // A copy behind another process's changes takes this result too, and
  // stays behind: the next reader reads the list again, not this adder.
  auto copy = Load();
  if (!copy) copy = ReadAgain();
  Added added;
  try {
    added = store_.Add(entry);
  } catch (...) {
    stale_ = true;
    throw;
  }
  if (added == Added::AlreadyThere) return std::nullopt;
  copy = copy->With(entry);
  Keep(copy);
  return copy->PlaceOf(entry.name, entry.country);
}

}  // namespace vartola::lista
