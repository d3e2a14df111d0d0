// The answers kept for a moment: only what carries a validator, never past
// its life, never across a change, a 304 to one who holds the tag.
#include "lista/answer_cache.h"

#include <gtest/gtest.h>

namespace vartola::lista {
namespace {

using Clock = AnswerCache::Clock;
// Each test passes its times in, starting from this fixed point, so the ends of lives are exact
// and nothing has to wait.
const Clock::time_point t0 = Clock::time_point() + std::chrono::hours(1);

http::Request Asked(const std::string& method, const std::string& target) {
  http::Request req;
  req.method = method;
  http::SetTarget(req, target);
  return req;
}

// The tag is the body in quotes, so a test can write it by hand: Page("a") carries the tag "a"
// with its quotes. With tagged false only the validator is left out.
http::Response Page(const std::string& body, bool tagged = true) {
  http::Response res;
  res.Content(body, "text/html");
  if (tagged) res.Set("ETag", "\"" + body + "\"");
  res.Set("Cache-Control", "no-cache");
  return res;
}

TEST(AnswerCache, KeptForAMomentAndAsked304WithTheTag) {
  AnswerCache cache;
  const auto get = Asked("GET", "/?sivu=2");
  cache.Keep(get, Page("a"), cache.Epoch(), t0);
  const auto hit = cache.Find(get, t0 + std::chrono::milliseconds(10));
  ASSERT_TRUE(hit);
  EXPECT_EQ((*hit)->body, "a");
  // An answer kept for a GET also serves a HEAD of the same target; the query is part of the
  // target, so sivu=3 is not found.
  EXPECT_TRUE(cache.Find(Asked("HEAD", "/?sivu=2"), t0));
  EXPECT_FALSE(cache.Find(Asked("GET", "/?sivu=3"), t0));
  // The life's end is exclusive: at exactly t0 + kLife the answer is already gone.
  EXPECT_FALSE(cache.Find(get, t0 + AnswerCache::kLife));

  auto conditional = get;
  // The second tag of the list is the one that matches, and its weak mark W/ does not matter.
  conditional.headers = {{"If-None-Match", "\"x\", W/\"a\""}};
  const auto not_modified = cache.Find(conditional, t0);
  ASSERT_TRUE(not_modified);
  EXPECT_EQ((*not_modified)->status, 304);
  EXPECT_EQ((*not_modified)->body, "");
  EXPECT_EQ((*not_modified)->Header("ETag"), "\"a\"");
  EXPECT_FALSE((*not_modified)->Header("Content-Type"));
}

TEST(AnswerCache, OnlyWhatMayBeSharedIsKept) {
  AnswerCache cache;
  http::Response varies = Page("v");
  varies.Set("Vary", "Cookie");
  http::Response missing = Page("m");
  missing.status = 404;
  const struct {
    http::Request req;
    http::Response res;
  } cases[] = {
      {Asked("GET", "/a"), Page("a", false)},  // no validator
      {Asked("GET", "/b"), varies},
      {Asked("GET", "/c"), missing},
      {Asked("POST", "/d"), Page("d")},
  };
  // Epoch and time are right in each case, so only the request or the answer can be the reason for
  // refusal. All are looked up with GET, so the last case shows that a POST's answer is not served
  // to a GET of its target.
  for (const auto& c : cases) {
    cache.Keep(c.req, c.res, cache.Epoch(), t0);
    EXPECT_FALSE(cache.Find(Asked("GET", c.req.target), t0)) << c.req.target;
  }
}

TEST(AnswerCache, AChangeThrowsAwayWhatWasMadeBeforeIt) {
  AnswerCache cache;
  const auto get = Asked("GET", "/");
  cache.Keep(get, Page("old"), cache.Epoch(), t0);
  // A GET begun before the change, answered after it, is not kept either.
  const std::uint64_t before = cache.Epoch();
  cache.Forget();
  EXPECT_FALSE(cache.Find(get, t0));
  // The epoch was taken before Forget, so this late answer is turned away; the same call with the
  // present epoch is kept below.
  cache.Keep(get, Page("old"), before, t0);
  EXPECT_FALSE(cache.Find(get, t0));
  cache.Keep(get, Page("new"), cache.Epoch(), t0);
  EXPECT_EQ((*cache.Find(get, t0))->body, "new");
}

TEST(AnswerCache, BoundedHoweverManyTargetsAreAsked) {
  AnswerCache cache;
  for (std::size_t k = 0; k < 2 * AnswerCache::kMaxAnswers; ++k) {
    cache.Keep(Asked("GET", "/?x=" + std::to_string(k)), Page("p"), cache.Epoch(), t0);
  }
  // The first kMaxAnswers targets fill the cache, and this is the next one. Throwing out the
  // oldest to make room would have left this one in, so the test also holds the cache to refusing
  // newcomers while the kept ones live.
  EXPECT_FALSE(cache.Find(Asked("GET", "/?x=" + std::to_string(AnswerCache::kMaxAnswers)), t0));
  // Once the kept ones are old, there is room again.
  const auto later = t0 + AnswerCache::kLife;
  cache.Keep(Asked("GET", "/?x=new"), Page("p"), cache.Epoch(), later);
  EXPECT_TRUE(cache.Find(Asked("GET", "/?x=new"), later));
}

}  // namespace
}  // namespace vartola::lista
