// Whole runs of the game program on the headless back end with a set clock:
// the same competition is played beside it through the competition's own
// state, so the test knows at which tick each phase begins and what the
// files must hold.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "peli/files/own_records.h"
#include "peli/files/settings.h"
#include "peli/files/top_list.h"
#include "peli/model/check_code.h"
#include "peli/peli.h"
#include "tests/nimet/run_support.h"
#include "tests/peli/competition_support.h"

namespace vartola::testing {
namespace {

using peli::Competition;
using peli::Phase;

constexpr long kClockCentis = 10 * 3600 * 100;  // 10:00:00
const PlayerTable kPlayers = peli::testing::OnePersonAndComputers();
const std::string kPlayersBytes =
    "\"MATTI\"\r\n 3 \r\n\"CPU\"\r\n 7 \r\n\"CPU\"\r\n 0 \r\n\"CPU\"\r\n 10 \r\n\"CPU\"\r\n 5 \r\n";

// How the person plays: Space after these many ticks of the card, the
// run-up and the arc; none: never.
struct Person {
  std::optional<int> wait_ticks = 30, run_ticks = 280, arc_ticks = 40;
};

// The competition as the program plays it, tick by tick: tick t (from 1) is
// shown by frame t + 1, frame 1 being the change to the graphics mode.
struct Replay {
  std::map<int, std::string> keys;  // tick: the key its poll takes
  std::vector<Phase> phases;        // phases[t]: the phase in which tick t began
  int ticks = 0;                    // of the whole competition
  std::array<peli::Attempts, 5> attempts;
};

Replay Play(const Person& person, peli::Opposition opposition = peli::Opposition::Normal) {
  Random random;
  // The program's seed: the clock after the first frame, as the machine reads it.
  random.Randomize(static_cast<float>(double(kClockCentis + 10 * 1 / 7) / 100.0));
  Competition game(kPlayers, random, opposition);
  Replay replay;
  replay.phases.push_back(Phase::Ready);
  for (int t = 1; game.phase() != Phase::Finished; ++t) {
    replay.phases.push_back(game.phase());
    const bool space =
        peli::testing::PersonPresses(game, person.wait_ticks, person.run_ticks, person.arc_ticks);
    if (space) replay.keys[t] = "SPACE";
    game.Tick(space, space);
    replay.ticks = t;
  }
  replay.attempts = game.AllAttempts();
  return replay;
}

// The same game with each computer's turn hurried a few ticks into his
// card, by Space and Enter in turn.
Replay PlayHurried(const Person& person) {
  Random random;
  random.Randomize(static_cast<float>(double(kClockCentis + 10 * 1 / 7) / 100.0));
  Competition game(kPlayers, random);
  Replay replay;
  replay.phases.push_back(Phase::Ready);
  bool enter = false;
  for (int t = 1; game.phase() != Phase::Finished; ++t) {
    replay.phases.push_back(game.phase());
    std::optional<int> wait;
    const bool computer = game.thrower_player().computer;
    if (!computer) {
      if (game.phase() == Phase::Ready) wait = person.wait_ticks;
      if (game.phase() == Phase::RunUp) wait = person.run_ticks;
      if (game.phase() == Phase::Arc) wait = person.arc_ticks;
    } else if (game.phase() == Phase::Ready) {
      wait = peli::kSpaceRestTicks;
    }
    const bool key = wait && game.phase_ticks() == *wait;
    const bool hurry_by_enter = key && computer && (enter = !enter);
    if (key) replay.keys[t] = hurry_by_enter ? "ENTER" : "SPACE";
    game.Tick(key && !hurry_by_enter, key, hurry_by_enter);
    replay.ticks = t;
  }
  replay.attempts = game.AllAttempts();
  return replay;
}

// The same with Space at the given ticks, whatever the phase.
Replay PlayAt(const std::set<int>& space_ticks) {
  Random random;
  random.Randomize(static_cast<float>(double(kClockCentis + 10 * 1 / 7) / 100.0));
  Competition game(kPlayers, random);
  Replay replay;
  for (int t = 1; game.phase() != Phase::Finished; ++t) {
    const bool space = space_ticks.contains(t);
    game.Tick(space, space);
    replay.ticks = t;
  }
  replay.attempts = game.AllAttempts();
  return replay;
}

// The key script of a replay: each key given once the frame before its tick is shown.
// The log without its sounds.
std::string Events(const std::string& log) {
  std::istringstream in(log);
  std::string out;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("tone ") && !line.starts_with("noise ")) out += line + "\n";
  }
  return out;
}
// Only the sounds of the log.
std::vector<std::string> Sounds(const std::string& log) {
  std::istringstream in(log);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("tone ") || line.starts_with("noise ")) out.push_back(line);
  }
  return out;
}

