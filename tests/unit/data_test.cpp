// The built-in data list, the start marker and the players file byte for
// byte, and the start reminder's screen.
#include <gtest/gtest.h>

#include <optional>
#include <variant>

#include "shared/data_files.h"
#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::FailureOf;
using testing::ReadBytes;
using testing::WriteBytes;

// Every item of a data list, then the message that ends it.
std::vector<std::string> Items(std::string_view lines) {
  // Twenty reads are more than the longest case needs, so a ReadData that never failed would give
  // a wrong list here and not an endless loop.
  DataList data(lines);
  std::vector<std::string> items;
  for (int i = 0; i < 20; ++i) {
    try {
      items.push_back(data.ReadData());
    } catch (const Failure& failure) {
      // The angle brackets tell the message that ended the list from an item with the same text.
      items.push_back("<" + std::string(failure.Message()) + ">");
      break;
    }
  }
  return items;
}

TEST(ReadData, ItemsOfTheDataLines) {
  using V = std::vector<std::string>;
  // Blanks around a bare item go, those inside quotes stay: 1, 2 ,three gives 1, 2 and three,
  // while the quoted C keeps two blanks on each side. Nothing between two commas is an empty item,
  // but a blank line or a last line end adds none.
  const struct {
    const char* lines;
    V items;
  } cases[] = {
      {"", {"<Out of DATA>"}},
      {" \t\n\n", {"<Out of DATA>"}},
      {"\"A B\"\n\"  C  \"\n", {"A B", "  C  ", "<Out of DATA>"}},
      {"1, 2 ,three  \n4", {"1", "2", "three", "4", "<Out of DATA>"}},
      {"  \t\n  lead", {"lead", "<Out of DATA>"}},
      {"\"a,b\",c", {"a,b", "c", "<Out of DATA>"}},
      {"\"a\"  , b", {"a", "b", "<Out of DATA>"}},
      {"a,,b", {"a", "", "b", "<Out of DATA>"}},
      {"\"open\nnext", {"open", "next", "<Out of DATA>"}},  // runs to the end of the line
      {"\"\"", {"", "<Out of DATA>"}},
      {"\"K\x84ynnist\x84\"", {"K\x84ynnist\x84", "<Out of DATA>"}},
      {"x\r\ny", {"x", "y", "<Out of DATA>"}},
  };
  for (const auto& c : cases) {
    // Printed as a quoted std::string, so that tabs and line ends show as escapes in the message.
    EXPECT_EQ(Items(c.lines), c.items) << ::testing::PrintToString(std::string(c.lines));
  }
}

TEST(ReadData, TheProgramsOwnList) {
  testing::TempDir dir;
  testing::FakeHost host;
  ProgramInfo info{"t", "T", nullptr, "\"first\"\n\"second\"\n"};
  Machine m(host, info, dir.path());
  EXPECT_EQ(m.ReadData(), "first");
  EXPECT_EQ(m.ReadData(), "second");
  EXPECT_EQ(FailureOf([&] { m.ReadData(); }), "Out of DATA");
  // The second failure shows that the end of the list is lasting: reading on does not start again
  // at the first item.
  EXPECT_EQ(FailureOf([&] { m.ReadData(); }), "Out of DATA");
}

// Inside vartola a bare testing means vartola::testing, so GoogleTest's own names need the leading
// colons.
class DataFiles : public ::testing::Test {
 protected:
  testing::TempDir dir;
  testing::FakeHost host;
  ProgramInfo info{"t", "T", nullptr};
  // Built from the three members above, so it must stay declared after them: members are
  // initialised in the order of their declaration.
  Machine m{host, info, dir.path()};
};

TEST_F(DataFiles, TheStartMarkerIsFiveBytes) {
  // Longer than the marker, so a write that did not cut the old file off would leave a tail and
  // fail the byte comparison.
  WriteBytes(dir / "a.dat", "old contents that are longer");
  WriteStartMarker(m);
  // The digit 1 between two blanks, then CR and LF.
  EXPECT_EQ(ReadBytes(dir / "a.dat"), "\x20\x31\x20\x0D\x0A");
  EXPECT_EQ(ReadStartMarker(m), 1);
  DeleteStartMarker(m);
  EXPECT_FALSE(std::filesystem::exists(dir / "a.dat"));
  // The file is gone by now, and deleting it again is a failure, not a silent success.
  EXPECT_EQ(FailureOf([&] { DeleteStartMarker(m); }), "File not found");
}

