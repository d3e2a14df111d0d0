/*
 * Makes the form's token and judges whether a post came from the list's own form. The token goes
 * out through NewFormToken and FormCookie and comes back through TokenOfCookies into OwnFormPost,
 * which expects the 32 characters NewFormToken makes: the two lengths must change together.
 */
#include "lista/form_guard.h"

#include <random>

namespace vartola::lista {

std::string NewFormToken() {
  static constexpr char kHex[] = "0123456789abcdef";
  std::random_device device;
  std::string token;
  // Four draws of 32 bits give eight digits each, the highest four bits first.
  for (int k = 0; k < 4; ++k) {
    const std::uint32_t bits = device();
    for (int shift = 28; shift >= 0; shift -= 4) token += kHex[(bits >> shift) & 15];
  }
  return token;
}

std::string FormCookie(const std::string& token) {
  // The path limits the cookie to requests under /lisaa, so the form and its post must both live
  // there.
  return std::string(kFormCookie) + "=" + token + "; Path=/lisaa; HttpOnly; SameSite=Strict";
}

std::string TokenOfCookies(std::string_view header) {
  while (!header.empty()) {
    const auto end = header.find(';');
    std::string_view pair = header.substr(0, end);
    while (!pair.empty() && pair.front() == ' ') pair.remove_prefix(1);
    const auto equals = pair.find('=');
    // The name must match exactly, and the first cookie with it is taken.
    if (equals != std::string_view::npos && pair.substr(0, equals) == kFormCookie) {
      return std::string(pair.substr(equals + 1));
    }
    if (end == std::string_view::npos) break;
    header.remove_prefix(end + 1);
  }
  return "";
}

bool OwnFormPost(std::string_view sec_fetch_site, std::string_view cookie_header,
                 std::string_view token_field) {
  // When the header is there it decides alone: "same-site" and "none" are refused without a look
  // at the token.
  if (!sec_fetch_site.empty()) return sec_fetch_site == "same-origin";
  // A missing cookie gives "", which the length test refuses, so an empty cookie and an empty
  // field never pass as equal.
  const std::string cookie = TokenOfCookies(cookie_header);
  // Compared in full whatever differs, so that the time tells nothing.
  if (cookie.size() != 32 || token_field.size() != cookie.size()) return false;
  unsigned char differs = 0;
  for (std::size_t k = 0; k < cookie.size(); ++k) {
    differs |= static_cast<unsigned char>(cookie[k] ^ token_field[k]);
  }
  return differs == 0;
}

}  // namespace vartola::lista
