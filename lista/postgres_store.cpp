// The PostgreSQL store: a few connections for the server's threads, and one
// more that LISTENs, so that every server process sharing the database
// learns of a result another one added (the insert NOTIFYs in its own
// statement, so the notice comes with the commit). The notices of its own
// connections are not counted: their adder knows of them.
#include <libpq-fe.h>
#include <poll.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include "lista/store.h"

namespace vartola::lista {

namespace {

// The LISTEN statements below spell this name out themselves; all must stay the same, or notices
// go to a channel that nobody listens to.
constexpr const char* kChannel = "vartola_lista";
constexpr const char* kIdColumn = "BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY";
constexpr std::size_t kConnections = 8;

// Owns one libpq result, which must be freed with PQclear also when Check throws. It cannot be
// copied, since two owners would free it twice.
struct Result {
  PGresult* r;
  explicit Result(PGresult* result) : r(result) {}
  ~Result() { PQclear(r); }
  Result(const Result&) = delete;
  Result& operator=(const Result&) = delete;
};

PGconn* Connect(const std::string& connection) {
  PGconn* conn = PQconnectdb(connection.c_str());
  // libpq gives back an object even for a failed connection, and it has to be finished. The
  // message belongs to that object, hence the copy in why before PQfinish.
  if (PQstatus(conn) != CONNECTION_OK) {
    // libpq's message names the server, never the password.
    const std::string why = PQerrorMessage(conn);
    PQfinish(conn);
    throw StoreError("PostgreSQL: " + why);
  }
  // Quiet the server's NOTICE lines (CREATE TABLE IF NOT EXISTS gives one).
  PQsetNoticeProcessor(
      conn, [](void*, const char*) {}, nullptr);
  return conn;
}

void Check(PGconn* conn, const Result& result) {
  const auto status = PQresultStatus(result.r);
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) {
    throw StoreError(std::string("PostgreSQL: ") + PQerrorMessage(conn));
  }
}

class PostgresStore : public Store {
  // Runs f with a connection that no other thread uses meanwhile. An idle one is taken first; with
  // none idle a new one is opened up to the limit, and after that the caller waits until one comes
  // back. The result of f is made before back is destroyed, so f is done with the connection when
  // another thread can take it. f must not call WithConnection itself: with all connections lent
  // out, it could wait for ever.
  template <typename F>
  auto WithConnection(F&& f) {
    PGconn* conn = nullptr;
    {
      std::unique_lock lock(mutex_);
      if (idle_.empty() && open_ < kConnections) {
        // The slot is counted before the lock is let go, so that other threads cannot go over the
        // limit while this one connects; a failed attempt gives it back.
        ++open_;
        lock.unlock();
        try {
          conn = Connect(connection_);
        } catch (...) {
          std::lock_guard again(mutex_);
          --open_;
          throw;
        }
      } else {
        freed_.wait(lock, [&] { return !idle_.empty(); });
        conn = idle_.back();
        idle_.pop_back();
      }
    }
    if (PQstatus(conn) != CONNECTION_OK) {
      Forget(conn);
      // A reset that fails is not reported here: the query in f then fails, and its Check throws.
      PQreset(conn);
    }
    // A reset starts a new server process with a new id, so the id is noted at each use; in a set,
    // repeats do no harm.
    Remember(conn);
    struct Return {
      PostgresStore* store;
      PGconn* conn;
      ~Return() {
        std::lock_guard lock(store->mutex_);
        store->idle_.push_back(conn);
        store->freed_.notify_one();
      }
    } back{this, conn};
    return f(conn);
  }

