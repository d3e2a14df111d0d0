/*
 * Gathers what one moment of the competition looks like into a value, then draws the picture from
 * it. The phase picks the panel, so a frame has the player card, the result or neither.
 */
#include "peli/frame.h"

namespace vartola::peli {

Frame MakeFrame(const Competition& game, const ThrowView& throw_view, const Settings& settings,
                const ViewExtras& extras) {
  Frame frame{MakeView(game, throw_view, settings, extras), std::nullopt, std::nullopt};
  if (game.phase() == Phase::Ready) frame.card = CardOf(game, extras.own_record_cm);
  if (game.phase() == Phase::Result) frame.result = ResultOf(game, extras.own_record_cm);
  return frame;
}

void DrawFrame(Screen& screen, Stadium& stadium, const Frame& frame) {
  stadium.Draw(screen, frame.view);
  if (frame.card) DrawPlayerCard(screen, *frame.card);
  if (frame.result) DrawResult(screen, *frame.result);
  // The labels come last, so they lie over the panels.
  DrawSceneLabels(screen, frame.view);
}

}  // namespace vartola::peli
