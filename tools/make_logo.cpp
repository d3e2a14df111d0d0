// make_logo: draws the title picture from its readable source, checks it
// against the intro's tracer and writes it as a memory-image file holding one
// image block.
//
//   make_logo [--check] [--report] [--preview FILE.png]
//             [--preview-start FILE.png] [--scale N] SOURCE [Logo.kuv]
//
// --check walks the intro's tracer over the picture and fails unless every
// stroke is written out in its own window; --report prints what it found.
//
// The source (assets/logo.txt) is in screen coordinates. Its strokes are the
// traced lettering, one per stroke start of the intro, in their order; its
// edges and dots are other outline pixels. Whatever the outlines enclose once
// is a letter's body, twice a counter. The relief is the letters' shape again,
// shifted, where nothing else is; lines and frames decorate the background.
#include <png.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shared/screen.h"
#include "varto/intro.h"
#include "varto/strokes.h"

namespace {

constexpr int kW = 320, kH = 200;
constexpr int kStroke = 3;
// Where the start program puts the picture.
constexpr int kPictureLeft = static_cast<int>(vartola::kPictureX);
constexpr int kPictureTop = static_cast<int>(vartola::kPictureY);
// A memory-image file: 0xFD, segment, offset and length before the block.
constexpr std::size_t kImageHeader = 7;

struct Point {
  int x, y;
};

enum class Kind { Stroke, Edge, Dot, Line, Frame, Box };

struct Shape {
  Kind kind;
  int colour;
  std::string name;
  std::vector<Point> points;
  int line;
};

struct Relief {
  int colour, dx, dy;
};

struct Source {
  int left = kPictureLeft, top = kPictureTop, width = 0, height = 0;
  int body = 5, counter = 4;
  std::vector<Relief> reliefs;
  std::vector<Shape> shapes;
};

[[noreturn]] void Bad(int line, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

std::optional<Point> ParsePoint(const std::string& word) {
  std::istringstream p(word);
  int x, y;
  char comma;
  if (!(p >> x >> comma >> y) || comma != ',' || !p.eof()) return std::nullopt;
  return Point{x, y};
}

void ReadPoints(std::istringstream& words, Shape& shape, int line) {
  std::string word;
  while (words >> word) {
    if (word[0] == '#') break;
    const auto p = ParsePoint(word);
    if (!p) Bad(line, "not a point: " + word);
    shape.points.push_back(*p);
  }
}

int ReadColour(std::istringstream& words, int line) {
  int colour;
  if (!(words >> colour) || colour < 0 || colour > 15) Bad(line, "needs a colour 0-15");
  if (colour == kStroke) Bad(line, "colour 3 is for strokes only");
  return colour;
}

// A line that begins with a point goes on with the points of the shape above.
Source Read(std::istream& in) {
  Source s;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::istringstream words(text);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    if (ParsePoint(verb)) {
      if (s.shapes.empty() || s.shapes.back().kind == Kind::Frame ||
          s.shapes.back().kind == Kind::Box) {
        Bad(line, "points without a shape");
      }
      std::istringstream again(text);
      ReadPoints(again, s.shapes.back(), line);
      continue;
    }
    if (verb == "picture") {
      if (!(words >> s.left >> s.top >> s.width >> s.height)) Bad(line, "picture X Y W H");
    } else if (verb == "body") {
      s.body = ReadColour(words, line);
    } else if (verb == "counter") {
      s.counter = ReadColour(words, line);
    } else if (verb == "relief") {
      Relief r{ReadColour(words, line), 0, 0};
      if (!(words >> r.dx >> r.dy)) Bad(line, "relief COLOUR DX DY");
      s.reliefs.push_back(r);
    } else if (verb == "stroke") {
      Shape shape{Kind::Stroke, kStroke, "", {}, line};
      if (!(words >> shape.name)) Bad(line, "stroke NAME POINTS");
      ReadPoints(words, shape, line);
      s.shapes.push_back(shape);
    } else if (verb == "edge" || verb == "dot" || verb == "line" || verb == "frame" ||
               verb == "box") {
      const Kind kind = verb == "edge"    ? Kind::Edge
                        : verb == "dot"   ? Kind::Dot
                        : verb == "line"  ? Kind::Line
                        : verb == "frame" ? Kind::Frame
                                          : Kind::Box;
      Shape shape{kind, ReadColour(words, line), verb, {}, line};
      ReadPoints(words, shape, line);
      s.shapes.push_back(shape);
    } else {
      Bad(line, "unknown: " + verb);
    }
  }
  // Where and how large the start program takes the picture.
  if (s.left != kPictureLeft || s.top != kPictureTop) {
    throw std::runtime_error("the picture goes at 55 50");
  }
  if (s.width < 1 || s.height < 1 || s.left + s.width > kW || s.top + s.height > kH) {
    throw std::runtime_error("the picture does not fit the screen at 55 50");
  }
  for (const Shape& shape : s.shapes) {
    if (shape.points.size() < (shape.kind == Kind::Dot ? 1u : 2u))
      Bad(shape.line, "too few points");
    if ((shape.kind == Kind::Frame || shape.kind == Kind::Box) && shape.points.size() != 2) {
      Bad(shape.line, "a frame or box is two corners");
    }
  }
  return s;
}

// The pixels of a straight line, both ends included, as the screen draws it.
std::vector<Point> LinePixels(Point a, Point b) {
  std::vector<Point> out;
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    out.push_back(a);
    if (a.x == b.x && a.y == b.y) break;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      a.x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      a.y += sy;
    }
  }
  return out;
}

