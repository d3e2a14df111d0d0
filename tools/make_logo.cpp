// make_logo: draws the title picture from its readable source and writes it
// as a memory-image file holding one image block.
//
//   make_logo SOURCE Logo.kuv [PREVIEW.png]
//
// The source (assets/logo.txt) is in screen coordinates. Each letter is an
// outline: its edge is a stroke of the trace colour, a closed chain that the
// intro's tracer walks pixel by pixel; inside it is the body colour, and its
// holes are a colour that stays black (or traced strokes of their own). The
// relief is the letter's shape again, shifted, in colours that come up with
// the late fade. Lines add the other parts.
#include <png.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Point {
  int x, y;
};
using Polygon = std::vector<Point>;

struct Shape {
  Polygon edge;
  std::vector<Polygon> holes;
  std::vector<bool> traced_holes;
};

struct Relief {
  int colour, dx, dy;
};

struct Source {
  int left = 55, top = 50, width = 0, height = 0;
  int stroke = 3, body = 5, hole = 4;
  std::vector<Relief> reliefs;
  std::vector<Shape> letters;
  std::vector<std::pair<int, Polygon>> lines;
};

[[noreturn]] void Bad(int line, const std::string& why) {
  throw std::runtime_error("line " + std::to_string(line) + ": " + why);
}

Polygon Points(std::istringstream& words, int line) {
  Polygon points;
  std::string word;
  while (words >> word) {
    if (word[0] == '#') break;
    int x, y;
    char comma;
    std::istringstream p(word);
    if (!(p >> x >> comma >> y) || comma != ',') Bad(line, "not a point: " + word);
    points.push_back({x, y});
  }
  if (points.size() < 2) Bad(line, "needs at least two points");
  return points;
}

Source Read(std::istream& in) {
  Source s;
  std::string text;
  for (int line = 1; std::getline(in, text); ++line) {
    std::istringstream words(text);
    std::string verb;
    if (!(words >> verb) || verb[0] == '#') continue;
    if (verb == "picture") {
      if (!(words >> s.left >> s.top >> s.width >> s.height)) Bad(line, "picture X Y W H");
    } else if (verb == "colours") {
      if (!(words >> s.stroke >> s.body >> s.hole)) Bad(line, "colours STROKE BODY HOLE");
    } else if (verb == "relief") {
      Relief r{};
      if (!(words >> r.colour >> r.dx >> r.dy)) Bad(line, "relief COLOUR DX DY");
      s.reliefs.push_back(r);
    } else if (verb == "letter") {
      std::string name;
      words >> name;
      s.letters.push_back({Points(words, line), {}, {}});
    } else if (verb == "hole" || verb == "traced-hole") {
      if (s.letters.empty()) Bad(line, "a hole before any letter");
      s.letters.back().holes.push_back(Points(words, line));
      s.letters.back().traced_holes.push_back(verb == "traced-hole");
    } else if (verb == "line") {
      int colour;
      if (!(words >> colour)) Bad(line, "line COLOUR POINTS");
      s.lines.push_back({colour, Points(words, line)});
    } else {
      Bad(line, "unknown: " + verb);
    }
  }
  if (s.width <= 0 || s.height <= 0) throw std::runtime_error("no picture size");
  return s;
}

// Screen-sized layers, so that the source's coordinates are used as they are.
constexpr int kW = 320, kH = 200;
using Layer = std::array<std::uint8_t, kW * kH>;

void Plot(Layer& layer, int x, int y, std::uint8_t v) {
  if (x >= 0 && x < kW && y >= 0 && y < kH) layer[y * kW + x] = v;
}

// The pixels of a straight line, both ends included (as the screen draws it).
void Line(Layer& layer, Point a, Point b, std::uint8_t v) {
  const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
  const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    Plot(layer, a.x, a.y, v);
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
}

void Loop(Layer& layer, const Polygon& p, std::uint8_t v) {
  for (std::size_t i = 0; i < p.size(); ++i) Line(layer, p[i], p[(i + 1) % p.size()], v);
}

