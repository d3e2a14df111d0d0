// Country selection: Left moves forward through the list and Right back,
// both wrapping; Enter on ARVO draws the country at random.
#include "shared/data_files.h"
#include "tests/nimet/nimet_support.h"

namespace vartola::testing {
namespace {

struct CountryCase {
  const char* name;
  std::string keys;          // before Enter; "" = Enter at once
  std::string shown;         // in the country field after the last key, and in the row
  std::optional<int> index;  // none: drawn at random
};

class NimetCountry : public NimetRun, public ::testing::WithParamInterface<CountryCase> {};

TEST_P(NimetCountry, ShowsAndStoresTheChoice) {
  const CountryCase& c = GetParam();
  std::string script = kPromptShown + Typed("text a") + Typed("key ENTER");
  // The first pass with no key already shows the choice.
  script += "polls 1\nframes 1\nsnap arvo\n";
  if (!c.keys.empty()) script += Typed("key " + c.keys) + "frames 1\nsnap choosing\n";
  script += "key ENTER\nframes 1\nsnap done\n" + ComputerPlayers(2);
  const RunResult run = Run(script);

  SetUpPicture arvo;
  arvo.Typing(1, "A").CountryPrompt(1).Choosing(1, "ARVO");
  EXPECT_EQ(SnapshotDifference(Snap("arvo"), arvo.page()), "");
  if (!c.keys.empty()) {
    SetUpPicture choosing;
    choosing.Typing(1, "A").CountryPrompt(1).Choosing(1, c.shown);
    EXPECT_EQ(SnapshotDifference(Snap("choosing"), choosing.page()), "");
  }
  SetUpPicture done;
  done.Done(1, "A", c.shown).CountryPrompt(1);
  EXPECT_EQ(SnapshotDifference(Snap("done"), done.page()), "");

  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  // Player 1 draws before the clock seeds the generator.
  const int stored = c.index.value_or(FirstDrawnCountry());
  EXPECT_EQ(PlayerLines().at(1), " " + std::to_string(stored) + " ");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NimetCountry,
    ::testing::Values(
        CountryCase{"EnterAtOnce", "", "ARVO", std::nullopt},
        CountryCase{"LeftFromArvoIsKreikka", "LEFT", "KREIKKA", 0},
        CountryCase{"RightFromArvoIsUsa", "RIGHT", "USA", 10},
        CountryCase{"FourLeftsIsSuomi", "LEFT LEFT LEFT LEFT", "SUOMI", 3},
        CountryCase{"TwoRightsIsRuotsi", "RIGHT RIGHT", "RUOTSI", 9},
        CountryCase{"RightThenLeftIsArvo", "RIGHT LEFT", "ARVO", std::nullopt},
        CountryCase{"TwelveLeftsComeRound",
                    "LEFT LEFT LEFT LEFT LEFT LEFT LEFT LEFT LEFT LEFT LEFT LEFT", "ARVO",
                    std::nullopt},
        CountryCase{"ThirteenRightsComeRoundToUsa",
                    "RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT",
                    "USA", 10},
        CountryCase{"OtherKeysIgnored", "UP DOWN ESC SPACE a BACKSPACE", "ARVO", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NimetRun, EnterAlreadyWaitingTakesTheRandomChoice) {
  // Enter for the name and Enter for the country arrive together.
  const RunResult run = Run(kPromptShown + Typed("text a") +
                            "key ENTER ENTER\nframes 3\nsnap done\n" + ComputerPlayers(2));
  SetUpPicture done;
  done.Done(1, "A", "ARVO").CountryPrompt(1);
  EXPECT_EQ(SnapshotDifference(Snap("done"), done.page()), "");
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  EXPECT_EQ(PlayerLines().at(1), " " + std::to_string(FirstDrawnCountry()) + " ");
}

TEST_F(NimetRun, ComputerRowsShowArvoAndStoreARandomCountry) {
  const RunResult run =
      Run(kPromptShown + HumanPlayer("a", "LEFT") + HumanPlayer("b", "LEFT") + ComputerPlayer() +
          ComputerPlayer() + Typed("key ENTER") + "key SPACE\nframes 2\nsnap last\n");
  SetUpPicture last;
  last.Done(1, "A", "KREIKKA").Done(2, "B", "KREIKKA");
  for (int n = 3; n <= 5; ++n) last.Done(n, "CPU", "ARVO");
  last.Message("PELAAJA 5 ON NYT CPU.");
  EXPECT_EQ(SnapshotDifference(Snap("last"), last.page()), "");

  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  const auto lines = PlayerLines();
  ASSERT_EQ(lines.size(), 10u);
  // Two players may take the same country.
  EXPECT_EQ(lines[1], " 0 ");
  EXPECT_EQ(lines[3], " 0 ");
  for (int k = 5; k < 10; k += 2) EXPECT_TRUE(IsCountryLine(lines[k])) << lines[k];
}

TEST(NimetCountryList, HoldsTheElevenCountriesAndTheRandomChoice) {
  const std::array<std::string_view, 12> expected = {"KREIKKA", "TANSKA", "ENGLANTI", "SUOMI",
                                                     "RANSKA",  "SAKSA",  "ITALIA",   "NORJA",
                                                     "ESPANJA", "RUOTSI", "USA",      "ARVO"};
  EXPECT_EQ(kCountryList, expected);
}

}  // namespace
}  // namespace vartola::testing
