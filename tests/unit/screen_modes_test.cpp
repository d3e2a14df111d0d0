// The screen's modes and pages, its colour map and DAC, the lifecycle of a
// mode change, the rounding of real arguments, and the rule that a failing
// call changes nothing.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::FailureOf;
using testing::ScreenState;

// The red, green and blue of colours 0 to 15. The components are DAC levels, which run from 0 to
// 63.
constexpr Rgb kStandard[16] = {{0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
                               {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
                               {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
                               {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};

// ShownColour follows a colour number through the mode's map to its DAC entry, so this checks the
// map and the DAC together. The same table holds for both modes although their maps differ.
void ExpectStandardColours(const Screen& s) {
  for (int c = 0; c < 16; ++c) EXPECT_EQ(s.ShownColour(c), kStandard[c]) << "colour " << c;
}

TEST(ScreenModes, StartsInTextModeWithItsStartValues) {
  Screen s;
  EXPECT_EQ(s.mode(), Mode::Text);
  EXPECT_EQ(s.active_page(), 0);
  EXPECT_EQ(s.visible_page(), 0);
  EXPECT_EQ(s.window_top(), 1);
  // The window ends at row 24, which leaves row 25 outside it from the start.
  EXPECT_EQ(s.window_bottom(), 24);
  EXPECT_EQ(s.text_attribute(), 7);
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 1);
  ExpectStandardColours(s);
}

TEST(ScreenModes, ColourMapOfEachMode) {
  // The two maps part at colour 6 and from 8 upwards. Colour 8 is entry 16 in graphics and entry
  // 56 in text, and must show {21, 21, 21} in both.
  constexpr int kGraphics[16] = {0, 1, 2, 3, 4, 5, 6, 7, 16, 17, 18, 19, 20, 21, 22, 23};
  constexpr int kText[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  Screen s;
  for (int c = 0; c < 16; ++c) EXPECT_EQ(s.DacEntryOf(c), kText[c]) << c;
  s.SetMode(7);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(s.DacEntryOf(c), kGraphics[c]) << c;
  ExpectStandardColours(s);
  // Going back shows that the text map is put in place again, not just set once when the screen is
  // created.
  s.SetMode(0);
  for (int c = 0; c < 16; ++c) EXPECT_EQ(s.DacEntryOf(c), kText[c]) << c;
  ExpectStandardColours(s);
}

TEST(ScreenModes, ModeChangeBlanksEverythingAndResetsTheState) {
  Screen s;
  // The window, cursor, text and DAC are all moved off their start values first, as otherwise the
  // checks after the mode change would prove nothing.
  s.SetTextWindow(2, 25);
  s.Locate(10, 5);
  s.PrintText("HELLO", false);
  s.SetDacColour(1, 9, 9, 9);
  s.SetMode(7, 2, 3);
  EXPECT_EQ(s.active_page(), 2);
  EXPECT_EQ(s.visible_page(), 3);
  EXPECT_EQ(s.window_top(), 1);
  EXPECT_EQ(s.window_bottom(), 24);
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 1);
  // The current point starts in the middle of the 320 by 200 screen.
  EXPECT_EQ(s.current_point(), (Point{160, 100}));
  ExpectStandardColours(s);

  for (int p = 0; p < 8; ++p) {
    // All eight pages are filled, so that the later count also finds a hidden page that was not
    // blanked. With one argument SetPages moves the visible page along with the active one.
    s.SetPages(p);
    s.DrawLine(0, 0, 319, 199, 9, 0xFFFF, Shape::FilledBox);
  }
  // Entry 17 is colour 9 in the graphics map, so a value that survived would show up in the final
  // colour check.
  s.SetDacColour(17, 1, 2, 3);
  s.SetMode(0);
  // ASSERT ends the test at the first wrong cell; EXPECT could report every one of the 80 * 25
  // cells.
  for (const Cell& cell : s.text()) ASSERT_EQ(cell.ch, ' ');
  EXPECT_EQ(s.active_page(), 0);
  s.SetMode(7);
  EXPECT_EQ(s.active_page(), 0);
  EXPECT_EQ(s.visible_page(), 0);
  for (int p = 0; p < 8; ++p) EXPECT_EQ(testing::CountColour(s.page(p), 0), 64000) << p;
  ExpectStandardColours(s);
}

TEST(ScreenModes, SameModeAndPagesChangesNothing) {
  Screen s;
  s.PrintText("KEEP", true);
  s.SetDacColour(0, 10, 20, 30);
  const ScreenState before(s);
  // Asking for the mode already set must not count as a mode change, which would blank the text
  // and reset the DAC.
  s.SetMode(0);
  EXPECT_TRUE(ScreenState(s) == before);

  s.SetMode(7, 1, 2);
  s.SetPixel(5, 5, 3);
  s.SetDacColour(3, 1, 1, 1);
  const ScreenState graphics(s);
  // With both pages left out, pages 1 and 2 stay selected. They do not fall back to 0, as they do
  // when the mode really changes.
  s.SetMode(7);
  EXPECT_TRUE(ScreenState(s) == graphics);
  s.SetMode(7, 1, 2);
  EXPECT_TRUE(ScreenState(s) == graphics);
}

TEST(ScreenModes, SameModeOtherPagesActsAsSetPages) {
  Screen s;
  s.SetMode(7, 1, 1);
  s.SetPixel(5, 5, 3);
  s.SetDacColour(3, 1, 1, 1);
  // Naming the active page alone makes the visible page follow it, from 1 to 2. The drawing on
  // page 1 and the changed DAC entry survive because the mode stays the same.
  s.SetMode(7, 2);
  EXPECT_EQ(s.active_page(), 2);
  EXPECT_EQ(s.visible_page(), 2);
  EXPECT_EQ(s.page(1)[5 * 320 + 5], 3);
  EXPECT_EQ(s.ShownColour(3), (Rgb{1, 1, 1}));
}

TEST(ScreenModes, SetPagesWithTheVisiblePageLeftOut) {
  Screen s;
  s.SetMode(7, 1, 1);
  s.SetPages(0);
  EXPECT_EQ(s.active_page(), 0);
  // The visible page was 1 before, so an omitted argument means the same page as the active one,
  // not the page shown so far.
  EXPECT_EQ(s.visible_page(), 0);
  s.SetPages(1, 2);
  EXPECT_EQ(s.active_page(), 1);
  EXPECT_EQ(s.visible_page(), 2);
}

TEST(ScreenModes, DacChangeLastsUntilTheNextModeChange) {
  Screen s;
  s.SetMode(7);
  s.SetDacColour(5, 30, 30, 30);
  EXPECT_EQ(s.ShownColour(5), (Rgb{30, 30, 30}));
  s.SetPages(3);
  EXPECT_EQ(s.ShownColour(5), (Rgb{30, 30, 30}));
  // The detour through text mode is needed, because SetMode(7) while in mode 7 would leave the DAC
  // alone.
  s.SetMode(0);
  s.SetMode(7);
  EXPECT_EQ(s.ShownColour(5), (Rgb{42, 0, 42}));
}

TEST(ScreenModes, TextModeFadesUseEntriesZeroToSix) {
  Screen s;
  for (int e = 0; e <= 6; ++e) s.SetDacColour(e, 0, 0, 0);
  // In text mode colours 0 to 5 are the entries of the same number, so blackening those entries
  // blackens the colours at once.
  for (int c = 0; c <= 5; ++c) EXPECT_EQ(s.ShownColour(c), (Rgb{0, 0, 0})) << c;
  // Entry 6 is shown by no colour of the text mode; colour 6 is entry 20.
  EXPECT_EQ(s.ShownColour(6), (Rgb{42, 21, 0}));
  EXPECT_EQ(s.ShownColour(7), (Rgb{42, 42, 42}));
  // Leaves text mode and comes back, since SetMode(0) by itself would change nothing here and the
  // black entries would remain.
  s.SetMode(7);
  s.SetMode(0);
  ExpectStandardColours(s);
}

TEST(ScreenModes, ClearScreenInEachMode) {
  Screen s;
  // Page 1 is filled first and then page 0, which is active when the screen is cleared. Page 1
  // therefore shows whether the clearing stays on the active page.
  s.SetMode(7, 1, 0);
  s.DrawLine(0, 0, 319, 199, 4, 0xFFFF, Shape::FilledBox);
  s.SetPages(0, 0);
  s.DrawLine(0, 0, 319, 199, 4, 0xFFFF, Shape::FilledBox);
  s.ClearScreen();
  EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);
  EXPECT_EQ(testing::CountColour(s.page(1), 4), 64000);
  // The box left the point at (319, 199), so its return to the centre is the work of ClearScreen.
  EXPECT_EQ(s.current_point(), (Point{160, 100}));

  s.SetMode(0);
  s.PrintText("X", false);
  s.SetTextWindow(3, 10);
  s.SetTextColour(14, 1);
  s.ClearScreen();
  // Foreground 14 on background 1 is 1 * 16 + 14 = 0x1E. All cells must get it, including those
  // outside the window of rows 3 to 10, while the cursor goes to the first row of that window.
  for (const Cell& cell : s.text()) ASSERT_EQ(cell, (Cell{' ', 0x1E}));
  EXPECT_EQ(s.cursor_row(), 3);
  EXPECT_EQ(s.cursor_column(), 1);
}

TEST(ScreenModes, FramesAreCountedOnlyWhenTheMonitorGetsANewPicture) {
  Screen s;
  int frames = 0;
  // The callback is set before the mode change, which is therefore the first frame counted. The
  // pixel and line that follow go to page 0 while page 2 is visible, so they add none.
  s.SetFrameCallback([&] { ++frames; });
  s.SetMode(7, 0, 2);  // a mode change
  EXPECT_EQ(frames, 1);
  s.SetPixel(1, 1, 5);
  s.DrawLine(0, 0, 10, 10, 3);
  s.CopyPage(0, 1);  // onto a hidden page
  s.SetPages(1, 2);  // the visible page stays
  EXPECT_EQ(frames, 1);
  s.CopyPage(1, 2);  // onto the visible page
  EXPECT_EQ(frames, 2);
  s.SetPages(1, 1);  // another visible page
  EXPECT_EQ(frames, 3);
  s.CopyPage(1, 1);  // the same page twice does nothing
  EXPECT_EQ(frames, 3);
  // Mode 7 with pages 1 and 1 is already in force, so this changes nothing and sends no frame.
  s.SetMode(7);
  EXPECT_EQ(frames, 3);
}

// The back ends know a page changed by its stamp alone: every way of drawing
// gives the page a new one, a copy passes the source's on, and what does not
// draw (a pixel read, a drawing clipped away whole) keeps it.
TEST(ScreenModes, APageStampChangesWithEveryDrawingOntoIt) {
  Screen s;
  // The drawings go to page 1 while page 0 is visible, so a stamp changed on the wrong page would
  // be noticed.
  s.SetMode(7, 1, 0);
  const std::uint8_t pixels[4] = {1, 2, 3, 4};
  // One pixel by one pixel: four header bytes, then one byte for each of the four planes. The top
  // bit of plane 0 alone is set, which gives colour 1.
  const std::uint8_t block[8] = {1, 0, 1, 0, 0x80, 0, 0, 0};
  const std::vector<std::pair<const char*, std::function<void()>>> drawings = {
      {"pixel", [&] { s.SetPixel(3, 3, 4); }},
      {"line", [&] { s.DrawLine(0, 0, 9, 9, 2); }},
      {"filled box", [&] { s.FillBox(5, 5, 9, 9, 6); }},
      {"pixels", [&] { s.PutPixels(10, 10, 2, 2, pixels, 2); }},
      {"image", [&] { s.PutImage(20, 20, block); }},
      {"pen", [&] { s.Draw("R5"); }},
      {"clear", [&] { s.ClearScreen(); }},
  };
  // The entries run in order on the same screen, so each one starts from what the previous ones
  // drew. Both stamps are read again before every step.
  for (const auto& [name, draw] : drawings) {
    const std::uint64_t before = s.page_stamp(1), visible = s.page_stamp(0);
    draw();
    EXPECT_NE(s.page_stamp(1), before) << name;
    EXPECT_EQ(s.page_stamp(0), visible) << name;
  }
  const std::uint64_t drawn = s.page_stamp(1);
  s.GetPixel(3, 3);
  // The point moves to (-5, 400), but no pixel of the page changes, and the stamp follows the
  // pixels alone.
  s.SetPixel(-5, 400, 1);
  s.PutPixels(400, 0, 2, 2, pixels, 2);
  EXPECT_EQ(s.page_stamp(1), drawn);
  s.CopyPage(1, 0);
  EXPECT_EQ(s.page_stamp(0), drawn);
  s.CopyPage(1, 0);  // the same picture again: the same stamp
  EXPECT_EQ(s.page_stamp(0), drawn);
  s.SetPixel(1, 1, 1);
  // The pages shared a stamp after the copy. Drawing on the source must separate them, or the new
  // pixel would go unseen by a reader of stamps.
  EXPECT_NE(s.page_stamp(1), s.page_stamp(0));
}

TEST(ScreenModes, TextColoursFromForegroundAndBackground) {
  const struct {
    double fg, bg;
    int attr;
  } cases[] = {
      {0, 15, 0x70},  // background 15 counts as 7, no blink
      {31, 1, 0x9F},  // blinking bright white on blue
      {15, 0, 0x0F}, {16, 0, 0x80}, {7.5, 2.5, 0x28},
  };
  Screen s;
  // The foreground's 16 becomes the blink bit 0x80, and the background goes into bits 4 to 6. So
  // 31 on 1 is 0x80 + 0x10 + 0x0F = 0x9F, and 7.5 on 2.5 rounds to 8 on 2, which is 0x28.
  for (const auto& c : cases) {
    s.SetTextColour(c.fg, c.bg);
    EXPECT_EQ(s.text_attribute(), c.attr) << c.fg << "," << c.bg;
  }
  s.SetTextColour(3, 5);
  // 20 is 16 + 4, that is blinking colour 4. The earlier background 5 remains as 0x50, which makes
  // 0xD4 altogether.
  s.SetTextColour(20);  // the background left out stays
  EXPECT_EQ(s.text_attribute(), 0x80 | 0x50 | 4);
  EXPECT_EQ(FailureOf([&] { s.SetTextColour(-1); }), "Illegal function call");
  EXPECT_EQ(FailureOf([&] { s.SetTextColour(1, 16); }), "Illegal function call");
}

TEST(ScreenModes, ProgramEndRestoresTheStartMode) {
  Screen s;
  s.SetMode(7, 1, 2);
  s.SetDacColour(3, 0, 0, 0);
  s.SetTextColour(31, 1);
  // Leaving graphics is a real mode change, so the blackened DAC entry goes back to its standard
  // colour as well.
  s.RestoreStartMode();
  EXPECT_EQ(s.mode(), Mode::Text);
  EXPECT_EQ(s.visible_page(), 0);
  ExpectStandardColours(s);

  // In the start mode the content stays; only the text colours go back.
  s.SetTextColour(31, 1);
  s.PrintText("REMINDER", true);
  s.SetDacColour(1, 5, 5, 5);
  s.RestoreStartMode();
  EXPECT_EQ(testing::TextRow(s, 1).substr(0, 8), "REMINDER");
  // The printed cells keep the attribute they were written with; what goes back to 7 is the
  // attribute for text still to come.
  EXPECT_EQ(testing::AttrAt(s, 1, 1), 0x9F);
  EXPECT_EQ(s.text_attribute(), 7);
  // No mode change took place this time, so the altered DAC entry stays.
  EXPECT_EQ(s.ShownColour(1), (Rgb{5, 5, 5}));
}

TEST(ScreenRounding, RealsGoToTheNearestAndHalvesToEven) {
  const std::pair<double, int> cases[] = {
      {2.5, 2},    {3.5, 4},  {-0.5, 0},        {159.5, 160},     {160.5, 160},
      {-1.5, -2},  {0.49, 0}, {-2.51, -3},      {32767.4, 32767}, {-32768.5, -32768},
      {1e-300, 0}, {7.0f, 7}, {-32768, -32768},
  };
  // A half goes to the even neighbour: 2.5 to 2, 3.5 to 4 and 160.5 to 160. The range is checked
  // after rounding, so -32768.5 becomes -32768 and passes.
  for (const auto& [real, whole] : cases) EXPECT_EQ(Whole(real), whole) << real;
  // 32767.5 rounds to the even 32768 and is thereby out of range, although its negative
  // counterpart -32768.5 is accepted. Infinity and NaN must end in the same failure.
  const double overflows[] = {32767.5,
                              32768,
                              -32769,
                              -32768.51,
                              1e10,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
  for (double real : overflows) {
    EXPECT_EQ(FailureOf([&] { Whole(real); }), "Overflow") << real;
  }
}

TEST(ScreenRounding, AppliesToCoordinatesPagesAndColours) {
  Screen s;
  s.SetMode(7, 0.5, 1.5);  // pages 0 and 2
  EXPECT_EQ(s.active_page(), 0);
  EXPECT_EQ(s.visible_page(), 2);
  // The point becomes (160, 0) and the colour 2. The next call also lands on x 160, coming down
  // from 160.5, and its colour 3.5 goes up to 4.
  s.SetPixel(159.5, 0.5, 2.5);
  EXPECT_EQ(s.GetPixel(160, 0), 2);
  EXPECT_EQ(s.current_point(), (Point{160, 0}));
  s.SetPixel(160.5, 2.5, 3.5);
  EXPECT_EQ(s.GetPixel(160, 2), 4);
  // -0.5 rounds to 0 and so lies on the screen. Testing the sign before rounding would give -1.
  EXPECT_EQ(s.GetPixel(-0.5, 0), s.GetPixel(0, 0));
}

// Every failing call leaves the whole display as it was, and hands the
// monitor no frame.
TEST(ScreenFailures, AreFoundBeforeAnythingChanges) {
  // One failing call with the mode it starts from. The call is handed its screen, so each case can
  // run on a fresh one.
  struct Case {
    const char* what;
    bool graphics;
    std::function<void(Screen&)> call;
    const char* message;
  };
  // The block is complete: a 4-byte header and 4 planes of 2 bytes make 12. Its position is then
  // the one thing PutImage can refuse.
  const std::uint8_t block_10x1[] = {10, 0, 1, 0, 0xFF, 0xC0, 0, 0, 0, 0, 0, 0};
  // A number that does not fit a 16-bit integer after rounding gives Overflow. A number that fits
  // but that the operation does not allow gives Illegal function call. Bad pages for SetMode are
  // also tried from text mode, where they must be refused before the mode changes.
  const Case cases[] = {
      {"Locate row above the window", false, [](Screen& s) { s.Locate(1, 1); },
       "Illegal function call"},
      {"Locate row below the window", false, [](Screen& s) { s.Locate(21, 1); },
       "Illegal function call"},
      {"Locate column 0", false, [](Screen& s) { s.Locate(5, 0); }, "Illegal function call"},
      {"Locate column 81", false, [](Screen& s) { s.Locate(5, 81); }, "Illegal function call"},
      {"Locate overflow", false, [](Screen& s) { s.Locate(1e6, 1); }, "Overflow"},
      {"SetTextWindow top 0", false, [](Screen& s) { s.SetTextWindow(0, 10); },
       "Illegal function call"},
      {"SetTextWindow top > bottom", false, [](Screen& s) { s.SetTextWindow(11, 10); },
       "Illegal function call"},
      {"SetTextWindow bottom 26", false, [](Screen& s) { s.SetTextWindow(1, 26); },
       "Illegal function call"},
      {"SetTextColour 32", false, [](Screen& s) { s.SetTextColour(32, 0); },
       "Illegal function call"},
      {"SetMode page 8 from text", false, [](Screen& s) { s.SetMode(7, 8); },
       "Illegal function call"},
      {"SetMode visible page 8 from text", false, [](Screen& s) { s.SetMode(7, 0, 8); },
       "Illegal function call"},
      {"SetMode of no mode", false, [](Screen& s) { s.SetMode(3); }, "Illegal function call"},
      {"SetMode page overflow", false, [](Screen& s) { s.SetMode(7, 1e9); }, "Overflow"},
      {"SetMode page 8 in graphics", true, [](Screen& s) { s.SetMode(7, 8); },
       "Illegal function call"},
      {"SetPages 8", true, [](Screen& s) { s.SetPages(8); }, "Illegal function call"},
      {"SetPages visible 8", true, [](Screen& s) { s.SetPages(1, 8); }, "Illegal function call"},
      {"SetPages -1", true, [](Screen& s) { s.SetPages(-1); }, "Illegal function call"},
      {"CopyPage source 8", true, [](Screen& s) { s.CopyPage(8, 2); }, "Illegal function call"},
      {"CopyPage target 8", true, [](Screen& s) { s.CopyPage(1, 8); }, "Illegal function call"},
      {"PutImage off the right edge", true, [&](Screen& s) { s.PutImage(311, 0, block_10x1); },
       "Illegal function call"},
      {"PutImage at x -1", true, [&](Screen& s) { s.PutImage(-1, 0, block_10x1); },
       "Illegal function call"},
      {"SetPixel overflow", true, [](Screen& s) { s.SetPixel(40000, 0, 1); }, "Overflow"},
      {"SetPixel colour overflow", true, [](Screen& s) { s.SetPixel(1, 1, 1e6); }, "Overflow"},
      {"DrawLine overflow", true, [](Screen& s) { s.DrawLine(0, 0, 0, -32769, 1); }, "Overflow"},
      {"DrawLine colour overflow", true,
       [](Screen& s) { s.DrawLine(0, 0, 9, 9, 99999, 0xFFFF, Shape::FilledBox); }, "Overflow"},
      {"DrawLine style out of range", true, [](Screen& s) { s.DrawLine(0, 0, 5, 0, 1, 1e20); },
       "Overflow"},
      {"GetPixel overflow", true, [](Screen& s) { s.GetPixel(0, 1e5); }, "Overflow"},
      {"SetDacColour entry 256", true, [](Screen& s) { s.SetDacColour(256, 0, 0, 0); },
       "Illegal function call"},
      {"SetDacColour red 64", true, [](Screen& s) { s.SetDacColour(1, 64, 0, 0); },
       "Illegal function call"},
      {"SetDacColour blue -1", true, [](Screen& s) { s.SetDacColour(1, 0, 0, -1); },
       "Illegal function call"},
  };
  for (const Case& c : cases) {
    Screen s;
    if (c.graphics) {
      s.SetMode(7, 1, 2);
      s.DrawLine(10, 10, 20, 20, 9, 0xFFFF, Shape::FilledBox);
      s.SetPixel(33, 44, 5);
    } else {
      // This window makes rows 1 and 21 the nearest rows outside it, which are the ones the Locate
      // cases use.
      s.SetTextWindow(2, 20);
      s.PrintText("SOMETHING", false);
    }
    // A DAC value other than the standard one reveals a failing call that resets the colours.
    s.SetDacColour(2, 1, 2, 3);
    int frames = 0;
    // Set after the preparation, so that frames sent by the mode change above are not counted.
    s.SetFrameCallback([&] { ++frames; });
    const ScreenState before(s);
    EXPECT_EQ(FailureOf([&] { c.call(s); }), c.message) << c.what;
    EXPECT_EQ(frames, 0) << c.what;
    EXPECT_TRUE(ScreenState(s) == before) << c.what << ": the display changed";
  }
}

TEST(ScreenText, LocateAllowsRow25OutsideTheWindow) {
  Screen s;
  s.SetTextWindow(2, 20);
  // Row 25 is open to the cursor even though the window ends at 20, while row 21 is refused.
  s.Locate(25, 80);
  EXPECT_EQ(s.cursor_row(), 25);
  EXPECT_EQ(s.cursor_column(), 80);
  // 20.4 rounds to 20, the last row of the window, and is accepted.
  s.Locate(20.4, 1);
  EXPECT_EQ(s.cursor_row(), 20);
}

TEST(ScreenFailures, GraphicsOperationsNeedTheGraphicsMode) {
  // A new screen is in text mode. The arguments below would be valid in graphics, so the mode
  // alone causes the failures.
  Screen s;
  const ScreenState before(s);
  EXPECT_EQ(FailureOf([&] { s.SetPixel(1, 1, 1); }), "Illegal function call");
  EXPECT_EQ(FailureOf([&] { s.GetPixel(1, 1); }), "Illegal function call");
  EXPECT_EQ(FailureOf([&] { s.DrawLine(0, 0, 1, 1, 1); }), "Illegal function call");
  EXPECT_EQ(FailureOf([&] { s.Draw("U1"); }), "Illegal function call");
  EXPECT_TRUE(ScreenState(s) == before);
}

}  // namespace
}  // namespace vartola
