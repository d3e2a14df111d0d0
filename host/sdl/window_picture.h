// The window's picture, made from the monitor's pixels (ARGB8888, at the
// monitor's own size) and put into the window.
//
// The usual way draws straight into the window's own surface, which SDL shares
// with the X server where it can: each source row is widened once, copied to
// the window rows it covers, and only the bands of rows (as wide as the
// columns that changed in them) that differ from the picture shown before are
// drawn and sent. The older way, kept for comparison in the
// benchmarks and for displays whose pixels are not 32-bit RGB, hands the
// picture to SDL's software renderer as a texture, scaled there with a logical
// size. Both show the same pixels.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "host/window_scale.h"

namespace vartola {

class WindowPicture {
 public:
  // Throws std::runtime_error when the window cannot be drawn on.
  explicit WindowPicture(SDL_Window* window);
  ~WindowPicture();
  WindowPicture(const WindowPicture&) = delete;
  WindowPicture& operator=(const WindowPicture&) = delete;

  // Shows a picture of width x height pixels (row by row) from now on. The
  // picture is taken over; pixels is left holding an older one.
  void Show(std::vector<std::uint32_t>& pixels, int width, int height);
  // Puts the last picture into the window again (it was exposed or resized).
  void Repaint();

  // How many times the window was given a picture.
  long presents() const { return presents_; }
  // Whether the renderer draws (the older way).
  bool uses_renderer() const { return renderer_ != nullptr; }

 private:
  void DrawToSurface(bool whole);
  void DrawWithRenderer();

  SDL_Window* window_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  WindowScaler scaler_;
  std::vector<std::uint32_t> shown_;  // the picture in the window, at its own size
  int width_ = 0, height_ = 0;
  // The columns [first, end) of a source row that changed in this refresh.
  struct RowChange {
    int first = 0, end = 0;
    bool changed() const { return end > first; }
  };
  std::vector<RowChange> changes_;
  std::vector<SDL_Rect> bands_;
  bool redraw_whole_ = false;
  long presents_ = 0;
};

}  // namespace vartola
