// The game's screens of text: the player card and the result over the
// stadium, and the whole screens of information, results, the top list and
// the check-code notice. They only read the state and draw on the active page.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "peli/files/saving.h"
#include "peli/files/top_list.h"
#include "peli/model/competition.h"
#include "shared/screen.h"

namespace vartola::peli {

// A line of the vector font in a colour from a pen position on the baseline.
void Write(Screen& screen, int colour, std::string_view text, double x, double y,
           double advance = 7);
void WriteCentred(Screen& screen, int colour, std::string_view text, double y, double advance = 7);

// "84,12  X  -": a player's throws of the three rounds so far.
Text ThrowsText(const Attempts& attempts);
// A player's name as the screens show it: a computer player's with his number.
Text ShownName(const Competitor& c);

// The player card over the stadium while a thrower gets ready.
struct PlayerCard {
  int round = 0;  // 0 to 2
  Text name;
  int country = 0;
  Attempts attempts;
  std::optional<int> seconds;     // the whole seconds left to start; none for the computer
  std::optional<Text> leader;     // "KÄRJESSÄ LIISA  84,12 M"
  bool hints = false;             // a person before his first valid throw: what the keys do
  bool practice_key = false;      // he may choose practice throws now
  bool practising = false;        // this is his practice card
  std::optional<int> record_cm;   // his own record of earlier competitions
  bool record_watchable = false;  // K plays it again
  bool operator==(const PlayerCard&) const = default;
};
PlayerCard CardOf(const Competition& game, std::optional<int> record_cm = std::nullopt);
void DrawPlayerCard(Screen& screen, const PlayerCard& card);

// The throw just ended, over the stadium.
struct ReleaseFacts {
  int speed_tenths_mps = 0;
  int angle_deg = 0;
  int behind_tenths_m = 0;  // how far behind the line the spear left the hand
  bool operator==(const ReleaseFacts&) const = default;
};
struct ResultPanel {
  Text name;
  Attempt attempt;
  std::optional<ReleaseFacts> release;  // when the spear left the hand
  bool new_record = false;              // a person's longest ever here, so far
  bool operator==(const ResultPanel&) const = default;
};
// "29,4 M/S · 35° · RAJASTA 1,2 M".
Text ReleaseText(const ReleaseFacts& release);
// record_cm: the thrower's own record of earlier competitions.
ResultPanel ResultOf(const Competition& game, std::optional<int> record_cm = std::nullopt);
void DrawResult(Screen& screen, const ResultPanel& result);

void DrawInformation(Screen& screen);
// new_records: the people whose new own record was saved.
void DrawResults(Screen& screen, const Competition& game,
                 const std::vector<Text>& new_records = {});
// Lines over the results, one for each file that was not written, saying
// why; none when both were.
void DrawFileProblems(Screen& screen, const SaveReport& report);
// The list as it stands; without this competition's throws when they could
// not be entered, and said so.
void DrawTopList(Screen& screen, const SaveReport& report);

// A person's throw of 80 m or more, with the code to send to the home page.
struct CodeNotice {
  Text name;
  int length_cm = 0;
  Text code;
};
// Ten to a page; page counts from 0.
inline constexpr std::size_t kNoticesPerPage = 10;
std::size_t NoticePages(const std::vector<CodeNotice>& notices);
void DrawCodeNotice(Screen& screen, const std::vector<CodeNotice>& notices, std::size_t page);

// The message of a players file that cannot be used.
enum class PlayersProblem { Missing, Unreadable, Damaged };
void DrawPlayersProblem(Screen& screen, PlayersProblem problem);

}  // namespace vartola::peli
