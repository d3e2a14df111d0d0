#include "lista/service.h"

#include <ctime>

#include "lista/json.h"
#include "lista/pages.h"
#include "lista/throw_page.h"

namespace vartola::lista {

namespace {

constexpr const char* kHtml = "text/html; charset=utf-8";
constexpr const char* kJson = "application/json; charset=utf-8";

std::string NowIso() {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
  return text;
}

void SafeHeaders(httplib::Response& res) {
  if (res.has_header("Content-Security-Policy")) return;
  res.set_header("X-Content-Type-Options", "nosniff");
  res.set_header("Content-Security-Policy",
                 "default-src 'none'; img-src 'self'; style-src 'unsafe-inline'; "
                 "form-action 'self'; frame-ancestors 'none'; base-uri 'none'");
  res.set_header("Referrer-Policy", "no-referrer");
}

bool IsApi(const httplib::Request& req) {
  return req.path.starts_with("/api/");
}

}  // namespace

Service::Service(Store& store, Replayer replay, int tries_per_minute)
    : store_(store), replay_(std::move(replay)), limit_(tries_per_minute) {}

std::shared_ptr<const Service::Kept> Service::Current() {
  // The generation is read first: a change during the reading makes the
  // next request read again.
  const std::uint64_t generation = store_.Generation();
  {
    std::lock_guard lock(kept_mutex_);
    if (kept_ && kept_->generation == generation) return kept_;
  }
  auto kept = std::make_shared<Kept>();
  kept->generation = generation;
  kept->list = store_.List();
  kept->page = ListPage(kept->list);
  kept->json = ListJson(kept->list);
  std::lock_guard lock(kept_mutex_);
  kept_ = kept;
  return kept;
}

std::variant<Entry, Refused> Service::Add(const Sent& sent, const std::string& address) {
  if (!limit_.Try(address)) return RefusalOf(Refusal::TooManyTries);
  auto verified = Verify(sent, replay_);
  if (std::holds_alternative<Refused>(verified)) return verified;
  Entry entry = std::get<Entry>(verified);
  entry.added = NowIso();
  if (store_.Add(entry) == Added::AlreadyThere) return RefusalOf(Refusal::AlreadyThere);
  entry.place = store_.PlaceOf(entry.centimetres);
  return entry;
}

void Service::FormPost(const httplib::Request& req, httplib::Response& res) {
  Sent sent;
  sent.name = req.get_param_value("nimi");
  sent.country = req.get_param_value("maa");
  sent.length = req.get_param_value("pituus");
  sent.code = req.get_param_value("koodi");
  const auto result = Add(sent, req.remote_addr);
  if (const auto* refused = std::get_if<Refused>(&result)) {
    res.status = refused->status;
    res.set_content(FormPage(sent, refused->message), kHtml);
    return;
  }
  res.status = 201;
  res.set_content(AddedPage(std::get<Entry>(result)), kHtml);
}

void Service::ApiPost(const httplib::Request& req, httplib::Response& res) {
  const auto fields = ReadFlatObject(req.body);
  if (!fields) {
    res.status = 400;
    res.set_content(ErrorJson("Lähetys ei ole JSON-olio, jossa on kentät name, country, "
                              "centimetres ja code."),
                    kJson);
    return;
  }
  const auto field = [&](const char* name) {
    const auto it = fields->find(name);
    return it == fields->end() ? std::string() : it->second;
  };
  Sent sent{field("name"), field("country"), field("centimetres"), field("code"), true};
  const auto result = Add(sent, req.remote_addr);
  if (const auto* refused = std::get_if<Refused>(&result)) {
    res.status = refused->status;
    res.set_content(ErrorJson(refused->message), kJson);
    return;
  }
  res.status = 201;
  res.set_content(EntryJson(std::get<Entry>(result)), kJson);
}

void Service::Install(httplib::Server& server) {
  server.set_payload_max_length(kMaxBodyBytes);
  server.set_read_timeout(5, 0);
  server.set_write_timeout(5, 0);
  server.set_keep_alive_max_count(1000);
  // Small answers go out at once, not after the peer's delayed ACK.
  server.set_tcp_nodelay(true);

  server.Get("/", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(Current()->page, kHtml);
  });
  server.Get("/api/lista", [this](const httplib::Request&, httplib::Response& res) {
    res.set_content(Current()->json, kJson);
  });
  server.Get("/maat", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(CountriesPage(), kHtml);
  });
  server.Get(R"(/maa/(\d{1,2}))", [this](const httplib::Request& req, httplib::Response& res) {
    const int country = std::stoi(req.matches[1]);
    if (country > 10) {
      res.status = 404;
      return;
    }
    res.set_content(CountryPage(Current()->list, country), kHtml);
  });
  server.Get("/pelaaja", [this](const httplib::Request& req, httplib::Response& res) {
    const std::string name = req.get_param_value("nimi");
    if (name.empty() || name.size() > kMaxFieldBytes) {
      res.status = 404;
      return;
    }
    res.set_content(PlayerPage(Current()->list, name), kHtml);
  });
  server.Get(
      R"(/heitto/([^/]{1,64}))", [this](const httplib::Request& req, httplib::Response& res) {
        const auto kept = Current();
        const ThrowAnswer answer = AnswerThrow(req.matches[1].str(), [&](const std::string& code) {
          for (const Entry& e : kept->list) {
            if (e.code == code) return std::optional<Entry>(e);
          }
          return std::optional<Entry>();
        });
        res.status = answer.status;
        if (!answer.location.empty()) res.set_header("Location", answer.location);
        if (!answer.html.empty()) res.set_content(answer.html, kHtml);
      });
  server.Get("/lisaa", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(FormPage(Sent{}, ""), kHtml);
  });
  server.Post("/lisaa",
              [this](const httplib::Request& req, httplib::Response& res) { FormPost(req, res); });
  server.Post("/api/tulos",
              [this](const httplib::Request& req, httplib::Response& res) { ApiPost(req, res); });
  server.Get("/logo.png", [](const httplib::Request&, httplib::Response& res) {
    res.set_header("Cache-Control", "max-age=86400");
    res.set_content(std::string(LogoPng()), "image/png");
  });

  server.set_post_routing_handler(
      [](const httplib::Request&, httplib::Response& res) { SafeHeaders(res); });
  server.set_error_handler(httplib::Server::HandlerWithResponse([](const httplib::Request& req,
                                                                   httplib::Response& res) {
    if (!res.body.empty()) return httplib::Server::HandlerResponse::Unhandled;
    std::string message = "Sivua ei löydy.";
    if (res.status == 413)
      message = RefusalOf(Refusal::BodyTooLarge).message;
    else if (res.status == 400)
      message = "Pyyntö ei kelpaa.";
    else if (res.status != 404)
      message = "Pyyntöä ei voitu käsitellä.";
    if (IsApi(req)) {
      res.set_content(ErrorJson(message), kJson);
    } else {
      res.set_content(MessagePage(res.status == 404 ? "EI LÖYDY" : "EI KELPAA", message), kHtml);
    }
    SafeHeaders(res);
    return httplib::Server::HandlerResponse::Handled;
  }));
  server.set_exception_handler(
      [](const httplib::Request& req, httplib::Response& res, std::exception_ptr) {
        res.status = 500;
        const std::string message = "Tulosluettelo ei juuri nyt vastaa. Yritä myöhemmin.";
        if (IsApi(req)) {
          res.set_content(ErrorJson(message), kJson);
        } else {
          res.set_content(MessagePage("VIKA", message), kHtml);
        }
      });
}

}  // namespace vartola::lista
