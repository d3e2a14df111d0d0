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
const peli::ThrowInputs kFoul{1, -12, 100, 300, 42};
const peli::ThrowInputs kFlat{2, 0, 100, 200, 18};

std::string Code(const std::string& name, int country, int cm, const peli::ThrowInputs& t) {
  return peli::GroupedCode(*peli::MakeCode(name, country, cm, t));
}

std::variant<Entry, Refused> Check(const Sent& sent) {
  return Verify(sent, peli::ThrowAgain);
}

TEST(Verify, TakesATrueResult) {
  ASSERT_EQ(peli::ThrowAgain(kLong)->centimetres, 8579);
  const auto result = Check({"MATTI", "3", "85,79", Code("MATTI", 3, 8579, kLong)});
  ASSERT_TRUE(std::holds_alternative<Entry>(result)) << std::get<Refused>(result).message;
  const Entry& e = std::get<Entry>(result);
  EXPECT_EQ(e.name, "MATTI");
  EXPECT_EQ(e.centimetres, 8579);
  EXPECT_EQ(e.code, *peli::MakeCode("MATTI", 3, 8579, kLong));
  EXPECT_EQ(e.n1, 290);
  EXPECT_EQ(e.n2, 42);
}

TEST(Verify, NamesAsTheGameHasThem) {
  // The game writes capitals: small letters are read as them.
  const auto small = Check({"matti", "3", "85.79", Code("MATTI", 3, 8579, kLong)});
  ASSERT_TRUE(std::holds_alternative<Entry>(small)) << std::get<Refused>(small).message;
  EXPECT_EQ(std::get<Entry>(small).name, "MATTI");
  // A space is part of a name, at either end.
  const auto spaced = Check({"MATTI ", "3", "85,79", Code("MATTI", 3, 8579, kLong)});
  ASSERT_TRUE(std::holds_alternative<Refused>(spaced));
  EXPECT_EQ(std::get<Refused>(spaced).why, Refusal::NotBound);
  const auto leading = Check({" MATTI", "3", "85,79", Code(" MATTI", 3, 8579, kLong)});
  ASSERT_TRUE(std::holds_alternative<Entry>(leading)) << std::get<Refused>(leading).message;
  EXPECT_EQ(std::get<Entry>(leading).name, " MATTI");
  // Every byte the set-up can type, and none it cannot, even with a true code.
  const struct {
    std::string typed, bytes;
    bool taken;
  } names[] = {
      {" !\"#$%&'()*+,-./", " !\"#$%&'()*+,-./", true},
      {"0:;<=>?@AZ[\\]^_`", "0:;<=>?@AZ[\\]^_`", true},
      {"{", "{", false},
      {"~", "~", false},
      {"ÄNI",
       "\x8E"
       "NI",
       false},
      {"☺", "\x01", false},
      {"A\x7F", "A\x7F", false},
  };
  for (const auto& n : names) {
    const auto result = Check({n.typed, "3", "85,79", Code(n.bytes, 3, 8579, kLong)});
    EXPECT_EQ(std::holds_alternative<Entry>(result), n.taken) << n.typed;
    if (!n.taken) {
      EXPECT_EQ(std::get<Refused>(result).why, Refusal::BadName) << n.typed;
    }
  }
  const auto cpu = Check({"cpu", "3", "85,79", Code("CPU", 3, 8579, kLong)});
  EXPECT_EQ(std::get<Refused>(cpu).why, Refusal::ComputerName);
}

