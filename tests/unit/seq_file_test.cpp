// Sequential files byte for byte: the number and quoted-text lines, the
// numeric field rules, the file table's errors, names without regard to case,
// deleting with wildcards, and the replace-on-close that keeps a good file
// when writing its successor fails.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::Entries;
using testing::FailureOf;
using testing::ReadBytes;
using testing::WriteBytes;
namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so tests share neither a directory nor a file
// table. Member order matters here: files is constructed from dir.path(), so dir must be declared
// first, and it also outlives files when the fixture is destroyed.
class SeqFileTest : public ::testing::Test {
 protected:
  // Uses file number 1, so the body must write to number 1 and the caller must not hold it open.
  // The file is closed before it is read because the bytes appear under the final name only on
  // closing. Opening for output empties out.txt, so repeated calls in a loop don't add up.
  std::string Written(const std::function<void(SeqFile&)>& body) {
    files.OpenOutput("out.txt", 1);
    body(files);
    files.CloseAll();
    return ReadBytes(dir / "out.txt");
  }
  testing::TempDir dir;
  SeqFile files{dir.path()};
};

TEST_F(SeqFileTest, PrintNumberWritesThePrintFormAndCrLf) {
  // The form is a sign position (a blank or a minus), the digits, one trailing blank and CR LF: 10
  // becomes the six bytes blank, 1, 0, blank, CR, LF.
  const std::pair<double, const char*> cases[] = {
      {1, " 1 \r\n"},    {10, " 10 \r\n"},       {0, " 0 \r\n"},          {-5, "-5 \r\n"},
      {3.0f, " 3 \r\n"}, {32767, " 32767 \r\n"}, {-32768, "-32768 \r\n"},
  };
  for (const auto& [value, bytes] : cases) {
    const double number = value;  // clang 14 lets no lambda capture a binding
    EXPECT_EQ(Written([&](SeqFile& f) { f.PrintNumber(1, number); }), bytes) << value;
  }
}

TEST_F(SeqFileTest, WriteTextQuotesTheBytesUnchanged) {
  // Quotes inside the text are neither doubled nor escaped, an empty text still gets its two
  // quotes, and bytes above 0x7F pass through without conversion.
  const std::pair<Text, const char*> cases[] = {
      {"CPU", "\"CPU\"\r\n"},
      {"", "\"\"\r\n"},
      {"A,B", "\"A,B\"\r\n"},
      {"SAY \"HI\"", "\"SAY \"HI\"\"\r\n"},
      {"\x8E\x99\x84", "\"\x8E\x99\x84\"\r\n"},
  };
  for (const auto& [text, bytes] : cases) {
    const Text& written = text;  // clang 14 lets no lambda capture a binding
    EXPECT_EQ(Written([&](SeqFile& f) { f.WriteText(1, written); }), bytes) << text;
  }
  // Each call ends its own line, so text and number records can alternate with no separator
  // between them.
  EXPECT_EQ(Written([](SeqFile& f) {
              f.WriteText(1, "MATTI");
              f.PrintNumber(1, 3);
            }),
            "\"MATTI\"\r\n 3 \r\n");
}

TEST_F(SeqFileTest, OpenOutputEmptiesAnExistingFile) {
  WriteBytes(dir / "old.dat", std::string(100, 'x'));
  // Nothing is written between opening and closing, so the empty result shows that opening alone
  // discards the 100 old bytes.
  files.OpenOutput("old.dat", 1);
  files.CloseAll();
  EXPECT_EQ(ReadBytes(dir / "old.dat"), "");
  EXPECT_TRUE(std::filesystem::exists(dir / "old.dat"));
  // An empty file, written afresh.
  files.OpenOutput("new.dat", 1);
  files.CloseAll();
  EXPECT_TRUE(std::filesystem::exists(dir / "new.dat"));
  EXPECT_EQ(ReadBytes(dir / "new.dat"), "");
}

// Each number read from the bytes, or the message of the failure that ends
// the reading.
std::vector<std::string> ReadNumbers(const testing::TempDir& dir, std::string_view bytes,
                                     int reads) {
  // Rewrites in.dat for each case. The table below is local too, so a case that ends in a failure
  // leaves no open number or read position for the next one.
  WriteBytes(dir / "in.dat", bytes);
  SeqFile files(dir.path());
  files.OpenInput("in.dat", 1);
  std::vector<std::string> out;
  for (int i = 0; i < reads; ++i) {
    try {
      // The default stream format keeps six significant digits, enough for the expected values; a
      // number such as 1000000 would come out as 1e+06.
      std::ostringstream value;
      value << files.InputNumber(1);
      out.push_back(value.str());
    } catch (const Failure& failure) {
      // The message takes the place of the value that could not be read, so one list shows both
      // the numbers and the point where reading stopped.
      out.push_back(std::string(failure.Message()));
      break;
    }
  }
  files.CloseAll();
  return out;
}

