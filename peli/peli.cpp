// The main sequence of peli: the players, the competition, the results, the
// top list and the hand-over to loppu. The competition plays in the loop of
// refresh ticks (tick_loop.h): each round takes the keys that came, lets the
// detail keys act at once, advances the competition by every tick that has
// ended since, each with the keys that arrived in it, draws the frame on the
// hidden page 1 and hands it whole to the visible page 0.
#include "peli/peli.h"

#include <algorithm>
#include <array>
#include <deque>
#include <optional>
#include <vector>

#include "peli/detail_keys.h"
#include "peli/files/game_files.h"
#include "peli/files/saving.h"
#include "peli/files/settings.h"
#include "peli/files/top_list.h"
#include "peli/frame.h"
#include "peli/keys.h"
#include "peli/model/check_code.h"
#include "peli/model/competition.h"
#include "peli/screens.h"
#include "peli/sounds.h"
#include "peli/stadium/stadium.h"
#include "peli/tick_loop.h"
#include "peli/view.h"
#include "peli/watchable.h"
#include "peli/watching.h"
#include "shared/data_files.h"
#include "shared/players.h"

namespace vartola {

const ProgramInfo kPeliProgram{"peli", "PELI", PeliMain};

namespace {

using namespace peli;

// More than any players file holds; a bigger file is damaged.
constexpr std::size_t kMaxPlayersFileBytes = 1024;
// A person's throw at least this long earns a check code.
constexpr int kCodeNoticeCm = 8000;

// The same players see the same crowd, game after game.
int CrowdSeed(const PlayerTable& players) {
  std::uint32_t seed = 2166136261u;  // FNV-1a over the names and countries
  for (const Player& p : players) {
    for (char c : p.name + char(p.country)) seed = (seed ^ std::uint8_t(c)) * 16777619u;
  }
  return int(seed % 30000);
}

struct Game {
  Game(Machine& machine, const PlayerTable& players, const SettingsRead& saved)
      : m(machine),
        settings(saved.settings),
        settings_unreadable(saved.unreadable),
        crowd_seed(CrowdSeed(players)),
        competition(players, m.random, static_cast<Opposition>(settings[Setting::Opposition])),
        throw_view(competition.model()) {}

