// The kept list: one place per person, a copy made by adding the same as one
// read again, one reading at a time, and the answers made from a copy.
#include "lista/kept_list.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "lista/list_answers.h"
#include "lista/store.h"

namespace vartola::lista {
namespace {

// The code comes from the serial alone, so two entries with the same serial carry the same code.
Entry Make(const std::string& name, int country, int cm, int serial) {
  Entry e;
  e.name = name;
  e.country = country;
  e.centimetres = cm;
  e.code = std::string("C") + std::to_string(serial);
  e.model = 2;
  e.top_percent = 100;
  e.added = "2027-01-04T06:00:00Z";
  return e;
}

// One row reads "place:name/country/centimetres" with a space after it, the last row too. Place 0
// marks a result that holds no place.
std::string Rows(const std::vector<Entry>& rows) {
  std::string out;
  for (const Entry& e : rows) {
    out += std::to_string(e.place) + ":" + e.name + "/" + std::to_string(e.country) + "/" +
           std::to_string(e.centimetres) + " ";
  }
  return out;
}

// The yardstick for copies grown by adding. The sort is stable, so of equal lengths the one added
// first stays ahead.
ListCopy FromScratch(const std::vector<Entry>& in_order_added) {
  std::vector<Entry> sorted = in_order_added;
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const Entry& a, const Entry& b) { return a.centimetres > b.centimetres; });
  ListCopy::Results results;
  for (const Entry& e : sorted) results.push_back(std::make_shared<const Entry>(e));
  return ListCopy(0, std::move(results));
}

TEST(KeptList, OnePlacePerPersonByHisBest) {
  const std::vector<Entry> added = {
      Make("A", 3, 9000, 1), Make("B", 3, 9000, 2), Make("A", 3, 9100, 3),
      Make("A", 4, 8000, 4), Make("C", 3, 8500, 5), Make("A", 3, 8500, 6),
  };
  const ListCopy copy = FromScratch(added);
  EXPECT_EQ(copy.results(), 6u);
  // A person is a name with a country: A of country 3 and A of country 4 each hold a place. Six
  // results make four places, as A/3 counts once with 9100 and his 9000 and 8500 take none.
  EXPECT_EQ(Rows(copy.Ranked(0, 100)), "1:A/3/9100 2:B/3/9000 3:C/3/8500 4:A/4/8000 ");
  // The first number is an offset from 0 and the second a count, so (1, 2) gives places 2 and 3.
  EXPECT_EQ(Rows(copy.Ranked(1, 2)), "2:B/3/9000 3:C/3/8500 ");
  EXPECT_EQ(Rows(copy.OfCountry(3)), "1:A/3/9100 2:B/3/9000 3:C/3/8500 ");
  // His page: every result; the place on each country's best only.
  EXPECT_EQ(Rows(copy.OfPlayer("A")), "1:A/3/9100 0:A/3/9000 0:A/3/8500 4:A/4/8000 ");
  EXPECT_EQ(copy.PlaceOf("A", 4), 4);
  EXPECT_EQ(copy.PlaceOf("D", 3), 0);
  // Every result is found by its code, the ranked ones and the others.
  EXPECT_EQ(Rows({copy.OfCode("C6").value()}), "0:A/3/8500 ");
  EXPECT_EQ(copy.OfCode("C3").value().centimetres, 9100);
  EXPECT_FALSE(copy.OfCode("C7"));
  // With leaves this copy as it is and gives a new one, in which both the added result and the old
  // ones must be found by code.
  const auto more = copy.With(Make("D", 5, 7000, 7));
  EXPECT_EQ(more->OfCode("C7").value().name, "D");
  EXPECT_EQ(more->OfCode("C6").value().centimetres, 8500);
}

