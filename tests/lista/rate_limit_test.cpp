// The limit of tries per address, on a clock of the test's own.
#include "lista/rate_limit.h"

#include <gtest/gtest.h>

#include "lista/client_address.h"

namespace vartola::lista {
namespace {

using Clock = RateLimit::Clock;
// Time is handed to Try as an argument, so a test lets a minute pass by adding to t0 and never
// sleeps.
const Clock::time_point t0 = Clock::time_point() + std::chrono::hours(1);

TEST(RateLimit, ThreeAMinuteThenAgain) {
  RateLimit limit(3);
  for (int k = 0; k < 3; ++k) EXPECT_TRUE(limit.Try("10.0.0.1", t0));
  // The edge of the minute: 59 s after the tries is still inside it, exactly 60 s is outside.
  EXPECT_FALSE(limit.Try("10.0.0.1", t0 + std::chrono::seconds(59)));
  EXPECT_TRUE(limit.Try("10.0.0.2", t0));
  EXPECT_TRUE(limit.Try("10.0.0.1", t0 + std::chrono::seconds(60)));
}

TEST(RateLimit, AnIpv6AddressCountsWithItsSlash64) {
  RateLimit limit(2);
  // The first four groups, 64 bits, are the same in these three addresses, so they share one count
  // and the third is refused though it never tried before. The fourth differs in its fourth group
  // and starts afresh.
  EXPECT_TRUE(limit.Try("2001:db8:1:2::1", t0));
  EXPECT_TRUE(limit.Try("2001:db8:1:2:ffff:ffff:ffff:ffff", t0));
  EXPECT_FALSE(limit.Try("2001:db8:1:2:abcd::7", t0));
  EXPECT_TRUE(limit.Try("2001:db8:1:3::1", t0));
  EXPECT_EQ(LimitKey("2001:db8:1:2:abcd::7"), "2001:db8:1:2::/64");
  EXPECT_EQ(LimitKey("192.0.2.1"), "192.0.2.1");
}

TEST(RateLimit, AnAddressAtItsLimitStaysThereUnderAFloodOfOthers) {
  RateLimit limit(30);
  for (int k = 0; k < 30; ++k) ASSERT_TRUE(limit.Try("198.51.100.7", t0));
  // 100 000 addresses and more, each trying once, within the minute.
  for (int k = 0; k < 150000; ++k) {
    // Spreads k over three bytes so that no address repeats: 70000 gives 10.1.17.112.
    const std::string address = "10." + std::to_string(k >> 16) + "." +
                                std::to_string((k >> 8) & 255) + "." + std::to_string(k & 255);
    // Four tries to a millisecond put the last one at 37 499 ms, before the check at 50 s and
    // inside the first address's minute. The result is ignored, since only the crowding matters.
    limit.Try(address, t0 + std::chrono::milliseconds(k / 4));
  }
  EXPECT_FALSE(limit.Try("198.51.100.7", t0 + std::chrono::seconds(50)));
  // Newcomers still get their tries, while there is room.
  EXPECT_TRUE(limit.Try("203.0.113.9", t0 + std::chrono::seconds(50)));
  EXPECT_TRUE(limit.Try("198.51.100.7", t0 + std::chrono::seconds(61)));
}

TEST(RateLimit, FullOfAddressesAtTheirLimitANewcomerWaits) {
  // One try each and room for 100 addresses: the loop fills the table with addresses that are all
  // at their limit.
  RateLimit limit(1, 100);
  for (int k = 0; k < 100; ++k) ASSERT_TRUE(limit.Try("10.1.0." + std::to_string(k), t0));
  // Letting the newcomer in would mean forgetting an address at its limit, which would give that
  // one fresh tries. Room comes only when the minute has passed.
  EXPECT_FALSE(limit.Try("10.2.0.1", t0 + std::chrono::seconds(10)));
  EXPECT_FALSE(limit.Try("10.1.0.5", t0 + std::chrono::seconds(10)));
  EXPECT_TRUE(limit.Try("10.2.0.1", t0 + std::chrono::seconds(61)));
}

TEST(ClientAddress, FromATrustedProxyTheLastAddressItAdded) {
  const auto trusted = TrustedProxies("127.0.0.1,::1");
  ASSERT_TRUE(trusted);
  EXPECT_EQ(*trusted, (std::set<std::string>{"127.0.0.1", "::1"}));
  // One bad item makes the whole list invalid; it is not skipped.
  EXPECT_FALSE(TrustedProxies("127.0.0.1,proxy"));
  EXPECT_FALSE(TrustedProxies(""));
  // Only the last address was added by the trusted proxy itself; those before it are whatever the
  // client sent. Repeated fields count as one list in their order. The address comes out in its
  // normal form, with a mapped IPv4 address as plain IPv4, and without a usable address the peer's
  // own is taken.
  struct Case {
    const char* peer;
    http::Fields headers;
    const char* client;
  } cases[] = {
      {"127.0.0.1", {{"X-Forwarded-For", "6.6.6.6, 192.0.2.5"}}, "192.0.2.5"},
      {"127.0.0.1",
       {{"x-forwarded-for", "6.6.6.6"}, {"X-Forwarded-For", "192.0.2.5"}},
       "192.0.2.5"},
      {"::1", {{"X-Forwarded-For", "2001:DB8::0:1"}}, "2001:db8::1"},
      {"127.0.0.1", {{"X-Forwarded-For", "::ffff:192.0.2.5"}}, "192.0.2.5"},
      {"127.0.0.1", {}, "127.0.0.1"},
      {"127.0.0.1", {{"X-Forwarded-For", "not-an-address"}}, "127.0.0.1"},
      // Not a trusted peer: what it says of others counts for nothing.
      {"192.0.2.9", {{"X-Forwarded-For", "192.0.2.5"}}, "192.0.2.9"},
  };
  for (const auto& c : cases) {
    http::Request req;
    req.headers = c.headers;
    EXPECT_EQ(ClientAddress(c.peer, req, *trusted), c.client) << c.peer;
  }
}

}  // namespace
}  // namespace vartola::lista
