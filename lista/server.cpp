#include "lista/server.h"

#include <sys/resource.h>

#include <atomic>
#include <boost/asio.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <ctime>
#include <list>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "lista/answer_cache.h"
#include "lista/client_address.h"
#include "lista/request_parser.h"

namespace vartola::lista {

namespace asio = boost::asio;
namespace beast_http = boost::beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;

namespace {

constexpr auto kNoError = asio::as_tuple(asio::use_awaitable);
// Open files kept for the store, the logs and the workers, beside the sockets.
constexpr std::size_t kSparedFiles = 64;
// Beyond the header and body: a pipelined request's start.
constexpr std::size_t kBufferSlack = 4096;
// The time to tell a request that its time ran out.
constexpr auto kLateAnswerTime = std::chrono::milliseconds(1000);

std::int64_t Ticks(Clock::time_point t) {
  return t.time_since_epoch().count();
}

// "Mon, 04 Jan 2027 06:50:00 GMT", made once a second per thread.
const std::string& DateNow() {
  thread_local std::time_t made = 0;
  thread_local std::string text;
  const std::time_t now = std::time(nullptr);
  if (now != made) {
    text = http::HttpDate();
    made = now;
  }
  return text;
}

bool CleanHeaderText(std::string_view text) {
  return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// These the server writes itself, from what it sends.
bool OwnedByServer(std::string_view name) {
  return http::SameName(name, "Content-Length") || http::SameName(name, "Transfer-Encoding") ||
         http::SameName(name, "Connection");
}

std::string HeadOf(const http::Response& res, bool keep_alive, bool with_length) {
  std::string head = "HTTP/1.1 ";
  head += std::to_string(res.status);
  head += ' ';
  head += http::ReasonOf(res.status);
  head += "\r\n";
  bool dated = false;
  for (const auto& [name, value] : res.headers) {
    if (OwnedByServer(name) || name.empty() || !CleanHeaderText(name) || !CleanHeaderText(value)) {
      continue;
    }
    dated = dated || http::SameName(name, "Date");
    head += name;
    head += ": ";
    head += value;
    head += "\r\n";
  }
  if (!dated) {
    head += "Date: ";
    head += DateNow();
    head += "\r\n";
  }
  if (with_length) {
    head += "Content-Length: ";
    head += std::to_string(res.body.size());
    head += "\r\n";
  }
  if (!keep_alive) head += "Connection: close\r\n";
  head += "\r\n";
  return head;
}

int StatusOfParseError(const error_code& ec) {
  if (ec == beast_http::error::header_limit || ec == beast_http::error::buffer_overflow) return 431;
  if (ec == beast_http::error::body_limit) return 413;
  return 400;
}

}  // namespace

std::size_t RaiseOpenFileLimit() {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
  if (limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max;
    if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
  }
  return limit.rlim_cur == RLIM_INFINITY ? std::size_t(1) << 20 : std::size_t(limit.rlim_cur);
}

class Server::Impl {
 public:
  Impl(ServerOptions options, http::Handler handler, ErrorAnswerer error_answer);

  int Listen();
  void Run();
  void Stop();

 private:
  enum class State { Idle, Reading, Working };
  struct Connection;
  using Registry = std::list<std::weak_ptr<Connection>>;

  asio::awaitable<void> Accept();
  asio::awaitable<void> Serve(std::shared_ptr<Connection> c);
  asio::awaitable<void> Watch(std::shared_ptr<Connection> c);
  asio::awaitable<bool> Answer(Connection& c, const http::Response& res, bool keep_alive,
                               bool with_body, std::chrono::milliseconds allowed);
  asio::awaitable<void> CloseGently(Connection& c);
  void MakeRoom();
  void CloseAll();

  ServerOptions options_;
  http::Handler handler_;
  ErrorAnswerer error_answer_;
  asio::io_context io_;
  asio::thread_pool workers_;
  tcp::acceptor acceptor_;
  asio::signal_set signals_;
  std::size_t max_connections_ = 0;
  AnswerCache cache_;

