// The game's files as its screens tell them, in whole headless runs: each
// file that was not written is named with the reason, nothing that was not
// saved is marked new, the settings are kept when the game is stopped from
// outside, and every check code is shown, longest first, ten to a page.
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <memory>

#include "peli/files/saving.h"
#include "peli/model/check_code.h"
#include "peli/peli.h"
#include "peli/screens.h"
#include "peli/watchable.h"
#include "shared/folder_lock.h"
#include "tests/nimet/run_support.h"
#include "tests/peli/competition_support.h"

namespace vartola::testing {
namespace {

using peli::Competition;
using peli::FileOutcome;
using peli::Phase;

constexpr long kClockCentis = 10 * 3600 * 100;  // 10:00:00

// The competition as the program plays it: the people press Space after
// these many ticks of the card, the run-up and the arc (none: never).
struct Timing {
  std::optional<int> wait = 30, run = 280, arc = 40;
};
struct Replay {
  std::unique_ptr<Random> random = std::make_unique<Random>();
  std::unique_ptr<Competition> game;
  std::map<int, std::string> keys;  // tick: the key its poll takes
  int ticks = 0;
  int first_result_tick = 0;  // the tick the first result is shown from
};

Replay Play(const PlayerTable& players, const Timing& timing) {
  Replay replay;
  // The program's seed: the clock after the first frame, as the machine reads it.
  replay.random->Randomize(static_cast<float>(double(kClockCentis + 10 * 1 / 7) / 100.0));
  replay.game = std::make_unique<Competition>(players, *replay.random);
  Competition& game = *replay.game;
  for (int t = 1; game.phase() != Phase::Finished; ++t) {
    const bool space = peli::testing::PersonPresses(game, timing.wait, timing.run, timing.arc);
    if (space) replay.keys[t] = "SPACE";
    game.Tick(space, space);
    replay.ticks = t;
    if (game.phase() == Phase::Result && replay.first_result_tick == 0) {
      replay.first_result_tick = t + 1;
    }
  }
  return replay;
}

// The keys of a replay, then the screens after the competition, each
// snapped and left by a key.
std::string Script(const Replay& replay, int screens) {
  std::string script;
  int frame = 0;
  for (const auto& [tick, key] : replay.keys) {
    script += "frames " + std::to_string(tick - frame) + "\nkey " + key + "\n";
    frame = tick;
  }
  script += "frames " + std::to_string(replay.ticks + 2 - frame) + "\nsnap screen0\nkey SPACE\n";
  for (int k = 1; k < screens; ++k) {
    script += "frames 1\nsnap screen" + std::to_string(k) + "\nkey SPACE\n";
  }
  return script;
}

// A screen as the game's own drawing makes it.
template <typename Draw>
Screen::Page Drawn(Draw draw) {
  Screen screen;
  screen.SetMode(7);
  draw(screen);
  return screen.page(screen.active_page());
}

class GameFiles : public ::testing::Test {
 protected:
  GameFiles() {
    MakeExecutable(dir / "loppu.exe");
    std::filesystem::permissions(dir / "loppu.exe", std::filesystem::perms(0755));
    WriteBytes(dir / "a.dat", kMarker);
    WriteBytes(dir / "tiedot.dat", PlayersBytes(players));
    std::filesystem::create_directory(snaps);
    std::filesystem::permissions(snaps, std::filesystem::perms::all);
  }

