// The pages, made on the server as plain HTML in the game's colours; they
// work without JavaScript. Every text from outside goes through Escaped.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lista/entry.h"
#include "lista/verify.h"

namespace vartola::lista {

std::string Escaped(const std::string& utf8);
std::string CountryName(int country);
std::string UrlEncoded(const std::string& text);
// A whole page of the site: its frame around a body.
std::string Page(const std::string& title, const std::string& body);

// Which page of a table is shown, from 1, of how many (at least 1).
struct PageAt {
  int page = 1;
  int pages = 1;
};
int PageCount(std::size_t rows);
// The rows of that page of a list; nullopt for a page past the last.
std::optional<std::vector<Entry>> PageRows(const std::vector<Entry>& rows, int page);
// "?sivu=N" as sent: nullopt when it is not a page number.
std::optional<int> PageNumber(const std::string& text);

// Each table is given its page's rows with their places (0: none).
std::string ListPage(const std::vector<Entry>& rows, PageAt at);
std::string CountryPage(const std::vector<Entry>& rows, int country, PageAt at);
std::string CountriesPage();
std::string PlayerPage(const std::vector<Entry>& rows, const std::string& name, PageAt at);
// The form, filled with what was sent, and a refusal's message above it;
// the token goes into it as a hidden field.
std::string FormPage(const Sent& sent, const std::string& refusal, const std::string& token);
std::string AddedPage(const Entry& entry);
std::string MessagePage(const std::string& heading, const std::string& message);

}  // namespace vartola::lista
