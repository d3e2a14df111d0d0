// One frame of the game in a throw's flight against two page copies, at
// three levels of detail: everything off, the defaults, everything on.
#include <benchmark/benchmark.h>

#include "bench/beside_copies.h"
#include "peli/model/competition.h"
#include "peli/model/throw_playback.h"
#include "peli/screens.h"
#include "peli/stadium/stadium.h"
#include "peli/view.h"
#include "shared/screen.h"

namespace vartola::peli {
namespace {

// A person's throw, stopped halfway through the flight, and its view.
struct MidFlight {
  explicit MidFlight(Random& random) : game(People(random)), view(game.model()) {
    const auto tick = [&](bool space) {
      game.Tick(space, space);
      view.Follow(game.run());
    };
    for (int k = 0; k < 10; ++k) tick(false);
    tick(true);  // the run-up
    const ThrowInputs keys{.n1 = 271, .n2 = 43};
    while (game.phase() == Phase::RunUp || game.phase() == Phase::Arc)
      tick(SpaceFallsNext(*game.run(), keys));
    for (int k = 0; k < 150; ++k) tick(false);
  }
  static Competition People(Random& random) {
    random.Randomize(1234);
    return Competition({{{"MATTI", 3}, {"LIISA", 10}, {"PEKKA", 1}, {"ANNA", 9}, {"VILLE", 0}}},
                       random);
  }
  Competition game;
  ThrowView view;
};

Settings Level(int level) {
  Settings s;  // the defaults: level 1
  if (level == 1) return s;
  const int wanted[] = {
      level == 0 ? 0 : 2, level == 0 ? 0 : 2, level == 0 ? 0 : 1, level == 0 ? 2 : 0, 1,
      level == 0 ? 0 : 1};
  for (const SettingInfo& info : kSettingTable) {
    while (s[info.setting] != wanted[static_cast<int>(info.setting)]) s.Step(info.setting);
  }
  return s;
}

// The frame's work: the view, the stadium and the overlays, as the loop does it.
void DrawGameFrame(Screen& screen, Stadium& stadium, const MidFlight& throw_,
                   const Settings& settings) {
  ViewExtras extras;
  extras.frames_per_second = 70;
  stadium.Draw(screen, MakeView(throw_.game, throw_.view, settings, extras));
}

void BM_FrameToTwoCopies(benchmark::State& state) {
  Random random;
  const MidFlight game(random);
  const Settings settings = Level(static_cast<int>(state.range(0)));
  Screen screen;
  Stadium stadium;
  screen.SetMode(7, 1, 0);
  bench::TimeBesideTwoCopies(state, [&](long) {
    DrawGameFrame(screen, stadium, game, settings);
    benchmark::DoNotOptimize(screen.page(1).data());
  });
}
// 0 everything off, 1 the defaults, 2 everything on.
BENCHMARK(BM_FrameToTwoCopies)->Arg(0)->Arg(1)->Arg(2);

// A whole competition of five computer players without drawing: the state's
// own cost per tick.
void BM_CompetitionTick(benchmark::State& state) {
  const Text cpu(kComputerName);
  const PlayerTable computers = {{{cpu, 3}, {cpu, 7}, {cpu, 0}, {cpu, 10}, {cpu, 5}}};
  long ticks = 0;
  for (auto _ : state) {
    Random random;
    random.Randomize(double(ticks));
    Competition game(computers, random);
    while (game.phase() != Phase::Finished) {
      game.Tick(false, false);
      ++ticks;
    }
  }
  state.SetItemsProcessed(ticks);
}
BENCHMARK(BM_CompetitionTick);

}  // namespace
}  // namespace vartola::peli

BENCHMARK_MAIN();