TEST(KeptList, AddingGivesWhatReadingAgainGives) {
  std::mt19937 random(7);
  std::vector<Entry> added;
  auto copy = std::make_shared<const ListCopy>(0, ListCopy::Results{});
  for (int k = 0; k < 400; ++k) {
    // Few names and lengths, so that ties and betterings are many.
    const std::string name(1, static_cast<char>('A' + random() % 12));
    // Twelve names in three countries make at most 36 persons, and there are 30 lengths from 8000
    // to 8290, so 400 adds mostly meet someone already listed.
    const Entry e = Make(name, static_cast<int>(random() % 3), 8000 + 10 * (random() % 30), k);
    added.push_back(e);
    copy = copy->With(e);
    // The first twelve adds are each compared, when the list is nearly empty, and then every
    // fortieth; k = 399 is one of these, so the final state is compared too.
    if (k % 40 == 39 || k < 12) {
      const ListCopy again = FromScratch(added);
      ASSERT_EQ(Rows(copy->Ranked(0, 1000)), Rows(again.Ranked(0, 1000))) << k;
      ASSERT_EQ(Rows(copy->OfPlayer(name)), Rows(again.OfPlayer(name))) << k;
      ASSERT_EQ(copy->FirstPage().body, again.FirstPage().body) << k;
    }
  }
}

// A real SQLite store that counts its readings and can be made slow.
class CountingStore : public Store {
 public:
  explicit CountingStore(const std::string& path) : store_(OpenStore(path)) {}
  Added Add(const Entry& e) override { return store_->Add(e); }
  std::vector<Entry> List() override {
    ++lists;
    // The sleep stands for a slow reading. This field is not atomic, so a test must set it before
    // it starts its threads.
    std::this_thread::sleep_for(slow);
    return store_->List();
  }
  std::vector<Entry> ListAfter(long long id) override {
    ++after;
    return store_->ListAfter(id);
  }
  std::int64_t Count() override { return store_->Count(); }
  int PlaceOf(int cm) override { return store_->PlaceOf(cm); }
  std::uint64_t Generation() override {
    // Only this call fails when broken is set; adding and reading go on as before.
    if (broken) throw StoreError("SQLite: disk I/O error");
    return store_->Generation();
  }

  // Atomic because several reader threads may be in the store while the test looks at the counts.
  std::atomic<int> lists = 0, after = 0;
  std::atomic<bool> broken = false;
  std::chrono::milliseconds slow{0};

 private:
  std::unique_ptr<Store> store_;
};

class KeptStore : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("lista-kept-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(folder_);
    std::filesystem::create_directories(folder_);
    path_ = (folder_ / "lista.sqlite").string();
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }

  std::filesystem::path folder_;
  std::string path_;
};

