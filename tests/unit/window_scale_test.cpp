// The window's scaler: where the picture lands in windows of several shapes,
// the row and column patterns, and the drawn window against a straightforward
// reference that finds every window pixel's source pixel on its own.
#include "host/window_scale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vartola {
namespace {

constexpr std::uint32_t kBlack = 0xFF000000u;

struct Case {
  int window_width, window_height, source_width, source_height;
  WindowRect rect;
};

// The places SDL's software renderer gave the picture with a 4:3 logical size.
// 1284x506 is one where its float arithmetic lost the last column (674 -> 673).
const Case kCases[] = {
    {960, 720, 320, 200, {0, 0, 960, 720}},     {1001, 777, 320, 200, {0, 13, 1001, 750}},
    {1280, 800, 320, 200, {107, 0, 1066, 800}}, {600, 700, 320, 200, {0, 125, 600, 450}},
    {1000, 600, 320, 200, {100, 0, 800, 600}},  {1284, 506, 320, 200, {305, 0, 673, 506}},
    {200, 150, 320, 200, {0, 0, 200, 150}},     {640, 480, 320, 200, {0, 0, 640, 480}},
    {1280, 960, 320, 200, {0, 0, 1280, 960}},   {960, 720, 720, 400, {0, 0, 960, 720}},
    {1001, 777, 720, 400, {0, 13, 1001, 750}},  {1280, 800, 720, 400, {107, 0, 1066, 800}},
};

// Every source pixel its own value.
std::vector<std::uint32_t> Numbered(int width, int height) {
  std::vector<std::uint32_t> pixels(std::size_t(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = 0xFF000000u | std::uint32_t(i + 1);
  return pixels;
}

// The window as a plain per-pixel loop would draw it: 16.16 steps from the
// middle of each window pixel, black outside the picture's area.
std::vector<std::uint32_t> Reference(const Case& c, const std::vector<std::uint32_t>& source) {
  const WindowRect& r = c.rect;
  const std::uint64_t step_x = (std::uint64_t(c.source_width) << 16) / r.width;
  const std::uint64_t step_y = (std::uint64_t(c.source_height) << 16) / r.height;
  std::vector<std::uint32_t> window(std::size_t(c.window_width) * c.window_height, kBlack);
  for (int y = r.y; y < r.y + r.height; ++y) {
    const std::uint64_t sy = (step_y / 2 + std::uint64_t(y - r.y) * step_y) >> 16;
    for (int x = r.x; x < r.x + r.width; ++x) {
      const std::uint64_t sx = (step_x / 2 + std::uint64_t(x - r.x) * step_x) >> 16;
      window[std::size_t(y) * c.window_width + x] = source[sy * c.source_width + sx];
    }
  }
  return window;
}

// The first target pixel that shows source pixel s (or beyond), by the plain loop.
int SourceStart(int s, int source, int target) {
  int i = 0;
  while (i < target && SourceOf(i, source, target) < s) ++i;
  return i;
}

TEST(WindowScale, PlacesThePictureAsTheRendererDid) {
  for (const Case& c : kCases) {
    EXPECT_EQ(PlacePicture(c.window_width, c.window_height, c.source_width), c.rect)
        << c.window_width << "x" << c.window_height << " from " << c.source_width;
  }
}

TEST(WindowScale, RunsFollowTheRatio) {
  // At three times, every column is three window columns wide.
  EXPECT_EQ(ScaleRuns(320, 960), std::vector<int>(320, 3));
  // 200 rows over 720: 3.6 each, the pattern 4 3 4 3 4 over and over.
  const std::vector<int> rows = ScaleRuns(200, 720);
  for (int r = 0; r < 200; ++r) EXPECT_EQ(rows[r], (r % 5) % 2 ? 3 : 4) << "row " << r;
  // In general the integer part or one more, adding up to the target; a smaller
  // target leaves some source pixels out.
  for (const Case& c : kCases) {
    for (const auto& [source, target] :
         {std::pair{c.source_width, c.rect.width}, std::pair{c.source_height, c.rect.height}}) {
      int sum = 0;
      for (int run : ScaleRuns(source, target)) {
        EXPECT_GE(run, target / source);
        EXPECT_LE(run, target / source + 1);
        sum += run;
      }
      EXPECT_EQ(sum, target) << source << " over " << target;
    }
  }
  EXPECT_EQ(ScaleRuns(0, 10), std::vector<int>{});
  EXPECT_EQ(ScaleRuns(3, 0), std::vector<int>(3, 0));
}

TEST(WindowScale, DrawsEveryPixelAsTheReference) {
  for (const Case& c : kCases) {
    const std::vector<std::uint32_t> source = Numbered(c.source_width, c.source_height);
    WindowScaler scaler;
    ASSERT_TRUE(scaler.Fit(c.source_width, c.source_height, c.window_width, c.window_height));
    EXPECT_EQ(scaler.rect(), c.rect);
    // A pitch wider than the window, as a surface may have.
    const int pitch = c.window_width + 3;
    std::vector<std::uint32_t> window(std::size_t(pitch) * c.window_height, 0x12345678u);
    scaler.DrawBorders(window.data(), pitch);
    scaler.Draw(source, window.data(), pitch, {0, c.source_height, 0, c.source_width});
    const std::vector<std::uint32_t> want = Reference(c, source);
    long wrong = 0;
    for (int y = 0; y < c.window_height; ++y) {
      for (int x = 0; x < c.window_width; ++x) {
        wrong += window[std::size_t(y) * pitch + x] != want[std::size_t(y) * c.window_width + x];
      }
      // The pitch's padding is not the window's.
      for (int x = c.window_width; x < pitch; ++x) {
        wrong += window[std::size_t(y) * pitch + x] != 0x12345678u;
      }
    }
    EXPECT_EQ(wrong, 0) << c.window_width << "x" << c.window_height << " from " << c.source_width;
  }
}

TEST(WindowScale, RedrawsOnlyTheRowsAsked) {
  const Case& c = kCases[1];  // 1001x777
  std::vector<std::uint32_t> source = Numbered(c.source_width, c.source_height);
  WindowScaler scaler;
  scaler.Fit(c.source_width, c.source_height, c.window_width, c.window_height);
  EXPECT_FALSE(scaler.Fit(c.source_width, c.source_height, c.window_width, c.window_height));
  std::vector<std::uint32_t> window(std::size_t(c.window_width) * c.window_height);
  scaler.DrawBorders(window.data(), c.window_width);
  scaler.Draw(source, window.data(), c.window_width, {0, c.source_height, 0, c.source_width});

  // Rows 50-52 change in columns 10-19, the last row in its last column; only
  // those parts are drawn again.
  for (int r : {50, 51, 52}) {
    for (int x = 10; x < 20; ++x) source[std::size_t(r) * c.source_width + x] ^= 0xABCDEF;
  }
  source.back() ^= 0xABCDEF;
  scaler.Draw(source, window.data(), c.window_width, {50, 53, 10, 20});
  scaler.Draw(source, window.data(), c.window_width, {199, 200, 319, 320});
  EXPECT_EQ(window, Reference(c, source));

  // The areas sent to the window are what those parts cover, edge to edge.
  EXPECT_EQ(scaler.AreaOf({0, 200, 0, 320}), c.rect);
  const WindowRect part = scaler.AreaOf({50, 53, 10, 20});
  EXPECT_EQ(part.x, SourceStart(10, 320, 1001));
  EXPECT_EQ(part.x + part.width, SourceStart(20, 320, 1001));
  EXPECT_EQ(part.y, 13 + SourceStart(50, 200, 750));
  EXPECT_EQ(part.y + part.height, 13 + SourceStart(53, 200, 750));
  EXPECT_EQ(scaler.AreaOf({199, 200, 319, 320}).x + scaler.AreaOf({199, 200, 319, 320}).width,
            1001);
  // Out of range parts are clipped to the source.
  EXPECT_EQ(scaler.AreaOf({-5, 500, -1, 999}), c.rect);
}

TEST(WindowScale, ATinyOrEmptyWindowDrawsNothingOutside) {
  EXPECT_EQ(PlacePicture(0, 0, 320), WindowRect{});
  WindowScaler scaler;
  scaler.Fit(320, 200, 1, 1);
  std::vector<std::uint32_t> window(1, 0);
  scaler.DrawBorders(window.data(), 1);
  scaler.Draw(Numbered(320, 200), window.data(), 1, {0, 200, 0, 320});
  EXPECT_NE(window[0], 0u);
}

}  // namespace
}  // namespace vartola
