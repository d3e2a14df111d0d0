// The names that reach the players file from what the players type.
#include "tests/nimet/nimet_support.h"

namespace vartola::testing {
namespace {

// One row of the table below. The name becomes part of the test's own name, so it must be unique
// and free of spaces and punctuation.
struct TypingCase {
  const char* name;
  std::vector<std::string> keys;  // key script commands, typed one after another
  // Without the quotes that surround it in the file; the test adds them.
  std::string stored;
};

// WithParamInterface and not TestWithParam, because NimetRun already derives from ::testing::Test
// and a second such base would be ambiguous.
class NimetTyping : public NimetRun, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(NimetTyping, StoresTheNameAsTyped) {
  std::string script = kPromptShown;
  for (const std::string& command : GetParam().keys) script += Typed(command);
  // The first Enter ends the name, the second takes a random country at once. Players 2 to 5 must
  // follow, or the set-up would not reach its end and chain.
  const RunResult run = Run(script + Typed("key ENTER") + Typed("key ENTER") + ComputerPlayers(2));
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
  EXPECT_EQ(PlayerLines().at(0), "\"" + GetParam().stored + "\"");
}

// A name holds 16 characters: of a to q the q is dropped. After a Backspace on a full name, x
// takes the place of P and y is dropped. In the last case the command's own space ends "text ", so
// the second space is the name's first character.
INSTANTIATE_TEST_SUITE_P(
    Cases, NimetTyping,
    ::testing::Values(
        TypingCase{"SmallLettersBecomeCapitals", {"text matti-1.b"}, "MATTI-1.B"},
        TypingCase{"SeventeenthCharacterIgnored", {"text abcdefghijklmnopq"}, "ABCDEFGHIJKLMNOP"},
        TypingCase{"FullBufferTakesMoreAfterBackspace",
                   {"text abcdefghijklmnop", "key BACKSPACE", "text xy"},
                   "ABCDEFGHIJKLMNOX"},
        TypingCase{"BracesBarTildeIgnored", {"text a{b|c}d~e"}, "ABCDE"},
        TypingCase{"LettersAbove127Ignored", {"text äaöÄÖé"}, "A"},
        TypingCase{"ControlAndExtendedKeysIgnored",
                   {"key ESC TAB LEFT RIGHT UP F1 DEL", "text z", "key \x01"},
                   "Z"},
        TypingCase{"BackspaceOnEmptyDoesNothing",
                   {"key BACKSPACE BACKSPACE", "text ab", "key BACKSPACE", "text c"},
                   "AC"},
        TypingCase{"QuoteAndCommaWrittenUnchanged", {"text a\"b,c"}, "A\"B,C"},
        TypingCase{"CharactersWithoutGlyphsAreStored", {"text #%&;<=>^_`"}, "#%&;<=>^_`"},
        TypingCase{"LeadingSpaceKept", {"text  x"}, " X"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NimetRun, TheFileHoldsFivePlayersInTenLines) {
  // From the random choice one LEFT gives country 0 and each further LEFT one more, so four give
  // 3; one RIGHT gives 10.
  const RunResult run =
      Run(kPromptShown + HumanPlayer("matti", "LEFT LEFT LEFT LEFT") + ComputerPlayer() +
          ComputerPlayer() + HumanPlayer("liisa", "RIGHT") + ComputerPlayer());
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  EXPECT_EQ(run.outcome.next_name, "PELI.EXE");
  ExpectPlayersFile(
      {"\"MATTI\"", " 3 ", "\"CPU\"", "", "\"CPU\"", "", "\"LIISA\"", " 10 ", "\"CPU\"", ""});
  // The marker stays as it was.
  EXPECT_EQ(ReadBytes(dir / "a.dat"), kMarker);
}

// A refusal and the computer player notice each wait for a key, hence the two SPACE keys. The
// refused name stays in the field, so one Backspace is enough to make it "CPU".
TEST_F(NimetRun, CpuWithATrailingSpaceIsAHumanName) {
  // Player 1 "CPU " chooses a country; player 2's "CPU " is refused as the
  // same name, and without the space becomes a computer player.
  const RunResult run =
      Run(kPromptShown + HumanPlayer("cpu ", "LEFT") + Typed("text cpu ") + Typed("key ENTER") +
          Typed("key SPACE") + Typed("key BACKSPACE") + Typed("key ENTER") + Typed("key SPACE") +
          HumanPlayer(" cpu ") + ComputerPlayers(4));
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  ExpectPlayersFile(
      {"\"CPU \"", " 0 ", "\"CPU\"", "", "\" CPU \"", "", "\"CPU\"", "", "\"CPU\"", ""});
}

// Spaces count when names are compared, at the end as well as at the start, so all three stay
// human players.
TEST_F(NimetRun, NamesDifferingOnlyInALeadingSpaceAreBothAccepted) {
  const RunResult run = Run(kPromptShown + HumanPlayer("liisa") + HumanPlayer(" liisa") +
                            HumanPlayer("liisa ") + ComputerPlayers(4));
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  ExpectPlayersFile(
      {"\"LIISA\"", "", "\" LIISA\"", "", "\"LIISA \"", "", "\"CPU\"", "", "\"CPU\"", ""});
}

}  // namespace
}  // namespace vartola::testing
