// The game's own data files, written with the folder locked: one
// read-merge-write at a time, a failed rewrite in place that leaves the old
// bytes, a sticky shared folder, the leftovers of killed writers, and reads
// that tell a missing file from one that cannot be read.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <functional>

#include "shared/folder_lock.h"
#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::Entries;
using testing::FailureOf;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
namespace fs = std::filesystem;
using std::chrono::milliseconds;

constexpr uid_t kNobody = 65534;
constexpr uid_t kOtherUser = 65533;

bool Root() {
  return ::geteuid() == 0;
}

// Runs the body in a child process, as the user nobody when the tests run as
// root; true when the body returned true there.
bool InChild(const std::function<bool()>& body) {
  const pid_t child = ::fork();
  if (child == 0) {
    if (Root() &&
        (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
      ::_exit(2);
    }
    ::_exit(body() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A folder that the child of InChild may not write: root's own folder, or,
// for a user of its own, one without its write bit while it lasts.
class FolderWithoutWrite {
 public:
  explicit FolderWithoutWrite(const fs::path& dir) : dir_(dir) {
    fs::permissions(dir_, Root() ? fs::perms(0755) : fs::perms(0555));
  }
  ~FolderWithoutWrite() { fs::permissions(dir_, fs::perms::owner_all); }

 private:
  fs::path dir_;
};

void WriteLines(SeqFile& files, const Text& name, int lines, const Text& what) {
  files.OpenOutput(name, 1);
  for (int i = 0; i < lines; ++i) files.WriteText(1, what);
  files.CloseAll();
}

std::string Lines(int lines, const Text& what) {
  std::string bytes;
  for (int i = 0; i < lines; ++i) bytes += "\"" + what + "\"\r\n";
  return bytes;
}

TEST(FolderLock, OneHolderAtATimeAndTheNextGetsItWhenItIsLetGo) {
  TempDir dir;
  auto first = FolderLock::Take(dir.path(), milliseconds(0));
  ASSERT_TRUE(first.has_value());
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(FolderLock::Take(dir.path(), milliseconds(150)).has_value());
  EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(150)) << "it gave up early";
  first.reset();
  EXPECT_TRUE(FolderLock::Take(dir.path(), milliseconds(0)).has_value());
  EXPECT_EQ(Entries(dir), std::vector<std::string>{}) << "the lock needs no file";
  EXPECT_FALSE(FolderLock::Take(dir / "none", milliseconds(0)).has_value());
}

TEST(FolderLock, IsTakenInAFolderThatMayNotBeWritten) {
  TempDir dir;
  const FolderWithoutWrite locked(dir.path());
  EXPECT_TRUE(InChild([&] {
    SeqFile files(dir.path());
    return files.LockFolder(milliseconds(0)) && files.folder_locked();
  }));
}

// The quoted lines of a file of WriteText's lines.
std::vector<Text> QuotedLines(std::string_view bytes) {
  std::vector<Text> lines;
  for (std::size_t end; (end = bytes.find("\r\n")) != std::string_view::npos;) {
    lines.emplace_back(bytes.substr(1, end - 2));
    bytes.remove_prefix(end + 2);
  }
  return lines;
}

// Eight games, each entering a throw into one list twenty times, game k in
// folders[k % n] (as the user nobody when as_nobody and the tests run as
// root); true when every game's step went well. The entries are read back
// by the caller.
bool EightGamesEnterTheirThrows(const std::vector<fs::path>& folders, bool as_nobody = false) {
  constexpr int kGames = 8, kRounds = 20;
  std::vector<pid_t> games;
  for (int game = 0; game < kGames; ++game) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (as_nobody && Root() &&
          (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) {
        ::_exit(2);
      }
      SeqFile files(folders[game % folders.size()]);
      for (int round = 0; round < kRounds; ++round) {
        if (!files.LockFolder(SeqFile::kLockPatience, {"lista.dat"})) ::_exit(1);
        const FileRead list = files.ReadIfThere("lista.dat", 1 << 16);
        if (list.state == FileRead::State::Unreadable) ::_exit(1);
        files.OpenOutput("lista.dat", 1);
        for (const Text& line : QuotedLines(list.bytes)) files.WriteText(1, line);
        files.WriteText(1, std::to_string(game) + " " + std::to_string(round));
        files.CloseAll();
        files.UnlockFolder();
      }
      ::_exit(0);
    }
    games.push_back(child);
  }
  bool ok = true;
  for (pid_t game : games) {
    int status = 0;
    ::waitpid(game, &status, 0);
    ok = ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  }
  return ok;
}

// What the eight games entered, each once, in order.
std::vector<Text> EveryEntry() {
  std::vector<Text> want;
  for (int game = 0; game < 8; ++game) {
    for (int round = 0; round < 20; ++round) {
      want.push_back(std::to_string(game) + " " + std::to_string(round));
    }
  }
  std::sort(want.begin(), want.end());
  return want;
}

std::vector<Text> SortedEntries(const fs::path& file) {
  std::vector<Text> lines = QuotedLines(ReadBytes(file));
  std::sort(lines.begin(), lines.end());
  return lines;
}

TEST(FolderLock, ReadMergeWriteUnderTheLockLosesNoOnesEntries) {
  TempDir dir;
  EXPECT_TRUE(EightGamesEnterTheirThrows({dir.path()}));
  EXPECT_EQ(SortedEntries(dir / "lista.dat"), EveryEntry());
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"lista.dat"});
}