 public:
  explicit PostgresStore(const std::string& connection) : connection_(connection) {
    PGconn* first = Connect(connection);
    idle_.push_back(first);
    Remember(first);
    // Two processes may create the table at once: a lock taken for it makes
    // the second wait and then find it there.
    Check(first, Result(PQexec(first, "SELECT pg_advisory_lock(20001115)")));
    Result made(PQexec(first, TableSchema(kIdColumn).c_str()));
    Result indexed(PQexec(first, kLengthIndex));
    // The session holds the advisory lock until this statement, so it covers both statements
    // above. Their results are checked only afterwards, since a throw before this line would skip
    // the release.
    Check(first, Result(PQexec(first, "SELECT pg_advisory_unlock(20001115)")));
    Check(first, made);
    Check(first, indexed);
    listener_conn_ = Connect(connection);
    Check(listener_conn_, Result(PQexec(listener_conn_, "LISTEN vartola_lista")));
    listener_ = std::thread([this] { Listen(); });
  }

  ~PostgresStore() override {
    // The thread must end before its connection is closed; it looks at stopping_ between its waits
    // of 200 or 500 ms. Only idle connections are finished here, so no other call may still be
    // running.
    stopping_ = true;
    listener_.join();
    PQfinish(listener_conn_);
    for (PGconn* c : idle_) PQfinish(c);
  }

  // When the name and code are already in the table, the insert returns no row, so pg_notify is
  // not run and the outer SELECT has no rows either: zero tuples mean AlreadyThere. PostgreSQL
  // accepts this ON CONFLICT only with a unique index or constraint on (name, code).
  Added Add(const Entry& e) override {
    constexpr int kCount = static_cast<int>(kEntryColumns.size());
    std::array<std::string, kEntryColumns.size()> values;
    std::array<const char*, kEntryColumns.size()> params;
    std::string sql = "WITH added AS (INSERT INTO tulos (";
    sql += ColumnList();
    sql += ") VALUES (";
    for (int k = 0; k < kCount; ++k) {
      const EntryColumn& c = kEntryColumns[k];
      values[k] = ColumnText(e, c);
      params[k] = values[k].c_str();
      sql += k > 0 ? ", $" : "$";
      sql += std::to_string(k + 1);
      if (!c.text) sql += "::integer";
    }
    sql += ") ON CONFLICT (name, code) DO NOTHING RETURNING id) SELECT pg_notify('";
    sql += kChannel;
    sql += "', '') FROM added";
    const bool added = WithConnection([&](PGconn* conn) {
      Result r(
          PQexecParams(conn, sql.c_str(), kCount, nullptr, params.data(), nullptr, nullptr, 0));
      Check(conn, r);
      return PQntuples(r.r) > 0;
    });
    return added ? Added::Yes : Added::AlreadyThere;
  }

  // Equal lengths are ordered by id, the lower one on top. The id must come straight after
  // ColumnList in the query, as Rows reads it there.
  std::vector<Entry> List() override {
    std::string sql = "SELECT ";
    sql += ColumnList();
    sql += ", id FROM tulos ORDER BY centimetres DESC, id";
    auto list = Rows(sql, nullptr);
    NumberPlaces(list);
    return list;
  }

  std::vector<Entry> ListAfter(long long id) override {
    const std::string after = std::to_string(id);
    std::string sql = "SELECT ";
    sql += ColumnList();
    sql += ", id FROM tulos WHERE id > $1::bigint ORDER BY id";
    return Rows(sql, after.c_str());
  }

  std::int64_t Count() override {
    return WithConnection([&](PGconn* conn) {
      Result r(PQexec(conn, "SELECT count(*) FROM tulos"));
      Check(conn, r);
      return std::stoll(PQgetvalue(r.r, 0, 0));
    });
  }

  // Counts only strictly longer throws, so equal ones share a place: with 9000, 8800 and 8800
  // stored, 8800 gives 1 + 1 = 2 and 8500 gives 3 + 1 = 4.
  int PlaceOf(int centimetres) override {
    const std::string value = std::to_string(centimetres);
    const char* params[] = {value.c_str()};
    return WithConnection([&](PGconn* conn) {
      Result r(PQexecParams(conn, "SELECT count(*) FROM tulos WHERE centimetres > $1::integer", 1,
                            nullptr, params, nullptr, nullptr, 0));
      Check(conn, r);
      return std::stoi(PQgetvalue(r.r, 0, 0)) + 1;
    });
  }

