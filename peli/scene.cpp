// A first stand-in for the stadium: sky, grass and the foul line.
#include "peli/scene.h"

#include <cmath>
#include <numbers>

namespace vartola::peli {

void DrawScene(Screen& screen, const SceneView& view) {
  constexpr double kPixelsPerMetre = 4;
  screen.DrawLine(0, 0, 319, 139, 9, 0xFFFF, Shape::FilledBox);
  screen.DrawLine(0, 140, 319, 199, 2, 0xFFFF, Shape::FilledBox);
  // The foul line is at 0 m and the camera's point at column 160: with the camera at 10 m, the
  // line falls on column 120.
  const double line_x = 160 + (0 - view.camera_x_m) * kPixelsPerMetre;
  if (line_x >= 0 && line_x <= 319) screen.DrawLine(line_x, 140, line_x, 150, 15);
  const double thrower_x = 160 + (view.thrower_x_m - view.camera_x_m) * kPixelsPerMetre;
  if (thrower_x >= 0 && thrower_x <= 319) screen.DrawLine(thrower_x, 132, thrower_x, 139, 14);
  if (view.spear != SpearState::InHand) {
    const double x = 160 + (view.spear_x_m - view.camera_x_m) * kPixelsPerMetre;
    const double y = 140 - view.spear_y_m * kPixelsPerMetre;
    const double t = view.spear_tilt_deg * std::numbers::pi / 180;
    const double dx = std::cos(t) * 5, dy = std::sin(t) * 5;
    // The spear reaches five pixels each way from its middle, so this margin keeps both ends on
    // the page. Rows grow downwards, hence the opposite signs of dy.
    if (x > 5 && x < 314 && y > 5 && y < 194) screen.DrawLine(x - dx, y + dy, x + dx, y - dy, 15);
  }
}

}  // namespace vartola::peli