  Outcome Run(const std::string& script) {
    ScriptHost host(script, {}, 1'000'000, snaps);
    host.SetClock(kClockCentis);
    return vartola::Run(host, kPeliProgram, dir.path());
  }
  // The run in a child process, as the user nobody when the tests run as
  // root (who may write anything); true when it went on to the end program.
  bool RunAsNobody(const std::string& script) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (::geteuid() == 0 &&
          (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        ::_exit(2);
      }
      ::_exit(Run(script).kind == Outcome::Kind::Chained ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  std::string Difference(int screen, const Screen::Page& want) const {
    return SnapshotDifference(snaps / ("screen" + std::to_string(screen) + ".screen"), want);
  }

  PlayerTable players = peli::testing::OnePersonAndComputers();
  TempDir dir;
  std::filesystem::path snaps = dir / "snaps";
};

TEST_F(GameFiles, TheSettingsAreKeptWhenTheGameIsStoppedFromOutside) {
  // F2 and F3 at the first card, and the window closed (or a signal) in the
  // run-up; the same stop before any key keeps the settings as they were.
  const Outcome stopped =
      Run("frames 5\nkey F2\nframes 1\nkey F3\nframes 40\nkey SPACE\nframes 30\nend\n");
  EXPECT_EQ(stopped.kind, Outcome::Kind::Stopped);
  EXPECT_EQ(ReadBytes(dir / "asetus.dat"), " 0 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  EXPECT_FALSE(std::filesystem::exists(dir / "lista.dat"))
      << "an unfinished competition enters nothing";
  EXPECT_EQ(Run("frames 5\nend\n").kind, Outcome::Kind::Stopped);
  EXPECT_EQ(ReadBytes(dir / "asetus.dat"), " 0 \r\n 0 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
}

// A folder that may not be written and holds neither file: both fail, each
// is named, and the top list marks none of the competition's throws new.
TEST_F(GameFiles, FilesThatCannotBeWrittenAreEachNamedAndNothingUnsavedIsNew) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  const Replay replay = Play(players, {std::nullopt, std::nullopt, std::nullopt});
  ASSERT_TRUE(RunAsNobody(Script(replay, 2)));
  EXPECT_FALSE(std::filesystem::exists(dir / "lista.dat"));
  peli::SaveReport report;
  report.list = report.settings = FileOutcome::NotWritten;
  EXPECT_EQ(Difference(0, Drawn([&](Screen& s) {
                         peli::DrawResults(s, *replay.game);
                         peli::DrawFileProblems(s, report);
                       })),
            "");
  EXPECT_EQ(Difference(1, Drawn([&](Screen& s) {
                         peli::DrawTopListChoice(s, report, peli::FirstChoice(report.list_shown),
                                                 std::nullopt);
                       })),
            "");
}

TEST_F(GameFiles, AListThereButUnreadableIsLeftAndSaid) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  const std::string old_list =
      "\"VANHA\"\r\n 1 \r\n 9000 \r\n\"" + peli::CheckCode("VANHA", 1, 9000) + "\"\r\n";
  WriteBytes(dir / "lista.dat", old_list);
  std::filesystem::permissions(dir / "lista.dat", std::filesystem::perms::none);
  std::filesystem::permissions(dir.path(), std::filesystem::perms::all);
  const Replay replay = Play(players, {std::nullopt, std::nullopt, std::nullopt});
  ASSERT_TRUE(RunAsNobody(Script(replay, 2)));
  EXPECT_EQ(ReadBytes(dir / "lista.dat"), old_list);
  peli::SaveReport report;
  report.list = FileOutcome::Unreadable;
  EXPECT_EQ(Difference(0, Drawn([&](Screen& s) {
                         peli::DrawResults(s, *replay.game);
                         peli::DrawFileProblems(s, report);
                       })),
            "");
  EXPECT_EQ(Difference(1, Drawn([&](Screen& s) {
                         peli::DrawTopListChoice(s, report, peli::FirstChoice(report.list_shown),
                                                 std::nullopt);
                       })),
            "");
}

TEST_F(GameFiles, AFolderThatAnotherGameHoldsIsSaidAndItsListStandsAsItWas) {
  const std::vector<peli::TopEntry> old = {{"VANHA", 1, 9000, peli::CheckCode("VANHA", 1, 9000)}};
  WriteBytes(dir / "lista.dat", peli::TopListBytes(old));
  const auto other_game = FolderLock::Take(dir.path(), std::chrono::milliseconds(0));
  ASSERT_TRUE(other_game);
  const Replay replay = Play(players, {std::nullopt, std::nullopt, std::nullopt});
  EXPECT_EQ(Run(Script(replay, 2)).kind, Outcome::Kind::Chained);
  EXPECT_EQ(ReadBytes(dir / "lista.dat"), peli::TopListBytes(old));
  EXPECT_FALSE(std::filesystem::exists(dir / "asetus.dat"));
  peli::SaveReport report;
  report.list = report.settings = FileOutcome::Busy;
  report.list_shown = old;
  EXPECT_EQ(Difference(0, Drawn([&](Screen& s) {
                         peli::DrawResults(s, *replay.game);
                         peli::DrawFileProblems(s, report);
                       })),
            "");
  EXPECT_EQ(Difference(1, Drawn([&](Screen& s) {
                         peli::DrawTopListChoice(s, report, peli::FirstChoice(report.list_shown),
                                                 std::nullopt);
                       })),
            "");
}

// A list that is another user's link (to the player's own private file, in
// a shared folder): neither read nor written, and named.
TEST_F(GameFiles, AListThatIsAnotherUsersLinkIsLeftAndNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as other users";
  TempDir home;
  std::filesystem::permissions(home.path(), std::filesystem::perms(0755));
  WriteBytes(home / "private", "secret");
  ASSERT_EQ(::chown((home / "private").c_str(), 65534, 65534), 0);
  std::filesystem::create_symlink(home / "private", dir / "lista.dat");
  ASSERT_EQ(::lchown((dir / "lista.dat").c_str(), 65533, 65533), 0);
  std::filesystem::permissions(dir.path(), std::filesystem::perms(01777));
  const Replay replay = Play(players, {std::nullopt, std::nullopt, std::nullopt});
  ASSERT_TRUE(RunAsNobody(Script(replay, 2)));
  EXPECT_EQ(ReadBytes(home / "private"), "secret");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "lista.dat"));
  EXPECT_TRUE(std::filesystem::exists(dir / "asetus.dat"));
  peli::SaveReport report;
  report.list = FileOutcome::ForeignLink;
  EXPECT_EQ(Difference(0, Drawn([&](Screen& s) {
                         peli::DrawResults(s, *replay.game);
                         peli::DrawFileProblems(s, report);
                       })),
            "");
  EXPECT_EQ(Difference(1, Drawn([&](Screen& s) { peli::DrawTopList(s, report); })), "");
}

// A folder the player may write but not read (another's 0733) cannot be
// locked: the game saves all the same, with the list itself locked, and
// says in one line that the folder could not be.
TEST_F(GameFiles, AFolderThatCannotBeLockedIsSavedToAndSaid) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as another user";
  WriteBytes(dir / "lista.dat", "");
  ASSERT_EQ(::chown((dir / "lista.dat").c_str(), 65534, 65534), 0);
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0733));
  const Replay replay = Play(players, {std::nullopt, std::nullopt, std::nullopt});
  ASSERT_TRUE(RunAsNobody(Script(replay, 2)));
  std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
  EXPECT_NE(ReadBytes(dir / "lista.dat"), "");
  EXPECT_TRUE(std::filesystem::exists(dir / "asetus.dat"));
  peli::SaveReport report;
  report.folder_unlocked = true;
  EXPECT_EQ(Difference(0, Drawn([&](Screen& s) {
                         peli::DrawResults(s, *replay.game);
                         peli::DrawFileProblems(s, report);
                       })),
            "");
}

