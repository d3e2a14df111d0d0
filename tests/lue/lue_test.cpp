// The manual viewer run in-process, key by key. What the screen must show is
// worked out here from the manual's data source by a model of the viewer's
// writes: row r shows manual line top + r - 2 in the colour of its row, over
// whatever that row held before.
#include "lue/lue.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "lue/manual.h"
#include "shared/cp437.h"
#include "shared/data_list.h"
#include "shared/failure.h"
#include "shared/machine.h"
#include "tests/support/hosts.h"
#include "tests/support/screen.h"

namespace vartola {
namespace {

constexpr int kItems = 166;
constexpr Key kUpKey = Key::Extended(scan::kUp);
constexpr Key kDownKey = Key::Extended(scan::kDown);
constexpr Key kEscKey = Key::Char(27);

// The manual's items, read straight from its UTF-8 source: the text between
// the quotes of each line, in code page 437.
std::vector<std::string> ManualItems() {
  std::ifstream in(VARTOLA_FIXTURES "/../../lue/manual.dat", std::ios::binary);
  std::vector<std::string> items;
  std::string line;
  while (std::getline(in, line)) {
    const auto open = line.find('"');
    const auto close = line.find('"', open + 1);
    if (open == std::string::npos || close == std::string::npos) continue;
    items.push_back(Cp437FromUtf8(line.substr(open + 1, close - open - 1)));
  }
  return items;
}

const std::vector<std::string>& Items() {
  static const std::vector<std::string> items = ManualItems();
  return items;
}

// Foreground of each window row (index = row).
constexpr std::array<int, 26> kRowColour = {0, 0, 1, 2, 2, 3, 3, 3, 4, 4, 5, 5, 5,
                                            5, 5, 5, 5, 4, 4, 3, 3, 3, 2, 2, 1, 0};

struct ScreenModel {
  Screen::TextPage cells;

