// How a program ends: EndProgram, the failure route, the error report with
// its exact text and key wait, and RunProgram with its lookup and its errors
// raised before anything changes.
#include <gtest/gtest.h>

#include <regex>

#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::FailureOf;
using testing::FakeHost;
using testing::ReadBytes;
using testing::TestProgram;
using testing::WriteBytes;

// Each RunBody is one complete run of a program, from start to Outcome. The folder and the host
// last for the whole test, so files, events, console text and poll counts carry over from one run
// to the next unless the host is replaced.
class MachineTest : public ::testing::Test {
 protected:
  Outcome RunBody(std::function<void(Machine&)> body, std::string_view module = "TESTPROG") {
    TestProgram program(std::move(body));
    // Set before Run so that the report shows this name. The view is not copied here, so the text
    // behind it has to outlive the call.
    program.info.module_name = module;
    return vartola::Run(host, program.info, dir.path());
  }
  testing::TempDir dir;
  FakeHost host;
};

TEST_F(MachineTest, EndProgramClosesFilesAndRestoresTheTextMode) {
  const Outcome outcome = RunBody([](Machine& m) {
    m.files.OpenOutput("out.dat", 1);
    m.files.PrintNumber(1, 5);
    m.screen.SetMode(7, 0, 1);
    m.EndProgram();
  });
  EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(ReadBytes(dir / "out.dat"), " 5 \r\n");
  EXPECT_EQ(host.ended_mode, Mode::Text);
  // Checked before the second run, which adds its own events to the same host.
  EXPECT_EQ(host.events, (std::vector<std::string>{"start test", "ended"}));

  // The end of the main sequence is an EndProgram as well.
  const Outcome fell_off = RunBody([](Machine& m) {
    m.files.OpenOutput("second.dat", 1);
    // The file is left open on purpose; its content reaches the disk because falling off the end
    // closes files too.
    m.files.WriteText(1, "X");
  });
  EXPECT_EQ(fell_off.exit_code, 0);
  EXPECT_EQ(ReadBytes(dir / "second.dat"), "\"X\"\r\n");
}

// The report: message, " in module ", the name in eight, " at address ",
// XXXX:XXXX, CR LF; then CR LF and the prompt; after the key, CR LF.
TEST_F(MachineTest, TheErrorReportTextExactly) {
  const struct {
    std::string_view module;
    const char* padded;
  } modules[] = {{"VARTO", "VARTO   "},
                 {"LUE", "LUE     "},
                 {"ABCDEFGH", "ABCDEFGH"},
                 {"TOOLONGNAME", "TOOLONGN"}};
  for (const auto& c : modules) {
    // A fresh host for each name, since the whole console text, the event list and the poll count
    // are compared.
    host = FakeHost{};
    // The first two polls find nothing and the third brings the key, which accounts for the count
    // of 3 below.
    host.keys_at_poll[3] = {Key::Char('k')};
    const Outcome outcome = RunBody([](Machine& m) { m.screen.Locate(0, 1); }, c.module);
    EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
    EXPECT_EQ(outcome.exit_code, 255);
    const std::regex report("\r\nIllegal function call in module " + std::string(c.padded) +
                            " at address [0-9A-F]{4}:[0-9A-F]{4}\r\n"
                            "\r\nHit any key to return to system\r\n");
    EXPECT_TRUE(std::regex_match(host.console, report)) << ::testing::PrintToString(host.console);
    EXPECT_EQ(host.polls, 3);  // the key wait polls until the key comes
    EXPECT_EQ(host.events,
              (std::vector<std::string>{"start test", "error Illegal function call", "ended"}));
    EXPECT_EQ(host.ended_mode, Mode::Text);
  }
}

// Checks the text builder alone and then the same error through a whole run. ErrorReportText ends
// after the address line; the prompt and the key wait are added by the run.
TEST_F(MachineTest, ErrorReportTextAndUnprintableErrors) {
  const Failure known{Error::FileNotFound, SourcePlace::Current()};
  const std::string text = ErrorReportText(known, "NIMET");
  EXPECT_TRUE(std::regex_match(
      text,
      std::regex("\r\nFile not found in module NIMET    at address [0-9A-F]{4}:[0-9A-F]{4}\r\n")))
      << text;
  // 99 stands for an error without a message of its own, which must still give a readable report.
  const Failure unknown{static_cast<Error>(99), SourcePlace::Current()};
  EXPECT_TRUE(ErrorReportText(unknown, "X").starts_with("\r\nUnprintable error in module X "));

  // The key wait goes on until a key comes, so a run that is to end in the report has to have one
  // planned.
  host.keys_at_poll[1] = {Key::Char(' ')};
  RunBody([](Machine&) { throw Failure{static_cast<Error>(99), SourcePlace::Current()}; });
  EXPECT_TRUE(host.console.starts_with("\r\nUnprintable error in module TESTPROG at address "));
}

