/*
 * Plays a throw again through TickLoop until a key or the result's time ends it. In each round the
 * loop hands over the keys, then the due ticks, then asks for a frame; ReplayPlayer passes the
 * ticks to ThrowReplay and draws what it reports. Setting end_ is the one way out: it stops the
 * remaining keys and ticks of that round, though one last frame is still shown.
 */
#include "peli/watching.h"

#include "peli/detail_keys.h"
#include "peli/keys.h"
#include "peli/screens.h"
#include "peli/sounds.h"
#include "peli/tick_loop.h"
#include "shared/keyboard.h"

namespace vartola::peli {

namespace {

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

  // Keys are tried in order: ESC, the information key, the detail keys. Another key counts only at
  // the result and after kResultGuardTicks, so one pressed too early is dropped.
  void TakeKeys(TickLoop& loop) override {
    for (Text key = m_.PollKey(); !key.empty() && !end_; key = m_.PollKey()) {
      if (key == key_text::kEscape) {
        end_ = WatchEnd::Escape;
      } else if (key == key_text::kFunctionKeys[kInformationKey - 1]) {
        DrawInformation(m_.screen);
        m_.screen.CopyPage(kHiddenPage, kVisiblePage);
        if (WaitForKey(m_) == key_text::kEscape) end_ = WatchEnd::Escape;
        // Without this the loop would race through up to half a second of ticks for the time spent
        // reading.
        loop.Resume();
      } else if (!TakeDetailKey(key, settings_, shown_) && replay_.stage() == ReplayStage::Result &&
                 replay_.stage_ticks() >= kResultGuardTicks) {
        // Any other key leaves the result, once it has been seen.
        end_ = WatchEnd::Watched;
      }
    }
  }

  void Tick(long long) override {
    replay_.Tick();
    // Asked for after the replay's tick, so the sounds are those of the tick just played.
    if (settings_[Setting::Sound] == 1) PlaySounds(m_, replay_.sounds());
    shown_.Tick();
    if (!hold_result_ && replay_.stage() == ReplayStage::Result &&
        replay_.stage_ticks() >= kResultTicks) {
      end_ = WatchEnd::Watched;
    }
  }

  void Show(int frames_per_second) override {
    SceneView view = replay_.View(settings_, crowd_seed_);
    // The detail keys' notice takes the place of the replay's own.
    if (const auto notice = shown_.Notice()) view.notice = notice;
    if (shown_.frame_rate) view.frames_per_second = frames_per_second;
    stadium_.Draw(m_.screen, view);
    if (const auto panel = replay_.Panel()) DrawResult(m_.screen, *panel);
    DrawSceneLabels(m_.screen, view);
    // The frame is finished on the hidden page before it is copied, so no half-drawn one is seen.
    m_.screen.CopyPage(kHiddenPage, kVisiblePage);
  }

 private:
  Machine& m_;
  Stadium& stadium_;
  Settings& settings_;
  ThrowReplay replay_;
  int crowd_seed_;
  bool hold_result_;
  std::optional<WatchEnd> end_;
  DetailShown shown_;
};

}  // namespace

WatchEnd WatchThrow(Machine& m, Stadium& stadium, Settings& settings, const WatchedThrow& watched,
                    int crowd_seed, bool hold_result) {
  ReplayPlayer player(m, stadium, settings, watched, crowd_seed, hold_result);
  TickLoop(m).Run(player);
  return player.end();
}

}  // namespace vartola::peli
