// The scene's drawing surface: the screen's own operations behind clipping,
// so that no value of a SceneView (huge, negative, not a number) reaches the
// screen as an argument it would refuse; and the mapping from the world's
// metres to the page's pixels.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "peli/stadium/stadium.h"
#include "shared/screen.h"

namespace vartola::peli::stadium {

inline constexpr int kWidth = Screen::kWidth, kHeight = Screen::kHeight;
inline constexpr double kPixelsPerMetre = 5;
inline constexpr int kGroundY = 172;  // the row the thrower's feet stand on
// The stand lies further away than the runway and scrolls by this share of it.
inline constexpr double kStandParallax = 0.5;

// The vector font's cell: 4 pixels wide, 5 high above the baseline.
inline constexpr int kTextAdvance = 5;
inline constexpr int kTextHeight = 5;

// A rectangle of the page, corners included.
struct Window {
  int left = 0, top = 0, right = kWidth - 1, bottom = kHeight - 1;
};

class Canvas {
 public:
  // Boxes, pixels and level or upright lines are clipped to the window as
  // well; text and slanted lines only to the page (a narrow window is drawn
  // on a pad and only its own columns copied).
  explicit Canvas(Screen& screen, Window window = {}) : screen_(screen), window_(window) {}
  const Window& window() const { return window_; }

  // A filled box, corners included, clipped to the page.
  void Box(double x1, double y1, double x2, double y2, int colour);
  void Pixel(double x, double y, int colour);
  // The same for whole pixels known to lie near the page (the crowd's
  // hundreds of small boxes): no rounding, only the clipping.
  void SmallBox(int x1, int y1, int x2, int y2, int colour);
  void SmallPixel(int x, int y, int colour);
  // A line clipped to the page before it is drawn.
  void Line(double x1, double y1, double x2, double y2, int colour);
  // A row drawn through a 16-pixel mask whose first bit falls on x1 (also
  // when x1 lies off the page): one call for a whole row of repeated dots.
  void DashedRow(int x1, int x2, int y, int colour, std::uint16_t mask);
  // A line of the vector font from its pen position on the baseline; skipped
  // whole when it would not touch the page or the window's columns.
  void Write(std::string_view text, double x, double baseline_y, int colour);
  // Centred on x.
  void WriteCentred(std::string_view text, double x, double baseline_y, int colour);
  // The whole pixel a coordinate falls on, as Box rounds it.
  static int PixelOf(double v);
  // The pixels a line's ends come to after its clipping to the page.
  struct Ends {
    int x1, y1, x2, y2;
  };
  static std::optional<Ends> LineEnds(double x1, double y1, double x2, double y2);
  static double TextWidth(std::string_view text) {
    return static_cast<double>(text.size()) * kTextAdvance - 1;
  }

 private:
  void Fill(int left, int top, int right, int bottom, int colour);

  Screen& screen_;
  Window window_;
};

// Metres of the world to pixels of the page.
class Camera {
 public:
  explicit Camera(double centre_x_m);
  // Only for the stand's layers: the stand scrolled by exactly shift_px.
  static Camera AtStandShift(double shift_px);
  double ScreenX(double x_m) const { return kWidth / 2.0 + (x_m - centre_x_m_) * kPixelsPerMetre; }
  // The stand's own scroll: its pixel u stands at ScreenX of the stand.
  double StandX(double u_px) const { return u_px - stand_shift_px_; }
  double stand_shift_px() const { return stand_shift_px_; }
  // Height above the ground to a row: true up to 26 m, pressed together above.
  static double ScreenY(double y_m) { return RowAt(y_m * kPixelsPerMetre); }
  // The same for a height in pixels (of the world's scale or lifted).
  static double RowAt(double height_px);

 private:
  double centre_x_m_;
  double stand_shift_px_;
};

}  // namespace vartola::peli::stadium