std::vector<Point> Pixels(const Shape& shape) {
  std::vector<Point> out;
  if (shape.kind == Kind::Dot) return shape.points;
  if (shape.kind == Kind::Frame || shape.kind == Kind::Box) {
    const Point a = shape.points[0], b = shape.points[1];
    for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) {
      for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) {
        const bool rim = x == a.x || x == b.x || y == a.y || y == b.y;
        if (shape.kind == Kind::Box || rim) out.push_back({x, y});
      }
    }
    return out;
  }
  for (std::size_t i = 0; i + 1 < shape.points.size(); ++i) {
    for (const Point p : LinePixels(shape.points[i], shape.points[i + 1])) {
      if (!out.empty() && out.back().x == p.x && out.back().y == p.y) continue;
      out.push_back(p);
    }
  }
  return out;
}

bool OnScreen(int x, int y) {
  return x >= 0 && x < kW && y >= 0 && y < kH;
}

// The drawn picture, screen-sized so that the source's coordinates are used as
// they are; owner tells which stroke (in source order) a colour-3 pixel is of.
struct Drawing {
  std::vector<std::uint8_t> colour = std::vector<std::uint8_t>(kW * kH, 0);
  std::vector<int> owner = std::vector<int>(kW * kH, -1);
  std::vector<std::string> stroke_names;
  std::vector<int> stroke_sizes;
};

// Outlines first: strokes, then the other edges and dots. Marks the outline
// pixels and gives each stroke pixel its owner.
std::vector<bool> DrawOutlines(const Source& s, Drawing& d) {
  std::vector<bool> outline(kW * kH, false);
  std::vector<const Shape*> drawn_by(kW * kH, nullptr);
  for (const Shape& shape : s.shapes) {
    if (shape.kind != Kind::Stroke && shape.kind != Kind::Edge && shape.kind != Kind::Dot) {
      continue;
    }
    const int index = shape.kind == Kind::Stroke ? static_cast<int>(d.stroke_names.size()) : -1;
    if (index >= 0) {
      d.stroke_names.push_back(shape.name);
      d.stroke_sizes.push_back(0);
    }
    for (const Point p : Pixels(shape)) {
      if (!OnScreen(p.x, p.y)) Bad(shape.line, "a point off the screen");
      const int i = p.y * kW + p.x;
      if (outline[i]) {
        // An outline may close on itself but not touch another's pixels.
        if (drawn_by[i] != &shape) {
          Bad(shape.line,
              "crosses another outline at " + std::to_string(p.x) + "," + std::to_string(p.y));
        }
        continue;
      }
      outline[i] = true;
      drawn_by[i] = &shape;
      d.colour[i] = static_cast<std::uint8_t>(shape.colour);
      if (index >= 0) {
        d.owner[i] = index;
        ++d.stroke_sizes[index];
      }
    }
  }
  return outline;
}