TEST_F(SeqFileTest, InputNumberFieldRules) {
  using V = std::vector<std::string>;
  const std::string past = "Input past end of file";
  // Junk yields 0 or ends the number: "12abc,4" gives 12, the rest of the field is skipped, then
  // 4. An empty line counts as a field with value 0, while blanks alone run into the end of the
  // file. An exponent without digits is dropped, so "1e" is 1. 1e39 is beyond single precision,
  // whose limit is about 3.4e38, and overflows.
  const struct {
    std::string bytes;
    V values;
  } cases[] = {
      {" 1 \r\n", {"1", past}},
      {"7", {"7", past}},
      {"X", {"0", past}},
      {"\r\n", {"0", past}},
      {"\r\n5", {"0", "5"}},
      {"", {past}},
      {"    ", {past}},
      {"1,2", {"1", "2", past}},
      {"1 , 2\r\n", {"1", "2", past}},
      {"1 2\r\n3", {"1", "2", "3"}},
      {"1\r\n\r\n2", {"1", "0", "2", past}},
      {"1\r2", {"1", "2"}},
      {" -3.5E2 ", {"-350", past}},
      {"12abc,4", {"12", "4"}},
      {"+5", {"5"}},
      {".5", {"0.5"}},
      {"-.25e+1", {"-2.5"}},
      {"1e", {"1"}},
      {"2E1X", {"20"}},
      {"-", {"0"}},
      {"99999", {"99999"}},
      {"\x1A", {past}},
      {"1\x1A", {"1", past}},
      {"1\x1A 5\r\n", {"1", past}},  // 0x1A is the end: nothing after it is read
      {"1,\x1A", {"1", past}},
      {" 1 \r\n\x1A", {"1", past}},
      {"1e39", {"Overflow"}},
  };
  for (const auto& c : cases) {
    // The length of the expected list sets the number of reads. A list without a message at its
    // end therefore says nothing about what a further read would do.
    EXPECT_EQ(ReadNumbers(dir, c.bytes, static_cast<int>(c.values.size())), c.values)
        << "bytes: " << ::testing::PrintToString(c.bytes);
  }
}

TEST_F(SeqFileTest, FileTableErrors) {
  WriteBytes(dir / "in.dat", " 1 \r\n");
  const struct {
    const char* what;
    std::function<void(SeqFile&)> call;
    const char* message;
  } cases[] = {
      {"read a number not open", [](SeqFile& f) { f.InputNumber(1); }, "Bad file name or number"},
      {"print to a number not open", [](SeqFile& f) { f.PrintNumber(2, 1); },
       "Bad file name or number"},
      {"write to a number not open", [](SeqFile& f) { f.WriteText(3, "X"); },
       "Bad file name or number"},
      {"file number 0", [](SeqFile& f) { f.OpenInput("in.dat", 0); }, "Bad file name or number"},
      {"file number 256", [](SeqFile& f) { f.OpenOutput("x.dat", 256); },
       "Bad file name or number"},
      {"file number out of range", [](SeqFile& f) { f.OpenOutput("x.dat", 1e9); }, "Overflow"},
      {"print to an input file",
       [](SeqFile& f) {
         // The opening has to succeed for the case to mean anything; if it failed, its own message
         // would be compared and the case would not match.
         f.OpenInput("in.dat", 1);
         f.PrintNumber(1, 5);
       },
       "Bad file mode"},
      {"write text to an input file",
       [](SeqFile& f) {
         f.OpenInput("in.dat", 1);
         f.WriteText(1, "A");
       },
       "Bad file mode"},
      {"read from an output file",
       [](SeqFile& f) {
         f.OpenOutput("x.dat", 1);
         f.InputNumber(1);
       },
       "Bad file mode"},
      {"open a missing file", [](SeqFile& f) { f.OpenInput("missing.dat", 1); }, "File not found"},
      {"open a directory", [](SeqFile& f) { f.OpenInput(".", 1); }, "Path/File access error"},
      {"a folder that does not exist", [](SeqFile& f) { f.OpenOutput("nowhere/x.dat", 1); },
       "Path not found"},
      {"a number already open",
       [](SeqFile& f) {
         // The two names differ, so the clash is over the number 1 and not over the file.
         f.OpenInput("in.dat", 1);
         f.OpenOutput("x.dat", 1);
       },
       "File already open"},
      {"delete a missing file", [](SeqFile& f) { f.DeleteFile("missing.dat"); }, "File not found"},
      {"delete with no match", [](SeqFile& f) { f.DeleteFile("*.none"); }, "File not found"},
  };
  for (const auto& c : cases) {
    // A new file table per case, since several cases leave number 1 open and would otherwise turn
    // the next opening into "File already open".
    SeqFile f(dir.path());
    EXPECT_EQ(FailureOf([&] { c.call(f); }), c.message) << c.what;
    f.CloseAll();
  }
  // Runs once after all cases, as they share the directory. x.dat may rightly exist by now; only
  // the temporary files written beside a final name end in ".new".
  for (const std::string& name : Entries(dir)) {
    EXPECT_FALSE(name.ends_with(".new")) << "a neighbour was left: " << name;
  }
}