  Machine& m;
  Settings settings;
  bool settings_unreadable;        // the file is not written over
  std::vector<OwnRecord> records;  // as they were when the game began, for the cards
  int crowd_seed;
  Competition competition;
  ThrowView throw_view;
  DetailShown detail;            // the detail keys' notice and the frame rate
  std::optional<int> record_cm;  // the top list's longest throw when the competition began
  // The keys for the competition, each with the refresh tick it arrived in.
  struct TimedKey {
    Text key;
    long long tick;
  };
  std::deque<TimedKey> keys;
  // What the hidden page holds now, when it holds a frame of the stadium.
  std::optional<Frame> drawn;
  Stadium stadium;
  // Each person's own record that can be watched from his card.
  std::array<std::optional<WatchedThrow>, kPlayers> record_throws;
};

// Shows the hidden page whole.
void Present(Machine& m) {
  m.screen.CopyPage(kHiddenPage, kVisiblePage);
}

[[noreturn]] void EndAfterEscape(Game& g) {
  // Not saved: the old settings stay, and the way to the end is not barred.
  SaveSettings(g.m, g.settings, g.settings_unreadable);
  g.m.RunProgram("loppu.exe");
}

// Waits for a fresh press: a key held down since before does not leave the
// screen, as it moves no phase of the competition either.
Text WaitForPress(Machine& m) {
  for (;;) {
    const Text key = m.PollKey();
    if (!key.empty() && !m.last_key_repeated()) return key;
  }
}
// Drops the keys that came before a screen is shown.
void DropKeys(Machine& m) {
  while (!m.PollKey().empty()) {
  }
}

void ShowInformation(Game& g, TickLoop& loop) {
  g.drawn.reset();
  DrawInformation(g.m.screen);
  DropKeys(g.m);
  Present(g.m);
  if (WaitForKey(g.m) == key_text::kEscape) EndAfterEscape(g);
  // The competition's clock stood still meanwhile.
  loop.Resume();
}

// The most keys that wait for their tick: a flood faster than the
// competition takes them leaves a person's next press a moment behind at
// most, not a backlog of seconds.
constexpr std::size_t kMostWaitingKeys = 32;

// At his card a person may watch his own record again; the card's clock and
// wind stand still meanwhile, and the generator is not drawn from.
bool WatchOwnRecord(Game& g, TickLoop& loop) {
  const auto& watched = g.record_throws[static_cast<std::size_t>(g.competition.current())];
  if (g.competition.phase() != Phase::Ready || !watched) return false;
  WatchThrow(g.m, g.stadium, g.settings, *watched, g.crowd_seed, false);
  g.drawn.reset();
  loop.Resume();
  return true;
}

// The keys that came: the detail and help keys act at once; Space and the
// others wait for the competition's tick they arrived in.
void TakeKeysOf(Game& g, TickLoop& loop) {
  long long tick = 0;
  for (Text key = g.m.PollKey(tick); !key.empty(); key = g.m.PollKey(tick)) {
    if (key == key_text::kEscape) EndAfterEscape(g);
    // A held Space's or Enter's repeats are no new presses: a phase moves,
    // and a computer's turn is hurried, on a press.
    if ((key == key_text::kSpace || key == key_text::kEnter) && g.m.last_key_repeated()) continue;
    if (key == key_text::kFunctionKeys[kInformationKey - 1]) {
      ShowInformation(g, loop);
      continue;
    }
    if (TakeDetailKey(key, g.settings, g.detail)) continue;
    // While a result or a foul is read, the keys that could start the next
    // step are thrown away.
    if (!g.competition.takes_keys()) continue;
    if (Upper(key) == Text(1, kPracticeKey) && g.competition.can_practise()) {
      g.competition.StartPractice();
      continue;
    }
    if (key == key_text::kEnter && g.competition.practising() &&
        g.competition.phase() == Phase::Ready) {
      g.competition.EndPractice();
      continue;
    }
    if (Upper(key) == Text(1, kWatchKey) && WatchOwnRecord(g, loop)) continue;
    if (g.keys.size() < kMostWaitingKeys) g.keys.push_back({key, tick});
  }
}

// The keys of one tick: those that arrived in it or before. A second Space
// waits for the next tick, as the competition takes one a tick.
struct TickKeys {
  bool space = false, any = false, enter = false;
};
TickKeys KeysOfTick(Game& g, long long tick) {
  TickKeys keys;
  for (auto k = g.keys.begin(); k != g.keys.end() && k->tick <= tick;) {
    const bool space = k->key == key_text::kSpace;
    if (space && keys.space) {
      ++k;
      continue;
    }
    keys.any = true;
    keys.space = keys.space || space;
    keys.enter = keys.enter || k->key == key_text::kEnter;
    k = g.keys.erase(k);
  }
  return keys;
}

void RunTick(Game& g, const TickKeys& keys) {
  g.competition.Tick(keys.space, keys.any, keys.enter);
  if (g.settings[Setting::Sound] == 1) PlaySounds(g.m, g.competition.sounds());
  g.throw_view.Follow(g.competition.run());
  g.detail.Tick();
}

void DrawTick(Game& g, int frames_per_second) {
  ViewExtras extras;
  extras.notice = g.detail.Notice();
  if (g.detail.frame_rate) extras.frames_per_second = frames_per_second;
  extras.crowd_seed = g.crowd_seed;
  extras.record_cm = g.record_cm;
  if (!g.competition.thrower_player().computer) {
    extras.own_record_cm = RecordOf(g.records, g.competition.thrower_player().player.name);
  }
  Frame frame = MakeFrame(g.competition, g.throw_view, g.settings, extras);
  if (frame.card) {
    frame.card->record_watchable =
        g.record_throws[static_cast<std::size_t>(g.competition.current())].has_value();
  }
  if (frame == g.drawn) return;  // the hidden page still holds this very frame
  DrawFrame(g.m.screen, g.stadium, frame);
  g.drawn = std::move(frame);
}

// The competition in the loop of refresh ticks.
class CompetitionPlayer : public TickLoop::Player {
 public:
  explicit CompetitionPlayer(Game& g) : g_(g) {}
  bool finished() const override { return g_.competition.phase() == Phase::Finished; }
  void TakeKeys(TickLoop& loop) override { TakeKeysOf(g_, loop); }
  void Tick(long long tick) override { RunTick(g_, KeysOfTick(g_, tick)); }
  void Show(int frames_per_second) override {
    DrawTick(g_, frames_per_second);
    Present(g_.m);
  }

