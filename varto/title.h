// The title: three lines in the vector font that climb in from the bottom
// of the screen while their colour fades in.
#pragma once

#include <array>
#include <string_view>

#include "shared/game_texts.h"
#include "shared/machine.h"
#include "varto/varto_state.h"

namespace vartola {

inline constexpr std::string_view kCreditsLine = "TEHNYT VARTOLA 2000 -TIIMI";

inline constexpr std::array<std::string_view, 3> kTitleLines = {
    "VARTOLA 2000 VERSIO 1.15",
    kCreditsLine,
    kHomePageLine,
};

// 40 frames on the trace page, each copied onto the display page.
void ScrollInTitle(Machine& m, VartoState& v);

}  // namespace vartola
