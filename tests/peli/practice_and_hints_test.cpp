// A newcomer's help: the hints on his card until his first valid throw, the
// information screen on the arc and the wind, and practice throws at his
// round-1 card that count nowhere.
#include <gtest/gtest.h>

#include "peli/marked_text.h"
#include "peli/screens.h"
#include "shared/vector_text.h"
#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

using testing::OnePersonAndComputers;
using testing::People;
using testing::PlayThrow;
using testing::Timing;

constexpr Timing kGood{10, 250, 42};

// Whether the line stands somewhere on the screen in the colour, as the
// game's screens write it (7 pixels a character unless said), from a whole
// or a half pixel as centring gives it.
bool ShowsFrom(const Screen& screen, const Text& text, int colour, double advance, double pen_x) {
  Screen pad;
  pad.SetMode(7, 0, 1);
  Write(pad, 15, text, pen_x, 20, advance);
  std::vector<std::pair<int, int>> strokes;
  for (int y = 0; y < Screen::kHeight; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (pad.page(0)[y * Screen::kWidth + x]) strokes.emplace_back(x - 20, y - 20);
    }
  }
  for (int dy = -20; dy < Screen::kHeight; ++dy) {
    for (int dx = -20; dx < Screen::kWidth; ++dx) {
      bool all = !strokes.empty();
      for (const auto& [x, y] : strokes) {
        const int px = x + 20 + dx, py = y + 20 + dy;
        if (px < 0 || py < 0 || px >= Screen::kWidth || py >= Screen::kHeight ||
            screen.page(0)[py * Screen::kWidth + px] != colour) {
          all = false;
          break;
        }
      }
      if (all) return true;
    }
  }
  return false;
}
bool Shows(const Screen& screen, const Text& text, int colour, double advance = 7) {
  return ShowsFrom(screen, text, colour, advance, 20) ||
         ShowsFrom(screen, text, colour, advance, 20.5);
}

std::unique_ptr<Screen> CardDrawn(const PlayerCard& card) {
  auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 1);
  DrawPlayerCard(*screen, card);
  return screen;
}

class NewcomersHelp : public ::testing::Test {
 protected:
  NewcomersHelp() { random.Randomize(2024); }
  Random random;
};

TEST_F(NewcomersHelp, APersonsCardTellsTheKeysUntilHisFirstValidThrow) {
  Competition game(OnePersonAndComputers(), random);
  PlayerCard card = CardOf(game);
  EXPECT_TRUE(card.hints);
  EXPECT_TRUE(card.practice_key);
  const auto first = CardDrawn(card);
  for (const char* line : {"F1 OHJE   H HARJOITUS", "V\x8ELILY\x99NTI  AIKAA 20 S"}) {
    EXPECT_TRUE(Shows(*first, line, kLightGrey) || Shows(*first, line, kLightCyan)) << line;
  }
  // The presses, and where to let go: he runs on 1,5 m after the release.
  for (const char* line : {"V\x8ELILY\x99NTI: VAUHTI, KAARI, HEITTO",
                           "HEIT\x8E YLI 1,5 M ENNEN RAJAA", "(JUOKSET HEITON J\x8ELKEEN)"}) {
    EXPECT_TRUE(Shows(*first, line, kWhite, 6)) << line;
  }
  EXPECT_TRUE(Shows(*first, "VASTUS NORMAALI", kLightGrey, 6));
  // A foul leaves the hints; a valid throw ends them, and round 2 has no practice.
  PlayThrow(game, {10, 2000, 42});  // over the line
  ASSERT_FALSE(game.competitor(0).attempts.back().valid());
  while (game.current() != 0 || game.phase() != Phase::Ready) PlayThrow(game, kGood);
  card = CardOf(game);
  EXPECT_TRUE(card.hints);
  EXPECT_FALSE(card.practice_key);
  PlayerCard plain = card;
  plain.hints = false;
  EXPECT_NE(CardDrawn(card)->page(0), CardDrawn(plain)->page(0));
  ASSERT_TRUE(PlayThrow(game, kGood).valid());
  while (game.current() != 0 || game.phase() != Phase::Ready) PlayThrow(game, kGood);
  card = CardOf(game);
  EXPECT_FALSE(card.hints);
  plain = card;
  EXPECT_EQ(CardDrawn(card)->page(0), CardDrawn(plain)->page(0));
  // A computer player's card has none.
  while (game.current() != 1) PlayThrow(game, kGood);
  EXPECT_FALSE(CardOf(game).hints);
}

