// The top list "lista.dat": the ten longest valid throws ever made in this
// game folder, longest first, each with its check code. A damaged file keeps
// the entries before the damage; only a finished competition enters throws.
#pragma once

#include <string_view>
#include <vector>

#include "peli/model/throw_inputs.h"
#include "shared/text.h"

namespace vartola::peli {

inline constexpr std::string_view kTopListFileName = "lista.dat";
inline constexpr std::size_t kTopListSize = 10;
// Ten entries of at most about 50 bytes, with room to spare.
inline constexpr std::size_t kMaxTopListFileBytes = 4096;

struct TopEntry {
  Text name;
  int country = 0;
  int length_cm = 0;
  Text code;
  bool fresh = false;  // entered by this competition (not saved)
};

// The code the game writes: the throw's inputs bound to the name, country
// and length in ten characters (peli/model/check_code.h).
Text ThrowCode(const Text& name, int country, int length_cm, const ThrowInputs& inputs);
// The code of earlier versions, still valid in the file and kept: the CRC-32
// of "NAME|COUNTRY|CENTIMETRES|1.15" as eight capital hex digits.
Text CheckCode(const Text& name, int country, int length_cm);

// The good entries of a file's bytes, up to the first damaged one.
std::vector<TopEntry> ParseTopList(std::string_view bytes);
std::string TopListBytes(const std::vector<TopEntry>& list);

// Enters a throw where it belongs: after every entry at least as long, so an
// equal length keeps the older entry first; the list stays at ten.
void EnterThrow(std::vector<TopEntry>& list, TopEntry entry);

}  // namespace vartola::peli
