/*
 * Turns the command's words into one result or a folder's results and posts each as JSON to the
 * list. AddCommand parts options from plain words and checks the address, then either lets
 * FromFolder read the top list or checks the words itself; both ways end in Send. Status 2 comes
 * only from the checks before that, so nothing has been sent when it is returned.
 */
#include "lista/add_command.h"

#include <httplib.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "lista/json.h"
#include "lista/verify.h"
#include "peli/files/top_list.h"
#include "peli/model/check_code.h"
#include "shared/cp437.h"
#include "shared/players.h"
#include "shared/text.h"

namespace vartola::lista {

namespace {

struct Target {
  std::string origin;  // scheme://host:port
  std::string path;    // the list's own path, ending in /
};

std::optional<Target> ParseUrl(const std::string& url) {
  const auto scheme = url.find("://");
  if (scheme == std::string::npos) return std::nullopt;
  const std::string kind = url.substr(0, scheme);
  if (kind != "http" && kind != "https") return std::nullopt;
  // The search starts past "://", or its own slashes would be taken for the path.
  const auto slash = url.find('/', scheme + 3);
  Target t{url.substr(0, slash), slash == std::string::npos ? "/" : url.substr(slash)};
  if (t.origin.size() == scheme + 3) return std::nullopt;
  if (!t.path.ends_with("/")) t.path += "/";
  return t;
}

void Usage() {
  std::fprintf(stderr,
               "usage: vartola-lista add NAME COUNTRY LENGTH CODE [--url URL]\n"
               "       vartola-lista add --from FOLDER [--url URL]\n");
}

// Sends one result; prints what the list answered. True when it is on the list.
bool Send(const Target& target, const std::string& name, const std::string& country,
          int centimetres, const std::string& code) {
  httplib::Client client(target.origin);
  client.set_connection_timeout(5, 0);
  client.set_read_timeout(10, 0);
  // The country travels as a JSON string though it is a number, the length as a bare number.
  const std::string body = "{\"name\":" + JsonString(name) + ",\"country\":" + JsonString(country) +
                           ",\"centimetres\":" + std::to_string(centimetres) +
                           ",\"code\":" + JsonString(code) + "}";
  const auto res = client.Post(target.path + "api/tulos", body, "application/json");
  const std::string what = name + " " + MetresText(centimetres) + " m " + code;
  // Empty only when no HTTP answer came at all; a refusal by status goes on to the code below.
  if (!res) {
    std::printf("%s: ei yhteyttä listaan (%s)\n", what.c_str(),
                httplib::to_string(res.error()).c_str());
    return false;
  }
  if (res->status == 201) {
    const auto fields = ReadFlatObject(res->body);
    std::printf("%s: lisätty, sija %s\n", what.c_str(),
                fields && fields->count("place") ? fields->at("place").c_str() : "?");
    return true;
  }
  const auto fields = ReadFlatObject(res->body);
  const std::string message = fields && fields->count("error")
                                  ? fields->at("error")
                                  : "vastaus " + std::to_string(res->status);
  std::printf("%s: %s\n", what.c_str(), message.c_str());
  // A 409 prints the list's words but counts as done, so a folder sent twice can still end with
  // status 0.
  return res->status == 409;
}

// A country by its number or its name in the game.
std::optional<std::string> CountryNumber(const std::string& text) {
  // The number must be written as to_string writes it, so "3" is found and "03" is not. A name is
  // compared after Upper, and either way the number's text is returned, ready for Send.
  for (int c = 0; c <= kMaxCountry; ++c) {
    const std::string number = std::to_string(c);
    if (text == number || Upper(text) == kCountryList[static_cast<std::size_t>(c)]) return number;
  }
  return std::nullopt;
}

int FromFolder(const Target& target, const std::string& folder) {
  const std::string path = folder + "/" + std::string(peli::kTopListFileName);
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "vartola-lista: %s: cannot read\n", path.c_str());
    return 1;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  int status = 0, sent = 0;
  for (const auto& e : peli::ParseTopList(bytes.str())) {
    // Compared before the change to UTF-8, on the bytes as the file has them.
    if (e.name == kComputerName) continue;
    // An entry passed over here is neither counted as sent nor a failure: a file with only such
    // entries ends with the "nothing to send" line and status 0.
    if (!peli::ReadCheckCode(e.code)) {
      std::printf("%s %s m: vanha tarkistuskoodi, ei lähetetty\n", Utf8FromCp437(e.name).c_str(),
                  MetresText(e.length_cm).c_str());
      continue;
    }
    ++sent;
    if (!Send(target, Utf8FromCp437(e.name), std::to_string(e.country), e.length_cm,
              peli::GroupedCode(e.code))) {
      // One failure marks the whole run, but the entries after it are still sent.
      status = 1;
    }
  }
  if (sent == 0) std::printf("%s: ei lähetettäviä tuloksia\n", path.c_str());
  return status;
}

}  // namespace

int AddCommand(const std::vector<std::string>& args) {
  std::vector<std::string> plain;
  std::string url = kDefaultUrl, folder;
  bool from = false;
  for (std::size_t k = 0; k < args.size(); ++k) {
    // An option that is the last word has no value, so it falls to the next branch and gives the
    // usage. When an option is repeated, the last value holds.
    if ((args[k] == "--url" || args[k] == "--from") && k + 1 < args.size()) {
      (args[k] == "--url" ? url : folder) = args[k + 1];
      from = from || args[k] == "--from";
      ++k;
    } else if (args[k].starts_with("--")) {
      Usage();
      return 2;
    } else {
      plain.push_back(args[k]);
    }
  }
  const auto target = ParseUrl(url);
  if (!target) {
    std::fprintf(stderr, "vartola-lista: %s: not an http:// or https:// address\n", url.c_str());
    return 2;
  }
  if (from) {
    if (!plain.empty()) {
      Usage();
      return 2;
    }
    return FromFolder(*target, folder);
  }
  if (plain.size() != 4) {
    Usage();
    return 2;
  }
  const auto country = CountryNumber(plain[1]);
  if (!country) {
    std::fprintf(stderr, "vartola-lista: %s: a country number 0 to 10 or its name\n",
                 plain[1].c_str());
    return 2;
  }
  const auto centimetres = CentimetresOf(plain[2]);
  if (!centimetres) {
    std::fprintf(stderr, "vartola-lista: %s: the length in metres, like 84,12\n", plain[2].c_str());
    return 2;
  }
  // The name and the code go on as typed; what is wrong with them comes back in the list's answer.
  return Send(*target, plain[0], *country, *centimetres, plain[3]) ? 0 : 1;
}

}  // namespace vartola::lista