TEST(Verify, OnlySpacesTheGameCanPress) {
  const auto rules = SpaceRulesOf(1);
  ASSERT_TRUE(rules);
  EXPECT_EQ(rules->rest_ticks, 18);
  EXPECT_EQ(rules->last_arc_tick, 105);  // 90 degrees at 60 a second, 70 ticks a second
  EXPECT_FALSE(SpaceRulesOf(15));
  // The last arc tick a person may press on gives the arc's own release: the
  // same throw, and any later tick would be another code for it.
  const peli::ThrowInputs at_top{1, 0, 100, 290, 105}, past_top{1, 0, 100, 290, 110};
  ASSERT_EQ(peli::ThrowAgain(at_top), peli::ThrowAgain(past_top));
  const struct {
    int n1, n2;
    std::optional<Refusal> why;
  } cases[] = {
      {17, 42, Refusal::ArcTooSoon},
      {18, 42, std::nullopt},
      {290, 17, Refusal::ReleaseTooSoon},
      {290, 18, std::nullopt},
      {290, 105, std::nullopt},
      {290, 106, Refusal::ReleaseTooLate},
      {290, 127, Refusal::ReleaseTooLate},
  };
  for (const auto& c : cases) {
    const peli::ThrowInputs t{1, 0, 100, c.n1, c.n2};
    const auto thrown = peli::ThrowAgain(t);
    ASSERT_TRUE(thrown);
    const int cm = thrown->end == peli::ThrowEnd::Tip ? thrown->centimetres : 8000;
    const auto result = Check({"MATTI", "3", MetresText(cm), Code("MATTI", 3, cm, t)});
    if (c.why) {
      ASSERT_TRUE(std::holds_alternative<Refused>(result)) << c.n1 << " " << c.n2;
      EXPECT_EQ(std::get<Refused>(result).why, *c.why) << c.n1 << " " << c.n2;
    } else if (const auto* r = std::get_if<Refused>(&result)) {
      // Taken by the rules: whatever else refuses it is the throw itself.
      EXPECT_TRUE(r->why == Refusal::Foul || r->why == Refusal::Flat) << r->message;
    }
  }
}

TEST(Verify, ALookAlikeOrAnotherCountryIsNamed) {
  // Codes of true throws with each look-alike character in them.
  const std::string name = "MATTI";
  const auto true_code = [&](char wanted, int country, peli::ThrowInputs& found, int& cm) {
    for (int n1 = 250; n1 < 330; ++n1) {
      for (int n2 = 30; n2 < 60; ++n2) {
        found = {peli::kModelVersion, 0, 100, n1, n2};
        const auto thrown = peli::ThrowAgain(found);
        if (!thrown || thrown->end != peli::ThrowEnd::Tip) continue;
        cm = thrown->centimetres;
        const std::string code = *peli::MakeCode(name, country, cm, found);
        if (code.find(wanted) != std::string::npos) return code;
      }
    }
    return std::string();
  };
  int named = 0;
  for (const char meant : {'W', 'V', 'B', '8', 'S', '5', 'Z', '2'}) {
    peli::ThrowInputs t;
    int cm = 0;
    const std::string code = true_code(meant, 3, t, cm);
    ASSERT_FALSE(code.empty()) << meant;
    std::string typed = code;
    const char read_as = meant == 'W'   ? 'V'
                         : meant == 'V' ? 'W'
                         : meant == 'B' ? '8'
                         : meant == '8' ? 'B'
                         : meant == 'S' ? '5'
                         : meant == '5' ? 'S'
                         : meant == 'Z' ? '2'
                                        : 'Z';
    typed[code.find(meant)] = read_as;
    const auto result = Check({name, "3", MetresText(cm), peli::GroupedCode(typed)});
    ASSERT_TRUE(std::holds_alternative<Refused>(result)) << typed;
    const Refused& r = std::get<Refused>(result);
    // Another variant may fit by chance; then none is named.
    if (r.why == Refusal::NotBound) continue;
    ++named;
    EXPECT_EQ(r.why, Refusal::LookAlike) << typed << ": " << r.message;
    EXPECT_NE(r.message.find(peli::GroupedCode(code)), std::string::npos) << r.message;
  }
  EXPECT_GE(named, 6);
  // A U is no character of a code: read as the V it looked like.
  peli::ThrowInputs t;
  int cm = 0;
  const std::string with_v = true_code('V', 3, t, cm);
  std::string typed = with_v;
  typed[with_v.find('V')] = 'U';
  const auto u = Check({name, "3", MetresText(cm), typed});
  EXPECT_EQ(std::get<Refused>(u).why, Refusal::LookAlike) << std::get<Refused>(u).message;
  // The right code with the wrong country.
  const std::string sweden = true_code('0', 9, t, cm);
  const auto country = Check({name, "3", MetresText(cm), sweden});
  ASSERT_TRUE(std::holds_alternative<Refused>(country));
  EXPECT_EQ(std::get<Refused>(country).why, Refusal::OtherCountry);
  EXPECT_NE(std::get<Refused>(country).message.find("RUOTSI"), std::string::npos);
}

