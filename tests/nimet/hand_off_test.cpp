// The end of the set-up: the players file is written and the game started;
// when either fails, the reminder line replaces the set-up screen.
#include <sys/resource.h>

#include <csignal>

#include "tests/nimet/nimet_support.h"

namespace vartola::testing {
namespace {

const std::string kFivePlayers =
    kPromptShown + HumanPlayer("matti", "LEFT LEFT LEFT LEFT") + ComputerPlayers(2);

void ExpectReminderScreen(const RunResult& run) {
  ASSERT_EQ(run.ended_mode, Mode::Text);
  const std::string line = "K\x84ynnist\x84 peli kirjoittamalla Varto!";
  EXPECT_EQ(TextRow(run.ended_text, 1), line + std::string(80 - line.size(), ' '));
  EXPECT_EQ(run.ended_text[0].attr, 0x9F);
  for (int row = 2; row <= 25; ++row) EXPECT_EQ(TextRow(run.ended_text, row), std::string(80, ' '));
}

TEST_F(NimetRun, StartsTheGameByItsCapitalName) {
  fs::remove(dir / "PELI.EXE");
  MakeExecutable(dir / "peli");
  const RunResult run = Run(kFivePlayers);
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
  EXPECT_EQ(run.outcome.next_name, "PELI.EXE");
  EXPECT_EQ(run.outcome.next.filename(), "peli");
  EXPECT_EQ(run.log, "start nimet\n");
}

TEST_F(NimetRun, MissingGameShowsTheReminderAndKeepsThePlayersFile) {
  fs::remove(dir / "PELI.EXE");
  const RunResult run = Run(kFivePlayers);
  EXPECT_EQ(run.outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(run.log, "start nimet\nreminder\n");
  ExpectReminderScreen(run);
  const auto lines = PlayerLines();
  ASSERT_EQ(lines.size(), 10u);
  EXPECT_EQ(lines[0], "\"MATTI\"");
  EXPECT_EQ(lines[1], " 3 ");
  EXPECT_EQ(ReadBytes(dir / "a.dat"), kMarker);
}

TEST_F(NimetRun, UnwritablePlayersFileShowsTheReminderAndLeavesTheEarlierOne) {
  const std::string earlier = ReadBytes(VARTOLA_FIXTURES "/peli/tiedot.dat");
  ASSERT_FALSE(earlier.empty());
  WriteBytes(dir / "tiedot.dat", earlier);
  // A file size limit below the new file's size makes its write fail, as a
  // full disk would.
  struct rlimit before {};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
  struct rlimit small = before;
  small.rlim_cur = 20;
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  const RunResult run = Run(kFivePlayers);
  setrlimit(RLIMIT_FSIZE, &before);
  std::signal(SIGXFSZ, old_handler);
  EXPECT_EQ(run.outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(run.log, "start nimet\nreminder\n");
  ExpectReminderScreen(run);
  EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), earlier);
}

}  // namespace
}  // namespace vartola::testing
