// The viewer's set-up (palette ramp, manual, bars, window) and its main loop,
// which polls one key and redraws the whole window on every pass.
//
// Rows 2 to 24 show manual lines top to top + 22. Each write leaves the rest of
// its row as it was; the manual's trailing spaces keep a one-line scroll clean.
#include "lue/lue.h"

#include <array>
#include <memory>

#include "lue/manual.h"
#include "shared/keyboard.h"

namespace vartola {

namespace {

constexpr int kLineSlots = 5001;

struct DacEntry {
  int entry, red, green, blue;
};
// Entry 0 is a near-black blue; 1 to 6 are (9i + 5, 9i + 5, 9i).
constexpr std::array<DacEntry, 7> kRamp = {{
    {0, 0, 0, 5},
    {1, 14, 14, 9},
    {2, 23, 23, 18},
    {3, 32, 32, 27},
    {4, 41, 41, 36},
    {5, 50, 50, 45},
    {6, 59, 59, 54},
}};

// Foreground of rows 1 + i and 25 - i for i = 1 to 11 (i / 2.5 + 1, rounded):
// dark at the window's edges, bright in the middle.
constexpr std::array<int, 12> kRowColour = {0, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5};
constexpr int kMiddleRow = 13;
constexpr int kMiddleColour = 5;

// "ö" is 0x94.
constexpr std::string_view kHelpBar =
    "  Selaa nuolilla yl\x94s/alas  Lopeta painamalla ESC"
    "                               ";
constexpr std::string_view kTitle = "- Vartola 2000 Lueminut -                           ";
constexpr int kTitleIndent = 28;

// The program-wide values.
struct LueState {
  std::array<Text, kLineSlots> lines;
  float top = 0;  // the manual line on row 2
  Text key;
};

void Redraw(Machine& m, const LueState& v) {
  Screen& screen = m.screen;
  for (int i = 1; i <= 11; ++i) {
    screen.SetTextColour(kRowColour[i]);
    screen.Locate(1 + i, 1);
    screen.PrintText(v.lines[Whole(v.top - 1 + i)], true);
    screen.Locate(25 - i, 1);
    screen.PrintText(v.lines[Whole(v.top + 23 - i)], true);
    // The middle row is written again on every round of the loop (intended).
    screen.SetTextColour(kMiddleColour);
    screen.Locate(kMiddleRow, 1);
    screen.PrintText(v.lines[Whole(v.top + 11)], true);
  }
}

}  // namespace

void LueMain(Machine& m) {
  const auto v = std::make_unique<LueState>();
  Screen& screen = m.screen;

  screen.SetMode(0);
  screen.ClearScreen();
  // Entry 6 is set too, though no colour of the text mode shows it (intended).
  for (const DacEntry& d : kRamp) screen.SetDacColour(d.entry, d.red, d.green, d.blue);
  for (int k = 0; k < kManualLineCount; ++k) v->lines[k] = m.ReadData();
  screen.ClearScreen();

  // Both bars black (entry 0) on light grey: background 15 shows as 7.
  screen.SetTextColour(0, 15);
  // Row 25 lies outside the window: the line end scrolls the empty window once.
  screen.Locate(25, 1);
  screen.PrintText(kHelpBar, true);
  screen.Locate(1, 1);
  screen.PrintSpaces(kTitleIndent);
  screen.PrintText("", false);
  screen.PrintText(kTitle, true);
  screen.SetTextWindow(2, 25);
  screen.SetTextColour(15, 0);

  // The last line of the manual may be scrolled up to row 2.
  const float last_top = static_cast<float>(kManualLineCount - 1);
  // The whole window is redrawn on every pass, with a key or without (intended).
  for (;;) {
    v->key = m.PollKey();
    if (v->key == key_text::kUp) v->top -= 1;
    if (v->key == key_text::kDown) v->top += 1;
    if (v->key == key_text::kEscape) break;
    if (v->top < 0) v->top = 0;
    if (v->top > last_top) v->top = last_top;
    Redraw(m, *v);
  }

  // Two mode changes give back the standard colours and a cleared screen.
  screen.SetMode(7);
  screen.SetMode(0);
  m.EndProgram();
}

const ProgramInfo kLueProgram{"lue", "LUE", LueMain, kManualDataList};

}  // namespace vartola
