// The top list's two kinds of code: the throw's own, which the game writes,
// and the old eight hex digits, which stay valid and are kept.
#include <gtest/gtest.h>

#include <cctype>

#include "peli/files/top_list.h"
#include "peli/model/check_code.h"

namespace vartola::peli {
namespace {

const ThrowInputs kThrow{1, 0, 100, 290, 42};  // 85,79 m

TEST(TopListCodes, NewAndOldEntriesAreReadAndKept) {
  const std::vector<TopEntry> list = {
      {"MATTI", 3, 8579, ThrowCode("MATTI", 3, 8579, kThrow)},
      {"VANHA", 1, 8000, CheckCode("VANHA", 1, 8000)},
  };
  ASSERT_EQ(list[0].code, *MakeCode("MATTI", 3, 8579, kThrow));
  ASSERT_EQ(list[0].code.size(), 10u);
  const std::string bytes = TopListBytes(list);
  const auto read = ParseTopList(bytes);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].code, list[0].code);
  EXPECT_EQ(read[1].code, list[1].code);
  EXPECT_EQ(TopListBytes(read), bytes);
}

TEST(TopListCodes, ACodeThatDoesNotBelongIsDamage) {
  const std::string good = ThrowCode("MATTI", 3, 8579, kThrow);
  std::string lower = good;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const std::pair<const char*, TopEntry> cases[] = {
      {"another name", {"MATTO", 3, 8579, good}},
      {"another country", {"MATTI", 4, 8579, good}},
      {"another length", {"MATTI", 3, 8580, good}},
      {"not as the game writes it", {"MATTI", 3, 8579, lower}},
      {"grouped", {"MATTI", 3, 8579, GroupedCode(good)}},
      {"an old code of another length", {"MATTI", 3, 8579, CheckCode("MATTI", 3, 8580)}},
  };
  const TopEntry first{"EKA", 1, 9000, CheckCode("EKA", 1, 9000)};
  for (const auto& [what, entry] : cases) {
    // The good entry before the damage stays.
    const auto read = ParseTopList(TopListBytes({first, entry}));
    ASSERT_EQ(read.size(), 1u) << what;
    EXPECT_EQ(read[0].name, "EKA") << what;
  }
}

}  // namespace
}  // namespace vartola::peli
