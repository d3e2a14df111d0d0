// The end program run in-process: the marker test and its reminder, the wipe,
// the climbing notice and the key that ends it.
#include "loppu/loppu.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "loppu/notice.h"
#include "shared/data_files.h"
#include "shared/machine.h"
#include "shared/vector_text.h"
#include "tests/support/files.h"
#include "tests/support/hosts.h"
#include "tests/support/screen.h"

namespace vartola {
namespace {

namespace fs = std::filesystem;

// A back end that keeps what the tests look at: the picture shown at every key
// poll, the pauses, the frames and the screen at the end. A key is waiting from
// the given poll on (0: before the first poll).
class RecordingHost : public testing::StubHost {
 public:
  explicit RecordingHost(long key_at_poll, long max_polls = 1000)
      : key_at_(key_at_poll), max_polls_(max_polls) {}

  void Frame(const Screen&) override { ++frames; }
  void BeforePoll(const Screen&, KeyQueue& keys) override {
    if (long(shown.size()) == key_at_) keys.Push(Key::Char('a'));
  }
  void AfterPoll(const Screen& screen, KeyQueue&) override {
    shown.push_back(screen.visible());
    shown_page.push_back(screen.visible_page());
    if (long(shown.size()) >= max_polls_) throw HostStop{3};
  }
  void Pause(const Screen&, long rounds) override { pauses.push_back(rounds); }
  void Console(std::string_view bytes) override { console += bytes; }
  void ReminderTaken() override { ++reminders; }
  void ProgramEnded(const Screen& screen) override {
    end_mode = screen.mode();
    end_text = screen.text();
  }

  long frames = 0;
  int reminders = 0;
  std::vector<Screen::Page> shown;  // shown[k] is frame k + 1
  std::vector<int> shown_page;
  std::vector<long> pauses;
  std::string console;
  std::optional<Mode> end_mode;
  Screen::TextPage end_text{};

 private:
  long key_at_;
  long max_polls_;
};

using testing::TempDir;

using testing::PixelAt;
using testing::ReadBytes;
using testing::TextRow;
using testing::WriteBytes;

bool Blank(const Screen::Page& page) {
  return std::all_of(page.begin(), page.end(), [](std::uint8_t c) { return c == 0; });
}

// --- the marker -------------------------------------------------------------

class MarkerRuns : public ::testing::TestWithParam<std::string> {};

TEST_P(MarkerRuns, EndScreenRunsAndMarkerIsDeleted) {
  TempDir dir;
  WriteBytes(dir.path() / "a.dat", GetParam());
  RecordingHost host(3);
  const Outcome outcome = vartola::Run(host, kLoppuProgram, dir.path());
  EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_FALSE(fs::exists(dir.path() / "a.dat"));
  EXPECT_EQ(host.reminders, 0);
  // The wipe: 100 steps, each with its empty count of 1001 rounds.
  EXPECT_EQ(host.pauses, std::vector<long>(100, 1001));
  // The key waiting at the fourth poll ends the program after that frame.
  EXPECT_EQ(host.shown.size(), 4u);
  EXPECT_EQ(host.end_mode, Mode::Text);
}

INSTANTIATE_TEST_SUITE_P(Loppu, MarkerRuns,
                         ::testing::Values(" 1 \r\n",  // as the start program writes it
                                           " 2 \r\n", "-1\r\n", "0.5", "7"));

struct StoppingMarker {
  const char* name;
  std::optional<std::string> bytes;  // none: no file
};

class MarkerStops : public ::testing::TestWithParam<StoppingMarker> {};

TEST_P(MarkerStops, OnlyTheReminderAndTheFileStaysAsItWas) {
  TempDir dir;
  const fs::path marker = dir.path() / "a.dat";
  if (GetParam().bytes) WriteBytes(marker, *GetParam().bytes);
  RecordingHost host(0);
  const Outcome outcome = vartola::Run(host, kLoppuProgram, dir.path());
  EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(host.reminders, 1);
  if (GetParam().bytes) {
    EXPECT_EQ(ReadBytes(marker), *GetParam().bytes);
  } else {
    EXPECT_FALSE(fs::exists(marker));
  }
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), {}), GetParam().bytes ? 1 : 0);
  // Nothing after the graphics mode of the start: no wipe, no frame, no poll;
  // the only frames are that mode change and the reminder's text mode.
  EXPECT_TRUE(host.pauses.empty());
  EXPECT_TRUE(host.shown.empty());
  EXPECT_EQ(host.frames, 2);
  ASSERT_EQ(host.end_mode, Mode::Text);
  EXPECT_EQ(TextRow(host.end_text, 1).substr(0, kReminderLine.size()), kReminderLine);
  EXPECT_EQ(host.end_text[0].attr, 0x9F);  // blinking bright white on blue
  for (int row = 2; row <= Screen::kRows; ++row) {
    EXPECT_EQ(TextRow(host.end_text, row), std::string(80, ' ')) << "row " << row;
  }
}

