// The one home of the words with which a check code is refused, and of
// reading the name and the country a code is checked for: the list, the
// watching of a throw and the tool all say the same.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "peli/model/check_code.h"
#include "peli/model/throw_inputs.h"

namespace vartola::peli {

enum class CodeRefusal {
  BadName,
  NameLength,
  BadCountry,
  NotACode,
  OldCode,
  NotBound,
  UnknownModel,
  Foul,
  Flat
};

// The words, in UTF-8; `model` names the version for UnknownModel.
std::string CodeRefusalWords(CodeRefusal why, int model = 0);

// A name as typed (UTF-8) as the game's set-up types it: the bytes 32 to 96
// of its code page (capitals, digits, space, punctuation), small letters
// read as capitals; nullopt for any other character. Its length is the
// caller's to check (1 to 16, kMaxNameLength).
std::optional<std::string> GameName(std::string_view utf8);
// Why a typed name is no name of the game's (BadName, NameLength), if it is not.
std::optional<CodeRefusal> NameRefusal(std::string_view utf8);
// A country as typed: its number 0 to 10, or its name (small letters too).
std::optional<int> CountryOf(std::string_view text);

// Whether a typed code is one of the earlier versions': eight hexadecimal
// digits, any case, hyphens and spaces aside.
bool IsOldCode(std::string_view typed);

// A code thrown again for a name (the players file's bytes) and a country.
struct CodeThrow {
  ReadCode code;
  ThrowOutcome outcome;
};
std::variant<CodeThrow, CodeRefusal> ThrowOfCode(std::string_view code, std::string_view name,
                                                 int country);

}  // namespace vartola::peli
