/*
 * Answers a GET from one copy of the list: the query's values are checked first, then the rows are
 * picked, made into a page or JSON, and sent with a tag or cut to a 304. An unreadable value gives
 * a 400 and a page past the last a 404, both without a tag. The list's first page and the default
 * JSON come ready made from the copy; other bodies are made for each request, so there a 304 saves
 * only the sending.
 */
#include "lista/list_answers.h"

#include <charconv>

#include "lista/http.h"
#include "lista/json.h"
#include "lista/pages.h"
#include "lista/verify.h"

namespace vartola::lista {

namespace {

// A body with its validator: 304 when the asker has it. Every copy of the
// list is checked again before use, so the asker always asks.
Answer Validated(const char* type, std::string body, std::string etag, const Asked& asked) {
  Answer a;
  a.content_type = type;
  a.headers = {{"ETag", etag}, {"Cache-Control", "no-cache"}};
  // The headers are set before this test, so a 304 carries the same tag and Cache-Control as the
  // full answer.
  if (http::NamesTag(asked.if_none_match, etag)) {
    a.status = 304;
  } else {
    a.body = std::move(body);
  }
  return a;
}

Answer Made(const char* type, std::string body, const Asked& asked) {
  // The tag is taken before the body is moved away in the next statement.
  std::string etag = EtagOf(body);
  return Validated(type, std::move(body), std::move(etag), asked);
}

Answer NoSuchPage(const std::string& message) {
  Answer a;
  a.status = 404;
  a.content_type = kHtml;
  a.body = MessagePage("EI LÖYDY", message);
  return a;
}

Answer BadQuery(const std::string& message, bool json) {
  Answer a;
  a.status = 400;
  a.content_type = json ? kJson : kHtml;
  a.body = json ? ErrorJson(message) : MessagePage("EI KELPAA", message);
  return a;
}

constexpr const char* kNoSuchListPage = "Listalla ei ole niin monta sivua.";
constexpr const char* kNotAPage = "Sivu on numero 1:stä alkaen.";

std::optional<std::size_t> Count(const std::string& text, std::size_t fallback, std::size_t low,
                                 std::size_t high) {
  if (text.empty()) return fallback;
  std::size_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be digits: "12x" stops early, "-1" is no unsigned number, and a value too
  // large for the type sets the error. The fallback for an empty text is not held to the range.
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// One page of a table made from all its rows.
template <typename Make>
Answer PagedAnswer(const std::vector<Entry>& rows, const Asked& asked, Make make) {
  const auto page = PageNumber(asked.page);
  if (!page) return BadQuery(kNotAPage, false);
  const auto shown = PageRows(rows, *page);
  if (!shown) return NoSuchPage(kNoSuchListPage);
  // The page count comes from all the rows, not from the ones shown.
  return Made(kHtml, make(*shown, PageAt{*page, PageCount(rows.size())}), asked);
}

}  // namespace

Answer ListAnswer(const ListCopy& copy, const Asked& asked) {
  const auto page = PageNumber(asked.page);
  if (!page) return BadQuery(kNotAPage, false);
  // Page 1 is answered before the page count is looked at, so an empty list still gets its page
  // and not a 404.
  if (*page == 1) {
    const MadeAnswer& first = copy.FirstPage();
    return Validated(kHtml, first.body, first.etag, asked);
  }
  const int pages = PageCount(copy.size());
  if (*page > pages) return NoSuchPage(kNoSuchListPage);
  // Pages count from 1 and rows from 0: page 3 starts at row 200.
  const auto rows = copy.Ranked(static_cast<std::size_t>(*page - 1) * kPageRows, kPageRows);
  return Made(kHtml, ListPage(rows, {*page, pages}), asked);
}

Answer ListJsonAnswer(const ListCopy& copy, const Asked& asked) {
  // The upper bound keeps the sum of first and count below far from overflowing.
  const auto first = Count(asked.first, 0, 0, 1u << 30);
  const auto count = Count(asked.count, kMaxJsonRows, 0, kMaxJsonRows);
  if (!first || !count) {
    return BadQuery("alku on luku 0:sta alkaen ja maara luku 0–1000.", true);
  }
  Answer a;
  // The values are compared, not whether they were given, so asking for alku=0 and maara=1000
  // outright also gets the kept answer. A start past the end gives an empty array, not a 404.
  if (*first == 0 && *count == static_cast<std::size_t>(kMaxJsonRows)) {
    const MadeAnswer& made = copy.FirstJson();
    a = Validated(kJson, made.body, made.etag, asked);
  } else {
    a = Made(kJson, ListJson(copy.Ranked(*first, *count)), asked);
  }
  // With 2500 ranked rows and 1000 at a time, alku=0 links to 1000, 1000 to 2000, and 2000 to
  // nothing as 3000 is past the end. A count of 0 would link to itself, hence the first test. A
  // 304 gets the link too.
  if (*count > 0 && *first + *count < copy.size()) {
    a.headers.emplace_back("Link", "</api/lista?alku=" + std::to_string(*first + *count) +
                                       "&maara=" + std::to_string(*count) + ">; rel=\"next\"");
  }
  return a;
}

Answer CountryAnswer(const ListCopy& copy, int country, const Asked& asked) {
  // OfCountry numbers the places over all the country's rows before the page is cut, so page 2
  // goes on from page 1.
  return PagedAnswer(copy.OfCountry(country), asked,
                     [&](const auto& rows, PageAt at) { return CountryPage(rows, country, at); });
}

Answer PlayerAnswer(const ListCopy& copy, const Asked& asked) {
  // The size is in bytes, not letters. Such a name is turned away before the results are searched.
  if (asked.name.empty() || asked.name.size() > kMaxFieldBytes) {
    return NoSuchPage("Sivua ei löydy.");
  }
  return PagedAnswer(copy.OfPlayer(asked.name), asked,
                     [&](const auto& rows, PageAt at) { return PlayerPage(rows, asked.name, at); });
}

}  // namespace vartola::lista