  std::uint64_t Generation() override { return generation_.load(); }

 private:
  // The rows of a query with at most one parameter.
  std::vector<Entry> Rows(const std::string& sql, const char* param) {
    return WithConnection([&](PGconn* conn) {
      const char* params[] = {param};
      Result r(PQexecParams(conn, sql.c_str(), param ? 1 : 0, nullptr, param ? params : nullptr,
                            nullptr, nullptr, 0));
      Check(conn, r);
      std::vector<Entry> rows;
      const int n = PQntuples(r.r);
      rows.reserve(static_cast<std::size_t>(n));
      for (int k = 0; k < n; ++k) {
        const auto text = [&](int c) { return std::string(PQgetvalue(r.r, k, c)); };
        const auto number = [&](int c) { return std::stoi(PQgetvalue(r.r, k, c)); };
        Entry e;
        for (std::size_t c = 0; c < kEntryColumns.size(); ++c) {
          const EntryColumn& column = kEntryColumns[c];
          const int at = static_cast<int>(c);
          // column.text and column.number are pointers to members of Entry; a column with text set
          // is read as text, any other as a number. The void casts give both branches one type.
          column.text ? void(e.*column.text = text(at)) : void(e.*column.number = number(at));
        }
        e.id = std::stoll(PQgetvalue(r.r, k, static_cast<int>(kEntryColumns.size())));
        rows.push_back(std::move(e));
      }
      return rows;
    });
  }

  // Counts the notices; a lost connection is made again, and counted as a
  // change, since notices may have been missed meanwhile.
  void Listen() {
    while (!stopping_) {
      if (PQstatus(listener_conn_) != CONNECTION_OK) {
        PQreset(listener_conn_);
        if (PQstatus(listener_conn_) == CONNECTION_OK) {
          // LISTEN belongs to the session, so a new session has to ask again. The count comes
          // after it: an insert committed before is covered by this change, a later one by its own
          // notice.
          PQclear(PQexec(listener_conn_, "LISTEN vartola_lista"));
          ++generation_;
        } else {
          std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
        continue;
      }
      pollfd fd{PQsocket(listener_conn_), POLLIN, 0};
      // The timeout lets the loop see stopping_ even when no notice arrives.
      if (poll(&fd, 1, 200) <= 0) continue;
      PQconsumeInput(listener_conn_);
      while (PGnotify* n = PQnotifies(listener_conn_)) {
        if (!IsOwn(n->be_pid)) ++generation_;
        PQfreemem(n);
      }
    }
  }

  void Remember(PGconn* conn) {
    std::lock_guard lock(pids_mutex_);
    own_pids_.insert(PQbackendPID(conn));
  }
  void Forget(PGconn* conn) {
    std::lock_guard lock(pids_mutex_);
    own_pids_.erase(PQbackendPID(conn));
  }
  bool IsOwn(int pid) {
    std::lock_guard lock(pids_mutex_);
    return own_pids_.count(pid) > 0;
  }

  std::string connection_;
  std::mutex pids_mutex_;
  std::set<int> own_pids_;
  std::mutex mutex_;
  std::condition_variable freed_;
  std::vector<PGconn*> idle_;
  // Idle and lent connections together; it starts at 1 for the one the constructor makes.
  std::size_t open_ = 1;
  PGconn* listener_conn_ = nullptr;
  std::thread listener_;
  std::atomic<bool> stopping_ = false;
  std::atomic<std::uint64_t> generation_ = 0;
};

}  // namespace

std::unique_ptr<Store> OpenPostgres(const std::string& connection) {
  return std::make_unique<PostgresStore>(connection);
}

}  // namespace vartola::lista
