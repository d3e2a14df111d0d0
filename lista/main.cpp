// vartola-lista: the game's official results list as a small web service.
//
//   vartola-lista [--db DB] [--listen HOST:PORT] [--limit N] [--trusted-proxy ADDR[,ADDR...]]
//   vartola-lista add NAME COUNTRY LENGTH CODE [--url URL]
//   vartola-lista add --from FOLDER [--url URL]
#include <signal.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "lista/add_command.h"
#include "lista/client_address.h"
#include "lista/server.h"
#include "lista/service.h"
#include "lista/store.h"
#include "peli/model/throw_inputs.h"
#include "shared/text.h"

namespace {

struct Options {
  std::string db = "lista.sqlite";
  std::string host = "127.0.0.1";
  int port = 8070;
  int limit = 30;
  std::set<std::string> trusted_proxies;
};

void Usage() {
  std::fprintf(stderr,
               "usage: vartola-lista [--db DB] [--listen HOST:PORT] [--limit N]\n"
               "                    [--trusted-proxy ADDR[,ADDR...]]\n"
               "       vartola-lista add NAME COUNTRY LENGTH CODE [--url URL]\n"
               "       vartola-lista add --from FOLDER [--url URL]\n");
}

std::optional<int> Number(std::string_view text, int low, int high) {
  const auto value = vartola::WholeNumberOf(text, low, high);
  return value ? std::optional<int>(int(*value)) : std::nullopt;
}

std::optional<Options> Parse(const std::vector<std::string>& args) {
  Options o;
  for (std::size_t k = 0; k < args.size(); ++k) {
    if (k + 1 >= args.size()) return std::nullopt;
    const std::string& value = args[k + 1];
    if (args[k] == "--db") {
      o.db = value;
    } else if (args[k] == "--listen") {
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
    } else if (args[k] == "--trusted-proxy") {
      auto proxies = vartola::lista::TrustedProxies(value);
      if (!proxies) return std::nullopt;
      o.trusted_proxies.merge(*proxies);
    } else {
      return std::nullopt;
    }
    ++k;
  }
  return o;
}

int Serve(const Options& o) {
  signal(SIGPIPE, SIG_IGN);
  vartola::lista::ServerOptions options;
  options.host = o.host;
  options.port = o.port;
  options.trusted_proxies = o.trusted_proxies;
  options.max_body_bytes = vartola::lista::kMaxBodyBytes;

  std::unique_ptr<vartola::lista::Store> store;
  try {
    store = vartola::lista::OpenStore(o.db);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vartola-lista: %s\n", e.what());
    return 1;
  }
  vartola::lista::Service service(*store, vartola::peli::ThrowAgain, o.limit);
  vartola::lista::Server server(
      options, [&service](const vartola::lista::http::Request& r) { return service.Handle(r); },
      &vartola::lista::Service::ErrorAnswer);
  const bool v6 = o.host.find(':') != std::string::npos;
  const std::string shown = (v6 ? "[" : "") + o.host + (v6 ? "]" : "");
  int port = 0;
  try {
    port = server.Listen();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "vartola-lista: cannot listen on %s:%d: %s\n", shown.c_str(), o.port,
                 e.what());
    return 1;
  }
  std::printf("http://%s:%d/\n", shown.c_str(), port);
  std::fflush(stdout);
  server.Run();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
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
    return 2;
  }
  return Serve(*options);
}
