// The pen command strings: moves, prefixes, counts, colour, blanks, case, the
// errors and what stays drawn before them, and no allocation per call.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "shared/vector_text.h"
#include "tests/unit/test_support.h"

// Counts every allocation of the test program, for the check that Draw makes
// none.
namespace {
// Never set back to 0: a test notes the value and compares it with a later one.
long g_allocations = 0;
}
// Replaces the global operator for the whole test program, GoogleTest and the standard containers
// included. The default array form calls this one, so arrays are counted too.
void* operator new(std::size_t size) {
  ++g_allocations;
  // Operator new may not return null for a size of 0, but malloc(0) may, so at least one byte is
  // asked for.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
// Has to be replaced together with operator new, since memory from malloc must go back through
// free.
void operator delete(void* p) noexcept {
  std::free(p);
}
// The form a compiler may call when it knows the size; free does not need it.
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace vartola {
namespace {

using testing::FailureOf;
using testing::Picture;

class DrawTest : public ::testing::Test {
 protected:
  DrawTest() {
    s.SetMode(7);
    s.Draw("C15");
  }
  // Draws from (x, y) and returns the 15-coloured pixels around it.
  std::vector<std::string> From(int x, int y, std::string_view commands) {
    // Sets the point where Draw starts. Colour 0 keeps this pixel out of the picture unless a
    // stroke colours it.
    s.SetPixel(x, y, 0);
    s.Draw(commands);
    // A window of 9 by 9 pixels, with the start in the third column and the seventh row.
    return Picture(s, x - 2, y - 6, x + 6, y + 2, 15);
  }
  Screen s;
};

// U4 colours (10, 20) up to (10, 16), five pixels; N takes the pen back to (10, 20), from where R3
// colours on to x = 13.
TEST_F(DrawTest, GlyphLDrawsTwoStrokesFromTheSameStart) {
  EXPECT_EQ(From(10, 20, "NU4 R3"), (std::vector<std::string>{
                                        // x 8..16, y 14..22
                                        ".........",
                                        ".........",
                                        "..#......",
                                        "..#......",
                                        "..#......",
                                        "..#......",
                                        "..####...",
                                        ".........",
                                        ".........",
                                    }));
  EXPECT_EQ(s.current_point(), (Point{13, 20}));
}

// E3 goes up to (13, 17), BL3 moves left to (10, 17) without colouring, and F3 goes down to (13,
// 20). Without the B the top would be a closed bar.
TEST_F(DrawTest, GlyphXMovesWithoutDrawingBetweenItsStrokes) {
  EXPECT_EQ(From(10, 20, "E3 BL3 F3"), (std::vector<std::string>{
                                           ".........",
                                           ".........",
                                           ".........",
                                           "..#..#...",
                                           "...##....",
                                           "...##....",
                                           "..#..#...",
                                           ".........",
                                           ".........",
                                       }));
  EXPECT_EQ(s.current_point(), (Point{13, 20}));
}

// The pen goes to (10, 19) blind, draws up to (10, 17), on to (11, 16) and right to (13, 16),
// drops blind to (13, 20) and draws left to (11, 20).
TEST_F(DrawTest, WorkedExampleOfTheGlyphC) {
  EXPECT_EQ(From(10, 20, "BU1 U2 E1 R2 BD4 L2"), (std::vector<std::string>{
                                                     ".........",
                                                     ".........",
                                                     "...###...",
                                                     "..#......",
                                                     "..#......",
                                                     "..#......",
                                                     "...###...",
                                                     ".........",
                                                     ".........",
                                                 }));
  EXPECT_EQ(s.current_point(), (Point{11, 20}));
}

TEST_F(DrawTest, EveryDirectionWithItsCount) {
  // End points are counted from (50, 50) with y growing downwards. A letter with no count moves by
  // 1, so UD2 goes up to 49 and then down to 51.
  const struct {
    const char* commands;
    Point end;
  } cases[] = {
      {"U3", {50, 47}},     {"D3", {50, 53}},  {"L3", {47, 50}},   {"R3", {53, 50}},
      {"E3", {53, 47}},     {"F3", {53, 53}},  {"G3", {47, 53}},   {"H3", {47, 47}},
      {"U", {50, 49}},      {"UD2", {50, 51}},  // a U followed directly by D2
      {"U 3", {50, 47}},                        // a blank before the count
      {"r\t2", {52, 50}},                       // lower case and a tab
      {"R00005", {55, 50}},                     // five digits
      {"NU5", {50, 50}},    {"BR5", {55, 50}}, {"B U5", {50, 45}}, {"N B R5", {50, 50}},
  };
  for (const auto& c : cases) {
    // Clears the strokes of the case before, which would otherwise be counted as drawn by this
    // one.
    s.ClearScreen();
    s.SetPixel(50, 50, 0);
    s.Draw(c.commands);
    EXPECT_EQ(s.current_point(), c.end) << c.commands;
    // Only the cases that begin with B, and the one with both prefixes, must leave no pixel of
    // colour 15; NU5 draws although its pen ends where it began.
    const bool drawn = c.commands[0] != 'B' && std::string_view(c.commands) != "N B R5";
    EXPECT_EQ(testing::CountColour(s.page(0), 15) > 0, drawn) << c.commands;
  }
}

// A zero is not the same as a missing count, which moves by 1: the stroke shrinks to its start
// pixel, and that pixel is coloured.
TEST_F(DrawTest, ACountOfZeroColoursTheCurrentPointAlone) {
  s.SetPixel(30, 30, 0);
  s.Draw("U0");
  EXPECT_EQ(s.GetPixel(30, 30), 15);
  EXPECT_EQ(testing::CountColour(s.page(0), 15), 1);
  EXPECT_EQ(s.current_point(), (Point{30, 30}));
}

TEST_F(DrawTest, BlanksOnlyDrawNothing) {
  s.SetPixel(30, 30, 0);
  for (const char* blanks : {"", " ", "   \t  "}) {
    s.Draw(blanks);
    EXPECT_EQ(s.current_point(), (Point{30, 30}));
  }
  // 320 by 200 pixels, so the whole page is still colour 0.
  EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);
}

TEST_F(DrawTest, TheColourCommandLastsIntoLaterCalls) {
  s.SetPixel(30, 30, 0);
  s.Draw("C6");
  EXPECT_EQ(s.current_point(), (Point{30, 30}));
  EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);
  s.Draw("R2");
  EXPECT_EQ(s.GetPixel(32, 30), 6);
  // The expected colours fit a number cut to its low byte and then held to 15: 259 - 256 = 3, but
  // 16 becomes 15. A C with no number gives 1.
  const std::pair<const char*, int> colours[] = {{"C15", 15}, {"C16", 15}, {"C259", 3},
                                                 {"C", 1},    {"c 7", 7},  {"C0", 0}};
  for (const auto& [command, colour] : colours) {
    s.Draw(command);
    EXPECT_EQ(s.drawing_colour(), colour) << command;
  }
  // Other drawing leaves the pen colour alone.
  s.Draw("C9");
  s.DrawLine(0, 0, 5, 5, 2);
  s.SetPixel(100, 100, 4);
  s.Draw("R1");
  // SetPixel moved the pen to (100, 100), so R1 ends one to the right, in the 9 of the C command
  // and not in the 2 or 4 of the calls between.
  EXPECT_EQ(s.GetPixel(101, 100), 9);
}

TEST_F(DrawTest, StrokesAreClippedAndThePenMayLeaveTheScreen) {
  // One column from the right edge, so that each arm of the glyph has room for a single pixel
  // beyond the upright.
  s.SetPixel(318, 100, 0);
  s.Draw("U4 NR3 BD2 NR3 BD2 NR3");  // the glyph E at x = 318
  for (int y = 96; y <= 100; ++y) EXPECT_EQ(s.GetPixel(318, y), 15) << y;
  EXPECT_EQ(s.GetPixel(319, 96), 15);
  EXPECT_EQ(s.GetPixel(319, 98), 15);
  EXPECT_EQ(s.GetPixel(319, 100), 15);
  // Five pixels of the upright and one at x = 319 for each of the three arms; the other two pixels
  // of an arm fall off the screen.
  EXPECT_EQ(testing::CountColour(s.page(0), 15), 5 + 3);
  s.Draw("R5");
  EXPECT_EQ(s.current_point(), (Point{323, 100}));
  s.Draw("R5 U200");
  // The pen's position is not clipped: x goes 318, 323, 328 and y goes from 100 to -100.
  EXPECT_EQ(s.current_point(), (Point{328, -100}));
}

TEST_F(DrawTest, ErrorsStopTheTextAndKeepWhatWasDrawn) {
  // R2 colours x = 50, 51 and 52 before the bad part is met, hence three pixels in each case. An
  // R2 after the error must not run, or the pen would stand at 54.
  const struct {
    const char* commands;
    Point end;
    int pixels;  // drawn before the error
  } cases[] = {
      {"R2 Z R2", {52, 50}, 3},     // no command of the language
      {"R2 U123456", {52, 50}, 3},  // a count of six digits
      {"R2 5", {52, 50}, 3},        // a count without a command
      {"R2 B", {52, 50}, 3},        // a prefix at the end is no error
      {"R2 ,R2", {52, 50}, 3},     {"R2 \x8E", {52, 50}, 3},
  };
  for (const auto& c : cases) {
    Screen t;  // a prefix left set would reach the next case
    t.SetMode(7);
    t.Draw("C15");
    t.SetPixel(50, 50, 0);
    // FailureOf gives an empty string when nothing was thrown, which is what the case with the
    // trailing B expects.
    const std::string failure = FailureOf([&] { t.Draw(c.commands); });
    const bool fails = std::string_view(c.commands) != "R2 B";
    EXPECT_EQ(failure, fails ? "Illegal function call" : "") << c.commands;
    EXPECT_EQ(t.current_point(), c.end) << c.commands;
    EXPECT_EQ(testing::CountColour(t.page(0), 15), c.pixels) << c.commands;
  }
}

TEST_F(DrawTest, PrefixesLastIntoTheNextCallUntilAMoveTakesThem) {
  // In the last case R1 colours 50 and 51, the kept B moves blind to 52, the kept N lets R2 colour
  // 52 to 54 and return, and the last R1 ends at 53: five pixels in all.
  const struct {
    std::vector<const char*> calls;
    Point end;
    int pixels;
  } cases[] = {
      {{"B", "R3"}, {53, 50}, 0},              // a move without drawing
      {{"N", "R3"}, {50, 50}, 4},              // a stroke, and back
      {{"B", "N", "R3"}, {50, 50}, 0},         // both: nothing at all
      {{"B", "C15", " ", "R3"}, {53, 50}, 0},  // only a move takes a prefix
      {{"B", "R3", "R3"}, {56, 50}, 4},        // and only one move
      {{"NB", "U2 R3"}, {53, 50}, 4},
      {{"R1 B", "R1 N", "R2", "R1"}, {53, 50}, 5},
  };
  for (const auto& c : cases) {
    // A fresh screen for each case, so neither pixels nor a prefix can carry over from the one
    // before.
    Screen t;
    t.SetMode(7);
    t.Draw("C15");
    t.SetPixel(50, 50, 0);
    std::string what;
    for (const char* call : c.calls) {
      // Joins the calls with bars for the failure message, since the split between calls is what
      // matters here.
      t.Draw(call);
      what += std::string("|") + call;
    }
    EXPECT_EQ(t.current_point(), c.end) << what;
    EXPECT_EQ(testing::CountColour(t.page(0), 15), c.pixels) << what;
  }
}

TEST_F(DrawTest, NoAllocationPerCall) {
  s.SetPixel(100, 100, 0);
  // Read after the set-up, whose allocations do not matter. No EXPECT may stand between here and
  // the last Draw, as GoogleTest's own allocations would be counted as well.
  const long before = g_allocations;
  for (const VectorGlyph& glyph : kVectorGlyphs) {
    s.Draw("C15");
    s.Draw(glyph.commands);
  }
  // Prefixes, single steps and a trailing blank in one longer text, in case a glyph's string does
  // not have them all.
  s.Draw("BU4 D3 F1 NU1 R1 NU1 E1 U3 ");
  EXPECT_EQ(g_allocations, before);
}

}  // namespace
}  // namespace vartola
