// A frame's drawing timed beside two 64 000-byte page copies in the same
// loop, so that a loaded machine slows both alike: the counters frame_ns,
// copies_ns and their ratio.
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

namespace vartola::bench {

// `frame(n)` draws the n-th frame.
template <typename Frame>
void TimeBesideTwoCopies(benchmark::State& state, Frame frame) {
  using Clock = std::chrono::steady_clock;
  std::vector<std::uint8_t> a(64000, 1), b(64000), c(64000);
  Clock::duration frame_time{}, copy_time{};
  long frames = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    frame(frames);
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::ClobberMemory();
    std::memcpy(c.data(), b.data(), b.size());
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    frame_time += t1 - t0;
    copy_time += t2 - t1;
    ++frames;
  }
  const double frame_ns = std::chrono::duration<double, std::nano>(frame_time).count();
  const double copy_ns = std::chrono::duration<double, std::nano>(copy_time).count();
  state.counters["frame_ns"] = frame_ns / static_cast<double>(frames);
  state.counters["copies_ns"] = copy_ns / static_cast<double>(frames);
  state.counters["ratio"] = frame_ns / copy_ns;
}

}  // namespace vartola::bench
