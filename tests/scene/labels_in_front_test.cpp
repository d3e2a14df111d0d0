// What must always be readable over the stadium: a setting's word stands over
// the player card too, and the field's distance numbers show whole or not at
// all, however the camera stands.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "peli/frame.h"
#include "tests/scene/scene_support.h"

namespace vartola::peli {
namespace {

using testing::ContainsText;
using testing::CountOf;
using testing::Rect;

TEST(LabelsInFront, ASettingsWordStandsOverThePlayerCard) {
  Frame frame;
  frame.card = PlayerCard{};
  frame.card->name = "MATTI";
  frame.card->seconds = 20;
  frame.view.notice = "KATSOMO: PUOLIKAS";
  Screen screen;
  screen.SetMode(7, 0, 1);
  Stadium stadium;
  DrawFrame(screen, stadium, frame);
  EXPECT_TRUE(ContainsText(screen, *frame.view.notice, kWhite, {0, 90, 319, 110}));
  // The frame rate, over the card's corner and the title alike.
  frame.view.frames_per_second = 70;
  frame.view.title = "KIERROS 1/3  MATTI";
  DrawFrame(screen, stadium, frame);
  EXPECT_TRUE(ContainsText(screen, "70", kYellow, {280, 0, 319, 10}));
}

TEST(LabelsInFront, FieldNumbersShowWholeOrNotAtAll) {
  using namespace stadium;
  // Each number's white pixels when drawn whole, in the middle of a page.
  const auto whole = [](const std::string& text) {
    Screen pad;
    pad.SetMode(7, 0, 1);
    Canvas canvas(pad);
    DrawFieldNumber(canvas, std::stoi(text), 100);
    return CountOf(pad, {0, kNumbersTop, 319, kNumbersBottom}, kWhite);
  };
  int cut = 0, shown = 0, hidden = 0;
  for (double camera_m = -20; camera_m <= 130; camera_m += 0.1) {
    SceneView view;
    view.camera_x_m = camera_m;
    const auto screen = testing::Drawn(view);
    const Camera camera(camera_m);
    for (int x_m = 10; x_m <= 120; x_m += 10) {
      const std::string text = std::to_string(x_m);
      const double pen = camera.ScreenX(x_m) - Canvas::TextWidth(text) / 2;
      const int left = static_cast<int>(std::round(pen)) - 1;
      const int right = left + static_cast<int>(Canvas::TextWidth(text)) + 2;
      if (right < 0 || left > 319) continue;
      const Rect box{std::max(left, 0), kNumbersTop, std::min(right, 319), kNumbersBottom};
      const int white = CountOf(*screen, box, kWhite);
      if (white != 0 && white != whole(text)) {
        ++cut;
        ADD_FAILURE() << text << " cut at camera " << camera_m << ": " << white;
      }
      ++(white ? shown : hidden);
    }
    if (cut > 5) break;
  }
  EXPECT_EQ(cut, 0);
  EXPECT_GT(shown, 1000);
  EXPECT_GT(hidden, 10);  // the ones at the edges
}

}  // namespace
}  // namespace vartola::peli
