/*
 * Holds the list's HTTP groundwork: looking up headers, decoding targets and queries, matching
 * entity tags, and writing reasons and dates. SetTarget fills a request's path, query and target
 * from one raw string by way of ParseQuery and PercentDecoded, and Param and HasParam then read
 * that query. Header names are compared through SameName in any case, query names exactly. The
 * functions keep no state between calls.
 */
#include "lista/http.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace vartola::lista::http {

namespace {

// Gives 0 to 15, or -1 for a character that is no hexadecimal digit.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A header's value by its name, in any case.
std::optional<std::string> HeaderIn(const Fields& headers, std::string_view name) {
  // Of a header sent several times only the first value is given; a caller that needs them all
  // must walk the fields itself.
  for (const auto& [key, value] : headers) {
    if (SameName(key, name)) return value;
  }
  return std::nullopt;
}

}  // namespace

bool SameName(std::string_view a, std::string_view b) {
  // Given both ends, equal also compares the lengths, so a name does not match a longer one it
  // begins. Only A to Z are folded, whatever the locale.
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(x) == lower(y);
  });
}

// Decodes once: "%41" becomes "A" (4 * 16 + 1 = 65), while "%2541" becomes "%41" and stays so. One
// broken escape makes the whole text nullopt. The result may hold any byte, zero included.
std::optional<std::string> PercentDecoded(std::string_view text, bool plus_is_space) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t k = 0; k < text.size(); ++k) {
    const char c = text[k];
    if (c == '%') {
      // Two characters must follow the sign: in "%4" k + 2 is 2, the size, so it is refused.
      if (k + 2 >= text.size()) return std::nullopt;
      const int high = HexValue(text[k + 1]), low = HexValue(text[k + 2]);
      if (high < 0 || low < 0) return std::nullopt;
      out += static_cast<char>(high * 16 + low);
      k += 2;
    } else if (c == '+' && plus_is_space) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

Fields ParseQuery(std::string_view text) {
  Fields fields;
  while (!text.empty()) {
    const auto amp = text.find('&');
    // The text is split before it is decoded, so a "%26" or "%3D" inside a value stays part of
    // that value.
    const std::string_view pair = text.substr(0, amp);
    text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
    if (pair.empty()) continue;
    // Only the first "=" divides: "a=b=c" is a with "b=c". A name without one gets an empty value,
    // and an empty name is kept too.
    const auto eq = pair.find('=');
    const auto name = PercentDecoded(pair.substr(0, eq), true);
    const auto value = PercentDecoded(
        eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
    // A broken escape loses that one field, not the others.
    if (name && value) fields.emplace_back(*name, *value);
  }
  return fields;
}

// Without a "?" the query is empty, the same as with nothing after it.
void SetTarget(Request& request, std::string target) {
  const auto question = target.find('?');
  const std::string_view path = std::string_view(target).substr(0, question);
  // A plus stays a plus in a path. A path with a broken escape is kept as it was sent, so the
  // request still has one to be matched by.
  request.path = PercentDecoded(path, false).value_or(std::string(path));
  request.query = question == std::string::npos
                      ? Fields{}
                      : ParseQuery(std::string_view(target).substr(question + 1));
  // Moved last, because path above is a view into this string.
  request.target = std::move(target);
}

// The first field of that name wins. A missing field and an empty one both give "", and HasParam
// is what tells them apart.
std::string FieldOf(const Fields& fields, std::string_view name) {
  for (const auto& [key, value] : fields) {
    if (key == name) return value;
  }
  return {};
}

std::string Request::Param(std::string_view name) const {
  return FieldOf(query, name);
}

bool Request::HasParam(std::string_view name) const {
  return std::any_of(query.begin(), query.end(), [&](const auto& f) { return f.first == name; });
}

std::optional<std::string> Request::Header(std::string_view name) const {
  return HeaderIn(headers, name);
}

// Replaces the first header of that name, keeping the spelling it already has, or adds a new one.
// A header that must appear twice therefore cannot be made with this; it has to be added to
// headers directly.
void Response::Set(std::string_view name, std::string value) {
  for (auto& [key, old] : headers) {
    if (SameName(key, name)) {
      old = std::move(value);
      return;
    }
  }
  headers.emplace_back(std::string(name), std::move(value));
}

std::optional<std::string> Response::Header(std::string_view name) const {
  return HeaderIn(headers, name);
}

// A second call replaces both the body and the type, so no stale type is left behind.
void Response::Content(std::string text, std::string type) {
  body = std::move(text);
  Set("Content-Type", std::move(type));
}

// The views point at literals and stay valid for the whole run. A status without a case here goes
// out as "Unknown", so a newly used one needs its own line.
std::string_view ReasonOf(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 201:
      return "Created";
    case 204:
      return "No Content";
    case 301:
      return "Moved Permanently";
    case 302:
      return "Found";
    case 303:
      return "See Other";
    case 304:
      return "Not Modified";
    case 308:
      return "Permanent Redirect";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 409:
      return "Conflict";
    case 411:
      return "Length Required";
    case 413:
      return "Content Too Large";
    case 414:
      return "URI Too Long";
    case 415:
      return "Unsupported Media Type";
    case 422:
      return "Unprocessable Content";
    case 429:
      return "Too Many Requests";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return "Unknown";
  }
}

// Weak comparison: the asker's tags lose their "W/", so a list of W/"a" and "b" names both "a" and
// "b". The etag given is not stripped and must come without "W/" and with its quotes.
bool NamesTag(std::string_view if_none_match, std::string_view etag) {
  while (!if_none_match.empty() && if_none_match.front() == ' ') if_none_match.remove_prefix(1);
  // The star stands for any tag, but only as the whole value.
  if (if_none_match == "*") return true;
  while (!if_none_match.empty()) {
    const auto comma = if_none_match.find(',');
    std::string_view one = if_none_match.substr(0, comma);
    while (!one.empty() && one.front() == ' ') one.remove_prefix(1);
    while (!one.empty() && one.back() == ' ') one.remove_suffix(1);
    if (one.starts_with("W/")) one.remove_prefix(2);
    if (one == etag) return true;
    if (comma == std::string_view::npos) break;
    if_none_match.remove_prefix(comma + 1);
  }
  return false;
}

std::string HttpDate() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // Writes into the caller's own struct, where gmtime would share one buffer between threads.
  gmtime_r(&now, &utc);
  // The C locale's names, as HTTP wants them whatever the process's locale.
  static constexpr const char* kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  char text[40];
  // tm_wday and tm_mon count from 0 and index the tables directly, while tm_year counts from 1900.
  // With a four-digit year the text is 29 characters, well within the buffer.
  std::snprintf(text, sizeof text, "%s, %02d %s %04d %02d:%02d:%02d GMT", kDays[utc.tm_wday],
                utc.tm_mday, kMonths[utc.tm_mon], utc.tm_year + 1900, utc.tm_hour, utc.tm_min,
                utc.tm_sec);
  return text;
}

}  // namespace vartola::lista::http
