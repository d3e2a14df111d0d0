/*
 * Draws the competition's pages and the panels laid over the stadium. CardOf and ResultOf first
 * copy what is needed out of a Competition into plain structs, and DrawPlayerCard and DrawResult
 * then work from those alone. Both gather their changing lines before drawing, because the panel's
 * height depends on how many there are. Nearly all letters go through Write, while WriteCode draws
 * its own from a bitmap font. A full page begins by painting over everything, so whatever is laid
 * on top, such as DrawFileProblems, has to be drawn after it.
 */
#include "peli/screens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "host/font/vga_font.h"
#include "peli/files/settings.h"
#include "peli/keys.h"
#include "peli/marked_text.h"
#include "shared/data_files.h"
#include "shared/game_texts.h"
#include "shared/vector_text.h"
#include "shared/version.h"

namespace vartola::peli {

namespace {

// The texts hold code page 437 bytes: \x8E is Ä and \x99 is Ö. A hex escape swallows every hex
// digit after it, so a digit or a letter from A to F straight after one needs the literal split in
// two.
constexpr std::string_view kPressAKey = "PAINA JOTAIN N\x8EPP\x8EINT\x8E.";

// The frame lies on the outermost pixels of the same rectangle, so the fill has to come first.
void Panel(Screen& screen, int x1, int y1, int x2, int y2) {
  screen.FillBox(x1, y1, x2, y2, kBlue);
  screen.DrawLine(x1, y1, x2, y2, kWhite, 0xFFFF, Shape::Box);
}

void Background(Screen& screen) {
  screen.FillBox(0, 0, 319, 199, kBlue);
  screen.DrawLine(0, 0, 319, 199, kLightGrey, 0xFFFF, Shape::Box);
}

// The length is read only after valid() has said yes; a foul shows as X.
Text AttemptText(const Attempt& a) {
  return a.valid() ? MetresText(*a.length_cm) : Text("X");
}

Text BestText(const Attempts& attempts) {
  const auto best = BestCm(attempts);
  return best ? LengthText(*best) : Text("-");
}

// The number is used as an index without a check, so it must be a place in kCountryList.
Text CountryName(int country) {
  return Text(kCountryList[static_cast<std::size_t>(country)]);
}

// "29,4" of a number of tenths.
Text TenthsText(int tenths) {
  // Meant for zero and up: -5 would come out as "0,-5". ReleaseText therefore clamps its distance
  // before calling this.
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

// How far he runs on after the release at full speed, in tenths of a metre.
const int kRunOnTenths = int(std::lround(ThrowingModel().stop_distance_m * 10));

}  // namespace

// WalkMarked splits the text and calls back with runs of letters, each with its own start and
// colour, and with single dots, whose row is relative to y. The same advance goes to the walk and
// to the pen; if they differed, later runs would not start where the earlier ones end.
void Write(Screen& screen, int colour, std::string_view text, double x, double y, double advance) {
  WalkMarked(
      text, x, advance, colour,
      [&](std::string_view run, double at, int c) {
        // VectorText takes its colour as a string, so 14 becomes "C14".
        std::string prefix = "C";
        prefix += std::to_string(c);
        Pen pen;
        pen.advance = float(advance);
        pen.Say(VectorText(screen, prefix), run, float(at), float(y));
      },
      [&](double px, int dy, int c) { screen.FillBox(px, y + dy, px, y + dy, c); });
}

void WriteCentred(Screen& screen, int colour, std::string_view text, double y, double advance) {
  // The width is reckoned from MarkedLength and not from text.size(), with the same advance that
  // Write then uses; otherwise the line would sit off centre.
  Write(screen, colour, text, CentredPenX(MarkedLength(text), float(advance)), y, advance);
}

Text ShownName(const Competitor& c) {
  return c.computer ? ComputerName(c.player.name, c.computer_number) : c.player.name;
}

Text ThrowsText(const Attempts& attempts) {
  Text text;
  // Runs over the rounds, not the attempts, so a throw still to come holds its place with a dash:
  // one foul in three rounds gives "X  -  -".
  for (int r = 0; r < kRounds; ++r) {
    if (r) text += "  ";
    text += r < int(attempts.size()) ? AttemptText(attempts[r]) : Text("-");
  }
  return text;
}

// Fills the card for whoever is in turn. For a computer player the hints, keys, record and seconds
// stay unset, and DrawPlayerCard takes the missing seconds as the computer's turn.
// record_watchable is not filled here, so the offer of the K key must be set by the caller.
PlayerCard CardOf(const Competition& game, std::optional<int> record_cm) {
  const Competitor& c = game.thrower_player();
  PlayerCard card;
  card.round = game.round();
  card.name = ShownName(c);
  card.country = c.player.country;
  card.attempts = c.attempts;
  card.opposition = game.opposition();
  if (!c.computer) {
    // The hints stay until the player has a best throw to show.
    card.hints = !BestCm(c.attempts);
    card.practice_key = game.can_practise();
    card.practising = game.practising();
    card.record_cm = record_cm;
    if (!card.practising) {
      // Rounded up, so the last second shows as 1 until its final tick is gone, and 0 means that
      // no time is left.
      card.seconds = (game.ready_ticks_left() + kTicksPerSecond - 1) / kTicksPerSecond;
    }
  }
  if (const auto leader = game.leader()) {
    const Competitor& l = game.competitor(*leader);
    // Relies on a leader having a best length, since the result of BestCm is used unchecked here.
    card.leader = "JOHDOSSA " + ShownName(l) + "  " + LengthText(*BestCm(l.attempts));
  }
  return card;
}

namespace {

// A line of a panel: its colour, its text and its letters' advance.
struct PanelLine {
  int colour;
  Text text;
  double advance = 7;
};

// What the field's strength is called, as F9 names it.
Text OppositionWord(Opposition opposition) {
  // Both lookups go by enum value, so the rows of kSettingTable must follow the order of Setting,
  // and this row's words the order of Opposition.
  return Text(kSettingTable[static_cast<int>(Setting::Opposition)]
                  .words[static_cast<std::size_t>(opposition)]);
}

}  // namespace

void DrawPlayerCard(Screen& screen, const PlayerCard& card) {
  // The lines below the throws come and go: the card grows to hold them.
  std::vector<PanelLine> lines;
  if (card.record_cm)
    lines.push_back({kLightGreen, "OMA ENN\x8ETYS " + LengthText(*card.record_cm) +
                                      (card.record_watchable ? "  K KATSO" : "")});
  // Only one of these three groups is shown. Practice comes first, so the hints are hidden during
  // it even when the player has no best throw.
  if (card.practising) {
    lines.push_back({kYellow, "HARJOITUSHEITOT"});
    lines.push_back({kWhite, "NE EIV\x8ET LASKE."});
    lines.push_back({kLightCyan, "ENTER: KILPAILUUN"});
  } else if (card.hints) {
    // The three presses, and where to let go: he runs on after the release.
    lines.push_back({kWhite, "V\x8ELILY\x99NTI: VAUHTI, KAARI, HEITTO", 6});
    for (const Text& hint : RunOnHint()) lines.push_back({kWhite, hint, 6});
    lines.push_back({kLightGrey, card.practice_key ? "F1 OHJE   H HARJOITUS" : "F1 OHJE"});
  } else if (card.practice_key) {
    lines.push_back({kLightGrey, "H HARJOITUS"});
  }
  // The leader's line, then these, then the time.
  constexpr int kFirstLine = 124, kLinePitch = 11;
  // The time line is counted too, except in practice, where it is not drawn. With the record and
  // the four hint lines, count is 6 and the panel ends at 124 + 55 + 6 = 185.
  const int count = int(lines.size()) + (card.practising ? 0 : 1);
  Panel(screen, 56, 30, 264, kFirstLine + kLinePitch * (count - 1) + 6);
  Write(screen, kYellow,
        "KIERROS " + std::to_string(card.round + 1) + " / " + std::to_string(kRounds), 66, 44);
  const Text field = "VASTUS " + OppositionWord(card.opposition);
  // Set flush right against column 256 at six pixels a letter: twelve letters start at 184. Plain
  // size() will do because the text carries no marks.
  Write(screen, kLightGrey, field, 256 - 6 * double(field.size()), 44, 6);
  WriteCentred(screen, kWhite, card.name, 60);
  WriteCentred(screen, kLightGrey, CountryName(card.country), 72);
  Write(screen, kLightGrey, "HEITOT:", 82, 88);
  Write(screen, kWhite, ThrowsText(card.attempts), 138, 88);
  Write(screen, kLightGrey, "PARAS:", 82, 100);
  Write(screen, kWhite, BestText(card.attempts), 138, 100);
  // The leader's best, in narrower letters when a long name needs them.
  if (card.leader) {
    // The line may take 200 pixels of the panel's width. Thirty cells would need 210 at seven
    // pixels, so they are written at six, which takes 180.
    const int cells = MarkedLength(*card.leader);
    const double advance = cells * 7 <= 200 ? 7 : cells * 6 <= 200 ? 6 : 5;
    WriteCentred(screen, kLightGrey, *card.leader, 112, advance);
  }
  int y = kFirstLine;
  for (const PanelLine& line : lines) {
    WriteCentred(screen, line.colour, line.text, y, line.advance);
    y += kLinePitch;
  }
  // Must come before the test of seconds: a human in practice has none either, and would be
  // announced as the computer's throw. y now stands on the row left for the time line.
  if (card.practising) return;
  if (!card.seconds) {
    WriteCentred(screen, kLightCyan, "TIETOKONE HEITT\x8E\x8E", y);
  } else {
    const int seconds = *card.seconds;
    const int colour = seconds <= 5 ? kLightRed : kLightCyan;
    WriteCentred(screen, colour, "V\x8ELILY\x99NTI  AIKAA " + std::to_string(seconds) + " S", y);
  }
}

// Shared by the player card and the result of an overstepped throw. The distance comes from the
// throwing model, so the advice follows the model when its stopping distance changes.
std::array<Text, 2> RunOnHint() {
  return {"HEIT\x8E YLI " + TenthsText(kRunOnTenths) + " M ENNEN RAJAA",
          "(JUOKSET HEITON J\x8ELKEEN)"};
}

// Gives nothing when the run has no flight, and the panel then leaves out its release line.
// Positions before the foul line are negative, so the sign is turned: a release at -3.2 m becomes
// 32 tenths behind the line.
std::optional<ReleaseFacts> ReleaseOf(const ThrowRun& run) {
  if (!run.flight()) return std::nullopt;
  return ReleaseFacts{int(std::lround(run.release_speed_mps() * 10)),
                      int(std::lround(run.arc_deg())), int(std::lround(-run.release_x_m() * 10))};
}

ResultPanel ResultOf(const Competition& game) {
  const Competitor& c = game.thrower_player();
  ResultPanel panel;
  panel.name = ShownName(c);
  panel.attempt = game.last_attempt();
  const ThrowRun* run = game.run();
  // There may be no run to ask, and the panel is then shown without release facts.
  if (run) panel.release = ReleaseOf(*run);
  panel.practice = game.practising();
  panel.best_arc_deg = game.practice_best_arc_deg();
  // Rounded up to a tenth: 0.32 m over gives 4. The small subtraction keeps a rounding error just
  // above a whole tenth from adding one more, and the lower bound of 1 keeps a foul from reading
  // as 0,0 M.
  if (const auto over = game.over_line_m()) {
    // At least the tenth he was over by.
    panel.over_line_tenths = std::max(1, int(std::ceil(*over * 10 - 1e-9)));
  }
  panel.would_have_cm = game.would_have_cm();
  return panel;
}

Text ReleaseText(const ReleaseFacts& r) {
  return TenthsText(r.speed_tenths_mps) + " M/S " + kMiddleDot + " " + std::to_string(r.angle_deg) +
         kDegreeSign + " " + kMiddleDot + " RAJASTA " + TenthsText(std::max(r.behind_tenths_m, 0)) +
         " M";
}

void DrawResult(Screen& screen, const ResultPanel& result) {
  const Attempt& a = result.attempt;
  // Below the length and the release: what the throw teaches.
  std::vector<PanelLine> lines;
  // Only an overstepped throw gets the distance, the length it would have had where that is known,
  // and the run-on advice.
  if (result.over_line_tenths) {
    lines.push_back({kWhite, "YLI RAJAN " + TenthsText(*result.over_line_tenths) + " M", 6});
    if (result.would_have_cm) {
      lines.push_back({kWhite, "HEITTO OLISI OLLUT " + LengthText(*result.would_have_cm), 6});
    }
    for (const Text& hint : RunOnHint()) lines.push_back({kLightGrey, hint, 6});
  }
  if (result.best_arc_deg) {
    lines.push_back(
        {kLightGreen,
         "PARAS KAARI T\x8EH\x8EN TUULEEN " + std::to_string(*result.best_arc_deg) + kDegreeSign,
         6});
  }
  // The panel ends six pixels below the last baseline. With a release and four lines, the lines
  // start at 90 and end at 126, and the panel ends at 84 + 48 = 132. The starting rows 90 and 76
  // further down must move together with 84 and 70.
  const int below = (result.release ? 84 : 70) + 12 * int(lines.size());
  Panel(screen, 56, 34, 264, below);
  WriteCentred(screen, kWhite, result.practice ? result.name + "  (HARJOITUS)" : result.name, 46);
  if (a.valid()) {
    WriteCentred(screen, kYellow, LengthText(*a.length_cm), 62);
  } else {
    WriteCentred(screen, kLightRed, "X  " + Text(FoulText(a.foul)), 62);
  }
  // How the spear left the hand: what to change for the next throw.
  if (result.release) WriteCentred(screen, kLightCyan, ReleaseText(*result.release), 76, 6);
  double y = result.release ? 90 : 76;
  for (const PanelLine& line : lines) {
    WriteCentred(screen, line.colour, line.text, y, line.advance);
    y += 12;
  }
}

namespace {

// The information screen: a key and what it does, some across the page,
// the others two to a row.
struct KeyHelp {
  Text key, what;
};
// The page's contents apart from their places, so that InformationTexts and DrawInformation work
// from the same words. The three key lists are drawn in this order, with the rules last.
struct InformationPage {
  std::vector<KeyHelp> wide, paired, wide_after;
  std::vector<Text> rules;
};

InformationPage Information() {
  const auto f_key = [](int n) { return std::string(1, 'F').append(std::to_string(n)); };
  InformationPage page;
  page.wide = {
      {"V\x8ELILY\x99NTI", "VAUHTI, KAARI JA HEITTO"},
      {"V\x8ELILY\x99NTI TAI ENTER", "TIETOKONEEN VUORO HETI"},
  };
  page.paired = {{Text(1, kPracticeKey), "HARJOITUS (KIERROS 1)"},
                 {f_key(kInformationKey), "T\x8EM\x8E TIETORUUTU"}};
  for (const SettingInfo& info : kSettingTable) {
    // This setting's help gets a full-width row in wide_after instead. The other settings come
    // straight from the table, so a new one appears here by itself.
    if (info.setting == Setting::Opposition) continue;
    page.paired.push_back({f_key(info.function_key), Text(info.help)});
  }
  page.paired.push_back({f_key(kFrameRateKey), "KUVANOPEUS"});
  page.paired.push_back({"ESC", "LOPETUS"});
  const SettingInfo& field = kSettingTable[static_cast<int>(Setting::Opposition)];
  page.wide_after = {
      {f_key(field.function_key), Text(field.help)},
      {"PELIOHJAIN", "A V\x8ELILY\x99NTI, B ESC"},  // a gamepad's buttons
  };
  // How a throw goes, the arc, the wind and the line first: what a newcomer asks.
  page.rules = {
      "V\x8ELILY\x99NTI KOLMESTI: VAUHTI, KAARI JA HEITTO.",
      "KAARI NOUSEE, KUNNES HEIT\x8ET. TYYNESS\x8E PARAS KULMA",
      "ON NOIN 35 ASTETTA. TUULI J\x8E\x8ETYY VAUHDIN ALKAESSA:",
      "VASTATUULEEN MATALAMPI, MY\x99T\x8ETUULEEN KORKEAMPI.",
      "HEITON J\x8ELKEEN JUOKSET VIEL\x8E " + TenthsText(kRunOnTenths) + " M: HEIT\x8E AJOISSA.",
      "RAJAN YLITYS ENNEN ALASTULOA ON VIRHE, SAMOIN",
      "HEITTO, JOSSA K\x8ERKI EI OSU MAAHAN ENSIN.",
      "KOLME KIERROSTA, PARAS RATKAISEE. AIKAA " + std::to_string(kReadyTicks / kTicksPerSecond) +
          " S.",
      "TIETOKONEPELAAJAN NUMERO ON VIHRE\x8E.",
  };
  return page;
}

}  // namespace

// Collects the key prompt, the keys with their explanations, and the rules, without needing a
// screen. The title with the version number is not among them.
std::vector<Text> InformationTexts() {
  const InformationPage page = Information();
  std::vector<Text> texts = {Text(kPressAKey)};
  for (const auto* list : {&page.wide, &page.paired, &page.wide_after}) {
    for (const KeyHelp& k : *list) {
      texts.push_back(k.key);
      texts.push_back(k.what);
    }
  }
  texts.insert(texts.end(), page.rules.begin(), page.rules.end());
  return texts;
}

void DrawInformation(Screen& screen) {
  // Nine pixels a line: the dots of Ä and Ö stay clear of the line above.
  constexpr double kPitch = 9, kAdvance = 6;
  const InformationPage page = Information();
  Background(screen);
  WriteCentred(screen, kYellow, "VARTOLA 2000  VERSIO " + Text(kVersion), 12);
  double y = 25;
  // Moves the shared y on for each row, so what is drawn next starts below however many keys there
  // were.
  const auto wide = [&](const std::vector<KeyHelp>& keys) {
    for (const KeyHelp& k : keys) {
      Write(screen, kLightCyan, k.key, 12, y, kAdvance);
      Write(screen, kWhite, k.what, 142, y, kAdvance);
      y += kPitch;
    }
  };
  wide(page.wide);
  for (std::size_t k = 0; k < page.paired.size(); ++k) {
    const double x = k % 2 == 0 ? 12 : 174;
    Write(screen, kLightCyan, page.paired[k].key, x, y, kAdvance);
    Write(screen, kWhite, page.paired[k].what, x + 22, y, kAdvance);
    // The row ends after the right-hand key, or after the last one when their number is odd;
    // without the second test the next block would be written over that lone key.
    if (k % 2 == 1 || k + 1 == page.paired.size()) y += kPitch;
  }
  wide(page.wide_after);
  y += 5;
  for (std::size_t k = 0; k < page.rules.size(); ++k) {
    // The first five rules, on how to throw, are white and the rest grey. The split goes by
    // position, so adding or moving a rule means checking this number.
    Write(screen, k < 5 ? kWhite : kLightGrey, page.rules[k], 10, y, kAdvance);
    y += kPitch;
  }
  WriteCentred(screen, kYellow, kPressAKey, 195);
}

// Lists the players by the places that Places gives for all their attempts, two lines to each.
// new_records holds plain player names, not the shown ones, and is matched against humans only, so
// a computer player of the same name gets no record mark.
void DrawResults(Screen& screen, const Competition& game, const std::vector<Text>& new_records) {
  const auto places = Places(game.AllAttempts());
  Background(screen);
  WriteCentred(screen, kYellow, "TULOKSET", 20);
  Write(screen, kLightGrey, "SIJA", 8, 36);
  Write(screen, kLightGrey, "HEITOT", 40, 36);
  Write(screen, kLightGrey, "PARAS", 240, 36);
  // Listed by place; players who share a place keep their order.
  int row = 0;
  // A shared place leaves a gap in the numbers: with places 1, 2, 2 and 4, the pass for 3 finds
  // nobody. The row therefore advances per player drawn and not per place.
  for (int place = 1; place <= kPlayers; ++place) {
    for (int p = 0; p < kPlayers; ++p) {
      if (places[p] != place) continue;
      const Competitor& c = game.competitor(p);
      // Each player takes 26 pixels. The fifth starts at row 160 with the throws at 171, still
      // clear of the key prompt.
      const double y = 56 + 26 * double(row++);
      Write(screen, kYellow, std::to_string(place) + ".", 18, y);
      Write(screen, kWhite, ShownName(c), 40, y);
      Write(screen, kLightGrey, CountryName(c.player.country), 180, y);
      Write(screen, kLightCyan, ThrowsText(c.attempts), 40, y + 11);
      Write(screen, kYellow, BestText(c.attempts), 240, y + 11);
      if (!c.computer &&
          std::find(new_records.begin(), new_records.end(), c.player.name) != new_records.end()) {
        Write(screen, kLightGreen, "ENN\x8ETYS!", 180, y + 11);
      }
    }
  }
  WriteCentred(screen, kYellow, kPressAKey, 192);
}

namespace {

// "TIEDOSTOA LISTA.DAT EI VOI LUKEA."; nothing for a file written.
Text FileProblem(std::string_view file_name, FileOutcome outcome) {
  const Text name = Upper(Text(file_name));
  // There is no default, so a compiler that checks switches over enums can point out an outcome
  // that lacks its text.
  switch (outcome) {
    case FileOutcome::Written:
      return {};
    case FileOutcome::Unsure:
      return "TIEDOSTO " + name + " EI EHK\x8E S\x8EILY.";
    case FileOutcome::ForeignLink:
      return "TIEDOSTO " + name + " ON VIERAS LINKKI.";
    case FileOutcome::NotWritten:
      return "TIEDOSTOA " + name + " EI VOI KIRJOITTAA.";
    case FileOutcome::Unreadable:
      return "TIEDOSTOA " + name + " EI VOI LUKEA.";
    case FileOutcome::Busy:
      return "TIEDOSTO " + name + " ON VARATTU.";
  }
  return {};
}

}  // namespace

// Lays red strips over the page already drawn, one for each file that has something to report and
// one for a folder that could not be locked. With nothing to report it draws nothing.
void DrawFileProblems(Screen& screen, const SaveReport& report) {
  std::vector<Text> lines;
  for (const Text& line :
       {FileProblem(kTopListFileName, report.list), FileProblem(kSettingsFileName, report.settings),
        FileProblem(kRecordsFileName, report.records)}) {
    if (!line.empty()) lines.push_back(line);
  }
  if (report.folder_unlocked) lines.push_back("PELIKANSIOTA EI VOI LUKITA.");
  // From the bottom up, the last line just over the key prompt.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    // Strips are seven rows high and seven apart, so they join without a gap. Three of them have
    // their baselines at 172, 179 and 186.
    const double bottom = 186 - 7 * double(lines.size() - 1 - k);
    screen.FillBox(2, bottom - 6, 317, bottom, kRed);
    WriteCentred(screen, kWhite, lines[k], bottom);
  }
}

void DrawTopList(Screen& screen, const SaveReport& report, Opposition field) {
  const std::vector<TopEntry>& list = report.list_shown;
  Background(screen);
  WriteCentred(screen, kYellow, "PARHAAT HEITOT", 20);
  // In these two cases the reason stands where the list would begin, so that a list that could not
  // be read is not taken for an empty one.
  if (report.list == FileOutcome::Unreadable || report.list == FileOutcome::ForeignLink) {
    WriteCentred(screen, kLightGrey, FileProblem(kTopListFileName, report.list), 60);
  } else if (list.empty()) {
    WriteCentred(screen, kLightGrey, "EI VIEL\x8E HEITTOJA", 60);
  }
  // Asked separately from the reading above: a list may be shown in full and still lack this
  // competition's throws on disk.
  if (!Saved(report.list)) {
    WriteCentred(screen, kLightRed, "T\x8EM\x8EN KILPAILUN HEITTOJA EI TALLENNETTU.", 182);
  }
  if (field != Opposition::Normal) {
    WriteCentred(screen, kLightGrey,
                 "VASTUS " + OppositionWord(field) + ": VAIN IHMISTEN HEITOT LISTALLE", 176, 6);
  }
  for (std::size_t k = 0; k < list.size(); ++k) {
    const TopEntry& e = list[k];
    // Ten entries fit: the tenth is at row 166, above the notices at 176 and 182.
    const double y = 40 + 14 * double(k);
    const int colour = e.fresh ? kYellow : kWhite;
    // The columns stay apart for the longest name and country (ENGLANTI).
    Write(screen, colour, std::to_string(k + 1) + ".", k + 1 < 10 ? 15 : 8, y);
    // An entry is judged by its name alone here, and the computer's colour wins over the yellow of
    // a fresh throw; its number and length still turn yellow.
    Write(screen, IsComputerName(e.name) ? kComputerColour : colour, e.name, 32, y);
    Write(screen, kLightGrey, CountryName(e.country), 152, y);
    Write(screen, colour, LengthText(e.length_cm), 216, y);
    if (e.fresh) Write(screen, kLightRed, "UUSI", 284, y);
  }
  WriteCentred(screen, kYellow, kPressAKey, 192);
}

// Draws the code pixel by pixel from the 8x16 font in cells of fixed width. Only the rows that
// capitals use are copied, and the lowest of them lands on the baseline, level with the text that
// Write puts beside it.
void WriteCode(Screen& screen, int colour, std::string_view code, int x, int baseline) {
  for (std::size_t k = 0; k < code.size(); ++k) {
    // Without the cast, a character above 127 could become a negative index where char is signed.
    const auto& glyph = kVgaFont8x16[static_cast<std::uint8_t>(code[k])];
    const int left = x + kCodeCellPx * int(k);
    for (int row = kCodeCapTopRow; row <= kCodeCapBottomRow; ++row) {
      const int y = baseline - (kCodeCapBottomRow - row);
      for (int column = 0; column < kCodeCellPx; ++column) {
        // The top bit is the leftmost pixel. A font row has eight bits, so columns past the eighth
        // would stay blank.
        if (glyph[row] & (0x80 >> column))
          screen.FillBox(left + column, y, left + column, y, colour);
      }
    }
  }
}

// Rounds up: one notice more than a full page opens another page, and no notices give no pages.
std::size_t NoticePages(const std::vector<CodeNotice>& notices) {
  return (notices.size() + kNoticesPerPage - 1) / kNoticesPerPage;
}

// Pages count from 0, though the number shown counts from 1. The loop stops at the end of the
// list, so the last page may be part full, and a page past the end would show only the headings.
void DrawCodeNotice(Screen& screen, const std::vector<CodeNotice>& notices, std::size_t page) {
  Background(screen);
  WriteCentred(screen, kYellow, "HIENO HEITTO!", 20);
  WriteCentred(screen, kWhite, "L\x8EHET\x8E TULOS KOTISIVUN LISTALLE", 36);
  WriteCentred(screen, kWhite, "TARKISTUSKOODIN KANSSA:", 46);
  WriteCentred(screen, kLightCyan, kHomePageLine, 58);
  const std::size_t first = page * kNoticesPerPage;
  for (std::size_t k = 0; k < kNoticesPerPage && first + k < notices.size(); ++k) {
    const CodeNotice& n = notices[first + k];
    const int y = 76 + 12 * int(k);
    Write(screen, kWhite, n.name, 30, y);
    Write(screen, kYellow, LengthText(n.length_cm), 150, y);
    WriteCode(screen, kLightRed, n.code, 216, y);  // two groups of five
  }
  // The page number appears only when there is more than one page to turn.
  if (const std::size_t pages = NoticePages(notices); pages > 1) {
    Write(screen, kLightGrey, std::to_string(page + 1) + "/" + std::to_string(pages), 282, 192);
  }
  WriteCentred(screen, kYellow, kPressAKey, 192);
}

void DrawPlayersProblem(Screen& screen, PlayersProblem problem) {
  static constexpr std::array<std::string_view, 3> kProblemLines = {
      "PELAAJIA EI OLE VIEL\x8E VALITTU.",
      "PELAAJATIEDOSTOA EI VOI LUKEA.",
      "PELAAJATIEDOSTO ON VIALLINEN.",
  };
  Background(screen);
  // The problem's value picks the line, so the three texts must stay in the order of
  // PlayersProblem.
  WriteCentred(screen, kYellow, kProblemLines[static_cast<int>(problem)], 70);
  WriteCentred(screen, kWhite, "PELAAJAT VALITAAN NYT ALUSTA.", 92);
  WriteCentred(screen, kWhite, kPressAKey, 120);
  WriteCentred(screen, kLightGrey, "ESC LOPETTAA.", 136);
}

}  // namespace vartola::peli
