// make_icon: the desktop icon, made from the title picture's lettering as the
// title screen shows it.
//
//   make_icon Logo.kuv OUT_DIR SIZE...
//
// The start program runs headless over a copy of Logo.kuv, up to the title;
// the lettering's lines (VARTOLA, 2000) are cut out of the title's picture,
// stacked, and drawn on a dark rounded square, one OUT_DIR/vartola-SIZE.png
// for each size. The screen's pixels are shown at 4:3, as the window does.
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/host.h"
#include "shared/keyboard.h"
#include "shared/machine.h"
#include "shared/screen.h"
#include "varto/varto.h"

namespace fs = std::filesystem;

namespace {

using vartola::Screen;

// Where the start program places the title picture.
constexpr int kPictureX = 55, kPictureY = 50;
// Once the intro has written out every stroke, a key shows the title; its
// second poll after the key sees the title standing.
constexpr long kIntroFrames = 1400;
constexpr long kGiveUpFrames = 20000;
// A line of the lettering is at least this tall; thinner bands are rules.
constexpr int kMinLineHeight = 8;
// Each screen pixel is shown 1.2 times as tall as wide (320x200 at 4:3).
constexpr double kPixelAspect = 1.2;

struct Rgba {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

// The title as shown: colour numbers and the colours they show.
struct Title {
  Screen::Page pixels{};
  std::vector<Rgba> colours;
};

// A back end that runs the start program without pacing, presses a key once
// the lettering is written out, and keeps the title.
class TitleHost : public vartola::Host {
 public:
  explicit TitleHost(Title& title) : title_(title) {}

  void Frame(const Screen&) override {
    if (++frames_ > kGiveUpFrames) throw std::runtime_error("the title never came");
  }
  void BeforePoll(const Screen&, vartola::KeyQueue& keys) override {
    if (!key_sent_ && frames_ >= kIntroFrames) {
      keys.Push(vartola::Key::Char(' '));
      key_sent_ = true;
    }
  }
  void AfterPoll(const Screen& screen, vartola::KeyQueue&) override {
    if (!key_sent_ || ++polls_after_key_ < 2) return;
    title_.pixels = screen.visible();
    title_.colours.clear();
    for (int c = 0; c < 16; ++c) {
      const vartola::Rgb v = screen.ShownColour(c);
      auto eight = [](int six) { return static_cast<std::uint8_t>((six * 255 + 31) / 63); };
      title_.colours.push_back({eight(v.r), eight(v.g), eight(v.b), 255});
    }
    captured_ = true;
    throw vartola::HostStop{0};
  }
  void Pause(const Screen&, long) override {}
  double SecondsSinceMidnight() override { return 0; }
  void Console(std::string_view bytes) override { std::cerr << bytes; }
  void ErrorReported(std::string_view message) override {
    throw std::runtime_error("the start program failed: " + std::string(message));
  }

  bool captured() const { return captured_; }

