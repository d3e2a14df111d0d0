// A result's own page as the list serves it (the throw thrown again tick by
// tick, its SVG and the page), and a throw watched again to its result panel
// without the drawing.
#include <benchmark/benchmark.h>

#include "lista/throw_page.h"
#include "peli/model/check_code.h"
#include "peli/replay.h"

namespace {

using namespace vartola;

const peli::ThrowInputs kThrow{2, -12, 100, 290, 42};

void BM_ThrowPage(benchmark::State& state) {
  lista::Entry e;
  e.name = "MATTI";
  e.country = 3;
  e.centimetres = peli::ThrowAgain(kThrow)->centimetres;
  e.code = *peli::MakeCode("MATTI", 3, e.centimetres, kThrow);
  e.model = kThrow.model;
  const lista::FindByCode find = [&](const std::string&) { return std::optional(e); };
  std::size_t bytes = 0;
  for (auto _ : state) {
    const lista::ThrowAnswer answer = lista::AnswerThrow(e.code, find);
    bytes = answer.html.size();
    benchmark::DoNotOptimize(answer);
  }
  state.counters["page_bytes"] = double(bytes);
}
BENCHMARK(BM_ThrowPage);

void BM_ReplayToItsResult(benchmark::State& state) {
  for (auto _ : state) {
    peli::ThrowReplay replay({"MATTI", kThrow});
    while (replay.stage() != peli::ReplayStage::Result) replay.Tick();
    benchmark::DoNotOptimize(replay.Panel());
  }
}
BENCHMARK(BM_ReplayToItsResult);

}  // namespace

BENCHMARK_MAIN();