TEST_F(KeptStore, AnAcceptedResultIsPutInNotReadAgain) {
  CountingStore store(path_);
  KeptList kept(store);
  // Even an empty list costs one full reading; the counts of lists below start from this one.
  EXPECT_EQ(kept.Current()->size(), 0u);
  EXPECT_EQ(store.lists, 1);
  // Add gives the place at the moment of adding: each of these three is the longest so far and
  // comes first.
  EXPECT_EQ(kept.Add(Make("A", 3, 8000, 1)), 1);
  EXPECT_EQ(kept.Add(Make("B", 3, 9000, 2)), 1);
  EXPECT_EQ(kept.Add(Make("A", 3, 9500, 3)), 1);
  EXPECT_EQ(kept.Add(Make("A", 3, 9500, 3)), std::nullopt);  // already there
  EXPECT_EQ(Rows(kept.Current()->Ranked(0, 10)), "1:A/3/9500 2:B/3/9000 ");
  EXPECT_EQ(store.lists, 1);

  // Another process's add is seen, and only what was added is read.
  auto other = OpenStore(path_);
  other->Add(Make("C", 3, 9999, 4));
  other->Add(Make("B", 3, 9600, 5));
  // A change made through another store may be noticed with a delay, so this asks for up to about
  // a second. It gives up silently, and the checks after it tell the failure.
  const auto seen = [&](std::size_t results) {
    for (int k = 0; k < 100 && kept.Current()->results() < results; ++k) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  };
  seen(5);
  EXPECT_EQ(Rows(kept.Current()->Ranked(0, 10)), "1:C/3/9999 2:B/3/9600 3:A/3/9500 ");
  EXPECT_EQ(store.lists, 1);
  EXPECT_GE(store.after, 1);
  // Our own add since, and another's: each once.
  kept.Add(Make("D", 3, 7000, 6));
  // Our copy already holds D when E is found, so a reading of the newly added rows must not put D
  // in a second time: five results and two make seven.
  other->Add(Make("E", 3, 7100, 7));
  seen(7);
  EXPECT_EQ(kept.Current()->results(), 7u);
  EXPECT_EQ(Rows(kept.Current()->Ranked(3, 10)), "4:E/3/7100 5:D/3/7000 ");
  EXPECT_EQ(store.lists, 1);

  // A row taken away by hand: the rows do not add up, and all are read.
  sqlite3* db = nullptr;
  // A connection of its own goes past the store, so nothing tells the kept list of the removal.
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM tulos WHERE name = 'C'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  other->Add(Make("F", 3, 6000, 8));
  sqlite3_close(db);
  // With C gone and F added there are seven results before and after, so the count of results
  // cannot show the change. The loop waits for the second full reading instead.
  for (int k = 0; k < 100 && store.lists < 2; ++k) {
    kept.Current();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(store.lists, 2);
  EXPECT_EQ(Rows(kept.Current()->Ranked(0, 1)), "1:B/3/9600 ");
  EXPECT_EQ(kept.Current()->results(), 7u);
}

TEST_F(KeptStore, OneReadsWhileTheOthersServeTheLastCopy) {
  CountingStore store(path_);
  KeptList kept(store);
  kept.Add(Make("A", 3, 8000, 1));
  // Held to compare by pointer below: a reader that gets this very copy was served without waiting
  // for the new one.
  const auto before = kept.Current();
  store.slow = std::chrono::milliseconds(400);
  // Taken away by hand: the whole list is read, slowly.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "DELETE FROM tulos", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  // This store is a temporary, closed again at the end of the statement.
  OpenStore(path_)->Add(Make("B", 3, 9000, 2));
  std::this_thread::sleep_for(std::chrono::milliseconds(60));  // past the store's look-in time

  const int lists_before = store.lists;
  std::atomic<int> old_copies = 0;
  std::vector<std::thread> readers;
  const auto start = std::chrono::steady_clock::now();
  for (int k = 0; k < 8; ++k) {
    readers.emplace_back([&, k] {
      // Reader 0 goes first and starts the slow reading; the other seven come 50 ms later, well
      // within its 400 ms.
      if (k > 0) std::this_thread::sleep_for(std::chrono::milliseconds(50));
      if (kept.Current() == before) ++old_copies;
    });
  }
  for (auto& t : readers) t.join();
  EXPECT_EQ(store.lists, lists_before + 1);
  // The seven that came while it was read got the last copy.
  EXPECT_EQ(old_copies, 7);
  // One reading takes 400 ms, so two in a row would already break this bound.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(800));
  EXPECT_EQ(kept.Current()->size(), 1u);
}

TEST_F(KeptStore, AStoreThatFailsLeavesTheLastCopyShown) {
  CountingStore store(path_);
  KeptList kept(store);
  // No copy has been made yet, so there is nothing to fall back on and the error reaches the
  // caller.
  EXPECT_THROW(
      {
        store.broken = true;
        kept.Current();
      },
      StoreError);
  store.broken = false;
  kept.Add(Make("A", 3, 8000, 1));
  store.broken = true;
  // Now there is a copy, and Current gives it instead of throwing.
  EXPECT_EQ(kept.Current()->size(), 1u);
}

TEST_F(KeptStore, TheAnswersPagedAndValidated) {
  auto store = OpenStore(path_);
  KeptList kept(*store);
  for (int k = 0; k < 2500; ++k)
    kept.Add(Make(std::string("P") + std::to_string(k), k % 11, 9000 - k, k));
  // P0 of country 0 already has 9000, so this makes 2501 results but still 2500 places, and size()
  // counts the places. Before it, Pk held place k + 1 with 9000 - k.
  kept.Add(Make("P0", 0, 100, 9999));  // a worse result: no place of its own
  const auto copy = kept.Current();
  ASSERT_EQ(copy->size(), 2500u);

  const auto json = ListJsonAnswer(*copy, {});
  EXPECT_EQ(json.status, 200);
  // Each row is one object, so counting the opening braces counts the rows; without a count asked
  // for, the answer stops at 1000.
  EXPECT_EQ(std::count(json.body.begin(), json.body.end(), '{'), 1000);
  const auto header = [](const Answer& a, const std::string& name) {
    for (const auto& [n, v] : a.headers) {
      if (n == name) return v;
    }
    return std::string();
  };
  // The link carries the offset where the next part begins, counted from 0.
  EXPECT_EQ(header(json, "Link"), "</api/lista?alku=1000&maara=1000>; rel=\"next\"");
  EXPECT_EQ(header(json, "Cache-Control"), "no-cache");
  Asked last;
  last.first = "2000";
  const auto tail = ListJsonAnswer(*copy, last);
  // From offset 2000 there are 500 of the 2500 left, beginning at place 2001, and no next link as
  // nothing follows.
  EXPECT_EQ(std::count(tail.body.begin(), tail.body.end(), '{'), 500);
  EXPECT_EQ(header(tail, "Link"), "");
  EXPECT_NE(tail.body.find("\"place\":2001,"), std::string::npos);
  // Numbers out of range are refused, not brought within it: a count of 1001 is one more than an
  // answer may hold.
  for (const auto& [first, count] : {std::pair{"-1", ""}, {"x", ""}, {"", "1001"}, {"", "-5"}}) {
    Asked bad;
    bad.first = first;
    bad.count = count;
    EXPECT_EQ(ListJsonAnswer(*copy, bad).status, 400) << first << " " << count;
  }

  // The validator: the same copy's same page answers 304, a changed one not.
  Asked again;
  again.if_none_match = header(json, "ETag");
  EXPECT_EQ(ListJsonAnswer(*copy, again).status, 304);
  EXPECT_TRUE(ListJsonAnswer(*copy, again).body.empty());
  const auto page = ListAnswer(*copy, {});
  // The right tag stands second, so the whole list of tags has to be searched.
  again.if_none_match = "\"x\", " + header(page, "ETag");
  EXPECT_EQ(ListAnswer(*copy, again).status, 304);
  kept.Add(Make("NEW", 3, 9999, 10000));
  // The tag is from the old copy. The add changed the kept list's current copy, so the page is
  // sent in full.
  EXPECT_EQ(ListAnswer(*kept.Current(), again).status, 200);

  Asked sivu;
  // The 2500 places end on page 25. Page 26 is a proper number with nothing behind it, hence 404,
  // while "x" is no number and gives 400.
  sivu.page = "25";
  EXPECT_EQ(ListAnswer(*copy, sivu).status, 200);
  sivu.page = "26";
  EXPECT_EQ(ListAnswer(*copy, sivu).status, 404);
  sivu.page = "x";
  EXPECT_EQ(ListAnswer(*copy, sivu).status, 400);
  Asked player;
  player.name = "P0";
  const auto own = PlayerAnswer(*copy, player);
  EXPECT_EQ(own.status, 200);
  // The 100 cm result holds no place, yet it is on his own page, written in metres with a decimal
  // comma.
  EXPECT_NE(own.body.find("1,00 m"), std::string::npos);
  EXPECT_EQ(CountryAnswer(*copy, 3, {}).status, 200);
}

}  // namespace
}  // namespace vartola::lista
