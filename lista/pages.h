// The pages, made on the server as plain HTML in the game's colours; they
// work without JavaScript. Every text from outside goes through Escaped.
#pragma once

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

std::string ListPage(const std::vector<Entry>& list);
std::string CountryPage(const std::vector<Entry>& list, int country);
std::string CountriesPage();
std::string PlayerPage(const std::vector<Entry>& list, const std::string& name);
// The form, filled with what was sent, and a refusal's message above it.
std::string FormPage(const Sent& sent, const std::string& refusal);
std::string AddedPage(const Entry& entry);
std::string MessagePage(const std::string& heading, const std::string& message);

}  // namespace vartola::lista
