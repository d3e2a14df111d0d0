// Modes, pages, the colour table and the drawing operations of the screen.
// Text output is in screen_text.cpp, the pen command strings in draw.cpp.
#include "shared/screen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "shared/failure.h"

namespace vartola {

namespace {

// Colour number -> DAC entry, per mode.
constexpr std::array<std::uint8_t, 16> kGraphicsMap = {0,  1,  2,  3,  4,  5,  6,  7,
                                                       16, 17, 18, 19, 20, 21, 22, 23};
constexpr std::array<std::uint8_t, 16> kTextMap = {0,  1,  2,  3,  4,  5,  20, 7,
                                                   56, 57, 58, 59, 60, 61, 62, 63};

constexpr Point kCentre{160, 100};

int PageNumber(double n) {
  const int page = Whole(n);
  if (page < 0 || page >= Screen::kPages) Fail(Error::IllegalFunctionCall);
  return page;
}

// A line style is a 16-bit mask, given as a signed or an unsigned number.
std::uint16_t StyleMask(double style) {
  // Written as a negated range test so that a NaN fails too. -1 and 65535 both give 0xFFFF, a
  // solid line.
  const double r = std::nearbyint(style);
  if (!(r >= -32768.0 && r <= 65535.0)) Fail(Error::Overflow);
  return static_cast<std::uint16_t>(static_cast<long>(r) & 0xFFFF);
}

// Of a colour only the low 8 bits count, and above 15 it is 15.
int Colour(double c) {
  // 256 becomes 0, while -1 has the low bits 255 and becomes 15.
  const int low = Whole(c) & 0xFF;
  return low > 15 ? 15 : low;
}

}  // namespace

// Components run from 0 to 63, the range that SetDacColour accepts.
const std::array<Rgb, 16> Screen::kStandardColours = {{
    {0, 0, 0},
    {0, 0, 42},
    {0, 42, 0},
    {0, 42, 42},
    {42, 0, 0},
    {42, 0, 42},
    {42, 21, 0},
    {42, 42, 42},
    {21, 21, 21},
    {21, 21, 63},
    {21, 63, 21},
    {21, 63, 63},
    {63, 21, 21},
    {63, 21, 63},
    {63, 63, 21},
    {63, 63, 63},
}};

Screen::Screen() {
  // The system hands over the text mode with its standard colours. The text
  // map goes last: its colour 6 is entry 20, which graphics colour 12 uses.
  for (int c = 0; c < 16; ++c) dac_[kGraphicsMap[c]] = kStandardColours[c];
  for (int c = 0; c < 16; ++c) dac_[kTextMap[c]] = kStandardColours[c];
  text_.fill(Cell{' ', 7});
}

// Numbers outside 0 to 15 wrap here, so 17 is looked up as 1, whereas Colour() would make it 15.
int Screen::DacEntryOf(int colour) const {
  return (mode_ == Mode::Graphics ? kGraphicsMap : kTextMap)[colour & 15];
}

// Runs the frame callback, if one is set. It is called when another page is shown, after a mode
// switch and after a copy onto the visible page; plotting a pixel does not call it.
void Screen::HandedOver() {
  if (frame_) frame_();
}

// A page left out keeps its number while the mode stays and becomes 0 when the mode changes, but a
// visible page left out follows an active page that was given: mode 7 with active page 2 alone
// also shows page 2. The arguments are checked before the state changes, so a refused call leaves
// the screen as it was.
void Screen::SetMode(double mode, std::optional<double> active, std::optional<double> visible) {
  const int m = Whole(mode);
  if (m != 0 && m != 7) Fail(Error::IllegalFunctionCall);
  const Mode next = m == 7 ? Mode::Graphics : Mode::Text;
  const bool change = next != mode_;
  int a = active ? PageNumber(*active) : (change ? 0 : active_);
  int v = visible ? PageNumber(*visible) : (active ? a : (change ? 0 : visible_));
  // The text mode has one page.
  if (next == Mode::Text && (a != 0 || v != 0)) Fail(Error::IllegalFunctionCall);
  if (change) {
    SwitchMode(next, a, v);
  } else {
    // Asking for the current mode again clears nothing; only the page numbers move.
    ChangePages(a, v);
  }
}

void Screen::SetPages(double active, std::optional<double> visible) {
  const int a = PageNumber(active);
  const int v = visible ? PageNumber(*visible) : a;
  if (mode_ == Mode::Text && (a != 0 || v != 0)) Fail(Error::IllegalFunctionCall);
  ChangePages(a, v);
}

// Both numbers are stored before the callback runs, so it finds the new pages in place. Changing
// the active page alone does not call it.
void Screen::ChangePages(int active, int visible) {
  active_ = active;
  const bool shown = visible != visible_;
  visible_ = visible;
  if (shown) HandedOver();
}

void Screen::SwitchMode(Mode mode, int active, int visible) {
  mode_ = mode;
  for (auto& page : pages_) page.fill(0);
  // Each page gets a number of its own, as its earlier pixels are gone.
  for (auto& stamp : stamps_) stamp = ++last_stamp_;
  text_.fill(Cell{' ', 7});
  const auto& map = mode == Mode::Graphics ? kGraphicsMap : kTextMap;
  // Only the 16 entries that the new mode's colours use are reset; the rest of the table keeps
  // what SetDacColour put there.
  for (int c = 0; c < 16; ++c) dac_[map[c]] = kStandardColours[c];
  window_top_ = 1;
  window_bottom_ = 24;
  row_ = 1;
  column_ = 1;
  point_ = kCentre;
  active_ = active;
  visible_ = visible;
  HandedOver();
}

void Screen::RestoreStartMode() {
  if (mode_ != Mode::Text) {
    SwitchMode(Mode::Text, 0, 0);
  } else {
    attr_ = 7;
  }
}

// In graphics mode only the active page is cleared, shown or not. In text mode the whole screen is
// filled, rows outside the text window included, but the cursor goes to the window's top row.
void Screen::ClearScreen() {
  if (mode_ == Mode::Graphics) {
    pages_[active_].fill(0);
    Touch();
    point_ = kCentre;
  } else {
    text_.fill(Cell{' ', attr_});
    row_ = window_top_;
    column_ = 1;
  }
}

void Screen::RequireGraphics() const {
  if (mode_ != Mode::Graphics) Fail(Error::IllegalFunctionCall);
}

void Screen::CopyPage(double source, double target) {
  const int from = PageNumber(source);
  const int to = PageNumber(target);
  RequireGraphics();
  // memcpy must not be given overlapping ranges, and a page copied onto itself would not change.
  if (from == to) return;
  std::memcpy(pages_[to].data(), pages_[from].data(), sizeof(Page));
  // The target now holds the same pixels as the source, so it shares the source's stamp instead of
  // getting a new one.
  stamps_[to] = stamps_[from];
  if (to == visible_) HandedOver();
}

// Points off the page are dropped without an error, which lets Line walk past the edges.
void Screen::Plot(int x, int y, int colour) {
  if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) {
    pages_[active_][y * kWidth + x] = static_cast<std::uint8_t>(colour);
    Touch();
  }
}

