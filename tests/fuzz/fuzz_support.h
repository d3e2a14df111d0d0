// Helpers of the fuzz targets: a scratch directory for the files they read;
// their back end is the tests' StubHost, which never waits.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "shared/machine.h"
#include "tests/support/files.h"
#include "tests/support/hosts.h"

namespace vartola::fuzz {

inline const std::filesystem::path& ScratchDir() {
  static const std::filesystem::path dir = [] {
    // In the working directory, which run_fuzz.sh clears before each pass.
    auto path = std::filesystem::current_path() / ("scratch-" + std::to_string(::getpid()));
    std::filesystem::create_directories(path);
    std::atexit([] {
      std::error_code ec;
      std::filesystem::remove_all(ScratchDir(), ec);
    });
    return path;
  }();
  return dir;
}

inline void WriteFile(const std::filesystem::path& file, const std::uint8_t* data,
                      std::size_t size) {
  testing::WriteBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));
}

}  // namespace vartola::fuzz
