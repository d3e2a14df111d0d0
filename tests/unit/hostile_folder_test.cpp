// The file layer in a folder that is hostile or busy: links planted where the
// writer makes its neighbour file, two writers at once, a folder that may not
// be written, files that are not files, endless fields, read-only markers and
// a process out of file handles.
#include <fcntl.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "shared/numeric_field.h"
#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::Entries;
using testing::FailureOf;
using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;
namespace fs = std::filesystem;

// Writes the smallest useful data file: the number 1, which lands on disk as the five bytes " 1
// \r\n" that the tests compare against. The file takes its name at CloseAll rather than at
// OpenOutput, so a failure of this helper can come from any of its three calls.
void WriteMarker(SeqFile& files, const Text& name) {
  files.OpenOutput(name, 1);
  files.PrintNumber(1, 1);
  files.CloseAll();
}

// Masks off the file type and keeps the permission, set-id and sticky bits. stat follows links, so
// the mode is the target's. If stat fails, the expectation reports it and the zeroed struct makes
// the result 0.
mode_t ModeOf(const fs::path& file) {
  struct stat st {};
  EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
  return st.st_mode & 07777;
}

// Runs all 16 combinations of two names, with or without an old file, and four kinds of planted
// entry, each in fresh folders. The writer has to deliver the new content under the real name and
// leave the planted entry, and whatever it leads to, as they were.
TEST(HostileFolder, ALinkPlantedWhereTheNeighbourUsedToGoIsNeverFollowed) {
  enum class Plant { Symlink, DanglingSymlink, HardLink, Directory };
  for (const char* name : {"a.dat", "tiedot.dat"}) {
    for (bool old_file : {false, true}) {
      for (Plant plant :
           {Plant::Symlink, Plant::DanglingSymlink, Plant::HardLink, Plant::Directory}) {
        TempDir game, outside;
        WriteBytes(outside / "victim", "keep");
        if (old_file) WriteBytes(game / name, "old");
        const fs::path planted = game / (std::string(name) + ".new");
        switch (plant) {
          case Plant::Symlink:
            fs::create_symlink(outside / "victim", planted);
            break;
          case Plant::DanglingSymlink:
            // "made" does not exist. Creating a file through this link would make it appear in the
            // outside folder, which the listing of that folder below would show.
            fs::create_symlink(outside / "made", planted);
            break;
          case Plant::HardLink:
            // A hard link shares its data with the victim, so truncating or writing the planted
            // name would change "keep" even though no symbolic link is followed.
            fs::create_hard_link(outside / "victim", planted);
            break;
          case Plant::Directory:
            fs::create_directory(planted);
            break;
        }
        const std::string what = std::string(name) + " plant " +
                                 std::to_string(static_cast<int>(plant)) + " old " +
                                 std::to_string(old_file);
        SeqFile files(game.path());
        WriteMarker(files, name);
        EXPECT_EQ(ReadBytes(game / name), " 1 \r\n") << what;
        EXPECT_EQ(ReadBytes(outside / "victim"), "keep") << what;
        EXPECT_EQ(Entries(outside.path()), std::vector<std::string>{"victim"}) << what;
        // The planted entry has to be still there beside the new file, and nothing else: a
        // leftover temporary file of the writer would make the listing longer.
        std::vector<std::string> want{name, planted.filename().string()};
        std::sort(want.begin(), want.end());
        EXPECT_EQ(Entries(game.path()), want) << what;
      }
    }
  }
}

// An old file passes its mode on whatever the umask says: 0755 under umask 077 stays 0755. Without
// an old file the mode is 0644 less the umask, so 022 gives 0644, 077 gives 0600 and 0 gives 0644,
// not 0666.
TEST(HostileFolder, TheNewFileTakesTheModeOfTheOneItReplaces) {
  // The umask belongs to the whole process, so it is kept here and put back after the loop;
  // otherwise later tests would create their files with the last case's value.
  const mode_t umask_before = ::umask(022);
  const struct {
    std::optional<mode_t> old_mode;
    mode_t umask;
    mode_t want;
  } cases[] = {
      {0640, 022, 0640}, {0600, 022, 0600}, {0755, 077, 0755},
      {{}, 022, 0644},   {{}, 077, 0600},   {{}, 0, 0644},
  };
  for (const auto& c : cases) {
    TempDir dir;
    if (c.old_mode) {
      WriteBytes(dir / "a.dat", "old");
      // Set explicitly after the file is made, because the mode at creation would be cut by the
      // umask in force.
      fs::permissions(dir / "a.dat", static_cast<fs::perms>(*c.old_mode));
    }
    ::umask(c.umask);
    SeqFile files(dir.path());
    WriteMarker(files, "a.dat");
    EXPECT_EQ(ModeOf(dir / "a.dat"), c.want)
        << std::oct << "old " << c.old_mode.value_or(0) << " umask " << c.umask;
  }
  ::umask(umask_before);
}

