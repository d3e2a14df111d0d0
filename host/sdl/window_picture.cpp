#include "host/sdl/window_picture.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vartola {

namespace {

// The benchmarks compare the two ways with VARTOLA_PICTURE_PATH=renderer.
bool RendererAsked() {
  const char* path = std::getenv("VARTOLA_PICTURE_PATH");
  return path && std::string_view(path) == "renderer";
}

// Pixels that take ARGB8888 values as they are (the alpha byte is ignored).
bool TakesArgb(Uint32 format) {
  return format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888;
}

[[noreturn]] void Fail(const char* what) {
  throw std::runtime_error(std::string(what) + SDL_GetError());
}

}  // namespace

WindowPicture::WindowPicture(SDL_Window* window) : window_(window) {
  if (!RendererAsked() && TakesArgb(SDL_GetWindowPixelFormat(window))) return;
  renderer_ = SDL_CreateRenderer(window, -1, 0);
  if (!renderer_) Fail("cannot open the window: ");
}

WindowPicture::~WindowPicture() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
}

void WindowPicture::Show(std::vector<std::uint32_t>& pixels, int width, int height) {
  const std::size_t count = std::size_t(width) * std::size_t(height);
  const bool new_size = width != width_ || height != height_ || shown_.size() != count;
  changes_.assign(std::size_t(height), RowChange{0, new_size ? width : 0});
  bool any = new_size;
  for (int r = 0; r < height && !new_size; ++r) {
    const std::uint32_t* now = &pixels[std::size_t(r) * std::size_t(width)];
    const std::uint32_t* before = &shown_[std::size_t(r) * std::size_t(width)];
    if (std::memcmp(now, before, std::size_t(width) * sizeof(std::uint32_t)) == 0) continue;
    RowChange& change = changes_[r];
    change.first = 0;
    change.end = width;
    while (now[change.first] == before[change.first]) ++change.first;
    while (now[change.end - 1] == before[change.end - 1]) --change.end;
    any = true;
  }
  if (!any && !redraw_whole_) return;
  // The caller's buffer gets the older picture, to be drawn over.
  std::swap(shown_, pixels);
  width_ = width;
  height_ = height;
  if (renderer_) {
    DrawWithRenderer();
  } else {
    DrawToSurface(new_size || redraw_whole_);
  }
}

void WindowPicture::Repaint() {
  if (width_ == 0) return;
  if (renderer_) {
    DrawWithRenderer();
  } else {
    changes_.assign(std::size_t(height_), RowChange{0, width_});
    DrawToSurface(true);
  }
}

void WindowPicture::DrawToSurface(bool whole) {
  // A resized window gets a new surface here.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) Fail("cannot show: ");
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) Fail("cannot show: ");
  auto* const window = static_cast<std::uint32_t*>(surface->pixels);
  const int pitch = surface->pitch / 4;
  if (scaler_.Fit(width_, height_, surface->w, surface->h)) whole = true;
  if (whole) scaler_.DrawBorders(window, pitch);

  // Otherwise runs of changed rows, each drawn and sent as one band as wide
  // as the columns that changed in it.
  bands_.clear();
  if (whole) scaler_.Draw(shown_, window, pitch, {0, height_, 0, width_});
  for (int r = 0; r < height_ && !whole;) {
    if (!changes_[r].changed()) {
      ++r;
      continue;
    }
    SourceBand band{r, r, width_, 0};
    for (; band.end_row < height_ && changes_[band.end_row].changed(); ++band.end_row) {
      band.first_column = std::min(band.first_column, changes_[band.end_row].first);
      band.end_column = std::max(band.end_column, changes_[band.end_row].end);
    }
    scaler_.Draw(shown_, window, pitch, band);
    const WindowRect area = scaler_.AreaOf(band);
    if (area.width > 0 && area.height > 0) {
      bands_.push_back(SDL_Rect{area.x, area.y, area.width, area.height});
    }
    r = band.end_row;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  const int result = whole
                         ? SDL_UpdateWindowSurface(window_)
                         : SDL_UpdateWindowSurfaceRects(window_, bands_.data(), int(bands_.size()));
  // A picture that did not get through is sent whole with the next one.
  redraw_whole_ = result != 0;
  ++presents_;
}

void WindowPicture::DrawWithRenderer() {
  int texture_width = 0, texture_height = 0;
  if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &texture_width, &texture_height);
  if (!texture_ || texture_width != width_ || texture_height != height_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 width_, height_);
    if (!texture_) Fail("cannot show: ");
    // Whatever the picture's pixels, it is shown at 4:3, as a PC monitor did.
    SDL_RenderSetLogicalSize(renderer_, width_, width_ * 3 / 4);
  }
  SDL_UpdateTexture(texture_, nullptr, shown_.data(), width_ * int(sizeof(std::uint32_t)));
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
  SDL_RenderPresent(renderer_);
  ++presents_;
}

}  // namespace vartola
