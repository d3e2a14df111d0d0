// `vartola-lista add`: results sent to a running list from a terminal, one
// by hand or the human entries of a game folder's "lista.dat".
#pragma once

#include <string>
#include <vector>

namespace vartola::lista {

inline constexpr const char* kDefaultUrl = "http://127.0.0.1:8070/";

// The arguments after "add"; the exit status: 0 when every result is on the
// list (already there counts), 1 when one was refused or not sent, 2 for a
// wrong command line.
int AddCommand(const std::vector<std::string>& args);

}  // namespace vartola::lista
