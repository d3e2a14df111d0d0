/*
 * Brings addresses to one text form, so that comparing them is plain string equality.
 * TrustedProxies fills its set through CanonicalAddress, and ClientAddress looks the peer up there
 * as it stands, so a peer in another spelling would not be found.
 */
#include "lista/client_address.h"

#include <arpa/inet.h>

#include <cstring>

namespace vartola::lista {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<std::string> CanonicalAddress(std::string_view text) {
  text = Trimmed(text);
  // Brackets, as a URL puts them round an IPv6 address, are taken off; an empty pair stays and is
  // refused below.
  if (text.size() > 2 && text.front() == '[' && text.back() == ']') {
    text = text.substr(1, text.size() - 2);
  }
  // INET6_ADDRSTRLEN counts the ending zero, so the longest text let through is one shorter.
  if (text.empty() || text.size() >= INET6_ADDRSTRLEN) return std::nullopt;
  const std::string zero_ended(text);
  char out[INET6_ADDRSTRLEN];
  in_addr v4{};
  if (inet_pton(AF_INET, zero_ended.c_str(), &v4) == 1) {
    return inet_ntop(AF_INET, &v4, out, sizeof out);
  }
  in6_addr v6{};
  if (inet_pton(AF_INET6, zero_ended.c_str(), &v6) != 1) return std::nullopt;
  // In a mapped address the last four of the sixteen bytes are the IPv4 address, so both spellings
  // of one host give the same text.
  if (IN6_IS_ADDR_V4MAPPED(&v6)) {
    std::memcpy(&v4, &v6.s6_addr[12], 4);
    return inet_ntop(AF_INET, &v4, out, sizeof out);
  }
  return inet_ntop(AF_INET6, &v6, out, sizeof out);
}

// An empty list, or an empty entry such as one after a trailing comma, makes the whole list
// refused.
std::optional<std::set<std::string>> TrustedProxies(std::string_view list) {
  std::set<std::string> addresses;
  while (true) {
    const auto comma = list.find(',');
    const auto address = CanonicalAddress(list.substr(0, comma));
    if (!address) return std::nullopt;
    addresses.insert(*address);
    if (comma == std::string_view::npos) return addresses;
    list.remove_prefix(comma + 1);
  }
}

std::string ClientAddress(const std::string& peer, const http::Request& request,
                          const std::set<std::string>& trusted) {
  if (!trusted.contains(peer)) return peer;
  // The last entry of the last header: the one the proxy itself added.
  std::string_view last;
  // Headers are walked in order and a later one wins: "a, b" followed by "c" gives "c". An empty
  // last entry leaves the earlier find in place.
  for (const auto& [name, value] : request.headers) {
    if (!http::SameName(name, "X-Forwarded-For")) continue;
    const std::string_view list = value;
    const auto comma = list.rfind(',');
    const std::string_view entry =
        Trimmed(comma == std::string_view::npos ? list : list.substr(comma + 1));
    if (!entry.empty()) last = entry;
  }
  // A proxy that named nobody, or not an address: the proxy's own budget.
  return CanonicalAddress(last).value_or(peer);
}

}  // namespace vartola::lista
