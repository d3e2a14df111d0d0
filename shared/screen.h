// The display: a paged 320x200 16-colour graphics mode (mode 7) and an 80x25
// text mode (mode 0), shown through a 256-entry colour table (the DAC).
//
// Everything here is the machine's own model: pages of colour numbers, text
// cells, the colour map and the DAC. A back end turns the visible page into a
// picture; the screen only tells it, through the frame callback, when a whole
// new frame has been handed to the monitor (a page copy onto the visible page,
// a change of the visible page, a change of mode). Drawing straight onto the
// visible page is no frame of its own: the monitor picks it up at its refresh.
//
// Arguments that the programs hold as reals are taken as double and rounded by
// Whole(); every error is found before anything changes (Draw excepted: what a
// command string drew before a bad command stays drawn).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include "shared/text.h"

namespace vartola {

enum class Mode : std::uint8_t { Text = 0, Graphics = 7 };
enum class Shape : std::uint8_t { Line, Box, FilledBox };
// The codes of the image actions, as the programs pass them.
enum class PutAction : std::uint8_t { Or = 0, And = 1, InvertedReplace = 2, Replace = 3, Xor = 4 };

// The colour numbers of the 16 standard colours, by their names.
inline constexpr int kBlack = 0, kBlue = 1, kGreen = 2, kCyan = 3, kRed = 4, kMagenta = 5;
inline constexpr int kBrown = 6, kLightGrey = 7, kDarkGrey = 8, kLightBlue = 9;
inline constexpr int kLightGreen = 10, kLightCyan = 11, kLightRed = 12, kLightMagenta = 13;
inline constexpr int kYellow = 14, kWhite = 15;

struct Rgb {
  std::uint8_t r = 0, g = 0, b = 0;  // 6 bits each, 0-63
  friend bool operator==(const Rgb&, const Rgb&) = default;
};

struct Cell {
  std::uint8_t ch = ' ';
  std::uint8_t attr = 7;
  friend bool operator==(const Cell&, const Cell&) = default;
};

struct Point {
  std::int16_t x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

class Screen {
 public:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 200;
  static constexpr int kPages = 8;
  static constexpr int kColumns = 80;
  static constexpr int kRows = 25;
  using Page = std::array<std::uint8_t, kWidth * kHeight>;
  using TextPage = std::array<Cell, kColumns * kRows>;

  Screen();

  // Called whenever a whole new frame is handed to the monitor.
  void SetFrameCallback(std::function<void()> callback) { frame_ = std::move(callback); }
  // Called for each code 7 in the text output.
  void SetBeepCallback(std::function<void()> callback) { beep_ = std::move(callback); }

  // Mode and pages.
  void SetMode(double mode, std::optional<double> active = {}, std::optional<double> visible = {});
  void SetPages(double active, std::optional<double> visible = {});
  void ClearScreen();
  // Back to the mode the program started in, as a program's end does.
  void RestoreStartMode();

  // Text output.
  void SetTextColour(double foreground, std::optional<double> background = {});
  void Locate(double row, double column);
  void PrintText(std::string_view text, bool line_end);
  void PrintSpaces(double count);
  void SetTextWindow(double top, double bottom);

  // Drawing, on the active page of the graphics mode.
  void CopyPage(double source, double target);
  void DrawLine(double x1, double y1, double x2, double y2, double colour, double style = 0xFFFF,
                Shape shape = Shape::Line);
  // A box filled in one colour, corners included: DrawLine's filled box.
  void FillBox(double x1, double y1, double x2, double y2, double colour) {
    DrawLine(x1, y1, x2, y2, colour, 0xFFFF, Shape::FilledBox);
  }
  void SetPixel(double x, double y, double colour);
  // FillBox for a caller that has its own whole pixels on the page already
  // (a scene drawn a hundred boxes a frame): clipped, no argument checks.
  void FillRect(int left, int top, int right, int bottom, int colour);
  // DrawLine's plain line for the same callers.
  void Segment(int x1, int y1, int x2, int y2, int colour);
  // Copies a width x height block of colour numbers (rows stride bytes
  // apart) onto the active page at (x, y), clipped to the page: a picture
  // drawn once elsewhere and put back fast.
  void PutPixels(int x, int y, int width, int height, std::span<const std::uint8_t> pixels,
                 int stride);
  int GetPixel(double x, double y) const;
  // block: width, height (16-bit little-endian each), then the rows of plane strips.
  void PutImage(double x, double y, std::span<const std::uint8_t> block,
                PutAction action = PutAction::Replace);
  // The pen command strings (U D L R E F G H with counts, B, N, C).
  void Draw(std::string_view commands);

  // The colour table.
  void SetDacColour(double entry, double red, double green, double blue);

  // What the monitor shows, for the back ends and the tests.
  Mode mode() const { return mode_; }
  int active_page() const { return active_; }
  int visible_page() const { return visible_; }
  const Page& page(int n) const { return pages_[n]; }
  const Page& visible() const { return pages_[visible_]; }
  // Changes with every drawing onto the page; a copy gives the target the
  // source's stamp. An unchanged stamp is an unchanged page, so a back end
  // knows without comparing pixels.
  std::uint64_t page_stamp(int n) const { return stamps_[n]; }
  const TextPage& text() const { return text_; }
  const std::array<Rgb, 256>& dac() const { return dac_; }
  // The DAC entry that shows a colour number (0-15) in the current mode.
  int DacEntryOf(int colour) const;
  Rgb ShownColour(int colour) const { return dac_[DacEntryOf(colour)]; }
  Point current_point() const { return point_; }
  int drawing_colour() const { return draw_colour_; }
  int cursor_row() const { return row_; }
  int cursor_column() const { return column_; }
  int window_top() const { return window_top_; }
  int window_bottom() const { return window_bottom_; }
  std::uint8_t text_attribute() const { return attr_; }

  // The 16 standard colours that a mode change puts into the DAC, in the
  // order of their names (kBlack ... kWhite).
  static const std::array<Rgb, 16> kStandardColours;

 private:
  void SwitchMode(Mode mode, int active, int visible);
  void ChangePages(int active, int visible);
  void RequireGraphics() const;
  void Plot(int x, int y, int colour);
  void Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style);
  void Glyph(std::uint8_t ch);
  void LineEnd();
  void ScrollWindow();
  void HandedOver();
  // The active page is being drawn on.
  void Touch() { stamps_[active_] = ++last_stamp_; }

  Mode mode_ = Mode::Text;
  int active_ = 0;
  int visible_ = 0;
  std::array<Page, kPages> pages_{};
  std::array<std::uint64_t, kPages> stamps_{};
  std::uint64_t last_stamp_ = 0;
  TextPage text_{};
  std::array<Rgb, 256> dac_{};
  Point point_{};
  int draw_colour_ = 15;
  bool draw_no_draw_ = false;  // B: the next move of Draw draws nothing
  bool draw_stay_ = false;     // N: the next move of Draw leaves the point
  int row_ = 1, column_ = 1;
  int window_top_ = 1, window_bottom_ = 24;
  std::uint8_t attr_ = 7;
  std::function<void()> frame_;
  std::function<void()> beep_;
};

}  // namespace vartola
