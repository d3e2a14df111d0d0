// The service's routes as one function from request to answer, without a
// server: what a path, a method and a failing store are answered.
#include "lista/service.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "peli/model/check_code.h"
#include "peli/model/throw_inputs.h"
#include "tests/support/files.h"

namespace vartola::lista {
namespace {

// SetTarget splits the target into path and query, so tests can write it as it stands in a request
// line.
http::Request Get(const std::string& target, const std::string& method = "GET") {
  http::Request req;
  req.method = method;
  http::SetTarget(req, target);
  req.client = "127.0.0.1";
  return req;
}

TEST(Http, TargetsAndFormsDecoded) {
  // "%C3%84" becomes the two UTF-8 bytes of Ä and "+" a space. Of the two nimi fields the first
  // one counts. "%G1" is not hexadecimal, so that field is dropped.
  const auto req = Get("/pelaaja?nimi=M%C3%84TTI+X&x=1&broken=%G1&nimi=TOINEN");
  EXPECT_EQ(req.path, "/pelaaja");
  EXPECT_EQ(req.Param("nimi"), "M\xC3\x84TTI X");
  EXPECT_TRUE(req.HasParam("x"));
  EXPECT_FALSE(req.HasParam("broken"));  // a broken escape loses only its own field
  EXPECT_EQ(http::ParseQuery("a=%2&b=2").size(), 1u);
  // A cut-off escape gives no value at all, not the part decoded so far.
  EXPECT_EQ(http::PercentDecoded("%41%4", false), std::nullopt);
  EXPECT_TRUE(http::SameName("content-TYPE", "Content-Type"));
}

class ServiceTest : public ::testing::Test {
 protected:
  vartola::testing::TempDir dir_;
  std::unique_ptr<Store> store_ = OpenStore((dir_ / "lista.sqlite").string());
  Service service_{*store_, peli::ThrowAgain, 30};
};

TEST_F(ServiceTest, RoutesAndTheirRefusals) {
  // A refusal keeps the form of its part of the site: JSON under /api/, HTML elsewhere. A known
  // path with the wrong method is 405, an unknown path 404.
  struct Case {
    const char* method;
    const char* target;
    int status;
    const char* type;
  } cases[] = {
      {"GET", "/", 200, "text/html"},
      {"HEAD", "/", 200, "text/html"},
      {"GET", "/api/lista", 200, "application/json"},
      {"GET", "/maa/3", 200, "text/html"},
      {"GET", "/maa/11", 404, "text/html"},
      {"GET", "/maa/x", 404, "text/html"},
      {"GET", "/pelaaja", 404, "text/html"},
      {"GET", "/pelaaja?nimi=MATTI", 200, "text/html"},
      {"GET", "/logo.png", 200, "image/png"},
      {"GET", "/ei-ole", 404, "text/html"},
      {"GET", "/api/ei-ole", 404, "application/json"},
      {"DELETE", "/", 405, "text/html"},
      {"GET", "/api/tulos", 405, "application/json"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.method) + " " + c.target);
    const auto res = service_.Handle(Get(c.target, c.method));
    EXPECT_EQ(res.status, c.status);
    EXPECT_TRUE(res.Header("Content-Type").value_or("").starts_with(c.type));
    // This holds for HEAD too: the service makes the full answer, so leaving out the body is up to
    // its caller.
    EXPECT_FALSE(res.body.empty());
    // The policy must be on refusals and on the image as well, not just on pages.
    EXPECT_TRUE(res.Header("Content-Security-Policy"));
  }
  EXPECT_EQ(service_.Handle(Get("/api/tulos")).Header("Allow"), "POST");
}

TEST_F(ServiceTest, FormFieldsFromTheBodyOnly) {
  auto req = Get("/lisaa?nimi=MATTI", "POST");
  // The same-origin header passes the form guard without a token, so the 400 below comes from
  // checking the fields and is not a 403 from the guard.
  req.headers = {{"content-type", "application/x-www-form-urlencoded"},
                 {"sec-fetch-site", "same-origin"}};
  // The name is empty here and filled in the query. If the query were read as well, MATTI could
  // step in for the empty name.
  req.body = "nimi=&maa=3&pituus=84%2C12&koodi=2TCH5-HAV0G";
  const auto res = service_.Handle(req);
  EXPECT_EQ(res.status, 400);  // the empty name
  EXPECT_EQ(store_->Count(), 0);
}

TEST_F(ServiceTest, EachAcceptedResultHasItsOwnPage) {
  const peli::ThrowInputs in{1, 0, 100, 290, 42};
  // Running the model gives the length that belongs to these inputs. A length written by hand
  // would no longer match its code once the model changed.
  const int cm = peli::ThrowAgain(in)->centimetres;
  const std::string code = *peli::MakeCode("MATTI", 3, cm, in);
  // The code is sent in its grouped form, yet the page is then found under the plain one, so
  // adding has to bring it to one spelling.
  Sent sent{"MATTI", "3", std::to_string(cm), peli::GroupedCode(code), true};
  ASSERT_TRUE(std::holds_alternative<Entry>(service_.Add(sent, "127.0.0.1")));

  const auto page = service_.Handle(Get("/heitto/" + code));
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.body.find("<svg"), std::string::npos);
  // The drawing has to do without scripts, as the policy does not allow any.
  EXPECT_EQ(page.body.find("<script"), std::string::npos);
  // The CSP stays without scripts.
  EXPECT_EQ(page.Header("Content-Security-Policy").value_or("").find("script"), std::string::npos);
  EXPECT_NE(service_.Handle(Get("/")).body.find("href=\"/heitto/" + code + "\""),
            std::string::npos);
  std::string small = code;
  // The cast to unsigned char is needed because tolower is undefined for negative values, which a
  // plain char may hold.
  for (char& c : small) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Three spellings of one code, grouped, in small letters and with a space, each lead permanently
  // to the single plain address, so a result has only one page.
  for (const std::string& other : {"/heitto/" + peli::GroupedCode(code), "/heitto/" + small,
                                   "/heitto/" + code.substr(0, 5) + "%20" + code.substr(5)}) {
    const auto moved = service_.Handle(Get(other));
    EXPECT_EQ(moved.status, 308) << other;
    EXPECT_EQ(moved.Header("Location"), "/heitto/" + code) << other;
  }
  // The first code is well formed but made for another country and never added, so a code that
  // merely looks right gets no page. The others are an empty code, an extra path part and one of
  // 5000 characters, and all must end in a plain 404.
  for (const std::string& missing :
       {"/heitto/" + *peli::MakeCode("MATTI", 4, cm, in), std::string("/heitto/"),
        "/heitto/" + code + "/x", std::string("/heitto/") + std::string(5000, 'A')}) {
    const auto res = service_.Handle(Get(missing));
    EXPECT_EQ(res.status, 404) << missing;
    EXPECT_TRUE(res.Header("Content-Type").value_or("").starts_with("text/html"));
  }
}