// The areas between outlines (4-connected): each pixel's area number, -1 on
// an outline.
struct Areas {
  std::vector<int> of_pixel;
  int count = 0;
};

Areas FindAreas(const std::vector<bool>& outline) {
  Areas areas{std::vector<int>(kW * kH, -1), 0};
  std::vector<int>& area = areas.of_pixel;
  for (int start = 0; start < kW * kH; ++start) {
    if (outline[start] || area[start] >= 0) continue;
    std::vector<int> stack{start};
    area[start] = areas.count;
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      const int x = i % kW, y = i / kW;
      for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
        if (!OnScreen(x + dx, y + dy)) continue;
        const int j = (y + dy) * kW + x + dx;
        if (!outline[j] && area[j] < 0) {
          area[j] = areas.count;
          stack.push_back(j);
        }
      }
    }
    ++areas.count;
  }
  return areas;
}

// How deep inside the outlines each area lies: the area around everything
// is 0, a letter's body 1, a counter 2. Areas that touch the same outline
// pixel (8-connected) are neighbours, one level apart.
std::vector<int> AreaDepths(const Areas& areas, const std::vector<bool>& outline) {
  const std::vector<int>& area = areas.of_pixel;
  std::vector<std::vector<int>> next_to(areas.count);
  for (int i = 0; i < kW * kH; ++i) {
    if (!outline[i]) continue;
    const int x = i % kW, y = i / kW;
    std::vector<int> seen;
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (OnScreen(x + dx, y + dy) && area[(y + dy) * kW + x + dx] >= 0) {
          seen.push_back(area[(y + dy) * kW + x + dx]);
        }
      }
    }
    for (int a : seen) {
      for (int b : seen) {
        if (a != b) next_to[a].push_back(b);
      }
    }
  }
  std::vector<int> depth(areas.count, -1);
  std::vector<int> queue{area[0]};
  depth[area[0]] = 0;
  for (std::size_t q = 0; q < queue.size(); ++q) {
    for (int b : next_to[queue[q]]) {
      if (depth[b] < 0) {
        depth[b] = depth[queue[q]] + 1;
        queue.push_back(b);
      }
    }
  }
  return depth;
}

// Fills bodies and counters; returns which pixels are the background around
// the letters.
std::vector<bool> FillAreas(const Source& s, const std::vector<bool>& outline, Drawing& d) {
  const Areas areas = FindAreas(outline);
  const std::vector<int> depth = AreaDepths(areas, outline);
  std::vector<bool> around(kW * kH, false);
  for (int i = 0; i < kW * kH; ++i) {
    if (outline[i]) continue;
    const int k = depth[areas.of_pixel[i]];
    if (k > 2) throw std::runtime_error("an outline inside a counter");
    around[i] = k <= 0;
    if (k == 1) d.colour[i] = static_cast<std::uint8_t>(s.body);
    if (k == 2) d.colour[i] = static_cast<std::uint8_t>(s.counter);
  }
  return around;
}

// The relief, only where the background shows; the first listed lies on top.
// Marks what it takes in taken.
void DrawRelief(const Source& s, const std::vector<bool>& around, std::vector<bool>& taken,
                Drawing& d) {
  for (const Relief& r : s.reliefs) {
    for (int i = 0; i < kW * kH; ++i) {
      if (around[i]) continue;
      const int x = i % kW + r.dx, y = i / kW + r.dy;
      if (!OnScreen(x, y)) continue;
      const int j = y * kW + x;
      if (around[j] && !taken[j]) {
        d.colour[j] = static_cast<std::uint8_t>(r.colour);
        taken[j] = true;
      }
    }
  }
}

