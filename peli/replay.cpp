/*
 * Plays one recorded throw through its stages. Tick steps the playback, gathers that tick's sounds
 * and lets the view follow the run; Panel and View only read the state it leaves. The sounds must
 * be taken after each Tick, because the next one clears them.
 */
#include "peli/replay.h"

#include "peli/model/model_versions.h"
#include "peli/view.h"

namespace vartola::peli {

ThrowReplay::ThrowReplay(const WatchedThrow& watched)
    : watched_(watched), model_(*FindModel(watched.inputs.model)), view_(model_) {}

void ThrowReplay::Hear(bool was_arc) {
  const ThrowRun& run = playback_->run();
  AppendTickSounds(run, was_arc, sounds_);
  if (playback_->ended() && AppendEndSound(run.result(), sounds_)) since_long_ = 0;
}

void ThrowReplay::Tick() {
  sounds_.clear();
  // Counted before the stage's work, so the tick on which Hear sets it to 0 is still shown as 0.
  if (since_long_) ++*since_long_;
  ++stage_ticks_;
  switch (stage_) {
    case ReplayStage::Ready:
      if (stage_ticks_ < kReplayReadyTicks) break;
      // The run-up's Space: its tick is the throw's tick 0, as the code counts.
      playback_.emplace(model_, watched_.inputs);
      stage_ = ReplayStage::Throw;
      stage_ticks_ = 0;
      break;
    case ReplayStage::Throw: {
      // Read before Step, which may end the arc; afterwards the run could no longer tell.
      const bool was_arc = playback_->run().phase() == RunPhase::Arc;
      playback_->Step();
      Hear(was_arc);
      if (playback_->ended()) {
        stage_ = ReplayStage::Result;
        stage_ticks_ = 0;
      }
      break;
    }
    case ReplayStage::Result:
      // No stage follows this one: the playback is stepped on for as long as Tick is called.
      playback_->Step();  // he stops where he is
      break;
  }
  view_.Follow(run());
}

std::optional<ResultPanel> ThrowReplay::Panel() const {
  if (stage_ != ReplayStage::Result) return std::nullopt;
  const ThrowRun& r = playback_->run();
  ResultPanel panel;
  panel.name = watched_.name;
  panel.attempt = r.result();
  panel.release = ReleaseOf(r);
  return panel;
}

SceneView ThrowReplay::View(const Settings& settings, int crowd_seed) const {
  const auto details = static_cast<Details>(settings[Setting::Details]);
  SceneView view;
  view_.Fill(view, run(), details);
  const bool flying = run() && stage_ == ReplayStage::Throw && run()->phase() == RunPhase::Flight;
  // With automatic details, the wind and the title give way during the flight and return with the
  // result.
  if (details == Details::On || (details == Details::Automatic && !flying)) {
    view.wind_mps = watched_.inputs.wind_tenths / 10.0;
    view.title = "UUSINTA  " + watched_.name;
  }
  if (flying && run()->thrower().over_line) view.notice = "YLIASTUTTU!";
  view.detail = DetailOf(settings);
  view.crowd_seed = crowd_seed;
  if (since_long_ && *since_long_ < kCrowdWaveTicks) view.crowd_wave_ticks = *since_long_;
  return view;
}

}  // namespace vartola::peli
