/*
 * Builds the stadium view of one frame. MakeView starts from the scene that ThrowView has kept,
 * then adds the title and wind, the notice, the length marks, the detail settings and the crowd's
 * wave; it changes neither the game nor the throw view.
 */
#include "peli/view.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "peli/screens.h"

namespace vartola::peli {

SceneDetail DetailOf(const Settings& settings) {
  SceneDetail detail;
  // Runway marks and crowd pass on the setting's value; adverts and stairs are on only at 1.
  detail.runway_marks = settings[Setting::RunwayMarks];
  detail.crowd = settings[Setting::Crowd];
  detail.adverts = settings[Setting::Adverts] == 1;
  detail.stairs = settings[Setting::Stairs] == 1;
  return detail;
}

Text TitleText(const Competition& game) {
  const Competitor& c = game.thrower_player();
  // round() counts from 0, so the first round reads 1.
  Text title = "KIERROS " + std::to_string(game.round() + 1) + "/" + std::to_string(kRounds) +
               "  " + ShownName(c);
  if (const auto best = BestCm(c.attempts)) title += "  PARAS " + LengthText(*best);
  if (game.practising()) title += "  HARJOITUS";
  return title;
}

SceneView MakeView(const Competition& game, const ThrowView& throw_view, const Settings& settings,
                   const ViewExtras& extras) {
  const Phase phase = game.phase();
  const auto details = static_cast<Details>(settings[Setting::Details]);
  SceneView view = throw_view.Scene(game.run(), details);
  const bool flying = phase == Phase::Flight;
  const bool on = details == Details::On, automatic = details == Details::Automatic;
  // Automatic clears the title and wind while the spear flies; On keeps them.
  if (on || (automatic && !flying)) {
    view.wind_mps = game.wind_mps();
    view.title = TitleText(game);
  }
  // Set first, so that a step over the line can replace it.
  view.notice = extras.notice;
  // A step over the line is a foul at once, though the spear flies on.
  if (flying && game.thrower().over_line) view.notice = "YLIASTUTTU!";

  // The leading length of the competition and the record, shorter first.
  if (const auto leader = game.leader()) {
    // The dereference relies on leader() naming a competitor with a measured attempt. A best of
    // 8412 cm is marked at 84.12 m.
    const int cm = *BestCm(game.competitor(*leader).attempts);
    view.field_marks.push_back({cm / 100.0, "JOHTO", kYellow});
  }
  if (extras.record_cm)
    view.field_marks.push_back({*extras.record_cm / 100.0, "ENN\x8ETYS", kLightMagenta});
  std::sort(view.field_marks.begin(), view.field_marks.end(),
            [](const FieldMark& a, const FieldMark& b) { return a.x_m < b.x_m; });
  view.frames_per_second = extras.frames_per_second;

  view.detail = DetailOf(settings);
  view.crowd_seed = extras.crowd_seed;
  // The wave's ticks stay below kCrowdWaveTicks; after that the field is left at its default.
  if (const auto since = game.ticks_since_long_throw(); since && *since < kCrowdWaveTicks) {
    view.crowd_wave_ticks = *since;
  }
  return view;
}

}  // namespace vartola::peli