// Decoration last, on what is still background.
void DrawDecoration(const Source& s, const std::vector<bool>& around,
                    const std::vector<bool>& taken, Drawing& d) {
  for (const Shape& shape : s.shapes) {
    if (shape.kind != Kind::Line && shape.kind != Kind::Frame && shape.kind != Kind::Box) {
      continue;
    }
    for (const Point p : Pixels(shape)) {
      if (!OnScreen(p.x, p.y)) Bad(shape.line, "a point off the screen");
      const int i = p.y * kW + p.x;
      if (around[i] && !taken[i]) d.colour[i] = static_cast<std::uint8_t>(shape.colour);
    }
  }
}

void CheckInsidePicture(const Source& s, const Drawing& d) {
  for (int i = 0; i < kW * kH; ++i) {
    const int x = i % kW, y = i / kW;
    const bool inside = x >= s.left && x < s.left + s.width && y >= s.top && y < s.top + s.height;
    if (d.colour[i] != 0 && !inside) {
      throw std::runtime_error("the drawing reaches out of the picture at " + std::to_string(x) +
                               "," + std::to_string(y));
    }
  }
}

Drawing Draw(const Source& s) {
  Drawing d;
  const std::vector<bool> outline = DrawOutlines(s, d);
  const std::vector<bool> around = FillAreas(s, outline, d);
  std::vector<bool> taken = outline;
  DrawRelief(s, around, taken, d);
  DrawDecoration(s, around, taken, d);
  CheckInsidePicture(s, d);
  return d;
}

// ---------------------------------------------------------------------------
// The intro's tracer, as it walks the picture without a key.

struct Paint {
  long frame;
  int x, y, owner;
};

constexpr long kFadeDone = static_cast<long>(vartola::kFadeDone);
long FrameOf(const vartola::StrokeStart& start) {
  return static_cast<long>(start.frame);
}

// The start program's own tracer, without a key, over the picture as the
// start program puts it on the screen.
std::vector<Paint> Trace(const std::string& memory_image, const std::vector<int>& owner) {
  vartola::Screen screen;
  screen.SetMode(7);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(memory_image.data());
  screen.PutImage(kPictureLeft, kPictureTop,
                  std::span(bytes + kImageHeader, memory_image.size() - kImageHeader));
  const auto v = std::make_unique<vartola::VartoState>();
  std::vector<Paint> paints;
  for (long frame = 1; frame < kFadeDone; ++frame) {
    vartola::MoveTracer(screen, *v);
    if (!vartola::OnStrokePixel(screen, *v)) continue;
    vartola::PaintTracerPixel(screen, *v);
    const int x = static_cast<int>(v->tracer_x), y = static_cast<int>(v->tracer_y);
    paints.push_back({frame, x, y, owner[y * kW + x]});
  }
  return paints;
}

// What the tracer painted in the window of stroke k: from its start frame to
// the next stroke's start (the last stroke's ends with the fade).
struct Window {
  long start = 0, end = 0;
  long last = 0;   // the last frame of the unbroken run of paints from the start
  int count = 0;   // pixels painted in the window
  int others = 0;  // of them, pixels of other strokes
  int later = 0;   // of them, pixels painted after a pause
  int own = 0;     // pixels of stroke k painted in the window
};

Window Measure(std::size_t k, const std::vector<Paint>& paints,
               const std::map<long, Paint>& by_frame) {
  const auto& starts = vartola::kStrokeStarts;
  Window w;
  w.start = FrameOf(starts[k]);
  w.end = k + 1 < starts.size() ? FrameOf(starts[k + 1]) : kFadeDone;
  w.last = w.start - 1;
  while (by_frame.contains(w.last + 1) && w.last + 1 < w.end) ++w.last;
  for (const Paint& p : paints) {
    if (p.frame < w.start || p.frame >= w.end) continue;
    ++w.count;
    if (p.owner == static_cast<int>(k)) {
      ++w.own;
    } else {
      ++w.others;
    }
    if (p.frame > w.last) ++w.later;
  }
  return w;
}

