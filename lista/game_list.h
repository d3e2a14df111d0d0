// A game folder's "lista.dat" read for `add --from`: only a regular file,
// no more of it than the game reads, and what is damaged in it said.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "peli/files/top_list.h"

namespace vartola::lista {

struct GameList {
  std::string path;
  std::vector<peli::TopEntry> entries;  // the good ones, as the game keeps them
  std::string trouble;                  // what is wrong, "" when nothing
};

GameList ReadGameList(const std::string& folder);

// What is damaged in a top list's bytes, "" when nothing: the first entry
// the game would stop at, and why.
std::string TopListDamage(std::string_view bytes);

}  // namespace vartola::lista
