// The service's routes on an HTTP server: the pages, the JSON API and the
// adding of results, with the list's pages kept until the list changes.
#pragma once

#include <httplib.h>

#include <memory>
#include <mutex>
#include <string>
#include <variant>

#include "lista/kept_list.h"
#include "lista/rate_limit.h"
#include "lista/store.h"
#include "lista/verify.h"

namespace vartola::lista {

inline constexpr std::size_t kMaxBodyBytes = 4096;

class Service {
 public:
  Service(Store& store, Replayer replay, int tries_per_minute);

  // Routes, limits and error pages on the server.
  void Install(httplib::Server& server);

  // Checks, and adds to the store, one result sent from an address.
  std::variant<Entry, Refused> Add(const Sent& sent, const std::string& address);

 private:
  void FormPost(const httplib::Request& req, httplib::Response& res);
  void ApiPost(const httplib::Request& req, httplib::Response& res);

  Store& store_;
  Replayer replay_;
  RateLimit limit_;
  KeptList kept_;
};

// The title picture, made from the game's own at build time.
std::string_view LogoPng();

}  // namespace vartola::lista
