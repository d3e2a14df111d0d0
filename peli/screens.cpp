#include "peli/screens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "peli/files/settings.h"
#include "peli/keys.h"
#include "peli/marked_text.h"
#include "shared/data_files.h"
#include "shared/game_texts.h"
#include "shared/vector_text.h"
#include "shared/version.h"

namespace vartola::peli {

namespace {

constexpr std::string_view kPressAKey = "PAINA JOTAIN N\x8EPP\x8EINT\x8E.";

void Panel(Screen& screen, int x1, int y1, int x2, int y2) {
  screen.FillBox(x1, y1, x2, y2, kBlue);
  screen.DrawLine(x1, y1, x2, y2, kWhite, 0xFFFF, Shape::Box);
}

void Background(Screen& screen) {
  screen.FillBox(0, 0, 319, 199, kBlue);
  screen.DrawLine(0, 0, 319, 199, kLightGrey, 0xFFFF, Shape::Box);
}

Text AttemptText(const Attempt& a) {
  return a.valid() ? MetresText(*a.length_cm) : Text("X");
}

Text BestText(const Attempts& attempts) {
  const auto best = BestCm(attempts);
  return best ? LengthText(*best) : Text("-");
}

Text CountryName(int country) {
  return Text(kCountryList[static_cast<std::size_t>(country)]);
}

// "29,4" of a number of tenths.
Text TenthsText(int tenths) {
  return std::to_string(tenths / 10) + "," + std::to_string(tenths % 10);
}

}  // namespace

void Write(Screen& screen, int colour, std::string_view text, double x, double y, double advance) {
  WalkMarked(
      text, x, advance, colour,
      [&](std::string_view run, double at, int c) {
        std::string prefix = "C";
        prefix += std::to_string(c);
        Pen pen;
        pen.advance = float(advance);
        pen.Say(VectorText(screen, prefix), run, float(at), float(y));
      },
      [&](double px, int dy, int c) { screen.FillBox(px, y + dy, px, y + dy, c); });
}

void WriteCentred(Screen& screen, int colour, std::string_view text, double y, double advance) {
  Write(screen, colour, text, CentredPenX(MarkedLength(text), float(advance)), y, advance);
}

Text ShownName(const Competitor& c) {
  return c.computer ? ComputerName(c.player.name, c.computer_number) : c.player.name;
}

Text ThrowsText(const Attempts& attempts) {
  Text text;
  for (int r = 0; r < kRounds; ++r) {
    if (r) text += "  ";
    text += r < int(attempts.size()) ? AttemptText(attempts[r]) : Text("-");
  }
  return text;
}

PlayerCard CardOf(const Competition& game, std::optional<int> record_cm) {
  const Competitor& c = game.thrower_player();
  PlayerCard card;
  card.round = game.round();
  card.name = ShownName(c);
  card.country = c.player.country;
  card.attempts = c.attempts;
  if (!c.computer) {
    card.hints = !BestCm(c.attempts);
    card.practice_key = game.can_practise();
    card.practising = game.practising();
    card.record_cm = record_cm;
    if (!card.practising) {
      card.seconds = (game.ready_ticks_left() + kTicksPerSecond - 1) / kTicksPerSecond;
    }
  }
  if (const auto leader = game.leader()) {
    const Competitor& l = game.competitor(*leader);
    card.leader = "K\x8ERJESS\x8E " + ShownName(l) + "  " + LengthText(*BestCm(l.attempts));
  }
  return card;
}

void DrawPlayerCard(Screen& screen, const PlayerCard& card) {
  // The lines below the throws come and go: the card grows to hold them.
  struct Line {
    int colour;
    Text text;
  };
  std::vector<Line> lines;
  if (card.record_cm)
    lines.push_back({kLightGreen, "OMA ENN\x8ETYS " + LengthText(*card.record_cm) +
                                      (card.record_watchable ? "  K KATSO" : "")});
  if (card.practising) {
    lines.push_back({kYellow, "HARJOITUSHEITOT"});
    lines.push_back({kWhite, "NE EIV\x8ET LASKE."});
    lines.push_back({kLightCyan, "ENTER: KILPAILUUN"});
  } else if (card.hints) {
    lines.push_back({kWhite, "V\x8ELILY\x99NTI KOLMESTI:"});
    lines.push_back({kWhite, "VAUHTI, KAARI, HEITTO."});
    lines.push_back({kLightGrey, card.practice_key ? "F1 OHJE   H HARJOITUS" : "F1 OHJE"});
  } else if (card.practice_key) {
    lines.push_back({kLightGrey, "H HARJOITUS"});
  }
  // The leader's line, then these, then the time.
  const int last = 126 + 12 * int(lines.size()) - (card.practising ? 12 : 0);
  Panel(screen, 56, 30, 264, last + 8);
  WriteCentred(screen, kYellow,
               "KIERROS " + std::to_string(card.round + 1) + " / " + std::to_string(kRounds), 44);
  WriteCentred(screen, kWhite, card.name, 60);
  WriteCentred(screen, kLightGrey, CountryName(card.country), 72);
  Write(screen, kLightGrey, "HEITOT:", 82, 88);
  Write(screen, kWhite, ThrowsText(card.attempts), 138, 88);
  Write(screen, kLightGrey, "PARAS:", 82, 100);
  Write(screen, kWhite, BestText(card.attempts), 138, 100);
  // The leader's best, in narrower letters when a long name needs them.
  if (card.leader) {
    const int cells = MarkedLength(*card.leader);
    const double advance = cells * 7 <= 200 ? 7 : cells * 6 <= 200 ? 6 : 5;
    WriteCentred(screen, kLightGrey, *card.leader, 112, advance);
  }
  int y = 126;
  for (const Line& line : lines) {
    WriteCentred(screen, line.colour, line.text, y);
    y += 12;
  }
  if (card.practising) return;
  if (!card.seconds) {
    WriteCentred(screen, kLightCyan, "TIETOKONE HEITT\x8E\x8E", y);
  } else {
    const int seconds = *card.seconds;
    const int colour = seconds <= 5 ? kLightRed : kLightCyan;
    WriteCentred(screen, colour, "V\x8ELILY\x99NTI  AIKAA " + std::to_string(seconds) + " S", y);
  }
}

ResultPanel ResultOf(const Competition& game, std::optional<int> record_cm) {
  const Competitor& c = game.thrower_player();
  ResultPanel panel{ShownName(c), game.last_attempt(), std::nullopt};
  const ThrowRun* run = game.run();
  if (run && run->flight()) {
    panel.release =
        ReleaseFacts{int(std::lround(run->release_speed_mps() * 10)),
                     int(std::lround(run->arc_deg())), int(std::lround(-run->release_x_m() * 10))};
  }
  const Attempt& a = panel.attempt;
  if (!c.computer && !game.practising() && a.valid()) {
    // Longer than his record and than what he threw before in this competition.
    const Attempts before(c.attempts.begin(), c.attempts.end() - 1);
    const int to_beat = std::max(record_cm.value_or(0), BestCm(before).value_or(0));
    panel.new_record = *a.length_cm > to_beat;
  }
  return panel;
}

Text ReleaseText(const ReleaseFacts& r) {
  return TenthsText(r.speed_tenths_mps) + " M/S " + kMiddleDot + " " + std::to_string(r.angle_deg) +
         kDegreeSign + " " + kMiddleDot + " RAJASTA " + TenthsText(std::max(r.behind_tenths_m, 0)) +
         " M";
}

void DrawResult(Screen& screen, const ResultPanel& result) {
  const Attempt& a = result.attempt;
  const int below = result.release ? 84 : 70;
  Panel(screen, 56, 34, 264, below + (result.new_record ? 14 : 0));
  WriteCentred(screen, kWhite, result.name, 46);
  if (a.valid()) {
    WriteCentred(screen, kYellow, LengthText(*a.length_cm), 62);
  } else {
    WriteCentred(screen, kLightRed, "X  " + Text(FoulText(a.foul)), 62);
  }
  // How the spear left the hand: what to change for the next throw.
  if (result.release) WriteCentred(screen, kLightCyan, ReleaseText(*result.release), 76, 6);
  if (result.new_record) {
    WriteCentred(screen, kLightGreen, "UUSI OMA ENN\x8ETYS!", result.release ? 90 : 76);
  }
}

void DrawInformation(Screen& screen) {
  // Left column: the key; right column: what it does.
  const auto f_key = [](int n) { return std::string(1, 'F').append(std::to_string(n)); };
  std::vector<std::array<Text, 2>> keys = {
      {"V\x8ELILY\x99NTI", "VAUHTI, KAARI JA HEITTO"},
      {Text(1, kPracticeKey), "HARJOITUSHEITOT (KIERROS 1)"},
      {f_key(kInformationKey), "T\x8EM\x8E TIETORUUTU"},
  };
  for (const SettingInfo& info : kSettingTable) {
    keys.push_back({f_key(info.function_key), Text(info.help)});
  }
  keys.push_back({f_key(kFrameRateKey), "KUVANOPEUS"});
  keys.push_back({"ESC", "LOPETUS"});
  keys.push_back({"PELIOHJAIN", "A V\x8ELILY\x99NTI, B ESC"});  // a gamepad's buttons
  // How a throw goes, the arc and the wind first: what a newcomer asks.
  const std::array<Text, 9> kRules = {
      "1. V\x8ELILY\x99NTI: VAUHTI. 2.: KAARI. 3.: HEITTO.",
      "KAARI NOUSEE, KUNNES HEIT\x8ET; TYYNESS\x8E PARAS",
      "KULMA ON NOIN 35 ASTETTA. TUULI J\x8E\x8ETYY, KUN",
      "VAUHTI ALKAA: VASTATUULEEN MATALAMPI KAARI,",
      "MY\x99T\x8ETUULEEN KORKEAMPI. " + std::to_string(kReadyTicks / kTicksPerSecond) +
          " S AIKAA L\x8EHTE\x8E.",
      "RAJAN YLITYS ENNEN ALASTULOA ON VIRHE, SAMOIN",
      "HEITTO, JOSSA K\x8ERKI EI OSU MAAHAN ENSIN.",
      "KOLME KIERROSTA: PARAS HEITTO RATKAISEE.",
      "TIETOKONEPELAAJAN NUMERO ON VIHRE\x8E.",
  };
  Background(screen);
  WriteCentred(screen, kYellow, "VARTOLA 2000  VERSIO " + Text(kVersion), 14);
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const double y = 26 + 8 * double(k);
    Write(screen, kLightCyan, keys[k][0], 22, y);
    Write(screen, kWhite, keys[k][1], 112, y);
  }
  for (std::size_t k = 0; k < kRules.size(); ++k) {
    Write(screen, k < 5 ? kWhite : kLightGrey, kRules[k], 12, 124 + 7.5 * double(k), 6.5);
  }
  WriteCentred(screen, kYellow, kPressAKey, 196);
}

