// A newcomer's help: the hints on his card until his first valid throw, the
// information screen on the arc and the wind, and practice throws at his
// round-1 card that count nowhere.
#include <gtest/gtest.h>

#include "peli/screens.h"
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
  for (const char* line : {"V\x8ELILY\x99NTI KOLMESTI:", "VAUHTI, KAARI, HEITTO.",
                           "F1 OHJE   H HARJOITUS", "V\x8ELILY\x99NTI  AIKAA 20 S"}) {
    EXPECT_TRUE(Shows(*first, line, kLightGrey) || Shows(*first, line, kWhite) ||
                Shows(*first, line, kLightCyan))
        << line;
  }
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
  for (const char* line : {"KAARI NOUSEE, KUNNES HEIT\x8ET; TYYNESS\x8E PARAS",
                           "VAUHTI ALKAA: VASTATUULEEN MATALAMPI KAARI,"}) {
    EXPECT_TRUE(Shows(screen, line, kWhite, 6.5)) << line;
  }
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