std::string Script(const std::map<int, std::string>& keys) {
  std::string script;
  int frame = 0;
  for (const auto& [tick, key] : keys) {
    script += "frames " + std::to_string(tick - frame) + "\nkey " + key + "\n";
    frame = tick;
  }
  return script;
}

class GameRun : public ::testing::Test {
 protected:
  GameRun() {
    MakeExecutable(dir / "loppu.exe");
    WriteBytes(dir / "a.dat", kMarker);
    WriteBytes(dir / "tiedot.dat", kPlayersBytes);
  }

  RunResult Run(const std::string& script, long max_steps = 400000) {
    ScriptHost host(script, {}, max_steps, dir.path());
    host.SetClock(kClockCentis);
    RunResult result;
    result.outcome = vartola::Run(host, kPeliProgram, dir.path());
    result.log = host.Log();
    result.frames = host.frames();
    return result;
  }
  // The frames from `from` up to the screens after the competition, with a
  // snapshot and a key at each.
  static std::string Ending(int from, const Replay& replay, int screens) {
    std::string script =
        "frames " + std::to_string(replay.ticks + 2 - from) + "\nsnap results\nkey SPACE\n";
    for (int k = 1; k < screens; ++k) {
      script += "frames 1\nsnap screen" + std::to_string(k) + "\nkey SPACE\n";
    }
    return script;
  }
  static std::vector<peli::TopEntry> ExpectedList(const Replay& replay,
                                                  std::vector<peli::TopEntry> list = {}) {
    for (int r = 0; r < 3; ++r) {
      for (int p = 0; p < 5; ++p) {
        const auto& a = replay.attempts[p][r];
        if (!a.valid()) continue;
        const Player& who = kPlayers[p];
        peli::EnterThrow(list, {who.name, who.country, *a.length_cm,
                                peli::ThrowCode(who.name, who.country, *a.length_cm, a.inputs)});
      }
    }
    return list;
  }

  TempDir dir;
};

TEST_F(GameRun, APersonAndFourComputersPlayThreeRoundsToTheEndProgram) {
  const Replay replay = Play({});
  ASSERT_EQ(replay.keys.size(), 9u);
  // The detail keys change the settings and nothing of the competition.
  std::map<int, std::string> keys = replay.keys;
  keys[5] = "F2";
  keys[6] = "F4";
  // Later, at a card (after a release or a foul they would wait unread).
  int later = 400;
  while (replay.phases[later] != Phase::Ready || replay.phases[later + 3] != Phase::Ready) ++later;
  keys[later] = "F4";
  keys[later + 1] = "F6";
  keys[later + 2] = "F8";
  const int last_key = keys.rbegin()->first;
  const bool notice = [&replay] {
    for (const auto& a : replay.attempts[0]) {
      if (a.valid() && *a.length_cm >= 8000) return true;
    }
    return false;
  }();
  const RunResult run = Run(Script(keys) + Ending(last_key, replay, notice ? 3 : 2));
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
  EXPECT_EQ(run.outcome.next_name, "loppu.exe");

  // The person's throws were valid ones, the computers' mostly so.
  int valid = 0;
  for (const auto& a : replay.attempts[0]) valid += a.valid();
  EXPECT_EQ(valid, 3);
  EXPECT_EQ(ReadBytes(dir / "asetus.dat"), " 0 \r\n 2 \r\n 1 \r\n 1 \r\n 0 \r\n 1 \r\n 1 \r\n");
  const std::string list = ReadBytes(dir / "lista.dat");
  EXPECT_EQ(list, peli::TopListBytes(ExpectedList(replay)));
  EXPECT_EQ(peli::ParseTopList(list).size(), 10u);
  // Every entry's code, thrown again, gives the entry's own length, and
  // belongs to its name and country.
  for (const peli::TopEntry& e : peli::ParseTopList(list)) {
    const auto code = peli::ReadCheckCode(e.code);
    ASSERT_TRUE(code) << e.name << " " << e.code;
    const auto thrown = peli::ThrowAgain(code->throw_numbers);
    ASSERT_TRUE(thrown) << e.code;
    EXPECT_EQ(thrown->end, peli::ThrowEnd::Tip) << e.code;
    EXPECT_EQ(thrown->centimetres, e.length_cm) << e.name << " " << e.code;
    EXPECT_TRUE(peli::Binds(*code, e.name, e.country, e.length_cm)) << e.code;
    if (e.name != "CPU") {
      EXPECT_EQ(code->throw_numbers.top_percent, 100) << e.code;
    }
  }
  // The first entry in the file's own words: "NAME", country, centimetres, "CODE".
  EXPECT_TRUE(list.starts_with("\"")) << list;
  EXPECT_NE(list.find(" \r\n\""), std::string::npos);
  // The results screen is not the stadium: the blue background and its frame.
  const auto results = SnapshotPage(dir / "results.screen");
  ASSERT_TRUE(results);
  EXPECT_EQ((*results)[0], 7);
  EXPECT_EQ((*results)[Screen::kWidth * 100 + 5], 1);
}