 private:
  Game& g_;
};

void PlayCompetition(Game& g) {
  CompetitionPlayer player(g);
  TickLoop(g.m).Run(player);
}

std::vector<CodeNotice> EnterResults(Game& g, std::vector<TopEntry>& list) {
  std::vector<CodeNotice> notices;
  for (int r = 0; r < kRounds; ++r) {
    for (int p = 0; p < kPlayers; ++p) {
      const Competitor& c = g.competition.competitor(p);
      const Attempt& a = c.attempts[r];
      if (!a.valid()) continue;
      const Text code = ThrowCode(c.player.name, c.player.country, *a.length_cm, a.inputs);
      // A field made easier or harder is no measure for the list.
      if (!c.computer || g.competition.opposition() == Opposition::Normal) {
        EnterThrow(list, {c.player.name, c.player.country, *a.length_cm, code, true});
      }
      if (!c.computer && *a.length_cm >= kCodeNoticeCm) {
        notices.push_back({c.player.name, *a.length_cm, GroupedCode(code)});
      }
    }
  }
  return notices;
}

// Each person's best valid throw of the competition, for his own records,
// with its check code as the top list has it.
std::vector<OwnRecord> PeoplesBest(const Competition& game) {
  std::vector<OwnRecord> best;
  for (int p = 0; p < kPlayers; ++p) {
    const Competitor& c = game.competitor(p);
    const auto cm = BestCm(c.attempts);
    if (c.computer || !cm) continue;
    // The first throw of that length: the one the list holds.
    for (const Attempt& a : c.attempts) {
      if (a.length_cm != cm) continue;
      best.push_back({c.player.name, c.player.country, *cm,
                      ThrowCode(c.player.name, c.player.country, *cm, a.inputs)});
      break;
    }
  }
  return best;
}

// The top list: the arrows choose an entry and K watches its throw, then
// the list again; every other key ends it.
void ShowTopList(Game& g, const SaveReport& saved) {
  const std::vector<TopEntry>& list = saved.list_shown;
  std::size_t chosen = FirstChoice(list);
  std::optional<Text> why_not;
  DropKeys(g.m);
  for (;;) {
    DrawTopListChoice(g.m.screen, saved, chosen, why_not, g.competition.opposition());
    Present(g.m);
    const Text key = WaitForKey(g.m);
    why_not.reset();
    if (list.empty()) return;
    if (key == key_text::kUp || key == key_text::kDown) {
      if (key == key_text::kUp && chosen > 0) --chosen;
      if (key == key_text::kDown && chosen + 1 < list.size()) ++chosen;
      continue;
    }
    if (Upper(key) != Text(1, kWatchKey)) return;
    const TopEntry& e = list[chosen];
    const Watchable w = WatchableOf(e.name, e.country, e.length_cm, e.code);
    if (!w.watched) {
      why_not = w.why_not;
      continue;
    }
    WatchThrow(g.m, g.stadium, g.settings, *w.watched, g.crowd_seed, false);
    DropKeys(g.m);
  }
}

void ShowAndWait(Machine& m) {
  DropKeys(m);
  Present(m);
  WaitForPress(m);
}

// No players to play with yet (a fresh game folder, or a file that cannot be
// used): the set-up makes them after a key; ESC ends here.
[[noreturn]] void ShowPlayersProblem(Machine& m, PlayersProblem problem) {
  DrawPlayersProblem(m.screen, problem);
  DropKeys(m);
  Present(m);
  if (WaitForKey(m) == key_text::kEscape) m.EndProgram();
  m.RunProgram("nimet.exe");
}

void PlayersUnreadable(Machine& m) {
  ShowPlayersProblem(m, PlayersProblem::Unreadable);
}

PlayerTable ReadPlayersFile(Machine& m) {
  const Text file(kPlayersFileName);
  // A folder that fails to answer (a passing read error) is a file that
  // cannot be read, not the end of the program.
  m.SetFailureRoute(PlayersUnreadable);
  const bool found = m.files.FindExisting(file).has_value();
  m.SetFailureRoute(nullptr);
  if (!found) ShowPlayersProblem(m, PlayersProblem::Missing);
  m.SetFailureRoute(PlayersUnreadable);
  const std::string bytes = m.files.ReadWhole(file, kMaxPlayersFileBytes + 1);
  m.SetFailureRoute(nullptr);
  const auto players = bytes.size() > kMaxPlayersFileBytes ? std::nullopt : ReadPlayers(bytes);
  if (!players) ShowPlayersProblem(m, PlayersProblem::Damaged);
  return *players;
}

}  // namespace

void PeliMain(Machine& m) {
  m.SetFailureRoute(StartReminder);
  if (ReadStartMarker(m) == 0) StartReminder(m);
  m.SetFailureRoute(nullptr);

  m.screen.SetMode(7, kHiddenPage, kVisiblePage);
  const PlayerTable players = ReadPlayersFile(m);
  const SettingsRead settings = ReadSettings(m);
  m.Randomize(m.SecondsSinceMidnight());

  Game g(m, players, settings);
  // The record, for its mark on the field; a list unreadable now is not
  // written over at the end either.
  const auto list_at_start = ReadTopList(m);
  if (list_at_start && !list_at_start->empty()) g.record_cm = list_at_start->front().length_cm;
  g.records = ReadRecords(m).value_or(std::vector<OwnRecord>{});
  for (int p = 0; p < kPlayers; ++p) {
    const Competitor& c = g.competition.competitor(p);
    if (c.computer) continue;
    for (const OwnRecord& r : g.records) {
      if (r.name != c.player.name) continue;
      g.record_throws[static_cast<std::size_t>(p)] =
          WatchableOf(r.name, r.country, r.length_cm, r.code).watched;
      break;
    }
  }
  try {
    PlayCompetition(g);
  } catch (const HostStop&) {
    // The window was closed or the game told to stop: the game ends here,
    // and its settings are kept as at every end.
    SaveSettings(m, g.settings, g.settings_unreadable);
    throw;
  }

  // The throws enter the list before anything else is shown, so that a
  // window closed at the results loses nothing.
  std::vector<TopEntry> unused;
  std::vector<CodeNotice> notices = EnterResults(g, unused);
  const SaveReport saved = SaveGame(
      m, g.settings, g.settings_unreadable,
      [&g](std::vector<TopEntry>& list) { EnterResults(g, list); }, !list_at_start,
      PeoplesBest(g.competition));

  DrawResults(m.screen, g.competition, saved.new_records);
  DrawFileProblems(m.screen, saved);
  ShowAndWait(m);
  ShowTopList(g, saved);
  // Every code, longest first.
  std::stable_sort(notices.begin(), notices.end(), [](const CodeNotice& a, const CodeNotice& b) {
    return a.length_cm > b.length_cm;
  });
  for (std::size_t page = 0; page < NoticePages(notices); ++page) {
    DrawCodeNotice(m.screen, notices, page);
    ShowAndWait(m);
  }
  m.RunProgram("loppu.exe");
}

}  // namespace vartola
