// Both stores, one set of tests: SQLite in a fresh file always, and the
// PostgreSQL server the browser run starts when its connection string is
// in VARTOLA_TEST_POSTGRES.
#include "lista/store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <thread>

namespace vartola::lista {
namespace {

class StoreTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (std::string(GetParam()) == "sqlite") {
      folder_ = std::filesystem::temp_directory_path() /
                ("lista-store-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
      std::filesystem::remove_all(folder_);
      std::filesystem::create_directories(folder_);
      db_ = (folder_ / "lista.sqlite").string();
    } else {
      const char* pg = std::getenv("VARTOLA_TEST_POSTGRES");
      if (!pg) GTEST_SKIP() << "no PostgreSQL server given";
      db_ = pg;
      // Each test its own empty table, made by the store.
      OpenStore(db_);
      Clear();
    }
  }
  void TearDown() override {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  void Clear();

  static Entry Make(const std::string& name, int cm, const std::string& code) {
    Entry e;
    e.name = name;
    e.country = 3;
    e.centimetres = cm;
    e.code = code;
    e.model = 1;
    e.top_percent = 100;
    e.added = "2026-12-31T12:00:00Z";
    return e;
  }

  std::filesystem::path folder_;
  std::string db_;
};

void StoreTest::Clear() {
  const std::string command = "psql -q -X \"" + db_ + "\" -c 'DELETE FROM tulos' >/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
}

TEST_P(StoreTest, KeepsLongestFirstAndTheOlderOfEqualLengths) {
  auto store = OpenStore(db_);
  EXPECT_EQ(store->Add(Make("A", 8000, "AAAAAAAAAA")), Added::Yes);
  EXPECT_EQ(store->Add(Make("B", 8500, "BBBBBBBBBB")), Added::Yes);
  EXPECT_EQ(store->Add(Make("C", 8000, "CCCCCCCCCC")), Added::Yes);
  EXPECT_EQ(store->Add(Make("<'\"&>", 7000, "DDDDDDDDDD")), Added::Yes);
  const auto list = store->List();
  ASSERT_EQ(list.size(), 4u);
  EXPECT_EQ(list[0].name, "B");
  EXPECT_EQ(list[1].name, "A");
  EXPECT_EQ(list[2].name, "C");
  EXPECT_EQ(list[3].name, "<'\"&>");
  EXPECT_EQ(list[1].place, 2);
  EXPECT_EQ(list[2].place, 2);  // an equal length shares the place
  EXPECT_EQ(list[3].place, 4);
  // What was added after a row, in the order added.
  const long long after_a = list[1].id;
  const auto later = store->ListAfter(after_a);
  ASSERT_EQ(later.size(), 3u);
  EXPECT_EQ(later[0].name, "B");
  EXPECT_EQ(later[1].name, "C");
  EXPECT_EQ(later[2].name, "<'\"&>");
  EXPECT_TRUE(store->ListAfter(later[2].id).empty());
  EXPECT_EQ(list[0].added, "2026-12-31T12:00:00Z");
  EXPECT_EQ(store->PlaceOf(8000), 2);
  EXPECT_EQ(store->PlaceOf(9000), 1);
  EXPECT_EQ(store->PlaceOf(7500), 4);
}

TEST_P(StoreTest, ANameAndCodeOnlyOnce) {
  auto store = OpenStore(db_);
  EXPECT_EQ(store->Add(Make("A", 8000, "AAAAAAAAAA")), Added::Yes);
  EXPECT_EQ(store->Add(Make("A", 8000, "AAAAAAAAAA")), Added::AlreadyThere);
  EXPECT_EQ(store->Count(), 1);
}

TEST_P(StoreTest, AnotherConnectionSeesTheChange) {
  auto one = OpenStore(db_), two = OpenStore(db_);
  const auto before = one->Generation();
  ASSERT_EQ(two->Add(Make("A", 8000, "AAAAAAAAAA")), Added::Yes);
  // PostgreSQL's notice comes over the wire: wait for it a while.
  for (int k = 0; k < 100 && one->Generation() == before; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_NE(one->Generation(), before);
  EXPECT_EQ(one->List().size(), 1u);
  // A store's own adds leave its generation be: its adder keeps them.
  const auto own = one->Generation(), others = two->Generation();
  ASSERT_EQ(one->Add(Make("B", 8100, "BBBBBBBBBB")), Added::Yes);
  for (int k = 0; k < 100 && two->Generation() == others; ++k) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  EXPECT_NE(two->Generation(), others);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(one->Generation(), own);
}

TEST_P(StoreTest, EightAddersAtOnceLoseAndDoubleNothing) {
  // Each adder sends its own 50 results and, besides, the same 50 shared ones.
  constexpr int kAdders = 8, kEach = 50;
  std::vector<std::unique_ptr<Store>> stores;
  for (int k = 0; k < kAdders; ++k) stores.push_back(OpenStore(db_));
  std::vector<std::thread> adders;
  std::vector<int> added(kAdders, 0);
  for (int k = 0; k < kAdders; ++k) {
    adders.emplace_back([&, k] {
      for (int n = 0; n < kEach; ++n) {
        if (stores[k]->Add(Make(std::string("P").append(std::to_string(k)), 8000 + n,
                                std::string("C").append(std::to_string(n)))) == Added::Yes) {
          ++added[k];
        }
        if (stores[k]->Add(Make("SHARED", 7000 + n, std::string("S").append(std::to_string(n)))) ==
            Added::Yes) {
          ++added[k];
        }
      }
    });
  }
  for (auto& t : adders) t.join();
  int total = 0;
  for (int n : added) total += n;
  EXPECT_EQ(total, kAdders * kEach + kEach);
  EXPECT_EQ(stores[0]->Count(), kAdders * kEach + kEach);
  std::set<std::pair<std::string, std::string>> seen;
  for (const Entry& e : stores[0]->List()) EXPECT_TRUE(seen.insert({e.name, e.code}).second);
}

// A list file its user may not write is named at the start, not at the
// first result. Tried as an unprivileged user when we are root.
TEST(SqliteStore, AReadOnlyFileIsNamed) {
  const auto folder =
      std::filesystem::temp_directory_path() / ("lista-readonly-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "lista.sqlite").string();
  OpenStore(path);
  std::filesystem::permissions(path, std::filesystem::perms::owner_read |
                                         std::filesystem::perms::group_read |
                                         std::filesystem::perms::others_read);
  const pid_t child = ::fork();
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(3);
    try {
      OpenStore(path);
    } catch (const StoreError& e) {
      const std::string said = e.what();
      ::_exit(said.find(path) != std::string::npos && said.find("read-only") != std::string::npos
                  ? 0
                  : 1);
    }
    ::_exit(2);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);  // 1: not named, 2: opened as if it could be written
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreTest, ::testing::Values("sqlite", "postgres"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
}  // namespace vartola::lista
