// The colours over the start program's life and the title scroll-in: the
// late fade, the ending after a key, the title's grey fade-in and where its
// lines stand, and a key that waited through the title.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tests/varto/varto_test_support.h"
#include "varto/varto.h"

namespace vartola::varto_testing {
namespace {

Rgb Grey(int v) {
  const auto c = static_cast<std::uint8_t>(v);
  return {c, c, c};
}

// A column of grey (colour 5) from row 50 to the bottom: the title band
// clears its lower part.
std::string TallPicture() {
  Picture picture(1, 150);
  for (int y = 50; y < 200; ++y) picture.Set(55, y, 5);
  return picture.File();
}

// Entry 2 rises 1, 2, ..., 50 in frames 1312 to 1361 and entry 1 shows half
// of it, the half rounded to even; 5 is grey from the start, 3, 4, 6 black.
TEST(VartoPalette, LateFadeRunsFromFrame1312To1361) {
  TempDir dir;
  WriteBytes(dir.path() / "Logo.kuv", TallPicture());
  int checked = 0;
  ScriptHost host("frames 1402\nend\n", [&](long frame, const Screen& s) {
    if (frame < 2) return;
    const long t = frame == 2 ? 1 : frame - 2;
    const int level = static_cast<int>(std::clamp(t - 1311, 0L, 50L));
    SCOPED_TRACE("intro frame " + std::to_string(t));
    ASSERT_EQ(s.ShownColour(2), Grey(level));
    ASSERT_EQ(s.ShownColour(1), Grey(static_cast<int>(std::nearbyint(level / 2.0))));
    ASSERT_EQ(s.ShownColour(3), Grey(0));
    ASSERT_EQ(s.ShownColour(4), Grey(0));
    ASSERT_EQ(s.ShownColour(5), Grey(30));
    ASSERT_EQ(s.ShownColour(6), Grey(0));
    ASSERT_EQ(s.ShownColour(14), (Rgb{63, 63, 21}));
    ++checked;
  });
  vartola::Run(host, kVartoProgram, dir.path());
  EXPECT_EQ(checked, 1401);
}

constexpr std::array<int, 40> kTitleGrey = {2,  3,  4,  6,  8,  9,  10, 12, 14, 15, 16, 18, 20, 21,
                                            22, 24, 26, 27, 28, 30, 32, 33, 34, 36, 38, 39, 40, 42,
                                            44, 45, 46, 48, 50, 51, 52, 54, 56, 57, 58, 60};

struct Box {
  int left = 999, top = 999, right = -1, bottom = -1;
  void Add(int x, int y) {
    left = std::min(left, x);
    right = std::max(right, x);
    top = std::min(top, y);
    bottom = std::max(bottom, y);
  }
  friend bool operator==(const Box&, const Box&) = default;
};

// A key in intro frame 10: the ending shows the trace page while the fade
// runs all 50 steps with entry 3 light grey; then 40 title frames. A key
// pressed during the ending waits and is acted on by the first poll of the
// choice wait.
TEST(VartoTitle, EndingTitleAndAKeyThatWaited) {
  TempDir dir;
  WriteBytes(dir.path() / "Logo.kuv", TallPicture());
  MakeExecutable(dir.path() / "nimet.exe");
  long last_graphics_frame = 0;
  std::array<Box, 3> lines{};
  ScriptHost host("frames 12\nkey SPACE\nframes 30\nkey a\n", [&](long frame, const Screen& s) {
    if (s.mode() != Mode::Graphics) return;
    last_graphics_frame = frame;
    if (frame >= 13 && frame <= 62) {
      const int step = static_cast<int>(frame - 12);
      SCOPED_TRACE("ending step " + std::to_string(step));
      EXPECT_EQ(s.ShownColour(2), Grey(step));
      EXPECT_EQ(s.ShownColour(1), Grey(static_cast<int>(std::nearbyint(step / 2.0))));
      EXPECT_EQ(s.ShownColour(3), Grey(60));
      EXPECT_EQ(s.visible_page(), 2);
      EXPECT_TRUE(s.visible() == s.page(0)) << "the trace page, without sparks";
    }
    if (frame >= 63 && frame <= 102) {
      const int i = static_cast<int>(frame - 62);
      SCOPED_TRACE("title frame " + std::to_string(i));
      EXPECT_EQ(s.ShownColour(6), Grey(kTitleGrey[i - 1]));
      EXPECT_EQ(s.ShownColour(2), Grey(50));
      EXPECT_EQ(s.ShownColour(1), Grey(25));
      EXPECT_EQ(s.ShownColour(3), Grey(60));
      EXPECT_TRUE(s.visible() == s.page(0));
      EXPECT_EQ(PixelAt(s.visible(), 55, 149), 5);
      EXPECT_EQ(PixelAt(s.visible(), 55, 150), 0) << "the title band is cleared";
      Box title;
      for (int y = 150; y < 200; ++y) {
        for (int x = 0; x < Screen::kWidth; ++x) {
          if (PixelAt(s.visible(), x, y) == 6) title.Add(x, y);
        }
      }
      // Glyphs reach 4 rows above the pen line: line 1 shows from frame 4.
      if (i <= 3) {
        EXPECT_EQ(title.right, -1);
      }
      if (i == 4) {
        EXPECT_EQ(title.top, 199);
      }
      if (i == 40) {
        EXPECT_GE(title.top, 160);
        for (int y = 160; y < 184; ++y) {
          for (int x = 0; x < Screen::kWidth; ++x) {
            if (PixelAt(s.visible(), x, y) == 6) lines[(y - 160) / 8].Add(x, y);
          }
        }
      }
    }
  });
  const Outcome outcome = vartola::Run(host, kVartoProgram, dir.path());
  EXPECT_EQ(outcome.kind, Outcome::Kind::Chained);
  EXPECT_EQ(outcome.next_name, "nimet.exe");
  EXPECT_EQ(last_graphics_frame, 102) << "no pass of the choice wait before the key is taken";
  // Pen lines 167, 175, 183; pen x 160 - 7 * length / 2 for 24, 26, 30
  // characters; the last glyphs are "5" (3 wide), "I" (at x + 1), "D" (4 wide).
  EXPECT_EQ(lines[0], (Box{76, 163, 76 + 7 * 23 + 2, 167}));
  EXPECT_EQ(lines[1], (Box{69, 171, 69 + 7 * 25 + 1, 175}));
  EXPECT_EQ(lines[2], (Box{55, 179, 55 + 7 * 29 + 3, 183}));
}

}  // namespace
}  // namespace vartola::varto_testing