TEST(Verify, EachRefusalHasItsOwnMessage) {
  const std::string good = Code("MATTI", 3, 8579, kLong);
  std::string changed_char = good;
  changed_char[3] = changed_char[3] == 'A' ? 'B' : 'A';
  // A code true for this name and country but sent with another length.
  const struct Case {
    const char* what;
    Sent sent;
    Refusal why;
    int status;
  } cases[] = {
      {"empty name", {"", "3", "85,79", good}, Refusal::EmptyField, 400},
      {"empty code", {"MATTI", "3", "85,79", ""}, Refusal::EmptyField, 400},
      {"oversized field", {std::string(65, 'A'), "3", "85,79", good}, Refusal::FieldTooLong, 400},
      {"seventeen letters", {std::string(17, 'A'), "3", "85,79", good}, Refusal::NameLength, 400},
      {"a letter the game has not", {"MATT€", "3", "85,79", good}, Refusal::BadName, 400},
      {"a control character", {"MAT\tTI", "3", "85,79", good}, Refusal::BadName, 400},
      {"a space too soon",
       {"MATTI", "3", "85,79", Code("MATTI", 3, 8579, {1, 0, 100, 10, 42})},
       Refusal::ArcTooSoon,
       422},
      {"a release too soon",
       {"MATTI", "3", "85,79", Code("MATTI", 3, 8579, {1, 0, 100, 290, 5})},
       Refusal::ReleaseTooSoon,
       422},
      {"a release past the arc's own",
       {"MATTI", "3", "85,79", Code("MATTI", 3, 8579, {1, 0, 100, 290, 120})},
       Refusal::ReleaseTooLate,
       422},
      {"broken UTF-8", {"MAT\xC3", "3", "85,79", good}, Refusal::BadName, 400},
      {"country 11", {"MATTI", "11", "85,79", good}, Refusal::BadCountry, 400},
      {"length in words", {"MATTI", "3", "pitkä", good}, Refusal::BadLength, 400},
      {"three decimals", {"MATTI", "3", "85,790", good}, Refusal::BadLength, 400},
      {"not a code", {"MATTI", "3", "85,79", "HELLO-WORLD"}, Refusal::NotACode, 422},
      {"an old code", {"MATTI", "3", "85,79", "1a2b3c4d"}, Refusal::OldCode, 422},
      {"changed name", {"MATTO", "3", "85,79", good}, Refusal::NotBound, 422},
      {"changed country", {"MATTI", "4", "85,79", good}, Refusal::OtherCountry, 422},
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
       Refusal::ComputerName,
       422},
      {"a computer's speed",
       {"MATTI", "3", "85,79", Code("MATTI", 3, 8579, {1, 0, 90, 290, 42})},
       Refusal::Computer,
       422},
  };
  std::set<std::string> messages;
  std::set<Refusal> kinds;
  for (const Case& c : cases) {
    const auto result = Check(c.sent);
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
  EXPECT_NE(std::get<Refused>(other).message.find("85,79 m"), std::string::npos);
}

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
               {"84,1x", std::nullopt},
               {"89,21 m", 8921},
               {"89,21m", 8921},
               {"89.21 M ", 8921},
               {"m", std::nullopt},
               {"89,21 mm", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(CentimetresOf(c.text), c.cm) << c.text;
  EXPECT_EQ(MetresText(8405), "84,05");
  EXPECT_EQ(WindText(-12), "-1,2");
  EXPECT_EQ(WindText(5), "+0,5");
}

}  // namespace
}  // namespace vartola::lista
