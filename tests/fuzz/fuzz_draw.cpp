// Draw over any command text, from a start point taken from the first bytes
// (anywhere in the 16-bit range, mostly near the screen).
#include <string_view>

#include "shared/failure.h"
#include "shared/screen.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vartola;
  static Screen screen;
  static bool graphics = (screen.SetMode(7), true);
  (void)graphics;
  if (size < 4) return 0;
  const auto word = [&](int at) { return static_cast<std::int16_t>(data[at] | data[at + 1] << 8); };
  const bool near = !(data[0] & 1);
  const int x = near ? word(0) % 400 - 40 : word(0);
  const int y = near ? word(2) % 280 - 40 : word(2);
  try {
    screen.SetPixel(x, y, data[1] & 15);
    screen.Draw(std::string_view(reinterpret_cast<const char*>(data) + 4, size - 4));
  } catch (const Failure&) {
  }
  return 0;
}
