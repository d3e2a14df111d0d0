// Which kept throws can be watched again: an entry of the top list or an own
// record carries its check code, and a code of this version whose model is
// still kept gives back its throw. The top list says why one cannot.
#pragma once

#include <optional>
#include <vector>

#include "peli/files/saving.h"
#include "peli/model/computer.h"
#include "peli/replay.h"
#include "shared/screen.h"

namespace vartola::peli {

// The key that watches a throw, on the top list and on the card.
inline constexpr char kWatchKey = 'K';

struct Watchable {
  std::optional<WatchedThrow> watched;
  Text why_not;  // when there is none: "VANHA KOODI: EI UUSINTAA"
};
Watchable WatchableOf(const Text& name, int country, int length_cm, const Text& code);

// The top list with the entry chosen for watching marked, the key named,
// and the line that says why the chosen one has no throw to watch.
void DrawTopListChoice(Screen& screen, const SaveReport& report, std::size_t chosen,
                       const std::optional<Text>& why_not, Opposition field = Opposition::Normal);
// Where the chooser starts: this competition's first entry, else the top.
std::size_t FirstChoice(const std::vector<TopEntry>& list);

}  // namespace vartola::peli
