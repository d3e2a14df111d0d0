// compare-shot: does a screenshot of the window show exactly the picture of a
// headless snapshot? The window shows the picture at 4:3, letterboxed, scaled
// with nearest neighbours; each snapshot pixel is read back from the centre of
// the area it covers in the screenshot.
//
//   compare-shot WINDOW.png SNAPSHOT.png [--max-differing N]
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Picture {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
};

bool Load(const char* file, Picture& out) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, file)) {
    std::fprintf(stderr, "compare-shot: cannot read %s: %s\n", file, image.message);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  out.width = static_cast<int>(image.width);
  out.height = static_cast<int>(image.height);
  out.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, out.rgb.data(), 0, nullptr)) {
    std::fprintf(stderr, "compare-shot: cannot read %s: %s\n", file, image.message);
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: compare-shot WINDOW.png SNAPSHOT.png [--max-differing N]\n");
    return 2;
  }
  long allowed = 0;
  if (argc >= 5 && std::string(argv[3]) == "--max-differing") allowed = std::atol(argv[4]);
  Picture shot, snap;
  if (!Load(argv[1], shot) || !Load(argv[2], snap)) return 2;

  // The largest 4:3 area in the middle of the window.
  int w = shot.width, h = shot.height;
  if (w * 3 > h * 4) {
    w = h * 4 / 3;
  } else {
    h = w * 3 / 4;
  }
  const int left = (shot.width - w) / 2, top = (shot.height - h) / 2;

  long differing = 0;
  int first_x = -1, first_y = -1;
  for (int y = 0; y < snap.height; ++y) {
    const int sy = top + static_cast<int>((y + 0.5) * h / snap.height);
    for (int x = 0; x < snap.width; ++x) {
      const int sx = left + static_cast<int>((x + 0.5) * w / snap.width);
      const unsigned char* a = &shot.rgb[(std::size_t(sy) * shot.width + sx) * 3];
      const unsigned char* b = &snap.rgb[(std::size_t(y) * snap.width + x) * 3];
      if (a[0] != b[0] || a[1] != b[1] || a[2] != b[2]) {
        if (differing++ == 0) {
          first_x = x;
          first_y = y;
        }
      }
    }
  }
  std::printf("%ld of %d pixels differ (window %dx%d, picture %dx%d at %d,%d)\n", differing,
              snap.width * snap.height, shot.width, shot.height, w, h, left, top);
  if (differing > 0) std::printf("first difference at %d,%d\n", first_x, first_y);
  return differing <= allowed ? 0 : 1;
}
