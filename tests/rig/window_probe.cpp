// window-probe: a small program of the real-window tests, run on the real back
// end. It logs what it sees to a file, one flushed line at a time:
//   first NS       its first picture is in the window (NS: CLOCK_REALTIME ns)
//   ready NS       its test picture is in the window
//   key C | key 0 S   a key as PollKey returned it
//   presents N     how many pictures the window was given (at the end)
//
//   window-probe pattern LOG   16 colour bars under our own DAC values; echoes
//                              keys; c changes DAC entry 5; p pauses 1 s
//                              without polling ("pausing"); q ends
//   window-probe pages LOG     frames of one colour each (9 and 12 in turn),
//                              composed on a hidden page; q ends
//   window-probe text LOG      a text screen with a blinking block; b prints
//                              code 7 (the beep, "beeped"); q ends
//   window-probe error LOG     fails with no failure route (the error report)
//   window-probe chain LOG     starts "next.exe" from the current directory
//   window-probe frames N LOG  N frames as fast as the monitor takes them
//   window-probe               the start reminder (what a chained probe does)
#include <time.h>

#include <cstdio>
#include <string>
#include <string_view>

#include "host/sdl/run_in_window.h"
#include "host/sdl/sdl_host.h"
#include "shared/data_files.h"
#include "shared/machine.h"

namespace {

using vartola::Machine;

std::string g_mode;
long g_frames = 0;
std::FILE* g_log = nullptr;

void Log(const std::string& line) {
  if (!g_log) return;
  std::fprintf(g_log, "%s\n", line.c_str());
  std::fflush(g_log);
}

long long RealtimeNs() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return ts.tv_sec * 1'000'000'000LL + ts.tv_nsec;
}

long Presents(Machine& m) {
  auto* host = dynamic_cast<vartola::SdlHost*>(&m.host());
  return host ? host->presents() : -1;
}

// Echoes keys until q; returns at q.
void EchoKeys(Machine& m, void (*on_key)(Machine&, const vartola::Text&) = nullptr) {
  for (;;) {
    const vartola::Text key = m.PollKey();
    if (key.empty()) continue;
    const auto code = static_cast<unsigned char>(key[0]);
    Log(key.size() == 1 ? "key " + std::to_string(code)
                        : "key 0 " + std::to_string(static_cast<unsigned char>(key[1])));
    if (key == "q") return;
    if (on_key) on_key(m, key);
  }
}

// Bars of colours 0-15, 20 pixels each, shown through DAC values of our own:
// colour c (DAC entry e) gets red 4c, green 63-4c, blue (e*3)%64.
void Pattern(Machine& m) {
  m.screen.SetMode(7, 0, 1);
  Log("first " + std::to_string(RealtimeNs()));
  for (int c = 0; c < 16; ++c) {
    const int entry = m.screen.DacEntryOf(c);
    m.screen.SetDacColour(entry, 4 * c, 63 - 4 * c, (entry * 3) % 64);
    m.screen.FillBox(20 * c, 0, 20 * c + 19, 199, c);
  }
  m.screen.CopyPage(0, 1);
  Log("ready " + std::to_string(RealtimeNs()));
  EchoKeys(m, [](Machine& m, const vartola::Text& key) {
    if (key == "c") {
      m.screen.SetDacColour(5, 30, 30, 30);
      Log("dac-changed");
    } else if (key == "p") {
      Log("pausing");
      m.CountTo(199999);  // 200 000 rounds: a second
      Log("paused");
    }
  });
}

// Each frame one colour, drawn a row at a time with a key poll every ten rows,
// so that a monitor showing anything but whole frames would show two colours.
void Pages(Machine& m) {
  m.screen.SetMode(7, 0, 1);
  for (long frame = 0;; ++frame) {
    const int colour = frame % 2 ? 12 : 9;
    for (int y = 0; y < 200; ++y) {
      m.screen.DrawLine(0, y, 319, y, colour);
      if (y % 10 == 0 && m.PollKey() == "q") {
        Log("frames " + std::to_string(frame));
        return;
      }
    }
    m.screen.CopyPage(0, 1);
    if (frame == 0) Log("ready " + std::to_string(RealtimeNs()));
  }
}

void TextScreen(Machine& m) {
  m.screen.SetMode(0);
  m.screen.SetTextColour(15, 1);
  m.screen.ClearScreen();
  m.screen.PrintText("window-probe text", true);
  m.screen.SetTextColour(31, 1);
  m.screen.Locate(12, 40);
  m.screen.PrintText("\xDB\xDB", false);  // a blinking block, bright white on blue
  m.screen.SetTextColour(15, 1);
  Log("ready " + std::to_string(RealtimeNs()));
  EchoKeys(m, [](Machine& m, const vartola::Text& key) {
    if (key == "b") {
      m.screen.PrintText("\a", false);
      Log("beeped");
    }
  });
}

void Frames(Machine& m) {
  m.screen.SetMode(7, 0, 1);
  const long long start = RealtimeNs();
  for (long frame = 0; frame < g_frames; ++frame) {
    m.screen.SetPixel(frame % 320, 100, 15);
    m.screen.CopyPage(0, 1);
    if (frame == 0) Log("ready " + std::to_string(RealtimeNs()));
  }
  Log("seconds " + std::to_string(double(RealtimeNs() - start) / 1e9));
}

void ProbeMain(Machine& m) {
  if (g_mode == "pattern") {
    Pattern(m);
  } else if (g_mode == "pages") {
    Pages(m);
  } else if (g_mode == "text") {
    TextScreen(m);
  } else if (g_mode == "error") {
    m.screen.Locate(30, 1);  // outside the text window: "Illegal function call"
  } else if (g_mode == "chain") {
    m.RunProgram("next.exe");
  } else if (g_mode == "frames") {
    Frames(m);
  } else {
    vartola::StartReminder(m);
  }
  Log("presents " + std::to_string(Presents(m)));
}

constexpr vartola::ProgramInfo kProbeProgram{"window-probe", "PROBE", ProbeMain};

}  // namespace

int main(int argc, char** argv) {
  int next = 1;
  if (argc > next) g_mode = argv[next++];
  if (g_mode == "frames" && argc > next) g_frames = std::stol(argv[next++]);
  if (argc > next) {
    g_log = std::fopen(argv[next], "w");
    if (!g_log) {
      std::perror(argv[next]);
      return 2;
    }
  }
  return vartola::RunInWindow(kProbeProgram);
}
