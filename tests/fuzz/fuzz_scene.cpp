// The stadium over any view: every number taken from the input's bytes, as
// often near the picture as anywhere in the range of a double (infinities
// and NaNs too). Drawing must never raise and never leave the active page.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "peli/stadium/stadium.h"
#include "shared/failure.h"
#include "shared/screen.h"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
  std::uint64_t Word() {
    std::uint64_t w = 0;
    for (int i = 0; i < 8; ++i) w = w << 8 | Byte();
    return w;
  }
  // Half the time a small value near the picture, else any double's bits.
  double Real(double scale) {
    if (Byte() & 1) return static_cast<std::int16_t>(Word() & 0xFFFF) * scale / 32768.0;
    const std::uint64_t bits = Word();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  int Int() { return static_cast<int>(static_cast<std::uint32_t>(Word())); }
  std::string Rest() {
    std::string s(reinterpret_cast<const char*>(data_) + at_, size_ - at_);
    at_ = size_;
    return s;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace vartola;
  using namespace vartola::peli;
  static Screen screen;
  static bool graphics = (screen.SetMode(7, 3, 0), true);
  (void)graphics;
  Bytes in(data, size);
  SceneView view;
  const std::uint8_t shown = in.Byte();
  view.camera_x_m = in.Real(150);
  view.thrower_x_m = in.Real(150);
  view.pose = static_cast<ThrowerPose>(in.Byte() % 7);
  view.pose_ticks = in.Int();
  view.spear = static_cast<SpearState>(in.Byte() % 4);
  view.spear_x_m = in.Real(150);
  view.spear_y_m = in.Real(40);
  view.spear_tilt_deg = in.Real(180);
  if (shown & 1) view.arc_deg = in.Real(120);
  if (shown & 2) view.landing_mark_m = in.Real(150);
  if (shown & 4) view.wind_mps = in.Real(10);
  if (shown & 8) view.frames_per_second = in.Int();
  if (shown & 16) view.crowd_wave_ticks = in.Int();
  view.detail.runway_marks = static_cast<std::int8_t>(in.Byte());
  view.detail.crowd = static_cast<std::int8_t>(in.Byte());
  const std::uint8_t flags = in.Byte();
  view.detail.adverts = flags & 1;
  view.detail.stairs = flags & 2;
  view.crowd_seed = in.Int();
  const std::string text = in.Rest();
  if (shown & 32) view.title = text.substr(0, text.size() / 2);
  if (shown & 64) view.notice = text.substr(text.size() / 2);
  try {
    Stadium().Draw(screen, view);
  } catch (const Failure&) {
    std::abort();  // the scene clips everything itself
  }
  // Only the active page is drawn on.
  for (int page = 0; page < Screen::kPages; ++page) {
    if (page == 3) continue;
    for (std::uint8_t pixel : screen.page(page)) {
      if (pixel != 0) std::abort();
    }
  }
  return 0;
}
