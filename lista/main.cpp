// vartola-lista: the game's official results list as a small web service.
//
//   vartola-lista [--db DB] [--listen HOST:PORT] [--limit N]
//   vartola-lista add NAME COUNTRY LENGTH CODE [--url URL]
//   vartola-lista add --from FOLDER [--url URL]
#include <httplib.h>
#include <signal.h>

#include <charconv>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "lista/add_command.h"
#include "lista/service.h"
#include "lista/store.h"
#include "peli/model/throw_inputs.h"

namespace {

struct Options {
  std::string db = "lista.sqlite";
  std::string host = "127.0.0.1";
  int port = 8070;
  int limit = 30;
};

void Usage() {
  std::fprintf(stderr,
               "usage: vartola-lista [--db DB] [--listen HOST:PORT] [--limit N]\n"
               "       vartola-lista add NAME COUNTRY LENGTH CODE [--url URL]\n"
               "       vartola-lista add --from FOLDER [--url URL]\n");
}

// A whole number within low and high, both included; nullopt for an empty text, for anything after
// the digits and for overflow.
std::optional<int> Number(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Options come in pairs of a flag and its value. An unknown flag, or one at the end without a
// value, gives nullopt, and main then prints the usage; a flag given twice keeps the last value.
std::optional<Options> Parse(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (k + 1 >= args.size()) return std::nullopt;
    const std::string& value = args[k + 1];
    if (args[k] == "--db") {
      o.db = value;
    } else if (args[k] == "--listen") {
      // The last colon parts host from port, since an IPv6 host has colons of its own: [::1]:8070
      // gives the host ::1, its brackets taken off below, and port 8070.
      const auto colon = value.rfind(':');
      if (colon == std::string::npos || colon == 0) return std::nullopt;
      o.host = value.substr(0, colon);
      if (o.host.size() > 2 && o.host.front() == '[' && o.host.back() == ']') {
        o.host = o.host.substr(1, o.host.size() - 2);
      }
      const auto port = Number(std::string_view(value).substr(colon + 1), 0, 65535);
      if (!port) return std::nullopt;
      o.port = *port;
    } else if (args[k] == "--limit") {
      const auto limit = Number(value, 1, 1000000);
      if (!limit) return std::nullopt;
      o.limit = *limit;
    } else {
      return std::nullopt;
    }
    ++k;
  }
  return o;
}

// Runs the service until a signal stops it, and returns the exit code. The store, the service and
// the server are declared in that order, so they are destroyed in reverse and nothing outlives
// what it was given.
int Serve(const Options& o) {
  // SIGTERM and SIGINT are waited for by one thread; the others never see them.
  sigset_t stop_signals;
  sigemptyset(&stop_signals);
  sigaddset(&stop_signals, SIGTERM);
  sigaddset(&stop_signals, SIGINT);
  // This must come before any thread is started, as threads inherit the mask. One with SIGTERM
  // unblocked could take the signal by its default action and end the process without
  // server.stop().
  pthread_sigmask(SIG_BLOCK, &stop_signals, nullptr);
  // Writing to a client that has hung up then fails with an error instead of ending the process.
  signal(SIGPIPE, SIG_IGN);

  std::unique_ptr<vartola::lista::Store> store;
  try {
    store = vartola::lista::OpenStore(o.db);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vartola-lista: %s\n", e.what());
    return 1;
  }
  vartola::lista::Service service(*store, vartola::peli::ThrowAgain, o.limit);
  httplib::Server server;
  // hardware_concurrency may give 0 when it is not known; the floor of 8 covers that. With 12 it
  // makes 24 threads.
  const std::size_t threads = std::max(8u, 2 * std::thread::hardware_concurrency());
  // httplib takes ownership of the pool it gets here and deletes it.
  server.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  server.set_payload_max_length(vartola::lista::kMaxBodyBytes);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_max_count(1000);
  server.set_tcp_nodelay(true);
  const auto request_of = [](const httplib::Request& req) {
    namespace http = vartola::lista::http;
    http::Request r;
    r.method = req.method;
    // The target is passed as it was sent, since SetTarget does the splitting and decoding itself.
    http::SetTarget(r, req.target);
    for (const auto& [name, value] : req.headers) r.headers.emplace_back(name, value);
    r.body = req.body;
    r.client = req.remote_addr;
    return r;
  };
  // The body is set directly, not through set_content, so the Content-Type must be among the
  // answer's headers.
  const auto answer = [](const vartola::lista::http::Response& a, httplib::Response& res) {
    res.status = a.status;
    for (const auto& [name, value] : a.headers) res.set_header(name, value);
    res.body = a.body;
  };
  const auto carry = [&](const httplib::Request& req, httplib::Response& res) {
    answer(service.Handle(request_of(req)), res);
  };
  // Each method takes every path, which leaves it to the service to decide what exists. httplib
  // sends HEAD through the Get routes as well.
  server.Get(".*", carry);
  server.Post(".*", carry);
  server.Put(".*", carry);
  server.Delete(".*", carry);
  server.Patch(".*", carry);
  server.set_error_handler(httplib::Server::HandlerWithResponse(
      [&](const httplib::Request& req, httplib::Response& res) {
        // httplib calls this for statuses from 400 up, those of the service included. An answer
        // that has a body stays as it is; one without, such as httplib's own refusal of a body
        // that is too long, gets one here.
        if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
        answer(vartola::lista::Service::ErrorAnswer(request_of(req), res.status), res);
        return httplib::Server::HandlerResponse::Handled;
      }));

  int port = o.port;
  // Port 0 lets the system choose. Binding apart from listening makes the real port known in time
  // to be printed.
  if (port == 0) {
    port = server.bind_to_any_port(o.host);
  } else if (!server.bind_to_port(o.host, port)) {
    port = -1;
  }
  if (port <= 0) {
    std::fprintf(stderr, "vartola-lista: cannot listen on %s:%d\n", o.host.c_str(), o.port);
    return 1;
  }
  // Parse took the brackets off, but a URL needs them around an IPv6 address.
  const bool v6 = o.host.find(':') != std::string::npos;
  std::printf("http://%s%s%s:%d/\n", v6 ? "[" : "", o.host.c_str(), v6 ? "]" : "", port);
  // Into a pipe or a file stdout is buffered, and the line would otherwise wait there while the
  // server runs.
  std::fflush(stdout);

  std::thread waiter([&] {
    int signal_number = 0;
    // sigwait takes the blocked signal here in an ordinary thread, where calling stop() is
    // allowed, unlike in a signal handler. stop() makes listen_after_bind return below.
    sigwait(&stop_signals, &signal_number);
    server.stop();
  });
  const bool ran = server.listen_after_bind();
  // Ended by other means than a signal: let the waiter go too.
  if (server.is_running() || !ran) kill(getpid(), SIGTERM);
  // A thread not joined before its destruction would end the program through std::terminate.
  waiter.join();
  return ran ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The word add counts only as the first argument; the command gets what follows it.
  if (!args.empty() && args[0] == "add") {
    signal(SIGPIPE, SIG_IGN);
    return vartola::lista::AddCommand({args.begin() + 1, args.end()});
  }
  if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) {
    Usage();
    return 0;
  }
  const auto options = Parse(args);
  if (!options) {
    Usage();
    // Wrong arguments exit with 2, a service that could not start or run with 1.
    return 2;
  }
  return Serve(*options);
}