// Both writers have the same name open together, and the one that closes last wins with its
// complete content. The lengths differ on purpose: five rounds of "AAAA" make 65 bytes and five of
// "BB" make 55, so a mix or a leftover tail would show.
TEST(HostileFolder, TwoWritersAtOnceEachPutAWholeFileInPlace) {
  TempDir dir;
  const auto players = [](SeqFile& files, const Text& who) {
    files.OpenOutput("tiedot.dat", 1);
    for (int i = 0; i < 5; ++i) {
      files.WriteText(1, who);
      files.PrintNumber(1, i);
    }
  };
  const auto whole = [](const Text& who) {
    std::string bytes;
    for (int i = 0; i < 5; ++i) bytes += "\"" + who + "\"\r\n " + std::to_string(i) + " \r\n";
    return bytes;
  };
  // The second round runs in the same folder, so it also covers two writers that replace a file
  // already there.
  for (bool b_first : {true, false}) {
    SeqFile a(dir.path()), b(dir.path());
    players(a, "AAAA");
    players(b, "BB");
    SeqFile& first = b_first ? b : a;
    SeqFile& second = b_first ? a : b;
    // Until this close neither writer has touched the real name. Closing the first must not
    // disturb the data the second still holds.
    EXPECT_EQ(FailureOf([&] { first.CloseAll(); }), "");
    EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), whole(b_first ? "BB" : "AAAA"));
    EXPECT_EQ(FailureOf([&] { second.CloseAll(); }), "");
    EXPECT_EQ(ReadBytes(dir / "tiedot.dat"), whole(b_first ? "AAAA" : "BB"));
    EXPECT_EQ(Entries(dir.path()), std::vector<std::string>{"tiedot.dat"});
  }
}

