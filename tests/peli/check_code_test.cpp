/*
 * Checks the ten-character code that carries the numbers of a throw and ties them to a name, a
 * country and a length. MakeCode writes it, or gives nothing when a number is out of range.
 * ReadCheckCode takes what a person typed and gives back the numbers and the code in its plain
 * form. The name, country and length cannot be read out of a code; Binds is given them and tells
 * whether they belong to it.
 */
#include "peli/model/check_code.h"

#include <gtest/gtest.h>

namespace vartola::peli {
namespace {

// In order: the model, the wind, a value from 50 to 100, then n1 and n2.
const ThrowInputs kMatti{1, -12, 100, 300, 42};

TEST(CheckCode, TheWorkedExample) {
  EXPECT_EQ(MakeCode("MATTI", 3, 8412, kMatti), "2TCH5HAV0G");
  EXPECT_EQ(GroupedCode("2TCH5HAV0G"), "2TCH5-HAV0G");
}

TEST(CheckCode, ReadsBackEveryFieldAtItsEnds) {
  // Between them the rows hold both ends of each range: model 1 and 15, wind -60 and 60, third
  // value 50 and 100, n1 0 and 1023, n2 0 and 127.
  const ThrowInputs cases[] = {
      {1, -12, 100, 300, 42}, {1, -60, 50, 0, 0},     {15, 60, 100, 1023, 127},
      {2, 0, 77, 511, 64},    {7, 59, 51, 1022, 126},
  };
  for (const auto& t : cases) {
    const auto code = MakeCode("\x8E\x84NI", 10, 12345, t);  // Ä and ä as the players file has them
    ASSERT_TRUE(code);
    const auto read = ReadCheckCode(*code);
    ASSERT_TRUE(read) << *code;
    EXPECT_EQ(read->throw_numbers, t);
    EXPECT_EQ(read->text, *code);
    EXPECT_TRUE(Binds(*read, "\x8E\x84NI", 10, 12345));
  }
}

TEST(CheckCode, RefusesToWriteAFieldOutOfRange) {
  // Each row has one number just outside its range and the rest within, so a refusal can only come
  // from that number.
  const ThrowInputs cases[] = {
      {0, 0, 100, 0, 0},  {16, 0, 100, 0, 0},  {1, -61, 100, 0, 0}, {1, 61, 100, 0, 0},
      {1, 0, 49, 0, 0},   {1, 0, 101, 0, 0},   {1, 0, 100, -1, 0},  {1, 0, 100, 1024, 0},
      {1, 0, 100, 0, -1}, {1, 0, 100, 0, 128},
  };
  for (const auto& t : cases) EXPECT_FALSE(MakeCode("A", 0, 100, t));
}

TEST(CheckCode, ReadsAsPeopleTypeIt) {
  for (const char* typed :
       {"2TCH5-HAV0G", "2tch5-hav0g", " 2TCH5 HAV0G ", "2TCH5HAVOG", "2TCH5-HAVoG"}) {
    const auto read = ReadCheckCode(typed);
    ASSERT_TRUE(read) << typed;
    EXPECT_EQ(read->text, "2TCH5HAV0G");
    EXPECT_EQ(read->throw_numbers, kMatti);
  }
  // I and L are read as 1: a code with a 1 in it, typed with each of them.
  std::string one;
  // The string starts empty, so at least one code is made; the search ends at the first n1 whose
  // code has a 1.
  for (int n1 = 0; one.find('1') == std::string::npos; ++n1) {
    one = *MakeCode("A", 0, 100, {1, 0, 100, n1, 0});
  }
  for (char c : {'I', 'i', 'L', 'l'}) {
    std::string typed = one;
    typed[one.find('1')] = c;
    const auto read = ReadCheckCode(typed);
    ASSERT_TRUE(read) << typed;
    EXPECT_EQ(read->text, one);
  }
}

TEST(CheckCode, WhatIsNotACode) {
  const char* cases[] = {
      "",           "2TCH5HAV0",  "2TCH5HAV0GG", "2TCH5HAV0U",  // U is not a digit
      "2TCH5HAV0*", "2TCH5HAV01",                               // padding bits not zero
      "0TCH5HAV0G",                                             // model 0
      "3Z00000000",                                             // the wind's stored 127 is past +60
      "1234ABCD",                                               // the old kind of code
  };
  for (const char* text : cases) EXPECT_FALSE(ReadCheckCode(text)) << text;
}

TEST(CheckCode, BindsTheNameCountryAndLength) {
  const auto read = ReadCheckCode("2TCH5-HAV0G");
  ASSERT_TRUE(read);
  EXPECT_TRUE(Binds(*read, "MATTI", 3, 8412));
  // The last letter is a small L, not a capital I: the forgiving reading of a typed code does not
  // extend to the name.
  EXPECT_FALSE(Binds(*read, "MATTl", 3, 8412));
  EXPECT_FALSE(Binds(*read, "MATTI", 4, 8412));
  EXPECT_FALSE(Binds(*read, "MATTI", 3, 8413));
}

TEST(CheckCode, EveryChangedCharacterIsCaught) {
  // One character changed anywhere: not a code, another throw, or not bound.
  const std::string code = "2TCH5HAV0G";
  for (std::size_t at = 0; at < code.size(); ++at) {
    // The 32 digits of a code, without I, L, O and U. Ten places with 31 other digits each make
    // 310 changed codes.
    for (char c : std::string_view("0123456789ABCDEFGHJKMNPQRSTVWXYZ")) {
      if (c == code[at]) continue;
      std::string changed = code;
      changed[at] = c;
      const auto read = ReadCheckCode(changed);
      if (read && read->throw_numbers == kMatti) {
        EXPECT_FALSE(Binds(*read, "MATTI", 3, 8412)) << changed;
      }
    }
  }
}

}  // namespace
}  // namespace vartola::peli
