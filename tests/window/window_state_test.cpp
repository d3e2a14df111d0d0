// The window's state handed to the next program: its text both ways, and
// anything else refused (the next window then opens as a first one does).
#include "host/sdl/window_state.h"

#include <gtest/gtest.h>

namespace vartola {
namespace {

TEST(WindowState, TextBothWays) {
  for (const WindowState state : {WindowState{960, 720, false}, WindowState{1280, 800, true},
                                  WindowState{64, 16384, false}}) {
    const std::string text = WindowStateText(state);
    EXPECT_EQ(ParseWindowState(text), state) << text;
  }
  EXPECT_EQ(WindowStateText({500, 400, true}), "500x400 full");
}

TEST(WindowState, OthersAreRefused) {
  for (const char* text : {"", "x", "960", "960x", "x720", "960x720 ", " 960x720", "960X720",
                           "960x720 Full", "63x720", "960x16385", "-960x720", "9x9x9",
                           "960x720full", "99999999999999999999x720"}) {
    EXPECT_FALSE(ParseWindowState(text)) << "'" << text << "'";
  }
}

}  // namespace
}  // namespace vartola
