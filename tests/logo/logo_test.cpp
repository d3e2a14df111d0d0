// The title picture as built: its file, its colours and shapes as the screen
// service puts it at (55, 50), and its strokes walked by a tracer of the test's
// own; then make_logo's check, which must refuse pictures the intro cannot
// write out.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "shared/screen.h"
#include "tests/support/files.h"
#include "varto/strokes.h"

namespace vartola {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

const fs::path kLogo = fs::path(VARTOLA_GAME_DIR) / "Logo.kuv";
const fs::path kTool = fs::path(VARTOLA_BUILD_DIR) / "tools" / "make_logo";
const fs::path kSource =
    fs::path(VARTOLA_FIXTURES).parent_path().parent_path() / "assets" / "logo.txt";

struct Start {
  long frame;
  int x, y;
};

// The intro's stroke starts, in whole numbers; only the tracer below is the
// test's own.
const std::vector<Start> kStarts = [] {
  std::vector<Start> starts;
  for (const StrokeStart& s : kStrokeStarts) {
    starts.push_back({static_cast<long>(s.frame), static_cast<int>(s.x), static_cast<int>(s.y)});
  }
  return starts;
}();
constexpr long kFadeDone = static_cast<long>(vartola::kFadeDone);

int Word(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned char>(bytes[at + 1]) << 8;
}

// Page 0 with the built picture put on it by the screen service.
Screen::Page PictureOnScreen() {
  const std::string file = ReadBytes(kLogo);
  Screen s;
  s.SetMode(7);
  const auto* data = reinterpret_cast<const std::uint8_t*>(file.data());
  s.PutImage(55, 50, std::span(data + 7, file.size() - 7));
  return s.page(0);
}

int At(const Screen::Page& page, int x, int y) {
  if (x < 0 || x >= Screen::kWidth || y < 0 || y >= Screen::kHeight) return -1;
  return page[y * Screen::kWidth + x];
}

struct Paint {
  long frame;
  int x, y;
};

// The intro without a key: jumps, the step with its probe order, and the
// paint of the pixel the tracer stands on.
std::vector<Paint> TraceWithoutKey(Screen::Page page, long last = kFadeDone - 1) {
  static constexpr std::array<std::pair<int, int>, 9> kProbes = {
      {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {1, -1}, {-1, 1}, {-2, 0}}};
  std::vector<Paint> paints;
  int x = kStarts[0].x, y = kStarts[0].y;
  for (long t = 1; t <= last; ++t) {
    for (const Start& s : kStarts) {
      if (s.frame == t) x = s.x, y = s.y;
    }
    for (const auto& [dx, dy] : kProbes) {
      if (At(page, x + dx, y + dy) == 3) {
        x += dx, y += dy;
        break;
      }
    }
    if (At(page, x, y) == 3) {
      page[y * Screen::kWidth + x] = 15;
      paints.push_back({t, x, y});
    }
  }
  return paints;
}

class BuiltLogo : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kLogo)) GTEST_SKIP() << kLogo << " is not built";
  }
};

TEST_F(BuiltLogo, IsOneImageBlockThatFitsAt55_50) {
  const std::string file = ReadBytes(kLogo);
  ASSERT_GE(file.size(), 11u);
  EXPECT_EQ(static_cast<unsigned char>(file[0]), 0xFD);
  EXPECT_EQ(Word(file, 3), 0);  // offset
  const int length = Word(file, 5);
  EXPECT_EQ(static_cast<std::size_t>(length), file.size() - 7);
  EXPECT_LE(length, 40000);
  const int width = Word(file, 7), height = Word(file, 9);
  EXPECT_LE(width, 265);
  EXPECT_LE(height, 150);
  EXPECT_EQ(length, 4 + height * 4 * ((width + 7) / 8));
}

TEST_F(BuiltLogo, UsesTheColoursOfTheIntro) {
  const Screen::Page page = PictureOnScreen();
  std::map<int, int> count;
  for (const std::uint8_t c : page) ++count[c];
  for (const auto& [colour, n] : count) {
    EXPECT_LE(colour, 5) << n << " pixels of colour " << colour;
  }
  // Strokes, the faded relief in both colours, black counters, grey bodies.
  for (const int colour : {1, 2, 3, 4, 5}) EXPECT_GT(count[colour], 20) << "colour " << colour;
}

// Strokes are the letters' outlines: each stroke pixel borders a grey body,
// and in the lettering the grey never meets the background unoutlined.
TEST_F(BuiltLogo, StrokesOutlineTheGreyLetters) {
  const Screen::Page page = PictureOnScreen();
  int loose_strokes = 0, open_grey = 0;
  for (int y = 0; y < 112; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      const int c = At(page, x, y);
      if (c == 3) {
        bool body = false;
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) body = body || At(page, x + dx, y + dy) == 5;
        }
        if (!body) ++loose_strokes;
      }
      if (c == 5) {
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
          if (At(page, x + dx, y + dy) == 0) ++open_grey;
        }
      }
    }
  }
  EXPECT_EQ(loose_strokes, 0);
  EXPECT_EQ(open_grey, 0);
}