  std::mutex registry_mutex_;
  Registry registry_;
  std::size_t open_ = 0;
  std::atomic<bool> stopping_{false};
};

struct Server::Impl::Connection {
  explicit Connection(tcp::socket s) : socket(std::move(s)), timer(socket.get_executor()) {}
  tcp::socket socket;
  asio::steady_timer timer;
  Clock::time_point deadline = Clock::time_point::max();
  Clock::time_point armed = Clock::time_point::max();  // what the timer waits for
  bool done = false;
  bool late = false;  // its request's time ran out
  // Read by the accepting thread when it has to make room.
  std::atomic<State> state{State::Idle};
  std::atomic<std::int64_t> since{0};
  Registry::iterator place;

  void Enter(State s, Clock::time_point now, std::chrono::milliseconds allowed) {
    state = s;
    since = Ticks(now);
    deadline = now + allowed;
    // An earlier deadline than the timer's wakes the timer to wait anew.
    if (deadline < armed) timer.cancel();
  }
};

Server::Impl::Impl(ServerOptions options, http::Handler handler, ErrorAnswerer error_answer)
    : options_(std::move(options)),
      handler_(std::move(handler)),
      error_answer_(std::move(error_answer)),
      workers_(options_.workers > 0
                   ? options_.workers
                   : std::clamp<int>(std::thread::hardware_concurrency() / 2, 4, 8)),
      acceptor_(io_),
      signals_(io_, SIGTERM, SIGINT) {
  if (options_.io_threads <= 0) {
    options_.io_threads = std::clamp<int>(std::thread::hardware_concurrency() / 4, 2, 4);
  }
  const std::size_t files = RaiseOpenFileLimit();
  max_connections_ = files > 2 * kSparedFiles ? files - kSparedFiles : files / 2;
  if (options_.max_connections > 0) {
    max_connections_ = std::min(max_connections_, options_.max_connections);
  }
}

int Server::Impl::Listen() {
  error_code ec;
  auto address = asio::ip::make_address(options_.host, ec);
  if (ec) {
    // A name ("localhost"): its first address.
    tcp::resolver resolver(io_);
    const auto found = resolver.resolve(options_.host, "", ec);
    if (ec || found.empty()) throw std::runtime_error("no such address: " + options_.host);
    address = found.begin()->endpoint().address();
  }
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(options_.port));
  acceptor_.open(endpoint.protocol(), ec);
  if (ec) throw std::runtime_error(ec.message());
  // A restart may bind while old connections linger; a port that another
  // socket listens on is still refused (there is no SO_REUSEPORT).
  acceptor_.set_option(tcp::acceptor::reuse_address(true));
  acceptor_.bind(endpoint, ec);
  if (!ec) acceptor_.listen(asio::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error(ec.message());
  return acceptor_.local_endpoint().port();
}

void Server::Impl::Run() {
  signals_.async_wait([this](const error_code& ec, int) {
    if (!ec) Stop();
  });
  asio::co_spawn(io_, Accept(), asio::detached);
  std::vector<std::thread> threads;
  for (int k = 1; k < options_.io_threads; ++k) threads.emplace_back([this] { io_.run(); });
  io_.run();
  for (auto& t : threads) t.join();
  workers_.join();
}

void Server::Impl::Stop() {
  asio::post(io_, [this] {
    if (stopping_.exchange(true)) return;
    signals_.cancel();
    error_code ignored;
    acceptor_.close(ignored);
    CloseAll();
  });
}

void Server::Impl::CloseAll() {
  std::lock_guard lock(registry_mutex_);
  for (const auto& weak : registry_) {
    if (auto c = weak.lock()) {
      asio::post(c->socket.get_executor(), [c] {
        error_code ignored;
        c->socket.close(ignored);
      });
    }
  }
}

// At the cap: the connection idle the longest goes, or else the one that
// has been longest on its request (a trickle); answers at work stay.
void Server::Impl::MakeRoom() {
  std::shared_ptr<Connection> victim;
  std::int64_t idle_since = 0, reading_since = 0;
  std::shared_ptr<Connection> idlest, slowest;
  {
    std::lock_guard lock(registry_mutex_);
    if (open_ < max_connections_) return;
    for (const auto& weak : registry_) {
      auto c = weak.lock();
      if (!c) continue;
      const State s = c->state;
      const std::int64_t since = c->since;
      if (s == State::Idle && (!idlest || since < idle_since)) {
        idlest = c;
        idle_since = since;
      } else if (s == State::Reading && (!slowest || since < reading_since)) {
        slowest = c;
        reading_since = since;
      }
    }
  }
  victim = idlest ? idlest : slowest;
  if (!victim) return;
  // Not chosen again while it closes.
  victim->state = State::Working;
  asio::post(victim->socket.get_executor(), [victim] {
    error_code ignored;
    victim->socket.close(ignored);
  });
}

asio::awaitable<void> Server::Impl::Accept() {
  asio::steady_timer pause(io_);
  while (!stopping_) {
    tcp::socket socket(asio::make_strand(io_));
    auto [ec] = co_await acceptor_.async_accept(socket, kNoError);
    if (ec == asio::error::operation_aborted || stopping_) break;
    if (ec) {
      // Out of open files (or a like trouble): make room and wait a moment
      // rather than spin.
      MakeRoom();
      pause.expires_after(std::chrono::milliseconds(20));
      co_await pause.async_wait(kNoError);
      continue;
    }
    MakeRoom();
    auto c = std::make_shared<Connection>(std::move(socket));
    c->Enter(State::Idle, Clock::now(), options_.idle_timeout);
    {
      std::lock_guard lock(registry_mutex_);
      c->place = registry_.insert(registry_.end(), c);
      ++open_;
    }
    const auto executor = c->socket.get_executor();
    asio::co_spawn(executor, Watch(c), asio::detached);
    asio::co_spawn(executor, Serve(std::move(c)), asio::detached);
  }
}

// Closes the socket when its deadline has passed; the deadline moves on as
// the connection goes from one state to the next.
asio::awaitable<void> Server::Impl::Watch(std::shared_ptr<Connection> c) {
  while (!c->done) {
    c->armed = c->deadline;
    c->timer.expires_at(c->deadline);
    co_await c->timer.async_wait(kNoError);
    if (c->done || Clock::now() < c->deadline) continue;
    error_code ignored;
    if (c->state == State::Reading && !c->late) {
      // A request out of time is told so (408), in a moment of its own.
      c->late = true;
      c->socket.cancel(ignored);
      c->deadline = Clock::now() + kLateAnswerTime;
      continue;
    }
    c->socket.close(ignored);
    c->deadline = Clock::time_point::max();
  }
}

asio::awaitable<bool> Server::Impl::Answer(Connection& c, const http::Response& res,
                                           bool keep_alive, bool with_body,
                                           std::chrono::milliseconds allowed) {
  const bool bodiless = res.status == 204 || res.status == 304 || res.status < 200;
  const std::string head = HeadOf(res, keep_alive, !bodiless);
  const std::array<asio::const_buffer, 2> buffers{
      asio::buffer(head), with_body && !bodiless ? asio::buffer(res.body) : asio::const_buffer()};
  c.Enter(State::Working, Clock::now(), allowed);
  auto [ec, n] = co_await asio::async_write(c.socket, buffers, kNoError);
  co_return !ec;
}

// After a refusal with the request unread: the answer is sent, then what
// the client still sends is read away for a moment so that the closing
// does not reset the answer out of its hands.
asio::awaitable<void> Server::Impl::CloseGently(Connection& c) {
  error_code ec;
  c.socket.shutdown(tcp::socket::shutdown_send, ec);
  c.Enter(State::Working, Clock::now(), std::chrono::milliseconds(2000));
  std::array<char, 4096> sink;
  for (int k = 0; k < 64 && !ec; ++k) {
    auto [read_ec, n] = co_await c.socket.async_read_some(asio::buffer(sink), kNoError);
    ec = read_ec;
  }
}

asio::awaitable<void> Server::Impl::Serve(std::shared_ptr<Connection> c) {
  error_code ec;
  c->socket.set_option(tcp::no_delay(true), ec);
  const auto remote = c->socket.remote_endpoint(ec);
  const std::string peer =
      ec ? std::string() : CanonicalAddress(remote.address().to_string()).value_or("");
  boost::beast::flat_buffer buffer(RequestParser::kMaxHeaderBytes + options_.max_body_bytes +
                                   kBufferSlack);
  try {
    while (!ec && !stopping_) {
      // Waiting for a request costs no buffer: only a pipelined one holds one.
      c->Enter(State::Idle, Clock::now(), options_.idle_timeout);
      if (buffer.size() == 0) {
        buffer.shrink_to_fit();
        std::tie(ec) = co_await c->socket.async_wait(tcp::socket::wait_read, kNoError);
        if (ec) break;
      }
      c->late = false;
      c->Enter(State::Reading, Clock::now(), options_.request_deadline);
      RequestParser parser(options_.max_body_bytes);
      std::size_t n = 0;
      std::tie(ec, n) = co_await beast_http::async_read_header(c->socket, buffer, parser, kNoError);
      if (!ec && parser.ExpectsContinue() && !parser.is_done()) {
        static constexpr std::string_view kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        std::tie(ec, n) = co_await asio::async_write(c->socket, asio::buffer(kContinue), kNoError);
      }
      if (!ec && !parser.is_done()) {
        std::tie(ec, n) = co_await beast_http::async_read(c->socket, buffer, parser, kNoError);
      }
      http::Request& request = parser.request();
      request.client = peer;
      if (ec && c->late && c->socket.is_open()) {
        co_await Answer(*c, error_answer_(request, 408), false, true, kLateAnswerTime);
        break;
      }
      if (ec) {
        // The client went: nobody to answer.
        if (ec == beast_http::error::end_of_stream || ec == asio::error::operation_aborted ||
            ec == asio::error::bad_descriptor || ec == asio::error::eof ||
            ec == beast_http::error::partial_message || !c->socket.is_open()) {
          break;
        }
        const http::Response refusal = error_answer_(request, StatusOfParseError(ec));
        if (co_await Answer(*c, refusal, false, true, options_.write_deadline)) {
          co_await CloseGently(*c);
        }
        break;
      }
      request.client = ClientAddress(peer, request, options_.trusted_proxies);
      const bool keep_alive = parser.keep_alive() && !stopping_;
      const bool with_body = request.method != "HEAD";
      c->Enter(State::Working, Clock::now(), std::chrono::hours(24));
      std::shared_ptr<const http::Response> res;
      if (auto kept = cache_.Find(request)) {
        res = std::move(*kept);
      } else {
        // The routes run on a worker: a slow store holds up no socket.
        const std::uint64_t epoch = cache_.Epoch();
        http::Response made = co_await asio::co_spawn(
            workers_, [&]() -> asio::awaitable<http::Response> { co_return handler_(request); },
            asio::use_awaitable);
        if (AnswerCache::MayChange(request)) {
          cache_.Forget();
        } else {
          cache_.Keep(request, made, epoch);
        }
        res = std::make_shared<const http::Response>(std::move(made));
      }
      if (!co_await Answer(*c, *res, keep_alive, with_body, options_.write_deadline)) break;
      if (!keep_alive) {
        co_await CloseGently(*c);
        break;
      }
    }
  } catch (const std::exception&) {
    // A connection that failed in an unforeseen way is closed; the others go on.
  }
  c->done = true;
  c->timer.cancel();
  c->socket.close(ec);
  std::lock_guard lock(registry_mutex_);
  registry_.erase(c->place);
  --open_;
}

Server::Server(ServerOptions options, http::Handler handler, ErrorAnswerer error_answer)
    : impl_(std::make_unique<Impl>(std::move(options), std::move(handler),
                                   std::move(error_answer))) {}
Server::~Server() = default;
int Server::Listen() {
  return impl_->Listen();
}
void Server::Run() {
  impl_->Run();
}
void Server::Stop() {
  impl_->Stop();
}

}  // namespace vartola::lista
