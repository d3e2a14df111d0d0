// The list's pages and its JSON as answers to a GET, apart from the HTTP
// layer that sends them: the page asked for, its validator, and a 304 when
// the asker holds it already.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lista/kept_list.h"

namespace vartola::lista {

inline constexpr const char* kHtml = "text/html; charset=utf-8";
inline constexpr const char* kJson = "application/json; charset=utf-8";

struct Answer {
  int status = 200;
  std::string content_type;
  std::string body;  // empty for a 304
  std::vector<std::pair<std::string, std::string>> headers;
};

// What a GET asked: its query's values ("" when not given) and If-None-Match.
struct Asked {
  std::string page;   // sivu
  std::string first;  // alku
  std::string count;  // maara
  std::string name;   // nimi
  std::string if_none_match;
};

Answer ListAnswer(const ListCopy& copy, const Asked& asked);
Answer ListJsonAnswer(const ListCopy& copy, const Asked& asked);
Answer CountryAnswer(const ListCopy& copy, int country, const Asked& asked);
Answer PlayerAnswer(const ListCopy& copy, const Asked& asked);

}  // namespace vartola::lista
