// The list as the pages show it, kept in memory between changes.
//
// A copy is never changed once made: readers hold the one they took for as
// long as they need it. A result accepted here is put into a new copy beside
// the old one rather than read again from the store; a change by another
// process (the store's generation moves) makes one caller read what was
// added since while the others go on with the last copy. Should the rows
// then not add up (a row taken away, or one committed out of its order),
// the whole list is read again.
//
// One place per person: the ranked list holds each name and country once, by
// its best result; every result stays in the copy for the player's page.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "lista/entry.h"
#include "lista/store.h"

namespace vartola::lista {

inline constexpr int kPageRows = 100;
// The JSON answer's rows at most, and when not asked otherwise.
inline constexpr int kMaxJsonRows = 1000;

// An answer made once per copy: its body and the validator it is sent with.
struct MadeAnswer {
  std::string body;
  std::string etag;
};

// A strong validator for a body: the same bytes, the same tag, in any process.
std::string EtagOf(std::string_view body);

class ListCopy {
 public:
  using Results = std::vector<std::shared_ptr<const Entry>>;
  struct Placed {
    std::shared_ptr<const Entry> entry;
    int place;
  };
  using Ranking = std::vector<Placed>;

  // From every result, longest first and an equal length the older first.
  ListCopy(std::uint64_t generation, Results results);
  // This copy with one more result, the newest.
  std::shared_ptr<const ListCopy> With(const Entry& added) const;
  // This copy with results another process added, in their order, now as
  // the store was at `generation` with rows up to `last_id`.
  std::shared_ptr<const ListCopy> With(const std::vector<Entry>& added, std::uint64_t generation,
                                       long long last_id) const;
  // Whether a result of that name and code is in this copy.
  bool Holds(const Entry& e) const;

  std::uint64_t generation() const { return generation_; }
  long long last_id() const { return last_id_; }  // of the rows read from the store
  std::size_t size() const { return ranking_->size(); }
  std::size_t results() const { return results_->size(); }

  // The ranked list from `first`, at most `count` of them, with their places.
  std::vector<Entry> Ranked(std::size_t first, std::size_t count) const;
  // A country's ranked list, with places among its own.
  std::vector<Entry> OfCountry(int country) const;
  // Every result of a name, longest first; the place only on the ranked ones.
  std::vector<Entry> OfPlayer(const std::string& name) const;
  // The place of a name and country's best; 0 when it is not on the list.
  int PlaceOf(const std::string& name, int country) const;
  // The accepted result of a code (ten capitals), ranked or not: the first
  // in the list's order should two names share it.
  std::optional<Entry> OfCode(const std::string& code) const;

  // The list page's first page and the default JSON answer, the most asked,
  // each made the first time it is asked of this copy.
  const MadeAnswer& FirstPage() const;
  const MadeAnswer& FirstJson() const;

 private:
  ListCopy(std::uint64_t generation, long long last_id, std::shared_ptr<const Results> results,
           std::shared_ptr<const Ranking> ranking);

  std::uint64_t generation_;
  long long last_id_ = 0;
  std::shared_ptr<const Results> results_;
  std::shared_ptr<const Ranking> ranking_;
  mutable std::once_flag page_once_, json_once_, codes_once_;
  mutable MadeAnswer page_, json_;
  // Made the first time a code is asked of this copy; into results_.
  mutable std::unordered_map<std::string_view, const Entry*> codes_;
};

class KeptList {
 public:
  explicit KeptList(Store& store);

  // The latest copy, read again from the store only when another process
  // changed the list; one caller reads while the others take the last copy.
  std::shared_ptr<const ListCopy> Current();

  // Adds an accepted result to the store and to the kept copy: its place on
  // the ranked list, or nullopt when its name and code are there already.
  std::optional<int> Add(const Entry& entry);

 private:
  std::shared_ptr<const ListCopy> Load();
  void Keep(std::shared_ptr<const ListCopy> copy);
  // With change_ held: what the store has now, from what another process
  // added since the last copy, or the whole list.
  std::shared_ptr<const ListCopy> ReadAgain();
  std::shared_ptr<const ListCopy> ReadAll();

  Store& store_;
  std::mutex change_;  // one reading or adding at a time
  std::mutex copy_mutex_;
  std::shared_ptr<const ListCopy> copy_;
  std::atomic<bool> stale_ = false;  // an add failed halfway: what the store holds is not known
};

}  // namespace vartola::lista
