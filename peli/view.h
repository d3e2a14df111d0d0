// What one frame of the competition shows of the stadium: the throw's view,
// and what the competition, the detail settings and the program's own
// counters add to it.
#pragma once

#include <optional>

#include "peli/files/settings.h"
#include "peli/model/competition.h"
#include "peli/stadium/stadium.h"
#include "peli/throw_view.h"

namespace vartola::peli {

// The program's own part of a frame: what is not the competition's state.
struct ViewExtras {
  std::optional<Text> notice;
  std::optional<int> frames_per_second;
  int crowd_seed = 0;
  std::optional<int> record_cm;      // the top list's longest throw, before this competition
  std::optional<int> own_record_cm;  // the thrower's, from earlier competitions
};

// The crowd waves for one crossing of the stand after a long throw.
inline constexpr int kCrowdWaveTicks = kTicksPerSecond;

// The stadium's details as the settings have them.
SceneDetail DetailOf(const Settings& settings);

// "KIERROS 2/3  MATTI  PARAS 84,12 M".
Text TitleText(const Competition& game);

SceneView MakeView(const Competition& game, const ThrowView& throw_view, const Settings& settings,
                   const ViewExtras& extras);

}  // namespace vartola::peli
