// A code checked for a name and a country, as the list, the watching of a
// throw and the tool all read them, and the one set of words they refuse with.
#include "peli/model/code_refusals.h"

#include <gtest/gtest.h>

#include <set>

namespace vartola::peli {
namespace {

TEST(CodeRefusals, NamesAndCountriesAsTyped) {
  // As the game's set-up types them: small letters are its capitals.
  EXPECT_EQ(GameName("matti"), "MATTI");
  EXPECT_EQ(GameName("A <B>-2"), "A <B>-2");
  EXPECT_EQ(NameRefusal("matti"), std::nullopt);
  // The first long name has 17 characters, one more than the set-up takes. The others are short
  // enough, so it is their characters that are refused: a tab, UTF-8 bytes above 127 and a brace.
  const std::pair<const char*, CodeRefusal> refused[] = {
      {"", CodeRefusal::NameLength},          {"SEVENTEEN LETTERS", CodeRefusal::NameLength},
      {"MATTI\t", CodeRefusal::BadName},      {"V\xC3\xA4IN\xC3\xB6", CodeRefusal::BadName},
      {"\xE6\x97\xA5", CodeRefusal::BadName}, {"MATTI{", CodeRefusal::BadName},
  };
  for (const auto& [name, why] : refused) EXPECT_EQ(NameRefusal(name), why) << name;
  // A country is given by its index, 0 to 10, or by its name in small or capital letters. ARVO,
  // which the set-up shows for a random choice, is no country.
  EXPECT_EQ(CountryOf("3"), 3);
  EXPECT_EQ(CountryOf("suomi"), 3);
  EXPECT_EQ(CountryOf("USA"), 10);
  for (const char* bad : {"11", "-1", "", "ARVO", "3 "}) EXPECT_FALSE(CountryOf(bad)) << bad;
}

// ThrowOfCode is not given a length: it works the throw out from the numbers in the code and
// checks the binding against that result. Here the result is 8579, so a code made for 8578 is
// NotBound.
TEST(CodeRefusals, ACodeForItsNameAndCountry) {
  const ThrowInputs long_throw{1, 0, 100, 290, 42}, foul{1, -12, 100, 300, 42};
  const std::string code = *MakeCode("MATTI", 3, 8579, long_throw);
  const auto thrown = ThrowOfCode(code, "MATTI", 3);
  ASSERT_TRUE(std::holds_alternative<CodeThrow>(thrown));
  EXPECT_EQ(std::get<CodeThrow>(thrown).outcome.centimetres, 8579);
  EXPECT_EQ(std::get<CodeThrow>(thrown).code.throw_numbers, long_throw);

  ThrowInputs unkept = long_throw;
  // MakeCode writes any model from 1 to 15, so this code is well formed and is refused only when
  // its throw is to be worked out.
  unkept.model = 15;
  // Eight hexadecimal digits, with or without a separator, are an old code; seven are not a code
  // at all. The foul's code is made with length 0 and still gets Foul as its reason, not NotBound.
  const struct {
    std::string code, name;
    int country;
    CodeRefusal why;
  } cases[] = {
      {"NOT A CODE", "MATTI", 3, CodeRefusal::NotACode},
      {"7FA687A6", "MATTI", 3, CodeRefusal::OldCode},
      {"7FA6-87A6", "MATTI", 3, CodeRefusal::OldCode},
      {"7fa6 87a6", "MATTI", 3, CodeRefusal::OldCode},
      {"7FA6-87A", "MATTI", 3, CodeRefusal::NotACode},
      {code, "MATTO", 3, CodeRefusal::NotBound},
      {code, "MATTI", 4, CodeRefusal::NotBound},
      {*MakeCode("MATTI", 3, 8578, long_throw), "MATTI", 3, CodeRefusal::NotBound},
      {*MakeCode("MATTI", 3, 0, foul), "MATTI", 3, CodeRefusal::Foul},
      {*MakeCode("MATTI", 3, 8579, unkept), "MATTI", 3, CodeRefusal::UnknownModel},
  };
  for (const auto& c : cases) {
    const auto refused = ThrowOfCode(c.code, c.name, c.country);
    // Without this stop, std::get below would throw on a code that was accepted.
    ASSERT_TRUE(std::holds_alternative<CodeRefusal>(refused)) << c.code;
    EXPECT_EQ(std::get<CodeRefusal>(refused), c.why) << c.code;
  }
  // Each refusal has words of its own.
  std::set<std::string> words;
  // The set drops equal texts, so two refusals with the same words would leave fewer than nine. A
  // new refusal has to be added to this list by hand.
  for (const auto why : {CodeRefusal::BadName, CodeRefusal::NameLength, CodeRefusal::BadCountry,
                         CodeRefusal::NotACode, CodeRefusal::OldCode, CodeRefusal::NotBound,
                         CodeRefusal::UnknownModel, CodeRefusal::Foul, CodeRefusal::Flat}) {
    words.insert(CodeRefusalWords(why, 15));
  }
  EXPECT_EQ(words.size(), 9u);
  // The second argument is the model number, which these words must name.
  EXPECT_NE(CodeRefusalWords(CodeRefusal::UnknownModel, 15).find("15"), std::string::npos);
}

}  // namespace
}  // namespace vartola::peli
