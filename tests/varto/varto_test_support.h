// Helpers of the start program's tests: title pictures made by the test in
// the memory-image format, and runs of varto on the headless back end with a
// key script and a look at every frame.
//
// How the frames of a run count (the `frames N` waits of a key script count
// the same ones):
//   frame 1        the graphics mode is selected
//   frame 2        intro frame 1 makes page 2 the display page
//   frame t + 2    intro frame t copies its compose page onto the display
//                  page; a key put in right then is read by the poll that
//                  ends intro frame t
//   then           one frame for each step of the ending (50 steps, or 1 after
//                  a finished fade), 40 title frames, and one frame for each
//                  pass of the choice wait (after its poll)
// The tracer paints after the copy, so what intro frame t paints first shows
// on page 0 at frame t + 3.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"
#include "shared/machine.h"
#include "shared/screen.h"
#include "tests/support/temp_dir.h"

namespace vartola::varto_testing {

namespace fs = std::filesystem;

inline constexpr int kPictureLeft = 55, kPictureTop = 50;

// A picture placed at (55, 50), drawn in screen coordinates.
class Picture {
 public:
  Picture(int width, int height) : width_(width), height_(height), pixels_(width * height, 0) {}

  void Set(int screen_x, int screen_y, int colour) {
    pixels_.at((screen_y - kPictureTop) * width_ + (screen_x - kPictureLeft)) =
        static_cast<std::uint8_t>(colour);
  }

  // The image block: width, height, then each row as four plane strips.
  std::string Block() const {
    const int strip = (width_ + 7) / 8;
    std::string out;
    Put16(out, width_);
    Put16(out, height_);
    for (int r = 0; r < height_; ++r) {
      for (int plane = 0; plane < 4; ++plane) {
        std::string bits(strip, '\0');
        for (int k = 0; k < width_; ++k) {
          if (pixels_[r * width_ + k] >> plane & 1) bits[k / 8] |= char(0x80 >> (k % 8));
        }
        out += bits;
      }
    }
    return out;
  }

  // The memory-image file: 0xFD, segment, offset, length, then the block.
  std::string File() const {
    const std::string block = Block();
    std::string out = "\xFD";
    Put16(out, 0xA000);
    Put16(out, 0);
    Put16(out, static_cast<int>(block.size()));
    return out + block;
  }

 private:
  static void Put16(std::string& out, int value) {
    out += char(value & 0xFF);
    out += char(value >> 8 & 0xFF);
  }

  int width_, height_;
  std::vector<std::uint8_t> pixels_;
};

using testing::TempDir;
inline void WriteFile(const fs::path& file, const std::string& bytes) {
  testing::WriteBytes(file, bytes);
}
inline std::string ReadFile(const fs::path& file) {
  return testing::ReadBytes(file);
}
inline void MakeProgram(const fs::path& file) {
  testing::MakeExecutable(file);
}

struct LogHolder {
  std::ostringstream log;
};

// The headless back end, with a look at the screen at every frame (numbered
// from 1, before the script's commands for that frame run).
class WatchHost : private LogHolder, public HeadlessHost {
 public:
  using Watch = std::function<void(long frame, const Screen&)>;

  WatchHost(const std::string& script, Watch watch, long max_steps = 10'000'000)
      : HeadlessHost(Parse(script), fs::temp_directory_path(), max_steps, log),
        watch_(std::move(watch)) {}

  void Frame(const Screen& screen) override {
    if (watch_) watch_(frames() + 1, screen);
    HeadlessHost::Frame(screen);
  }
  std::string Log() const { return log.str(); }

 private:
  static std::vector<ScriptCommand> Parse(const std::string& script) {
    std::istringstream in(script);
    return ParseKeyScript(in);
  }
  Watch watch_;
};

inline int CountColour(const Screen::Page& page, int colour) {
  int n = 0;
  for (std::uint8_t p : page) n += p == colour;
  return n;
}

inline std::uint8_t At(const Screen::Page& page, int x, int y) {
  return page[y * Screen::kWidth + x];
}

}  // namespace vartola::varto_testing
