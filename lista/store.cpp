/*
 * Builds the table's schema and column list from kEntryColumns, so that a column added there
 * reaches both, and picks the store by the form of the connection string. NumberPlaces works on
 * rows already read and sorted.
 */
#include "lista/store.h"

#include <memory>

namespace vartola::lista {

std::string TableSchema(std::string_view id_column) {
  std::string schema = "CREATE TABLE IF NOT EXISTS tulos (id ";
  schema += id_column;
  for (const EntryColumn& c : kEntryColumns) {
    schema += ", ";
    schema += c.name;
    schema += c.text ? " TEXT NOT NULL" : " INTEGER NOT NULL";
  }
  // The insert's ON CONFLICT (name, code) needs this constraint; without it SQLite will not
  // compile that statement.
  schema += ", UNIQUE (name, code))";
  return schema;
}

std::string ColumnList() {
  std::string list;
  for (const EntryColumn& c : kEntryColumns) {
    if (!list.empty()) list += ", ";
    list += c.name;
  }
  return list;
}

std::string ColumnText(const Entry& e, const EntryColumn& column) {
  return column.text ? e.*column.text : std::to_string(e.*column.number);
}

std::unique_ptr<Store> OpenSqlite(const std::string& path);
std::unique_ptr<Store> OpenPostgres(const std::string& connection);

bool IsPostgresConnection(const std::string& db) {
  return db.starts_with("postgresql://") || db.starts_with("postgres://") ||
         db.find("dbname=") != std::string::npos;
}

std::unique_ptr<Store> OpenStore(const std::string& db) {
  return IsPostgresConnection(db) ? OpenPostgres(db) : OpenSqlite(db);
}

void NumberPlaces(std::vector<Entry>& list) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    // Lengths 9000, 8921, 8921, 8000 get places 1, 2, 2, 4.
    list[k].place = k > 0 && list[k].centimetres == list[k - 1].centimetres
                        ? list[k - 1].place
                        : static_cast<int>(k) + 1;
  }
}

}  // namespace vartola::lista
