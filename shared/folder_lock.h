// Advisory locks (flock) taken by the writers of the game's own data files
// around each read-merge-write, so that two games finishing together take
// turns. A folder's lock needs no file of its own, so it works in a folder
// that may not be written, and it goes with its holder: a writer that was
// killed holds nothing. Where a folder cannot be locked (it may not be read,
// or its filesystem has no locks) the data file itself is locked.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <utility>

namespace vartola {

enum class LockResult {
  Held,
  Busy,         // another holder kept it all the while
  Unavailable,  // this one cannot be locked at all (no locks there, an odd handle)
};

class FolderLock {
 public:
  using Clock = std::chrono::steady_clock;

  // Waits up to patience for a folder's lock; none when it did not come in
  // that time or the folder cannot be opened or locked at all.
  static std::optional<FolderLock> Take(const std::filesystem::path& folder,
                                        std::chrono::milliseconds patience);
  // A handle on a folder or a regular file, not locked yet; none when it
  // cannot be opened.
  static std::optional<FolderLock> Open(const std::filesystem::path& path);
  // Waits until give_up while another holds it. A file that a writer put a
  // new one in place of meanwhile is opened again, and the new one locked.
  LockResult Lock(Clock::time_point give_up);
  // Device and inode: the one order in which several are taken.
  std::pair<dev_t, ino_t> id() const { return id_; }
  bool is_folder() const { return folder_; }

  FolderLock(FolderLock&& other) noexcept;
  FolderLock& operator=(FolderLock&& other) noexcept;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

 private:
  FolderLock(int fd, std::filesystem::path path, dev_t device, ino_t inode, bool folder);
  int fd_ = -1;
  std::filesystem::path path_;
  std::pair<dev_t, ino_t> id_{};
  bool folder_ = false;
};

// Whether a file's writer still lives: its writer holds a lock on the open
// file for as long as it writes. When none does, the file is removed while
// its lock is held, so no writer can take it up meanwhile.
bool RemoveIfNoWriter(int fd, const std::filesystem::path& path);
// Takes the writer's lock on a file it has just made; false when the file
// was removed before the lock came (it was taken for a leftover).
bool HoldAsWriter(int fd, const std::filesystem::path& path);

}  // namespace vartola
