// One accepted result's own page: its flight drawn by the server as an
// inline SVG from the model that checked it, with the numbers as text. No
// script; the flight may be drawn out by CSS alone.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "lista/entry.h"
#include "lista/flight_trace.h"

namespace vartola::lista {

// The drawing's scale: one metre is this many of its pixels, the foul line
// this far from its left edge.
inline constexpr double kSvgPixelsPerMetre = 8;
inline constexpr double kSvgBehindLineM = 10;

// The x of a point that many metres from the foul line, in the drawing's pixels.
double SvgX(double metres);

std::string FlightSvg(const FlightTrace& trace, int wind_tenths);

// The page's heading and body (the SVG and the numbers), for the site's frame.
std::string ThrowPageBody(const Entry& entry, const FlightTrace& trace);

// "/heitto/2TCH5HAV0G"
std::string ThrowPath(const std::string& code);

// What GET /heitto/TEXT answers: 200 and the page for a code on the list in
// its own form (ten capitals, no hyphen), 308 to that form for another way of
// writing it, 404 for no code or one not on the list.
struct ThrowAnswer {
  int status = 404;
  std::string location;  // for 308
  std::string html;
};
using FindByCode = std::function<std::optional<Entry>(const std::string& code)>;
ThrowAnswer AnswerThrow(std::string_view text, const FindByCode& find);

}  // namespace vartola::lista