// Follows the queue poll by poll. Poll 1 is the body's: three keys arrive, "a" is taken and 2
// remain. At poll 2 the queue is already empty, so b and c were dropped before the wait began.
// Poll 5 brings two keys; the first, an extended one, ends the wait and leaves 1.
TEST_F(MachineTest, TheKeyWaitDiscardsKeysTypedBeforeIt) {
  host.keys_at_poll[1] = {Key::Char('a'), Key::Char('b'), Key::Char('c')};
  host.keys_at_poll[5] = {Key::Extended(59), Key::Char('z')};
  std::vector<int> queue_after_poll;
  host.after_poll = [&](const Screen&, KeyQueue& keys) { queue_after_poll.push_back(keys.size()); };
  const Outcome outcome = RunBody([](Machine& m) {
    EXPECT_EQ(m.PollKey(), "a");  // b and c stay in the queue
    m.files.OpenInput("missing.dat", 1);
  });
  EXPECT_EQ(outcome.exit_code, 255);
  EXPECT_EQ(host.polls, 5);
  EXPECT_EQ(queue_after_poll, (std::vector<int>{2, 0, 0, 0, 1}));
  EXPECT_GE(host.pauses, 1);  // the short pause before the wait
  EXPECT_TRUE(host.console.starts_with("\r\nFile not found in module "));
}

// The body polls no keys, so the first poll belongs to the key wait, when the report is already on
// the screen. The rows are taken at that moment, before the program goes on to end.
TEST_F(MachineTest, TheReportIsShownOnTheTextScreen) {
  host.keys_at_poll[1] = {Key::Char('x')};
  std::vector<std::string> rows;
  host.after_poll = [&](const Screen& screen, KeyQueue&) {
    // Keeps the picture of the first poll; a later one would add five more rows.
    if (!rows.empty()) return;
    EXPECT_EQ(screen.mode(), Mode::Text);
    for (int row = 1; row <= 5; ++row) rows.push_back(testing::TextRow(screen, row));
  };
  RunBody([](Machine& m) {
    m.screen.SetMode(7, 1, 1);
    // The failure comes in graphics mode with page 1 in use, so the report has to bring back the
    // text screen before it can be read.
    m.screen.SetPages(9);
  });
  // Laid out as on the console: an empty line, the message, an empty line, the prompt.
  ASSERT_EQ(rows.size(), 5u);
  EXPECT_EQ(rows[0], std::string(80, ' '));
  EXPECT_TRUE(rows[1].starts_with("Illegal function call in module TESTPROG at address "))
      << rows[1];
  EXPECT_EQ(rows[2], std::string(80, ' '));
  // The prompt has 31 characters, and 49 spaces fill the row to 80.
  EXPECT_EQ(rows[3], "Hit any key to return to system" + std::string(49, ' '));
  EXPECT_EQ(rows[4], std::string(80, ' '));
}

// The failed CopyPage leaves the body for good and control goes to the route. When the route
// returns, the program ends normally, with no report and no key wait.
TEST_F(MachineTest, AnArmedRouteRunsInsteadOfTheReport) {
  // Static so that the route can count without capturing anything. It is set to 0 by hand because
  // a static keeps its value if the test is repeated in one process.
  static int route_runs;
  route_runs = 0;
  const Outcome outcome = RunBody([](Machine& m) {
    m.SetFailureRoute([](Machine& machine) {
      ++route_runs;
      machine.screen.SetMode(0);
    });
    m.screen.SetMode(7);
    m.screen.CopyPage(0, 9);
    ADD_FAILURE() << "no return into the failed operation";
  });
  EXPECT_EQ(route_runs, 1);
  EXPECT_EQ(outcome.exit_code, 0);  // the route ended the program
  EXPECT_EQ(host.console, "");
  EXPECT_EQ(host.polls, 0);
  EXPECT_EQ(host.events, (std::vector<std::string>{"start test", "ended"}));
}

// Chr(300) starts the route, and the route then fails with an error of its own. The report names
// that second error, "File not found", and the route is not entered again, which could otherwise
// go on without end.
TEST_F(MachineTest, AFailureInsideTheRouteGivesTheReport) {
  static int route_runs;
  route_runs = 0;
  host.keys_at_poll[1] = {Key::Char('x')};
  const Outcome outcome = RunBody([](Machine& m) {
    m.SetFailureRoute([](Machine& machine) {
      ++route_runs;
      machine.files.DeleteFile("missing.dat");
    });
    Chr(300);
  });
  EXPECT_EQ(route_runs, 1);  // not run again for its own failure
  EXPECT_EQ(outcome.exit_code, 255);
  EXPECT_TRUE(host.console.starts_with("\r\nFile not found in module TESTPROG"));
}

