// The game's own model, thrown again for the list.
#include "lista/verify.h"

namespace vartola::lista {

std::optional<Replayed> ThrowWithGameModel(const peli::CodeThrow&) {
  return std::nullopt;  // no model version is kept in this build yet
}

}  // namespace vartola::lista
