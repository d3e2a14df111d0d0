// The end program's one screen: the marker test, the wipe, and the frames in
// which the notice climbs from below the screen until a key is pressed.
//
// Page 1 is shown, page 0 is drawn on, and page 3 stays blank: copying it onto
// page 0 is how each frame starts clean.
#include "loppu/loppu.h"

#include "loppu/notice.h"
#include "shared/data_files.h"
#include "shared/vector_text.h"

namespace vartola {

namespace {

constexpr float kScrollStart = 10;
constexpr float kScrollEnd = -180;
constexpr float kScrollStep = 2;
constexpr float kAdvance = 7;
constexpr float kWipeLastRow = 198;
constexpr long kWipePause = 1000;

// The program-wide values.
struct LoppuState {
  float marker = 0;    // the marker's value, then the row counter of the wipe
  float scroll_y = 0;  // scroll position of the whole notice
  Pen pen;             // its scratch is written by VectorText, never read
  Text line;
};

void Write(LoppuState& v, const VectorText& vector_text, const NoticeLine& notice) {
  v.line = Text(notice.text);
  const float y = v.scroll_y + notice.dy;
  if (notice.centred) {
    v.pen.SayCentred(vector_text, v.line, y);
  } else {
    v.pen.Say(vector_text, v.line, notice.pen_x, y);
  }
}

void DrawNotice(Machine& m, LoppuState& v, const VectorText& vector_text) {
  Write(v, vector_text, kNoticeHeading);
  const float underline_y = v.scroll_y + kNoticeUnderline.dy;
  m.screen.DrawLine(kNoticeUnderline.x1, underline_y, kNoticeUnderline.x2, underline_y, 15);
  for (const NoticeLine& notice : kNoticeBody) Write(v, vector_text, notice);
}

}  // namespace

void LoppuMain(Machine& m) {
  LoppuState v;
  const VectorText vector_text(m.screen, "C15");

  m.screen.SetMode(7, 1, 1);
  m.SetFailureRoute(StartReminder);
  v.marker = ReadStartMarker(m);
  if (v.marker == 0) StartReminder(m);
  DeleteStartMarker(m);

  // Even rows from the top down and odd rows from the bottom up, 100 steps, on
  // a page that the mode change has already made black (intended).
  // Intended: the marker's variable is the wipe's row counter.
  for (v.marker = 0; v.marker <= kWipeLastRow; v.marker += 2) {
    m.screen.DrawLine(0, v.marker, 319, v.marker, kBlack);
    m.screen.DrawLine(0, 199 - v.marker, 319, 199 - v.marker, kBlack);
    m.CountTo(kWipePause);
  }

  v.scroll_y = kScrollStart;
  v.pen.advance = kAdvance;
  m.screen.SetMode(7, 0);
  m.screen.ClearScreen();
  m.screen.SetMode(7, 3);
  m.screen.ClearScreen();

  for (;;) {
    m.screen.SetMode(7, 0, 1);
    m.screen.CopyPage(3, 0);
    // The first frame draws at scroll_y = 8, all below the screen: blank (intended).
    if (v.scroll_y > kScrollEnd) v.scroll_y -= kScrollStep;
    DrawNotice(m, v, vector_text);
    m.screen.CopyPage(0, 1);
    if (!m.PollKey().empty()) break;
  }

  // Clears the drawing page; the shown page keeps the last frame (intended).
  m.screen.ClearScreen();
  m.EndProgram();
}

const ProgramInfo kLoppuProgram{"loppu", "LOPPU", LoppuMain};

}  // namespace vartola
