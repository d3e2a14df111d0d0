// The headless back end: the key script's commands and the moment a wait is
// met, the step limit, the events it logs, and the exact snapshot format.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "host/headless/headless_host.h"
#include "host/headless/snapshot.h"
#include "host/local_clock.h"
#include "shared/cp437.h"
#include "shared/data_files.h"
#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::ReadBytes;
using testing::TestProgram;

std::vector<ScriptCommand> Parse(const std::string& text) {
  std::istringstream in(text);
  return ParseKeyScript(in);
}

// A line end at the very end adds no empty line, so the line counts checked below are exact.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(KeyScript, EveryCommand) {
  // Comments, indented or not, and empty lines give no command, so nine lines of text make six
  // commands.
  const auto script = Parse(
      "# a comment\n"
      "\n"
      "key a B ENTER F1 \xC3\xA4 UP\r\n"  // ä in UTF-8; a CR LF line end
      "   text H\xC3\xA4n on  CPU\n"
      "polls 12\n"
      "frames 0\n"
      "\t# an indented comment\n"
      "snap title-1\n"
      "end\n");
  ASSERT_EQ(script.size(), 6u);
  EXPECT_EQ(script[0].kind, ScriptCommand::Kind::Keys);
  // Letters keep their case, named keys become character or extended codes, and the two UTF-8
  // bytes of the ä become the one code 0x84. The CR at the line's end must not cling to UP.
  EXPECT_EQ(script[0].keys,
            (std::vector<Key>{Key::Char('a'), Key::Char('B'), Key::Char(13), Key::Extended(59),
                              Key::Char(0x84), Key::Extended(72)}));
  EXPECT_EQ(script[1].kind, ScriptCommand::Kind::Keys);
  std::string typed;
  for (const Key& k : script[1].keys) typed += char(k.code);
  // Blanks before the command are dropped, but the two blanks inside the text are typed as they
  // stand.
  EXPECT_EQ(typed, "H\x84n on  CPU");
  EXPECT_EQ(script[2].kind, ScriptCommand::Kind::Polls);
  EXPECT_EQ(script[2].count, 12);
  EXPECT_EQ(script[3].kind, ScriptCommand::Kind::Frames);
  EXPECT_EQ(script[3].count, 0);
  EXPECT_EQ(script[4].kind, ScriptCommand::Kind::Snap);
  EXPECT_EQ(script[4].name, "title-1");
  EXPECT_EQ(script[5].kind, ScriptCommand::Kind::End);
}

TEST(KeyScript, BadLinesAreNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {"key a\njump 3\n", "line 2"},  {"key NOSUCHKEY\n", "line 1"}, {"\n\npolls\n", "line 3"},
      {"frames -2\n", "line 1"},      {"frames many\n", "line 1"},   {"snap\n", "line 1"},
      {"key ab\n", "unknown key ab"},
  };
  for (const auto& [text, where] : cases) {
    try {
      Parse(text);
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      // Looks only for the telling part of the message, leaving the rest of its wording free.
      EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
    }
  }
}

class HeadlessTest : public ::testing::Test {
 protected:
  // Makes a new host for each call, so its script and its counts of polls and frames start afresh,
  // while the log and the directory go on through the whole test. The step limit ends a body that
  // would otherwise poll for ever.
  Outcome RunScript(const std::string& script, std::function<void(Machine&)> body,
                    long max_steps = 100000) {
    // Kept in the fixture and not in a local, so that a test can still ask for the counts after
    // the run.
    host = std::make_unique<HeadlessHost>(Parse(script), dir.path(), max_steps, log);
    TestProgram program(std::move(body));
    return vartola::Run(*host, program.info, dir.path());
  }
  std::vector<std::string> Snap(const std::string& name) {
    return Lines(ReadBytes(dir / (name + ".screen")));
  }
  testing::TempDir dir;
  // Handed to the host, which cannot take a copy of a stream; declared before it so that it is
  // destroyed after it.
  std::ostringstream log;
  std::unique_ptr<HeadlessHost> host;
};

// Polls until a key comes, drawing pixel i-1 of the top row before poll i;
// remembers at which poll the key came.
int g_key_poll;
// The loop has no end of its own: if no key comes, only the host's step limit or the script can
// stop it.
void DrawAndPoll(Machine& m) {
  m.screen.SetMode(7);
  for (int i = 1;; ++i) {
    // Makes the top row of a snapshot a poll counter: a row that begins with 1200 was taken after
    // the second pixel was set and before the third.
    m.screen.SetPixel(i - 1, 0, i % 16);
    if (!m.PollKey().empty()) {
      g_key_poll = i;
      return;
    }
  }
}

