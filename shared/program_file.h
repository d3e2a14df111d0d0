// Whether a program file can be started on this machine.
#pragma once

#include <filesystem>

namespace vartola {

// True for a program of this machine's own kind (class, byte order and
// machine of its ELF header as this program's own) and for a script whose
// interpreter is there to run it; false for anything else, an old DOS program
// among them. fd is the file, open for reading; dir is where a relative
// interpreter is found.
bool IsStartable(int fd, const std::filesystem::path& dir);

}  // namespace vartola
