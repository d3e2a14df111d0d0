// The HTTP server on a real socket, tried as a hostile client would: floods
// of header fields, bodies over the limit in every transfer form, trickling
// and idle connections, pipelining, a slow store, a second process on the
// same port, and the client's address behind a proxy.
#include "lista/server.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include "lista/service.h"
#include "tests/support/files.h"

namespace vartola::lista {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A server in a thread of its own, on a free port of loopback.
class Running {
 public:
  // When the constructor returns the port is known and listening, so a test may connect at once
  // even if the thread has not reached Run yet: the kernel queues the connection.
  Running(ServerOptions options, http::Handler handler)
      : server_(Port0(std::move(options)), std::move(handler), &Service::ErrorAnswer) {
    // Must come before the thread starts: port_ is then written while no other thread is running,
    // and port() needs no lock.
    port_ = server_.Listen();
    thread_ = std::thread([this] { server_.Run(); });
  }
  // Run returns only after Stop, so joining first would wait for ever. The join must also be over
  // before server_ is destroyed, as the thread is using it.
  ~Running() {
    server_.Stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  // Port 0 lets the kernel choose a free port, so tests running side by side do not collide. A
  // port set in the options is overwritten.
  static ServerOptions Port0(ServerOptions o) {
    o.port = 0;
    return o;
  }
  Server server_;
  int port_ = 0;
  std::thread thread_;
};

// The handler the tests use: the path and the client as the body, /slow
// after a while, /long a kilobyte.
http::Response Echo(const http::Request& req) {
  http::Response res;
  // Blocks the thread that runs the handler, as a slow store would.
  if (req.path == "/slow") std::this_thread::sleep_for(1500ms);
  if (req.path == "/long") {
    res.Content(std::string(1024, 'x'), "text/plain");
    return res;
  }
  // With an empty body the text still ends in a space, which the expected strings below include.
  res.Content(req.method + " " + req.path + " " + req.client + " " + req.body, "text/plain");
  return res;
}

// A bare blocking socket, so that a test can send broken, partial or pipelined bytes that an HTTP
// library would not. Bytes received beyond one answer stay in buffer_ for the next call of Answer.
class Client {
 public:
  explicit Client(int port) {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<std::uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Client() { close(fd_); }
  bool connected() const { return connected_; }

  bool Send(std::string_view bytes) {
    while (!bytes.empty()) {
      // MSG_NOSIGNAL makes a write to a closed connection return an error; without it SIGPIPE
      // would end the whole test program. send may also take only part of the bytes, hence the
      // loop.
      const ssize_t n = send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  // One answer, its header and its Content-Length of body; "" when the
  // connection closed or nothing came in time.
  std::string Answer(std::chrono::milliseconds wait = 5000ms, bool head = false) {
    // One deadline covers header and body together, so an answer arriving in small pieces cannot
    // stretch the wait.
    const auto until = Clock::now() + wait;
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos) {
      if (!Fill(until)) return "";
    }
    std::size_t length = 0;
    const auto at = buffer_.find("Content-Length: ");
    // An answer to HEAD states a length but has no body, so the caller must say so or the wait for
    // the body would run out. The check against end keeps the length of a following pipelined
    // answer from being taken for this one's. 16 is the length of "Content-Length: ".
    if (!head && at != std::string::npos && at < end) length = std::stoul(buffer_.substr(at + 16));
    while (buffer_.size() < end + 4 + length) {
      if (!Fill(until)) return "";
    }
    std::string answer = buffer_.substr(0, end + 4 + length);
    // Removes just this answer, leaving the start of the next one in place.
    buffer_.erase(0, answer.size());
    return answer;
  }
  // Whether the server closed the connection within the time.
  bool ClosedWithin(std::chrono::milliseconds wait) {
    // Throws away what still arrives, so call it only after the answers of interest have been
    // read.
    const auto until = Clock::now() + wait;
    while (Fill(until)) buffer_.clear();
    return closed_;
  }

 private:
  // Waits for one piece of data and appends it. False means either that time ran out or that the
  // connection ended, and only the second sets closed_, which is how ClosedWithin tells them
  // apart.
  bool Fill(Clock::time_point until) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
    pollfd p{fd_, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, static_cast<int>(left.count())) <= 0) return false;
    char chunk[65536];
    const ssize_t n = recv(fd_, chunk, sizeof chunk, 0);
    // 0 is an orderly close and a negative value an error such as a reset; both count as closed.
    if (n <= 0) {
      closed_ = true;
      return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  int fd_;
  bool connected_ = false, closed_ = false;
  std::string buffer_;
};

// The three digits follow the nine characters of "HTTP/1.1 ". An empty or cut answer gives 0,
// which equals no real status, so the expectation fails and nothing is thrown.
int StatusOf(const std::string& answer) {
  return answer.size() > 12 ? std::stoi(answer.substr(9, 3)) : 0;
}
// Needs an answer with its whole header, as Answer returns it when it succeeds.
std::string BodyOf(const std::string& answer) {
  return answer.substr(answer.find("\r\n\r\n") + 4);
}

std::string Get(const std::string& path) {
  return "GET " + path + " HTTP/1.1\r\nHost: x\r\n\r\n";
}

TEST(Server, PipelinedRequestsAnsweredInOrder) {
  Running s({}, Echo);
  Client c(s.port());
  // All five go out in one write, so the server must find where each ends: by its blank line, by
  // its Content-Length, or by its last chunk. The chunks here are 2 bytes "de", 1 byte "f" and the
  // closing 0, together "def".
  ASSERT_TRUE(c.Send(Get("/yksi") + "HEAD /kaksi HTTP/1.1\r\nHost: x\r\n\r\n" +
                     "POST /kolme HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\nabc" +
                     "POST /nelja HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"
                     "2\r\nde\r\n1\r\nf\r\n0\r\n\r\n" +
                     Get("/viisi")));
  EXPECT_EQ(BodyOf(c.Answer()), "GET /yksi 127.0.0.1 ");
  const std::string head = c.Answer(5000ms, true);
  EXPECT_EQ(StatusOf(head), 200);
  EXPECT_NE(head.find("Content-Length: 22\r\n"), std::string::npos) << head;
  EXPECT_EQ(BodyOf(c.Answer()), "POST /kolme 127.0.0.1 abc");
  EXPECT_EQ(BodyOf(c.Answer()), "POST /nelja 127.0.0.1 def");
  const std::string last = c.Answer();
  EXPECT_EQ(BodyOf(last), "GET /viisi 127.0.0.1 ");
  EXPECT_NE(last.find("\r\nDate: "), std::string::npos);
}

TEST(Server, AChangeHereShowsAtOnceThoughAnswersAreKept) {
  // Atomic because the handler runs on the server's threads, not on the test's.
  std::atomic<int> count{0};
  Running s({}, [&](const http::Request& req) {
    if (req.method == "POST") ++count;
    http::Response res;
    res.Content(std::to_string(count.load()), "text/plain");
    std::string tag = "\"";
    tag += std::to_string(count.load());
    tag += '"';
    res.Set("ETag", tag);
    return res;
  });
  Client c(s.port());
  for (int k = 1; k <= 3; ++k) {
    // The second GET may be answered from a kept copy, but the one after the POST may not. In
    // round 1 the answers are 0, 0, then 1 from the POST itself, then 1; a stale copy would make
    // the last one 0.
    c.Send(Get("/n") + Get("/n") + "POST /n HTTP/1.1\r\nContent-Length: 0\r\n\r\n" + Get("/n"));
    EXPECT_EQ(BodyOf(c.Answer()), std::to_string(k - 1));
    EXPECT_EQ(BodyOf(c.Answer()), std::to_string(k - 1));
    EXPECT_EQ(BodyOf(c.Answer()), std::to_string(k));
    EXPECT_EQ(BodyOf(c.Answer()), std::to_string(k));
  }
  // Three POSTs have brought the count, and so the tag, to 3.
  c.Send("GET /n HTTP/1.1\r\nIf-None-Match: \"3\"\r\n\r\n");
  EXPECT_EQ(StatusOf(c.Answer()), 304);
}

TEST(Server, HostileRequestsRefusedAndTheConnectionClosed) {
  Running s({}, Echo);
  std::string many_fields = "GET / HTTP/1.1\r\nHost: x\r\n";
  for (int k = 0; k < 200; ++k) many_fields += "X-" + std::to_string(k) + ": 1\r\n";
  // Chunk sizes are hexadecimal: 1000 is 4096 bytes. Two such chunks make 8192, so the limit has
  // to hold for the sum and not just for each chunk.
  const std::string chunk = "1000\r\n" + std::string(4096, 'a') + "\r\n";
  struct Case {
    const char* what;
    std::string request;
    int status;
  } cases[] = {
      {"200 header fields", many_fields + "\r\n", 431},
      {"header lines without end", "GET / HTTP/1.1\r\nX: " + std::string(20000, 'a'), 431},
      {"a body over the limit", "POST /api/tulos HTTP/1.1\r\nContent-Length: 4097\r\n\r\n", 413},
      {"a chunked body over the limit",
       "POST /api/tulos HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk + chunk, 413},
      {"one chunk over the limit",
       "POST /api/tulos HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n100000\r\n", 413},
      {"not HTTP", "HELLO\r\n\r\n", 400},
      {"a broken chunk", "POST / HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n", 400},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new connection for each case, since the refusal closes the old one.
    Client client(s.port());
    client.Send(c.request);
    const std::string answer = client.Answer();
    EXPECT_EQ(StatusOf(answer), c.status) << answer.substr(0, 200);
    EXPECT_NE(answer.find("Connection: close\r\n"), std::string::npos);
    EXPECT_TRUE(client.ClosedWithin(3000ms));
  }
}

TEST(Server, ManyRangesGetTheWholeAnswerOnce) {
  Running s({}, Echo);
  std::string ranges = "Range: bytes=0-";
  // With the first one this makes 1001 overlapping ranges. Answering each would turn a small
  // request into about a megabyte, so the header is ignored and the status is 200, not 206.
  for (int k = 0; k < 1000; ++k) ranges += ",0-";
  Client c(s.port());
  c.Send("GET /long HTTP/1.1\r\nHost: x\r\n" + ranges + "\r\n\r\n");
  const std::string answer = c.Answer();
  EXPECT_EQ(StatusOf(answer), 200);
  EXPECT_EQ(BodyOf(answer), std::string(1024, 'x'));
  EXPECT_EQ(answer.find("Content-Range"), std::string::npos);
}

TEST(Server, ContinueBeforeTheBody) {
  Running s({}, Echo);
  Client c(s.port());
  c.Send("POST /x HTTP/1.1\r\nHost: x\r\nContent-Length: 2\r\nExpect: 100-continue\r\n\r\n");
  // The interim answer has no Content-Length, so Answer returns it as soon as its blank line is
  // there. The body is sent only after it, as a client that waits for the go-ahead does.
  EXPECT_EQ(c.Answer(), "HTTP/1.1 100 Continue\r\n\r\n");
  c.Send("ok");
  EXPECT_EQ(BodyOf(c.Answer()), "POST /x 127.0.0.1 ok");
}

TEST(Server, TricklingConnectionsHoldUpNobodyAndRunOutOfTime) {
  ServerOptions o;
  o.request_deadline = 3000ms;
  Running s(o, Echo);
  std::vector<std::unique_ptr<Client>> trickles;
  // Opened before the trickler starts, as the vector must not grow while the other thread walks
  // through it.
  for (int k = 0; k < 100; ++k) trickles.push_back(std::make_unique<Client>(s.port()));
  const std::string request = "GET / HTTP/1.1\r\nHost: x\r\nX-Slow: ";
  std::atomic<bool> go_on{true};
  std::thread trickler([&] {
    for (std::size_t k = 0; go_on; ++k) {
      // One byte to every connection each round, starting over after the last. The text has no
      // blank line, and none arises where its end meets its beginning, so the request never
      // becomes complete.
      for (auto& t : trickles) t->Send(std::string_view(request).substr(k % request.size(), 1));
      std::this_thread::sleep_for(50ms);
    }
  });
  std::this_thread::sleep_for(200ms);
  // Answered while the trickles are still far from their deadline.
  for (int k = 0; k < 20; ++k) {
    Client c(s.port());
    c.Send(Get("/"));
    EXPECT_EQ(StatusOf(c.Answer(1000ms)), 200);
  }
  // The thread is stopped and joined before the answers are read, so no Client is used by two
  // threads at once.
  go_on = false;
  trickler.join();
  // The 5 s wait is longer than the 3 s deadline, so a missing 408 is the server's doing and not
  // the test's impatience.
  for (auto& t : trickles) EXPECT_EQ(StatusOf(t->Answer(5000ms)), 408);
}

TEST(Server, ASlowStoreHoldsUpOnlyItsOwnRequests) {
  ServerOptions o;
  // Two slow requests take two of the four workers, which leaves some free for the fast one.
  o.workers = 4;
  Running s(o, Echo);
  Client slow1(s.port()), slow2(s.port());
  slow1.Send(Get("/slow"));
  slow2.Send(Get("/slow"));
  std::this_thread::sleep_for(100ms);
  // Answered before the slow ones are.
  Client fast(s.port());
  fast.Send(Get("/fast"));
  // The slow answers are still about 1400 ms away here, so a wait of 1000 ms cannot succeed by
  // sitting them out.
  EXPECT_EQ(StatusOf(fast.Answer(1000ms)), 200);
  EXPECT_EQ(StatusOf(slow1.Answer()), 200);
}

TEST(Server, AtTheCapTheIdlestMakeRoomAndIdleOnesAreClosed) {
  ServerOptions o;
  o.max_connections = 16;
  o.idle_timeout = 700ms;
  Running s(o, Echo);
  std::vector<std::unique_ptr<Client>> idle;
  // 40 connections against a cap of 16: the server has to drop silent ones to let the later ones
  // in.
  for (int k = 0; k < 40; ++k) idle.push_back(std::make_unique<Client>(s.port()));
  std::this_thread::sleep_for(100ms);
  Client c(s.port());
  c.Send(Get("/"));
  EXPECT_EQ(StatusOf(c.Answer(1000ms)), 200);
  // A kept-alive connection is closed when it has been idle for a while.
  EXPECT_FALSE(c.ClosedWithin(300ms));
  // The idle time is 700 ms: after 300 ms the connection must still be open, and within the next
  // 1500 ms it must be closed.
  EXPECT_TRUE(c.ClosedWithin(1500ms));
  int closed = 0;
  // By now all 40 have been silent for longer than the idle time, so 10 ms is enough to notice
  // each close. The bool adds 1 for each one closed.
  for (auto& i : idle) closed += i->ClosedWithin(10ms);
  EXPECT_EQ(closed, 40);
}

TEST(Server, BehindATrustedProxyTheAddressItNames) {
  ServerOptions o;
  o.trusted_proxies = {"127.0.0.1"};
  Running proxied(o, Echo);
  Running direct({}, Echo);
  const std::string request =
      "GET /a HTTP/1.1\r\nHost: x\r\n"
      "X-Forwarded-For: 10.9.9.9, 203.0.113.4\r\n\r\n";
  // Both servers get the same bytes from the same address and differ only in their trusted
  // proxies, so the difference in the answers comes from that option alone.
  Client a(proxied.port()), b(direct.port());
  a.Send(request);
  b.Send(request);
  EXPECT_EQ(BodyOf(a.Answer()), "GET /a 203.0.113.4 ");
  EXPECT_EQ(BodyOf(b.Answer()), "GET /a 127.0.0.1 ");
}

TEST(Server, RaisesItsOwnOpenFileLimitToTheHardOne) {
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &limit), 0);
  rlimit lowered = limit;
  // Lowers only the soft limit. Lowering the hard one could not be undone without privileges.
  // Limits belong to the whole process, so the raised value also stays for the tests that follow.
  lowered.rlim_cur = std::min<rlim_t>(limit.rlim_max, 256);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &lowered), 0);
  Running s({}, Echo);
  rlimit now{};
  // Read as soon as the constructor has returned, so the limit must be raised by then and not at
  // some later connection.
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &now), 0);
  EXPECT_EQ(now.rlim_cur, limit.rlim_max);
}

TEST(Server, ASecondProcessOnTheSamePortEndsWithStatus1) {
  Running s({}, Echo);
  vartola::testing::TempDir dir;
  // Both outputs go to files, so that the message and the silence on standard output can be
  // checked separately.
  const std::string command = std::string(VARTOLA_BUILD_DIR) + "/vartola-lista --db " +
                              (dir / "lista.sqlite").string() +
                              " --listen 127.0.0.1:" + std::to_string(s.port()) + " >" +
                              (dir / "out").string() + " 2>" + (dir / "err").string();
  // Returns only when the second process has ended, so one that went on serving would hang the
  // test here.
  const int status = std::system(command.c_str());
  // WEXITSTATUS means something only after a normal exit, not after a signal.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = vartola::testing::ReadBytes(dir / "err");
  EXPECT_NE(err.find("cannot listen on 127.0.0.1:" + std::to_string(s.port())), std::string::npos)
      << err;
  EXPECT_EQ(vartola::testing::ReadBytes(dir / "out"), "");
  // The first one serves on.
  Client c(s.port());
  c.Send(Get("/"));
  EXPECT_EQ(StatusOf(c.Answer()), 200);
}

}  // namespace
}  // namespace vartola::lista
