// A sent result against the game's own model: every way of refusing, each
// with its own message, and the true result taken.
#include "lista/verify.h"

#include <gtest/gtest.h>

#include <set>

#include "peli/model/throw_inputs.h"

namespace vartola::lista {
namespace {

// Thrown by the model: a valid throw of 85,79 m, a foul and a flat landing.
const peli::ThrowInputs kLong{1, 0, 100, 290, 42};
// Differs from kLong in wind and n1 alone, by 12 tenths and 10.
const peli::ThrowInputs kFoul{1, -12, 100, 300, 42};
const peli::ThrowInputs kFlat{1, 0, 100, 200, 3};

// The length goes into the code as given, without running the model, so a test can make a code
// that claims 90,00 m for a throw of 85,79 m. The name must be in the game's own bytes, not UTF-8.
std::string Code(const std::string& name, int country, int cm, const peli::ThrowInputs& t) {
  return peli::GroupedCode(*peli::MakeCode(name, country, cm, t));
}

// Runs the real model as the replay, so these tests cover the checks and the flight together.
std::variant<Entry, Refused> Check(const Sent& sent) {
  return Verify(sent, peli::ThrowAgain);
}

TEST(Verify, TakesATrueResult) {
  // Pins the length that the other tests write as 85,79; if the model changes, this fails first
  // and shows why.
  ASSERT_EQ(peli::ThrowAgain(kLong)->centimetres, 8579);
  const auto result = Check({"MATTI", "3", "85,79", Code("MATTI", 3, 8579, kLong)});
  // The streamed message is evaluated only when the assertion fails, so std::get does not throw on
  // a good result.
  ASSERT_TRUE(std::holds_alternative<Entry>(result)) << std::get<Refused>(result).message;
  const Entry& e = std::get<Entry>(result);
  EXPECT_EQ(e.name, "MATTI");
  EXPECT_EQ(e.centimetres, 8579);
  // The code is sent grouped but kept ungrouped.
  EXPECT_EQ(e.code, *peli::MakeCode("MATTI", 3, 8579, kLong));
  // Sent has no field for n1 or n2, so they can only have been read out of the code.
  EXPECT_EQ(e.n1, 290);
  EXPECT_EQ(e.n2, 42);
}

TEST(Verify, NamesAsTheGameHasThem) {
  // The game writes capitals: small letters are read as them.
  const auto small = Check({"matti", "3", "85.79", Code("MATTI", 3, 8579, kLong)});
  ASSERT_TRUE(std::holds_alternative<Entry>(small)) << std::get<Refused>(small).message;
  EXPECT_EQ(std::get<Entry>(small).name, "MATTI");
  // Ä is 0x8E in a players file; the page sends it as UTF-8.
  const auto other = Check({"ÄNI", "3", "85.79",
                            Code("\x8E"
                                 "NI",
                                 3, 8579, kLong)});
  ASSERT_TRUE(std::holds_alternative<Entry>(other)) << std::get<Refused>(other).message;
  // The entry keeps the name as UTF-8, although the code was bound to the byte 0x8E.
  EXPECT_EQ(std::get<Entry>(other).name, "ÄNI");
  // A space is part of a name.
  const auto spaced = Check({"MATTI ", "3", "85,79", Code("MATTI", 3, 8579, kLong)});
  // The trailing space is not trimmed: the sent name then differs from the one in the code, and
  // the binding fails.
  ASSERT_TRUE(std::holds_alternative<Refused>(spaced));
  EXPECT_EQ(std::get<Refused>(spaced).why, Refusal::NotBound);
}

// Each case spoils one thing in a result that would otherwise pass, as far as it can. The codes
// for the foul and the flat landing carry the sent name, country and length, so that only the
// replay can refuse them. 65 letters must give FieldTooLong rather than NameLength, which fixes
// the order of those two checks.
TEST(Verify, EachRefusalHasItsOwnMessage) {
  const std::string good = Code("MATTI", 3, 8579, kLong);
  std::string changed_char = good;
  // Choosing between two letters makes sure the character really changes, even if it was an A
  // already.
  changed_char[3] = changed_char[3] == 'A' ? 'B' : 'A';
  // A code true for this name and country but sent with another length.
  const struct Case {
    const char* what;
    Sent sent;
    Refusal why;
    // In this table 400 goes with a field that is empty, too long or unreadable, and 422 with a
    // code that is malformed, does not match or describes a throw that cannot be taken.
    int status;
  } cases[] = {
      {"empty name", {"", "3", "85,79", good}, Refusal::EmptyField, 400},
      {"empty code", {"MATTI", "3", "85,79", ""}, Refusal::EmptyField, 400},
      {"oversized field", {std::string(65, 'A'), "3", "85,79", good}, Refusal::FieldTooLong, 400},
      {"seventeen letters", {std::string(17, 'A'), "3", "85,79", good}, Refusal::NameLength, 400},
      {"a letter the game has not", {"MATT€", "3", "85,79", good}, Refusal::BadName, 400},
      {"a control character", {"MAT\tTI", "3", "85,79", good}, Refusal::BadName, 400},
      {"broken UTF-8", {"MAT\xC3", "3", "85,79", good}, Refusal::BadName, 400},
      {"country 11", {"MATTI", "11", "85,79", good}, Refusal::BadCountry, 400},
      {"length in words", {"MATTI", "3", "pitkä", good}, Refusal::BadLength, 400},
      {"three decimals", {"MATTI", "3", "85,790", good}, Refusal::BadLength, 400},
      {"not a code", {"MATTI", "3", "85,79", "HELLO-WORLD"}, Refusal::NotACode, 422},
      {"an old code", {"MATTI", "3", "85,79", "1A2B3C4D"}, Refusal::NotACode, 422},
      {"changed name", {"MATTO", "3", "85,79", good}, Refusal::NotBound, 422},
      {"changed country", {"MATTI", "4", "85,79", good}, Refusal::NotBound, 422},
      {"changed character", {"MATTI", "3", "85,79", changed_char}, Refusal::NotBound, 422},
      {"changed length", {"MATTI", "3", "86,79", good}, Refusal::OtherLength, 422},
      {"crafted for a wrong length",
       {"MATTI", "3", "90,00", Code("MATTI", 3, 9000, kLong)},
       Refusal::OtherLength,
       422},
      {"a foul", {"MATTI", "3", "85,79", Code("MATTI", 3, 8579, kFoul)}, Refusal::Foul, 422},
      {"a flat landing",
       {"MATTI", "3", "85,79", Code("MATTI", 3, 8579, kFlat)},
       Refusal::Flat,
       422},
      {"an unknown model",
       {"MATTI", "3", "85,79", Code("MATTI", 3, 8579, {15, 0, 100, 290, 42})},
       Refusal::UnknownModel,
       422},
      {"the computer's name",
       {"CPU", "3", "85,79", Code("CPU", 3, 8579, kLong)},
       Refusal::Computer,
       422},
      {"a computer's speed",
       {"MATTI", "3", "85,79", Code("MATTI", 3, 8579, {1, 0, 90, 290, 42})},
       Refusal::Computer,
       422},
  };
  std::set<std::string> messages;
  // The 22 cases cover 13 kinds of refusal, so both sets should end with 13 members. The two
  // OtherLength cases replay the same throw, so a message naming its 85,79 m still counts once.
  std::set<Refusal> kinds;
  for (const Case& c : cases) {
    const auto result = Check(c.sent);
    // Stops here on an accepted result, since std::get below would throw.
    ASSERT_TRUE(std::holds_alternative<Refused>(result)) << c.what;
    const Refused& r = std::get<Refused>(result);
    EXPECT_EQ(r.why, c.why) << c.what << ": " << r.message;
    EXPECT_EQ(r.status, c.status) << c.what;
    messages.insert(r.message);
    kinds.insert(r.why);
  }
  EXPECT_EQ(messages.size(), kinds.size());
  // The wrong length is named.
  const auto other = Check({"MATTI", "3", "86,79", good});
  // The message must give the length the throw really has, not the 86,79 that was sent.
  EXPECT_NE(std::get<Refused>(other).message.find("85,79 m"), std::string::npos);
}

// Comma and point both work, with one or two decimals. A single decimal means tenths of a metre,
// so 84,1 is 8410 and not 8401. Digits are needed on both sides of a separator, and signs,
// exponents and trailing letters give no value.
TEST(Verify, LengthsAsPeopleWriteThem) {
  const struct {
    const char* text;
    std::optional<int> cm;
  } cases[] = {{"84,12", 8412},
               {"84.12", 8412},
               {"84,1", 8410},
               {"84", 8400},
               {"0,05", 5},
               {"84,", std::nullopt},
               {",12", std::nullopt},
               {"-1", std::nullopt},
               {"84,123", std::nullopt},
               {"1e2", std::nullopt},
               {"84,1x", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(CentimetresOf(c.text), c.cm) << c.text;
  // The zero must be kept: 8405 is 84 m and 5 cm, and without padding it would read 84,5.
  EXPECT_EQ(MetresText(8405), "84,05");
  EXPECT_EQ(WindText(-12), "-1,2");
  // Wind is held in tenths, and a tailwind gets an explicit plus sign.
  EXPECT_EQ(WindText(5), "+0,5");
}

}  // namespace
}  // namespace vartola::lista
