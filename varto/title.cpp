#include "varto/title.h"

#include "shared/vector_text.h"
#include "varto/intro.h"

namespace vartola {

namespace {

constexpr float kTitleFrames = 40;
constexpr int kTitleColour = 6;

}  // namespace

void ScrollInTitle(Machine& m, VartoState& v) {
  Screen& s = m.screen;
  const VectorText vector_text(s, "C6");
  for (v.title_step = 1; v.title_step <= kTitleFrames; v.title_step += 1) {
    // 1.5 per step, the half to even by the screen: 2, 3, 4, 6, 8, 9, ... 60.
    const float grey = 1.5f * v.title_step;
    s.SetDacColour(kTitleColour, grey, grey, grey);
    // Intended: the band is cleared on the trace page, over whatever part of
    // the picture lies below row 149.
    s.FillBox(0, 150, 319, 199, kBlack);
    for (v.title_line = 1; v.title_line <= 3; v.title_line += 1) {
      v.pen.SayCentred(vector_text, kTitleLines[Whole(v.title_line) - 1],
                       199 - v.title_step + 8 * v.title_line);
    }
    s.CopyPage(kTracePage, kDisplayPage);
  }
}

}  // namespace vartola