TEST_F(ServiceTest, AResultBehindThePersonsBestHasItsPageToo) {
  // Two throws of his, told apart by their release; the shorter is not ranked.
  std::vector<std::pair<int, std::string>> thrown;
  for (const int n2 : {42, 36}) {
    const peli::ThrowInputs in{1, 0, 100, 290, n2};
    const int cm = peli::ThrowAgain(in)->centimetres;
    const std::string code = *peli::MakeCode("MATTI", 3, cm, in);
    Sent sent{"MATTI", "3", std::to_string(cm), code, true};
    const auto added = service_.Add(sent, "127.0.0.1");
    // The message is evaluated only when the assertion fails; std::get would throw here if the
    // result was accepted.
    ASSERT_TRUE(std::holds_alternative<Entry>(added)) << std::get<Refused>(added).message;
    thrown.emplace_back(cm, code);
  }
  // With equal lengths the sort below would go by code, and "shorter" and "best" would mean
  // nothing.
  ASSERT_NE(thrown[0].first, thrown[1].first);
  // Pairs compare by their first member, the length, so the shorter throw comes first.
  std::sort(thrown.begin(), thrown.end());
  const std::string shorter = thrown[0].second, best = thrown[1].second;
  // The list shows one row for a person, but each accepted throw must still open by its own
  // address.
  const std::string list = service_.Handle(Get("/")).body;
  EXPECT_NE(list.find("/heitto/" + best), std::string::npos);
  EXPECT_EQ(list.find("/heitto/" + shorter), std::string::npos);
  for (const std::string& code : {best, shorter}) {
    EXPECT_EQ(service_.Handle(Get("/heitto/" + code)).status, 200) << code;
  }
}

// A store that fails on every call.
struct BrokenStore : Store {
  // Every call throws the same text, so the log check below holds whichever call the service makes
  // first.
  Added Add(const Entry&) override { throw StoreError("SQLite: disk I/O error"); }
  std::vector<Entry> List() override { throw StoreError("SQLite: disk I/O error"); }
  std::vector<Entry> ListAfter(long long) override { throw StoreError("SQLite: disk I/O error"); }
  std::int64_t Count() override { throw StoreError("SQLite: disk I/O error"); }
  int PlaceOf(int) override { throw StoreError("SQLite: disk I/O error"); }
  std::uint64_t Generation() override { throw StoreError("SQLite: disk I/O error"); }
};

TEST(ServiceStoreFails, AnswersUnavailableAndSaysWhy) {
  BrokenStore store;
  Service service(store, peli::ThrowAgain, 30);
  ::testing::internal::CaptureStderr();
  const auto page = service.Handle(Get("/"));
  const auto api = service.Handle(Get("/api/lista"));
  // Ends the capture before the expectations, so that their own messages reach the real standard
  // error.
  const std::string log = ::testing::internal::GetCapturedStderr();
  for (const auto* res : {&page, &api}) {
    EXPECT_EQ(res->status, 503);
    // A failing store is passed off as temporary: the client is told when to try again, on pages
    // and API alike.
    EXPECT_EQ(res->Header("Retry-After"), std::to_string(kRetryAfterSeconds));
  }
  EXPECT_TRUE(api.body.starts_with("{\"error\":"));
  // The cause goes to the log for whoever runs the server; the test asks of the API answer only
  // that it is an error object.
  EXPECT_NE(log.find("store failed: SQLite: disk I/O error\n"), std::string::npos) << log;
}

}  // namespace
}  // namespace vartola::lista