TEST_F(GameRun, HurriedComputerTurnsGiveTheTopListOfTheUnhurriedGame) {
  const Replay slow = Play({}), fast = PlayHurried({});
  ASSERT_EQ(fast.attempts, slow.attempts);
  ASSERT_EQ(fast.keys.size(), 9u + 12u);
  ASSERT_LT(fast.ticks * 3, slow.ticks);
  const RunResult run = Run(Script(fast.keys) + Ending(fast.keys.rbegin()->first, fast, 3));
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
  EXPECT_EQ(ReadBytes(dir / "lista.dat"), peli::TopListBytes(ExpectedList(slow)));
}

TEST_F(GameRun, AnEasyOrAHardFieldThrowsForNoTopListAndKeepsItsSetting) {
  for (const auto& [opposition, line] :
       {std::pair{peli::Opposition::Easy, " 0 \r\n"}, {peli::Opposition::Hard, " 2 \r\n"}}) {
    fs::remove(dir / "lista.dat");
    WriteBytes(dir / "asetus.dat",
               std::string(" 2 \r\n 2 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n") + line);
    const Replay replay = Play({}, opposition);
    const RunResult run = Run(Script(replay.keys) + Ending(replay.keys.rbegin()->first, replay, 3));
    ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
    std::vector<peli::TopEntry> people;
    for (const peli::TopEntry& e : ExpectedList(replay)) {
      if (e.name != "CPU") people.push_back(e);
    }
    ASSERT_EQ(people.size(), 3u);
    EXPECT_EQ(ReadBytes(dir / "lista.dat"), peli::TopListBytes(people));
    EXPECT_EQ(ReadBytes(dir / "asetus.dat"),
              std::string(" 2 \r\n 2 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n") + line);
  }
}

// A machine that draws only every n-th refresh: n ticks pass for each frame,
// and a key scripted after frame f arrives in tick n f - 1.
class SlowHost : public ScriptHost {
 public:
  SlowHost(int ticks_a_frame, const std::string& script, const fs::path& snaps)
      : ScriptHost(script, {}, 400000, snaps), ticks_a_frame_(ticks_a_frame) {}
  long long RefreshTicks() override { return ticks_a_frame_ * frames(); }

 private:
  int ticks_a_frame_;
};

