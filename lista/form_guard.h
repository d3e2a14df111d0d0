// The form's guard against a post made by another site. A browser says
// where a request comes from in Sec-Fetch-Site, whatever the page's
// referrer policy; one that does not is asked for the form's token, which
// the form page gives both in a cookie of its own site and in a hidden
// field: another site can read neither. Nothing is kept on the server, so
// any process of the list can check a form another one gave.
#pragma once

#include <string>
#include <string_view>

namespace vartola::lista {

inline constexpr std::string_view kFormCookie = "lomake";
inline constexpr std::string_view kFormField = "lomake";

// A fresh token: 128 random bits in hexadecimal.
std::string NewFormToken();
// The Set-Cookie value that gives the token to the browser.
std::string FormCookie(const std::string& token);
// The token a Cookie header holds, or "".
std::string TokenOfCookies(std::string_view cookie_header);

// Whether a form post is the list's own: the headers as sent ("" when not).
bool OwnFormPost(std::string_view sec_fetch_site, std::string_view cookie_header,
                 std::string_view token_field);

}  // namespace vartola::lista
