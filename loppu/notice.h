// The freeware notice of the end screen, in the order it is drawn on every
// frame: the heading, its underline, the four lines of the notice, the home
// page and the pointer to the manual viewer.
#pragma once

#include <array>
#include <string_view>

#include "shared/game_texts.h"

namespace vartola {

// One text of the notice. A centred text gets pen x = 160 - advance * length / 2;
// pen y is the scroll position plus dy.
struct NoticeLine {
  std::string_view text;
  bool centred;
  float pen_x;
  float dy;
};

// "\x8E" is Ä, which the vector font draws with a glyph of its own.
// The heading's strokes are 165 pixels wide; from x 72 they stand on the
// underline (x 70 to 239) with 2 pixels to spare on the left and 3 on the right.
inline constexpr NoticeLine kNoticeHeading = {"VARTOLA 2000 ON FREEWARE", false, 72, 200};

// The heading's underline, drawn right after it.
struct NoticeUnderline {
  float x1, x2, dy;
};
inline constexpr NoticeUnderline kNoticeUnderline = {70, 239, 202};

inline constexpr std::array<NoticeLine, 7> kNoticeBody = {{
    {"PELI ON T\x8EYSIN ILMAINEN.", true, 0, 220},
    {"SIT\x8E SAA VAPAASTI KOPIOIDA", true, 0, 230},
    {"JA JAKAA EDELLEEN.", true, 0, 240},
    {"LEVIT\x8E PELI\x8E KAVEREILLESI!", true, 0, 250},
    {"VIRALLINEN VARTOLA 2000 SIVU:", false, 55, 300},
    {kHomePageLine, false, 52, 310},
    {"KATSO DEZ.EDO SAADAKSESI LIS\x8E\x8E TIETOA.", false, 25, 360},
}};

}  // namespace vartola