TEST_F(SeqFileTest, CloseAllFreesEveryNumber) {
  WriteBytes(dir / "in.dat", " 4 \r\n");
  files.OpenInput("in.dat", 1);
  files.OpenOutput("a.out", 2);
  // 255 is the highest usable number; 256 is refused in FileTableErrors.
  files.OpenOutput("b.out", 255);
  files.PrintNumber(255, 9);
  files.CloseAll();
  EXPECT_EQ(ReadBytes(dir / "b.out"), " 9 \r\n");
  EXPECT_EQ(FailureOf([&] { files.InputNumber(1); }), "Bad file name or number");
  EXPECT_EQ(FailureOf([&] { files.PrintNumber(2, 1); }), "Bad file name or number");
  // Number 1 can be opened again after closing, and reading starts from the first byte.
  files.OpenInput("in.dat", 1);
  EXPECT_EQ(files.InputNumber(1), 4);
  files.CloseAll();
  // Closing with nothing open must be harmless: an exception here would fail the test.
  files.CloseAll();
}

TEST_F(SeqFileTest, NamesAreComparedWithoutRegardToCase) {
  WriteBytes(dir / "Tiedot.DAT", "\"X\"\r\n 7 \r\n");
  files.OpenInput("tiedot.dat", 1);
  files.CloseAll();
  // Opening for output must find the existing Tiedot.DAT and keep its spelling. On a file system
  // that tells case apart, a plain create would leave two files, which the entry count below rules
  // out.
  files.OpenOutput("TIEDOT.dat", 1);
  files.PrintNumber(1, 2);
  files.CloseAll();
  EXPECT_EQ(ReadBytes(dir / "Tiedot.DAT"), " 2 \r\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1);
}

TEST_F(SeqFileTest, DeleteFileWithWildcardsAndCase) {
  const char* names[] = {"a.dat", "B.DAT", "ab.dat", "a.txt", "keep", "x.dat.bak"};
  const struct {
    const char* pattern;
    std::vector<std::string> left;
  } cases[] = {
      {"a.dat", {"B.DAT", "a.txt", "ab.dat", "keep", "x.dat.bak"}},
      {"A.DAT", {"B.DAT", "a.txt", "ab.dat", "keep", "x.dat.bak"}},
      {"*.dat", {"a.txt", "keep", "x.dat.bak"}},
      {"?.DAT", {"a.txt", "ab.dat", "keep", "x.dat.bak"}},
      {"a*", {"B.DAT", "keep", "x.dat.bak"}},
      {"*", {"sub"}},
      {"??.d?t", {"B.DAT", "a.dat", "a.txt", "keep", "x.dat.bak"}},
  };
  for (const auto& c : cases) {
    // Deleting uses up the files, so each pattern starts from a full directory.
    testing::TempDir d;
    for (const char* name : names) WriteBytes(d / name, "x");
    std::filesystem::create_directory(d / "sub");  // never deleted
    SeqFile f(d.path());
    f.DeleteFile(c.pattern);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(d.path())) {
      left.push_back(entry.path().filename().string());
    }
    // Directory iteration has no defined order, so both lists are sorted before they are compared.
    std::sort(left.begin(), left.end());
    std::vector<std::string> want = c.left;
    if (std::find(want.begin(), want.end(), "sub") == want.end()) want.push_back("sub");
    std::sort(want.begin(), want.end());
    EXPECT_EQ(left, want) << c.pattern;
  }
}

