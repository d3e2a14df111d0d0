// The files of this version read by a later one: the game's codecs built with
// another version string still read every old entry and every new code, as
// both belong to 1.15 for ever.
#include <gtest/gtest.h>

#include "peli/files/own_records.h"
#include "peli/files/top_list.h"
#include "shared/version.h"

namespace vartola::peli {
namespace {

TEST(LaterVersion, ReadsTheEntriesOf115) {
  ASSERT_EQ(kVersion, "1.16");
  // The CRC-32 of "MATTI|3|8579|1.15", as version 1.15 and those before it
  // wrote it, and a code of the throw itself.
  const std::string old_entry = "\"MATTI\"\r\n 3 \r\n 8579 \r\n\"BA1B42C1\"\r\n";
  const ThrowInputs thrown{.model = 2, .wind_tenths = 0, .top_percent = 100, .n1 = 290, .n2 = 42};
  const Text code = ThrowCode("LIISA", 10, 8100, thrown);
  ASSERT_EQ(code.size(), kCodeLength);
  const std::string new_entry = "\"LIISA\"\r\n 10 \r\n 8100 \r\n\"" + code + "\"\r\n";

  const auto list = ParseTopList(old_entry + new_entry);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].code, "BA1B42C1");
  EXPECT_EQ(list[1].code, code);
  EXPECT_EQ(TopListBytes(list), old_entry + new_entry);
  EXPECT_EQ(CheckCode("MATTI", 3, 8579), "BA1B42C1");
  EXPECT_EQ(ParseRecords(old_entry + new_entry).size(), 2u);
}

}  // namespace
}  // namespace vartola::peli
