#include "lista/pages.h"

#include <algorithm>

#include "shared/players.h"

namespace vartola::lista {

namespace {

// The game's screen: blue ground, yellow headings, cyan lengths, grey text.
constexpr const char* kStyle = R"(
body { background: #0000aa; color: #aaaaaa; font-family: "DejaVu Sans Mono", monospace;
       margin: 0 auto; max-width: 60em; padding: 1em; }
img.logo { display: block; margin: 0 auto 1em; max-width: 100%; image-rendering: pixelated; }
h1, h2 { color: #ffff55; text-align: center; letter-spacing: 0.2em; }
a { color: #55ffff; }
nav { text-align: center; margin-bottom: 1em; }
nav a { margin: 0 0.6em; }
table { border-collapse: collapse; margin: 0 auto; }
th { color: #ffff55; text-align: left; padding: 0.2em 0.8em; }
td { padding: 0.2em 0.8em; }
td.name { color: #ffffff; }
td.length { color: #55ffff; text-align: right; }
td.place { color: #ffff55; text-align: right; }
p.note { max-width: 48em; margin: 1em auto; }
p.refusal { color: #ffffff; background: #aa0000; padding: 0.6em; text-align: center; }
p.added { color: #000000; background: #55ff55; padding: 0.6em; text-align: center; }
form { margin: 0 auto; width: 26em; }
label { display: block; margin-top: 0.8em; color: #ffff55; }
input, select { font: inherit; width: 100%; background: #000000; color: #ffffff;
                border: 1px solid #aaaaaa; padding: 0.2em; }
button { font: inherit; margin-top: 1em; background: #ffff55; color: #0000aa; border: 0;
         padding: 0.3em 1em; }
)";

}  // namespace

std::string Page(const std::string& title, const std::string& body) {
  return "<!DOCTYPE html>\n<html lang=\"fi\">\n<head>\n<meta charset=\"utf-8\">\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n<title>" +
         Escaped(title) + " – Vartola 2000</title>\n<style>" + kStyle +
         "</style>\n</head>\n<body>\n"
         "<a href=\"/\"><img class=\"logo\" src=\"/logo.png\" alt=\"VARTOLA 2000\"></a>\n"
         "<nav><a href=\"/\">Lista</a> <a href=\"/maat\">Maittain</a> "
         "<a href=\"/lisaa\">Lisää tulos</a></nav>\n" +
         body + "</body>\n</html>\n";
}

namespace {

// A page shows this many results at most; the JSON has them all.
constexpr std::size_t kPageRows = 1000;

std::string Table(const std::vector<Entry>& list, bool own_places) {
  if (list.empty()) return "<p class=\"note\">Listalla ei ole vielä tuloksia.</p>\n";
  std::string out =
      "<table>\n<tr><th>Sija</th><th>Nimi</th><th>Maa</th><th>Pituus</th><th>Tuuli</th>"
      "<th>Ajoitus</th><th>Päivä</th></tr>\n";
  const std::size_t shown = std::min(list.size(), kPageRows);
  for (std::size_t k = 0; k < shown; ++k) {
    const Entry& e = list[k];
    int place = e.place;
    if (own_places) {
      place = k > 0 && e.centimetres == list[k - 1].centimetres ? place : static_cast<int>(k) + 1;
    }
    out += "<tr><td class=\"place\">" + std::to_string(place) +
           ".</td><td class=\"name\"><a href=\"/pelaaja?nimi=" + UrlEncoded(e.name) + "\">" +
           Escaped(e.name) + "</a></td><td><a href=\"/maa/" + std::to_string(e.country) + "\">" +
           CountryName(e.country) + "</a></td><td class=\"length\"><a href=\"/heitto/" +
           UrlEncoded(e.code) + "\">" + MetresText(e.centimetres) + " m</a></td><td>" +
           WindText(e.wind_tenths) + " m/s</td><td title=\"vauhdinoton ja kaaren tikit\">" +
           std::to_string(e.n1) + " / " + std::to_string(e.n2) + "</td><td>" +
           Escaped(e.added.substr(0, 10)) + "</td></tr>\n";
  }
  out += "</table>\n";
  if (shown < list.size()) {
    out += "<p class=\"note\">Tässä " + std::to_string(shown) + " parasta; kaikki " +
           std::to_string(list.size()) +
           " tulosta ovat JSON-muodossa osoitteessa <a href=\"/api/lista\">/api/lista</a>.</p>\n";
  }
  return out;
}

constexpr const char* kWhatItProves =
    "<p class=\"note\">Tarkistuskoodi on heitto itse: sivu heittää jokaisen tuloksen uudelleen "
    "pelin omalla mallilla ennen kuin uskoo sen. Koodi todistaa, että pituus on se, minkä sen "
    "luvut antavat pelin mallissa, ja että koodi kuuluu tälle nimelle ja maalle. Se ei voi "
    "todistaa, että ihminen painoi näppäimiä: kuka tahansa koodin rakenteen tunteva voi "
    "kirjoittaa täydellisen heiton koodin. Pisin mahdollinen heitto on siksi huijaamisen raja, "
    "ja lista näyttää jokaisen tuloksen tuulen ja ajoituksen (vauhdinoton ja kaaren tikit), "
    "jotta jokainen voi arvioida itse.</p>\n";

}  // namespace

std::string UrlEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if ((b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || c == '-' ||
        c == '_' || c == '.' || c == '~') {
      out += c;
    } else {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 15];
    }
  }
  return out;
}

std::string Escaped(const std::string& utf8) {
  std::string out;
  out.reserve(utf8.size());
  for (const char c : utf8) {
    switch (c) {
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string CountryName(int country) {
  if (country < 0 || country > kMaxCountry) return "?";
  return std::string(kCountryList[static_cast<std::size_t>(country)]);
}

std::string ListPage(const std::vector<Entry>& list) {
  return Page("Virallinen tulosluettelo",
              "<h1>VIRALLINEN TULOSLUETTELO</h1>\n" + Table(list, false) + kWhatItProves);
}

std::string CountryPage(const std::vector<Entry>& list, int country) {
  std::vector<Entry> own;
  for (const Entry& e : list) {
    if (e.country == country) own.push_back(e);
  }
  return Page(CountryName(country), "<h1>" + CountryName(country) + "</h1>\n" + Table(own, true));
}

std::string CountriesPage() {
  std::string body = "<h1>MAITTAIN</h1>\n<table>\n";
  for (int c = 0; c <= kMaxCountry; ++c) {
    body +=
        "<tr><td><a href=\"/maa/" + std::to_string(c) + "\">" + CountryName(c) + "</a></td></tr>\n";
  }
  return Page("Maittain", body + "</table>\n");
}

std::string PlayerPage(const std::vector<Entry>& list, const std::string& name) {
  std::vector<Entry> own;
  for (const Entry& e : list) {
    if (e.name == name) own.push_back(e);
  }
  return Page(name, "<h1>" + Escaped(name) + "</h1>\n" + Table(own, false));
}

std::string FormPage(const Sent& sent, const std::string& refusal) {
  std::string body = "<h1>LISÄÄ TULOS</h1>\n";
  if (!refusal.empty())
    body += "<p class=\"refusal\" id=\"refusal\">" + Escaped(refusal) + "</p>\n";
  body +=
      "<p class=\"note\">Kun heitto on vähintään 80,00 m, peli näyttää sen tarkan pituuden ja "
      "tarkistuskoodin. Kirjoita ne tähän samalla nimellä ja maalla, joilla heitit.</p>\n"
      "<form method=\"post\" action=\"/lisaa\">\n"
      "<label for=\"nimi\">Nimi</label><input id=\"nimi\" name=\"nimi\" maxlength=\"16\" value=\"" +
      Escaped(sent.name) + "\">\n<label for=\"maa\">Maa</label><select id=\"maa\" name=\"maa\">\n";
  for (int c = 0; c <= kMaxCountry; ++c) {
    const std::string number = std::to_string(c);
    body += "<option value=\"" + number + "\"" + (sent.country == number ? " selected" : "") + ">" +
            CountryName(c) + "</option>\n";
  }
  body +=
      "</select>\n<label for=\"pituus\">Pituus (m)</label><input id=\"pituus\" name=\"pituus\" "
      "maxlength=\"8\" placeholder=\"84,12\" value=\"" +
      Escaped(sent.length) +
      "\">\n<label for=\"koodi\">Tarkistuskoodi</label><input id=\"koodi\" name=\"koodi\" "
      "maxlength=\"20\" placeholder=\"2TCH5-HAV0G\" value=\"" +
      Escaped(sent.code) + "\">\n<button type=\"submit\" id=\"laheta\">Lähetä</button>\n</form>\n" +
      kWhatItProves;
  return Page("Lisää tulos", body);
}

std::string AddedPage(const Entry& e) {
  return Page("Tulos lisätty",
              "<h1>TULOS LISÄTTY</h1>\n<p class=\"added\" id=\"added\">" + Escaped(e.name) + ", " +
                  CountryName(e.country) + ", " + MetresText(e.centimetres) + " m: sija " +
                  std::to_string(e.place) +
                  ".</p>\n<p class=\"note\"><a href=\"/\">Takaisin listalle</a></p>\n");
}

std::string MessagePage(const std::string& heading, const std::string& message) {
  return Page(heading, "<h1>" + Escaped(heading) + "</h1>\n<p class=\"refusal\" id=\"refusal\">" +
                           Escaped(message) + "</p>\n");
}

}  // namespace vartola::lista