void DrawResults(Screen& screen, const Competition& game, const std::vector<Text>& new_records) {
  const auto places = Places(game.AllAttempts());
  Background(screen);
  WriteCentred(screen, kYellow, "TULOKSET", 20);
  Write(screen, kLightGrey, "SIJA", 8, 36);
  Write(screen, kLightGrey, "HEITOT", 40, 36);
  Write(screen, kLightGrey, "PARAS", 240, 36);
  // Listed by place; players who share a place keep their order.
  int row = 0;
  for (int place = 1; place <= kPlayers; ++place) {
    for (int p = 0; p < kPlayers; ++p) {
      if (places[p] != place) continue;
      const Competitor& c = game.competitor(p);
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
  switch (outcome) {
    case FileOutcome::Written:
      return {};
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

void DrawFileProblems(Screen& screen, const SaveReport& report) {
  std::vector<Text> lines;
  for (const Text& line :
       {FileProblem(kTopListFileName, report.list), FileProblem(kSettingsFileName, report.settings),
        FileProblem(kRecordsFileName, report.records)}) {
    if (!line.empty()) lines.push_back(line);
  }
  // From the bottom up, the last line just over the key prompt.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const double bottom = 186 - 7 * double(lines.size() - 1 - k);
    screen.FillBox(2, bottom - 6, 317, bottom, kRed);
    WriteCentred(screen, kWhite, lines[k], bottom);
  }
}

void DrawTopList(Screen& screen, const SaveReport& report) {
  const std::vector<TopEntry>& list = report.list_shown;
  Background(screen);
  WriteCentred(screen, kYellow, "PARHAAT HEITOT", 20);
  if (report.list == FileOutcome::Unreadable) {
    WriteCentred(screen, kLightGrey, FileProblem(kTopListFileName, report.list), 60);
  } else if (list.empty()) {
    WriteCentred(screen, kLightGrey, "EI VIEL\x8E HEITTOJA", 60);
  }
  if (report.list != FileOutcome::Written) {
    WriteCentred(screen, kLightRed, "T\x8EM\x8EN KILPAILUN HEITTOJA EI TALLENNETTU.", 182);
  }
  for (std::size_t k = 0; k < list.size(); ++k) {
    const TopEntry& e = list[k];
    const double y = 40 + 14 * double(k);
    const int colour = e.fresh ? kYellow : kWhite;
    // The columns stay apart for the longest name and country (ENGLANTI).
    Write(screen, colour, std::to_string(k + 1) + ".", k + 1 < 10 ? 15 : 8, y);
    Write(screen, IsComputerName(e.name) ? kComputerColour : colour, e.name, 32, y);
    Write(screen, kLightGrey, CountryName(e.country), 152, y);
    Write(screen, colour, LengthText(e.length_cm), 216, y);
    if (e.fresh) Write(screen, kLightRed, "UUSI", 284, y);
  }
  WriteCentred(screen, kYellow, kPressAKey, 192);
}

std::size_t NoticePages(const std::vector<CodeNotice>& notices) {
  return (notices.size() + kNoticesPerPage - 1) / kNoticesPerPage;
}

void DrawCodeNotice(Screen& screen, const std::vector<CodeNotice>& notices, std::size_t page) {
  Background(screen);
  WriteCentred(screen, kYellow, "HIENO HEITTO!", 20);
  WriteCentred(screen, kWhite, "L\x8EHET\x8E TULOS KOTISIVUN LISTALLE", 36);
  WriteCentred(screen, kWhite, "TARKISTUSKOODIN KANSSA:", 46);
  WriteCentred(screen, kLightCyan, kHomePageLine, 58);
  const std::size_t first = page * kNoticesPerPage;
  for (std::size_t k = 0; k < kNoticesPerPage && first + k < notices.size(); ++k) {
    const CodeNotice& n = notices[first + k];
    const double y = 78 + 11 * double(k);
    Write(screen, kWhite, n.name, 30, y);
    Write(screen, kYellow, LengthText(n.length_cm), 150, y);
    Write(screen, kLightRed, n.code, 216, y);  // two groups of five
  }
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
  WriteCentred(screen, kYellow, kProblemLines[static_cast<int>(problem)], 70);
  WriteCentred(screen, kWhite, "PELAAJAT VALITAAN NYT ALUSTA.", 92);
  WriteCentred(screen, kWhite, kPressAKey, 120);
  WriteCentred(screen, kLightGrey, "ESC LOPETTAA.", 136);
}

}  // namespace vartola::peli