// A detail key pressed while a foul is read acts at once, as at any other
// moment: only the keys that could start the next step wait there.
TEST_F(GameFiles, ADetailKeyActsWhileAFoulIsRead) {
  Replay replay = Play(players, {30, std::nullopt, std::nullopt});
  ASSERT_GT(replay.first_result_tick, 0);
  Run(Script(replay, 2));
  const std::string without = ReadBytes(dir / "asetus.dat");
  replay.keys[replay.first_result_tick + 5] = "F2";
  EXPECT_EQ(Run(Script(replay, 2)).kind, Outcome::Kind::Chained);
  EXPECT_NE(ReadBytes(dir / "asetus.dat"), without);
}

// A back end that floods the game with fresh Spaces, three a frame (faster
// than the competition takes them, one a tick), from frame first to last.
class SpaceFloodHost : public ScriptHost {
 public:
  SpaceFloodHost(const std::string& script, const fs::path& snaps, long first, long last)
      : ScriptHost(script, {}, 1'000'000, snaps), first_(first), last_(last) {}
  void BeforePoll(const Screen& screen, KeyQueue& keys) override {
    ScriptHost::BeforePoll(screen, keys);
    if (frames() == flooded_ || frames() < first_ || frames() > last_) return;
    flooded_ = frames();
    for (int k = 0; k < 3; ++k) keys.Push(Key::Char(' '), RefreshTicks() - 1);
  }

 private:
  long first_, last_, flooded_ = 0;
};

// Two seconds of a Space flood in the run-up leave no backlog that swallows
// the person's next press a second later: the competition goes as without it.
TEST_F(GameFiles, ASpaceFloodLeavesTheNextPressAlive) {
  const Replay replay = Play(players, {30, 280, 40});
  const std::string script = Script(replay, 6);  // the code notices too
  ASSERT_EQ(Run(script).kind, Outcome::Kind::Chained);
  const std::string list = ReadBytes(dir / "lista.dat");
  std::filesystem::remove(dir / "lista.dat");
  std::filesystem::remove(dir / "asetus.dat");
  std::filesystem::remove(dir / "ennatys.dat");
  // The run-up starts at the first key's tick; the flood from 10 ticks on,
  // for 140 ticks; the next press comes 130 ticks after it ends.
  const long run_up = replay.keys.begin()->first + 1;
  SpaceFloodHost host(script, snaps, run_up + 10, run_up + 150);
  host.SetClock(kClockCentis);
  EXPECT_EQ(vartola::Run(host, kPeliProgram, dir.path()).kind, Outcome::Kind::Chained)
      << host.Log().substr(0, 3000) << " frames " << host.frames() << " of " << replay.ticks;
  EXPECT_EQ(ReadBytes(dir / "lista.dat"), list);
}

