// The little JSON the service speaks: a flat object of strings and whole
// numbers read, and its answers written.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lista/entry.h"

namespace vartola::lista {

// A flat object's members, numbers kept as their digits; nullopt when the
// text is not such an object (nesting, arrays and other values included).
std::optional<std::map<std::string, std::string>> ReadFlatObject(const std::string& text);

// A string as JSON, with < > & written as escapes so that it is safe in HTML too.
std::string JsonString(const std::string& utf8);
std::string EntryJson(const Entry& e);
std::string ListJson(const std::vector<Entry>& list);
std::string ErrorJson(const std::string& message);

}  // namespace vartola::lista
