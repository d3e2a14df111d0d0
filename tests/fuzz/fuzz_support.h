// Helpers of the fuzz targets: a scratch directory for the files they read,
// and a back end that never waits.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "shared/host.h"
#include "shared/machine.h"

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
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

class QuietHost : public Host {
 public:
  void Frame(const Screen&) override {}
  void BeforePoll(const Screen&, KeyQueue&) override {}
  void Pause(const Screen&, long) override {}
  double SecondsSinceMidnight() override { return 0; }
  void Console(std::string_view) override {}
};

}  // namespace vartola::fuzz