// A list written whose sync failed is saved: its throws are no "not saved"
// on the top list, and the line over the key prompt names it.
TEST(FileScreens, AListWrittenButUnsureIsSavedAndNamed) {
  peli::SaveReport written, unsure;
  written.list_shown =
      unsure.list_shown = {{"VANHA", 1, 9000, peli::CheckCode("VANHA", 1, 9000), true}};
  unsure.list = FileOutcome::Unsure;
  EXPECT_EQ(Drawn([&](Screen& s) { peli::DrawTopList(s, unsure); }),
            Drawn([&](Screen& s) { peli::DrawTopList(s, written); }));
  EXPECT_NE(Drawn([&](Screen& s) { peli::DrawFileProblems(s, unsure); }),
            Drawn([&](Screen& s) { peli::DrawFileProblems(s, written); }));
}

// A back end whose keyboard holds Space down all through the run: a repeat
// comes at every other poll, besides the script's keys.
class HeldSpaceHost : public ScriptHost {
 public:
  using ScriptHost::ScriptHost;
  void BeforePoll(const Screen& screen, KeyQueue& keys) override {
    ScriptHost::BeforePoll(screen, keys);
    if (++polls_ % 2 == 1) keys.Push(Key::Char(' '), RefreshTicks() - 1, true);
  }

 private:
  long polls_ = 0;
};

// Space held down at the end skips no screen: each waits for a fresh press,
// which goes through the repeats.
TEST_F(GameFiles, ASpaceHeldDownAtTheEndSkipsNoScreen) {
  const Replay replay = Play(players, {std::nullopt, std::nullopt, std::nullopt});
  const std::string competition = Script(replay, 0);
  for (const bool presses : {false, true}) {
    const std::string script =
        presses ? Script(replay, 2) : competition.substr(0, competition.find("snap"));
    HeldSpaceHost host(script, {}, 200'000, snaps);
    host.SetClock(kClockCentis);
    const Outcome outcome = vartola::Run(host, kPeliProgram, dir.path());
    EXPECT_EQ(outcome.kind == Outcome::Kind::Chained, presses) << presses;
    EXPECT_GT(host.frames(), replay.ticks) << "the competition was played out";
  }
  EXPECT_EQ(Difference(0, Drawn([&](Screen& s) { peli::DrawResults(s, *replay.game); })), "");
}

// Five people throwing well: more codes than a page holds.
TEST_F(GameFiles, EveryCheckCodeIsShownLongestFirstTenToAPage) {
  players = peli::testing::People();
  WriteBytes(dir / "tiedot.dat", PlayersBytes(players));
  // A timing that gives more than ten codes, whatever the model's numbers.
  std::optional<Replay> replay;
  std::vector<peli::CodeNotice> notices;
  for (int run = 250; run <= 400 && notices.size() <= 10; run += 10) {
    for (int arc = 30; arc <= 50 && notices.size() <= 10; arc += 2) {
      replay = Play(players, {30, run, arc});
      notices.clear();
      for (int r = 0; r < 3; ++r) {
        for (int p = 0; p < 5; ++p) {
          const auto& a = replay->game->competitor(p).attempts[r];
          if (!a.valid() || *a.length_cm < 8000) continue;
          const Player& who = players[p];
          notices.push_back(
              {who.name, *a.length_cm,
               peli::GroupedCode(peli::ThrowCode(who.name, who.country, *a.length_cm, a.inputs))});
        }
      }
    }
  }
  ASSERT_GT(notices.size(), 10u) << "no timing throws eleven times past 80 m";
  std::stable_sort(notices.begin(), notices.end(),
                   [](const auto& a, const auto& b) { return a.length_cm > b.length_cm; });
  ASSERT_EQ(peli::NoticePages(notices), 2u);
  // The results, the top list, two pages of codes; the end program after
  // the last page's key.
  EXPECT_EQ(Run(Script(*replay, 4)).kind, Outcome::Kind::Chained);
  for (std::size_t page = 0; page < 2; ++page) {
    EXPECT_EQ(Difference(2 + int(page),
                         Drawn([&](Screen& s) { peli::DrawCodeNotice(s, notices, page); })),
              "")
        << page;
  }
  // One key short of the last page: still waiting there.
  EXPECT_EQ(Run(Script(*replay, 3) + "frames 1\nend\n").kind, Outcome::Kind::Stopped);
}

}  // namespace
}  // namespace vartola::testing
