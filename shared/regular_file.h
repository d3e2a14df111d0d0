// A small file read with care, for the programs' data files and the list's
// reading of a game folder: only a regular file is opened, so that a FIFO, a
// device or a folder at its name never holds the reader up, and no more is
// read than was asked for.
#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace vartola {

// The file open for reading; none, with error set to an errno, when it cannot
// be opened or is not a regular file (EINVAL).
std::FILE* OpenRegularFile(const std::filesystem::path& path, int& error);
// At most max_bytes of a regular file; none with error set as above, or to
// EIO when reading it failed.
std::optional<std::string> ReadRegularFile(const std::filesystem::path& path, std::size_t max_bytes,
                                           int& error);

// Takes O_NONBLOCK off an open file; false when it cannot.
bool ClearNonBlocking(int fd);

}  // namespace vartola