TEST_F(HeadlessTest, AfterPollsTwoASnapShowsTheSecondPollAndAKeyMeetsTheThird) {
  // The variable is shared by several tests, so an old value could pass for this run's result.
  g_key_poll = 0;
  const Outcome outcome = RunScript("polls 2\nsnap two\nkey q\n", DrawAndPoll);
  EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
  // The wait is met during poll 2, but the key put in after it is not handed to that same poll.
  EXPECT_EQ(g_key_poll, 3);
  const auto snap = Snap("two");
  ASSERT_GT(snap.size(), 1u);
  EXPECT_EQ(snap[0], "graphics");
  EXPECT_EQ(snap[1].substr(0, 4), "1200");
  EXPECT_TRUE(std::filesystem::exists(dir / "two.png"));
}

TEST_F(HeadlessTest, KeysBeforeAnyWaitAreThereForTheFirstPoll) {
  g_key_poll = 0;
  RunScript("key x\n", DrawAndPoll);
  EXPECT_EQ(g_key_poll, 1);
}

TEST_F(HeadlessTest, TheErrorReportDropsKeysThatCameBeforeIt) {
  // The key came before the failure: the report waits for a new one.
  const Outcome early = RunScript(
      "key x\n", [](Machine&) { Chr(300); }, 50);
  // The report throws x away and the script has no other key, so the run goes on until the limit
  // of 50 steps stops it.
  EXPECT_EQ(early.kind, Outcome::Kind::Stopped);
  // The body itself never polls, so the poll that the script waits for is the report's own; x
  // comes after the old keys were dropped and ends the wait.
  const Outcome late = RunScript("polls 1\nkey x\n", [](Machine&) { Chr(300); });
  EXPECT_EQ(late.kind, Outcome::Kind::Ended);
  EXPECT_EQ(late.exit_code, 255);
}

TEST_F(HeadlessTest, AFrameWaitIsMetAtItsLastFrame) {
  g_key_poll = 0;
  // Page 0 is drawn on and page 1 is shown, so a pixel appears only with the next copy. Frame 3 is
  // the second copy, which is why the snapshot has the colours 1 and 2.
  const Outcome outcome = RunScript("frames 3\nsnap f3\nkey q\n", [](Machine& m) {
    m.screen.SetMode(7, 0, 1);  // frame 1
    for (int i = 1; i <= 5; ++i) {
      m.screen.SetPixel(i - 1, 0, i);
      m.screen.CopyPage(0, 1);  // frames 2 to 6
    }
    for (int i = 1;; ++i) {
      if (!m.PollKey().empty()) {
        g_key_poll = i;
        return;
      }
    }
  });
  EXPECT_EQ(outcome.exit_code, 0);
  // The key came at frame 3 and waited in the queue through the remaining frames, ready for the
  // first poll.
  EXPECT_EQ(g_key_poll, 1);
  EXPECT_EQ(Snap("f3")[1].substr(0, 4), "1200");
  EXPECT_EQ(host->frames(), 6 + 1);  // and the end's switch to the text mode
}

TEST_F(HeadlessTest, WaitsCountOnlyTheirOwnKindOfStep) {
  g_key_poll = 0;
  RunScript("frames 1\npolls 4\nkey q\n", DrawAndPoll);
  // The frame wait is over before the first poll, so polls 1 to 4 all go to the second wait and
  // the key is there for poll 5. Were polls also counted as frames, the number would differ.
  EXPECT_EQ(g_key_poll, 5);
}

TEST_F(HeadlessTest, MaxStepsStopsTheRun) {
  const Outcome outcome = RunScript(
      "",
      [](Machine& m) {
        for (;;) m.PollKey();
      },
      50);
  EXPECT_EQ(outcome.kind, Outcome::Kind::Stopped);
  EXPECT_EQ(outcome.exit_code, 3);
  // This body shows no frames, so steps and polls are the same number.
  EXPECT_EQ(host->steps(), 50);
  EXPECT_EQ(host->polls(), 50);
  EXPECT_EQ(log.str(), "start test\nstopped steps\n");
}

