// A request and its answer as the service's routes see them, apart from the
// server that carries them: the server fills a Request, the routes make a
// Response, and the server writes it out.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vartola::lista::http {

using Fields = std::vector<std::pair<std::string, std::string>>;

struct Request {
  std::string method;  // "GET", "POST", ...
  std::string target;  // as sent: the path and its query
  std::string path;    // the target before '?', percent-decoded
  Fields query;        // the target's parameters, decoded, in their order
  Fields headers;      // as sent, names in any case
  std::string body;
  std::string client;  // the client's address (behind a trusted proxy, the one it names)

  // The first query parameter of that name, or "".
  std::string Param(std::string_view name) const;
  bool HasParam(std::string_view name) const;
  // The first header of that name (any case), or nullopt.
  std::optional<std::string> Header(std::string_view name) const;
};

struct Response {
  int status = 200;
  Fields headers;
  std::string body;

  // Sets a header, replacing one of the same name (any case).
  void Set(std::string_view name, std::string value);
  std::optional<std::string> Header(std::string_view name) const;
  // The body with its Content-Type.
  void Content(std::string body, std::string type);
};

// The routes: one request to its answer. Safe to call from many threads.
using Handler = std::function<Response(const Request&)>;

bool SameName(std::string_view a, std::string_view b);
// "a=1&b=x%20y" as its parameters; '+' is a space.
Fields ParseQuery(std::string_view text);
// %XX decoded; nullopt for a broken escape.
std::optional<std::string> PercentDecoded(std::string_view text, bool plus_is_space);
// The target's path and query into the request.
void SetTarget(Request& request, std::string target);
// A form's body (application/x-www-form-urlencoded) as its fields.
inline Fields FormFields(const Request& request) {
  return ParseQuery(request.body);
}
// The first field of that name, or "".
std::string FieldOf(const Fields& fields, std::string_view name);

// The standard reason phrase of a status.
std::string_view ReasonOf(int status);

// The time now as HTTP writes it: "Mon, 04 Jan 2027 06:00:00 GMT".
std::string HttpDate();

// Whether an If-None-Match value names this tag (a list of tags, or "*").
bool NamesTag(std::string_view if_none_match, std::string_view etag);

}  // namespace vartola::lista::http
