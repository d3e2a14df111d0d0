// The SQLite store: one connection behind a lock, in WAL mode so that readers
// of other processes are not held up; PRAGMA data_version tells of changes
// made by other connections.
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <mutex>

#include "lista/store.h"

namespace vartola::lista {

namespace {

// AUTOINCREMENT keeps a deleted row's id from being used again, so ids only rise and ListAfter can
// take "greater than the last id seen" to mean "added later".
constexpr const char* kIdColumn = "INTEGER PRIMARY KEY AUTOINCREMENT";

// A failure of the file, named: there may be several lists on a machine.
StoreError Failed(sqlite3* db, const std::string& path) {
  // sqlite3_errmsg speaks of the connection's latest call, so this has to run before anything else
  // uses db.
  return StoreError("SQLite: " + path + ": " + sqlite3_errmsg(db));
}

// Owns one prepared statement, compiled once and run many times. It cannot be copied, since two
// owners would finalize the same handle, and it must be gone before its connection closes.
class Statement {
 public:
  Statement(sqlite3* db, const std::string& path, const std::string& sql) : db_(db), path_(path) {
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
      throw Failed(db, path_);
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(int at, const std::string& text) {
    // SQLITE_TRANSIENT has SQLite copy the bytes at once, so the string need not outlive the call.
    sqlite3_bind_text(stmt_, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
  }
  void Bind(int at, int value) { sqlite3_bind_int(stmt_, at, value); }
  void Bind(int at, long long value) { sqlite3_bind_int64(stmt_, at, value); }
  // True while a row is there.
  bool Step() {
    // Anything but a row or the end throws, a lock still held after the busy timeout included. The
    // statement is then left as it stands, which is why each user calls Reset before binding or
    // stepping.
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throw Failed(db_, path_);
  }
  void Reset() {
    // Besides readying the next run, this ends the read that a half-stepped statement keeps open;
    // left open, it would hold back WAL checkpoints and show old data.
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
  }
  int Int(int column) { return sqlite3_column_int(stmt_, column); }
  std::int64_t Int64(int column) { return sqlite3_column_int64(stmt_, column); }
  std::string Text(int column) {
    const auto* text = sqlite3_column_text(stmt_, column);
    // A NULL column becomes an empty string. The byte count is asked for after the text, once the
    // value is in UTF-8, and keeps any zero bytes inside it.
    return text ? std::string(reinterpret_cast<const char*>(text),
                              static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column)))
                : std::string();
  }

