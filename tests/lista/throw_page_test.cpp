// A result's own page: the flight drawn from the model that checked it, its
// landing mark where its length is, and the code's other forms sent home.
#include "lista/throw_page.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "lista/verify.h"
#include "peli/model/check_code.h"
#include "peli/model/throw_inputs.h"

namespace vartola::lista {
namespace {

// The number in attribute `name` of the element with that id.
double Attribute(const std::string& svg, const std::string& id, const std::string& name) {
  // The id is searched with its quotes, so a longer id that only starts the same is not matched.
  // The search then widens to the nearest < before it and > after it, which leaves one element's
  // text.
  const auto at = svg.find("id=\"" + id + "\"");
  EXPECT_NE(at, std::string::npos) << id;
  const auto end = svg.find('>', at);
  const auto start = svg.rfind('<', at);
  const std::string element = svg.substr(start, end - start);
  // The leading space keeps a name from matching the tail of a longer one, as x would in cx. The 3
  // added below skips that space, the equals sign and the opening quote, and stod stops at the
  // closing quote.
  const auto value = element.find(" " + name + "=\"");
  EXPECT_NE(value, std::string::npos) << element;
  return std::stod(element.substr(value + name.size() + 3));
}

// Tries 2 models, 5 winds, 3 values of n1 and 4 of n2, 120 throws in all.
TEST(ThrowPage, TheLandingMarkStandsAtTheLength) {
  int valid = 0;
  for (const int model : {1, 2}) {
    for (const int wind : {-60, -25, 0, 31, 60}) {
      for (const int n1 : {120, 210, 290}) {
        for (const int n2 : {20, 31, 42, 55}) {
          const peli::ThrowInputs in{model, wind, 100, n1, n2};
          const auto trace = TraceFlight(in);
          ASSERT_TRUE(trace);
          // The drawn flight must end just as the checking model says, or the picture could show
          // another result than the one accepted.
          ASSERT_EQ(trace->outcome, *peli::ThrowAgain(in));
          // Other endings have no valid length to compare; the count after the loops keeps the
          // test from passing with nearly every throw skipped here.
          if (trace->outcome.end != peli::ThrowEnd::Tip) continue;
          ++valid;
          const std::string svg = FlightSvg(*trace, wind);
          // Centimetres become metres before SvgX places them, so 8579 is drawn at 85.79 m.
          const double length_x = SvgX(trace->outcome.centimetres / 100.0);
          EXPECT_LE(std::fabs(Attribute(svg, "landing", "x1") - length_x), 1.0)
              << model << " " << wind << " " << n1 << " " << n2;
          // Let go behind the line, from the hand.
          EXPECT_LT(trace->release_x_m, 0);
          EXPECT_LT(Attribute(svg, "release", "cx"), SvgX(0));
          // The path from the release point to the landing, a point a tick.
          EXPECT_NEAR(trace->tip.back().x_m, trace->landing_x_m, 1e-9);
          // At 70 ticks a second a flight of 2 s has 141 points, the extra one being the start.
          // Rounding absorbs the floating-point error in the product.
          EXPECT_EQ(trace->tip.size(),
                    static_cast<std::size_t>(std::lround(trace->time_s * 70)) + 1);
          EXPECT_GT(trace->apex.y_m, 2.0);
        }
      }
    }
  }
  EXPECT_GT(valid, 20);
}

TEST(ThrowPage, TheNumbersAsText) {
  const peli::ThrowInputs in{1, -12, 100, 290, 42};
  const auto trace = TraceFlight(in);
  ASSERT_TRUE(trace && trace->outcome.end == peli::ThrowEnd::Tip);
  Entry e;
  // Angle brackets in the name show whether the page escapes it: the raw form must be absent and
  // the escaped form present.
  e.name = "<MATTI>";
  e.country = 3;
  e.centimetres = trace->outcome.centimetres;
  e.code = *peli::MakeCode("<MATTI>", 3, e.centimetres, in);
  e.wind_tenths = -12;
  e.n1 = 290;
  e.n2 = 42;
  e.model = 1;
  const std::string body = ThrowPageBody(e, *trace);
  EXPECT_EQ(body.find("<MATTI>"), std::string::npos);
  EXPECT_NE(body.find("&lt;MATTI&gt;"), std::string::npos);
  EXPECT_NE(body.find("VASTA 1,2 M/S"), std::string::npos);
  // 42 / 70 s is 0.6 s, and 0.6 times 60 gives 36,0.
  EXPECT_NE(body.find("36,0°"), std::string::npos);  // 42 ticks at 60 degrees a second
  EXPECT_NE(body.find(MetresText(e.centimetres) + " M</text>"), std::string::npos);
  EXPECT_EQ(body.find("<script"), std::string::npos);
  // Marks every ten metres, the hundred too.
  EXPECT_NE(body.find(">100</text>"), std::string::npos);
}

TEST(ThrowPage, AnswersForEveryFormOfACode) {
  const peli::ThrowInputs in{1, 0, 100, 290, 42};
  Entry e;
  e.name = "MATTI";
  e.country = 3;
  e.centimetres = peli::ThrowAgain(in)->centimetres;
  e.code = *peli::MakeCode("MATTI", 3, e.centimetres, in);
  e.model = 1;
  // Knows the one entry by its exact stored code, so a grouped or small-letter code handed over
  // unchanged would find nothing.
  const FindByCode find = [&](const std::string& code) {
    return code == e.code ? std::optional<Entry>(e) : std::nullopt;
  };
  const ThrowAnswer page = AnswerThrow(e.code, find);
  EXPECT_EQ(page.status, 200);
  EXPECT_NE(page.html.find("id=\"landing\""), std::string::npos);

  std::string small = peli::GroupedCode(e.code);
  // The cast matters because tolower is undefined for negative char values.
  for (char& c : small) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const std::string& other : {peli::GroupedCode(e.code), small}) {
    const ThrowAnswer moved = AnswerThrow(other, find);
    EXPECT_EQ(moved.status, 308) << other;
    EXPECT_EQ(moved.location, "/heitto/" + e.code);
  }
  // A well-formed code for country 4 that no entry has gets the same 404 as text that is no code.
  const auto other = *peli::MakeCode("MATTI", 4, e.centimetres, in);
  EXPECT_EQ(AnswerThrow(other, find).status, 404);
  EXPECT_EQ(AnswerThrow("NOTACODE", find).status, 404);
  EXPECT_EQ(AnswerThrow("", find).status, 404);
}

}  // namespace
}  // namespace vartola::lista
