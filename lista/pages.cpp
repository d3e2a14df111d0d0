/*
 * Builds the site's pages as strings of HTML. PageNumber reads the page asked for and PageRows
 * cuts a list down to it; a builder such as ListPage or PlayerPage makes a body from a heading,
 * Table and Pager, and Page puts the common frame around it. The functions keep no state between
 * calls. Text is encoded where it enters a body: with Escaped for HTML, and with UrlEncoded where
 * it becomes part of a link.
 */
#include "lista/pages.h"

#include <algorithm>

#include "lista/form_guard.h"
#include "lista/kept_list.h"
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
div.table { overflow-x: auto; }
table { border-collapse: collapse; margin: 0 auto; }
th { color: #ffff55; text-align: left; padding: 0.2em 0.8em; }
td { padding: 0.2em 0.8em; }
td.name { color: #ffffff; }
td.length { color: #55ffff; text-align: right; }
td.place { color: #ffff55; text-align: right; }
p.note { max-width: 48em; margin: 1em auto; }
p.refusal { color: #ffffff; background: #aa0000; padding: 0.6em; text-align: center; }
p.added { color: #000000; background: #55ff55; padding: 0.6em; text-align: center; }
form { margin: 0 auto; max-width: 26em; }
nav.pages { margin-top: 1em; }
label { display: block; margin-top: 0.8em; color: #ffff55; }
input, select { font: inherit; width: 100%; box-sizing: border-box; background: #000000; color: #ffffff;
                border: 1px solid #aaaaaa; padding: 0.2em; }
button { font: inherit; margin-top: 1em; background: #ffff55; color: #0000aa; border: 0;
         padding: 0.3em 1em; }
@media (max-width: 40em) {
  body { padding: 0.5em; font-size: 14px; }
  th, td { padding: 0.2em 0.3em; }
  th.timing, td.timing, th.date, td.date { display: none; }
  td.name { overflow-wrap: anywhere; }
}
)";

}  // namespace

// Only the title is escaped here. The body goes in as markup, so its builder must already have
// escaped any text from outside.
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

std::string Table(const std::vector<Entry>& rows) {
  if (rows.empty()) return "<p class=\"note\">Listalla ei ole vielä tuloksia.</p>\n";
  // The cells below must keep the order of these seven headings. The timing and date classes stand
  // on both th and td, because the stylesheet hides those columns on narrow screens and the others
  // would shift if only one were hidden.
  std::string out =
      "<div class=\"table\"><table>\n<tr><th>Sija</th><th>Nimi</th><th>Maa</th><th>Pituus</th>"
      "<th>Tuuli</th><th class=\"timing\">Ajoitus</th><th class=\"date\">Päivä</th></tr>\n";
  for (const Entry& e : rows) {
    out += "<tr><td class=\"place\">";
    out += e.place > 0 ? std::to_string(e.place) + "." : "–";
    // The name needs two encodings: in the link A&B becomes A%26B, so that it stays one query
    // value, while the visible text goes through Escaped.
    out += "</td><td class=\"name\"><a href=\"/pelaaja?nimi=" + UrlEncoded(e.name) + "\">" +
           Escaped(e.name) + "</a></td><td><a href=\"/maa/" + std::to_string(e.country) + "\">" +
           CountryName(e.country) + "</a></td><td class=\"length\"><a href=\"/heitto/" +
           UrlEncoded(e.code) + "\">" + MetresText(e.centimetres) + " m</a></td><td>" +
           WindText(e.wind_tenths) +
           " m/s</td><td class=\"timing\" title=\"vauhdinoton ja kaaren tikit\">" +
           std::to_string(e.n1) + " / " + std::to_string(e.n2) + "</td><td class=\"date\">" +
           Escaped(e.added.substr(0, 10)) + "</td></tr>\n";
  }
  return out + "</table></div>\n";
}

// Links to the pages before and after; `base` is the page's own address
// with its query so far ("/?" or "/pelaaja?nimi=X&").
std::string Pager(PageAt at, const std::string& base) {
  if (at.pages <= 1) return "";
  // The base must end in ? or &, since sivu= is added straight after it. With base /maa/7? on page
  // 2 of 3 the links are /maa/7?sivu=1, marked prev, and /maa/7?sivu=3, marked next.
  const auto link = [&](int page, const char* text) {
    return "<a href=\"" + Escaped(base) + "sivu=" + std::to_string(page) + "\" rel=\"" +
           (page < at.page ? "prev" : "next") + "\">" + text + "</a>";
  };
  std::string out = "<nav class=\"pages\">";
  if (at.page > 1) out += link(at.page - 1, "« edellinen") + " ";
  out += "sivu ";
  out += std::to_string(at.page);
  out += " / ";
  out += std::to_string(at.pages);
  if (at.page < at.pages) {
    out += " ";
    out += link(at.page + 1, "seuraava »");
  }
  return out + "</nav>\n";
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

// Works byte by byte and keeps only ASCII letters, digits and - _ . ~ as they are; a space becomes
// %20, not a plus sign.
std::string UrlEncoded(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : text) {
    // Without the cast a byte above 127 would be negative where char is signed, and the shift
    // below would index before kHex. Ä in UTF-8 is the bytes C3 and 84; C3 splits into 12 and 3,
    // and the whole letter becomes %C3%84.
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

// One pass over the input, so the & of an entity it writes is not escaped again; calling it twice
// on the same text would do that. The characters it replaces are ASCII, and the bytes of a longer
// UTF-8 character are all above 127, so such characters pass through whole.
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

// Callers put the result into HTML without Escaped, so the names in kCountryList must hold no
// markup characters. kMaxCountry is itself a valid number; anything outside the range gives a
// question mark instead of a read past the list.
std::string CountryName(int country) {
  if (country < 0 || country > kMaxCountry) return "?";
  return std::string(kCountryList[static_cast<std::size_t>(country)]);
}

// Rounds up: were kPageRows 100, then 100 rows would give 199 / 100 = 1 page and 101 rows 200 /
// 100 = 2. No rows would give 0 by the same sum, so that case is set to 1.
int PageCount(std::size_t rows) {
  return rows == 0 ? 1 : static_cast<int>((rows + kPageRows - 1) / kPageRows);
}

// Page 1 of an empty list passes the check and gives an empty vector, not nullopt. The check also
// keeps first within the list. With 100 rows a page, page 3 of 250 rows would run from 200 to
// min(250, 300) = 250.
std::optional<std::vector<Entry>> PageRows(const std::vector<Entry>& rows, int page) {
  if (page < 1 || page > PageCount(rows.size())) return std::nullopt;
  const auto first = static_cast<std::size_t>(page - 1) * kPageRows;
  const auto last = std::min(rows.size(), first + kPageRows);
  return std::vector<Entry>(rows.begin() + static_cast<std::ptrdiff_t>(first),
                            rows.begin() + static_cast<std::ptrdiff_t>(last));
}

// No number sent means the first page. The upper end is not checked here; PageRows does that.
std::optional<int> PageNumber(const std::string& text) {
  if (text.empty()) return 1;
  // Nine digits are at most 999999999, which fits an int, so stoi cannot throw. Signs and spaces
  // are refused too; 0 passes here and is refused below.
  if (text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  const int page = std::stoi(text);
  if (page < 1) return std::nullopt;
  return page;
}

std::string ListPage(const std::vector<Entry>& rows, PageAt at) {
  return Page("Virallinen tulosluettelo", "<h1>VIRALLINEN TULOSLUETTELO</h1>\n" + Table(rows) +
                                              Pager(at, "/?") + kWhatItProves);
}

std::string CountryPage(const std::vector<Entry>& rows, int country, PageAt at) {
  return Page(CountryName(country), "<h1>" + CountryName(country) + "</h1>\n" + Table(rows) +
                                        Pager(at, "/maa/" + std::to_string(country) + "?"));
}

std::string CountriesPage() {
  std::string body = "<h1>MAITTAIN</h1>\n<table>\n";
  for (int c = 0; c <= kMaxCountry; ++c) {
    body +=
        "<tr><td><a href=\"/maa/" + std::to_string(c) + "\">" + CountryName(c) + "</a></td></tr>\n";
  }
  return Page("Maittain", body + "</table>\n");
}

// The title is passed plain, as Page escapes it. In the pager's base UrlEncoded turns an & in the
// name into %26, so the & added after it is the one that separates sivu.
std::string PlayerPage(const std::vector<Entry>& rows, const std::string& name, PageAt at) {
  return Page(name, "<h1>" + Escaped(name) + "</h1>\n" + Table(rows) +
                        Pager(at, "/pelaaja?nimi=" + UrlEncoded(name) + "&"));
}

std::string FormPage(const Sent& sent, const std::string& refusal, const std::string& token) {
  std::string body = "<h1>LISÄÄ TULOS</h1>\n";
  if (!refusal.empty())
    body += "<p class=\"refusal\" id=\"refusal\">" + Escaped(refusal) + "</p>\n";
  body +=
      "<p class=\"note\">Kun heitto on vähintään 80,00 m, peli näyttää sen tarkan pituuden ja "
      "tarkistuskoodin. Kirjoita ne tähän samalla nimellä ja maalla, joilla heitit.</p>\n"
      "<form method=\"post\" action=\"/lisaa\">\n<input type=\"hidden\" name=\"";
  body.append(kFormField).append("\" value=\"");
  body +=
      Escaped(token) +
      "\">\n"
      "<label for=\"nimi\">Nimi</label><input id=\"nimi\" name=\"nimi\" maxlength=\"16\" value=\"" +
      Escaped(sent.name) + "\">\n<label for=\"maa\">Maa</label><select id=\"maa\" name=\"maa\">\n";
  for (int c = 0; c <= kMaxCountry; ++c) {
    const std::string number = std::to_string(c);
    // Compared as text: a sent country of 07, or none, matches no option, and the browser then
    // shows the first one.
    body += "<option value=\"" + number + "\"" + (sent.country == number ? " selected" : "") + ">" +
            CountryName(c) + "</option>\n";
  }
  body +=
      "</select>\n<label for=\"pituus\">Pituus (m)</label><input id=\"pituus\" name=\"pituus\" "
      "maxlength=\"10\" placeholder=\"84,12\" value=\"" +
      Escaped(sent.length) +
      "\">\n<label for=\"koodi\">Tarkistuskoodi</label><input id=\"koodi\" name=\"koodi\" "
      "maxlength=\"20\" placeholder=\"2TCH5-HAV0G\" value=\"" +
      Escaped(sent.code) + "\">\n<button type=\"submit\" id=\"laheta\">Lähetä</button>\n</form>\n" +
      kWhatItProves;
  return Page("Lisää tulos", body);
}

// The place is printed as it stands, without Table's dash for 0, so it must be set before the
// call.
std::string AddedPage(const Entry& e) {
  return Page("Tulos lisätty",
              "<h1>TULOS LISÄTTY</h1>\n<p class=\"added\" id=\"added\">" + Escaped(e.name) + ", " +
                  CountryName(e.country) + ", " + MetresText(e.centimetres) + " m: sija " +
                  std::to_string(e.place) +
                  ".</p>\n<p class=\"note\"><a href=\"/\">Takaisin listalle</a></p>\n");
}

// Takes both texts plain: the heading is escaped here for the body and by Page for the title.
std::string MessagePage(const std::string& heading, const std::string& message) {
  return Page(heading, "<h1>" + Escaped(heading) + "</h1>\n<p class=\"refusal\" id=\"refusal\">" +
                           Escaped(message) + "</p>\n");
}

}  // namespace vartola::lista
