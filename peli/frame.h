// What one tick of the competition shows, as one plain value: the stadium's
// view and the panel over it. Made from the state by MakeFrame and drawn by
// DrawFrame alone; an equal frame is the same picture, so it need not be
// drawn again (the player card's long wait).
#pragma once

#include <optional>

#include "peli/screens.h"
#include "peli/view.h"

namespace vartola::peli {

struct Frame {
  SceneView view;
  std::optional<PlayerCard> card;     // while the thrower gets ready
  std::optional<ResultPanel> result;  // after the throw
  bool operator==(const Frame&) const = default;
};

Frame MakeFrame(const Competition& game, const ThrowView& throw_view, const Settings& settings,
                const ViewExtras& extras);
// Onto the active page, the stadium by the game's own.
void DrawFrame(Screen& screen, Stadium& stadium, const Frame& frame);

}  // namespace vartola::peli