 private:
  sqlite3* db_;
  const std::string& path_;
  sqlite3_stmt* stmt_ = nullptr;
};

class SqliteStore : public Store {
 public:
  explicit SqliteStore(const std::string& path) : path_(path) {
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX;
    if (sqlite3_open_v2(path.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
      // A failed open usually still yields a handle, which holds the message and must be closed;
      // the message is copied first because closing frees it.
      const std::string why = db_ ? sqlite3_errmsg(db_) : "out of memory";
      sqlite3_close(db_);
      throw StoreError("SQLite: " + path + ": " + why);
    }
    // SQLite opens a file it may not write for reading only, and would tell
    // only at the first result.
    if (sqlite3_db_readonly(db_, "main") == 1) {
      sqlite3_close(db_);
      throw StoreError("SQLite: " + path + ": the file is read-only: no result could be added");
    }
    sqlite3_busy_timeout(db_, 10000);
    Exec("PRAGMA journal_mode=WAL");
    Exec("PRAGMA synchronous=NORMAL");
    // The table comes before its index, and both before the statements below, which are compiled
    // against the schema.
    Exec(TableSchema(kIdColumn).c_str());
    Exec(kLengthIndex);
    std::string insert = "INSERT INTO tulos (";
    insert += ColumnList();
    insert += ") VALUES (";
    // Parameters are numbered from 1 in the order of kEntryColumns, "?1, ?2, ...", and Add binds
    // column k to k + 1 to match.
    for (std::size_t k = 1; k <= kEntryColumns.size(); ++k) {
      insert += k > 1 ? ", ?" : "?";
      insert += std::to_string(k);
    }
    insert += ") ON CONFLICT (name, code) DO NOTHING";
    insert_ = std::make_unique<Statement>(db_, path_, insert);
    std::string list = "SELECT ";
    list += ColumnList();
    list += ", id FROM tulos ORDER BY centimetres DESC, id";
    list_ = std::make_unique<Statement>(db_, path_, list);
    std::string after = "SELECT ";
    after += ColumnList();
    after += ", id FROM tulos WHERE id > ?1 ORDER BY id";
    after_ = std::make_unique<Statement>(db_, path_, after);
    count_ = std::make_unique<Statement>(db_, path_, "SELECT count(*) FROM tulos");
    place_ = std::make_unique<Statement>(db_, path_,
                                         "SELECT count(*) FROM tulos WHERE centimetres > ?1");
    version_ = std::make_unique<Statement>(db_, path_, "PRAGMA data_version");
  }
  ~SqliteStore() override {
    // Statements go first: sqlite3_close refuses while one is alive, and the members' own
    // destructors would run only after this body.
    insert_.reset();
    list_.reset();
    after_.reset();
    count_.reset();
    place_.reset();
    version_.reset();
    sqlite3_close(db_);
  }

  Added Add(const Entry& e) override {
    std::lock_guard lock(mutex_);
    Statement& s = *insert_;
    s.Reset();
    for (std::size_t k = 0; k < kEntryColumns.size(); ++k) {
      const EntryColumn& c = kEntryColumns[k];
      const int at = static_cast<int>(k) + 1;
      c.text ? s.Bind(at, e.*c.text) : s.Bind(at, e.*c.number);
    }
    s.Step();
    // A duplicate changes no row, so the count is 0. It belongs to the whole connection, so the
    // lock must cover both the insert and this reading.
    const bool added = sqlite3_changes(db_) > 0;
    s.Reset();
    return added ? Added::Yes : Added::AlreadyThere;
  }

  std::vector<Entry> List() override {
    std::lock_guard lock(mutex_);
    list_->Reset();
    auto list = Rows(*list_);
    NumberPlaces(list);
    return list;
  }

  std::vector<Entry> ListAfter(long long id) override {
    std::lock_guard lock(mutex_);
    after_->Reset();
    after_->Bind(1, id);
    return Rows(*after_);
  }

  std::int64_t Count() override {
    std::lock_guard lock(mutex_);
    count_->Reset();
    count_->Step();
    const auto n = count_->Int64(0);
    count_->Reset();
    return n;
  }

  int PlaceOf(int centimetres) override {
    std::lock_guard lock(mutex_);
    place_->Reset();
    place_->Bind(1, centimetres);
    place_->Step();
    // Only strictly longer results count, so ties share a place: against 9000, 8921 and 8921, a
    // length of 8921 gets 1 + 1 = 2, as NumberPlaces would give it.
    const int longer = place_->Int(0);
    place_->Reset();
    return longer + 1;
  }

  // Another process's changes are looked for at most every 50 ms, so that a
  // busy list page does not queue on the lock.
  std::uint64_t Generation() override {
    const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    // Within the 50 ms only atomics are read, without the lock. Two threads may both pass this
    // test; the second merely asks again.
    if (now - looked_.load() >= std::chrono::nanoseconds(std::chrono::milliseconds(50)).count()) {
      std::lock_guard lock(mutex_);
      looked_ = now;
      version_->Reset();
      version_->Step();
      // data_version counts the commits of other connections only.
      theirs_ = static_cast<std::uint64_t>(version_->Int64(0));
      version_->Reset();
    }
    return theirs_.load();
  }

 private:
  // With mutex_ held.
  static std::vector<Entry> Rows(Statement& s) {
    std::vector<Entry> list;
    while (s.Step()) {
      Entry e;
      for (std::size_t k = 0; k < kEntryColumns.size(); ++k) {
        const EntryColumn& c = kEntryColumns[k];
        const int at = static_cast<int>(k);
        // The casts to void give both arms one type, as a string and an int have none in common.
        c.text ? void(e.*c.text = s.Text(at)) : void(e.*c.number = s.Int(at));
      }
      // The id follows the shared columns, so both SELECTs that end up here must keep it last.
      e.id = s.Int64(static_cast<int>(kEntryColumns.size()));
      list.push_back(std::move(e));
    }
    s.Reset();
    return list;
  }

  void Exec(const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) != SQLITE_OK) {
      const std::string why = error ? error : "error";
      sqlite3_free(error);
      throw StoreError("SQLite: " + path_ + ": " + why);
    }
  }

  // Declared before the statements, which hold references to it.
  std::string path_;
  sqlite3* db_ = nullptr;
  std::mutex mutex_;
  std::unique_ptr<Statement> insert_, list_, after_, count_, place_, version_;
  std::atomic<std::uint64_t> theirs_ = 0;
  // Far enough back that the first Generation call looks at the file; the full minimum would
  // overflow in the subtraction there.
  std::atomic<std::int64_t> looked_ = std::numeric_limits<std::int64_t>::min() / 2;
};

}  // namespace

std::unique_ptr<Store> OpenSqlite(const std::string& path) {
  return std::make_unique<SqliteStore>(path);
}

}  // namespace vartola::lista
