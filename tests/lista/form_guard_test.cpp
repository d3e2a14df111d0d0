/*
 * Checks the rule that tells the list's own form posts from others. The browser's word on the site
 * decides when there is one; only when it is empty must the token in the cookie and the one in the
 * form field agree.
 */
#include "lista/form_guard.h"

#include <gtest/gtest.h>

namespace vartola::lista {
namespace {

TEST(FormGuard, OnlyTheListsOwnFormPosts) {
  const std::string token = NewFormToken();
  ASSERT_EQ(token.size(), 32u);
  EXPECT_NE(token, NewFormToken());
  const std::string cookie = "muu=1; lomake=" + token + "; x=y";
  EXPECT_EQ(TokenOfCookies(cookie), token);
  EXPECT_EQ(TokenOfCookies("muu=1"), "");
  std::string other = token;
  // The last character is swapped for one that surely differs, so the other token has the right
  // length and only its value is wrong.
  other[31] = other[31] == 'a' ? 'b' : 'a';
  const struct {
    const char* what;
    std::string site, cookies, field;
    bool own;
  } cases[] = {
      {"the browser says so", "same-origin", "", "", true},
      {"another site", "cross-site", cookie, token, false},
      {"a sister site", "same-site", cookie, token, false},
      {"typed in the address bar", "none", cookie, token, false},
      {"an old browser with the token", "", cookie, token, true},
      {"an old browser, another token", "", cookie, other, false},
      {"no cookie", "", "", token, false},
      {"nothing", "", "", "", false},
  };
  // In the last case cookie and field agree in being empty, and that must not count as a match.
  for (const auto& c : cases) EXPECT_EQ(OwnFormPost(c.site, c.cookies, c.field), c.own) << c.what;
  EXPECT_NE(FormCookie(token).find("SameSite=Strict"), std::string::npos);
}

}  // namespace
}  // namespace vartola::lista
