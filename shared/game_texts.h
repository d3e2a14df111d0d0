// Texts that more than one program shows.
#pragma once

#include <string_view>

namespace vartola {

// Where the game's home page is found: the title of varto and the end screen
// of loppu show it, and the manual names it. The .invalid domain is reserved,
// so it is never somebody's live address.
inline constexpr std::string_view kHomePageLine = "HTTP://WWW.VARTOLA2000.INVALID";

}  // namespace vartola