// The files cover the lookup cases: a name without an extension, one that exists just as .EXE, a
// pair in the same case, and a pair where the .EXE is in capitals and the plain name is not.
class RunProgramTest : public MachineTest {
 protected:
  void SetUp() override {
    testing::MakeExecutable(dir / "nimet");
    testing::MakeExecutable(dir / "PELI.EXE");
    testing::MakeExecutable(dir / "both.exe");
    testing::MakeExecutable(dir / "both");
    testing::MakeExecutable(dir / "LOPPU.EXE");
    testing::MakeExecutable(dir / "loppu");
  }
};

// The results fit this order: the name without .exe in the exact case, then the full name in any
// case, then the name without .exe in any case. So "both.exe" finds both, but "BOTH.EXE" has no
// exact BOTH and finds both.exe, while "NIMET.EXE" gets to nimet at the last step. An extension is
// not added: "peli" does not find PELI.EXE.
TEST_F(RunProgramTest, LookupWithoutRegardToCaseWithAndWithoutExe) {
  const struct {
    const char* name;
    const char* file;  // nullptr: "File not found"
  } cases[] = {
      {"nimet.exe", "nimet"}, {"NIMET.EXE", "nimet"},   {"nimet", "nimet"},
      {"Nimet.Exe", "nimet"}, {"PELI.EXE", "PELI.EXE"}, {"peli.exe", "PELI.EXE"},
      {"both.exe", "both"},   {"BOTH", "both"},         {"BOTH.EXE", "both.exe"},
      {"peli", nullptr},      {"loppu.exe", "loppu"},   {"Loppu.exe", "LOPPU.EXE"},
      {"nimet.ex", nullptr},
  };
  for (const auto& c : cases) {
    std::filesystem::path found;
    const std::string failure = FailureOf([&] { found = FindProgramFile(dir.path(), c.name); });
    if (c.file) {
      EXPECT_EQ(failure, "") << c.name;
      EXPECT_EQ(found.filename(), c.file) << c.name;
      // The result is a full path in the program folder, with the spelling found on disk and not
      // the one asked for.
      EXPECT_EQ(found.parent_path(), dir.path()) << c.name;
    } else {
      EXPECT_EQ(failure, "File not found") << c.name;
    }
  }
}

// Tells apart a missing file, a missing folder, something that exists but may not be run, and a
// device, each with its own message.
TEST_F(RunProgramTest, ProgramsThatCannotBeStarted) {
  std::filesystem::create_directory(dir / "folder.exe");
  WriteBytes(dir / "plain.exe", "not executable");
  std::filesystem::create_symlink("/dev/null", dir / "nul");
  const std::pair<const char*, const char*> cases[] = {
      {"missing.exe", "File not found"},       {"folder.exe", "Path/File access error"},
      {"plain.exe", "Path/File access error"}, {"nul", "Bad file mode"},
      {"no-such-dir/x.exe", "Path not found"},
  };
  for (const auto& [name, message] : cases) {
    const char* file = name;  // clang 14 lets no lambda capture a binding
    EXPECT_EQ(FailureOf([&] { FindProgramFile(dir.path(), file); }), message) << name;
  }
}

// The first bytes of this test program, with one byte changed.
std::string OwnHead(std::size_t at = 0, char value = 0) {
  std::string head(256, '\0');
  std::ifstream("/proc/self/exe", std::ios::binary).read(head.data(), 256);
  if (at > 0) head[at] = value;
  return head;
}

// Files are judged by their first bytes. In an ELF header byte 4 holds the class, byte 16 the type
// and byte 18 the machine, so one changed byte is enough for a refusal. The 20-byte head is too
// short to be a whole header. A script needs an interpreter that exists and can run; a space and
// an argument in its first line are allowed.
TEST_F(RunProgramTest, OnlyProgramsOfThisMachineAndScriptsAreStarted) {
  const std::pair<std::string, std::string> cases[] = {
      {"", "Bad file mode"},
      {"MZ\x90\0\3\0\0\0\4\0\0\0\xFF\xFF", "Bad file mode"},  // an old DOS program
      {"echo hello\n", "Bad file mode"},
      {"#!\n", "Bad file mode"},
      {"#!/no/such/shell\n", "Bad file mode"},
      {"#!/etc/passwd\n", "Bad file mode"},  // an interpreter that cannot run
      {OwnHead(18, 0x7E), "Bad file mode"},  // another machine
      {OwnHead(4, 3), "Bad file mode"},      // another class
      {OwnHead(16, 4), "Bad file mode"},     // a core file
      {OwnHead().substr(0, 20), "Bad file mode"},
      {"#!/bin/sh\n", ""},
      {"#! /bin/sh -e\n", ""},
      {OwnHead(), ""},
  };
  for (const auto& [bytes, message] : cases) {
    // The file keeps its executable permission from SetUp, as the accepted cases at the end show,
    // so the refusals come from the content.
    WriteBytes(dir / "PELI.EXE", bytes);
    EXPECT_EQ(FailureOf([&] { FindProgramFile(dir.path(), "PELI.EXE"); }), message)
        << ::testing::PrintToString(bytes.substr(0, 20));
  }
}

