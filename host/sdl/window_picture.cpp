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

void WindowPicture::Show(std::span<const std::uint32_t> pixels, int width, int height) {
  const std::size_t count = std::size_t(width) * std::size_t(height);
  const bool new_size = width != width_ || height != height_;
  changed_.assign(std::size_t(height), !new_size ? 0 : 1);
  if (!new_size) {
    for (int r = 0; r < height; ++r) {
      const std::size_t at = std::size_t(r) * std::size_t(width);
      changed_[r] = std::memcmp(&pixels[at], &shown_[at], std::size_t(width) * 4) != 0;
    }
    if (std::none_of(changed_.begin(), changed_.end(), [](char c) { return c; })) return;
  }
  shown_.assign(pixels.begin(), pixels.begin() + std::ptrdiff_t(count));
  width_ = width;
  height_ = height;
  if (renderer_) {
    DrawWithRenderer();
  } else {
    DrawToSurface(new_size);
  }
}

void WindowPicture::Repaint() {
  if (width_ == 0) return;
  if (renderer_) {
    DrawWithRenderer();
  } else {
    changed_.assign(std::size_t(height_), 1);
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

  // Runs of changed rows, each drawn and sent as one band.
  bands_.clear();
  const WindowRect& area = scaler_.rect();
  for (int r = 0; r < height_;) {
    if (!whole && !changed_[r]) {
      ++r;
      continue;
    }
    int end = r + 1;
    while (end < height_ && (whole || changed_[end])) ++end;
    scaler_.DrawRows(shown_, window, pitch, r, end);
    const int top = scaler_.WindowRowOf(r), bottom = scaler_.WindowRowOf(end);
    if (bottom > top) bands_.push_back(SDL_Rect{area.x, top, area.width, bottom - top});
    r = end;
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);

  const int result = whole
                         ? SDL_UpdateWindowSurface(window_)
                         : SDL_UpdateWindowSurfaceRects(window_, bands_.data(), int(bands_.size()));
  if (result != 0) Fail("cannot show: ");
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