INSTANTIATE_TEST_SUITE_P(Loppu, MarkerStops,
                         ::testing::Values(StoppingMarker{"Missing", std::nullopt},
                                           StoppingMarker{"Empty", ""},
                                           StoppingMarker{"Zero", " 0 \r\n"},
                                           StoppingMarker{"NoNumber", "X\r\n"},
                                           StoppingMarker{"EmptyFirstLine", "\r\n 1 \r\n"},
                                           StoppingMarker{"OnlySpaces", "   "}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- the frames -------------------------------------------------------------

TEST(Loppu, KeyAlreadyWaitingGivesExactlyOneBlankFrame) {
  TempDir dir;
  WriteBytes(dir.path() / "a.dat", " 1 \r\n");
  RecordingHost host(0);
  vartola::Run(host, kLoppuProgram, dir.path());
  ASSERT_EQ(host.shown.size(), 1u);
  EXPECT_EQ(host.shown_page[0], 1);
  EXPECT_TRUE(Blank(host.shown[0]));
  EXPECT_FALSE(fs::exists(dir.path() / "a.dat"));
}

TEST(Loppu, KeyWhileClimbingEndsAfterThatFrame) {
  TempDir dir;
  WriteBytes(dir.path() / "a.dat", " 1 \r\n");
  RecordingHost host(50);
  vartola::Run(host, kLoppuProgram, dir.path());
  EXPECT_EQ(host.shown.size(), 51u);
  EXPECT_EQ(host.end_mode, Mode::Text);
}

TEST(Loppu, NoticeClimbsTwoRowsAFrameThenStandsStill) {
  TempDir dir;
  WriteBytes(dir.path() / "a.dat", " 1 \r\n");
  RecordingHost host(200);
  vartola::Run(host, kLoppuProgram, dir.path());
  ASSERT_EQ(host.shown.size(), 201u);
  const auto frame = [&](int n) -> const Screen::Page& { return host.shown[n - 1]; };
  EXPECT_TRUE(Blank(frame(1)));
  EXPECT_FALSE(Blank(frame(94)));
  EXPECT_NE(frame(94), frame(95));
  EXPECT_EQ(frame(95), frame(96));
  EXPECT_EQ(frame(95), frame(200));
  EXPECT_EQ(frame(95), frame(201));
  // Up to frame 95 each frame is the one before, lifted by two rows.
  for (int n = 1; n < 95; ++n) {
    for (int y = 0; y < Screen::kHeight - 2; ++y) {
      const auto* above = &frame(n + 1)[y * Screen::kWidth];
      const auto* below = &frame(n)[(y + 2) * Screen::kWidth];
      ASSERT_TRUE(std::equal(above, above + Screen::kWidth, below))
          << "frame " << n + 1 << " row " << y;
    }
  }
  for (int page : host.shown_page) EXPECT_EQ(page, 1);
}

// The standing notice drawn afresh from where its parts must stand: pen y 20,
// 40, 50, 60, 70, 120, 130 and 180, the underline on row 22, the heading at 72,
// the centred lines at 160 - 7 * length / 2, the others at 55, 52 and 25.
TEST(Loppu, StandingNoticeIsExactlyWhereItBelongs) {
  TempDir dir;
  WriteBytes(dir.path() / "a.dat", " 1 \r\n");
  RecordingHost host(100);
  vartola::Run(host, kLoppuProgram, dir.path());
  ASSERT_EQ(host.shown.size(), 101u);
  const Screen::Page& standing = host.shown[100];

  Screen expected;
  expected.SetMode(7);
  const VectorText vector_text(expected, "C15");
  const auto write = [&](std::string_view text, float x, float y) {
    float scratch = 0, advance = 7;
    vector_text(Text(text), x, y, scratch, advance);
  };
  const auto centred = [](std::string_view text) { return 160 - 3.5f * float(text.size()); };
  write(kNoticeHeading.text, 72, 20);
  expected.DrawLine(70, 22, 239, 22, 15);
  const float body_y[] = {40, 50, 60, 70};
  for (int k = 0; k < 4; ++k) write(kNoticeBody[k].text, centred(kNoticeBody[k].text), body_y[k]);
  write("VIRALLINEN VARTOLA 2000 SIVU:", 55, 120);
  write("HTTP://WWW.VARTOLA2000.INVALID", 52, 130);
  write("KATSO DEZ.EDO SAADAKSESI LIS\x8E\x8E TIETOA.", 25, 180);
  EXPECT_EQ(standing, expected.page(0));

  // The underline is the only thing on rows 21 to 23.
  for (int x = 0; x < Screen::kWidth; ++x) {
    EXPECT_EQ(PixelAt(standing, x, 22), x >= 70 && x <= 239 ? 15 : 0) << "x " << x;
    EXPECT_EQ(PixelAt(standing, x, 21), 0);
    EXPECT_EQ(PixelAt(standing, x, 23), 0);
  }
  // Colour 15 and the background only.
  for (std::uint8_t c : standing) ASSERT_TRUE(c == 0 || c == 15);
  // The heading's strokes (rows 0 to 20) lie on its underline, x 72 to 236:
  // an even margin of 2 and 3 pixels within 70 to 239.
  int left = Screen::kWidth, right = -1;
  for (int y = 0; y <= 20; ++y) {
    for (int x = 0; x < Screen::kWidth; ++x) {
      if (PixelAt(standing, x, y) != 0) left = std::min(left, x), right = std::max(right, x);
    }
  }
  EXPECT_EQ(left, 72);
  EXPECT_EQ(right, 236);
}

// --- the texts of the notice --------------------------------------------------

bool Drawable(unsigned char c) {
  if (c == ' ') return true;
  return std::any_of(kVectorGlyphs.begin(), kVectorGlyphs.end(),
                     [c](const VectorGlyph& g) { return g.character == c; });
}

TEST(Loppu, NoticeTextsUseOnlyDrawnCharactersAndFitTheScreen) {
  std::vector<NoticeLine> lines = {kNoticeHeading};
  lines.insert(lines.end(), kNoticeBody.begin(), kNoticeBody.end());
  for (const NoticeLine& line : lines) {
    for (unsigned char c : line.text) EXPECT_TRUE(Drawable(c)) << line.text << ": " << int(c);
    const float x = line.centred ? 160 - 3.5f * float(line.text.size()) : line.pen_x;
    EXPECT_GE(x, 0) << line.text;
    EXPECT_LE(x + 7 * float(line.text.size()), 320) << line.text;
    // An even length keeps the centred letters on whole pixels, evenly spaced.
    if (line.centred) {
      EXPECT_EQ(line.text.size() % 2, 0u) << line.text;
    }
  }
  EXPECT_EQ(kHomePageLine, "HTTP://WWW.VARTOLA2000.INVALID");
  EXPECT_EQ(kHomePageLine.size(), 30u);
  // The heading's 24 letters fill its underline (x 70 to 239) from x 72.
  EXPECT_EQ(kNoticeHeading.text.size(), 24u);
}

}  // namespace
}  // namespace vartola
