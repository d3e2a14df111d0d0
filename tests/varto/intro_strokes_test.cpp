// The tracer on the title picture: where each stroke begins, that every
// stroke is written out before the fade completes, and the probe order.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>

#include "tests/varto/varto_test_support.h"
#include "varto/varto.h"

namespace vartola::varto_testing {
namespace {

struct StrokeStart {
  long frame;
  int x, y;
};

// The first stroke and the jump table: where the tracer stands at each frame.
// Written out again on purpose: the test checks the intro's own table.
constexpr std::array<StrokeStart, 17> kStrokeStarts = {{
    {1, 75, 51},
    {107, 89, 65},
    {209, 101, 72},
    {233, 114, 60},
    {339, 146, 61},
    {442, 150, 64},
    {468, 170, 51},
    {548, 183, 60},
    {610, 183, 56},
    {632, 196, 60},
    {762, 146, 101},
    {892, 184, 92},
    {980, 186, 97},
    {1032, 216, 92},
    {1120, 217, 97},
    {1172, 247, 92},
    {1260, 250, 97},
}};

constexpr long kFadeDone = 1362;

struct Paint {
  long frame;  // the intro frame that painted it
  int x, y;
};

struct TraceLog {
  int strokes_at_start = 0;  // colour-3 pixels of the picture
  int strokes_left = -1;     // colour-3 pixels on page 0 after frame 1361
  int other_changes = 0;     // page 0 changes other than 3 -> 15
  std::vector<Paint> paints;
};

// Runs varto without a key up to the copy of intro frame `last` and records
// which pixel of page 0 each intro frame painted.
TraceLog TraceWithoutKey(const std::string& picture_file, long last = kFadeDone) {
  TempDir dir;
  WriteBytes(dir.path() / "Logo.kuv", picture_file);
  TraceLog trace;
  Screen::Page before{};
  const long last_frame = last + 2;
  ScriptHost host(
      "frames " + std::to_string(last_frame) + "\nend\n", [&](long frame, const Screen& s) {
        const Screen::Page& now = s.page(0);
        if (frame == 2) trace.strokes_at_start = CountColour(now, 3);
        if (frame >= 3) {
          for (int p = 0; p < Screen::kWidth * Screen::kHeight; ++p) {
            if (now[p] == before[p]) continue;
            if (before[p] == 3 && now[p] == 15) {
              trace.paints.push_back({frame - 3, p % Screen::kWidth, p / Screen::kWidth});
            } else {
              ++trace.other_changes;
            }
          }
        }
        if (frame == last_frame) trace.strokes_left = CountColour(now, 3);
        before = now;
      });
  const Outcome outcome = vartola::Run(host, kVartoProgram, dir.path());
  EXPECT_EQ(outcome.kind, Outcome::Kind::Stopped) << host.Log();
  return trace;
}

bool NextToOrAt(const Paint& p, const StrokeStart& s) {
  const int dx = p.x - s.x, dy = p.y - s.y;
  return (std::abs(dx) <= 1 && std::abs(dy) <= 1) || (dx == -2 && dy == 0);
}

// What every picture made for the intro must show without a key: each stroke
// is begun in the first frame of its window at (or next to) its start, and is
// then painted a pixel a frame without a pause until it ends; nothing is left
// untraced when the fade completes.
void ExpectStrokesWrittenOut(const TraceLog& trace) {
  EXPECT_GT(trace.strokes_at_start, 0);
  EXPECT_EQ(trace.other_changes, 0);
  EXPECT_EQ(trace.strokes_left, 0);
  EXPECT_EQ(static_cast<int>(trace.paints.size()), trace.strokes_at_start);

  std::map<long, Paint> by_frame;
  for (const Paint& p : trace.paints) {
    EXPECT_TRUE(by_frame.emplace(p.frame, p).second) << "two pixels painted in frame " << p.frame;
  }
  for (std::size_t k = 0; k < kStrokeStarts.size(); ++k) {
    const StrokeStart& start = kStrokeStarts[k];
    const long window_end = k + 1 < kStrokeStarts.size() ? kStrokeStarts[k + 1].frame : kFadeDone;
    const auto first = by_frame.find(start.frame);
    ASSERT_NE(first, by_frame.end()) << "the stroke at (" << start.x << ", " << start.y
                                     << ") is not begun in frame " << start.frame;
    EXPECT_TRUE(NextToOrAt(first->second, start))
        << "frame " << start.frame << " painted (" << first->second.x << ", " << first->second.y
        << ")";
    long frame = start.frame;
    while (by_frame.contains(frame + 1) && frame + 1 < window_end) ++frame;
    for (long later = frame + 1; later < window_end; ++later) {
      EXPECT_FALSE(by_frame.contains(later)) << "the stroke from (" << start.x << ", " << start.y
                                             << ") paused and went on at frame " << later;
    }
  }
}

// A short stroke beside each start: right, right, down, diagonal down-right,
// then over a gap to the left. The start itself is not colour 3, so the step
// of the start frame moves the tracer onto the stroke.
std::string StrokeFixture() {
  Picture picture(200, 54);
  for (const StrokeStart& s : kStrokeStarts) {
    for (const auto& [dx, dy] : {std::pair{1, 0}, {2, 0}, {2, 1}, {3, 2}, {1, 2}}) {
      picture.Set(s.x + dx, s.y + dy, 3);
    }
  }
  picture.Set(60, 55, 5);
  picture.Set(61, 56, 2);
  picture.Set(62, 57, 1);
  return picture.File();
}

TEST(IntroStrokes, FixtureStrokesAreWrittenOutBeforeTheFadeCompletes) {
  const TraceLog trace = TraceWithoutKey(StrokeFixture());
  EXPECT_EQ(trace.strokes_at_start, 17 * 5);
  ExpectStrokesWrittenOut(trace);
  // The gap pixel is reached by the leftward reach of the last probe.
  ASSERT_EQ(trace.paints.size(), 85u);
  EXPECT_EQ(trace.paints[4].frame, 5);
  EXPECT_EQ(trace.paints[4].x, 76);
  EXPECT_EQ(trace.paints[4].y, 53);
}

TEST(IntroStrokes, RealTitlePictureIsWrittenOutBeforeTheFadeCompletes) {
  const fs::path logo = fs::path(VARTOLA_GAME_DIR) / "Logo.kuv";
  if (!fs::exists(logo)) GTEST_SKIP() << logo << " is not built";
  ExpectStrokesWrittenOut(TraceWithoutKey(ReadBytes(logo)));
}

// Probe order at a fork, no reach to the right, reach to the left, a jump onto
// a lone stroke pixel, and a tracer that stands still at a stroke's end.
TEST(IntroStrokes, ProbeOrderDecidesTheWay) {
  Picture picture(60, 30);
  // From (75, 51): a fork at (76, 51), right before down; then a gap to the
  // right, which the tracer does not cross.
  for (const auto& [x, y] : {std::pair{76, 51}, {77, 51}, {78, 51}, {76, 52}, {76, 53}, {80, 51}}) {
    picture.Set(x, y, 3);
  }
  // From (89, 65): leftwards over two gaps.
  picture.Set(90, 65, 3);
  picture.Set(88, 65, 3);
  picture.Set(86, 65, 3);
  // (101, 72): a lone stroke pixel at the jump position.
  picture.Set(101, 72, 3);
  const TraceLog trace = TraceWithoutKey(picture.File(), 230);

  std::vector<std::array<long, 3>> painted;
  for (const Paint& p : trace.paints) painted.push_back({p.frame, p.x, p.y});
  const std::vector<std::array<long, 3>> expected = {
      {1, 76, 51},   {2, 77, 51},   {3, 78, 51},    {107, 90, 65},
      {108, 88, 65}, {109, 86, 65}, {209, 101, 72},
  };
  EXPECT_EQ(painted, expected);
  EXPECT_EQ(trace.strokes_left, 3);  // the branch down and the pixel past the gap
  EXPECT_EQ(trace.other_changes, 0);
}

// The spark of a pixel painted in frame t is first drawn in frame t + 1.
TEST(IntroStrokes, SparkOfAPaintedPixelShowsFromTheNextFrame) {
  Picture picture(60, 30);
  picture.Set(101, 72, 3);
  TempDir dir;
  WriteBytes(dir.path() / "Logo.kuv", picture.File());
  std::map<long, std::vector<std::pair<int, int>>> yellow;
  ScriptHost host("frames 212\nend\n", [&](long frame, const Screen& s) {
    if (frame < 210) return;
    for (int p = 0; p < Screen::kWidth * Screen::kHeight; ++p) {
      if (s.visible()[p] == 14) yellow[frame].push_back({p % Screen::kWidth, p / Screen::kWidth});
    }
  });
  vartola::Run(host, kVartoProgram, dir.path());
  EXPECT_FALSE(yellow.contains(210));
  EXPECT_FALSE(yellow.contains(211));  // frame 209 paints after its copy
  ASSERT_EQ(yellow[212].size(), 1u);
  const auto [x, y] = yellow[212][0];
  // vx -2..1 less its drag, vy 0..-2 plus the pull.
  EXPECT_GE(x, 99);
  EXPECT_LE(x, 102);
  EXPECT_GE(y, 70);
  EXPECT_LE(y, 72);
}

}  // namespace
}  // namespace vartola::varto_testing