// The body leaves a file open and graphics mode on. Both are put in order before the next program
// is handed over, as that one starts from the text screen and may read the file.
TEST_F(RunProgramTest, ChainingClosesFilesAndRestoresTheDisplay) {
  std::vector<Mode> frame_modes;
  host.on_frame = [&](const Screen& s) { frame_modes.push_back(s.mode()); };
  const Outcome outcome = RunBody([](Machine& m) {
    m.files.OpenOutput("tiedot.dat", 1);
    m.files.WriteText(1, "MATTI");
    m.screen.SetMode(7, 0, 1);
    m.RunProgram("peli.exe");
  });
  EXPECT_EQ(outcome.kind, Outcome::Kind::Chained);
  EXPECT_EQ(outcome.next, dir / "PELI.EXE");
  // The name stays as the program wrote it, while next holds the path that the lookup found.
  EXPECT_EQ(outcome.next_name, "peli.exe");
  EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), "\"MATTI\"\r\n");
  // One frame from SetMode and one after the return to text, so the display is already restored
  // when Run returns.
  EXPECT_EQ(frame_modes, (std::vector<Mode>{Mode::Graphics, Mode::Text}));
}

// Uses a Machine directly instead of Run, so the failure reaches the test and the machine can be
// looked at afterwards. RunProgram has to finish its lookup and checks before it closes files or
// changes the screen, because a failure route may carry on with both.
TEST_F(RunProgramTest, ErrorsComeBeforeAnythingChanges) {
  WriteBytes(dir / "tiedot.dat", "old");
  ProgramInfo info{"t", "T", nullptr};
  Machine m(host, info, dir.path());
  m.files.OpenOutput("tiedot.dat", 1);
  m.files.WriteText(1, "NEW");
  m.screen.SetMode(7, 1, 2);
  m.screen.FillBox(5, 5, 50, 50, 3);
  // Taken after the mode, the pages and the box are set, so a cleared screen or a switched page
  // would differ from it.
  const testing::ScreenState before(m.screen);
  WriteBytes(dir / "dos.exe", "MZ");
  // Made executable so that it is refused for its content and not for its permission.
  std::filesystem::permissions(dir / "dos.exe", std::filesystem::perms::owner_all);
  for (const char* name : {"missing.exe", "no-such-dir/x.exe", "dos.exe"}) {
    EXPECT_NE(FailureOf([&] { m.RunProgram(name); }), "") << name;
    EXPECT_TRUE(testing::ScreenState(m.screen) == before) << name;
  }
  // The file is still open and still being written.
  EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), "old");
  // Would fail if one of the three attempts had closed channel 1. The text written before them and
  // this number both have to be in the final file.
  m.files.PrintNumber(1, 3);
  m.files.CloseAll();
  EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), "\"NEW\"\r\n 3 \r\n");
}

// An unarmed machine shows the report and exits with 255; an armed one runs the route and exits
// with 0, although the route here does no more than set a flag.
TEST_F(RunProgramTest, AMissingProgramGoesToTheRouteOrTheReport) {
  static bool routed;
  routed = false;
  const Outcome with_route = RunBody([](Machine& m) {
    m.SetFailureRoute([](Machine&) { routed = true; });
    m.RunProgram("missing.exe");
  });
  EXPECT_TRUE(routed);
  EXPECT_EQ(with_route.kind, Outcome::Kind::Ended);
  EXPECT_EQ(with_route.exit_code, 0);

  // Clears what the first run left, so that the console text and the poll count belong to the
  // second run alone.
  host = FakeHost{};
  host.keys_at_poll[2] = {Key::Char('q')};
  const Outcome report = RunBody(
      [](Machine& m) {
        m.screen.SetMode(7);
        // Here .exe is not at the end, so it is not dropped and the name does not lead to nimet.
        m.RunProgram("nimet.exe.old");
      },
      "VARTO");
  EXPECT_EQ(report.kind, Outcome::Kind::Ended);
  EXPECT_EQ(report.exit_code, 255);
  EXPECT_TRUE(host.console.starts_with("\r\nFile not found in module VARTO    at address "));
  EXPECT_EQ(host.polls, 2);
}

}  // namespace
}  // namespace vartola