// A closed edge and everything it encloses: what is not reached from the
// screen's border without crossing the edge.
Layer Inside(const Polygon& edge) {
  Layer wall{};
  Loop(wall, edge, 1);
  Layer outside{};
  std::vector<Point> stack;
  for (int x = 0; x < kW; ++x) stack.push_back({x, 0}), stack.push_back({x, kH - 1});
  for (int y = 0; y < kH; ++y) stack.push_back({0, y}), stack.push_back({kW - 1, y});
  while (!stack.empty()) {
    const Point p = stack.back();
    stack.pop_back();
    if (p.x < 0 || p.x >= kW || p.y < 0 || p.y >= kH) continue;
    const int i = p.y * kW + p.x;
    if (outside[i] || wall[i]) continue;
    outside[i] = 1;
    stack.push_back({p.x + 1, p.y});
    stack.push_back({p.x - 1, p.y});
    stack.push_back({p.x, p.y + 1});
    stack.push_back({p.x, p.y - 1});
  }
  Layer inside{};
  for (int i = 0; i < kW * kH; ++i) inside[i] = !outside[i];
  return inside;
}

void Paint(Layer& screen, const Layer& mask, std::uint8_t colour, int dx = 0, int dy = 0) {
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (mask[y * kW + x]) Plot(screen, x + dx, y + dy, colour);
    }
  }
}

Layer Draw(const Source& s) {
  Layer screen{};
  std::vector<Layer> shapes;
  for (const Shape& letter : s.letters) shapes.push_back(Inside(letter.edge));
  // The relief lies under everything, the farthest first.
  for (auto r = s.reliefs.rbegin(); r != s.reliefs.rend(); ++r) {
    for (const Layer& shape : shapes) Paint(screen, shape, r->colour, r->dx, r->dy);
  }
  for (std::size_t k = 0; k < s.letters.size(); ++k) {
    const Shape& letter = s.letters[k];
    Paint(screen, shapes[k], s.body);
    for (std::size_t h = 0; h < letter.holes.size(); ++h) {
      Paint(screen, Inside(letter.holes[h]), s.hole);
      if (letter.traced_holes[h]) Loop(screen, letter.holes[h], s.stroke);
    }
    Loop(screen, letter.edge, s.stroke);
  }
  for (const auto& [colour, points] : s.lines) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
      Line(screen, points[i], points[i + 1], static_cast<std::uint8_t>(colour));
    }
  }
  return screen;
}

void Put16(std::string& out, unsigned v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

// The memory-image file: 0xFD, segment, offset, length, then the image block.
std::string MemoryImage(const Source& s, const Layer& screen) {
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
          if (k < s.width && x < kW && y < kH && (screen[y * kW + x] >> plane & 1)) {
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

// A picture for people: colour 3 as the trace shows it (white), the others as
// they look once the fade has completed.
void Preview(const Source& s, const Layer& screen, const char* file) {
  static constexpr std::array<std::array<int, 3>, 16> kShown = {{
      {0, 0, 0},
      {25, 25, 25},
      {50, 50, 50},
      {63, 63, 63},
      {0, 0, 0},
      {30, 30, 30},
      {0, 0, 0},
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
  std::vector<png_byte> rgb;
  for (int y = 0; y < s.height; ++y) {
    for (int x = 0; x < s.width; ++x) {
      const auto& c = kShown[screen[(s.top + y) * kW + s.left + x] & 15];
      for (int v : c) rgb.push_back(static_cast<png_byte>((v * 255 + 31) / 63));
    }
  }
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(s.width);
  image.height = static_cast<png_uint_32>(s.height);
  image.format = PNG_FORMAT_RGB;
  if (!png_image_write_to_file(&image, file, 0, rgb.data(), 0, nullptr)) {
    throw std::runtime_error(std::string("cannot write ") + file);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: make_logo SOURCE Logo.kuv [PREVIEW.png]\n";
    return 2;
  }
  try {
    std::ifstream in(argv[1]);
    if (!in) throw std::runtime_error("cannot read the source");
    const Source source = Read(in);
    const Layer screen = Draw(source);
    const std::string file = MemoryImage(source, screen);
    // Written beside its name and renamed into place, so a failed run leaves
    // no half-written picture behind.
    const std::string temp = std::string(argv[2]) + ".new";
    {
      std::ofstream out(temp, std::ios::binary);
      out.write(file.data(), static_cast<std::streamsize>(file.size()));
      if (!out.flush()) throw std::runtime_error("cannot write " + temp);
    }
    if (std::rename(temp.c_str(), argv[2]) != 0) throw std::runtime_error("cannot rename " + temp);
    if (argc > 3) Preview(source, screen, argv[3]);
  } catch (const std::exception& e) {
    std::cerr << "make_logo: " << argv[1] << ": " << e.what() << '\n';
    return 1;
  }
  return 0;
}