TEST_F(HeadlessTest, FramesAreStepsToo) {
  const Outcome outcome = RunScript(
      "",
      [](Machine& m) {
        m.screen.SetMode(7, 0, 1);
        for (;;) m.screen.CopyPage(0, 1);
      },
      10);
  EXPECT_EQ(outcome.kind, Outcome::Kind::Stopped);
  // The mode switch is frame 1 and nine copies follow before the limit of 10 is reached.
  EXPECT_EQ(host->frames(), 10);
}

TEST_F(HeadlessTest, EndStopsWhereTheScriptStands) {
  const Outcome outcome = RunScript("polls 3\nend\nsnap never\n", [](Machine& m) {
    for (;;) m.PollKey();
  });
  EXPECT_EQ(outcome.kind, Outcome::Kind::Stopped);
  EXPECT_EQ(outcome.exit_code, 3);
  EXPECT_EQ(host->polls(), 3);
  EXPECT_EQ(log.str(), "start test\nstopped end\n");
  // Commands after end are not carried out, so the snapshot must not be there.
  EXPECT_FALSE(std::filesystem::exists(dir / "never.screen"));
}

TEST_F(HeadlessTest, TheQueueTakesFifteenKeys) {
  static int keys;
  // A static keeps its value when the tests are repeated in one process, hence the separate
  // assignment.
  keys = 0;
  RunScript("key a b c d e f g h i j k l m n o p q r s t\n", [](Machine& m) {
    while (!m.PollKey().empty()) ++keys;
  });
  // Twenty keys are put in before the first poll, so five of them find the queue full and are
  // lost.
  EXPECT_EQ(keys, 15);
}

TEST_F(HeadlessTest, ASnapBeforeAnyStepShowsTheStartScreen) {
  RunScript("snap start\n", [](Machine&) {});
  const auto snap = Snap("start");
  // The kind, 25 rows of characters, the word attr, 25 rows of attributes, the cursor, the word
  // dac and 16 colours: 70 lines.
  ASSERT_EQ(snap.size(), 1u + 25 + 1 + 25 + 1 + 1 + 16);
  EXPECT_EQ(snap[0], "text");
  std::string grey;
  // Each cell's attribute is two hex digits, so a row of 80 cells is 160 characters long.
  for (int i = 0; i < 80; ++i) grey += "07";
  EXPECT_EQ(snap[27], grey);
  EXPECT_EQ(snap[52], "cursor 1 1");
}

TEST_F(HeadlessTest, EventsOfTheLog) {
  // Row 99 does not exist, so the body fails; the key after the first poll then ends the wait of
  // the error report.
  RunScript("polls 1\nkey x\n", [](Machine& m) { m.screen.Locate(99, 1); });
  EXPECT_EQ(log.str(), "start test\nerror Illegal function call\n");
  // Both runs write to the same stream, so it is emptied between them.
  log.str("");
  RunScript("", [](Machine& m) {
    m.SetFailureRoute(StartReminder);
    ReadStartMarker(m);
  });
  // A failure that has a route is logged by what the route does, with no error line before it.
  EXPECT_EQ(log.str(), "start test\nreminder\n");
}

TEST_F(HeadlessTest, SoundsAreEventsInTheirOrder) {
  // Each code 7 of a text is one beep and writes nothing; a sound of no
  // length is none.
  Text row;
  RunScript("", [&row](Machine& m) {
    // The escape ends after its one letter, so this is a, a beep, b and a beep.
    m.screen.PrintText("a\ab\a", true);
    m.Tone(440, 0);
    m.Noise(-5);
    m.Tone(1000, 120);
    m.Noise(30);
    m.screen.PrintText("\a", false);
    for (int c = 0; c < 3; ++c) row += char(m.screen.text()[c].ch);
  });
  // Five sounds, in the order of the calls: the tone of length 0 and the noise of length -5 leave
  // no line.
  EXPECT_EQ(log.str(),
            "start test\ntone 800 250\ntone 800 250\ntone 1000 120\nnoise 30\ntone 800 250\n");
  // The two letters stand side by side, and the third cell is still blank, so no beep took up a
  // cell.
  EXPECT_EQ(row, "ab ");
}

