// The stand-in for the game: reads the players file that nimet wrote, shows
// the five players and their countries, and on a key starts the end program,
// as the game does after a game. A players file that is missing, cannot be
// read or is damaged gives a message and the program ends; it writes nothing.
#include "peli/peli.h"

#include <array>

#include "peli/players_reader.h"
#include "shared/data_files.h"
#include "shared/vector_text.h"

namespace vartola {

const ProgramInfo kPeliProgram{"peli", "PELI", PeliMain};

namespace {

// More than any players file holds; a bigger file is damaged.
constexpr std::size_t kMaxFileBytes = 1024;

enum class Problem { Missing, Unreadable, Damaged };

// "TIEDOSTOA TIEDOT.DAT EI LÖYDY." and the others.
constexpr std::array<std::string_view, 3> kProblemLines = {
    "TIEDOSTOA TIEDOT.DAT EI L\x99YDY.",
    "TIEDOSTOA TIEDOT.DAT EI VOI LUKEA.",
    "TIEDOSTO TIEDOT.DAT ON VIALLINEN.",
};
// "KÄYNNISTÄ PELI KIRJOITTAMALLA VARTO!"
constexpr std::string_view kStartHint = "K\x8EYNNIST\x8E PELI KIRJOITTAMALLA VARTO!";
// "ITSE HEITTO EI KUULU TÄHÄN PAKETTIIN."
constexpr std::string_view kNoThrowing = "ITSE HEITTO EI KUULU T\x8EH\x8EN PAKETTIIN.";
// "PAINA JOTAIN NÄPPÄINTÄ."
constexpr std::string_view kPressAKey = "PAINA JOTAIN N\x8EPP\x8EINT\x8E.";

struct Peli {
  explicit Peli(Machine& machine) : m(machine), text(machine.screen, "C15") {}

  Machine& m;
  VectorText text;
  Pen pen;

  void Say(std::string_view what, float x, float y) { pen.Say(text, what, x, y); }
  // A line centred on the screen.
  void SayCentred(std::string_view what, float y) { pen.SayCentred(text, what, y); }
  // Shows page 0; keys pressed before it is shown are dropped, then one key
  // is awaited.
  void PresentAndWaitForKey() {
    while (!m.PollKey().empty()) {
    }
    m.screen.CopyPage(0, 1);
    while (m.PollKey().empty()) {
    }
  }
};

void DrawBackground(Peli& s) {
  s.m.screen.SetMode(7, 0, 1);
  s.m.screen.FillBox(0, 0, 319, 199, kBlue);
  s.m.screen.DrawLine(0, 0, 319, 199, kLightGrey, 0xFFFF, Shape::Box);
}

[[noreturn]] void ShowProblem(Peli& s, Problem problem) {
  DrawBackground(s);
  s.SayCentred(kProblemLines[static_cast<int>(problem)], 80);
  s.SayCentred(kStartHint, 100);
  s.SayCentred(kPressAKey, 130);
  s.PresentAndWaitForKey();
  s.m.EndProgram();
}

void Unreadable(Machine& m) {
  Peli s(m);
  ShowProblem(s, Problem::Unreadable);
}

void ShowPlayers(Peli& s, const PlayerTable& players) {
  DrawBackground(s);
  s.SayCentred("PELAAJAT", 36);
  s.Say("NIMI", 70, 56);
  s.Say("MAA", 200, 56);
  for (int k = 0; k < int(players.size()); ++k) {
    const float y = 70 + 12 * float(k);
    s.Say(NumberText(k + 1), 48, y);
    s.Say(players[k].name, 70, y);
    s.Say(kCountryList[players[k].country], 200, y);
  }
  s.SayCentred(kNoThrowing, 148);
  s.SayCentred(kPressAKey, 170);
}

}  // namespace

void PeliMain(Machine& m) {
  Peli s(m);
  const Text file(kPlayersFileName);
  if (!m.files.FindExisting(file)) ShowProblem(s, Problem::Missing);
  m.SetFailureRoute(Unreadable);
  const std::string bytes = m.files.ReadWhole(file, kMaxFileBytes + 1);
  m.SetFailureRoute(nullptr);
  const auto players = bytes.size() > kMaxFileBytes ? std::nullopt : ReadPlayers(bytes);
  if (!players) ShowProblem(s, Problem::Damaged);

  ShowPlayers(s, *players);
  s.PresentAndWaitForKey();
  m.RunProgram("loppu.exe");
}

}  // namespace vartola