TEST_F(DataFiles, ReadingTheMarker) {
  const struct {
    // No value stands for a missing file and an empty string for a file of no bytes; the two fail
    // with different messages.
    std::optional<std::string> bytes;
    // Holds the number or the message, so one comparison checks both which of them came and its
    // value.
    std::variant<float, std::string> result;
  } cases[] = {
      {" 1 \r\n", 1.0f},
      {" 0 \r\n", 0.0f},
      {" 1 \r\n 0 \r\ngarbage", 1.0f},  // only the first number counts
      {"", std::string("Input past end of file")},
      {std::nullopt, std::string("File not found")},
  };
  for (const auto& c : cases) {
    // Each case writes the same name; without this the case with no file would read the file of
    // the case before it.
    std::filesystem::remove(dir / "a.dat");
    if (c.bytes) WriteBytes(dir / "a.dat", *c.bytes);
    std::variant<float, std::string> got;
    try {
      got = ReadStartMarker(m);
    } catch (const Failure& failure) {
      got = std::string(failure.Message());
    }
    EXPECT_EQ(got, c.result) << c.bytes.value_or("(no file)");
    m.files.CloseAll();  // as the end of the program after a failure does
  }
}

TEST_F(DataFiles, ThePlayersFileByteForByte) {
  // Equal names stay separate records in the order of the table, and a score of 0 is written like
  // any other.
  const PlayerTable players = {{
      {"MATTI", 3},
      {"CPU", 7},
      {"CPU", 0},
      {"LIISA", 10},
      {"A,B \"C\"", 5},  // neither escaped nor doubled
  }};
  WritePlayersFile(m, players);
  // Two lines a record: the name in quotes, then the number with a blank on each side, so 10 takes
  // four characters before the CR LF.
  EXPECT_EQ(ReadBytes(dir / "tiedot.dat"),
            "\"MATTI\"\r\n 3 \r\n"
            "\"CPU\"\r\n 7 \r\n"
            "\"CPU\"\r\n 0 \r\n"
            "\"LIISA\"\r\n 10 \r\n"
            "\"A,B \"C\"\"\r\n 5 \r\n");
}

TEST(StartReminder, ATextScreenWithTheLineThenTheEnd) {
  testing::TempDir dir;
  testing::FakeHost host;
  testing::TestProgram program([](Machine& m) {
    // Must come before the failing read below, as the route decides what that failure leads to.
    m.SetFailureRoute(StartReminder);
    // Graphics mode, other pages and a filled box give the reminder something to undo: the checks
    // below want text mode and blank rows.
    m.screen.SetMode(7, 1, 1);
    m.screen.FillBox(0, 0, 319, 199, 4);
    m.files.OpenOutput("left-open.dat", 2);
    m.files.PrintNumber(2, 4);
    ReadStartMarker(m);  // no marker: the route runs
    ADD_FAILURE() << "the failure did not leave the program";
  });
  // Qualified because the test class inherits a private Run from ::testing::Test, which an
  // unqualified call would find first.
  const Outcome outcome = vartola::Run(host, program.info, dir.path());
  // With the route set, the failure counts as an ordinary end with exit code 0.
  EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(outcome.exit_code, 0);
  EXPECT_EQ(host.events, (std::vector<std::string>{"start test", "reminder", "ended"}));
  EXPECT_EQ(host.console, "");
  EXPECT_EQ(host.polls, 0);  // no key wait

  EXPECT_EQ(host.ended_mode, Mode::Text);
  const std::string line = "K\x84ynnist\x84 peli kirjoittamalla Varto!";
  // The line has 36 characters, so 44 blanks must fill the row to 80.
  EXPECT_EQ(testing::TextRow(host.ended_text, 1), line + std::string(80 - line.size(), ' '));
  for (std::size_t c = 0; c < line.size(); ++c) {
    EXPECT_EQ(host.ended_text[c].attr, 0x9F) << c;  // blinking bright white on blue
  }
  for (int r = 2; r <= 25; ++r) {
    EXPECT_EQ(testing::TextRow(host.ended_text, r), std::string(80, ' ')) << r;
  }
  EXPECT_EQ(host.ended_cursor, (std::pair{2, 1}));
  EXPECT_EQ(host.ended_attribute, 7);  // the start colours, for what comes after
  // Ending the program closed the file that was still open.
  EXPECT_EQ(ReadBytes(dir / "left-open.dat"), " 4 \r\n");
}

}  // namespace
}  // namespace vartola
