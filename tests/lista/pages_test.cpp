/*
 * Checks the list's HTML and its paging arithmetic by calling the page functions directly on
 * entries made in memory, without a store or a server. A list is cut by PageRows into the rows of
 * one page, ListPage turns those into HTML, and the tests look for exact pieces of markup in the
 * text. A changed attribute order or quoting therefore fails here even if a browser would show the
 * same page.
 */
#include "lista/pages.h"

#include <gtest/gtest.h>

#include <tuple>

#include "lista/kept_list.h"
#include "lista/store.h"

namespace vartola::lista {
namespace {

// Each search starts one character after the last match, so overlapping matches would count too.
std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Pages, ALongListInPagesOfAHundred) {
  std::vector<Entry> list(250);
  for (std::size_t k = 0; k < list.size(); ++k) {
    list[k].name = std::string("P").append(std::to_string(k));
    list[k].centimetres = 9000 - static_cast<int>(k);
    list[k].place = static_cast<int>(k) + 1;
  }
  // An empty list still has one page, so that the front page can be shown before the first result.
  EXPECT_EQ(PageCount(0), 1);
  EXPECT_EQ(PageCount(100), 1);
  EXPECT_EQ(PageCount(101), 2);
  EXPECT_EQ(PageCount(250), 3);
  ASSERT_TRUE(PageRows(list, 3));
  EXPECT_EQ(PageRows(list, 3)->size(), 50u);
  // Two full pages hold P0 to P199, so the third starts at P200 and has 250 - 200 = 50 rows.
  EXPECT_EQ(PageRows(list, 3)->front().name, "P200");
  EXPECT_FALSE(PageRows(list, 4));
  EXPECT_FALSE(PageRows(list, 0));
  EXPECT_TRUE(PageRows({}, 1));

  const std::string second = ListPage(*PageRows(list, 2), {2, 3});
  EXPECT_EQ(Count(second, "<td class=\"name\">"), 100u);
  EXPECT_NE(second.find("<a href=\"/?sivu=1\" rel=\"prev\">"), std::string::npos);
  EXPECT_NE(second.find("<a href=\"/?sivu=3\" rel=\"next\">"), std::string::npos);
  EXPECT_NE(second.find("sivu 2 / 3"), std::string::npos);
  // With a single page there must be no paging links at all.
  const std::string only = ListPage(*PageRows(list, 1), {1, 1});
  EXPECT_EQ(only.find("sivu="), std::string::npos);
  // Each length links to its throw's own page.
  list[0].code = "2TCH5HAV0G";
  EXPECT_NE(ListPage({list[0]}, {}).find("<a href=\"/heitto/2TCH5HAV0G\">90,00 m</a>"),
            std::string::npos);

  // A missing number means page 1, but a malformed one is no page. The last case does not fit in a
  // 32-bit int and must be refused, not wrapped round.
  const struct {
    const char* text;
    std::optional<int> page;
  } numbers[] = {{"", 1},
                 {"1", 1},
                 {"12", 12},
                 {"0", std::nullopt},
                 {"-1", std::nullopt},
                 {"1x", std::nullopt},
                 {"99999999999", std::nullopt}};
  for (const auto& n : numbers) EXPECT_EQ(PageNumber(n.text), n.page) << n.text;
}

// The entry's place is left unset here, and the page must show a dash for it, not a number.
TEST(Pages, ANameOffTheRankingHasNoPlace) {
  Entry e;
  e.name = "A";
  e.centimetres = 8000;
  const std::string page = PlayerPage({e}, "A", {});
  EXPECT_NE(page.find("<td class=\"place\">–</td>"), std::string::npos) << page;
}

TEST(Pages, TheFormCarriesItsToken) {
  const std::string page = FormPage(Sent{}, "", "0123456789abcdef0123456789abcdef");
  EXPECT_NE(page.find("<input type=\"hidden\" name=\"lomake\" "
                      "value=\"0123456789abcdef0123456789abcdef\">"),
            std::string::npos);
}

}  // namespace
}  // namespace vartola::lista