// Writing beside the final name and renaming over it when complete: a
// failure on the way leaves the old file as it was and no neighbour behind.
class ReplaceOnClose : public SeqFileTest {
 protected:
  void SetUp() override { WriteBytes(dir / "tiedot.dat", kOld); }
  // The exact list of entries, not just the old bytes, is compared, so a leftover temporary file
  // of whatever name is caught.
  void ExpectOldFileIntact() {
    EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), kOld);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"tiedot.dat"}) << "a neighbour was left";
  }
  // Leaves number 1 open on purpose: the test decides whether the file is completed with CloseAll
  // or dropped with AbandonAll. Each round is 10 + 5 bytes, 75 in all.
  void WritePlayers() {
    files.OpenOutput("tiedot.dat", 1);
    for (int i = 0; i < 5; ++i) {
      files.WriteText(1, "PLAYER");
      files.PrintNumber(1, i);
    }
  }
  static constexpr std::string_view kOld = "\"OLD\"\r\n 1 \r\n";
};

TEST_F(ReplaceOnClose, TheOldFileStandsUntilTheNewOneIsComplete) {
  WritePlayers();
  // All records have been handed over, yet a reader of the final name still sees the old content.
  EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), kOld);
  files.CloseAll();
  EXPECT_EQ(ReadBytes(dir / "tiedot.dat").substr(0, 13), "\"PLAYER\"\r\n 0 ");
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"tiedot.dat"});
}

TEST_F(ReplaceOnClose, AFullDiskInTheMiddleLeavesTheOldFile) {
  // All three limits lie below the 75 bytes of WritePlayers: nothing fits, a record is cut at its
  // start, or the third round is cut.
  for (long room : {0L, 3L, 40L}) {
    files.faults().fail_writes_after = room;
    WritePlayers();
    // WritePlayers runs outside FailureOf, so the writes themselves must not throw; the failure is
    // reported on closing.
    EXPECT_EQ(FailureOf([&] { files.CloseAll(); }), "Disk full") << room;
    ExpectOldFileIntact();
    // Every number is free again.
    EXPECT_EQ(FailureOf([&] { files.PrintNumber(1, 1); }), "Bad file name or number");
  }
  // -1 turns the fault off. The same object must then write normally after three failed closes.
  files.faults().fail_writes_after = -1;
  WritePlayers();
  files.CloseAll();
  EXPECT_NE(ReadBytes(dir / "tiedot.dat"), kOld);
}

TEST_F(ReplaceOnClose, ADirectoryStandingAtTheNameIsRefused) {
  std::filesystem::create_directory(dir / "a.dat");
  // The refusal comes at opening, before any record could be written for a name that cannot be
  // replaced.
  EXPECT_EQ(FailureOf([&] { files.OpenOutput("a.dat", 1); }), "Path/File access error");
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a.dat"));
}

TEST_F(ReplaceOnClose, ALinkToAFullDeviceIsADiskFull) {
  // On Linux /dev/full can be opened, but every write to it fails for lack of space. The link must
  // survive and no temporary file may remain.
  std::filesystem::create_symlink("/dev/full", dir / "a.dat");
  files.OpenOutput("a.dat", 1);
  files.PrintNumber(1, 1);
  EXPECT_EQ(FailureOf([&] { files.CloseAll(); }), "Disk full");
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "a.dat"));
  EXPECT_EQ(Entries(dir), (std::vector<std::string>{"a.dat", "tiedot.dat"}));
}

TEST_F(ReplaceOnClose, ThroughALinkTheFileItNamesIsReplaced) {
  std::filesystem::create_directory(dir / "real");
  WriteBytes(dir / "real" / "a.dat", "old");
  // The target is relative to the directory of the link. Renaming over a.dat itself would turn the
  // link into a plain file and leave real/a.dat with its old content, so the link has to be
  // resolved first.
  std::filesystem::create_symlink("real/a.dat", dir / "a.dat");
  files.OpenOutput("a.dat", 1);
  files.PrintNumber(1, 1);
  files.CloseAll();
  EXPECT_TRUE(std::filesystem::is_symlink(dir / "a.dat"));
  EXPECT_EQ(ReadBytes(dir / "real" / "a.dat"), " 1 \r\n");
}

TEST_F(ReplaceOnClose, AnAbandonedFileLeavesTheOldOne) {
  WritePlayers();
  // Unlike CloseAll, this discards what was written, and the final name is never touched.
  files.AbandonAll();
  ExpectOldFileIntact();
}

}  // namespace
}  // namespace vartola