// Two game folders whose lists are links of the player's own to one file in
// a third: the folder the links lead to is locked too.
TEST(FolderLock, ListsLinkedFromTwoFoldersToOneFileLoseNoEntries) {
  TempDir one, two, shared;
  WriteBytes(shared / "lista.dat", "");
  fs::create_symlink(shared / "lista.dat", one / "lista.dat");
  fs::create_symlink(fs::path("..") / shared.path().filename() / "lista.dat", two / "lista.dat");
  EXPECT_TRUE(EightGamesEnterTheirThrows({one.path(), two.path()}));
  EXPECT_EQ(SortedEntries(shared / "lista.dat"), EveryEntry());
  EXPECT_TRUE(fs::is_symlink(one / "lista.dat") && fs::is_symlink(two / "lista.dat"));
}

// A folder the player may write but not read (another's 0733) cannot be
// locked: the list itself is, and the step goes on, saying so.
TEST(FolderLock, AFolderThatMayNotBeReadIsGoneOnWithTheFileLocked) {
  if (!Root()) GTEST_SKIP() << "needs root to play another user";
  TempDir dir;
  WriteBytes(dir / "lista.dat", "");
  ASSERT_EQ(::chown((dir / "lista.dat").c_str(), kNobody, kNobody), 0);
  fs::permissions(dir.path(), fs::perms(0733));
  EXPECT_TRUE(InChild([&] {
    SeqFile files(dir.path());
    return files.LockFolder(milliseconds(0), {"lista.dat"}) && files.folder_unlocked();
  }));
  EXPECT_TRUE(EightGamesEnterTheirThrows({dir.path()}, true));
  fs::permissions(dir.path(), fs::perms(0700));
  EXPECT_EQ(SortedEntries(dir / "lista.dat"), EveryEntry());
  EXPECT_EQ(Entries(dir), std::vector<std::string>{"lista.dat"});
}

// A list's own lock is of the file at its name: one that a writer renamed a
// new list over while another waited is locked anew.
TEST(FolderLock, AFileLockFollowsTheFileAtTheName) {
  TempDir dir;
  WriteBytes(dir / "lista.dat", "old");
  auto held = FolderLock::Open(dir / "lista.dat");
  ASSERT_TRUE(held && held->Lock(FolderLock::Clock::now()) == LockResult::Held);
  auto waiting = FolderLock::Open(dir / "lista.dat");
  ASSERT_TRUE(waiting.has_value());
  EXPECT_EQ(waiting->Lock(FolderLock::Clock::now() + milliseconds(30)), LockResult::Busy);
  WriteBytes(dir / "new", "new");
  fs::rename(dir / "new", dir / "lista.dat");
  const auto old_id = waiting->id();
  held.reset();
  EXPECT_EQ(waiting->Lock(FolderLock::Clock::now()), LockResult::Held);
  EXPECT_NE(waiting->id(), old_id);
  EXPECT_EQ(FolderLock::Open(dir / "lista.dat")->Lock(FolderLock::Clock::now()), LockResult::Busy);
}

