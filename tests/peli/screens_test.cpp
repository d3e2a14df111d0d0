// The thrower's feedback on the screens: how the spear left the hand beside
// the length, the leader on the card, the computer players' numbers in a
// colour of their own, and the top list's columns apart.
#include "peli/screens.h"

#include <gtest/gtest.h>

#include <memory>

#include "peli/marked_text.h"
#include "tests/peli/competition_support.h"

namespace vartola::peli {
namespace {

std::unique_ptr<Screen> Blank() {
  auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 1);
  return screen;
}

int Count(const Screen& screen, int left, int top, int right, int bottom, int colour) {
  int n = 0;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) n += screen.page(0)[y * Screen::kWidth + x] == colour;
  }
  return n;
}

TEST(Screens, TheResultTellsHowTheSpearLeftTheHand) {
  EXPECT_EQ(ReleaseText({294, 35, 12}), "29,4 M/S \xFA 35\xF8 \xFA RAJASTA 1,2 M");
  EXPECT_EQ(ReleaseText({300, 5, 0}), "30,0 M/S \xFA 5\xF8 \xFA RAJASTA 0,0 M");
  // The signs the font lacks are drawn: a ring, a dot.
  auto screen = Blank();
  DrawResult(*screen, {"MATTI", Attempt::Length(8412), ReleaseFacts{294, 35, 12}});
  EXPECT_GT(Count(*screen, 56, 34, 264, 84, kLightCyan), 60);
  EXPECT_GT(Count(*screen, 56, 54, 264, 64, kYellow), 30);  // the length
  // Within the panel, clear of its frame.
  EXPECT_EQ(Count(*screen, 57, 35, 60, 83, kLightCyan), 0);
  EXPECT_EQ(Count(*screen, 260, 35, 263, 83, kLightCyan), 0);

  // A real throw gives its facts: the run-up's speed and the arc's angle.
  Random random;
  random.Randomize(5);
  Competition game(testing::People(), random);
  testing::PlayThrow(game, {10, 280, 42});
  // PlayThrow leaves the result; the panel was made while it was shown.
  Random again;
  again.Randomize(5);
  Competition shown(testing::People(), again);
  testing::StartThrow(shown, {10, 280, 42});
  while (shown.phase() != Phase::Result) shown.Tick(false, false);
  const ResultPanel panel = ResultOf(shown);
  ASSERT_TRUE(panel.release);
  EXPECT_EQ(panel.release->angle_deg, 37);  // 43 ticks of the arc: 36,86 degrees
  EXPECT_GE(panel.release->speed_tenths_mps, 290);
  EXPECT_LE(panel.release->speed_tenths_mps, 300);
  EXPECT_GT(panel.release->behind_tenths_m, 0);
  EXPECT_LT(panel.release->behind_tenths_m, 60);
  EXPECT_EQ(panel.attempt, game.last_attempt());
}

TEST(Screens, ATimeOutHasNoReleaseToTell) {
  Random random;
  random.Randomize(5);
  Competition game(testing::People(), random);
  while (game.phase() != Phase::Result) game.Tick(false, false);
  EXPECT_FALSE(ResultOf(game).release);
}

TEST(Screens, TheCardShowsTheLeaderAndComputerPlayersTheirNumbers) {
  Random random;
  random.Randomize(77);
  Competition game(testing::OnePersonAndComputers(), random);
  EXPECT_FALSE(CardOf(game).leader);  // nobody has thrown yet
  EXPECT_EQ(CardOf(game).name, "MATTI");
  testing::PlayThrow(game, {10, 280, 42});
  ASSERT_EQ(game.phase(), Phase::Ready);
  const PlayerCard card = CardOf(game);
  EXPECT_EQ(card.name,
            "CPU \x01"
            "1");
  ASSERT_TRUE(card.leader);
  EXPECT_EQ(*card.leader,
            "K\x8ERJESS\x8E MATTI  " + LengthText(*game.competitor(0).attempts[0].length_cm));
  auto screen = Blank();
  DrawPlayerCard(*screen, card);
  // The number in the computer players' colour, which no name is drawn in.
  EXPECT_GT(Count(*screen, 56, 52, 264, 61, kComputerColour), 5);
  EXPECT_GT(Count(*screen, 56, 105, 264, 113, kLightGrey), 40);  // the leader's line
}

TEST(Screens, TheTopListsColumnsNeverTouch) {
  // The longest name, the longest country, the longest length.
  std::vector<TopEntry> list;
  for (int k = 0; k < 10; ++k) {
    list.push_back({"WWWWWWWWWWWWWWWW", 2, 10000, "", k == 0});
  }
  auto screen = Blank();
  SaveReport report;
  report.list_shown = list;
  DrawTopList(*screen, report);
  // Between the name, the country, the length and "UUSI" a clear stripe on
  // every row, with ink on both sides.
  struct Stripe {
    int left, right;
  };
  const Stripe stripes[] = {{144, 149}, {208, 213}, {270, 283}};
  for (int k = 0; k < 10; ++k) {
    const int base = 40 + 14 * k;
    for (const Stripe& s : stripes) {
      EXPECT_EQ(Count(*screen, s.left, base - 7, s.right, base + 1, kBlue),
                (s.right - s.left + 1) * 9)
          << "row " << k << " at " << s.left;
      EXPECT_LT(Count(*screen, s.left - 6, base - 7, s.left - 1, base + 1, kBlue), 6 * 9)
          << "row " << k << " before " << s.left;
      if (&s == &stripes[2] && !list[k].fresh) continue;  // "UUSI" only on a new one
      EXPECT_LT(Count(*screen, s.right + 1, base - 7, s.right + 6, base + 1, kBlue), 6 * 9)
          << "row " << k << " at " << s.right;
    }
  }
}

}  // namespace
}  // namespace vartola::peli