TEST_F(HeadlessTest, AWaitGoesOnIntoTheNextProgram) {
  testing::MakeExecutable(dir / "second");
  // Made by hand, as RunScript would give each program a host of its own and start the script
  // again.
  host = std::make_unique<HeadlessHost>(Parse("polls 3\nkey q\n"), dir.path(), 1000, log);
  TestProgram first([](Machine& m) {
    m.PollKey();
    // The name differs in case and ending from the file made above, yet the run must end as
    // chained.
    m.RunProgram("SECOND.EXE");
  });
  const Outcome chained = vartola::Run(*host, first.info, dir.path());
  EXPECT_EQ(chained.kind, Outcome::Kind::Chained);
  g_key_poll = 0;
  TestProgram second(DrawAndPoll);
  vartola::Run(*host, second.info, dir.path());
  EXPECT_EQ(g_key_poll, 3);  // polls 2 and 3 of the run are the second's 1 and 2
}

TEST_F(HeadlessTest, TheSetClockAdvancesAHundredthsTableByTheFrames) {
  // Start in hundredths, frames shown before the reading, the reading.
  struct Case {
    long start_centis, frames;
    float seconds;
  };
  // The expected times fit 70 frames a second, rounded down to whole hundredths: 699 frames are
  // 998.57 hundredths, so 100 + 998 gives 10.98. From 8639990, six frames add 8 and stay below
  // midnight; seven add 10, reach 8640000 and start again at 0.
  static const Case cases[] = {
      {0, 0, 0.0f},        {4320050, 0, 43200.5f}, {100, 1, 1.01f},         {100, 7, 1.10f},
      {100, 70, 2.0f},     {100, 699, 10.98f},     {8639990, 6, 86399.98f}, {8639990, 7, 0.0f},
      {8639990, 70, 0.9f},
  };
  for (const Case& c : cases) {
    static Case current;
    static float read;
    current = c;
    host = std::make_unique<HeadlessHost>(Parse(""), dir.path(), 100000, log);
    host->SetClock(c.start_centis);
    TestProgram program([](Machine& m) {
      m.screen.SetMode(7, 0, 1);  // frame 1
      // Begins at 1 because the mode switch was already the first frame.
      for (long i = 1; i < current.frames; ++i) m.screen.CopyPage(0, 1);
      read = m.SecondsSinceMidnight();
    });
    // A run of this program shows at least one frame, so the case with none has to ask the host
    // directly.
    if (c.frames == 0) {
      read = static_cast<float>(host->SecondsSinceMidnight());  // before any frame
    } else {
      vartola::Run(*host, program.info, dir.path());
    }
    EXPECT_EQ(read, c.seconds) << c.start_centis << " after " << c.frames << " frames";
  }
}

// What both back ends hand the terminal and read from the machine's clock.
TEST(BackEnds, TerminalTextAndLocalClock) {
  // The length of 15 is given because the text holds a zero byte, which would end it early. The CR
  // is dropped and the zero byte becomes a blank.
  EXPECT_EQ(TerminalTextFromCp437(std::string("Overflow\r\n\x8E\x94\x01\x00.", 15)),
            std::string("Overflow\n\u00C4\u00F6\u263A ."));
  EXPECT_EQ(TerminalTextFromCp437("\n\r\r"), "\n");
  for (int k = 0; k < 50; ++k) {
    const double seconds = LocalSecondsSinceMidnight();
    EXPECT_GE(seconds, 0.0);
    EXPECT_LT(seconds, 86400.0);
    const double hundredths = seconds * 100;
    // A hundredth has no exact double, so the product may miss the whole number by a tiny amount.
    EXPECT_NEAR(hundredths, std::round(hundredths), 1e-6) << seconds;
  }
}

TEST(ScreenDump, GraphicsFormat) {
  Screen s;
  // Page 1 is drawn on while page 2 is shown, so the first pixel must be missing from the dump.
  s.SetMode(7, 1, 2);
  s.SetPixel(5, 3, 1);  // on the active page: not shown
  // Now page 2 is both drawn on and shown, so the next two pixels do appear.
  s.SetPages(2, 2);
  s.SetPixel(5, 3, 10);
  s.SetPixel(319, 199, 15);
  s.SetDacColour(1, 1, 2, 3);
  s.SetDacColour(16, 4, 5, 6);  // colour 8
  const auto lines = Lines(ScreenDump(s));
  ASSERT_EQ(lines.size(), 1u + 200 + 1 + 16);
  EXPECT_EQ(lines[0], "graphics");
  for (int y = 1; y <= 200; ++y) ASSERT_EQ(lines[y].size(), 320u) << y;
  EXPECT_EQ(lines[4], std::string(5, '0') + "a" + std::string(314, '0'));
  EXPECT_EQ(lines[200].back(), 'f');
  EXPECT_EQ(lines[201], "dac");
  EXPECT_EQ(lines[202], "0 0 0");
  EXPECT_EQ(lines[203], "1 2 3");
  EXPECT_EQ(lines[208], "42 21 0");
  EXPECT_EQ(lines[210], "4 5 6");
  EXPECT_EQ(lines[217], "63 63 63");
}

