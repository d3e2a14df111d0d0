// One refresh of the window's picture, in the window (run it with a display,
// as bench_window.sh does under Xvfb): the whole 960x720 picture new, a part
// of it new (a 100x60 box, about what one frame of the intro changes), and
// the same through SDL's renderer (the older way, VARTOLA_PICTURE_PATH), each
// against a memcpy of the window's 960x720x4 bytes. The times include the X
// server's work that the call waits for.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "host/sdl/sdl_host.h"
#include "shared/screen.h"

namespace vartola {
namespace {

constexpr std::size_t kWindowBytes = std::size_t(960) * 720 * 4;

void BM_MemcpyWindow(benchmark::State& state) {
  std::vector<std::uint8_t> from(kWindowBytes, 5), to(kWindowBytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(kWindowBytes));
}
BENCHMARK(BM_MemcpyWindow);

enum class Change { Whole, Box };

// Pages 0 and 1 differ everywhere (Whole) or in one box (Box); the refresh
// shows them in turn.
void Refresh(benchmark::State& state, Change change, bool renderer) {
  if (renderer) {
    setenv("VARTOLA_PICTURE_PATH", "renderer", 1);
  } else {
    unsetenv("VARTOLA_PICTURE_PATH");
  }
  auto host = std::make_unique<SdlHost>("bench_picture");
  auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 0);
  for (int page = 0; page < 2; ++page) {
    screen->SetPages(page, 0);
    for (int x = 0; x < 320; x += 8) {
      screen->DrawLine(x, 0, x + 7, 199, (x / 8 + page * (change == Change::Whole)) % 16, 0xFFFF,
                       Shape::FilledBox);
    }
    if (page == 1 && change == Change::Box) {
      screen->DrawLine(100, 70, 199, 129, 15, 0xFFFF, Shape::FilledBox);
    }
  }
  int visible = 0;
  host->ShowNow(*screen);
  for (auto _ : state) {
    visible = 1 - visible;
    screen->SetPages(0, visible);
    host->ShowNow(*screen);
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(kWindowBytes));
}

void BM_RefreshWhole(benchmark::State& state) {
  Refresh(state, Change::Whole, false);
}
void BM_RefreshBox(benchmark::State& state) {
  Refresh(state, Change::Box, false);
}
void BM_RendererWhole(benchmark::State& state) {
  Refresh(state, Change::Whole, true);
}
void BM_RendererBox(benchmark::State& state) {
  Refresh(state, Change::Box, true);
}
BENCHMARK(BM_RefreshWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshBox)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererWhole)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RendererBox)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vartola

BENCHMARK_MAIN();