 private:
  Title& title_;
  long frames_ = 0;
  bool key_sent_ = false;
  int polls_after_key_ = 0;
  bool captured_ = false;
};

struct Size {
  int w = 0, h = 0;
};

Size PictureSize(const fs::path& logo) {
  std::ifstream in(logo, std::ios::binary);
  std::vector<unsigned char> head(11);
  if (!in.read(reinterpret_cast<char*>(head.data()), 11) || head[0] != 0xFD) {
    throw std::runtime_error(logo.string() + ": not a memory-image file");
  }
  return {head[7] | head[8] << 8, head[9] | head[10] << 8};
}

Title RunToTitle(const fs::path& logo, const fs::path& scratch) {
  fs::create_directories(scratch);
  fs::copy_file(logo, scratch / "Logo.kuv", fs::copy_options::overwrite_existing);
  Title title;
  TitleHost host(title);
  vartola::Run(host, vartola::kVartoProgram, scratch);
  fs::remove_all(scratch);
  if (!host.captured()) throw std::runtime_error("the start program ended before its title");
  return title;
}

// A picture of colour numbers, -1 where nothing is drawn.
struct Cut {
  int w = 0, h = 0;
  std::vector<int> colour;
  int at(int x, int y) const { return colour[y * w + x]; }
};

// The lettering's lines, each cut tight, stacked and centred.
Cut Lettering(const Title& title, Size picture) {
  const int background = title.pixels[kPictureY * Screen::kWidth + kPictureX];
  auto drawn = [&](int x, int y) {
    return title.pixels[(kPictureY + y) * Screen::kWidth + kPictureX + x] != background;
  };
  struct Band {
    int top, bottom, left, right;
  };
  std::vector<Band> lines;
  for (int y = 0; y < picture.h;) {
    int left = picture.w, right = -1;
    int bottom = y;
    for (; bottom < picture.h; ++bottom) {
      int row_left = picture.w, row_right = -1;
      for (int x = 0; x < picture.w; ++x) {
        if (drawn(x, bottom)) row_left = std::min(row_left, x), row_right = std::max(row_right, x);
      }
      if (row_right < 0) break;
      left = std::min(left, row_left);
      right = std::max(right, row_right);
    }
    if (bottom - y >= kMinLineHeight) lines.push_back({y, bottom, left, right + 1});
    y = bottom + 1;
  }
  if (lines.empty()) throw std::runtime_error("the title picture shows no lettering");

  const int gap = (lines.front().bottom - lines.front().top) / 4;
  Cut cut;
  for (const Band& b : lines) cut.w = std::max(cut.w, b.right - b.left);
  for (const Band& b : lines) cut.h += b.bottom - b.top;
  cut.h += gap * static_cast<int>(lines.size() - 1);
  cut.colour.assign(static_cast<std::size_t>(cut.w * cut.h), -1);
  int top = 0;
  for (const Band& b : lines) {
    const int left = (cut.w - (b.right - b.left)) / 2;
    for (int y = b.top; y < b.bottom; ++y) {
      for (int x = b.left; x < b.right; ++x) {
        if (drawn(x, y)) {
          cut.colour[(top + y - b.top) * cut.w + left + x - b.left] =
              title.pixels[(kPictureY + y) * Screen::kWidth + kPictureX + x];
        }
      }
    }
    top += b.bottom - b.top + gap;
  }
  return cut;
}

// One icon: a rounded square of the title's background, the lettering on it.
// Each pixel averages a grid of samples, which serves both for shrinking and
// for growing the pixel art.
std::vector<Rgba> Icon(const Cut& cut, const std::vector<Rgba>& colours, Rgba background,
                       int size) {
  const double shown_h = cut.h * kPixelAspect;
  const double scale = 0.9 * size / std::max<double>(cut.w, shown_h);
  const double left = (size - cut.w * scale) / 2, top = (size - shown_h * scale) / 2;
  const double radius = size / 8.0;
  const int samples = std::max(4, static_cast<int>(std::ceil(2 / scale)));

  std::vector<Rgba> icon(static_cast<std::size_t>(size * size));
  for (int py = 0; py < size; ++py) {
    for (int px = 0; px < size; ++px) {
      double r = 0, g = 0, b = 0, a = 0;
      for (int sy = 0; sy < samples; ++sy) {
        for (int sx = 0; sx < samples; ++sx) {
          const double x = px + (sx + 0.5) / samples, y = py + (sy + 0.5) / samples;
          // Outside the rounded corners: transparent.
          const double cx = std::clamp(x, radius, size - radius);
          const double cy = std::clamp(y, radius, size - radius);
          if (std::hypot(x - cx, y - cy) > radius) continue;
          Rgba c = background;
          const int ux = static_cast<int>(std::floor((x - left) / scale));
          const int uy = static_cast<int>(std::floor((y - top) / scale / kPixelAspect));
          if (ux >= 0 && uy >= 0 && ux < cut.w && uy < cut.h && cut.at(ux, uy) >= 0) {
            c = colours[static_cast<std::size_t>(cut.at(ux, uy))];
          }
          r += c.r, g += c.g, b += c.b, a += 1;
        }
      }
      Rgba& out = icon[static_cast<std::size_t>(py * size + px)];
      if (a > 0) {
        out = {static_cast<std::uint8_t>(std::lround(r / a)),
               static_cast<std::uint8_t>(std::lround(g / a)),
               static_cast<std::uint8_t>(std::lround(b / a)),
               static_cast<std::uint8_t>(std::lround(255 * a / (samples * samples)))};
      }
    }
  }
  return icon;
}

void WritePng(const fs::path& file, const std::vector<Rgba>& pixels, int size) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size);
  image.height = static_cast<png_uint_32>(size);
  image.format = PNG_FORMAT_RGBA;
  if (!png_image_write_to_file(&image, file.c_str(), 0, pixels.data(), 0, nullptr)) {
    throw std::runtime_error(file.string() + ": " + image.message);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::cerr << "usage: make_icon Logo.kuv OUT_DIR SIZE...\n";
    return 2;
  }
  try {
    const fs::path logo = argv[1], out = argv[2];
    std::vector<int> sizes;
    for (int i = 3; i < argc; ++i) {
      const int size = std::stoi(argv[i]);
      if (size < 16 || size > 1024) throw std::runtime_error("a size from 16 to 1024, please");
      sizes.push_back(size);
    }
    fs::create_directories(out);
    const Title title = RunToTitle(logo, out / "title-run");
    const Cut cut = Lettering(title, PictureSize(logo));
    const Rgba background = title.colours[static_cast<std::size_t>(
        title.pixels[kPictureY * Screen::kWidth + kPictureX])];
    for (int size : sizes) {
      WritePng(out / ("vartola-" + std::to_string(size) + ".png"),
               Icon(cut, title.colours, background, size), size);
    }
  } catch (const std::exception& e) {
    std::cerr << "make_icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
