#include "peli/watching.h"

#include <deque>

#include "peli/keys.h"
#include "peli/screens.h"
#include "peli/sounds.h"
#include "shared/keyboard.h"

namespace vartola::peli {

namespace {

constexpr int kHiddenPage = 1, kVisiblePage = 0;
constexpr int kNoticeTicks = 3 * kTicksPerSecond / 2;

struct Watch {
  Machine& m;
  Settings& settings;
  std::optional<Text> notice;
  int notice_ticks = 0;
  bool show_frame_rate = false;
  std::deque<double> frame_times_s;
};

// Frames shown in the last second, by the clock.
int CountFrame(Watch& w) {
  const double now = w.m.PreciseSeconds();
  auto& times = w.frame_times_s;
  if (!times.empty() && now < times.back()) times.clear();  // past midnight
  times.push_back(now);
  while (now - times.front() >= 1) times.pop_front();
  return int(times.size());
}

Text WaitForKey(Machine& m) {
  for (;;) {
    const Text key = m.PollKey();
    if (!key.empty()) return key;
  }
}

// A detail key acts as in a throw; false for any other key.
bool DetailKey(Watch& w, const Text& key) {
  for (const SettingInfo& info : kSettingTable) {
    if (key != key_text::kFunctionKeys[info.function_key - 1]) continue;
    w.settings.Step(info.setting);
    w.notice = w.settings.Describe(info.setting);
    w.notice_ticks = kNoticeTicks;
    return true;
  }
  if (key == key_text::kFunctionKeys[kFrameRateKey - 1]) {
    w.show_frame_rate = !w.show_frame_rate;
    return true;
  }
  return false;
}

}  // namespace

WatchEnd WatchThrow(Machine& m, Stadium& stadium, Settings& settings, const WatchedThrow& watched,
                    int crowd_seed, bool hold_result) {
  Watch w{m, settings, std::nullopt, 0, false, {}};
  ThrowReplay replay(watched);
  int frames_per_second = 0;
  for (;;) {
    for (Text key = m.PollKey(); !key.empty(); key = m.PollKey()) {
      if (key == key_text::kEscape) return WatchEnd::Escape;
      if (key == key_text::kFunctionKeys[kInformationKey - 1]) {
        DrawInformation(m.screen);
        m.screen.CopyPage(kHiddenPage, kVisiblePage);
        if (WaitForKey(m) == key_text::kEscape) return WatchEnd::Escape;
        continue;
      }
      if (DetailKey(w, key)) continue;
      // Any other key leaves the result, once it has been seen.
      if (replay.stage() == ReplayStage::Result && replay.stage_ticks() >= kResultGuardTicks) {
        return WatchEnd::Watched;
      }
    }
    replay.Tick();
    if (settings[Setting::Sound] == 1) PlaySounds(m, replay.sounds());
    if (w.notice_ticks > 0) --w.notice_ticks;
    if (!hold_result && replay.stage() == ReplayStage::Result &&
        replay.stage_ticks() >= kResultTicks) {
      return WatchEnd::Watched;
    }
    SceneView view = replay.View(settings, crowd_seed);
    if (w.notice_ticks > 0) view.notice = w.notice;
    if (w.show_frame_rate) view.frames_per_second = frames_per_second;
    stadium.Draw(m.screen, view);
    if (const auto panel = replay.Panel()) DrawResult(m.screen, *panel);
    DrawSceneLabels(m.screen, view);
    m.screen.CopyPage(kHiddenPage, kVisiblePage);
    frames_per_second = CountFrame(w);
  }
}

}  // namespace vartola::peli
