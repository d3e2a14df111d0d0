// Whose request it is: the peer's address, or behind a trusted proxy the
// address that proxy added last to X-Forwarded-For.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "lista/http.h"

namespace vartola::lista {

// An address in its one canonical text ("::ffff:1.2.3.4" as "1.2.3.4");
// nullopt when it is none.
std::optional<std::string> CanonicalAddress(std::string_view text);

// "ADDR[,ADDR...]" as canonical addresses; nullopt when one is not an address.
std::optional<std::set<std::string>> TrustedProxies(std::string_view list);

// The client's address for a request that came from `peer` (canonical).
std::string ClientAddress(const std::string& peer, const http::Request& request,
                          const std::set<std::string>& trusted);

}  // namespace vartola::lista
