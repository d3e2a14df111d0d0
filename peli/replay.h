// A throw played again from its inputs, to be watched: a moment at the
// card's frozen wind, then the run-up, the arc, the release, the flight and
// the result, tick by tick through the playback the competition throws with,
// so it lands on its own centimetres. A plain state like the competition: no
// drawing, no clock, no generator.
#pragma once

#include <optional>
#include <vector>

#include "peli/files/settings.h"
#include "peli/model/competition.h"
#include "peli/model/throw_playback.h"
#include "peli/screens.h"
#include "peli/stadium/stadium.h"
#include "peli/throw_view.h"

namespace vartola::peli {

struct WatchedThrow {
  Text name;  // as the screens show it
  ThrowInputs inputs;
};

enum class ReplayStage { Ready, Throw, Result };

// A second at the start of the run-up, the frozen wind shown, before he sets off.
inline constexpr int kReplayReadyTicks = kTicksPerSecond;

class ThrowReplay {
 public:
  // The inputs' model version must be kept (FindModel).
  explicit ThrowReplay(const WatchedThrow& watched);

  void Tick();

  ReplayStage stage() const { return stage_; }
  int stage_ticks() const { return stage_ticks_; }
  // The throw's result, from the landing (or the foul) on.
  std::optional<ResultPanel> Panel() const;
  const std::vector<Sound>& sounds() const { return sounds_; }

  // What the stadium shows now, with the game's detail settings.
  SceneView View(const Settings& settings, int crowd_seed) const;

 private:
  void Hear(bool was_arc);
  const ThrowRun* run() const { return playback_ ? &playback_->run() : nullptr; }

  WatchedThrow watched_;
  const ModelVersion& model_;
  std::optional<ThrowPlayback> playback_;  // from the run-up's Space on
  ThrowView view_;
  ReplayStage stage_ = ReplayStage::Ready;
  int stage_ticks_ = 0;
  std::optional<int> since_long_;
  std::vector<Sound> sounds_;
};

}  // namespace vartola::peli