TEST_F(GameRun, ASlowMachineKeepsTheTicksDropsFramesAndGivesEachKeyItsTick) {
  for (int n : {2, 3}) {
    SCOPED_TRACE(n);
    // The card, the run-up and the arc of the person's first throw, each on a
    // tick that a key after a frame can reach.
    std::set<int> space_ticks;
    for (int t : {31, 311, 351}) space_ticks.insert((t + 1) / n * n - 1);
    const Replay replay = PlayAt(space_ticks);
    ASSERT_TRUE(replay.attempts[0][0].valid());
    std::string script;
    int frame = 0;
    for (int tick : space_ticks) {
      script += "frames " + std::to_string((tick + 1) / n - frame) + "\nkey SPACE\n";
      frame = (tick + 1) / n;
    }
    // The last tick falls in frame t / n + 1; that frame is shown, then the
    // results and the screens after them.
    const int last_frame = replay.ticks / n + 3;
    script += "frames " + std::to_string(last_frame - frame) + "\n";
    for (int k = 0; k < 4; ++k) script += "key SPACE\nframes 1\n";
    fs::remove(dir / "lista.dat");
    WriteBytes(dir / "a.dat", kMarker);
    SlowHost host(n, script, dir.path());
    host.SetClock(kClockCentis);
    const Outcome outcome = vartola::Run(host, kPeliProgram, dir.path());
    ASSERT_EQ(outcome.kind, Outcome::Kind::Chained) << host.Log();
    EXPECT_EQ(ReadBytes(dir / "lista.dat"), peli::TopListBytes(ExpectedList(replay)));
    EXPECT_LE(host.frames(), replay.ticks / n + 6);
  }
}

TEST_F(GameRun, WithNoKeysAtAllThePersonRunsOutOfTimeThriceAndTheResultsCome) {
  const Replay replay = Play({std::nullopt, std::nullopt, std::nullopt});
  for (const auto& a : replay.attempts[0]) {
    ASSERT_FALSE(a.valid());
    EXPECT_EQ(a.foul, peli::Foul::TimeOut);
  }
  const RunResult run = Run("frames " + std::to_string(replay.ticks + 2) + "\nsnap results\nend\n");
  EXPECT_EQ(Events(run.log), "start peli\nstopped end\n");
  const auto results = SnapshotPage(dir / "results.screen");
  ASSERT_TRUE(results);
  EXPECT_EQ((*results)[Screen::kWidth * 100 + 5], 1);
  // The files are written when the competition ends, before the results.
  EXPECT_EQ(ReadBytes(dir / "lista.dat"), peli::TopListBytes(ExpectedList(replay)));
  EXPECT_TRUE(fs::exists(dir / "asetus.dat"));
}

TEST_F(GameRun, EscapeInEveryPhaseEndsAtOnceWritingTheSettingsOnly) {
  const Replay replay = Play({});
  const std::string old_list =
      peli::TopListBytes({{"VANHA", 1, 9000, peli::CheckCode("VANHA", 1, 9000)}});
  // The first tick of each phase of the person's first throw, and of the
  // result of a computer's throw.
  std::map<Phase, int> first;
  for (int t = 1; t < int(replay.phases.size()); ++t) first.try_emplace(replay.phases[t], t + 3);
  ASSERT_EQ(first.size(), 5u);
  for (const auto& [phase, tick] : first) {
    WriteBytes(dir / "lista.dat", old_list);
    WriteBytes(dir / "asetus.dat", " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n");
    std::map<int, std::string> keys;
    for (const auto& [t, key] : replay.keys) {
      if (t < tick) keys[t] = key;
    }
    keys[tick] = "ESC";
    const RunResult run = Run(Script(keys));
    EXPECT_EQ(run.outcome.kind, Outcome::Kind::Chained) << int(phase);
    // The tick's key ends the game before its frame; the last frame is the
    // way back to text mode.
    EXPECT_EQ(run.frames, tick + 1) << int(phase);
    EXPECT_EQ(ReadBytes(dir / "lista.dat"), old_list) << int(phase);
    EXPECT_EQ(ReadBytes(dir / "asetus.dat"), " 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 0 \r\n 1 \r\n")
        << int(phase);
  }
  // On the information screen too.
  const RunResult run = Run("frames 20\nkey F1\npolls 3\nkey ESC\n");
  EXPECT_EQ(run.outcome.kind, Outcome::Kind::Chained);
  EXPECT_EQ(run.frames, 22);
}

TEST_F(GameRun, TheInformationScreenStopsTheClockOfTheTimeLimit) {
  // However long F1's screen stands, the competition goes on from the same
  // tick: the results come one frame later than without it, that frame
  // being the information screen's own.
  const Replay replay = Play({std::nullopt, std::nullopt, std::nullopt});
  const RunResult run =
      Run("frames 100\nkey F1\npolls 3\nsnap information\npolls 5000\nkey SPACE\n"
          "frames " +
          std::to_string(replay.ticks + 3 - 101) + "\nsnap results\nend\n");
  EXPECT_EQ(Events(run.log), "start peli\nstopped end\n");
  const auto results = SnapshotPage(dir / "results.screen");
  ASSERT_TRUE(results);
  EXPECT_EQ((*results)[Screen::kWidth * 100 + 5], kBlue);
  EXPECT_EQ(ReadBytes(dir / "lista.dat"), peli::TopListBytes(ExpectedList(replay)));
}

