// Own records "ennatys.dat": the file's entries, a new record by name, the
// hundred longest kept; and whole competitions that write it and show it.
#include "peli/files/own_records.h"

#include <gtest/gtest.h>

#include "peli/files/top_list.h"

namespace vartola::peli {
namespace {

OwnRecord Record(const Text& name, int cm, int country = 3) {
  return {name, country, cm, CheckCode(name, country, cm)};
}

TEST(OwnRecords, ANewRecordByNameLongestFirst) {
  std::vector<OwnRecord> records = {Record("MATTI", 8000), Record("LIISA", 7000)};
  struct Case {
    OwnRecord entered;
    bool fresh;
    std::vector<Text> order;
  };
  const Case cases[] = {
      {Record("LIISA", 6900), false, {"MATTI", "LIISA"}},          // shorter than hers
      {Record("LIISA", 7000), false, {"MATTI", "LIISA"}},          // equal: not new
      {Record("LIISA", 8100), true, {"LIISA", "MATTI"}},           // longer: replaces hers
      {Record("PEKKA", 8000), true, {"LIISA", "MATTI", "PEKKA"}},  // equal keeps the older first
  };
  for (const Case& c : cases) {
    EXPECT_EQ(EnterRecord(records, c.entered), c.fresh) << c.entered.name << c.entered.length_cm;
    std::vector<Text> order;
    for (const OwnRecord& r : records) order.push_back(r.name);
    EXPECT_EQ(order, c.order) << c.entered.name << c.entered.length_cm;
  }
  EXPECT_EQ(RecordOf(records, "LIISA"), 8100);
  EXPECT_EQ(RecordOf(records, "NOBODY"), std::nullopt);
}

TEST(OwnRecords, AHundredNamesTheLongestKept) {
  std::vector<OwnRecord> records;
  for (int k = 0; k < 100; ++k)
    EnterRecord(records, Record(std::string("P").append(std::to_string(k)), 5000 + k));
  ASSERT_EQ(records.size(), 100u);
  EXPECT_FALSE(EnterRecord(records, Record("SHORT", 4000)));  // not among the hundred
  EXPECT_TRUE(EnterRecord(records, Record("LONG", 9000)));
  EXPECT_EQ(records.size(), 100u);
  EXPECT_EQ(records.front().name, "LONG");
  EXPECT_FALSE(RecordOf(records, "P0"));  // the shortest went
}

TEST(OwnRecords, TheFileInTheTopListsFormsAndADamagedOneKeepsItsGoodEntries) {
  const std::vector<OwnRecord> records = {Record("MATTI", 8412), Record("LIISA", 7001, 10)};
  const std::string bytes = RecordsBytes(records);
  EXPECT_TRUE(bytes.starts_with("\"MATTI\"\r\n 3 \r\n 8412 \r\n\"")) << bytes;
  EXPECT_EQ(ParseRecords(bytes), records);
  EXPECT_EQ(ParseRecords(bytes + "\"X\"\r\n 99 \r\n 100 \r\n\"CODE\"\r\n"), records);
  EXPECT_EQ(ParseRecords(bytes.substr(0, bytes.size() - 5)), std::vector{records[0]});
  EXPECT_TRUE(ParseRecords("").empty());
}

}  // namespace
}  // namespace vartola::peli
