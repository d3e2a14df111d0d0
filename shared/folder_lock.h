// An advisory lock on a folder itself (flock on the folder), taken by the
// writers of the game's own data files around each read-merge-write, so that
// two games finishing together take turns. It needs no file of its own, so
// it works in a folder that may not be written, and it goes with its holder:
// a writer that was killed holds nothing.
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace vartola {

class FolderLock {
 public:
  // Waits up to patience for the lock; none when it did not come in that
  // time or the folder cannot be opened at all.
  static std::optional<FolderLock> Take(const std::filesystem::path& folder,
                                        std::chrono::milliseconds patience);
  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_ = -1;
};

// Whether a file's writer still lives: its writer holds a lock on the open
// file for as long as it writes. True when the lock was free (and is let go
// at once).
bool NoWriterHolds(int fd);
// Takes the writer's lock on a file it has just made.
void HoldAsWriter(int fd);

}  // namespace vartola
