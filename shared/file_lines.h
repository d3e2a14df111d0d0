// Reading the game's own small data files back: lines of SeqFile's forms.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "shared/text.h"

namespace vartola {

// Lines end in CR LF or a lone LF; a last line may lack its end; a 0x1A ends
// the file, as the file service takes it.
std::vector<std::string_view> SplitLines(std::string_view bytes);

// A whole number of a number line (" 12 ", "-3 "), within [low, high].
std::optional<long> WholeNumber(std::string_view line, long low, long high);

// The text between the double quotes of a quoted line, at most max_length long.
std::optional<Text> Quoted(std::string_view line, std::size_t max_length);

}  // namespace vartola
