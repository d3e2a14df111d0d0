// The set-up screen: a raised blue panel with the message box below and the
// name and country boxes above it, each with a tab that carries its heading.
// Drawn step by step on page 0 in the order of the table; nothing is shown
// until the first prompt is presented.
#include <array>

#include "nimet/nimet_state.h"

namespace vartola {

namespace {

enum class Step { FilledBox, Box, Line, Text };

struct DrawingStep {
  Step step;
  float x1, y1, x2, y2;
  float colour;
  std::string_view text = {};  // Text: drawn at (x1, y1), always in the font's colour
};

constexpr std::array<DrawingStep, 26> kSetUpScreen = {{
    {Step::FilledBox, 0, 0, 319, 199, kBlue},     // whole screen
    {Step::Box, 0, 0, 319, 199, kLightGrey},      // screen border
    {Step::FilledBox, 50, 50, 269, 150, kBlue},   // panel
    {Step::Line, 50, 50, 269, 50, kLightBlue},    // panel top
    {Step::Line, 50, 50, 50, 150, kLightBlue},    // panel left
    {Step::Line, 51, 150, 269, 150, kBlack},      // panel bottom
    {Step::Line, 269, 51, 269, 150, kBlack},      // panel right
    {Step::Box, 55, 118, 264, 142, kBlack},       // message box
    {Step::Line, 55, 118, 55, 142, kLightBlue},   // message box left
    {Step::Line, 55, 118, 264, 118, kLightBlue},  // message box top
    {Step::Box, 55, 68, 190, 110, kLightBlue},    // name box
    {Step::Line, 55, 110, 190, 110, kBlack},      // name box bottom
    {Step::Line, 190, 68, 190, 110, kBlack},      // name box right
    {Step::Box, 200, 68, 264, 110, kLightBlue},   // country box
    {Step::Line, 200, 110, 264, 110, kBlack},     // country box bottom
    {Step::Line, 264, 68, 264, 110, kBlack},      // country box right
    {Step::Text, 60, 66, 0, 0, 0, "NIMI"},        // name heading
    {Step::Line, 55, 68, 55, 60, kLightBlue},     // name tab left
    {Step::Line, 55, 60, 90, 60, kLightBlue},     // name tab top
    {Step::Line, 90, 60, 98, 68, kBlack},         // name tab slant
    {Step::Line, 56, 68, 97, 68, kBlue},          // opens the name box top under the tab
    {Step::Text, 205, 66, 0, 0, 0, "MAA"},        // country heading
    {Step::Line, 200, 68, 200, 60, kLightBlue},   // country tab left
    {Step::Line, 200, 60, 235, 60, kLightBlue},   // country tab top
    {Step::Line, 235, 60, 243, 68, kBlack},       // country tab slant
    {Step::Line, 201, 68, 242, 68, kBlue},        // opens the country box top under the tab
}};

}  // namespace

void DrawSetUpScreen(NimetState& v) {
  Screen& screen = v.m.screen;
  screen.SetMode(7, 0, 1);
  for (const DrawingStep& d : kSetUpScreen) {
    switch (d.step) {
      case Step::FilledBox:
        screen.FillBox(d.x1, d.y1, d.x2, d.y2, d.colour);
        break;
      case Step::Box:
        screen.DrawLine(d.x1, d.y1, d.x2, d.y2, d.colour, 0xFFFF, Shape::Box);
        break;
      case Step::Line:
        screen.DrawLine(d.x1, d.y1, d.x2, d.y2, d.colour);
        break;
      case Step::Text:
        v.Say(d.text, d.x1, d.y1);
        break;
    }
  }
  for (int n = 1; n <= kPlayerCount; ++n) v.Say(PlayerNumberText(n), kNumberColumn, RowLine(n));
}

void ClearMessageBox(NimetState& v) {
  v.m.screen.FillBox(56, 119, 263, 141, kBlue);
}

void FillNameField(NimetState& v, float y, float colour) {
  v.m.screen.FillBox(60, y - 4, 185, y, colour);
}

void FillCountryField(NimetState& v, float y, float colour) {
  v.m.screen.FillBox(205, y - 4, 259, y, colour);
}

}  // namespace vartola
