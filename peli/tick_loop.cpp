#include "peli/tick_loop.h"

#include <algorithm>
#include <cmath>

#include "peli/model/field.h"

namespace vartola::peli {

void TickLoop::Run(Player& player) {
  // Behind by more than this, the machine was held up: the time is let go.
  constexpr long long kMostTicksAFrame = kTicksPerSecond / 2;
  int frames_per_second = 0;
  next_tick_ = m_.RefreshTicks() - 1;
  while (!player.finished()) {
    player.TakeKeys(*this);
    const long long now = m_.RefreshTicks();
    if (now - next_tick_ > kMostTicksAFrame) next_tick_ = now - kMostTicksAFrame;
    for (; next_tick_ < now && !player.finished(); ++next_tick_) player.Tick(next_tick_);
    player.Show(frames_per_second);
    frames_per_second = CountFrame();
  }
}

void TickLoop::Resume() {
  next_tick_ = std::max(next_tick_, m_.RefreshTicks() - 1);
}

// Frames shown a second, by the clock. Frames in the last second alone, as
// the clock counts in hundredths and the window's frames come a few
// milliseconds early or late, would flicker between 69, 70 and 71 at a steady
// 70 Hz; the rate over the last four seconds holds still.
int TickLoop::CountFrame() {
  constexpr double kSpanS = 4;
  const double now = m_.PreciseSeconds();
  auto& times = frame_times_s_;
  // Past midnight the clock starts again from 0.
  if (!times.empty() && now < times.back()) times.clear();
  times.push_back(now);
  while (now - times.front() >= kSpanS) times.pop_front();
  const double span_s = now - times.front();
  if (span_s < 1) return int(times.size());  // the first second: the frames so far
  return int(std::lround(double(times.size() - 1) / span_s));
}

}  // namespace vartola::peli