  ScreenModel() {
    cells.fill(Cell{' ', 7});
    const std::string title =
        std::string(28, ' ') + "- Vartola 2000 Lueminut -" + std::string(27, ' ');
    const std::string help =
        "  Selaa nuolilla yl\x94s/alas  Lopeta painamalla ESC" + std::string(31, ' ');
    Write(1, title, 0x70);
    Write(25, help, 0x70);
    Write(24, std::string(80, ' '), 0x70);  // left there by the help bar's scroll
  }
  void Write(int row, const std::string& text, std::uint8_t attr) {
    for (std::size_t c = 0; c < text.size() && c < 80; ++c) {
      cells[(row - 1) * 80 + c] = Cell{static_cast<std::uint8_t>(text[c]), attr};
    }
  }
  void Redraw(int top) {
    for (int row = 2; row <= 24; ++row) {
      const int k = top + row - 2;
      Write(row, k < kItems ? Items()[k] : std::string(),
            static_cast<std::uint8_t>(kRowColour[row]));
    }
  }
};

using testing::TextRow;

std::string Visible(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A back end that hands the viewer one key (or none) per poll and lets the test
// look at the screen before each poll, that is after the previous redraw.
class KeyByKeyHost : public testing::StubHost {
 public:
  using Look = std::function<void(const Screen&, int poll)>;
  KeyByKeyHost(std::vector<std::optional<Key>> keys, Look look)
      : keys_(std::move(keys)), look_(std::move(look)) {}

  void Frame(const Screen&) override { ++frames; }
  void BeforePoll(const Screen& screen, KeyQueue& queue) override {
    if (polls_ >= static_cast<int>(keys_.size())) throw HostStop{3};
    look_(screen, polls_);
    if (keys_[polls_]) queue.Push(*keys_[polls_]);
    ++polls_;
  }
  void Console(std::string_view bytes) override { console += bytes; }
  void ProgramEnded(const Screen& screen) override {
    ended_mode = screen.mode();
    ended_text = screen.text();
    for (int c = 0; c < 16; ++c) ended_colours[c] = screen.ShownColour(c);
    ended_dac = screen.dac();
  }

  int frames = 0;
  std::string console;
  std::optional<Mode> ended_mode;
  Screen::TextPage ended_text{};
  std::array<Rgb, 16> ended_colours{};
  std::array<Rgb, 256> ended_dac{};

 private:
  std::vector<std::optional<Key>> keys_;
  Look look_;
  int polls_ = 0;
};

void ExpectScreen(const Screen& screen, const ScreenModel& model, const std::string& when) {
  for (int row = 1; row <= 25; ++row) {
    for (int c = 0; c < 80; ++c) {
      const Cell got = screen.text()[(row - 1) * 80 + c];
      const Cell want = model.cells[(row - 1) * 80 + c];
      if (got != want) {
        ADD_FAILURE() << when << ": row " << row << " column " << c + 1 << " holds " << int(got.ch)
                      << "/" << int(got.attr) << ", expected " << int(want.ch) << "/"
                      << int(want.attr)
                      << "\n  row: " << Utf8FromCp437(TextRow(screen.text(), row));
        return;
      }
    }
  }
}

TEST(Lue, ManualIsEmbeddedAsItsDataList) {
  ASSERT_EQ(Items().size(), std::size_t(kItems));
  DataList data(kManualDataList);
  for (int k = 0; k < kItems; ++k) EXPECT_EQ(data.ReadData(), Items()[k]) << "item " << k;
  try {
    data.ReadData();
    ADD_FAILURE() << "more than 166 items";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.error, Error::OutOfData);
  }
}

TEST(Lue, StartShowsLinesZeroToTwentyTwoShadedBetweenTheBars) {
  ASSERT_EQ(Items().size(), std::size_t(kItems));
  ScreenModel model;
  bool looked = false;
  KeyByKeyHost host({std::nullopt, std::nullopt, kEscKey}, [&](const Screen& screen, int poll) {
    if (poll == 0) {
      // Set-up done, nothing redrawn yet: the bars and the row the scroll left.
      EXPECT_EQ(screen.window_top(), 2);
      EXPECT_EQ(screen.window_bottom(), 25);
      EXPECT_EQ(screen.text_attribute(), 0x0F);
      ExpectScreen(screen, model, "before the first redraw");
      return;
    }
    if (poll != 1) return;
    looked = true;
    model.Redraw(0);
    ExpectScreen(screen, model, "at start");
    for (int row = 2; row <= 24; ++row) {
      EXPECT_EQ(Visible(TextRow(screen.text(), row)), Visible(Items()[row - 2])) << "row " << row;
    }
    // The ramp: entry 0 near-black blue, entries 1 to 6 (9i + 5, 9i + 5, 9i).
    const std::array<Rgb, 7> ramp = {{{0, 0, 5},
                                      {14, 14, 9},
                                      {23, 23, 18},
                                      {32, 32, 27},
                                      {41, 41, 36},
                                      {50, 50, 45},
                                      {59, 59, 54}}};
    for (int e = 0; e < 7; ++e) EXPECT_EQ(screen.dac()[e], ramp[e]) << "entry " << e;
    for (int c = 0; c < 6; ++c) EXPECT_EQ(screen.ShownColour(c), ramp[c]) << "colour " << c;
    // The bars' light grey is the standard colour 7.
    EXPECT_EQ(screen.ShownColour(7), Screen::kStandardColours[7]);
  });
  vartola::Run(host, kLueProgram, ".");
  EXPECT_TRUE(looked);
  EXPECT_EQ(host.console, "");
}

TEST(Lue, ScrollingTheWholeManualDownAndUpLeavesNothingBehind) {
  ASSERT_EQ(Items().size(), std::size_t(kItems));
  // Up at the top, Down to line 165 and once more, Up to 0 and once more.
  std::vector<std::optional<Key>> keys = {std::nullopt, kUpKey};
  keys.insert(keys.end(), 166, kDownKey);
  keys.insert(keys.end(), 166, kUpKey);
  keys.push_back(kEscKey);

  ScreenModel model;
  int top = 0;
  int highest = 0;
  KeyByKeyHost host(keys, [&](const Screen& screen, int poll) {
    if (poll == 0) return;
    const auto& key = keys[poll - 1];
    if (key == kUpKey) top = std::max(top - 1, 0);
    if (key == kDownKey) top = std::min(top + 1, 165);
    highest = std::max(highest, top);
    model.Redraw(top);
    const std::string when = "poll " + std::to_string(poll) + ", top line " + std::to_string(top);
    ExpectScreen(screen, model, when);
    if (::testing::Test::HasFailure()) throw HostStop{3};
    // No stray characters: each row shows its line and nothing after it.
    for (int row = 2; row <= 24; ++row) {
      const int k = top + row - 2;
      const std::string want = k < kItems ? Visible(Items()[k]) : std::string();
      EXPECT_EQ(Visible(TextRow(screen.text(), row)), want) << when << ", row " << row;
    }
  });
  const Outcome outcome = vartola::Run(host, kLueProgram, ".");
  EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(highest, 165);
  EXPECT_EQ(top, 0);
}

TEST(Lue, KeysOtherThanTheArrowsAndEscChangeNothing) {
  std::vector<std::optional<Key>> keys(40, kDownKey);
  const std::vector<Key> others = {Key::Char('H'),
                                   Key::Char('P'),
                                   Key::Char('h'),
                                   Key::Char(13),
                                   Key::Char(' '),
                                   Key::Char(0x94),
                                   Key::Extended(scan::kF1),
                                   Key::Extended(scan::kLeft),
                                   Key::Extended(scan::kRight),
                                   Key::Extended(scan::kPageDown),
                                   Key::Extended(scan::kHome),
                                   Key::Extended(27)};
  keys.insert(keys.end(), others.begin(), others.end());
  keys.push_back(kEscKey);

  std::optional<Screen::TextPage> after_downs;
  int compared = 0;
  KeyByKeyHost host(keys, [&](const Screen& screen, int poll) {
    if (poll == 40) after_downs = screen.text();
    if (poll > 40) {
      ++compared;
      EXPECT_EQ(screen.text(), *after_downs) << "after key " << poll - 40 << " of the others";
    }
  });
  vartola::Run(host, kLueProgram, ".");
  EXPECT_EQ(compared, static_cast<int>(others.size()));
  ASSERT_TRUE(after_downs);
  EXPECT_EQ(Visible(TextRow(*after_downs, 3)), Visible(Items()[41]));  // top line 40
}

TEST(Lue, EscLeavesAnEmptyTextScreenInTheStandardColours) {
  std::vector<std::optional<Key>> keys(5, kDownKey);
  keys.push_back(kEscKey);
  KeyByKeyHost host(keys, [](const Screen&, int) {});
  const Outcome outcome = vartola::Run(host, kLueProgram, ".");
  EXPECT_EQ(outcome.kind, Outcome::Kind::Ended);
  EXPECT_EQ(outcome.exit_code, 0);
  ASSERT_EQ(host.ended_mode, Mode::Text);
  for (const Cell& cell : host.ended_text) ASSERT_EQ(cell, (Cell{' ', 7}));
  for (int c = 0; c < 16; ++c) {
    EXPECT_EQ(host.ended_colours[c], Screen::kStandardColours[c]) << "colour " << c;
  }
  for (int e = 0; e < 7; ++e) EXPECT_EQ(host.ended_dac[e], Screen::kStandardColours[e]) << e;
  // The two mode changes are the only frames of the viewer.
  EXPECT_EQ(host.frames, 2);
}

}  // namespace
}  // namespace vartola