TEST_F(NewcomersHelp, TheInformationScreenExplainsTheArcAndTheWind) {
  Screen screen;
  screen.SetMode(7, 0, 1);
  DrawInformation(screen);
  for (const char* line : {"KAARI NOUSEE, KUNNES HEIT\x8ET. TYYNESS\x8E PARAS KULMA",
                           "VASTATUULEEN MATALAMPI, MY\x99T\x8ETUULEEN KORKEAMPI.",
                           "HEITON J\x8ELKEEN JUOKSET VIEL\x8E 1,5 M: HEIT\x8E AJOISSA."}) {
    EXPECT_TRUE(Shows(screen, line, kWhite, 6)) << line;
  }
  // The keys of the hurry and of the field are there too.
  EXPECT_TRUE(Shows(screen, "TIETOKONEEN VUORO HETI", kWhite, 6));
  EXPECT_TRUE(Shows(screen, "VASTUS (SEURAAVA KILPAILU)", kWhite, 6));
}

TEST_F(NewcomersHelp, EveryTextOfTheInformationScreenIsOneTheFontDraws) {
  std::string drawable = " ";
  drawable += kDegreeSign;
  drawable += kMiddleDot;
  for (const VectorGlyph& g : kVectorGlyphs) drawable += char(g.character);
  const std::vector<Text> texts = InformationTexts();
  ASSERT_GT(texts.size(), 20u);
  for (const Text& text : texts) {
    EXPECT_EQ(text.find_first_not_of(drawable), Text::npos) << text;
    // No "2.:" of a number and a colon at once.
    EXPECT_EQ(text.find(".:"), Text::npos) << text;
  }
  for (const Text& text : RunOnHint()) EXPECT_EQ(text.find_first_not_of(drawable), Text::npos);
}

// A person's throw up to its result, which is left standing.
void ThrowToResult(Competition& game, const Timing& t) {
  const auto press_after = [&game](int ticks, Phase in) {
    for (int k = 0; k < ticks && game.phase() == in; ++k) game.Tick(false, false);
    if (game.phase() == in) game.Tick(true, true);
  };
  press_after(t.wait_ticks, Phase::Ready);
  press_after(t.run_ticks, Phase::RunUp);
  press_after(t.arc_ticks, Phase::Arc);
  while (game.phase() != Phase::Result) game.Tick(false, false);
}

TEST_F(NewcomersHelp, ALineFoulTellsHowFarOverAndWhatTheThrowWouldHaveMeasured) {
  // Let go right at the line: over it while stopping, the spear flying on.
  Competition game(People(), random);
  ThrowToResult(game, {10, 300, 37});
  ASSERT_EQ(game.last_attempt().foul, Foul::Line);
  const ResultPanel panel = ResultOf(game);
  ASSERT_TRUE(panel.over_line_tenths && panel.would_have_cm && panel.release);
  // He let go behind the line and stopped within the run-on past it.
  EXPECT_GE(*panel.over_line_tenths, 1);
  EXPECT_LE(*panel.over_line_tenths, 15 - panel.release->behind_tenths_m + 1);
  EXPECT_GT(*panel.would_have_cm, 7000);
  EXPECT_NEAR(game.thrower().x_m * 10, *panel.over_line_tenths, 1.0);
  Screen screen;
  screen.SetMode(7, 0, 1);
  DrawResult(screen, panel);
  EXPECT_TRUE(Shows(screen, "HEITTO OLISI OLLUT " + LengthText(*panel.would_have_cm), kWhite, 6));
  EXPECT_TRUE(Shows(screen, "HEIT\x8E YLI 1,5 M ENNEN RAJAA", kLightGrey, 6));

  // Over the line in the run-up: nothing was thrown to measure.
  Competition early(People(), random);
  ThrowToResult(early, {10, 2000, 0});
  ASSERT_EQ(early.last_attempt().foul, Foul::Line);
  EXPECT_TRUE(ResultOf(early).over_line_tenths);
  EXPECT_FALSE(ResultOf(early).would_have_cm);
  // A valid throw has neither.
  Competition good(People(), random);
  ThrowToResult(good, kGood);
  ASSERT_TRUE(good.last_attempt().valid());
  EXPECT_FALSE(ResultOf(good).over_line_tenths);
  EXPECT_FALSE(ResultOf(good).best_arc_deg);
}