TEST_F(GameRun, PracticeAtTheFirstCardLeavesTheCompetitionAsItWas) {
  // H at the card, a minute of practice card without a key, Enter back to
  // the card, then ESC: the practice card differs from the card, stands
  // without running out of time, and nothing of it is saved.
  const RunResult run =
      Run("frames 2\nsnap card\nkey h\nframes 2\nsnap practice\nframes 4200\nsnap still\n"
          "key ENTER\nframes 2\nsnap back\nkey ESC\n");
  ASSERT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
  const auto card = SnapshotPage(dir / "card.screen");
  const auto practice = SnapshotPage(dir / "practice.screen");
  const auto still = SnapshotPage(dir / "still.screen");
  ASSERT_TRUE(card && practice && still);
  EXPECT_NE(*card, *practice);
  EXPECT_EQ(Events(run.log), "start peli\n");
  EXPECT_FALSE(fs::exists(dir / "lista.dat"));
  // The card came back: the panel's frame where the practice card has none.
  const auto back = SnapshotPage(dir / "back.screen");
  ASSERT_TRUE(back);
  EXPECT_NE(*back, *practice);
}

TEST_F(GameRun, AThrowIsHeardInOrderAndF6SilencesIt) {
  const Replay replay = Play({});
  // The person's first throw, up to its result.
  int end = 0;
  for (int t = 1; t < int(replay.phases.size()); ++t) {
    if (replay.phases[t] == Phase::Result) {
      end = t + 1;
      break;
    }
  }
  std::map<int, std::string> keys;
  for (const auto& [t, key] : replay.keys) {
    if (t < end) keys[t] = key;
  }
  const std::string script =
      Script(keys) + "frames " + std::to_string(end - keys.rbegin()->first) + "\nend\n";
  const auto sounds = Sounds(Run(script).log);
  // Steps of the run-up, the rising notes of the arc, the swish, the thud.
  ASSERT_GT(sounds.size(), 10u);
  std::size_t k = 0;
  while (k < sounds.size() && sounds[k] == "tone 130 15") ++k;
  EXPECT_GT(k, 10u) << "steps";
  int last_hz = 0, arc_notes = 0;
  for (; k < sounds.size() && sounds[k] != "noise 90"; ++k) {
    if (sounds[k] == "tone 130 15") continue;  // he still runs in the arc
    int hz = 0, ms = 0;
    ASSERT_EQ(std::sscanf(sounds[k].c_str(), "tone %d %d", &hz, &ms), 2) << sounds[k];
    EXPECT_GT(hz, last_hz);
    last_hz = hz;
    ++arc_notes;
  }
  EXPECT_GE(arc_notes, 4);
  ASSERT_LT(k + 1, sounds.size());
  EXPECT_EQ(sounds[k], "noise 90");
  EXPECT_EQ(sounds[k + 1], "tone 70 90");

  // F6 before the first throw: no sound at all.
  keys[2] = "F6";
  EXPECT_TRUE(
      Sounds(Run(Script(keys) + "frames " + std::to_string(end - keys.rbegin()->first) + "\nend\n")
                 .log)
          .empty());
}

