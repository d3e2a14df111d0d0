// make_icon: the game's icon for the menus, at each size asked for, and as SVG.
//
//   make_icon OUT_DIR SIZE...
//
// Writes OUT_DIR/vartola-SIZE.png (RGBA) for each size and OUT_DIR/vartola.svg.
#include <png.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "host/window_icon.h"

namespace fs = std::filesystem;

namespace {

// Hands the pixels to libpng as raw memory, so each IconPixel must be four bytes in the order R,
// G, B, A, and the vector must hold size * size of them. The row stride of 0 means rows follow
// each other without padding.
void WritePng(const fs::path& file, const std::vector<vartola::IconPixel>& pixels, int size) {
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
  if (argc < 3) {
    std::cerr << "usage: make_icon OUT_DIR SIZE...\n";
    return 2;
  }
  try {
    const fs::path out = argv[1];
    fs::create_directories(out);
    for (int i = 2; i < argc; ++i) {
      // A word that is no number makes stoi throw, which ends the run with status 1; PNGs of the
      // sizes before it stay written.
      const int size = std::stoi(argv[i]);
      WritePng(out / ("vartola-" + std::to_string(size) + ".png"), vartola::DrawIcon(size), size);
    }
    std::ofstream svg(out / "vartola.svg", std::ios::binary);
    svg << vartola::IconSvg();
    // Flushing here brings out a failed open or write, which the stream's destructor would pass
    // over silently.
    if (!svg.flush()) throw std::runtime_error((out / "vartola.svg").string() + ": not written");
  } catch (const std::exception& e) {
    std::cerr << "make_icon: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
