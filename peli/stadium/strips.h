// What a stadium keeps between frames. Each layer that only scrolls is drawn
// by its own drawing function onto a pad at whole pixels, a strip three pages
// wide, and copied onto every frame at the view's scroll. The page rounds a
// fractional scroll as the strip's whole one everywhere but near its edges
// (a thing a fraction off the page is left out, a half pixel left of it
// rounds away from the page): those few columns the same layer draws again
// at the view's own scroll. The title bar and the wind meter are kept whole
// with what they show.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "peli/stadium/layers.h"

namespace vartola::peli::stadium {

// Rows top..bottom of one layer, pages side by side, as drawn for a key.
class Strip {
 public:
  using Key = std::array<std::int64_t, 5>;
  // One page of the layer onto the pad, scrolled by a whole shift.
  using DrawPage = std::function<void(Canvas&, std::int64_t shift)>;

  Strip(int top, int bottom);
  // Whether the page scrolled by `shift` lies within the strip as drawn for
  // the key; `even`: only at an even number of columns from its start.
  bool Holds(std::int64_t shift, const Key& key, bool even) const;
  // Draws the strip anew around the page scrolled by `shift`, its start a
  // multiple of `align`.
  void Draw(Screen& pad, std::int64_t shift, const Key& key, int align, const DrawPage& draw);
  void Put(Screen& screen, std::int64_t shift) const;

  std::int64_t used = 0;  // the frame that last put it

 private:
  int top_, bottom_;
  std::vector<std::uint8_t> pixels_;
  std::optional<Key> key_;
  std::int64_t origin_ = 0;  // the shift of its first page
};

class Strips {
 public:
  Strips();
  // Each false when the view is too far out for whole pixels to stand for
  // its scroll; the layers then draw the page themselves.
  bool PutSky(Screen& screen, const Camera& camera);
  bool PutStand(Screen& screen, const Camera& camera, const SceneView& view);
  bool PutField(Screen& screen, const Camera& camera, const SceneDetail& detail);
  // Each number as the font draws it once, with the grass around it.
  void PutFieldNumbers(Screen& screen, const Camera& camera);
  void PutTitleBar(Screen& screen, const Text& title);
  void PutWindMeter(Screen& screen, double wind_mps);

 private:
  // Of two strips of a layer, one that holds the page, else the older drawn anew.
  Strip& Fitting(std::array<Strip, 2>& pair, std::int64_t shift, const Strip::Key& key, bool even,
                 int align, const Strip::DrawPage& draw);
  // The window's columns drawn by the layers on the pad and copied onto the page.
  void Redraw(Screen& screen, Window window, const std::function<void(Canvas&)>& draw);

  std::unique_ptr<Screen> pad_;
  std::int64_t frame_ = 0;
  std::array<Strip, 2> clouds_, forest_, stand_, field_;
  std::map<int, std::vector<std::uint8_t>> numbers_;  // by their metres
  std::vector<std::uint8_t> title_bar_;
  std::optional<Text> title_;
  std::vector<std::uint8_t> wind_meter_;
  std::optional<double> wind_mps_;
};

}  // namespace vartola::peli::stadium
