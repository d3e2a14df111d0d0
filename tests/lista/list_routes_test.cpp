// The list's routes through the service: the pages and the JSON paged and
// validated, and the form's post guarded against other sites.
#include <gtest/gtest.h>

#include "lista/form_guard.h"
#include "lista/service.h"
#include "peli/model/check_code.h"
#include "peli/model/throw_inputs.h"
#include "tests/support/files.h"

namespace vartola::lista {
namespace {

// Every test gets a new fixture, with its own directory, database and service, so what one test
// adds is never seen by another. Requests go straight into the service as function calls, with no
// socket between.
class ListRoutes : public ::testing::Test {
 protected:
  // Puts a request together by hand and returns the service's answer. The client address is always
  // loopback, so all requests of a test come from one and the same client.
  http::Response Ask(const std::string& target, http::Fields headers = {},
                     const std::string& method = "GET", const std::string& body = "") {
    http::Request req;
    req.method = method;
    http::SetTarget(req, target);
    req.client = "127.0.0.1";
    req.headers = std::move(headers);
    req.body = body;
    return service_.Handle(req);
  }
  // A true result's form body.
  std::string FormBody(const std::string& token) {
    // The length comes from running the model on these inputs, not from a constant, so length and
    // code agree with each other whatever the model computes.
    const peli::ThrowInputs t{peli::kModelVersion, 0, 100, 290, 42};
    const int cm = peli::ThrowAgain(t)->centimetres;
    // The last two digits are written one by one to keep a leading zero: 8905 gives 89, then 0 and
    // 5, so "89%2C05". "%2C" is the encoded comma and "+" the encoded space before the m.
    return "lomake=" + token + "&nimi=MATTI&maa=3&pituus=" + std::to_string(cm / 100) + "%2C" +
           std::to_string(cm % 100 / 10) + std::to_string(cm % 10) +
           "+m&koodi=" + *peli::MakeCode("MATTI", 3, cm, t);
  }

  // The order of these members matters: the store opens a file in the directory and the service
  // holds on to the store, so each must be made after the one it needs and destroyed before it.
  vartola::testing::TempDir dir_;
  std::unique_ptr<Store> store_ = OpenStore((dir_ / "lista.sqlite").string());
  Service service_{*store_, peli::ThrowAgain, 1000};
};

TEST_F(ListRoutes, PagedAndValidated) {
  // 150 entries at a hundred to a page make one full page and one half full, which is why page 2
  // below exists and page 3 is a 404. Name and code change with k, as the store takes the same
  // pair only once.
  for (int k = 0; k < 150; ++k) {
    const std::string serial = std::to_string(k);
    Entry e;
    e.name = "P" + serial;
    e.centimetres = 8000 + k;
    e.code = "C" + serial;
    e.added = "2027-01-04T06:00:00Z";
    store_->Add(e);
  }
  const auto page = Ask("/");
  EXPECT_EQ(page.status, 200);
  EXPECT_EQ(page.Header("Cache-Control"), "no-cache");
  EXPECT_TRUE(page.Header("Date").value_or("").ends_with(" GMT"));
  const auto etag = page.Header("ETag").value_or("");
  ASSERT_FALSE(etag.empty());
  // The header name is in small letters on purpose: fields must be found whatever their case.
  const auto again = Ask("/", {{"if-none-match", etag}});
  EXPECT_EQ(again.status, 304);
  EXPECT_TRUE(again.body.empty());
  EXPECT_EQ(Ask("/?sivu=2").status, 200);
  EXPECT_EQ(Ask("/?sivu=3").status, 404);
  EXPECT_EQ(Ask("/?sivu=kaksi").status, 400);

  // alku counts from zero, so 100 starts at the 101st row, which has place 101 because all lengths
  // differ. The next part begins at 100 + 20 = 120.
  const auto json = Ask("/api/lista?alku=100&maara=20");
  EXPECT_EQ(json.status, 200);
  EXPECT_EQ(json.Header("Link"), "</api/lista?alku=120&maara=20>; rel=\"next\"");
  EXPECT_TRUE(json.body.starts_with("[{\"place\":101,")) << json.body.substr(0, 40);
  EXPECT_FALSE(Ask("/api/lista").Header("Link"));
  // A count that is too large is refused, not quietly cut down.
  const auto bad = Ask("/api/lista?maara=1001");
  EXPECT_EQ(bad.status, 400);
  EXPECT_TRUE(bad.body.starts_with("{\"error\":"));
}

TEST_F(ListRoutes, TheFormTakesOnlyItsOwnPost) {
  const auto form = Ask("/lisaa");
  const std::string cookie = form.Header("Set-Cookie").value_or("");
  ASSERT_TRUE(cookie.starts_with("lomake=")) << cookie;
  // The token is the 32 characters after the 7 of "lomake=".
  const std::string token = cookie.substr(7, 32);
  EXPECT_NE(form.body.find("value=\"" + token + "\""), std::string::npos);
  // The same browser keeps its token.
  EXPECT_EQ(Ask("/lisaa", {{"cookie", "lomake=" + token}}).Header("Set-Cookie"), cookie);

  const http::Fields form_type = {{"content-type", "application/x-www-form-urlencoded"}};
  // Adds fields to a copy, so form_type itself stays as it is for the later requests.
  const auto with = [&](http::Fields more) {
    http::Fields headers = form_type;
    headers.insert(headers.end(), more.begin(), more.end());
    return headers;
  };
  const std::string body = FormBody(token);
  const auto cross =
      Ask("/lisaa", with({{"sec-fetch-site", "cross-site"}, {"cookie", "lomake=" + token}}), "POST",
          body);
  EXPECT_EQ(cross.status, 403);
  EXPECT_NE(cross.body.find(RefusalOf(Refusal::CrossSite).message), std::string::npos);
  EXPECT_EQ(Ask("/lisaa", form_type, "POST", body).status, 403);  // no token, no header
  // Both refusals must come before anything is stored.
  EXPECT_EQ(store_->Count(), 0);
  // A browser without Sec-Fetch-Site, with its token; "89,21 m" as the game writes it.
  const auto own = Ask("/lisaa", with({{"cookie", "lomake=" + token}}), "POST", body);
  EXPECT_EQ(own.status, 201) << own.body;
  EXPECT_EQ(store_->Count(), 1);
  // No cookie is sent this time: the same-origin header alone passes the guard. The 409 therefore
  // comes from the result being there already, where a guard's refusal would be 403.
  const auto again = Ask("/lisaa", with({{"sec-fetch-site", "same-origin"}}), "POST", body);
  EXPECT_EQ(again.status, 409);
  // Nor does the API take another site's form.
  const auto api =
      Ask("/api/tulos", {{"sec-fetch-site", "cross-site"}, {"content-type", "text/plain"}}, "POST",
          R"({"name":"A","country":3,"centimetres":8000,"code":"x","y":"="})");
  // An HTML form can post text/plain without asking the other site first, and a field name and
  // value joined by "=" can be shaped into JSON, which is what the odd "y" member is for.
  EXPECT_EQ(api.status, 403);
  EXPECT_TRUE(api.body.starts_with("{\"error\":"));
}

}  // namespace
}  // namespace vartola::lista
