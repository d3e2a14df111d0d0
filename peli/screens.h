// The game's screens of text: the player card and the result over the
// stadium, and the whole screens of information, results, the top list and
// the check-code notice. They only read the state and draw on the active page.
#pragma once

#include <array>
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
  std::optional<int> seconds;    // the whole seconds left to start; none for the computer
  std::optional<Text> leader;    // "JOHDOSSA LIISA  84,12 M"
  bool hints = false;            // a person before his first valid throw: what the keys do
  bool practice_key = false;     // he may choose practice throws now
  bool practising = false;       // this is his practice card
  std::optional<int> record_cm;  // his own record of earlier competitions
  Opposition opposition = Opposition::Normal;  // the field of this competition
  bool record_watchable = false;               // K plays it again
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
  bool practice = false;
  std::optional<int> best_arc_deg;      // a practice throw's: the arc its wind asked for
  std::optional<int> over_line_tenths;  // a line foul's: how far over he came to a stop
  std::optional<int> would_have_cm;     // and what the throw would have measured
  bool operator==(const ResultPanel&) const = default;
};
// "29,4 M/S · 35° · RAJASTA 1,2 M".
Text ReleaseText(const ReleaseFacts& release);
// Where to let go, in two lines: he runs on after the release.
std::array<Text, 2> RunOnHint();
// A new own record is not told here: a competition left with ESC keeps none.
// The release of a throw that left the hand.
std::optional<ReleaseFacts> ReleaseOf(const ThrowRun& run);
ResultPanel ResultOf(const Competition& game);
void DrawResult(Screen& screen, const ResultPanel& result);

void DrawInformation(Screen& screen);
// Every text of the information screen, for the check that the font draws them.
std::vector<Text> InformationTexts();
// new_records: the people whose new own record was saved.
void DrawResults(Screen& screen, const Competition& game,
                 const std::vector<Text>& new_records = {});
// Lines over the results, one for each file that was not written, saying
// why; none when both were.
void DrawFileProblems(Screen& screen, const SaveReport& report);
// The list as it stands; without this competition's throws when they could
// not be entered, and said so.
// field: the competition's; away from NORMAALI the list says that the
// computer players' throws stayed off it.
void DrawTopList(Screen& screen, const SaveReport& report, Opposition field = Opposition::Normal);

// A person's throw of 80 m or more, with the code to send to the home page.
struct CodeNotice {
  Text name;
  int length_cm = 0;
  Text code;
};
// The check code as the notice writes it: in the text mode's 8x16 letters,
// whose W, V, X, 0, 8, B, 2 and Z read apart, each cell kCodeCellPx wide,
// its capitals' foot on the baseline.
inline constexpr int kCodeCellPx = 8;
inline constexpr int kCodeCapTopRow = 2, kCodeCapBottomRow = 11;  // of the 16 rows of a cell
void WriteCode(Screen& screen, int colour, std::string_view code, int x, int baseline);
// Ten to a page; page counts from 0.
inline constexpr std::size_t kNoticesPerPage = 10;
std::size_t NoticePages(const std::vector<CodeNotice>& notices);
void DrawCodeNotice(Screen& screen, const std::vector<CodeNotice>& notices, std::size_t page);

// The message of a players file that cannot be used.
enum class PlayersProblem { Missing, Unreadable, Damaged };
void DrawPlayersProblem(Screen& screen, PlayersProblem problem);

}  // namespace vartola::peli
