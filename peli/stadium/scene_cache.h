// The parts of a frame that only scroll with the camera or seldom change,
// drawn once by the layers themselves and put back onto the page each frame
// with whole-row copies: the stand with its crowd, stairs and adverts as a
// strip three pages wide, the title bar, the wind meter. Each part is kept
// with what it shows (the details, the crowd's seed, the text) and drawn
// again when that changes; a view the copy could not show exactly (the
// crowd's wave, the layers' roundings disagreeing) is left to the layers.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "peli/stadium/scene_parts.h"

namespace vartola::peli::scene {

class Strips {
 public:
  Strips();
  // The stand's rows kRoofTop..kWallBottom onto the active page; false when
  // the layers must draw them.
  bool PutStand(Screen& screen, const Camera& camera, const SceneView& view);
  // The sky's rows down to the roof (without the masts); false when the
  // layers must draw them.
  bool PutSky(Screen& screen, const Camera& camera);
  // The field, rows kFieldTop to the bottom; false when the layers must draw it.
  bool PutField(Screen& screen, const Camera& camera, const SceneDetail& detail);
  void PutTitleBar(Screen& screen, const Text& title);
  void PutWindMeter(Screen& screen, double wind_mps);

 private:
  struct StandKey {
    int crowd = 0;
    bool adverts = false, stairs = false;
    int crowd_seed = 0;
    std::int64_t crowd_shift_px = 0;  // the seats' rounding against the rest
    bool operator==(const StandKey&) const = default;
  };
  struct StandStrip {
    std::vector<std::uint8_t> pixels;
    std::optional<StandKey> key;
    std::int64_t origin_px = 0;  // the place along the stand at column 0
    std::int64_t used = 0;       // the frame that last used it
  };
  void DrawStandStrip(StandStrip& strip, const StandKey& key, const SceneView& view);

  std::unique_ptr<Screen> pad_;  // where the parts are drawn
  // Two: a scrolling camera passes halves of a pixel, where the seats round
  // one pixel apart from the rest and need a strip of their own.
  std::array<StandStrip, 2> stand_;
  std::int64_t frame_ = 0;
  // The clouds twice, one pixel apart, for the dithered seam's two phases.
  std::array<std::vector<std::uint8_t>, 2> clouds_;
  std::optional<std::int64_t> clouds_origin_px_;
  std::vector<std::uint8_t> forest_;
  std::optional<std::int64_t> forest_origin_px_;
  std::vector<std::uint8_t> field_;  // the whole field, from behind the runway to past its end
  std::optional<int> field_marks_;
  std::map<int, std::vector<std::uint8_t>> numbers_;  // each on its grass, by its metres
  std::vector<std::uint8_t> title_bar_;
  std::optional<Text> title_;
  std::vector<std::uint8_t> wind_meter_;
  std::optional<double> wind_mps_;
};

}  // namespace vartola::peli::scene