// Runs the body in a child process as a user that may not write the folder
// (the user nobody when the tests run as root); true when the body returned
// true there.
bool AsUserWithoutTheFolder(const fs::path& folder, const std::function<bool()>& body) {
  const bool root = ::geteuid() == 0;
  // Root ignores permission bits, so that case changes user instead. An ordinary user owns the
  // folder and can be shut out by taking away the owner's write bit.
  if (!root) fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // The change of user cannot be undone, so it happens in a child. Memory the body changes there
  // is lost to the parent, as are failed expectations; the exit status and the files on disk are
  // what comes back.
  const pid_t child = ::fork();
  if (child == 0) {
    // Groups go first and the user last, since after setuid the process may no longer change its
    // groups. The child leaves through _exit, so the parent's destructors, such as TempDir's, do
    // not run a second time in it.
    if (root && (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
      ::_exit(2);
    }
    ::_exit(body() ? 0 : 1);
  }
  // The parent waits before it restores the folder's mode, as the body needs the folder locked for
  // its whole run. A child that was killed or could not change user counts as false, just like a
  // body that returned false.
  int status = 0;
  ::waitpid(child, &status, 0);
  if (!root) fs::permissions(folder, fs::perms::owner_all);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// With no right to create a neighbour file, the writer falls back to overwriting the old one. That
// way loses the protection of the swap: when the disk takes 3 of the marker's 5 bytes, the file is
// left holding " 1 " and the old content is gone.
TEST(HostileFolder, AFileThatMayBeWrittenInAFolderThatMayNotIsWrittenInPlace) {
  // Far longer than the marker, so a write in place that forgot to cut the file would leave a tail
  // of x behind.
  const std::string old_players(200, 'x');
  const struct {
    const char* what;
    bool old_file;
    fs::perms mode;
    long room;            // bytes the disk takes; -1: no limit
    std::string message;  // of the write
    std::string after;    // the file afterwards
  } cases[] = {
      {"writable file", true, fs::perms::all, -1, "", " 1 \r\n"},
      {"full disk on the way", true, fs::perms::all, 3, "Disk full", " 1 "},
      {"read-only file", true,
       fs::perms::owner_all | fs::perms::group_read | fs::perms::others_read, -1,
       "Path/File access error", old_players},
      {"no file", false, fs::perms::all, -1, "Path/File access error", ""},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // Mode 0755 lets the other user enter and list the folder without being able to create
    // anything in it.
    fs::permissions(dir.path(), fs::perms::owner_all | fs::perms::group_read |
                                    fs::perms::group_exec | fs::perms::others_read |
                                    fs::perms::others_exec);
    if (c.old_file) {
      WriteBytes(dir / "a.dat", old_players);
      fs::permissions(dir / "a.dat", c.mode);
    }
    const bool as_expected = AsUserWithoutTheFolder(dir.path(), [&] {
      SeqFile files(dir.path());
      files.faults().fail_writes_after = c.room;
      // The message is compared inside the child, because just one true or false gets back to the
      // parent.
      return FailureOf([&] { WriteMarker(files, "a.dat"); }) == c.message;
    });
    EXPECT_TRUE(as_expected) << c.what;
    EXPECT_EQ(ReadBytes(dir / "a.dat"), c.after) << c.what;
    EXPECT_EQ(Entries(dir.path()),
              c.old_file ? std::vector<std::string>{"a.dat"} : std::vector<std::string>{})
        << c.what;
    if (c.old_file) {
      // A write in place keeps the file itself, so its mode must be exactly what was set before.
      EXPECT_EQ(ModeOf(dir / "a.dat"), static_cast<mode_t>(c.mode)) << c.what;
    }
  }
}

// A link of another user's, planted at a data file's name in a shared folder
// (sticky, or group-writable), leading to the player's private file: the
// player's writer leaves both alone. Links of the player's own or root's are
// written through, every one on the way.
TEST(HostileFolder, ALinkOfAnotherUsersIsNeverWrittenThrough) {
  // Giving links to other owners and then becoming the player both need root, so an ordinary run
  // skips this test.
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to play two users";
  // kPlayer has to be the same id that AsUserWithoutTheFolder switches to; otherwise the links
  // marked as the player's own would be foreign in the child.
  constexpr uid_t kPlayer = 65534, kOther = 65533, kRoot = 0;
  const auto link = [](const fs::path& to, const fs::path& at, uid_t owner) {
    fs::create_symlink(to, at);
    // lchown changes the owner of the link itself. Plain chown would follow it and change the
    // private file instead.
    EXPECT_EQ(::lchown(at.c_str(), owner, owner), 0) << at;
  };
  using Plant = std::function<void(const fs::path& game, const fs::path& home)>;
  const struct {
    const char* what;
    Plant plant;
    bool written;
  } cases[] = {
      {"another's link",
       [&](auto& game, auto& home) { link(home / "private", game / "lista.dat", kOther); }, false},
      {"the player's link",
       [&](auto& game, auto& home) { link(home / "private", game / "lista.dat", kPlayer); }, true},
      {"root's link",
       [&](auto& game, auto& home) { link(home / "private", game / "lista.dat", kRoot); }, true},
      {"own link to another's",
       [&](auto& game, auto& home) {
         // The first link is the player's own, so a check of the last name alone would pass. The
         // foreign link is the second hop.
         link(home / "hop", game / "lista.dat", kPlayer);
         link(home / "private", home / "hop", kOther);
       },
       false},
      {"own link through another's folder link",
       [&](auto& game, auto& home) {
         // Here the foreign link stands for a folder in the middle of the path: home/dir leads
         // back to home, so home/dir/private is home/private. Every component has to be checked,
         // not just the final one.
         link(home / "dir" / "private", game / "lista.dat", kPlayer);
         link(home, home / "dir", kOther);
       },
       false},
      {"own and root's links, relative ones too",
       [&](auto& game, auto& home) {
         // Resolves in steps: lista.dat to home/dir/hop, dir to home itself, hop to dir/./private
         // beside it, and through dir again to home/private. Relative targets count from the
         // folder that holds the link, and passing dir twice is no loop.
         link(home / "dir" / "hop", game / "lista.dat", kPlayer);
         link(".", home / "dir", kPlayer);
         link("dir/./private", home / "hop", kRoot);
       },
       true},
  };
  // Linux can itself refuse foreign links in sticky world-writable folders, but not in a folder
  // that is just group-writable. The second mode therefore depends on the writer's own check.
  for (const fs::perms shared : {fs::perms(01777), fs::perms(02775)}) {
    for (const auto& c : cases) {
      TempDir game, home;
      fs::permissions(game.path(), shared);
      // The group is the player's, so under 02775 the player may create files here. The helper is
      // used for its change of user, and a refusal cannot be blamed on the folder's mode.
      ASSERT_EQ(::chown(game.path().c_str(), 0, kPlayer), 0);
      fs::permissions(home.path(), fs::perms(0755));
      ASSERT_EQ(::chown(home.path().c_str(), kPlayer, kPlayer), 0);
      WriteBytes(home / "private", "secret");
      ASSERT_EQ(::chown((home / "private").c_str(), kPlayer, kPlayer), 0);
      c.plant(game.path(), home.path());
      const bool as_expected = AsUserWithoutTheFolder(game.path(), [&] {
        SeqFile files(game.path());
        const bool foreign = files.IsForeignLink("lista.dat");
        const std::string message = FailureOf([&] { WriteMarker(files, "lista.dat"); });
        // IsForeignLink has to agree with what the write then does: true where it is refused,
        // false where it goes through.
        return foreign != c.written && message == (c.written ? "" : "Path/File access error");
      });
      std::string what = c.what;
      what += shared == fs::perms(01777) ? " 1777" : " 2775";
      EXPECT_TRUE(as_expected) << what;
      EXPECT_EQ(ReadBytes(home / "private"), c.written ? " 1 \r\n" : "secret") << what;
      // The link must survive in both outcomes. Content that is written goes to the target and
      // does not put a plain file in the link's place.
      EXPECT_TRUE(fs::is_symlink(game / "lista.dat")) << what;
    }
  }
}

// A Unix socket bound at the path; closed (and left as a file) at the end.
class BoundSocket {
 public:
  explicit BoundSocket(const fs::path& path) : fd_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The struct is zeroed and one byte is held back, so the path stays terminated. A path that
    // does not fit would be cut short, hence the short folder in the test below.
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << path;
  }
  ~BoundSocket() { ::close(fd_); }

 private:
  int fd_;
};

// Opening a FIFO for input normally waits for a writer, and /dev/zero has no end, so a reader
// without a check of the file type would hang here instead of failing. Both ways of reading are
// tried.
TEST(HostileFolder, FilesThatAreNotFilesAreRefusedAtOnceForInput) {
  TempDir dir;
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0644), 0);
  // A socket's path has to be short.
  TempDir short_dir;
  const BoundSocket socket(short_dir / "s");
  fs::create_symlink(short_dir / "s", dir / "socket");
  fs::create_symlink("/dev/zero", dir / "zero");
  fs::create_symlink("/dev/null", dir / "null");
  fs::create_directory(dir / "folder");
  for (const char* name : {"fifo", "socket", "zero", "null", "folder"}) {
    SeqFile files(dir.path());
    EXPECT_EQ(FailureOf([&] { files.OpenInput(name, 1); }), "Path/File access error") << name;
    EXPECT_EQ(FailureOf([&] { files.ReadWhole(name, 100); }), "Path/File access error") << name;
  }
  // For output, a FIFO that nobody reads is refused, not waited for; a device
  // is written.
  SeqFile files(dir.path());
  EXPECT_EQ(FailureOf([&] { files.OpenOutput("fifo", 1); }), "Path/File access error");
  EXPECT_EQ(FailureOf([&] { WriteMarker(files, "null"); }), "");
  // The device was written through its link; swapping in a new file would have left a regular file
  // named "null".
  EXPECT_TRUE(fs::is_symlink(dir / "null"));
}