TEST_F(NewcomersHelp, APracticeThrowIsMarkedAndTellsTheBestArcForItsWind) {
  // The model's best arc follows the wind: lower against it, higher with it.
  const int still = BestArcDeg(29, 0);
  EXPECT_GE(still, 30);
  EXPECT_LE(still, 40);
  EXPECT_LE(BestArcDeg(29, -5), still - 4);
  EXPECT_GE(BestArcDeg(29, 5), still + 2);

  Competition game(OnePersonAndComputers(), random);
  game.StartPractice();
  ThrowToResult(game, kGood);
  const ResultPanel panel = ResultOf(game);
  EXPECT_TRUE(panel.practice);
  ASSERT_TRUE(panel.best_arc_deg && panel.release);
  EXPECT_EQ(*panel.best_arc_deg, BestArcDeg(game.run()->release_speed_mps(), game.wind_mps()));
  Screen screen;
  screen.SetMode(7, 0, 1);
  DrawResult(screen, panel);
  EXPECT_TRUE(Shows(screen, "MATTI  (HARJOITUS)", kWhite));
}

TEST_F(NewcomersHelp, PracticeThrowsCountNowhereAndGiveTheCardBackWhole) {
  Competition game(People(), random);
  for (int k = 0; k < 5 * kTicksPerSecond; ++k) game.Tick(false, false);
  ASSERT_TRUE(game.can_practise());
  game.StartPractice();
  ASSERT_TRUE(game.practising());
  EXPECT_FALSE(CardOf(game).seconds);  // no time limit
  EXPECT_TRUE(CardOf(game).practising);
  // A minute at the practice card runs out of nothing.
  for (int k = 0; k < 60 * kTicksPerSecond; ++k) game.Tick(false, false);
  EXPECT_EQ(game.phase(), Phase::Ready);
  // Throws, a foul among them: counted nowhere, the card comes back each time.
  for (const Timing& t : {kGood, Timing{10, 2000, 42}, kGood}) {
    PlayThrow(game, t);
    EXPECT_EQ(game.phase(), Phase::Ready);
    EXPECT_EQ(game.current(), 0);
    EXPECT_TRUE(game.practising());
  }
  EXPECT_TRUE(game.competitor(0).attempts.empty());
  game.EndPractice();
  EXPECT_FALSE(game.practising());
  EXPECT_EQ(game.ready_ticks_left(), kReadyTicks);
  EXPECT_FALSE(game.can_practise());  // once per card
  PlayThrow(game, kGood);
  EXPECT_EQ(game.competitor(0).attempts.size(), 1u);
  EXPECT_EQ(game.current(), 1);
}

TEST_F(NewcomersHelp, PracticeIsOnlyForAPersonAtHisRoundOneCard) {
  Competition game(OnePersonAndComputers(), random);
  game.Tick(true, true);  // the run-up
  game.StartPractice();
  EXPECT_FALSE(game.practising());
  while (game.current() != 1) PlayThrow(game, kGood);
  EXPECT_FALSE(game.can_practise());  // a computer player
  while (game.round() != 1) PlayThrow(game, kGood);
  ASSERT_EQ(game.current(), 0);
  EXPECT_FALSE(game.can_practise());  // round 2
  game.EndPractice();                 // nothing to end
  EXPECT_EQ(game.phase(), Phase::Ready);
}

}  // namespace
}  // namespace vartola::peli
