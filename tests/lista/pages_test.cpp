#include "lista/pages.h"

#include <gtest/gtest.h>

#include <tuple>

#include "lista/store.h"

namespace vartola::lista {
namespace {

std::size_t Count(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

TEST(Pages, AVeryLongListShowsItsBestThousand) {
  std::vector<Entry> list(1001);
  for (std::size_t k = 0; k < list.size(); ++k) {
    list[k].name = std::string("P").append(std::to_string(k));
    list[k].centimetres = 9000 - static_cast<int>(k);
    list[k].place = static_cast<int>(k) + 1;
  }
  const std::string page = ListPage(list);
  EXPECT_EQ(Count(page, "<td class=\"name\">"), 1000u);
  EXPECT_NE(page.find("kaikki 1001 tulosta"), std::string::npos);
  EXPECT_EQ(Count(ListPage({list.begin(), list.begin() + 3}), "<td class=\"name\">"), 3u);
}

TEST(Pages, ACountrysPlacesAreItsOwn) {
  std::vector<Entry> list(3);
  const std::tuple<const char*, int, int> rows[] = {{"A", 1, 9000}, {"B", 3, 8500}, {"C", 3, 8000}};
  for (std::size_t k = 0; k < 3; ++k) {
    std::tie(list[k].name, list[k].country, list[k].centimetres) = rows[k];
  }
  NumberPlaces(list);
  const std::string page = CountryPage(list, 3);
  EXPECT_EQ(page.find(">A<"), std::string::npos);
  EXPECT_NE(page.find("<td class=\"place\">1.</td><td class=\"name\"><a href=\"/pelaaja?nimi=B\">"),
            std::string::npos)
      << page;
}

}  // namespace
}  // namespace vartola::lista
