/*
 * Makes the icon in two forms from one set of colours and proportions. Pixel icons come from
 * letter drawings at the two smallest sizes and otherwise from testing sample points against the
 * shapes; both ways go through one-letter colour keys. The SVG is written as text from the same
 * constants, scaled to a square of 256. A shape moved by its constant therefore moves in the
 * larger pixel icons and the SVG, but the letter drawings must be changed by hand.
 */
#include "host/window_icon.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <string_view>

namespace vartola {

namespace {

// One colour in both forms, bytes for the pixels and text for the SVG; the two must be changed
// together or the icons drift apart.
struct Paint {
  char key;
  IconPixel colour;
  const char* svg;
};

// The colours, by the letters of the drawings.
constexpr std::array<Paint, 9> kPaints{{
    {'.', {0, 0, 0, 0}, "none"},
    {'S', {63, 111, 216, 255}, "#3f6fd8"},   // sky
    {'s', {127, 168, 238, 255}, "#7fa8ee"},  // sky at the horizon
    {'Y', {255, 216, 74, 255}, "#ffd84a"},   // sun
    {'G', {47, 158, 68, 255}, "#2f9e44"},    // grass
    {'g', {35, 129, 58, 255}, "#23813a"},    // a darker stripe of the field
    {'K', {27, 27, 36, 255}, "#1b1b24"},     // the spear's outline
    {'L', {244, 226, 168, 255}, "#f4e2a8"},  // its shaft
    {'T', {255, 255, 255, 255}, "#ffffff"},  // its steel tip
}};

// A letter missing from the table throws, so a typing slip in a drawing shows up as an error and
// not as a wrong colour.
IconPixel PaintOf(char key) {
  for (const Paint& p : kPaints) {
    if (p.key == key) return p.colour;
  }
  throw std::logic_error("an icon drawing uses an unknown colour");
}

const Paint& Named(char key) {
  for (const Paint& p : kPaints) {
    if (p.key == key) return p;
  }
  throw std::logic_error("an unknown icon colour");
}

constexpr std::array<std::string_view, 16> kIcon16{
    ".SSSSSSSSSSSSSS.",  //
    "SSSSSSSSSSSSSKTK",  //
    "SSSSSSSSSSSSKTKS",  //
    "SSSYYSSSSSSKLKSS",  //
    "SSYYYYSSSSKLKSSS",  //
    "SSYYYYSSSKLKSSSS",  //
    "SSSYYSSSKLKSSSSS",  //
    "SSSSSSSKLKSSSSSS",  //
    "SSSSSSKLKSSSSSSS",  //
    "sssssKLKssssssss",  //
    "GGGGKLKGGGGGGGGG",  //
    "GGGKLKGGGGGGGGGG",  //
    "ggKLKggggggggggg",  //
    "GKLKGGGGGGGGGGGG",  //
    "GKKGGGGGGGGGGGGG",  //
    ".GGGGGGGGGGGGGG.",  //
};

constexpr std::array<std::string_view, 24> kIcon24{
    "..SSSSSSSSSSSSSSSSSSSS..",  //
    ".SSSSSSSSSSSSSSSSSSSSKT.",  //
    "SSSSSSSSSSSSSSSSSSSSKTTK",  //
    "SSSSSYYYSSSSSSSSSSSKTTKS",  //
    "SSSSYYYYYSSSSSSSSSKTTKSS",  //
    "SSSYYYYYYYSSSSSSSKLTKSSS",  //
    "SSSYYYYYYYSSSSSSKLLKSSSS",  //
    "SSSYYYYYYYSSSSSKLLKSSSSS",  //
    "SSSSYYYYYSSSSSKLLKSSSSSS",  //
    "SSSSSYYYSSSSSKLLKSSSSSSS",  //
    "SSSSSSSSSSSSKLLKSSSSSSSS",  //
    "SSSSSSSSSSSKLLKSSSSSSSSS",  //
    "SSSSSSSSSSKLLKSSSSSSSSSS",  //
    "SSSSSSSSSKLLKSSSSSSSSSSS",  //
    "ssssssssKLLKssssssssssss",  //
    "GGGGGGGKLLKGGGGGGGGGGGGG",  //
    "GGGGGGKLLKGGGGGGGGGGGGGG",  //
    "gggggKLLKggggggggggggggg",  //
    "GGGGKLLKGGGGGGGGGGGGGGGG",  //
    "GGGKLLKGGGGGGGGGGGGGGGGG",  //
    "ggKLLKgggggggggggggggggg",  //
    "GKLLKGGGGGGGGGGGGGGGGGGG",  //
    ".KKKGGGGGGGGGGGGGGGGGGG.",  //
    "..gggggggggggggggggggg..",  //
};

// N fixes only the number of rows; each row must also hold N letters for the result to be a
// square.
template <std::size_t N>
std::vector<IconPixel> FromDrawing(const std::array<std::string_view, N>& rows) {
  std::vector<IconPixel> pixels;
  pixels.reserve(N * N);
  for (std::string_view row : rows) {
    for (char key : row) pixels.push_back(PaintOf(key));
  }
  return pixels;
}

// The shapes, on a square of side 1, y downwards.
constexpr double kCorner = 0.125;      // the rounded square's corner radius
// On the SVG's scale the horizon lies at 0.625 * 256 = 160.
constexpr double kHorizon = 0.625;     // sky above, field below
constexpr double kHorizonBand = 0.05;  // the light band just above it
// Three stripes of 0.125 fill the field from 0.625 to 1 exactly.
constexpr double kStripe = 0.125;      // the field's stripes, every other dark
constexpr double kSunX = 0.27, kSunY = 0.27, kSunR = 0.14;
constexpr double kButtX = 0.07, kButtY = 0.93, kTipX = 0.95, kTipY = 0.05;
constexpr double kShaft = 0.026;                    // half the shaft's width
constexpr double kOutline = 0.022;                  // the outline around it
constexpr double kGripFrom = 0.42, kGripTo = 0.54;  // shares of the length
constexpr double kTipLength = 0.12;                 // the steel point, a share of the length

// The colour at a point of the unit square: '.' outside the rounded square.
char ShapeAt(double x, double y) {
  // The nearest point of an inner square, kCorner in from each side. Only near the corners do both
  // coordinates differ, which rounds them: (0.05, 0.05) is 0.106 from (0.125, 0.125) and stays,
  // while (0.02, 0.02) is 0.148 away and falls outside.
  const double cx = std::clamp(x, kCorner, 1 - kCorner);
  const double cy = std::clamp(y, kCorner, 1 - kCorner);
  if (std::hypot(x - cx, y - cy) > kCorner) return '.';
  // Along and across the spear, from its butt.
  const double dx = kTipX - kButtX, dy = kTipY - kButtY;
  const double length = std::hypot(dx, dy);
  // The first division gives a distance along the spear, the second turns it into a share of the
  // length, 0 at the butt and 1 at the tip.
  const double along = ((x - kButtX) * dx + (y - kButtY) * dy) / length / length;
  // The cross product divided by the length is the distance from the spear's centre line, the same
  // on either side.
  const double across = std::abs((x - kButtX) * dy - (y - kButtY) * dx) / length;
  if (along >= 0 && along <= 1) {
    // The point narrows to nothing at the tip.
    const double narrowing = along > 1 - kTipLength ? (1 - along) / kTipLength : 1;
    // Halfway along the point, at 0.94, narrowing is 0.06 / 0.12 = 0.5 and the half width drops
    // from 0.026 to 0.013.
    const double half = kShaft * narrowing;
    // The grip, a cord wound round the middle.
    const bool grip = along > kGripFrom && along < kGripTo;
    // The first match wins from here down: the spear's inside before its outline, and the spear
    // before the sun and the background.
    if (across <= half) return along > 1 - kTipLength ? 'T' : grip ? 'K' : 'L';
    if (across <= half + kOutline) return 'K';
  }
  if (std::hypot(x - kSunX, y - kSunY) <= kSunR) return 'Y';
  if (y < kHorizon - kHorizonBand) return 'S';
  if (y < kHorizon) return 's';
  // At y = 0.8 the quotient is 1.4, cut to 1, so the stripe is dark; the first and third stripes
  // are the lighter green.
  return int((y - kHorizon) / kStripe) % 2 ? 'g' : 'G';
}

std::vector<IconPixel> FromShapes(int size) {
  constexpr int kSamples = 6;  // a grid of samples a pixel, for smooth edges
  std::vector<IconPixel> pixels(std::size_t(size) * std::size_t(size));
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < kSamples; ++sy) {
        for (int sx = 0; sx < kSamples; ++sx) {
          const IconPixel c = PaintOf(
              ShapeAt((px + (sx + 0.5) / kSamples) / size, (py + (sy + 0.5) / kSamples) / size));
          // Colours are weighted by alpha so that the black stored in transparent samples does not
          // darken the rounded corners. With 18 of 36 samples sky and the rest outside, red stays
          // 63 and alpha becomes 128.
          r += c.r * c.a, g += c.g * c.a, b += c.b * c.a, a += c.a;
        }
      }
      IconPixel& out = pixels[std::size_t(py) * std::size_t(size) + std::size_t(px)];
      // A pixel with no opaque sample keeps its default, fully transparent, and the division by
      // zero is avoided.
      if (a > 0) {
        out = {std::uint8_t(std::lround(r / a)), std::uint8_t(std::lround(g / a)),
               std::uint8_t(std::lround(b / a)),
               std::uint8_t(std::lround(a / (kSamples * kSamples)))};
      }
    }
  }
  return pixels;
}

