/*
 * Answers a request for one result's page. AnswerThrow reads the code, looks the result up through
 * the caller's function, flies the throw again with TraceFlight and passes both to ThrowPageBody,
 * which sets the heading, the drawing from FlightSvg and the list of numbers. The flight's figures
 * come from the trace; the name, country, wind and heading come from the stored entry. Distances
 * run from the foul line and heights from the ground, and SvgX and Frame::Y turn them into pixels.
 * Nothing is kept between calls.
 */
#include "lista/throw_page.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "lista/pages.h"
#include "lista/verify.h"
#include "peli/model/check_code.h"

namespace vartola::lista {

namespace {

constexpr double kTopPx = 56;     // room for the wind above the sky
// Must hold the lowest text, VIIVA, whose baseline is 36 pixels under the ground line.
constexpr double kGroundPx = 44;  // the marks' numbers under the ground line
constexpr double kRightPx = 24;

// A number as the page writes it, with a decimal comma.
std::string Decimal(double value, int decimals) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  std::string out = text;
  std::replace(out.begin(), out.end(), '.', ',');
  return out;
}

// A coordinate of the drawing.
std::string Px(double value) {
  // Keeps the decimal point, which SVG and CSS require, where Decimal puts a comma. FlightSvg
  // writes the animation's seconds with it too.
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

struct Frame {
  double width, height, ground_y;
  // SVG's y grows downwards, so a height is taken away from the ground line.
  double Y(double metres) const { return ground_y - metres * kSvgPixelsPerMetre; }
};

Frame FrameFor(const FlightTrace& t, double field_end_m) {
  // At least 25 m of sky, or the apex with 5 m to spare, rounded up. An apex of 22.3 m gives 28 m,
  // so the ground lies at 56 + 28 * 8 = 280 pixels.
  const double sky_m = std::max(25.0, std::ceil(t.apex.y_m + 5));
  const double ground_y = kTopPx + sky_m * kSvgPixelsPerMetre;
  return {SvgX(field_end_m) + kRightPx, ground_y + kGroundPx, ground_y};
}

// The wind's word as the game's meter says it.
std::string WindWords(int tenths) {
  // The word carries the sign, since -3 / 10 is 0 and would lose it: -3 becomes "VASTA 0,3 M/S".
  const int size = std::abs(tenths);
  const std::string value = std::to_string(size / 10) + "," + std::to_string(size % 10) + " M/S";
  return (tenths == 0 ? "TYYNI " : tenths > 0 ? "MYÖTÄ " : "VASTA ") + value;
}

std::string WindArrow(int tenths, double x) {
  std::string out = "<g class=\"tuuli\" id=\"wind\">";
  if (tenths != 0) {
    // Ten pixels a metre per second, pointing the way the air goes.
    const double length = std::max(12.0, std::abs(tenths) * 1.0);
    const double dir = tenths > 0 ? 1 : -1;
    const double y = 22, x0 = x - dir * length / 2, x1 = x + dir * length / 2;
    // The shaft ends 8 pixels short of the tip and the head is 12 long, so they overlap. With 30
    // tenths and x = 452 the shaft runs from 437 to 459 and the head from 455 to 467.
    out += "<line x1=\"" + Px(x0) + "\" y1=\"" + Px(y) + "\" x2=\"" + Px(x1 - dir * 8) +
           "\" y2=\"" + Px(y) + "\" stroke-width=\"4\"/>";
    out += "<polygon points=\"" + Px(x1) + "," + Px(y) + " " + Px(x1 - dir * 12) + "," + Px(y - 8) +
           " " + Px(x1 - dir * 12) + "," + Px(y + 8) + "\"/>";
  }
  out += "<text x=\"" + Px(x) + "\" y=\"48\" text-anchor=\"middle\">" + WindWords(tenths) +
         "</text></g>\n";
  return out;
}

// The path is given a pathLength of 1, so a dash of 1 covers it whole and moving the offset from 1
// to 0 draws it out. --aika is both that animation's length and the delay of .lopuksi, so the apex
// and landing marks appear once the path is done. A reader who asks for reduced motion gets the
// finished drawing at once.
constexpr const char* kSvgStyle =
    "<style>\n"
    "svg.lento { display: block; margin: 1em auto; max-width: 100%; height: auto; "
    "border: 2px solid #aaaaaa; font-family: \"DejaVu Sans Mono\", monospace; font-size: 13px; }\n"
    "svg.lento .taivas { fill: #000000; }\n"
    "svg.lento .kentta { fill: #00aa00; }\n"
    "svg.lento .viiva { stroke: #ffffff; stroke-width: 3; }\n"
    "svg.lento .merkki { stroke: #ffffff; stroke-width: 1; }\n"
    "svg.lento text { fill: #ffffff; }\n"
    "svg.lento .rata { fill: none; stroke: #ffff55; stroke-width: 2; stroke-linejoin: round; }\n"
    "svg.lento .irrotus { fill: #ff55ff; }\n"
    "svg.lento .huippu { fill: #55ffff; }\n"
    "svg.lento .alastulo { stroke: #ff5555; stroke-width: 3; }\n"
    "svg.lento .tuuli line { stroke: #55ffff; }\n"
    "svg.lento .tuuli polygon { fill: #55ffff; }\n"
    "svg.lento .tuuli text { fill: #55ffff; }\n"
    "@keyframes lento { from { stroke-dashoffset: 1; } }\n"
    "@keyframes esiin { from { opacity: 0; } }\n"
    "@media (prefers-reduced-motion: no-preference) {\n"
    "  svg.lento .rata { stroke-dasharray: 1; animation: lento var(--aika) linear backwards; }\n"
    "  svg.lento .lopuksi { animation: esiin 0.4s var(--aika) backwards; }\n"
    "}\n"
    "dl.luvut { display: grid; grid-template-columns: max-content max-content; gap: 0.2em 1.2em; "
    "width: max-content; margin: 1em auto; }\n"
    "dl.luvut dt { color: #ffff55; }\n"
    "dl.luvut dd { margin: 0; color: #ffffff; }\n"
    "</style>\n";

}  // namespace

// The foul line lies at 10 * 8 = 80 pixels, and 89.21 m at 793.68.
double SvgX(double metres) {
  return (metres + kSvgBehindLineM) * kSvgPixelsPerMetre;
}

std::string FlightSvg(const FlightTrace& t, int wind_tenths) {
  // Leaves at least 8 m beyond the landing and ends on a full ten: 89.21 m keeps the least field
  // of 100 m, 93.5 m gets 110.
  const double field_end_m = std::max(100.0, std::ceil((t.landing_x_m + 8) / 10) * 10);
  const Frame f = FrameFor(t, field_end_m);
  const std::string ground = Px(f.ground_y);
  // --aika is the flight time in seconds, so the path is drawn at the throw's own pace, but never
  // in under half a second.
  std::string out =
      "<svg class=\"lento\" id=\"flight\" xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
      Px(f.width) + "\" height=\"" + Px(f.height) + "\" viewBox=\"0 0 " + Px(f.width) + " " +
      Px(f.height) + "\" role=\"img\" aria-label=\"Heiton lentorata\" style=\"--aika: " +
      Px(std::max(t.time_s, 0.5)) + "s\">\n";
  out += "<rect class=\"taivas\" x=\"0\" y=\"0\" width=\"" + Px(f.width) + "\" height=\"" + ground +
         "\"/>\n";
  out += "<rect class=\"kentta\" x=\"0\" y=\"" + ground + "\" width=\"" + Px(f.width) +
         "\" height=\"" + Px(kGroundPx) + "\"/>\n";
  // The field from the foul line, a mark every ten metres.
  for (int m = 10; m <= field_end_m; m += 10) {
    const std::string x = Px(SvgX(m));
    out += "<line class=\"merkki\" x1=\"" + x + "\" y1=\"" + ground + "\" x2=\"" + x + "\" y2=\"" +
           Px(f.ground_y + 8) + "\"/><text x=\"" + x + "\" y=\"" + Px(f.ground_y + 22) +
           "\" text-anchor=\"middle\">" + std::to_string(m) + "</text>\n";
  }
  const std::string line_x = Px(SvgX(0));
  out += "<line class=\"viiva\" id=\"line\" x1=\"" + line_x + "\" y1=\"" + Px(f.ground_y - 10) +
         "\" x2=\"" + line_x + "\" y2=\"" + Px(f.ground_y + 10) + "\"/><text x=\"" + line_x +
         "\" y=\"" + Px(f.ground_y + 36) + "\" text-anchor=\"middle\">VIIVA</text>\n";
  out += WindArrow(wind_tenths, f.width / 2);
  // The tip's path, a point for every tick of the flight.
  out += "<polyline class=\"rata\" id=\"path\" pathLength=\"1\" points=\"";
  for (std::size_t k = 0; k < t.tip.size(); ++k) {
    if (k) out += ' ';
    out += Px(SvgX(t.tip[k].x_m));
    out += ',';
    out += Px(f.Y(t.tip[k].y_m));
  }
  out += "\"/>\n";
  // A trace without points still gets a release mark, at the release distance and a height of 1.8
  // m; the path itself is then empty.
  const TracePoint release = t.tip.empty() ? TracePoint{t.release_x_m, 1.8} : t.tip.front();
  out += "<circle class=\"irrotus\" id=\"release\" cx=\"" + Px(SvgX(release.x_m)) + "\" cy=\"" +
         Px(f.Y(release.y_m)) + "\" r=\"4\"/>\n";
  out += "<g class=\"lopuksi\">\n";
  const std::string apex_x = Px(SvgX(t.apex.x_m)), apex_y = Px(f.Y(t.apex.y_m));
  out += "<circle class=\"huippu\" id=\"apex\" cx=\"" + apex_x + "\" cy=\"" + apex_y +
         "\" r=\"4\"/><text x=\"" + apex_x + "\" y=\"" + Px(f.Y(t.apex.y_m) - 10) +
         "\" text-anchor=\"middle\">HUIPPU " + Decimal(t.apex.y_m, 1) + " M</text>\n";
  const std::string land_x = Px(SvgX(t.landing_x_m));
  out += "<line class=\"alastulo\" id=\"landing\" x1=\"" + land_x + "\" y1=\"" +
         Px(f.ground_y - 14) + "\" x2=\"" + land_x + "\" y2=\"" + Px(f.ground_y + 6) +
         "\"/><text x=\"" + land_x + "\" y=\"" + Px(f.ground_y - 20) +
         "\" text-anchor=\"middle\">" + MetresText(t.outcome.centimetres) + " M</text>\n";
  out += "</g>\n</svg>\n";
  return out;
}

std::string ThrowPath(const std::string& code) {
  return "/heitto/" + code;
}

ThrowAnswer AnswerThrow(std::string_view text, const FindByCode& find) {
  const auto code = peli::ReadCheckCode(text);
  // Only the message of the refusal is used; its own status is meant for a sent form, and a page
  // that is not there answers 404.
  if (!code) return {404, "", MessagePage("EI LÖYDY", RefusalOf(Refusal::NotACode).message)};
  // Looked up by the code's normal form, so every spelling that ReadCheckCode accepts finds the
  // same result.
  const auto entry = find(code->text);
  if (!entry) return {404, "", MessagePage("EI LÖYDY", "Tätä koodia ei ole listalla.")};
  // Comes after the lookup, so that a code not on the list gets its 404 directly and not by way of
  // a redirect.
  if (text != code->text) return {308, ThrowPath(code->text), ""};
  // No trace is answered as a model this program does not know, naming the version stored with the
  // entry.
  const auto trace = TraceFlight(code->throw_numbers);
  if (!trace) {
    return {404, "",
            MessagePage("EI LÖYDY",
                        RefusalOf(Refusal::UnknownModel, std::to_string(entry->model)).message)};
  }
  return {200, "",
          Page(entry->name + " " + MetresText(entry->centimetres) + " m",
               ThrowPageBody(*entry, *trace))};
}

std::string ThrowPageBody(const Entry& e, const FlightTrace& t) {
  std::string body = kSvgStyle;
  body += "<h1>" + Escaped(e.name) + " " + MetresText(e.centimetres) + " M</h1>\n";
  // The name is encoded for each place it stands in: UrlEncoded in the link's query, Escaped in
  // the text. Of the time added, at most the first ten characters are shown.
  body += "<p class=\"note\" id=\"who\" style=\"text-align: center\"><a href=\"/pelaaja?nimi=" +
          UrlEncoded(e.name) + "\">" + Escaped(e.name) + "</a>, <a href=\"/maa/" +
          std::to_string(e.country) + "\">" + CountryName(e.country) + "</a>, " +
          Escaped(e.added.substr(0, 10)) + ", koodi " + peli::GroupedCode(e.code) + "</p>\n";
  body += FlightSvg(t, e.wind_tenths);
  // The value goes into the HTML as it is, which suits the numbers and fixed words passed below; a
  // player's text would need Escaped first.
  const auto row = [](const std::string& term, const std::string& value, const char* id) {
    return "<dt>" + term + "</dt><dd id=\"" + id + "\">" + value + "</dd>\n";
  };
  body += "<dl class=\"luvut\">\n";
  body += row("Pituus", MetresText(e.centimetres) + " m", "length");
  body += row("Lähtönopeus", Decimal(t.release_speed_mps, 1) + " m/s", "speed");
  body += row("Kulma", Decimal(t.angle_deg, 1) + "°", "angle");
  body += row("Lentoaika", Decimal(t.time_s, 2) + " s", "time");
  body += row("Huippu", Decimal(t.apex.y_m, 1) + " m", "apex");
  // Behind the line x is negative, so -0.45 is turned round and written as "0,45 m viivan takana".
  body += row("Irrotus", Decimal(-t.release_x_m, 2) + " m viivan takana", "release");
  body += row("Tuuli", WindWords(e.wind_tenths), "windtext");
  body += row("Ajoitus", std::to_string(e.n1) + " / " + std::to_string(e.n2) + " tikkiä", "timing");
  body += row("Malli", "versio " + std::to_string(e.model), "model");
  body += "</dl>\n";
  body +=
      "<p class=\"note\">Rata on kärjen kulku tikki tikiltä (70 tikkiä sekunnissa), heitettynä "
      "uudelleen koodin luvuista samalla pelin mallilla, joka tarkisti tuloksen.</p>\n";
  return body;
}

}  // namespace vartola::lista