TEST_F(GameRun, AFinishedCompetitionKeepsEachPersonsBestAsHisOwnRecord) {
  const Replay replay = Play({});
  const auto best = peli::BestCm(replay.attempts[0]);
  ASSERT_TRUE(best);
  // Every screen after the competition is left by a key, however many there are.
  std::string ending = "frames " + std::to_string(replay.ticks + 2 - replay.keys.rbegin()->first) +
                       "\nsnap results\n";
  for (int k = 0; k < 6; ++k) ending += "key SPACE\npolls 3\n";
  const std::string script = Script(replay.keys) + ending;
  ASSERT_EQ(Run(script).outcome.kind, Outcome::Kind::Chained);
  // Computer players keep none.
  const auto& thrown = *std::find_if(replay.attempts[0].begin(), replay.attempts[0].end(),
                                     [&](const peli::Attempt& a) { return a.length_cm == best; });
  const std::vector<peli::OwnRecord> his = {
      {"MATTI", 3, *best, peli::ThrowCode("MATTI", 3, *best, thrown.inputs)}};
  EXPECT_EQ(ReadBytes(dir / "ennatys.dat"), peli::RecordsBytes(his));
  // New: marked on the results table, in the middle of his row.
  const auto first = SnapshotPage(dir / "results.screen");
  ASSERT_TRUE(first);
  // The same again: not new, the file as it was, no mark.
  ASSERT_EQ(Run(script).outcome.kind, Outcome::Kind::Chained);
  EXPECT_EQ(ReadBytes(dir / "ennatys.dat"), peli::RecordsBytes(his));
  const auto again = SnapshotPage(dir / "results.screen");
  ASSERT_TRUE(again);
  const auto marks = [](const Screen::Page& page) {
    int n = 0;
    for (int y = 56; y < 190; ++y) {
      for (int x = 176; x < 238; ++x) n += page[y * Screen::kWidth + x] == kLightGreen;
    }
    return n;
  };
  EXPECT_GT(marks(*first), 20);
  EXPECT_EQ(marks(*again), 0);
  // A longer record stays as it was.
  const std::string longer = peli::RecordsBytes({{"MATTI", 3, 9999, "X"}});
  WriteBytes(dir / "ennatys.dat", longer);
  ASSERT_EQ(Run(script).outcome.kind, Outcome::Kind::Chained);
  EXPECT_EQ(ReadBytes(dir / "ennatys.dat"), longer);
  // A file that cannot be written: said on the results, the rest saved.
  fs::remove(dir / "ennatys.dat");
  fs::create_directory(dir / "ennatys.dat");
  fs::remove(dir / "lista.dat");
  ASSERT_EQ(Run(script).outcome.kind, Outcome::Kind::Chained);
  EXPECT_TRUE(fs::is_directory(dir / "ennatys.dat"));
  EXPECT_TRUE(fs::exists(dir / "lista.dat"));
  const auto told = SnapshotPage(dir / "results.screen");
  ASSERT_TRUE(told);
  EXPECT_EQ((*told)[Screen::kWidth * 181 + 10], kRed);
}

TEST_F(GameRun, ATopListThatCannotBeWrittenIsToldAndTheRoadGoesOn) {
  // A directory where the list should be: it cannot be read or replaced.
  fs::create_directory(dir / "lista.dat");
  const Replay replay = Play({std::nullopt, std::nullopt, std::nullopt});
  const RunResult run = Run(Ending(0, replay, 2));
  EXPECT_EQ(run.outcome.kind, Outcome::Kind::Chained) << run.log;
  EXPECT_EQ(Events(run.log), "start peli\n");
  EXPECT_TRUE(fs::is_directory(dir / "lista.dat"));
  EXPECT_EQ(ReadBytes(dir / "asetus.dat"), " 2 \r\n 2 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n 1 \r\n");
  // The results carry the red line of the file that was not written.
  const auto results = SnapshotPage(dir / "results.screen");
  ASSERT_TRUE(results);
  EXPECT_EQ((*results)[Screen::kWidth * 181 + 10], kRed);
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(dir.path())) left.push_back(entry.path());
  for (const auto& path : left) EXPECT_FALSE(path.filename().string().ends_with(".new")) << path;
}

TEST_F(GameRun, ADamagedTopListKeepsItsGoodEntries) {
  const std::vector<peli::TopEntry> old = {
      {"VANHA", 1, 9500, peli::CheckCode("VANHA", 1, 9500)},
      {"TOINEN", 2, 6100, peli::CheckCode("TOINEN", 2, 6100)},
  };
  WriteBytes(dir / "lista.dat", peli::TopListBytes(old) +
                                    "\"RIKKI\"\r\n 3 \r\n 9900 \r\n\"00000000\"\r\n" +
                                    peli::TopListBytes({{"MYÖHEMPI", 1, 9999, "X"}}));
  const Replay replay = Play({std::nullopt, std::nullopt, std::nullopt});
  Run("frames " + std::to_string(replay.ticks + 2) + "\nend\n");
  EXPECT_EQ(ReadBytes(dir / "lista.dat"), peli::TopListBytes(ExpectedList(replay, old)));
}

}  // namespace
}  // namespace vartola::testing
