// The game's icon: a spear in flight over a green field under a blue sky and
// a sun, on a rounded square. The small sizes (16 and 24 pixels) are pixel
// drawings of their own, so that the spear stays a sharp line; the larger
// ones are drawn from shapes, the same shapes that the SVG holds. The window
// shows it, and the package installs it for the menus.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vartola {

struct IconPixel {
  std::uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const IconPixel&) const = default;
};

// The icon at size x size pixels (16 to 1024), rows from the top.
std::vector<IconPixel> DrawIcon(int size);

// The icon's shapes as an SVG document.
std::string IconSvg();

}  // namespace vartola