// Scales from the unit square to the SVG's 256 units with four significant digits: 0.575 becomes
// "147.2".
std::string Number(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", v * 256);
  return text;
}

}  // namespace

std::vector<IconPixel> DrawIcon(int size) {
  if (size < 16 || size > 1024) throw std::invalid_argument("an icon from 16 to 1024 pixels");
  // These two sizes must be caught before FromShapes(), which would draw them too, but with a
  // blurred spear.
  if (size == 16) return FromDrawing(kIcon16);
  if (size == 24) return FromDrawing(kIcon24);
  return FromShapes(size);
}

std::string IconSvg() {
  const auto fill = [](char key) { return std::string(" fill=\"") + Named(key).svg + "\""; };
  // Later elements cover earlier ones, so the order runs from the sky to the spear, the reverse of
  // the tests in ShapeAt(). The clip path cuts the rounded corners out of everything in the group.
  std::string svg =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
      "viewBox=\"0 0 256 256\">\n"
      "  <clipPath id=\"square\"><rect width=\"256\" height=\"256\" rx=\"" +
      Number(kCorner) + "\"/></clipPath>\n  <g clip-path=\"url(#square)\">\n";
  svg += "    <rect width=\"256\" height=\"" + Number(kHorizon - kHorizonBand) + "\"" + fill('S') +
         "/>\n";
  svg += "    <rect y=\"" + Number(kHorizon - kHorizonBand) + "\" width=\"256\" height=\"" +
         Number(kHorizonBand) + "\"" + fill('s') + "/>\n";
  // Gives stripes at 160, 192 and 224; the next would start at 1, the bottom edge, and ends the
  // loop.
  for (int stripe = 0; kHorizon + stripe * kStripe < 1; ++stripe) {
    svg += "    <rect y=\"" + Number(kHorizon + stripe * kStripe) + "\" width=\"256\" height=\"" +
           Number(kStripe) + "\"" + fill(stripe % 2 ? 'g' : 'G') + "/>\n";
  }
  svg += "    <circle cx=\"" + Number(kSunX) + "\" cy=\"" + Number(kSunY) + "\" r=\"" +
         Number(kSunR) + "\"" + fill('Y') + "/>\n";
  // The spear, drawn along the x axis and turned into place.
  const double dx = kTipX - kButtX, dy = kTipY - kButtY;
  const double length = std::hypot(dx, dy);
  // SVG turns in degrees with y downwards, as here, so the rising spear gets a negative angle,
  // -45.
  const double angle = std::atan2(dy, dx) * 180 / std::acos(-1.0);
  const double point = length * (1 - kTipLength);
  const double out = kShaft + kOutline;
  // A bar from start to end_shaft that then narrows to a point at end, symmetrical about the x
  // axis.
  const auto poly = [&](double half, double start, double end_shaft, double end) {
    return Number(start) + "," + Number(-half) + " " + Number(end_shaft) + "," + Number(-half) +
           " " + Number(end) + ",0 " + Number(end_shaft) + "," + Number(half) + " " +
           Number(start) + "," + Number(half);
  };
  char turn[96];
  std::snprintf(turn, sizeof turn, "translate(%s %s) rotate(%.3f)", Number(kButtX).c_str(),
                Number(kButtY).c_str(), angle);
  svg += std::string("    <g transform=\"") + turn + "\">\n";
  // The wider dark shape goes first; the shaft and the steel drawn over it leave kOutline showing
  // along both sides.
  svg += "      <polygon points=\"" + poly(out, 0, point, length + kOutline) + "\"" + fill('K') +
         "/>\n";
  svg += "      <rect y=\"" + Number(-kShaft) + "\" width=\"" + Number(point) + "\" height=\"" +
         Number(2 * kShaft) + "\"" + fill('L') + "/>\n";
  // With start and end_shaft equal the bar has no length, and only the triangle of the steel point
  // is left.
  svg +=
      "      <polygon points=\"" + poly(kShaft, point, point, length) + "\"" + fill('T') + "/>\n";
  svg += "    </g>\n  </g>\n</svg>\n";
  return svg;
}

}  // namespace vartola