// A field is cut at kMaxFieldBytes and the next read goes on from there. In the first case the
// zeros fill one field, giving 0, and the 7 is the next. In the third the leading space does not
// count: the remaining zeros plus "1" fill the cap, so the reads give 1 and then 2.
TEST(HostileFolder, AnEndlessFieldEndsAtTheCap) {
  TempDir dir;
  const std::string past = "Input past end of file";
  const struct {
    std::string bytes;
    std::vector<std::string> reads;
  } cases[] = {
      {std::string(kMaxFieldBytes, '0') + "7\r\n", {"0", "7", past}},
      {std::string(kMaxFieldBytes + 10, '\0'), {"0", "0", past}},
      {std::string(1, ' ').append(kMaxFieldBytes - 1, '0').append("12 "), {"1", "2", past}},
      {std::string(1, '1').append(kMaxFieldBytes, '0'), {"Overflow"}},
  };
  for (const auto& c : cases) {
    WriteBytes(dir / "in.dat", c.bytes);
    SeqFile files(dir.path());
    files.OpenInput("in.dat", 1);
    std::vector<std::string> got;
    for (std::size_t i = 0; i < c.reads.size(); ++i) {
      try {
        std::ostringstream value;
        value << files.InputNumber(1);
        got.push_back(value.str());
      } catch (const Failure& failure) {
        got.push_back(std::string(failure.Message()));
        // A failure ends the reading, so the message is the last entry. One that came too early
        // would leave the list short and the comparison would fail.
        break;
      }
    }
    EXPECT_EQ(got, c.reads) << c.bytes.size() << " bytes";
  }
}

