/*
 * Looks a pressed key up in the settings table, then as the frame rate key, and answers whether it
 * acted; a plain wait for keys polls the machine until one arrives.
 */
#include "peli/detail_keys.h"

#include "peli/keys.h"
#include "shared/keyboard.h"

namespace vartola::peli {

bool TakeDetailKey(const Text& key, Settings& settings, DetailShown& shown) {
  for (const SettingInfo& info : kSettingTable) {
    // Function keys count from 1 and the array from 0: F2 is at index 1.
    if (key != key_text::kFunctionKeys[info.function_key - 1]) continue;
    settings.Step(info.setting);
    shown.notice = settings.Describe(info.setting);
    shown.notice_ticks = kNoticeTicks;
    return true;
  }
  if (key == key_text::kFunctionKeys[kFrameRateKey - 1]) {
    shown.frame_rate = !shown.frame_rate;
    return true;
  }
  return false;
}

Text WaitForKey(Machine& m) {
  for (;;) {
    const Text key = m.PollKey();
    if (!key.empty()) return key;
  }
}

}  // namespace vartola::peli
