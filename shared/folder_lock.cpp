#include "shared/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace vartola {

namespace fs = std::filesystem;

namespace {

constexpr std::chrono::milliseconds kRetry{10};

bool SameFile(const struct stat& a, const struct stat& b) {
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

LockResult Wait(int fd, FolderLock::Clock::time_point give_up) {
  for (;;) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return LockResult::Held;
    if (errno == EINTR) continue;
    // ENOLCK, EOPNOTSUPP, EINVAL, EBADF: a filesystem without locks.
    if (errno != EWOULDBLOCK) return LockResult::Unavailable;
    if (FolderLock::Clock::now() >= give_up) return LockResult::Busy;
    std::this_thread::sleep_for(kRetry);
  }
}

int OpenHandle(const fs::path& path, struct stat& st) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !(S_ISDIR(st.st_mode) || S_ISREG(st.st_mode))) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Whether the handle is of the very file at the path (the name itself, not
// where a link at it leads).
bool StillAt(int fd, const fs::path& path) {
  struct stat at {
  }, held{};
  return ::lstat(path.c_str(), &at) == 0 && ::fstat(fd, &held) == 0 && SameFile(at, held);
}

}  // namespace

FolderLock::FolderLock(int fd, fs::path path, dev_t device, ino_t inode, bool folder)
    : fd_(fd), path_(std::move(path)), id_{device, inode}, folder_(folder) {}

std::optional<FolderLock> FolderLock::Open(const fs::path& path) {
  struct stat st {};
  const int fd = OpenHandle(path, st);
  if (fd < 0) return std::nullopt;
  return FolderLock(fd, path, st.st_dev, st.st_ino, S_ISDIR(st.st_mode));
}

LockResult FolderLock::Lock(Clock::time_point give_up) {
  for (;;) {
    const LockResult result = Wait(fd_, give_up);
    if (result != LockResult::Held || folder_) return result;
    // The lock is of the file that stands at the path now, not of one that a
    // writer renamed a new one over while this waited.
    struct stat now {
    }, held{};
    if (::stat(path_.c_str(), &now) == 0 && ::fstat(fd_, &held) == 0 && SameFile(now, held)) {
      return LockResult::Held;
    }
    struct stat st {};
    const int fd = OpenHandle(path_, st);
    if (fd < 0) return LockResult::Unavailable;
    ::close(fd_);
    fd_ = fd;
    id_ = {st.st_dev, st.st_ino};
  }
}

std::optional<FolderLock> FolderLock::Take(const fs::path& folder,
                                           std::chrono::milliseconds patience) {
  auto lock = Open(folder);
  if (!lock || !lock->folder_ || lock->Lock(Clock::now() + patience) != LockResult::Held) {
    return std::nullopt;
  }
  return lock;
}

FolderLock::FolderLock(FolderLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      path_(std::move(other.path_)),
      id_(other.id_),
      folder_(other.folder_) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
    path_ = std::move(other.path_);
    id_ = other.id_;
    folder_ = other.folder_;
  }
  return *this;
}

FolderLock::~FolderLock() {
  // Closing the last handle lets the lock go.
  if (fd_ >= 0) ::close(fd_);
}

bool RemoveIfNoWriter(int fd, const fs::path& path) {
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) return false;
  // Still the same file: not one made at the name since it was opened.
  const bool removed = StillAt(fd, path) && ::unlink(path.c_str()) == 0;
  ::flock(fd, LOCK_UN);
  return removed;
}

bool HoldAsWriter(int fd, const fs::path& path) {
  // A remover holds the lock only for a moment; one that holds it longer
  // (another user's) is not waited for, nor is a filesystem without locks.
  for (int tries = 0; ::flock(fd, LOCK_EX | LOCK_NB) != 0 && tries < 50; ++tries) {
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    std::this_thread::sleep_for(kRetry);
  }
  return StillAt(fd, path);
}

}  // namespace vartola
