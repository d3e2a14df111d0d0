// Where the accepted results live: a SQLite file, or a PostgreSQL database
// that several server processes share. Both keep the same table:
//
//   tulos(id, and the ten columns of kEntryColumns), a name and a code
//   together unique.
//
// Every statement takes its values as parameters.
#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "lista/entry.h"

namespace vartola::lista {

struct StoreError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

enum class Added { Yes, AlreadyThere };

class Store {
 public:
  virtual ~Store() = default;
  // Adds a result unless its name and code are there already; safe from
  // many threads and processes at once.
  virtual Added Add(const Entry& entry) = 0;
  // Every result, longest first, an equal length the older first, with places.
  virtual std::vector<Entry> List() = 0;
  // The results added after the row `id`, in the order added (no places).
  virtual std::vector<Entry> ListAfter(long long id) = 0;
  virtual std::int64_t Count() = 0;
  // The place a length has on the list: one more than the longer ones.
  virtual int PlaceOf(int centimetres) = 0;
  // A number that changes whenever another process (or another store on the
  // same database) may have changed the list; this store's own adds leave it
  // be, since their adder knows of them. What a kept list is checked against.
  virtual std::uint64_t Generation() = 0;
};

// "postgresql://..." or "postgres://..." (or a libpq "key=value" string with
// dbname=) opens PostgreSQL; anything else is the path of a SQLite file.
std::unique_ptr<Store> OpenStore(const std::string& db);
bool IsPostgresConnection(const std::string& db);

// The column list both stores share, in the order their queries read it
// (a query's own columns after these: the id).
std::string ColumnList();
// A column's value as text (a number in its digits).
std::string ColumnText(const Entry& e, const EntryColumn& column);

// The one table of both stores, with the id column in each one's own words;
// and the index that keeps the list's order and finds a new result's place.
std::string TableSchema(std::string_view id_column);
inline constexpr const char* kLengthIndex =
    "CREATE INDEX IF NOT EXISTS tulos_pituus ON tulos (centimetres DESC, id)";

// Gives places to a list already in order: an equal length shares the place.
void NumberPlaces(std::vector<Entry>& list);

}  // namespace vartola::lista
