// The shared services' hot paths: a whole-page copy against memcpy of the
// same 64 000 bytes in the same run (goal: within 1.2 times), a 30-character
// line of the vector font, and an 80-character text line that scrolls the
// text window.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "shared/screen.h"
#include "shared/vector_text.h"

namespace vartola {
namespace {

void BM_Memcpy64000(benchmark::State& state) {
  std::vector<std::uint8_t> from(sizeof(Screen::Page), 5), to(sizeof(Screen::Page));
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(from.size()));
}
BENCHMARK(BM_Memcpy64000);

void BM_CopyPage(benchmark::State& state) {
  const auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 2);
  screen->FillBox(0, 0, 319, 199, 5);
  for (auto _ : state) {
    screen->CopyPage(0, 1);
    benchmark::DoNotOptimize(screen->page(1).data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<long>(sizeof(Screen::Page)));
}
BENCHMARK(BM_CopyPage);

void BM_VectorText30(benchmark::State& state) {
  const auto screen = std::make_unique<Screen>();
  screen->SetMode(7);
  const VectorText text(*screen, "C15");
  const Text line = "VARTOLA 2000 KEIH\x8ENHEITTO 1.15";  // 30 characters
  float pen_x = 0, pen_y = 100, scratch = 0, advance = 7;
  for (auto _ : state) {
    pen_x = 55;
    text(line, pen_x, pen_y, scratch, advance);
    benchmark::DoNotOptimize(pen_x);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(line.size()));
  state.counters["characters"] = static_cast<double>(line.size());
}
BENCHMARK(BM_VectorText30);

void BM_PrintText80WithScroll(benchmark::State& state) {
  const auto screen = std::make_unique<Screen>();
  const std::string line(80, '\xDB');
  for (auto _ : state) {
    // From column 1 of the window's bottom row: the line end scrolls rows 1-24.
    screen->Locate(24, 1);
    screen->PrintText(line, true);
    benchmark::DoNotOptimize(screen->text().data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrintText80WithScroll);

}  // namespace
}  // namespace vartola

BENCHMARK_MAIN();
