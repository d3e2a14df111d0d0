/*
 * Takes a parsed request to a finished response. Handle calls Dispatch, which walks the route
 * table and runs the handler of the first entry whose path and method both match. The reading
 * handlers build their answers from what kept_.Current() returns, while both POST handlers go
 * through Add, the one place here that changes the list. A handler may return a bare error status
 * or throw: Handle turns either into a full page or JSON, then sees to the common headers.
 */
#include "lista/service.h"

#include <cstdio>
#include <ctime>

#include "lista/form_guard.h"
#include "lista/json.h"
#include "lista/list_answers.h"
#include "lista/pages.h"
#include "lista/throw_page.h"

namespace vartola::lista {

namespace {

// A 304 returns before Content, so it carries its headers but no body; Handle fills empty bodies
// only from status 400 up, and so leaves it alone.
http::Response Answered(const Answer& answer) {
  http::Response res;
  res.status = answer.status;
  for (const auto& [name, value] : answer.headers) res.Set(name, value);
  if (answer.status == 304) return res;
  res.Content(answer.body, answer.content_type);
  return res;
}

// The values go in by position, so their order must stay that of Asked's members. A missing
// If-None-Match becomes empty text.
Asked AskedOf(const http::Request& req) {
  return {req.Param("sivu"), req.Param("alku"), req.Param("maara"), req.Param("nimi"),
          req.Header("If-None-Match").value_or("")};
}

std::string NowIso() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  // gmtime_r fills a tm of the caller's own; plain gmtime shares one between threads, and requests
  // run on several workers. The text, such as 2027-01-04T06:50:00Z, takes 20 characters and its
  // terminator.
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void SafeHeaders(http::Response& res) {
  // The policy header doubles as the mark that this has run: an answer from ErrorAnswer passes
  // here again in Handle and is left as it is. A handler that sets its own policy therefore gets
  // none of these three headers.
  if (res.Header("Content-Security-Policy")) return;
  res.Set("X-Content-Type-Options", "nosniff");
  res.Set("Content-Security-Policy",
          "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; "
          "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
  res.Set("Referrer-Policy", "no-referrer");
}

bool IsApi(const http::Request& req) {
  return req.path.starts_with("/api/");
}

// Text from outside on one log line: control bytes as \xNN.
std::string LogText(std::string_view text) {
  std::string out;
  for (const unsigned char c : text) {
    // The backslash is escaped too, so that an escape in the log can't be mistaken for sent text:
    // a newline gives \x0A, while those four characters typed by a client give \x5Cx0A. Bytes from
    // 128 up pass, which keeps UTF-8 names readable; the unsigned type keeps them from comparing
    // as negative.
    if (c < 32 || c == 127 || c == '\\') {
      char escape[8];
      std::snprintf(escape, sizeof escape, "\\x%02X", c);
      out += escape;
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// One whole line at once, so that lines of many threads never mix.
void LogLine(const std::string& line) {
  std::string text = "vartola-lista: ";
  text += line;
  text += '\n';
  std::fputs(text.c_str(), stderr);
}

}  // namespace

// Every route of the service, in one place.
const Service::Route Service::kRoutes[] = {
    {"GET", "/", false, &Service::GetList},
    {"GET", "/api/lista", false, &Service::GetApiList},
    {"GET", "/maat", false, &Service::GetCountries},
    {"GET", "/maa/", true, &Service::GetCountry},
    {"GET", "/pelaaja", false, &Service::GetPlayer},
    {"GET", "/heitto/", true, &Service::GetThrow},
    {"GET", "/lisaa", false, &Service::GetForm},
    {"POST", "/lisaa", false, &Service::PostForm},
    {"POST", "/api/tulos", false, &Service::PostApi},
    {"GET", "/logo.png", false, &Service::GetLogo},
};

Service::Service(Store& store, Replayer replay, int tries_per_minute)
    : replay_(std::move(replay)), limit_(tries_per_minute), kept_(store) {}

std::variant<Entry, Refused> Service::Add(const Sent& sent, const std::string& address) {
  // The limit is asked before Verify, so an address over it costs no checking, and results that
  // later prove bad have passed through the limit as well.
  if (!limit_.Try(address)) return RefusalOf(Refusal::TooManyTries);
  auto verified = Verify(sent, replay_);
  if (std::holds_alternative<Refused>(verified)) return verified;
  Entry entry = std::get<Entry>(verified);
  // The time must be set before kept_.Add, which takes the entry; the place is known only from its
  // result. No place means the result was there already.
  entry.added = NowIso();
  const auto place = kept_.Add(entry);
  if (!place) return RefusalOf(Refusal::AlreadyThere);
  entry.place = *place;
  LogLine("added " + LogText(entry.name) + ", country " + std::to_string(entry.country) + ", " +
          MetresText(entry.centimetres) + " m, code " + entry.code + ", place " +
          std::to_string(entry.place) + ", from " + LogText(address));
  return entry;
}

http::Response Service::Handle(const http::Request& req) {
  http::Response res;
  try {
    res = Dispatch(req);
  } catch (const StoreError& e) {
    // The exception's text goes to the log alone; the client gets the fixed message for the
    // status, and whatever the handler had begun is replaced.
    LogLine("the store failed: " + LogText(e.what()));
    res = ErrorAnswer(req, 503);
    res.Set("Retry-After", std::to_string(kRetryAfterSeconds));
  } catch (const std::exception& e) {
    LogLine("a request failed: " + LogText(e.what()));
    res = ErrorAnswer(req, 500);
  }
  // Bare statuses get their body here. POST /maat, for example, leaves Dispatch as an empty 405
  // with Allow "GET, HEAD"; ErrorAnswer builds a new response, so the earlier headers are saved
  // first and set again on it.
  if (res.body.empty() && res.status >= 400) {
    const auto headers = res.headers;
    res = ErrorAnswer(req, res.status);
    for (const auto& [name, value] : headers) res.Set(name, value);
  }
  if (!res.Header("Date")) res.Set("Date", http::HttpDate());
  SafeHeaders(res);
  return res;
}

http::Response Service::Dispatch(const http::Request& req) {
  // HEAD is answered as GET; the server leaves out the body.
  const std::string_view method = req.method == "HEAD" ? "GET" : std::string_view(req.method);
  // Gathers the methods of entries whose path fits but whose method doesn't: PUT /lisaa gives
  // "GET, HEAD, POST". Still empty after the loop, it means that no path fitted, hence 404 rather
  // than 405.
  std::string allowed;
  for (const Route& route : kRoutes) {
    const bool matches = route.prefix ? req.path.starts_with(route.path) : req.path == route.path;
    if (!matches) continue;
    if (route.method == method) {
      // For a prefix route this is what follows the prefix: "/heitto/AB" gives "AB". An exact
      // route gets empty text. It is a view into req.path, valid only while the request lives.
      const std::string_view rest =
          std::string_view(req.path).substr(route.prefix ? route.path.size() : req.path.size());
      return (this->*route.handler)(req, rest);
    }
    if (!allowed.empty()) allowed += ", ";
    allowed += route.method;
    if (route.method == "GET") allowed += ", HEAD";
  }
  http::Response res;
  res.status = allowed.empty() ? 404 : 405;
  if (!allowed.empty()) res.Set("Allow", allowed);
  return res;
}

http::Response Service::ErrorAnswer(const http::Request& req, int status) {
  std::string message = "Pyyntöä ei voitu käsitellä.";
  if (status == 404 || status == 405)
    message = "Sivua ei löydy.";
  else if (status == 413)
    message = RefusalOf(Refusal::BodyTooLarge).message;
  else if (status == 400 || status == 431 || status == 414)
    message = "Pyyntö ei kelpaa.";
  else if (status == 408)
    message = "Pyyntö ei tullut perille ajoissa.";
  else if (status == 500 || status == 503)
    message = "Tulosluettelo ei juuri nyt vastaa. Yritä myöhemmin.";
  http::Response res;
  res.status = status;
  // The path alone decides the form, so a request refused before its path was read gets the HTML
  // page.
  if (IsApi(req)) {
    res.Content(ErrorJson(message), kJson);
  } else {
    const char* heading = status == 404 || status == 405 ? "EI LÖYDY"
                          : status >= 500                ? "VIKA"
                                                         : "EI KELPAA";
    res.Content(MessagePage(heading, message), kHtml);
  }
  // Needed here as well as in Handle, since the server sends its own refusals without passing
  // through Handle.
  SafeHeaders(res);
  return res;
}

http::Response Service::GetList(const http::Request& req, std::string_view) {
  return Answered(ListAnswer(*kept_.Current(), AskedOf(req)));
}

http::Response Service::GetApiList(const http::Request& req, std::string_view) {
  return Answered(ListJsonAnswer(*kept_.Current(), AskedOf(req)));
}

http::Response Service::GetCountries(const http::Request&, std::string_view) {
  http::Response res;
  res.Content(CountriesPage(), kHtml);
  return res;
}

http::Response Service::GetCountry(const http::Request& req, std::string_view rest) {
  http::Response res;
  // At most two digits, so stoi can neither throw nor overflow. "07" reads as 7; "", "123" and
  // "1a" become -1 and, like "11", end as 404.
  const bool digits = !rest.empty() && rest.size() <= 2 &&
                      rest.find_first_not_of("0123456789") == std::string_view::npos;
  const int country = digits ? std::stoi(std::string(rest)) : -1;
  if (country < 0 || country > 10) {
    res.status = 404;
    return res;
  }
  return Answered(CountryAnswer(*kept_.Current(), country, AskedOf(req)));
}

http::Response Service::GetPlayer(const http::Request& req, std::string_view) {
  return Answered(PlayerAnswer(*kept_.Current(), AskedOf(req)));
}

http::Response Service::GetThrow(const http::Request&, std::string_view rest) {
  // Every accepted result has its page, not only the ranked bests.
  const auto kept = kept_.Current();
  // The lambda looks codes up in the list held by the local above, so one answer uses one list
  // even if a result is added meanwhile.
  const ThrowAnswer answer =
      AnswerThrow(rest, [&](const std::string& code) { return kept->OfCode(code); });
  http::Response res;
  res.status = answer.status;
  if (!answer.location.empty()) res.Set("Location", answer.location);
  if (!answer.html.empty()) res.Content(answer.html, kHtml);
  return res;
}

http::Response Service::GetForm(const http::Request& req, std::string_view) {
  http::Response res;
  // One token for the browser's every form, so that two open forms both work.
  std::string token = TokenOfCookies(req.Header("Cookie").value_or(""));
  // A cookie's token is reused only if it is exactly 32 lower-case hex digits; other text from the
  // Cookie header is dropped here and never reaches the page or the new cookie.
  if (token.size() != 32 || token.find_first_not_of("0123456789abcdef") != std::string::npos) {
    token = NewFormToken();
  }
  // Cookie and form must carry the same token, because PostForm hands both to OwnFormPost. The
  // page holds this browser's token, hence no-store.
  res.Set("Set-Cookie", FormCookie(token));
  res.Set("Cache-Control", "no-store");
  res.Content(FormPage(Sent{}, "", token), kHtml);
  return res;
}

http::Response Service::PostForm(const http::Request& req, std::string_view) {
  const auto type = req.Header("Content-Type").value_or("");
  // A body of another type is not parsed: all fields, the token included, are then empty.
  const http::Fields fields = type.starts_with("application/x-www-form-urlencoded")
                                  ? http::FormFields(req)
                                  : http::Fields{};
  Sent sent;
  sent.name = http::FieldOf(fields, "nimi");
  sent.country = http::FieldOf(fields, "maa");
  sent.length = http::FieldOf(fields, "pituus");
  sent.code = http::FieldOf(fields, "koodi");
  const std::string token = http::FieldOf(fields, kFormField);
  http::Response res;
  // Checked ahead of Add, so a post refused here uses up none of the address's tries. Each refusal
  // shows the form again with the sent values filled in.
  if (!OwnFormPost(req.Header("Sec-Fetch-Site").value_or(""), req.Header("Cookie").value_or(""),
                   token)) {
    const Refused refused = RefusalOf(Refusal::CrossSite);
    res.status = refused.status;
    res.Content(FormPage(sent, refused.message, token), kHtml);
    return res;
  }
  const auto result = Add(sent, req.client);
  if (const auto* refused = std::get_if<Refused>(&result)) {
    res.status = refused->status;
    res.Content(FormPage(sent, refused->message, token), kHtml);
    return res;
  }
  res.status = 201;
  res.Content(AddedPage(std::get<Entry>(result)), kHtml);
  return res;
}

http::Response Service::PostApi(const http::Request& req, std::string_view) {
  http::Response res;
  // Another site's page may post a form whose text reads as JSON: a browser
  // that says so is refused. Tools send no such header.
  const std::string site = req.Header("Sec-Fetch-Site").value_or("");
  // Passes a missing header, "same-origin" and "none"; "same-site" and "cross-site" are refused.
  // No form token is asked for on this route.
  if (!site.empty() && site != "same-origin" && site != "none") {
    const Refused refused = RefusalOf(Refusal::CrossSite);
    res.status = refused.status;
    res.Content(ErrorJson(refused.message), kJson);
    return res;
  }
  const auto fields = ReadFlatObject(req.body);
  if (!fields) {
    res.status = 400;
    res.Content(ErrorJson("Lähetys ei ole JSON-olio, jossa on kentät name, country, "
                          "centimetres ja code."),
                kJson);
    return res;
  }
  // A missing field becomes empty text and is left for Verify to judge.
  const auto field = [&](const char* name) {
    const auto it = fields->find(name);
    return it == fields->end() ? std::string() : it->second;
  };
  // Filled by position, in the order of Sent's members; the last one is true only here, as
  // PostForm leaves it at its default.
  Sent sent{field("name"), field("country"), field("centimetres"), field("code"), true};
  const auto result = Add(sent, req.client);
  if (const auto* refused = std::get_if<Refused>(&result)) {
    res.status = refused->status;
    res.Content(ErrorJson(refused->message), kJson);
    return res;
  }
  res.status = 201;
  res.Content(EntryJson(std::get<Entry>(result)), kJson);
  return res;
}

http::Response Service::GetLogo(const http::Request&, std::string_view) {
  http::Response res;
  // 86400 seconds: a browser may reuse the picture for a day without asking again.
  res.Set("Cache-Control", "max-age=86400");
  res.Content(std::string(LogoPng()), "image/png");
  return res;
}

}  // namespace vartola::lista
