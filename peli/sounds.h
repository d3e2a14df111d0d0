// The sounds of the game on the PC speaker: which tone or noise each cue of
// the competition makes.
#pragma once

#include <vector>

#include "peli/model/competition.h"
#include "shared/machine.h"

namespace vartola::peli {

void PlaySounds(Machine& m, const std::vector<Sound>& sounds);

}  // namespace vartola::peli