class Checker {
 public:
  explicit Checker(std::ostream& out) : out_(out) {}
  std::ostream& out() { return out_; }
  void Fail(const std::string& why) {
    out_ << "  FAIL: " << why << '\n';
    ok_ = false;
  }
  bool ok() const { return ok_; }

 private:
  std::ostream& out_;
  bool ok_ = true;
};

void CheckStroke(Checker& check, const Drawing& d, std::size_t k, const std::vector<Paint>& paints,
                 const std::map<long, Paint>& by_frame) {
  const vartola::StrokeStart& start = vartola::kStrokeStarts[k];
  const int x = static_cast<int>(start.x), y = static_cast<int>(start.y);
  const bool drawn = k < d.stroke_names.size();
  const Window w = Measure(k, paints, by_frame);
  char line[160];
  std::snprintf(line, sizeof line,
                "stroke %2zu %-10s from (%3d, %3d)  frames %4ld..%4ld  %3d px  next start %4ld"
                "  (%ld to spare)\n",
                k, drawn ? d.stroke_names[k].c_str() : "-", x, y, w.start, w.last, w.count, w.end,
                w.end - 1 - w.last);
  check.out() << line;
  if (w.last >= w.start) {
    const Paint& end_at = by_frame.at(w.last);
    check.out() << "           ends at (" << end_at.x << ", " << end_at.y << ")\n";
  }
  const auto first = by_frame.find(w.start);
  if (first == by_frame.end()) {
    check.Fail("nothing painted in frame " + std::to_string(w.start));
  } else {
    const int dx = first->second.x - x, dy = first->second.y - y;
    if (!((std::abs(dx) <= 1 && std::abs(dy) <= 1) || (dx == -2 && dy == 0))) {
      check.Fail("the first pixel is not at or next to the start");
    }
  }
  if (w.others > 0) check.Fail(std::to_string(w.others) + " pixels of other strokes painted here");
  if (w.later > 0) check.Fail("the stroke pauses and goes on");
  if (drawn && w.own != d.stroke_sizes[k]) {
    check.Fail(std::to_string(d.stroke_sizes[k] - w.own) + " of its " +
               std::to_string(d.stroke_sizes[k]) + " pixels are not painted in its window");
  }
}

void CheckNothingLeft(Checker& check, const Drawing& d, const std::vector<Paint>& paints) {
  std::vector<bool> done(kW * kH, false);
  for (const Paint& p : paints) done[p.y * kW + p.x] = true;
  std::string where;
  int left = 0;
  for (int i = 0; i < kW * kH; ++i) {
    if (d.colour[i] != kStroke || done[i]) continue;
    if (++left <= 12)
      (where += ' ').append(std::to_string(i % kW)).append(",").append(std::to_string(i / kW));
  }
  check.out() << "colour-3 pixels left at frame " << kFadeDone << ": " << left << '\n';
  if (left > 0) check.Fail("strokes left untraced:" + where + (left > 12 ? " ..." : ""));
}

// Checks that each stroke is the one written in its own window, from its
// start, a pixel a frame without a pause, and that nothing is left over.
bool Check(const std::string& memory_image, const Drawing& d, std::ostream& out) {
  Checker check(out);
  const std::size_t starts = vartola::kStrokeStarts.size();
  if (d.stroke_names.size() != starts) {
    check.Fail(std::to_string(d.stroke_names.size()) + " strokes; the intro has " +
               std::to_string(starts) + " stroke starts");
  }
  const std::vector<Paint> paints = Trace(memory_image, d.owner);
  std::map<long, Paint> by_frame;
  for (const Paint& p : paints) by_frame[p.frame] = p;
  for (std::size_t k = 0; k < starts; ++k) CheckStroke(check, d, k, paints, by_frame);
  CheckNothingLeft(check, d, paints);
  return check.ok();
}

// ---------------------------------------------------------------------------
// Output.