TEST(ScreenDump, TextFormat) {
  Screen s;
  s.SetTextColour(31, 1);
  // The length keeps the zero byte at the front. The A is added separately because it is a hex
  // digit and would otherwise be read as part of the escape before it.
  s.PrintText(std::string("\0\x01\x84\x7F\xDB\x99", 6) + "A", false);
  // The last cell of the screen: Z must stay there without scrolling the rows, and the cursor is
  // then reported in column 81.
  s.Locate(25, 80);
  s.SetTextColour(0, 15);
  s.PrintText("Z", false);
  s.SetDacColour(57, 9, 9, 9);  // colour 9 of the text mode
  const auto lines = Lines(ScreenDump(s));
  ASSERT_EQ(lines.size(), 1u + 25 + 1 + 25 + 1 + 1 + 16);
  EXPECT_EQ(lines[0], "text");
  EXPECT_EQ(lines[1], " \u263A\u00E4\u2302\u2588\u00D6A" + std::string(73, ' '));
  EXPECT_EQ(lines[25], std::string(79, ' ') + "Z");
  EXPECT_EQ(lines[26], "attr");
  // Seven cells were printed with colours 31 and 1: the 16 in 31 sets the blink bit, giving 9f.
  // The other 73 keep the start attribute.
  EXPECT_EQ(
      lines[27], std::string("9f9f9f9f9f9f9f") + [] {
        std::string rest;
        for (int i = 0; i < 73; ++i) rest += "07";
        return rest;
      }());
  // The last cell's two digits follow 79 * 2 = 158 others. A background of 15 is kept as 7, since
  // an attribute has only three bits for it.
  EXPECT_EQ(lines[51].substr(158), "70");
  EXPECT_EQ(lines[52], "cursor 25 81");
  EXPECT_EQ(lines[53], "dac");
  EXPECT_EQ(lines[54 + 6], "42 21 0");
  EXPECT_EQ(lines[54 + 9], "9 9 9");
}

// The width and height in a PNG file's header.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  const std::string bytes = ReadBytes(file);
  // Both sizes lie within the first 24 bytes. A file that is shorter or lacks the letters PNG
  // gives 0 by 0, which no test expects.
  if (bytes.size() < 24 || bytes.substr(1, 3) != "PNG") return {0, 0};
  // PNG numbers have their high byte first. The casts matter because char may be signed: 720 is
  // 0x02D0, and a negative 0xD0 would spoil the sum of bits.
  const auto word = [&](int at) {
    return (static_cast<unsigned char>(bytes[at]) << 24) |
           (static_cast<unsigned char>(bytes[at + 1]) << 16) |
           (static_cast<unsigned char>(bytes[at + 2]) << 8) |
           static_cast<unsigned char>(bytes[at + 3]);
  };
  return {word(16), word(20)};
}

TEST(ScreenDump, SnapshotsWriteBothFiles) {
  testing::TempDir dir;
  Screen s;
  s.PrintText("TEXT", false);
  WriteSnapshot(s, dir / "text");
  EXPECT_EQ(ReadBytes(dir / "text.screen"), ScreenDump(s));
  // Cells of 9 by 16 pixels: 80 * 9 = 720 and 25 * 16 = 400.
  EXPECT_EQ(PngSize(dir / "text.png"), (std::pair{720, 400}));
  s.SetMode(7);
  WriteSnapshot(s, dir / "graphics");
  EXPECT_EQ(PngSize(dir / "graphics.png"), (std::pair{320, 200}));
  // A missing directory is not created; the caller gets an exception.
  EXPECT_THROW(WriteSnapshot(s, dir / "no-such-dir" / "x"), std::runtime_error);
}

}  // namespace
}  // namespace vartola
