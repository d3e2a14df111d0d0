// The keys that act at once in the stadium, in a throw and a throw watched
// again alike: the settings' keys with their notice, and F8 the frame rate.
// The stadium's two pages and a plain key wait are shared with them.
#pragma once

#include <optional>

#include "peli/files/settings.h"
#include "peli/model/field.h"
#include "shared/machine.h"
#include "shared/text.h"

namespace vartola::peli {

inline constexpr int kHiddenPage = 1, kVisiblePage = 0;
// How long a setting's notice stands.
inline constexpr int kNoticeTicks = 3 * kTicksPerSecond / 2;

struct DetailShown {
  std::optional<Text> notice;
  int notice_ticks = 0;
  bool frame_rate = false;

  // The notice while it stands.
  std::optional<Text> Notice() const { return notice_ticks > 0 ? notice : std::nullopt; }
  void Tick() {
    if (notice_ticks > 0) --notice_ticks;
  }
};

// A detail key acts; false for any other key.
bool TakeDetailKey(const Text& key, Settings& settings, DetailShown& shown);

// Waits for a key.
Text WaitForKey(Machine& m);

}  // namespace vartola::peli