void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// The memory-image file: 0xFD, segment, offset, length, then the image block.
std::string MemoryImage(const Source& s, const Drawing& d) {
  const int strip = (s.width + 7) / 8;
  std::string block;
  Put16(block, s.width);
  Put16(block, s.height);
  for (int r = 0; r < s.height; ++r) {
    for (int plane = 0; plane < 4; ++plane) {
      for (int b = 0; b < strip; ++b) {
        unsigned byte = 0;
        for (int bit = 0; bit < 8; ++bit) {
          const int k = b * 8 + bit, x = s.left + k, y = s.top + r;
          if (k < s.width && OnScreen(x, y) && (d.colour[y * kW + x] >> plane & 1)) {
            byte |= 0x80u >> bit;
          }
        }
        block += static_cast<char>(byte);
      }
    }
  }
  if (block.size() > 40000) throw std::runtime_error("the picture is larger than 40 000 bytes");
  std::string file(1, '\xFD');
  Put16(file, 0xA000);
  Put16(file, 0);
  Put16(file, static_cast<unsigned>(block.size()));
  return file + block;
}

// A picture for people, either as the intro starts (strokes and faded colours
// still black) or with every stroke traced and the fade complete.
void Preview(const Source& s, const Drawing& d, bool traced, int scale, const std::string& file) {
  std::array<int, 16> level = {0, 0, 0, 0, 0, 30, 0, 42, 21, 0, 0, 0, 0, 0, 0, 63};
  if (traced) level[1] = 25, level[2] = 50, level[3] = 63;
  std::vector<png_byte> grey;
  for (int y = 0; y < s.height * scale; ++y) {
    for (int x = 0; x < s.width * scale; ++x) {
      const int v = level[d.colour[(s.top + y / scale) * kW + s.left + x / scale] & 15];
      grey.push_back(static_cast<png_byte>((v * 255 + 31) / 63));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(s.width * scale);
  image.height = static_cast<png_uint_32>(s.height * scale);
  image.format = PNG_FORMAT_GRAY;
  if (!png_image_write_to_file(&image, file.c_str(), 0, grey.data(), 0, nullptr)) {
    throw std::runtime_error("cannot write " + file);
  }
}

void WriteFile(const std::string& name, const std::string& bytes) {
  // Written beside its name and renamed into place, so a failed run leaves no
  // half-written picture behind.
  const std::string temp = name + ".new";
  {
    std::ofstream out(temp, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + temp);
  }
  if (std::rename(temp.c_str(), name.c_str()) != 0)
    throw std::runtime_error("cannot rename " + temp);
}

int Usage() {
  std::cerr << "usage: make_logo [--check] [--report] [--preview FILE.png]"
               " [--preview-start FILE.png] [--scale N] SOURCE [Logo.kuv]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  bool check = false, report = false;
  int scale = 1;
  std::string preview, preview_start;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool more = i + 1 < argc;
    if (arg == "--check") {
      check = true;
    } else if (arg == "--report") {
      report = true;
    } else if (arg == "--preview" && more) {
      preview = argv[++i];
    } else if (arg == "--preview-start" && more) {
      preview_start = argv[++i];
    } else if (arg == "--scale" && more) {
      scale = std::atoi(argv[++i]);
      if (scale < 1 || scale > 16) return Usage();
    } else if (!arg.empty() && arg[0] == '-') {
      return Usage();
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty() || files.size() > 2) return Usage();
  try {
    std::ifstream in(files[0]);
    if (!in) throw std::runtime_error("cannot read the source");
    const Source source = Read(in);
    const Drawing drawing = Draw(source);
    if (!preview.empty()) Preview(source, drawing, true, scale, preview);
    if (!preview_start.empty()) Preview(source, drawing, false, scale, preview_start);
    if (check || report) {
      std::ostringstream table;
      const bool ok = Check(MemoryImage(source, drawing), drawing, table);
      if (report || !ok) std::cout << table.str();
      if (!ok) throw std::runtime_error("a stroke is not written out as the intro needs");
    }
    if (files.size() == 2) WriteFile(files[1], MemoryImage(source, drawing));
  } catch (const std::exception& e) {
    std::cerr << "make_logo: " << files[0] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
