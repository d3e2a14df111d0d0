// The HTTP/1.1 server that carries the service's requests: event-driven on
// Boost.Beast over Asio, a few threads on one io_context for the sockets and
// a small pool of workers for the routes, so that a slow store never holds
// up the reading and writing of other connections.
//
// Made for the open internet: a deadline for each whole request (its header
// and body), bounded header bytes and fields (431), the body limit for every
// transfer form (413), pipelined requests answered in order, idle keep-alive
// connections closed after a while, and a cap on connections that makes
// room for a new one by closing the idlest or the slowest.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "lista/http.h"

namespace vartola::lista {

struct ServerOptions {
  std::string host = "127.0.0.1";
  int port = 8070;                        // 0: any free one
  std::set<std::string> trusted_proxies;  // canonical addresses
  int io_threads = 0;                     // 0: a few, by the machine
  int workers = 0;                        // 0: a few, by the machine
  std::chrono::milliseconds request_deadline{10000};
  std::chrono::milliseconds idle_timeout{15000};
  std::chrono::milliseconds write_deadline{10000};
  std::size_t max_connections = 0;  // 0: by the open-file limit
  std::uint64_t max_body_bytes = 4096;
};

// The answer to a request the server itself refuses (400, 413, 431).
using ErrorAnswerer = std::function<http::Response(const http::Request&, int status)>;

class Server {
 public:
  Server(ServerOptions options, http::Handler handler, ErrorAnswerer error_answer);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds and listens (never on a port another socket listens on); the
  // port it got. Throws std::runtime_error saying why not.
  int Listen();
  // Serves until Stop, SIGTERM or SIGINT; the connections are closed and
  // the routes at work finish before it returns.
  void Run();
  // From any thread.
  void Stop();

 private:
  class Impl;
  std::unique_ptr<Impl> impl_;
};

// Raises this process's soft limit of open files to its hard limit; the
// limit it has now.
std::size_t RaiseOpenFileLimit();

}  // namespace vartola::lista
