// The speaker of the real display: opening and closing it on each kind of
// audio set-up a machine without a sound card has (the dummy driver, an
// unknown driver, ALSA with no card, SDL's disk driver writing to /dev/null),
// and making a beep's samples. The whole time of a round includes the opening
// thread's work; open_ms and close_ms are what the program itself waits.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>

#include "host/sdl/speaker.h"
#include "host/sdl/speaker_wave.h"

namespace vartola {
namespace {

// What the program waits for: Open (the device opens on a thread of its
// own), and Close once the opening has settled (a device's audio thread ends).
void OpenAndClose(benchmark::State& state, const char* driver) {
  setenv("SDL_AUDIODRIVER", driver, 1);
  setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
  bool opened = false;
  double open_s = 0, close_s = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    Speaker speaker;
    const auto t0 = Clock::now();
    speaker.Open();
    const auto t1 = Clock::now();
    opened = speaker.WaitOpen();
    const auto t2 = Clock::now();
    speaker.Close();
    const auto t3 = Clock::now();
    open_s += std::chrono::duration<double>(t1 - t0).count();
    close_s += std::chrono::duration<double>(t3 - t2).count();
  }
  const double n = double(state.iterations());
  state.counters["open_ms"] = 1000 * open_s / n;
  state.counters["close_ms"] = 1000 * close_s / n;
  state.SetLabel(opened ? "opened" : "silent");
}
BENCHMARK_CAPTURE(OpenAndClose, dummy, "dummy")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenAndClose, unknown, "no-such-driver")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OpenAndClose, alsa, "alsa")->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK_CAPTURE(OpenAndClose, disk, "disk")->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BeepSamples(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(SquareTone(800, 250));
}
BENCHMARK(BM_BeepSamples)->Unit(benchmark::kMicrosecond);

void BM_NoiseSamples(benchmark::State& state) {
  NoiseSource noise;
  for (auto _ : state) benchmark::DoNotOptimize(noise.Burst(250));
}
BENCHMARK(BM_NoiseSamples)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vartola

BENCHMARK_MAIN();
