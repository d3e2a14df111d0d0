// The service's routes: the pages, the JSON API and the adding of results,
// with the list kept in memory (lista/kept_list.h). One function from a
// request to its answer; the server that carries them is elsewhere.
#pragma once

#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <variant>

#include "lista/http.h"
#include "lista/kept_list.h"
#include "lista/rate_limit.h"
#include "lista/store.h"
#include "lista/verify.h"

namespace vartola::lista {

inline constexpr std::size_t kMaxBodyBytes = 4096;
// What a client is told to wait when the store fails.
inline constexpr int kRetryAfterSeconds = 5;

class Service {
 public:
  Service(Store& store, Replayer replay, int tries_per_minute);

  // Answers one request; safe from many threads at once.
  http::Response Handle(const http::Request& request);

  // The answer of a status without a page of its own (404, 413, ...), as a
  // page or, for the API, as JSON; the server uses it for its own refusals.
  static http::Response ErrorAnswer(const http::Request& request, int status);

  // Checks, and adds to the store, one result sent from an address.
  std::variant<Entry, Refused> Add(const Sent& sent, const std::string& address);

 private:
  // One route: an exact path, or with `prefix` every path under it (the
  // rest of the path given to the handler).
  using RouteHandler = http::Response (Service::*)(const http::Request&, std::string_view rest);
  struct Route {
    std::string_view method;
    std::string_view path;
    bool prefix;
    RouteHandler handler;
  };
  static const Route kRoutes[];

  http::Response Dispatch(const http::Request& request);

  http::Response GetList(const http::Request& request, std::string_view rest);
  http::Response GetApiList(const http::Request& request, std::string_view rest);
  http::Response GetCountries(const http::Request& request, std::string_view rest);
  http::Response GetCountry(const http::Request& request, std::string_view rest);
  http::Response GetPlayer(const http::Request& request, std::string_view rest);
  http::Response GetThrow(const http::Request& request, std::string_view rest);
  http::Response GetForm(const http::Request& request, std::string_view rest);
  http::Response PostForm(const http::Request& request, std::string_view rest);
  http::Response PostApi(const http::Request& request, std::string_view rest);
  http::Response GetLogo(const http::Request& request, std::string_view rest);

  Replayer replay_;
  RateLimit limit_;
  KeptList kept_;
};

// The title picture, made from the game's own at build time.
std::string_view LogoPng();

}  // namespace vartola::lista
