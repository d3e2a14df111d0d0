#include "peli/watching.h"

#include "peli/keys.h"
#include "peli/screens.h"
#include "peli/sounds.h"
#include "peli/tick_loop.h"
#include "shared/keyboard.h"

namespace vartola::peli {

namespace {

constexpr int kHiddenPage = 1, kVisiblePage = 0;
constexpr int kNoticeTicks = 3 * kTicksPerSecond / 2;

Text WaitForKey(Machine& m) {
  for (;;) {
    const Text key = m.PollKey();
    if (!key.empty()) return key;
  }
}

// The replay in the loop of refresh ticks, as the competition plays.
class ReplayPlayer : public TickLoop::Player {
 public:
  ReplayPlayer(Machine& m, Stadium& stadium, Settings& settings, const WatchedThrow& watched,
               int crowd_seed, bool hold_result)
      : m_(m),
        stadium_(stadium),
        settings_(settings),
        replay_(watched),
        crowd_seed_(crowd_seed),
        hold_result_(hold_result) {}

  bool finished() const override { return end_.has_value(); }
  WatchEnd end() const { return end_.value_or(WatchEnd::Watched); }

  void TakeKeys(TickLoop& loop) override {
    for (Text key = m_.PollKey(); !key.empty() && !end_; key = m_.PollKey()) {
      if (key == key_text::kEscape) {
        end_ = WatchEnd::Escape;
      } else if (key == key_text::kFunctionKeys[kInformationKey - 1]) {
        DrawInformation(m_.screen);
        m_.screen.CopyPage(kHiddenPage, kVisiblePage);
        if (WaitForKey(m_) == key_text::kEscape) end_ = WatchEnd::Escape;
        loop.Resume();
      } else if (!DetailKey(key) && replay_.stage() == ReplayStage::Result &&
                 replay_.stage_ticks() >= kResultGuardTicks) {
        // Any other key leaves the result, once it has been seen.
        end_ = WatchEnd::Watched;
      }
    }
  }

  void Tick(long long) override {
    replay_.Tick();
    if (settings_[Setting::Sound] == 1) PlaySounds(m_, replay_.sounds());
    if (notice_ticks_ > 0) --notice_ticks_;
    if (!hold_result_ && replay_.stage() == ReplayStage::Result &&
        replay_.stage_ticks() >= kResultTicks) {
      end_ = WatchEnd::Watched;
    }
  }

  void Show(int frames_per_second) override {
    SceneView view = replay_.View(settings_, crowd_seed_);
    if (notice_ticks_ > 0) view.notice = notice_;
    if (show_frame_rate_) view.frames_per_second = frames_per_second;
    stadium_.Draw(m_.screen, view);
    if (const auto panel = replay_.Panel()) DrawResult(m_.screen, *panel);
    DrawSceneLabels(m_.screen, view);
    m_.screen.CopyPage(kHiddenPage, kVisiblePage);
  }

 private:
  // A detail key acts as in a throw; false for any other key.
  bool DetailKey(const Text& key) {
    for (const SettingInfo& info : kSettingTable) {
      if (key != key_text::kFunctionKeys[info.function_key - 1]) continue;
      settings_.Step(info.setting);
      notice_ = settings_.Describe(info.setting);
      notice_ticks_ = kNoticeTicks;
      return true;
    }
    if (key == key_text::kFunctionKeys[kFrameRateKey - 1]) {
      show_frame_rate_ = !show_frame_rate_;
      return true;
    }
    return false;
  }

  Machine& m_;
  Stadium& stadium_;
  Settings& settings_;
  ThrowReplay replay_;
  int crowd_seed_;
  bool hold_result_;
  std::optional<WatchEnd> end_;
  std::optional<Text> notice_;
  int notice_ticks_ = 0;
  bool show_frame_rate_ = false;
};

}  // namespace

WatchEnd WatchThrow(Machine& m, Stadium& stadium, Settings& settings, const WatchedThrow& watched,
                    int crowd_seed, bool hold_result) {
  ReplayPlayer player(m, stadium, settings, watched, crowd_seed, hold_result);
  TickLoop(m).Run(player);
  return player.end();
}

}  // namespace vartola::peli
