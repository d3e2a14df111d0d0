// Reading the players file back: ten lines, a quoted name and a country index
// for each of the five players, exactly as nimet writes them.
#pragma once

#include <optional>
#include <string_view>

#include "shared/players.h"

namespace vartola {

// The players, or none when the bytes are not a players file: a line missing
// or left over, a name not between double quotes or not 1 to 16 characters
// long, a country index that is not a whole number 0 to 10.
std::optional<PlayerTable> ReadPlayers(std::string_view bytes);

}  // namespace vartola
