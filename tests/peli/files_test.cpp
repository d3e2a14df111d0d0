// The game's files: "asetus.dat" (the detail keys' settings) and "lista.dat"
// (the top list with its check codes), read back from their bytes.
#include <gtest/gtest.h>

#include "peli/files/settings.h"
#include "peli/files/top_list.h"

namespace vartola::peli {
namespace {

// A step adds one and wraps from a setting's highest value to 0. The check on the value follows
// every single step, so a skipped or repeated value fails at the step where it happens.
TEST(Settings, EachKeyStepsItsValueAndWraps) {
  // The defaults, then each setting stepped through all its values and back.
  Settings s;
  EXPECT_EQ(s.ToBytes(), " 2 \r\n 2 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  // Each list begins one step after the default and ends on it: Crowd starts at 2 and goes 0, 1,
  // 2, while Details starts at 1 and goes 2, 0, 1. A changed default needs its list turned round
  // to match.
  const std::pair<Setting, std::vector<int>> steps[] = {
      {Setting::RunwayMarks, {0, 1, 2}}, {Setting::Crowd, {0, 1, 2}}, {Setting::Adverts, {0, 1}},
      {Setting::Details, {2, 0, 1}},     {Setting::Sound, {0, 1}},    {Setting::Stairs, {0, 1}},
      {Setting::Opposition, {2, 0, 1}},
  };
  for (const auto& [setting, values] : steps) {
    for (int value : values) {
      s.Step(setting);
      EXPECT_EQ(s[setting], value) << int(setting);
    }
  }
  // Holds only because every list above ends on its default; the three single steps below count
  // from there too.
  EXPECT_EQ(s.ToBytes(), Settings().ToBytes());
  s.Step(Setting::Adverts);
  EXPECT_EQ(s.Describe(Setting::Adverts), "MAINOKSET: POIS");
  s.Step(Setting::Details);
  // One step from 1 gives 2, so POIS is value 2 here, whereas for the adverts it is 0.
  EXPECT_EQ(s.Describe(Setting::Details), "TIEDOT: POIS");
  s.Step(Setting::Opposition);
  EXPECT_EQ(s.Describe(Setting::Opposition), "SEURAAVA VASTUS: KOVA");
}

TEST(Settings, ReadsItsOwnFileAndTakesTheDefaultsForABadOne) {
  // All seven values differ from their defaults, so a line that was ignored would show when the
  // bytes are written back.
  const auto good = Settings::FromBytes(" 0 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n 2 \r\n");
  ASSERT_TRUE(good);
  EXPECT_EQ(good->ToBytes(), " 0 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n 2 \r\n");
  EXPECT_TRUE(Settings::FromBytes(" 0\n 1\n 0\n 2\n 0\n 0\n 0"));  // lone line feeds, no last end
  // An earlier version's six lines: the field at its default, NORMAALI.
  const auto older = Settings::FromBytes(" 0 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n");
  ASSERT_TRUE(older);
  EXPECT_EQ(older->ToBytes(), " 0 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n 1 \r\n");
  // Six lines are a valid count, so the six-line cases are refused for their one bad value. A
  // single bad line rejects the whole file, not just its own setting.
  const std::pair<const char*, std::string> bad[] = {
      {"empty", ""},
      {"five lines", " 0 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n"},
      {"six lines, one bad", " 0 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 2 \r\n"},
      {"eight lines", " 0 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n"},
      {"field 3", " 0 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n 3 \r\n"},
      {"marks 3", " 3 \r\n 1 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n"},
      {"adverts 2", " 0 \r\n 1 \r\n 2 \r\n 2 \r\n 0 \r\n 0 \r\n"},
      {"negative", " 0 \r\n-1 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n"},
      {"a fraction", " 0 \r\n 1.5 \r\n 0 \r\n 2 \r\n 0 \r\n 0 \r\n"},
      {"a word", " 0 \r\n 1 \r\n \"ON\" \r\n 2 \r\n 0 \r\n 0 \r\n"},
      {"blank", " 0 \r\n 1 \r\n   \r\n 2 \r\n 0 \r\n 0 \r\n"},
  };
  for (const auto& [name, bytes] : bad) EXPECT_FALSE(Settings::FromBytes(bytes)) << name;
}

TEST(TopList, CheckCodesAreTheCrc32OfTheThrowsWords) {
  // zlib.crc32(b"MATTI|3|8412|1.15") and of "CPU|0|8201|1.15".
  EXPECT_EQ(CheckCode("MATTI", 3, 8412), "7FA687A6");
  EXPECT_EQ(CheckCode("CPU", 0, 8201), "3968C282");
}

// The code is made from the same three values as the entry, since parsing stops at an entry whose
// code does not match.
TopEntry Entry(const Text& name, int cm) {
  return {name, 1, cm, CheckCode(name, 1, cm)};
}

TEST(TopList, KeepsTheTenLongestAndAnEqualLengthBehindTheOlder) {
  std::vector<TopEntry> list;
  // The lengths rise from 5000 to 6100 cm, so each throw enters at the front, and the last two
  // push out P0 and P1.
  for (int k = 0; k < 12; ++k)
    EnterThrow(list, Entry(std::string(1, 'P').append(std::to_string(k)), 5000 + 100 * k));
  ASSERT_EQ(list.size(), 10u);
  EXPECT_EQ(list.front().name, "P11");
  EXPECT_EQ(list.back().name, "P2");
  // P6 also threw 5600 cm (5000 + 6 * 100) and stands at index 5, so the newcomer takes index 6
  // and P2 drops off the end.
  EnterThrow(list, Entry("SAMA", 5600));
  EXPECT_EQ(list[5].name, "P6");
  EXPECT_EQ(list[6].name, "SAMA");
  EnterThrow(list, Entry("LYHYT", 10));
  EXPECT_EQ(list.back().name, "P3");
  EXPECT_EQ(ParseTopList(TopListBytes(list)).size(), 10u);
  EXPECT_EQ(TopListBytes(ParseTopList(TopListBytes(list))), TopListBytes(list));
}

TEST(TopList, ADamagedFileKeepsTheEntriesBeforeTheDamage) {
  const std::string good = TopListBytes({Entry("A", 9000), Entry("B", 8000)});
  // Where a case tests the quotes, the country or the end-of-file byte, its code is right for its
  // values, so the code check cannot be what stops the reading.
  const std::pair<const char*, std::string> damage[] = {
      {"cut in an entry", "\"C\"\r\n 1 \r\n"},
      {"a wrong code", "\"C\"\r\n 1 \r\n 7000 \r\n\"12345678\"\r\n"},
      {"a name without quotes", "C\r\n 1 \r\n 7000 \r\n\"" + CheckCode("C", 1, 7000) + "\"\r\n"},
      {"country 11", "\"C\"\r\n 11 \r\n 7000 \r\n\"" + CheckCode("C", 11, 7000) + "\"\r\n"},
      {"no length", "\"C\"\r\n 1 \r\n X \r\n\"" + CheckCode("C", 1, 7000) + "\"\r\n"},
      {"an end-of-file byte",
       "\x1A\"C\"\r\n 1 \r\n 7000 \r\n\"" + CheckCode("C", 1, 7000) + "\"\r\n"},
  };
  for (const auto& [name, bytes] : damage) {
    // The sound entry D after the damage must not appear: reading ends at the first bad entry and
    // does not look for the next good one.
    const auto list = ParseTopList(good + bytes + TopListBytes({Entry("D", 6000)}));
    ASSERT_EQ(list.size(), 2u) << name;
    EXPECT_EQ(list[1].name, "B") << name;
  }
  EXPECT_TRUE(ParseTopList("").empty());
  EXPECT_TRUE(ParseTopList("garbage\r\n").empty());
}

}  // namespace
}  // namespace vartola::peli