// A file that may be written in a folder that may not: rewritten in place.
// A write that fails on the way (a full disk, a read error) leaves exactly
// the old bytes, whether the new content is longer or shorter; one that
// succeeds leaves exactly the new.
TEST(CarefulRewrite, AFailedRewriteInPlaceLeavesTheOldBytes) {
  const struct {
    const char* what;
    int old_lines, new_lines;  // of 12 bytes each
    long room;                 // bytes the disk takes; -1: no limit
    int error;
    std::string message;
  } cases[] = {
      {"longer, fits", 2, 10, -1, 0, ""},
      {"shorter, fits", 10, 2, -1, 0, ""},
      {"longer, full at once", 2, 10, 0, ENOSPC, "Disk full"},
      {"longer, full in the growth", 2, 10, 30, ENOSPC, "Disk full"},
      {"longer, fails over the old bytes", 2, 10, 12 * 8 + 5, EIO, "Path/File access error"},
      {"shorter, fails at once", 10, 2, 0, EIO, "Path/File access error"},
      {"shorter, fails on the way", 10, 2, 12, EIO, "Path/File access error"},
      {"same length, fails on the way", 5, 5, 20, EIO, "Path/File access error"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const std::string old_bytes = Lines(c.old_lines, "OLD LINE");
    const std::string new_bytes = Lines(c.new_lines, "NEW LINE");
    WriteBytes(dir / "lista.dat", old_bytes);
    fs::permissions(dir / "lista.dat", fs::perms(0666));
    const FolderWithoutWrite locked(dir.path());
    EXPECT_TRUE(InChild([&] {
      SeqFile files(dir.path());
      if (!files.LockFolder()) return false;
      files.faults() = {c.room, c.error};
      return FailureOf([&] { WriteLines(files, "lista.dat", c.new_lines, "NEW LINE"); }) ==
             c.message;
    })) << c.what;
    EXPECT_EQ(ReadBytes(dir / "lista.dat"), c.message.empty() ? new_bytes : old_bytes) << c.what;
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"lista.dat"}) << c.what;
  }
}

// A sync that fails after the new bytes are in place: the file holds them and
// is written, but unsure; one that fails before the rename is a write that
// failed, and the old file stands.
TEST(CarefulRewrite, AFailedSyncIsToldAsItIs) {
  const struct {
    const char* what;
    bool in_place;
    int file_sync, folder_sync;
    std::string message;
    bool unsure;
  } cases[] = {
      {"in place, synced", true, 0, 0, "", false},
      {"in place, the file's sync fails", true, EIO, 0, "", true},
      {"renamed, synced", false, 0, 0, "", false},
      {"renamed, the folder's sync fails", false, 0, EIO, "", true},
      {"renamed, the folder syncs nothing", false, 0, EINVAL, "", false},
      {"renamed, the new file's sync fails", false, EIO, 0, "Path/File access error", false},
  };
  for (const auto& c : cases) {
    TempDir dir;
    WriteBytes(dir / "lista.dat", Lines(2, "OLD"));
    fs::permissions(dir / "lista.dat", fs::perms(0666));
    std::optional<FolderWithoutWrite> locked;
    if (c.in_place) {
      locked.emplace(dir.path());
    } else {
      fs::permissions(dir.path(), fs::perms::all);
    }
    EXPECT_TRUE(InChild([&] {
      SeqFile files(dir.path());
      if (!files.LockFolder()) return false;
      files.faults().fail_file_syncs = c.file_sync;
      files.faults().fail_folder_syncs = c.folder_sync;
      return FailureOf([&] { WriteLines(files, "lista.dat", 3, "NEW"); }) == c.message &&
             files.sync_unsure() == c.unsure;
    })) << c.what;
    locked.reset();
    EXPECT_EQ(ReadBytes(dir / "lista.dat"),
              Lines(c.message.empty() ? 3 : 2, c.message.empty() ? "NEW" : "OLD"))
        << c.what;
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"lista.dat"}) << c.what;
  }
}