// Bresenham's algorithm: err tells which axis is due for a step, and one pass may step both. From
// (0,0) to (3,1), err starts at 3 - 1 = 2 and the points are (0,0), (1,0), (2,1) and (3,1). Both
// ends are visited, and equal ends give one point.
void Screen::Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t style) {
  const int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  const int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  std::uint16_t bit = 0x8000;
  for (;;) {
    if (style & bit) Plot(x1, y1, colour);
    // The mask is used from its top bit down and starts over after 16 points. It also advances on
    // points that are off the page or left blank, so clipping does not shift the pattern.
    bit = bit == 1 ? 0x8000 : bit >> 1;
    if (x1 == x2 && y1 == y2) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
}

void Screen::DrawLine(double x1, double y1, double x2, double y2, double colour, double style,
                      Shape shape) {
  const int ax = Whole(x1), ay = Whole(y1), bx = Whole(x2), by = Whole(y2);
  const int c = Colour(colour);
  const std::uint16_t mask = StyleMask(style);
  RequireGraphics();
  switch (shape) {
    case Shape::Line:
      Line(ax, ay, bx, by, c, mask);
      break;
    case Shape::Box:
      // Each side is a line of its own, so a dashed style starts again from its top bit at each
      // corner.
      Line(ax, ay, bx, ay, c, mask);
      Line(bx, ay, bx, by, c, mask);
      Line(bx, by, ax, by, c, mask);
      Line(ax, by, ax, ay, c, mask);
      break;
    case Shape::FilledBox: {
      const int left = std::max(std::min(ax, bx), 0),
                right = std::min(std::max(ax, bx), kWidth - 1);
      const int top = std::max(std::min(ay, by), 0),
                bottom = std::min(std::max(ay, by), kHeight - 1);
      if (top <= bottom && left <= right) Touch();
      // The test on left keeps a box lying wholly beside the page from giving fill_n a start
      // outside the row and a count below 1.
      for (int y = top; y <= bottom && left <= right; ++y) {
        std::fill_n(&pages_[active_][y * kWidth + left], right - left + 1, c);
      }
      break;
    }
  }
  // The second point as it was given, not as clipped, becomes the current point.
  point_ = {static_cast<std::int16_t>(bx), static_cast<std::int16_t>(by)};
}

// The corners must come in order: unlike DrawLine's filled box, they are not sorted, and a left
// beyond right draws nothing. The current point moves even then, as it is set before the clipping.
void Screen::FillRect(int left, int top, int right, int bottom, int colour) {
  RequireGraphics();
  const int c = std::min(colour & 0xFF, 15);  // as Colour() takes a colour number
  point_ = {static_cast<std::int16_t>(right), static_cast<std::int16_t>(bottom)};
  left = std::max(left, 0), right = std::min(right, kWidth - 1);
  top = std::max(top, 0), bottom = std::min(bottom, kHeight - 1);
  if (left > right || top > bottom) return;
  Touch();
  for (int y = top; y <= bottom; ++y) {
    std::fill_n(&pages_[active_][y * kWidth + left], right - left + 1, c);
  }
}

void Screen::Segment(int x1, int y1, int x2, int y2, int colour) {
  RequireGraphics();
  Line(x1, y1, x2, y2, std::min(colour & 0xFF, 15), 0xFFFF);
  point_ = {static_cast<std::int16_t>(x2), static_cast<std::int16_t>(y2)};
}

void Screen::SetPixel(double x, double y, double colour) {
  const int px = Whole(x), py = Whole(y);
  const int c = Colour(colour);
  RequireGraphics();
  Plot(px, py, c);
  point_ = {static_cast<std::int16_t>(px), static_cast<std::int16_t>(py)};
}

// Copies a block of one byte per pixel, clipped to the page; stride is the distance between row
// starts in pixels. The current point stays where it was.
void Screen::PutPixels(int x, int y, int width, int height, std::span<const std::uint8_t> pixels,
                       int stride) {
  RequireGraphics();
  if (width < 0 || height < 0 || stride < width) Fail(Error::IllegalFunctionCall);
  if (width == 0 || height == 0) return;
  // The last row needs only its width, not a full stride: 3 rows of 4 pixels with stride 10 need 2
  // * 10 + 4 = 24 bytes.
  if (pixels.size() < std::size_t(height - 1) * std::size_t(stride) + std::size_t(width)) {
    Fail(Error::IllegalFunctionCall);
  }
  // Whole in 64 bits: a far-off x or y cannot overflow the clipping.
  const long long left = std::max<long long>(x, 0), top = std::max<long long>(y, 0);
  const long long right = std::min<long long>(static_cast<long long>(x) + width, kWidth);
  const long long bottom = std::min<long long>(static_cast<long long>(y) + height, kHeight);
  if (left >= right || top >= bottom) return;
  const std::size_t width_copied = std::size_t(right - left);
  Touch();
  for (long long row = top; row < bottom; ++row) {
    // Skips the clipped part of the source: with x = -5 and width 20, left is 0, so each row is
    // read from its byte 5 and 15 pixels are copied.
    const std::size_t from = std::size_t(row - y) * std::size_t(stride) + std::size_t(left - x);
    std::uint8_t* to = &pages_[active_][row * kWidth + left];
    // Whole rows in chunks of a known size: the compiler's wide moves beat a
    // string instruction on rows this short.
    if (width_copied == kWidth) {
      constexpr int kChunk = 32;
      static_assert(kWidth % kChunk == 0);
      for (int k = 0; k < kWidth; k += kChunk)
        std::memcpy(to + k, pixels.data() + from + k, kChunk);
    } else {
      std::memcpy(to, pixels.data() + from, width_copied);
    }
  }
}

// Reads the active page, which need not be the one shown; a point off the page gives -1, not an
// error.
int Screen::GetPixel(double x, double y) const {
  const int px = Whole(x), py = Whole(y);
  RequireGraphics();
  if (px < 0 || px >= kWidth || py < 0 || py >= kHeight) return -1;
  return pages_[active_][py * kWidth + px];
}

// The block starts with width and height as 16-bit numbers, low byte first. Each row then holds
// four bit planes, one after another, each padded to whole bytes. With a width of 10 a plane takes
// 2 bytes and a row 8; pixel 9 is bit 0x40 of each plane's second byte, and if it is set in planes
// 0 and 2 the colour is 5.
void Screen::PutImage(double x, double y, std::span<const std::uint8_t> block, PutAction action) {
  const int left = Whole(x), top = Whole(y);
  RequireGraphics();
  if (block.size() < 4) Fail(Error::IllegalFunctionCall);
  const int w = block[0] | block[1] << 8;
  const int h = block[2] | block[3] << 8;
  const std::size_t strip = (w + 7) / 8;
  // An image is never clipped: one that sticks out on any side is refused before a pixel changes,
  // as is a block too short for its own header.
  if (left < 0 || top < 0 || left + w - 1 > kWidth - 1 || top + h - 1 > kHeight - 1 ||
      block.size() < 4 + std::size_t(h) * 4 * strip) {
    Fail(Error::IllegalFunctionCall);
  }
  if (w > 0 && h > 0) Touch();
  for (int r = 0; r < h; ++r) {
    const std::uint8_t* row = block.data() + 4 + r * 4 * strip;
    std::uint8_t* out = &pages_[active_][(top + r) * kWidth + left];
    for (int k = 0; k < w; ++k) {
      const int bit = 0x80 >> (k & 7);
      int c = 0;
      for (int plane = 0; plane < 4; ++plane) {
        if (row[plane * strip + k / 8] & bit) c |= 1 << plane;
      }
      switch (action) {
        case PutAction::Or:
          out[k] |= c;
          break;
        case PutAction::And:
          out[k] &= c;
          break;
        case PutAction::InvertedReplace:
          // The mask keeps the result a colour number: 5 becomes 10.
          out[k] = ~c & 15;
          break;
        case PutAction::Replace:
          out[k] = c;
          break;
        case PutAction::Xor:
          // Putting the same image twice in the same place brings back what was under it.
          out[k] ^= c;
          break;
      }
    }
  }
}

// The entry is a place in the DAC table, not a colour number; DacEntryOf gives the place for a
// colour in the current mode. No page is touched and the frame callback is not run.
void Screen::SetDacColour(double entry, double red, double green, double blue) {
  const int e = Whole(entry), r = Whole(red), g = Whole(green), b = Whole(blue);
  if (e < 0 || e > 255 || r < 0 || r > 63 || g < 0 || g > 63 || b < 0 || b > 63) {
    Fail(Error::IllegalFunctionCall);
  }
  dac_[e] = {static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g),
             static_cast<std::uint8_t>(b)};
}

}  // namespace vartola
