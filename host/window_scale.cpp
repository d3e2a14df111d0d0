/*
 * Works out once, for each pair of source and window sizes, where every source column and row
 * begins in the window, and then draws from those tables. Fit() must come before drawing and again
 * after either size changes; the other methods only read what it stored. Drawing a band and asking
 * for its area use the same tables, so the area reported is the area painted.
 */
#include "host/window_scale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace vartola {

WindowRect PlacePicture(int window_width, int window_height, int picture_width) {
  // The renderer's logical-size letterboxing, step by step in float as it did
  // it: the area is placed by whole pixels, then its size goes through the
  // scale and back, which can lose a pixel at the right or bottom edge.
  const int logical_w = picture_width, logical_h = picture_width * 3 / 4;
  // A picture one pixel wide has a logical height of 3 / 4 = 0 and is refused here too, before the
  // divisions.
  if (window_width <= 0 || window_height <= 0 || logical_h <= 0) return {};
  const float want_aspect = float(logical_w) / float(logical_h);
  const float real_aspect = float(window_width) / float(window_height);
  WindowRect area{0, 0, window_width, window_height};
  float scale = float(window_width) / float(logical_w);
  if (std::fabs(double(want_aspect) - double(real_aspect)) < 0.0001) {
    // Same shape: the whole window.
  } else if (want_aspect > real_aspect) {
    area.height = int(std::floor(double(float(logical_h) * scale)));
    area.y = (window_height - area.height) / 2;
  } else {
    // A wide window is limited by its height: 1920 x 1080 with a 640 pixel picture gives scale
    // 1080 / 480 = 2.25, width 1440 and x = 240.
    scale = float(window_height) / float(logical_h);
    area.width = int(std::floor(double(float(logical_w) * scale)));
    area.x = (window_width - area.width) / 2;
  }
  const float logical_width = float(area.width) / scale;
  const float logical_height = float(area.height) / scale;
  area.width = int(logical_width * scale);
  area.height = int(logical_height * scale);
  return area;
}

int SourceOf(int i, int source, int target) {
  // Needs target above 0 and source below 65536, or the shift loses its top bits. The step is
  // rounded down, which keeps the result below source for each i below target, so ScaleRuns() can
  // use it as an index.
  const std::uint32_t step = (std::uint32_t(source) << 16) / std::uint32_t(target);
  return int((step / 2 + std::uint32_t(i) * step) >> 16);
}

std::vector<int> ScaleRuns(int source, int target) {
  std::vector<int> runs(std::size_t(std::max(source, 0)), 0);
  if (target <= 0 || source <= 0) return runs;
  // Stretching 3 pixels over 5 gives the runs 2, 1, 2.
  for (int i = 0; i < target; ++i) ++runs[std::size_t(SourceOf(i, source, target))];
  return runs;
}

bool WindowScaler::Fit(int source_width, int source_height, int window_width, int window_height) {
  if (source_width == source_width_ && source_height == source_height_ &&
      window_width == window_width_ && window_height == window_height_) {
    return false;
  }
  source_width_ = source_width;
  source_height_ = source_height;
  window_width_ = window_width;
  window_height_ = window_height;
  // Only the source's width shapes the area; its rows are stretched to fill the height, so 640 x
  // 200 and 640 x 480 pictures land in the same place.
  rect_ = PlacePicture(window_width, window_height, source_width);
  column_runs_ = ScaleRuns(source_width, rect_.width);
  // Running sums from the left edge: runs 2, 1, 2 at x = 10 give 10, 12, 13, 15. The extra last
  // entry lets the end of a band be looked up like its start.
  column_start_.assign(std::size_t(source_width) + 1, rect_.x);
  for (int c = 0; c < source_width; ++c) column_start_[c + 1] = column_start_[c] + column_runs_[c];
  const std::vector<int> row_runs = ScaleRuns(source_height, rect_.height);
  row_start_.assign(std::size_t(source_height) + 1, rect_.y);
  for (int r = 0; r < source_height; ++r) row_start_[r + 1] = row_start_[r] + row_runs[r];
  return true;
}

namespace {

SourceBand Clipped(SourceBand band, int width, int height) {
  band.first_row = std::clamp(band.first_row, 0, height);
  // The lower bound is the start already clipped, so a reversed band becomes empty and never gets
  // a negative size.
  band.end_row = std::clamp(band.end_row, band.first_row, height);
  band.first_column = std::clamp(band.first_column, 0, width);
  band.end_column = std::clamp(band.end_column, band.first_column, width);
  return band;
}

}  // namespace

WindowRect WindowScaler::AreaOf(const SourceBand& band) const {
  const SourceBand b = Clipped(band, source_width_, source_height_);
  if (row_start_.empty()) return {};
  const int left = column_start_[b.first_column], top = row_start_[b.first_row];
  return {left, top, column_start_[b.end_column] - left, row_start_[b.end_row] - top};
}

void WindowScaler::Draw(std::span<const std::uint32_t> source, std::uint32_t* window, int pitch,
                        const SourceBand& band) const {
  const SourceBand b = Clipped(band, source_width_, source_height_);
  // Before the first Fit() the source width is 0, so this also returns before the empty tables are
  // read.
  if (b.first_column == b.end_column) return;
  const int left = column_start_[b.first_column];
  const std::size_t bytes = std::size_t(column_start_[b.end_column] - left) * sizeof(std::uint32_t);
  for (int r = b.first_row; r < b.end_row; ++r) {
    const int top = row_start_[r], bottom = row_start_[r + 1];
    // In a window smaller than the picture some source rows cover no window row; writing one would
    // spill into the row of its neighbour.
    if (top == bottom) continue;
    const std::uint32_t* in = source.data() + std::size_t(r) * std::size_t(source_width_);
    std::uint32_t* const row = window + std::size_t(top) * std::size_t(pitch) + left;
    std::uint32_t* out = row;
    for (int c = b.first_column; c < b.end_column; ++c) {
      const std::uint32_t pixel = in[c];
      for (int n = column_runs_[c]; n > 0; --n) *out++ = pixel;
    }
    // The rest of the window rows of this source row are the same.
    for (int y = top + 1; y < bottom; ++y) {
      // The pitch may be wider than the window, so each row is copied on its own and only over the
      // band's columns.
      std::memcpy(window + std::size_t(y) * std::size_t(pitch) + left, row, bytes);
    }
  }
}

// Leaves the picture's area untouched, so it can run before or after Draw().
void WindowScaler::DrawBorders(std::uint32_t* window, int pitch) const {
  constexpr std::uint32_t kBlack = 0xFF000000u;
  for (int y = 0; y < window_height_; ++y) {
    std::uint32_t* row = window + std::size_t(y) * std::size_t(pitch);
    if (y < rect_.y || y >= rect_.y + rect_.height) {
      std::fill(row, row + window_width_, kBlack);
      continue;
    }
    std::fill(row, row + rect_.x, kBlack);
    std::fill(row + rect_.x + rect_.width, row + window_width_, kBlack);
  }
}

}  // namespace vartola
