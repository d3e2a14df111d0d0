// Sequential text files in the current directory, by file number 1-255.
//
// Names are compared without regard to letter case. An output file is written
// beside its final name, in a file of its own, and renamed over it when it is
// closed complete, so a failure on the way (full disk, no rights) never
// damages the file that stood there, and two writers at once never mix; what
// a completed file holds is exactly the bytes written. A link at the name is
// written through only when every link on the way is the player's own or
// root's. Each writer removes the neighbours that killed writers of the same
// file left behind.
//
// The game's own data files are written with the folder locked (LockFolder):
// then a rewrite in place that fails puts the old bytes back, a rename that a
// shared sticky folder refuses falls back to such a rewrite, and a failed
// sync after the new bytes are in place is told apart from a failed write.
#pragma once

#include <array>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "shared/failure.h"
#include "shared/folder_lock.h"
#include "shared/text.h"

namespace vartola {

// A hook of the tests: lets them make an output fail as a full disk would.
struct FileFaults {
  long fail_writes_after = -1;  // bytes that may still be written; -1 = no fault
  int fail_error = ENOSPC;      // what the write then fails with
  // What every sync of a file, of a folder fails with; 0 = none.
  int fail_file_syncs = 0, fail_folder_syncs = 0;
};

// What reading a data file found: none there, one there that cannot be read
// (no rights, a read error, no free handle, not a regular file), or its bytes.
struct FileRead {
  enum class State { Missing, Unreadable, Read };
  State state = State::Missing;
  std::string bytes;                  // Read: at most the bytes asked for
  Error error = Error::FileNotFound;  // Unreadable: why
};

class SeqFile {
 public:
  static constexpr int kMaxFileNumber = 255;

  explicit SeqFile(std::filesystem::path dir = ".");
  ~SeqFile();
  SeqFile(const SeqFile&) = delete;
  SeqFile& operator=(const SeqFile&) = delete;

  void OpenInput(const Text& name, double number);
  void OpenOutput(const Text& name, double number);
  void PrintNumber(double number, double value);
  void WriteText(double number, const Text& text);
  // Bytes as they are: a whole file's lines, formed by the file's own writer.
  void WriteBytes(double number, std::string_view bytes);
  float InputNumber(double number);
  void CloseAll();
  void DeleteFile(const Text& name);
  // Closes everything without writing anything out (the program was stopped).
  void AbandonAll();

  // How long a writer waits for another one's turn before it gives up.
  static constexpr std::chrono::milliseconds kLockPatience{5000};
  // Locks the folder for the writes that follow, until UnlockFolder; false
  // when another holder kept a lock all through the patience. With the
  // files named, also the folders their own links lead to and the files
  // themselves, all in one fixed order (by device and inode). A folder that
  // cannot be locked at all (no locks there, no right to read it) is gone
  // on without: then the files' own locks are all there is, and
  // folder_unlocked says so.
  bool LockFolder(std::chrono::milliseconds patience = kLockPatience,
                  const std::vector<Text>& files = {});
  void UnlockFolder();
  bool folder_locked() const { return careful_; }
  bool folder_unlocked() const { return folder_unlocked_; }
  // Whether the last CloseAll put a file in place whose sync to the disk
  // failed (the file's or its folder's): readers see the new bytes, a power
  // loss may yet take them. Written with the folder locked only.
  bool sync_unsure() const { return sync_unsure_; }

  const std::filesystem::path& dir() const { return dir_; }
  FileFaults& faults() { return faults_; }

  // The file in the directory that a name means: an existing one whose name
  // matches without regard to case, or none.
  std::optional<std::filesystem::path> FindExisting(const Text& name) const;
  // The file of exactly that name, or none.
  std::optional<std::filesystem::path> FindExact(const Text& name) const;
  // Whether the name is a link that is not to be written through: one on the
  // way to the file is neither the player's own nor root's.
  bool IsForeignLink(const Text& name) const;
  // Reads a whole small file the same way (used for picture files); "File
  // not found" when there is none. At most max_bytes are read.
  std::string ReadWhole(const Text& name, std::size_t max_bytes) const;
  // The same read, telling a missing file from one that cannot be read.
  FileRead ReadIfThere(const Text& name, std::size_t max_bytes) const;

 private:
  struct Open;
  Open& Take(double number, bool output);
  void Write(Open& file, std::string_view bytes);
  // Puts an output file's bytes in place and closes it; an errno, 0 when done.
  int WriteOut(Open& file);
  int WriteOutWithCare(Open& file);
  std::filesystem::path Resolve(const Text& name) const;

  std::filesystem::path dir_;
  std::array<std::unique_ptr<Open>, kMaxFileNumber + 1> files_;
  FileFaults faults_;
  std::vector<FolderLock> locks_;
  bool careful_ = false;
  bool folder_unlocked_ = false;
  bool sync_unsure_ = false;
};

}  // namespace vartola
