// One accepted result of the list, as the store keeps it and the pages and
// the JSON show it.
#pragma once

#include <array>
#include <string>

namespace vartola::lista {

struct Entry {
  std::string name;  // UTF-8; the code binds its code page 437 bytes
  int country = 0;   // 0 to 10, as the players file numbers them
  int centimetres = 0;
  std::string code;  // ten characters, canonical
  int model = 0, wind_tenths = 0, top_percent = 0, n1 = 0, n2 = 0;
  std::string added;  // ISO 8601, UTC
  int place = 0;      // in the whole list; set when listed
  long long id = 0;   // the store's row, counting up as added; 0 when not known
};

// The ten columns of a result, once: the stores' table and the JSON's fields
// (which put the place first), in this order. Each is a text or a number.
struct EntryColumn {
  const char* name;
  std::string Entry::*text;
  int Entry::*number;
};
inline constexpr std::array<EntryColumn, 10> kEntryColumns = {{
    {"name", &Entry::name, nullptr},
    {"country", nullptr, &Entry::country},
    {"centimetres", nullptr, &Entry::centimetres},
    {"code", &Entry::code, nullptr},
    {"wind", nullptr, &Entry::wind_tenths},
    {"top_percent", nullptr, &Entry::top_percent},
    {"n1", nullptr, &Entry::n1},
    {"n2", nullptr, &Entry::n2},
    {"model", nullptr, &Entry::model},
    {"added", &Entry::added, nullptr},
}};

}  // namespace vartola::lista