TEST(CarefulRewrite, TwoInPlaceWritersTakeTurnsAndLeaveOneWholeFile) {
  TempDir dir;
  WriteBytes(dir / "lista.dat", Lines(3, "OLD"));
  fs::permissions(dir / "lista.dat", fs::perms(0666));
  const FolderWithoutWrite locked(dir.path());
  std::vector<pid_t> writers;
  for (int writer = 0; writer < 6; ++writer) {
    const pid_t child = ::fork();
    if (child == 0) {
      if (Root() && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)) ::_exit(2);
      SeqFile files(dir.path());
      const int lines = 1 + 4 * (writer % 3);
      for (int round = 0; round < 30; ++round) {
        if (!files.LockFolder()) ::_exit(1);
        WriteLines(files, "lista.dat", lines, std::string(1, 'W').append(std::to_string(lines)));
        files.UnlockFolder();
      }
      ::_exit(0);
    }
    writers.push_back(child);
  }
  for (pid_t writer : writers) {
    int status = 0;
    ::waitpid(writer, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const std::string after = ReadBytes(dir / "lista.dat");
  EXPECT_TRUE(after == Lines(1, "W1") || after == Lines(5, "W5") || after == Lines(9, "W9"))
      << after;
}

// A shared sticky folder (as /tmp): the file of another user, which anyone
// may write, may not be renamed over; it is rewritten in place, with the
// same care, and keeps its owner.
TEST(CarefulRewrite, InASharedStickyFolderAnotherUsersFileIsRewrittenInPlace) {
  if (!Root()) GTEST_SKIP() << "needs root to give a file to another user";
  const struct {
    long room;
    std::string message;
  } cases[] = {{-1, ""}, {long(Lines(5, "NEW LINE").size()) + 10, "Disk full"}};
  for (const auto& c : cases) {
    TempDir dir;
    fs::permissions(dir.path(), fs::perms(01777));
    WriteBytes(dir / "asetus.dat", Lines(3, "OLD LINE"));
    fs::permissions(dir / "asetus.dat", fs::perms(0666));
    ASSERT_EQ(::chown((dir / "asetus.dat").c_str(), kOtherUser, kOtherUser), 0);
    // Without the lock, as the front end writes: the rename is refused.
    EXPECT_TRUE(InChild([&] {
      SeqFile files(dir.path());
      return FailureOf([&] { WriteLines(files, "asetus.dat", 5, "NEW LINE"); }) ==
             "Path/File access error";
    }));
    EXPECT_EQ(ReadBytes(dir / "asetus.dat"), Lines(3, "OLD LINE"));
    EXPECT_TRUE(InChild([&] {
      SeqFile files(dir.path());
      if (!files.LockFolder()) return false;
      files.faults().fail_writes_after = c.room;
      return FailureOf([&] { WriteLines(files, "asetus.dat", 5, "NEW LINE"); }) == c.message;
    })) << c.room;
    EXPECT_EQ(ReadBytes(dir / "asetus.dat"),
              c.message.empty() ? Lines(5, "NEW LINE") : Lines(3, "OLD LINE"))
        << c.room;
    struct stat st {};
    ASSERT_EQ(::stat((dir / "asetus.dat").c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, kOtherUser);
    EXPECT_EQ(Entries(dir), std::vector<std::string>{"asetus.dat"}) << c.room;
  }
}

// A writer killed inside its write window leaves its neighbour. The next
// writer of that file, with the folder locked, removes those that no live
// writer holds, and nothing else.
TEST(Leftovers, TheNextWriterRemovesItsOwnKindThatNoLiveWriterHolds) {
  TempDir dir;
  WriteBytes(dir / "lista.dat", Lines(1, "OLD"));
  // A writer killed on the way, with or without the folder locked.
  const auto killed_writer = [&](bool lock) {
    const pid_t child = ::fork();
    if (child == 0) {
      SeqFile files(dir.path());
      if (lock && !files.LockFolder()) ::_exit(1);
      files.OpenOutput("lista.dat", 1);
      files.WriteText(1, "HALF");
      ::raise(SIGKILL);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
  };
  // With the lock or without (as the front end writes), each removes those
  // before it and leaves only its own.
  for (bool lock : {false, false, true, false, true}) {
    killed_writer(lock);
    ASSERT_EQ(Entries(dir).size(), 2u) << lock;
  }
  // One held by a writer that lives, and names that are not of the kind.
  WriteBytes(dir / "lista.dat.live00.new", "live");
  const int live = ::open((dir / "lista.dat.live00.new").c_str(), O_RDONLY);
  ASSERT_EQ(::flock(live, LOCK_EX), 0);
  const std::vector<std::string> kept = {"asetus.dat.abc123.new", "lista.dat.ABC123.new",
                                         "lista.dat.abc12.new",   "lista.dat.abc123.old",
                                         "lista.dat.dir000.new",  "lista.dat.link00.new",
                                         "lista.datx.abc123.new", "xlista.dat.abc123.new"};
  for (const std::string& name : kept) {
    if (name == "lista.dat.dir000.new") {
      fs::create_directory(dir / name);
    } else if (name == "lista.dat.link00.new") {
      fs::create_symlink(dir / "lista.dat", dir / name);
    } else {
      WriteBytes(dir / name, "keep");
    }
  }
  std::vector<std::string> want = kept;
  want.push_back("lista.dat");
  want.push_back("lista.dat.live00.new");
  std::sort(want.begin(), want.end());

  // A writer without the lock removes its own kind only.
  SeqFile plain(dir.path());
  WriteLines(plain, "asetus.dat", 1, "A");
  fs::remove(dir / "asetus.dat");
  want.erase(std::find(want.begin(), want.end(), "asetus.dat.abc123.new"));

  SeqFile files(dir.path());
  ASSERT_TRUE(files.LockFolder());
  WriteLines(files, "LISTA.DAT", 2, "NEW");
  EXPECT_EQ(Entries(dir), want);
  EXPECT_EQ(ReadBytes(dir / "lista.dat"), Lines(2, "NEW"));
  EXPECT_EQ(ReadBytes(dir / "lista.dat.live00.new"), "live");
  ::close(live);
}

TEST(ReadIfThere, TellsAMissingFileFromOneThatIsThereButCannotBeRead) {
  TempDir dir;
  WriteBytes(dir / "LISTA.DAT", "bytes");
  fs::create_symlink(dir / "gone", dir / "link.dat");
  fs::create_directory(dir / "dir.dat");
  ASSERT_EQ(::mkfifo((dir / "fifo.dat").c_str(), 0644), 0);
  WriteBytes(dir / "secret.dat", "secret");
  fs::permissions(dir / "secret.dat", fs::perms::none);
  const struct {
    const char* name;
    FileRead::State state;
    std::string bytes_or_message;
  } cases[] = {
      {"lista.dat", FileRead::State::Read, "byt"},
      {"asetus.dat", FileRead::State::Missing, ""},
      {"link.dat", FileRead::State::Missing, ""},
      {"dir.dat", FileRead::State::Unreadable, "Path/File access error"},
      {"fifo.dat", FileRead::State::Unreadable, "Path/File access error"},
      {"secret.dat", FileRead::State::Unreadable, "Path/File access error"},
      {"none/lista.dat", FileRead::State::Unreadable, "Path not found"},
  };
  for (const auto& c : cases) {
    EXPECT_TRUE(InChild([&] {
      const SeqFile files(dir.path());
      const FileRead read = files.ReadIfThere(c.name, 3);
      if (read.state != c.state) return false;
      if (c.state == FileRead::State::Read) return read.bytes == c.bytes_or_message;
      if (c.state == FileRead::State::Unreadable) {
        return Failure{read.error, SourcePlace::Current()}.Message() == c.bytes_or_message;
      }
      return true;
    })) << c.name;
  }
  // No free handle to open it with.
  EXPECT_TRUE(InChild([&] {
    const SeqFile files(dir.path());
    const struct rlimit few = {16, 16};
    ::setrlimit(RLIMIT_NOFILE, &few);
    for (int fd; (fd = ::dup(0)) >= 0;) {
    }
    const FileRead read = files.ReadIfThere("LISTA.DAT", 3);
    return read.state == FileRead::State::Unreadable && read.error == Error::TooManyFiles;
  }));
}

}  // namespace
}  // namespace vartola
