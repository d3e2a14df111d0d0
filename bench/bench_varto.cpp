// One frame of the start program's intro (the tracer's step, both page
// copies, 101 sparks, the key poll) against the plain work it rests on: two
// copies of a 64 000-byte page. Goal: a frame within 3 times the two copies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/beside_copies.h"
#include "shared/machine.h"
#include "tests/support/hosts.h"
#include "varto/intro.h"
#include "varto/varto.h"

namespace vartola {
namespace {

// A picture like the title's: a long stroke for the tracer to follow and grey
// parts, with a pristine copy kept on page 3.
void PreparePicture(Screen& s) {
  s.SetMode(7);
  for (int x = 76; x < 319; ++x) s.SetPixel(x, 51, 3);
  for (int y = 60; y < 190; y += 3) {
    for (int x = 20; x < 300; x += 2) s.SetPixel(x, y, 5);
  }
  s.CopyPage(0, 3);
}

// Every spark slot live, spread over the screen.
void PrepareSparks(VartoState& v) {
  for (int i = 0; i < VartoState::kSparkSlots; ++i) {
    v.sparks[i] = {static_cast<float>(3 * i), static_cast<float>(i % 40), 0.5f, -1.0f};
  }
}

void BM_IntroFrame(benchmark::State& state) {
  testing::StubHost host;
  Machine m(host, kVartoProgram, ".");
  PreparePicture(m.screen);
  const auto start = std::make_unique<VartoState>();
  PrepareSparks(*start);
  auto v = std::make_unique<VartoState>(*start);
  long frames = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IntroFrame(m, *v));
    // Every 100 frames the run starts again (about 1 % of the time), so that
    // all 101 sparks stay live and the tracer paints and throws every frame.
    if (++frames % 100 == 0) {
      *v = *start;
      m.screen.CopyPage(3, 0);
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_IntroFrame);

void BM_TwoPageCopies(benchmark::State& state) {
  std::vector<std::uint8_t> a(64000, 1), b(64000), c(64000);
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::ClobberMemory();
    std::memcpy(c.data(), b.data(), b.size());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TwoPageCopies);

// Both in turn in one loop, timed apart: the ratio of a frame to two copies.
void BM_IntroFrameToTwoCopies(benchmark::State& state) {
  testing::StubHost host;
  Machine m(host, kVartoProgram, ".");
  PreparePicture(m.screen);
  const auto start = std::make_unique<VartoState>();
  PrepareSparks(*start);
  auto v = std::make_unique<VartoState>(*start);
  bench::TimeBesideTwoCopies(state, [&](long frame) {
    // Every 100 frames from the start again, the picture too.
    if (frame > 0 && frame % 100 == 0) {
      *v = *start;
      m.screen.CopyPage(3, 0);
    }
    benchmark::DoNotOptimize(IntroFrame(m, *v));
  });
}
BENCHMARK(BM_IntroFrameToTwoCopies);

}  // namespace
}  // namespace vartola

BENCHMARK_MAIN();