// Without a key: each stroke is begun in the frame of its start, at or next to
// it, and written a pixel a frame until it ends, before the next start; when
// the fade completes no stroke pixel is left.
TEST_F(BuiltLogo, EveryStrokeIsWrittenOutBeforeTheNextStart) {
  const Screen::Page page = PictureOnScreen();
  const std::vector<Paint> paints = TraceWithoutKey(page);
  std::map<long, Paint> by_frame;
  for (const Paint& p : paints) by_frame[p.frame] = p;
  for (std::size_t k = 0; k < kStarts.size(); ++k) {
    const Start& start = kStarts[k];
    const long next = k + 1 < kStarts.size() ? kStarts[k + 1].frame : kFadeDone;
    const auto first = by_frame.find(start.frame);
    ASSERT_NE(first, by_frame.end()) << "nothing painted in frame " << start.frame;
    const int dx = first->second.x - start.x, dy = first->second.y - start.y;
    EXPECT_TRUE((std::abs(dx) <= 1 && std::abs(dy) <= 1) || (dx == -2 && dy == 0))
        << "frame " << start.frame << " painted (" << first->second.x << ", " << first->second.y
        << ")";
    long end = start.frame;
    while (by_frame.contains(end + 1) && end + 1 < next) ++end;
    for (long t = end + 1; t < next; ++t) {
      EXPECT_FALSE(by_frame.contains(t))
          << "the stroke from frame " << start.frame << " goes on at frame " << t;
    }
    EXPECT_GE(end - start.frame + 1, 4) << "the stroke from frame " << start.frame;
  }
  int left = 0;
  Screen::Page traced = page;
  for (const Paint& p : paints) traced[p.y * Screen::kWidth + p.x] = 15;
  for (const std::uint8_t c : traced) left += c == 3;
  EXPECT_EQ(left, 0);
  EXPECT_GT(paints.size(), 500u);
}

// ---------------------------------------------------------------------------
// make_logo's own check.

struct ToolRun {
  int status;
  std::string output;
};

ToolRun MakeLogo(const std::string& arguments) {
  const std::string command = kTool.string() + " " + arguments + " 2>&1";
  ToolRun run{-1, ""};
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  const int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

// A short straight stroke to the right of each start, one per line.
std::vector<std::string> ShortStrokes() {
  std::vector<std::string> lines;
  for (std::size_t k = 0; k < kStarts.size(); ++k) {
    const Start& s = kStarts[k];
    lines.push_back("stroke s" + std::to_string(k) + " " + std::to_string(s.x + 1) + "," +
                    std::to_string(s.y) + " " + std::to_string(s.x + 4) + "," +
                    std::to_string(s.y));
  }
  return lines;
}

std::string SourceOf(const std::vector<std::string>& strokes) {
  std::string text = "picture 55 50 210 66\n";
  for (const std::string& line : strokes) text += line + "\n";
  return text;
}

class Check : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!fs::exists(kTool)) GTEST_SKIP() << kTool << " is not built";
  }
  ToolRun CheckOf(const std::vector<std::string>& strokes) {
    WriteBytes(dir_ / "logo.txt", SourceOf(strokes));
    return MakeLogo("--check " + (dir_ / "logo.txt").string());
  }
  TempDir dir_;
};

TEST_F(Check, PassesTheRealSourceAndDrawsTheBuiltPicture) {
  const ToolRun run = MakeLogo("--check --report --preview " + (dir_ / "traced.png").string() +
                               " --preview-start " + (dir_ / "start.png").string() + " " +
                               kSource.string() + " " + (dir_ / "Logo.kuv").string());
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_NE(run.output.find("colour-3 pixels left at frame 1362: 0"), std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "traced.png"));
  EXPECT_TRUE(fs::exists(dir_ / "start.png"));
  if (fs::exists(kLogo)) {
    EXPECT_EQ(ReadBytes(dir_ / "Logo.kuv"), ReadBytes(kLogo));
  }
}

TEST_F(Check, PassesShortStrokesAtEveryStart) {
  const ToolRun run = CheckOf(ShortStrokes());
  EXPECT_EQ(run.status, 0) << run.output;
}

TEST_F(Check, RefusesAStrokeTooLongForItsWindow) {
  std::vector<std::string> strokes = ShortStrokes();
  strokes[2] = "stroke s2 102,72 127,72";  // 26 pixels; the next start is 24 frames on
  const ToolRun run = CheckOf(strokes);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("2 of its 26 pixels are not painted"), std::string::npos) << run.output;
}

TEST_F(Check, RefusesAStrokeThatRunsIntoTheNext) {
  std::vector<std::string> strokes = ShortStrokes();
  strokes[0] = "stroke s0 76,51 89,64";  // its end touches the stroke from (89, 65)
  const ToolRun run = CheckOf(strokes);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("pixels of other strokes painted here"), std::string::npos)
      << run.output;
}

TEST_F(Check, RefusesAForkThatLeavesABranch) {
  std::vector<std::string> strokes = ShortStrokes();
  strokes[6] = "stroke s6 171,51 174,51 174,56 174,51 178,51";  // a branch down on the way
  const ToolRun run = CheckOf(strokes);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("strokes left untraced"), std::string::npos) << run.output;
}

TEST_F(Check, RefusesAMissingStroke) {
  std::vector<std::string> strokes = ShortStrokes();
  strokes.pop_back();
  const ToolRun run = CheckOf(strokes);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("16 strokes"), std::string::npos) << run.output;
}

TEST_F(Check, RefusesStrokesThatCross) {
  std::vector<std::string> strokes = ShortStrokes();
  strokes[4] = "stroke s4 147,61 152,61 152,66";  // through the stroke from (150, 64)
  const ToolRun run = CheckOf(strokes);
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.output.find("crosses another outline"), std::string::npos) << run.output;
}

}  // namespace
}  // namespace vartola