TEST(HostileFolder, AHugeSparseMarkerIsReadOnlyAsFarAsTheCap) {
  TempDir dir;
  {
    const int fd = ::open((dir / "a.dat").c_str(), O_WRONLY | O_CREAT, 0644);
    ASSERT_GE(fd, 0);
    // Makes 8 GiB of hole, which takes almost no disk and reads as zero bytes. The shift is done
    // in off_t because 8 << 30 does not fit in an int. Without the cap the read below would go
    // through the whole file.
    ASSERT_EQ(::ftruncate(fd, off_t{8} << 30), 0);
    ::close(fd);
  }
  SeqFile files(dir.path());
  files.OpenInput("a.dat", 1);
  EXPECT_EQ(files.InputNumber(1), 0.0f);
  files.CloseAll();
}

// Matches are found without regard to case, and all of them are checked before the first is
// removed: one read-only match keeps the writable one too. Unix would let a read-only file be
// deleted, as that depends on the folder, so the refusal comes from DeleteFile. A file that can be
// written but not read is still deleted.
TEST(HostileFolder, DeleteFileTakesEveryMatchAndNoneWhenOneIsReadOnly) {
  const fs::perms read_only = fs::perms::owner_read | fs::perms::group_read;
  const fs::perms write_only = fs::perms::owner_write;
  const struct {
    std::vector<std::pair<const char*, fs::perms>> files;
    const char* message;
    std::vector<std::string> left;
  } cases[] = {
      {{{"a.dat", fs::perms::all}, {"A.DAT", fs::perms::all}, {"b.dat", fs::perms::all}},
       "",
       {"b.dat"}},
      {{{"A.Dat", fs::perms::all}}, "", {}},
      {{{"a.dat", read_only}}, "Path/File access error", {"a.dat"}},
      {{{"a.dat", fs::perms::all}, {"A.DAT", read_only}},
       "Path/File access error",
       {"A.DAT", "a.dat"}},
      {{{"a.dat", write_only}}, "", {}},
  };
  for (const auto& c : cases) {
    TempDir dir;
    for (const auto& [name, mode] : c.files) {
      WriteBytes(dir / name, " 1 \r\n");
      // Comes after the write, since an ordinary user could not fill a file that is already
      // read-only.
      fs::permissions(dir / name, mode);
    }
    SeqFile files(dir.path());
    EXPECT_EQ(FailureOf([&] { files.DeleteFile("a.dat"); }), c.message) << c.files[0].first;
    EXPECT_EQ(Entries(dir.path()), c.left) << c.files.size() << " files";
  }
}

// Takes every free file handle of the process until it is destroyed.
class AllHandlesTaken {
 public:
  AllHandlesTaken() {
    ::getrlimit(RLIMIT_NOFILE, &before_);
    struct rlimit low = before_;
    // Lowers just the soft limit, to 256 at most, which keeps the loop short and lets the
    // destructor raise it again without privileges.
    low.rlim_cur = std::min<rlim_t>(before_.rlim_cur, 256);
    ::setrlimit(RLIMIT_NOFILE, &low);
    // Each dup takes the lowest free handle until the limit makes it fail. Handle 0 has to be open
    // for this to take any.
    for (int fd; (fd = ::dup(0)) >= 0;) taken_.push_back(fd);
  }
  ~AllHandlesTaken() {
    for (int fd : taken_) ::close(fd);
    ::setrlimit(RLIMIT_NOFILE, &before_);
  }

 private:
  struct rlimit before_ {};
  std::vector<int> taken_;
};

// The file is A.DAT but a.dat is asked for, so finding it means listing the folder, and that needs
// a handle. Failing to list must not be taken for an empty folder, which would give "File not
// found".
TEST(HostileFolder, AListingWithoutAFreeHandleIsTooManyFiles) {
  TempDir dir;
  WriteBytes(dir / "A.DAT", " 1 \r\n");
  SeqFile files(dir.path());
  // The messages are kept and compared after the handles are free again, so that reporting a
  // failed check does not itself run out of them.
  std::string open_message, delete_message, find_message;
  {
    const AllHandlesTaken full;
    open_message = FailureOf([&] { files.OpenInput("a.dat", 1); });
    delete_message = FailureOf([&] { files.DeleteFile("a.dat"); });
    find_message = FailureOf([&] { FindProgramFile(dir.path(), "a.dat"); });
  }
  EXPECT_EQ(open_message, "Too many files");
  EXPECT_EQ(delete_message, "Too many files");
  EXPECT_EQ(find_message, "Too many files");
  EXPECT_TRUE(fs::exists(dir / "A.DAT"));
}

}  // namespace
}  // namespace vartola
