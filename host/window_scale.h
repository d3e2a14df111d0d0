// The monitor's picture in a window of any size: the largest 4:3 area in the
// middle, black around it, each picture pixel widened to whole window pixels
// by nearest neighbours. The place and the sampling are those of SDL 2's
// software renderer with a logical size (float arithmetic included), so the
// window shows exactly what it showed when that renderer drew it.
//
// Nearest-neighbour sampling repeats: a source pixel covers the integer part
// of the ratio or one more, in a fixed pattern. The scaler keeps that pattern
// as runs, widens each source row once and copies it to the window rows it
// covers, and draws only the part of the source asked for.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace vartola {

struct WindowRect {
  int x = 0, y = 0, width = 0, height = 0;
  bool operator==(const WindowRect&) const = default;
};

// Where a picture shown at 4:3 (as picture_width x picture_width*3/4) lands in
// a window: the area that the picture's pixels fill.
WindowRect PlacePicture(int window_width, int window_height, int picture_width);

// The source pixel of target pixel i, when source pixels are stretched over
// target pixels (16.16 fixed point, sampled in the middle of the target pixel).
int SourceOf(int i, int source, int target);

// How many target pixels each source pixel covers (some may cover none when
// the target is smaller). The runs add up to target.
std::vector<int> ScaleRuns(int source, int target);

// Rows [first_row, end_row) and columns [first_column, end_column) of a source.
struct SourceBand {
  int first_row, end_row, first_column, end_column;
};

class WindowScaler {
 public:
  // Sets the source and window sizes; whether anything changed.
  bool Fit(int source_width, int source_height, int window_width, int window_height);

  const WindowRect& rect() const { return rect_; }
  int window_width() const { return window_width_; }
  int window_height() const { return window_height_; }

  // The window area that a part of the source covers.
  WindowRect AreaOf(const SourceBand& band) const;

  // Draws a part of the source (source_width pixels a row) into the window's
  // pixels (pitch: pixels from one window row to the next).
  void Draw(std::span<const std::uint32_t> source, std::uint32_t* window, int pitch,
            const SourceBand& band) const;
  // Paints everything outside the picture's area black.
  void DrawBorders(std::uint32_t* window, int pitch) const;

 private:
  int source_width_ = 0, source_height_ = 0;
  int window_width_ = 0, window_height_ = 0;
  WindowRect rect_;
  std::vector<int> column_runs_;
  // The first window column of each source column, and of the column after
  // the last; the same for rows.
  std::vector<int> column_start_, row_start_;
};

}  // namespace vartola
