// Helpers of the start program's tests: title pictures made by the test in
// the memory-image format; runs of varto with a key script and a look at
// every frame come from the shared test support.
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

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "shared/machine.h"
#include "shared/screen.h"
#include "tests/support/files.h"
#include "tests/support/screen.h"
#include "tests/support/script_run.h"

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

using testing::CountColour;
using testing::MakeExecutable;
using testing::PixelAt;
using testing::ReadBytes;
using testing::ScriptHost;
using testing::TempDir;
using testing::WriteBytes;

}  // namespace vartola::varto_testing
