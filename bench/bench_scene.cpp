// One frame of the stadium at three levels of detail (everything off, the
// game's defaults, everything on) against the baseline of two page memcpys,
// the cost of handing a frame to the monitor (goal: full detail within 4
// times). BM_SceneFrame times both in the same loop and gives the ratio. The frame is one of the
// arc phase, when the most is shown, with the camera moving on from frame to frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "bench/beside_copies.h"
#include "peli/stadium/stadium.h"
#include "shared/screen.h"

namespace vartola::peli {
namespace {

void BM_TwoPageMemcpys(benchmark::State& state) {
  std::vector<std::uint8_t> from(sizeof(Screen::Page), 5), to(sizeof(Screen::Page));
  std::vector<std::uint8_t> from2(sizeof(Screen::Page), 6), to2(sizeof(Screen::Page));
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    std::memcpy(to2.data(), from2.data(), from2.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::DoNotOptimize(to2.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_TwoPageMemcpys);

// The floor under any frame drawn with the screen's own services: one filled
// box over the whole page (the screen fills it a row at a time).
void BM_WholePageBox(benchmark::State& state) {
  const auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 1);
  for (auto _ : state) {
    screen->DrawLine(0, 0, 319, 199, 2, 0xFFFF, Shape::FilledBox);
    benchmark::DoNotOptimize(screen->page(0).data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_WholePageBox);

enum class Level { Off, Defaults, On };

SceneView ArcFrame(Level level) {
  SceneView view;
  view.pose = ThrowerPose::Drawing;
  view.thrower_x_m = -3.5;
  view.camera_x_m = 2;
  view.pose_ticks = 12;
  view.crowd_seed = 1234;
  switch (level) {
    case Level::Off:  // F2 none, F3 none, F4 off, F5 off, F7 off, F8 off
      view.detail = {0, 0, false, false};
      break;
    case Level::Defaults:  // F5 automatic shows the arc, the title and the wind here
    case Level::On:
      view.arc_deg = 28;
      view.title = "KIERROS 2   MATTI MEIK\x8EL\x8EINEN   PARAS 78,40 M";
      view.wind_mps = -2.4;
      if (level == Level::On) view.frames_per_second = 70;
      break;
  }
  return view;
}

// The camera follows the running thrower, a little further each frame (as
// at 9 m/s), for a run of 512 frames, then starts again: what the scene
// keeps between frames has to scroll and now and then be drawn anew.
void ScrollOn(SceneView& view, std::int64_t frame) {
  view.camera_x_m = 2 + static_cast<double>(frame % 512) * 0.13;
  view.thrower_x_m = view.camera_x_m - 5.5;
}

void BM_SceneFrame(benchmark::State& state) {
  SceneView view = ArcFrame(static_cast<Level>(state.range(0)));
  const auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 1);
  Stadium stadium;
  bench::TimeBesideTwoCopies(state, [&](long frame) {
    ScrollOn(view, frame);
    stadium.Draw(*screen, view);
    benchmark::DoNotOptimize(screen->page(0).data());
  });
}
BENCHMARK(BM_SceneFrame)->ArgName("off0_defaults1_on2")->DenseRange(0, 2);

// Everything on but one detail, to show what each one costs.
void BM_SceneWithout(benchmark::State& state) {
  SceneView view = ArcFrame(Level::On);
  switch (state.range(0)) {
    case 1:
      view.detail.crowd = 1;
      break;
    case 2:
      view.detail.crowd = 0;
      break;
    case 3:
      view.detail.adverts = false;
      break;
    case 4:
      view.detail.stairs = false;
      break;
    case 5:
      view.detail.runway_marks = 0;
      break;
    case 6:
      view.title.reset();
      view.arc_deg.reset();
      view.wind_mps.reset();
      break;
  }
  const auto screen = std::make_unique<Screen>();
  screen->SetMode(7, 0, 1);
  Stadium stadium;
  std::int64_t frame = 0;
  for (auto _ : state) {
    ScrollOn(view, frame++);
    stadium.Draw(*screen, view);
    benchmark::DoNotOptimize(screen->page(0).data());
    benchmark::ClobberMemory();
  }
}
// 0 nothing left out, 1 half crowd, 2 no crowd, 3 no adverts, 4 no stairs,
// 5 no runway marks, 6 no screen details
BENCHMARK(BM_SceneWithout)->ArgName("left_out")->DenseRange(0, 6);

}  // namespace
}  // namespace vartola::peli

BENCHMARK_MAIN();
