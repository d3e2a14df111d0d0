// The manual's data source, lue/manual.dat: one quoted item per line, read as
// lue's data list. These checks hold it to the line map (fixed lines, empty
// lines, headings, columns) and to the fill rule that keeps the viewer's
// one-line scrolling free of leftovers.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/cp437.h"
#include "shared/data_list.h"
#include "shared/failure.h"
#include "tests/support/files.h"

namespace vartola {
namespace {

// Adjacent string literals join at compile time, so VARTOLA_FIXTURES has to expand to a quoted
// literal for this to build.
constexpr const char* kManualPath = VARTOLA_FIXTURES "/../../lue/manual.dat";
constexpr int kLineCount = 166;
constexpr std::size_t kMaxWidth = 80;

// Cuts at '\n' only and drops it, so a '\r' stays on its line. A final newline adds no empty line:
// "a\n\nb\n" gives "a", "", "b". Text after the last newline still counts as a line, and empty
// input gives none.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

// Strict UTF-8: a broken sequence becomes U+FFFD, which no check accepts.
std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    const auto b = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes, read from the lead byte's top bits: 110 means one, 1110 two,
    // 11110 three. A byte starting with 10 cannot lead a sequence and gets -1.
    const int extra = b < 0x80         ? 0
                      : (b >> 5) == 6  ? 1
                      : (b >> 4) == 14 ? 2
                      : (b >> 3) == 30 ? 3
                                       : -1;
    // The second test catches a sequence cut off by the end of the text, so the loop below never
    // reads past it. The negative case must be tested first, before extra takes part in the
    // unsigned sum.
    if (extra < 0 || i + extra >= s.size()) {
      out += U'\uFFFD';
      ++i;
      continue;
    }
    // The shift leaves just the payload bits of the lead byte: 0x1F, 0x0F or 0x07 for one, two or
    // three continuation bytes. For ä, bytes C3 A4, this gives 3, and the loop makes (3 << 6) |
    // 0x24 = 0xE4.
    char32_t c = extra == 0 ? b : b & (0x3F >> extra);
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      const auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      c = (c << 6) | (next & 0x3F);
    }
    out += ok ? c : U'\uFFFD';
    // After a broken sequence only the lead byte is skipped, so the bytes behind it are tried
    // again as leads and one error can yield several U+FFFD.
    i += ok ? extra + 1 : 1;
  }
  return out;
}

// raw_lines and items run in parallel: index i in both is manual line i, counted from 0.
struct Manual {
  std::string source;                  // the file as written, UTF-8
  std::vector<std::string> raw_lines;  // its lines, quotes included
  std::vector<std::u32string> items;   // the text between the quotes of each line
};

// Reads the manual once, on first use, and keeps it until the program ends. The references from
// Line and the views that Visible makes of them rely on that lifetime.
const Manual& Load() {
  static const Manual manual = [] {
    Manual m;
    m.source = testing::ReadBytes(kManualPath);
    m.raw_lines = SplitLines(m.source);
    for (const std::string& line : m.raw_lines) {
      // Drops the first and last byte without looking at them; EachLineIsOneQuotedItem checks that
      // they are quotes. A line too short to hold two quotes becomes an empty item, so the indexes
      // stay in step with raw_lines.
      const std::string_view inner =
          line.size() >= 2 ? std::string_view(line).substr(1, line.size() - 2) : "";
      m.items.push_back(DecodeUtf8(inner));
    }
    return m;
  }();
  return manual;
}

// at() throws for an index outside the manual, so a file with too few lines fails the test instead
// of being read out of bounds.
const std::u32string& Line(int index) {
  return Load().items.at(index);
}

// Cuts trailing spaces, so comparisons made through it ignore the fill at the end of a line. The
// result points into the argument, which must outlive it.
std::u32string_view Visible(const std::u32string& line) {
  const std::size_t end = line.find_last_not_of(U' ');
  return end == std::u32string::npos ? std::u32string_view()
                                     : std::u32string_view(line).substr(0, end + 1);
}

// Also true for a line with no characters; tests that tell the two apart check the length as well.
bool SpacesOnly(const std::u32string& line) {
  return Visible(line).empty();
}

// A line made of texts at given columns (counted from 1), spaces between.
std::u32string AtColumns(std::initializer_list<std::pair<std::size_t, std::u32string_view>> parts) {
  std::u32string line;
  for (const auto& [column, text] : parts) {
    // Pads up to the cell before the column: with F1 at 13 and a text at 31, the line grows from
    // 14 to 30 characters and the text starts at index 30. Parts must come in rising order without
    // overlap, since resize would cut a line that is already longer. Columns start at 1; a 0 would
    // wrap around.
    line.resize(column - 1, U' ');
    line += text;
  }
  return line;
}

std::string Utf8(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) AppendUtf8(out, c);
  return out;
}

TEST(ManualSource, EachLineIsOneQuotedItem) {
  const Manual& m = Load();
  // Has to stop the test here, because back() on an empty string is undefined.
  ASSERT_FALSE(m.source.empty()) << "cannot read " << kManualPath;
  EXPECT_EQ(m.source.back(), '\n');
  ASSERT_EQ(m.raw_lines.size(), static_cast<std::size_t>(kLineCount));
  for (std::size_t i = 0; i < m.raw_lines.size(); ++i) {
    const std::string& line = m.raw_lines[i];
    ASSERT_GE(line.size(), 2u) << "line " << i;
    EXPECT_EQ(line.front(), '"') << "line " << i;
    EXPECT_EQ(line.back(), '"') << "line " << i;
    // The search starts behind the opening quote, so the first quote found must be the closing
    // one. For an empty item, "", that is index 1 of a 2-byte line.
    EXPECT_EQ(line.find('"', 1), line.size() - 1) << "line " << i << ": a quote inside the item";
    EXPECT_EQ(line.find('\r'), std::string::npos) << "line " << i;
  }
}

TEST(ManualSource, ReadsAsExactly166DataItems) {
  const Manual& m = Load();
  ASSERT_EQ(m.items.size(), static_cast<std::size_t>(kLineCount));
  const std::string bytes = Cp437FromUtf8(m.source);
  DataList list(bytes);
  for (int i = 0; i < kLineCount; ++i) {
    // Two routes must agree: the whole file converted and then split by DataList, and the item cut
    // out by Load, decoded, encoded again and converted alone.
    EXPECT_EQ(list.ReadData(), Cp437FromUtf8(Utf8(m.items[i]))) << "item " << i;
  }
  // One read past the last item must throw; a read that returns reaches ADD_FAILURE instead.
  try {
    list.ReadData();
    ADD_FAILURE() << "a 167th item";
  } catch (const Failure& failure) {
    EXPECT_EQ(failure.error, Error::OutOfData);
  }
}

TEST(ManualSource, EveryCharacterHasItsCodePage437Byte) {
  // The only non-ASCII characters the manual uses, with their bytes.
  const std::map<char32_t, unsigned char> non_ascii{
      {U'ä', 0x84}, {U'Ä', 0x8E}, {U'ö', 0x94}, {U'Ö', 0x99},
      {U'█', 0xDB}, {U'▄', 0xDC}, {U'▀', 0xDF}, {U'■', 0xFE},
  };
  for (int i = 0; i < kLineCount; ++i) {
    // Built from the table above, not from the converter, so the comparison at the end tests
    // Cp437FromUtf8 as well as the manual.
    std::string expected;
    for (char32_t c : Line(i)) {
      // Printable ASCII keeps its value. Tabs and other control characters fall through to the
      // failure below, as does the U+FFFD that DecodeUtf8 leaves for broken input.
      if (c >= 0x20 && c < 0x7F) {
        expected += static_cast<char>(c);
      } else if (auto it = non_ascii.find(c); it != non_ascii.end()) {
        expected += static_cast<char>(it->second);
      } else {
        ADD_FAILURE() << "line " << i << ": character U+" << std::hex << static_cast<unsigned>(c);
      }
    }
    EXPECT_EQ(Cp437FromUtf8(Utf8(Line(i))), expected) << "line " << i;
  }
}

TEST(ManualLines, AtMost80Characters) {
  for (int i = 0; i < kLineCount; ++i) {
    // Counts decoded characters, trailing spaces included. UTF-8 bytes would count each ä or block
    // character more than once.
    EXPECT_LE(Line(i).size(), kMaxWidth) << "line " << i;
  }
}

TEST(ManualLines, EmptyExactlyWhereTheMapSaysAndBlankLinesAreSpaces) {
  const std::array empty{1, 2, 3, 4, 5, 6, 18, 19, 20, 21, 23};
  for (int i = 0; i < kLineCount; ++i) {
    const bool should_be_empty = std::find(empty.begin(), empty.end(), i) != empty.end();
    EXPECT_EQ(Line(i).empty(), should_be_empty) << "line " << i;
  }
}

TEST(ManualLines, FixedLengthsOfTheCover) {
  struct Fixed {
    int line;
    std::size_t length;
    bool spaces_only;
  };
  const Fixed fixed[] = {
      {0, 4, true},    {7, 49, true},   {8, 49, false},  {9, 49, false},  {10, 49, false},
      {11, 62, true},  {12, 62, false}, {13, 62, false}, {14, 62, false}, {15, 62, false},
      {16, 62, false}, {17, 62, true},  {22, 80, true},  {24, 68, true},  {165, 67, true},
  };
  for (const Fixed& f : fixed) {
    EXPECT_EQ(Line(f.line).size(), f.length) << "line " << f.line;
    EXPECT_EQ(SpacesOnly(Line(f.line)), f.spaces_only) << "line " << f.line;
  }
}

TEST(ManualLines, FillRuleHoldsForEveryNeighbourPair) {
  for (int i = 0; i + 1 < kLineCount; ++i) {
    // Scrolling up writes line i over line i + 1, so its full length, fill included, must reach
    // the neighbour's last visible character.
    EXPECT_GE(Line(i).size(), Visible(Line(i + 1)).size())
        << "line " << i << " under line " << i + 1;
    EXPECT_GE(Line(i + 1).size(), Visible(Line(i)).size())
        << "line " << i + 1 << " under line " << i;
  }
}

TEST(ManualCover, BannerIsBlockCharactersInColumns18To49) {
  // Both start at the opposite extreme so that the first block character replaces them. With no
  // blocks at all they would stay 80 and 0 and fail the checks below.
  std::size_t first = kMaxWidth, last = 0;
  for (int i = 8; i <= 10; ++i) {
    const std::u32string& line = Line(i);
    for (std::size_t col = 0; col < line.size(); ++col) {
      const char32_t c = line[col];
      if (c == U' ') continue;
      EXPECT_TRUE(c == U'█' || c == U'▄' || c == U'▀') << "line " << i << " column " << col + 1;
      first = std::min(first, col + 1);
      last = std::max(last, col + 1);
    }
  }
  EXPECT_EQ(first, 18u);
  EXPECT_EQ(last, 49u);
}

TEST(ManualCover, BlockDigitsAndVersion) {
  EXPECT_EQ(Visible(Line(12)), AtColumns({{40, U"▀▀▀▀▄ ▄▀▀▀▄ ▄▀▀▀▄ ▄▀▀▀▄"}}));
  EXPECT_EQ(Visible(Line(13)), AtColumns({{41, U"▄▄▄▀ █   █ █   █ █   █"}}));
  EXPECT_EQ(Visible(Line(14)), AtColumns({{40, U"█     █   █ █   █ █   █"}}));
  EXPECT_EQ(Visible(Line(15)), AtColumns({{41, U"▀▀▀▀  ▀▀▀   ▀▀▀   ▀▀▀"}}));
  EXPECT_EQ(Visible(Line(16)), AtColumns({{56, U"v. 1.15"}}));
}

TEST(ManualHeadings, StartAtColumn4AndAreUnderlinedToTheirLength) {
  const std::pair<int, std::u32string_view> headings[] = {
      {25, U"Sisällys"},
      {36, U"1. Laitteistovaatimukset"},
      {41, U"1.1 Yleistä tietoa"},
      {78, U"1.2 Käynnistäminen"},
      {84, U"1.3 Pelaaminen"},
      {114, U"2. Ohjaus"},
      {139, U"3. Virallinen lista"},
      {149, U"4. Levitys"},
      {156, U"5. Tekijä"},
  };
  for (const auto& [line, heading] : headings) {
    EXPECT_EQ(Visible(Line(line)), AtColumns({{4, heading}})) << "line " << line;
    // The length is in characters, not bytes: "Sisällys" has 8 characters but 9 UTF-8 bytes, and
    // needs 8 marks.
    const std::u32string underline(heading.size(), U'▀');
    EXPECT_EQ(Visible(Line(line + 1)), AtColumns({{4, underline}})) << "line " << line + 1;
  }
}

TEST(ManualTexts, FixedLinesStandAtTheirColumns) {
  // The texts are owned strings, unlike the views in the headings table, because AtColumns returns
  // temporaries that a view would outlive.
  const std::pair<int, std::u32string> fixed[] = {
      {27, AtColumns({{10, U"1.  Laitteistovaatimukset"}})},
      {28, AtColumns({{10, U"1.1 Yleistä tietoa"}})},
      {29, AtColumns({{10, U"1.2 Käynnistäminen"}})},
      {30, AtColumns({{10, U"1.3 Pelaaminen"}})},
      {31, AtColumns({{10, U"2.  Ohjaus"}})},
      {32, AtColumns({{10, U"3.  Virallinen lista"}})},
      {33, AtColumns({{10, U"4.  Levitys"}})},
      {34, AtColumns({{10, U"5.  Tekijä"}})},
      {38, AtColumns({{10, U"-486 (toimii myös 386:lla)"}})},
      {39, AtColumns({{10, U"-EGA näyttö"}})},
      {45, AtColumns({{10, U"Peliin tehtyjä uudistuksia:"}})},
      {47, AtColumns({{11, U"Versioon 1.15 tehdyt uudistukset:"}})},
      {62, AtColumns({{11, U"Versioon 1.10 tehdyt uudistukset:"}})},
      {105, AtColumns({{10, U"Tässä myötä/vastatuulen vaikutus:"}})},
      {106, AtColumns({{10, U"(Tuulimittari on palkki ruudun alareunassa)"}})},
      {116, AtColumns({{13, U"VÄLILYÖNTI"}, {31, U"Heittäjä lähtee liikkeelle"}})},
      {117, AtColumns({{31, U"Asettaa kaaren"}})},
      {118, AtColumns({{31, U"Heittää keihään"}})},
      {120, AtColumns({{13, U"F1"}, {31, U"Näyttää tietoja pelistä"}})},
      {122, AtColumns({{13, U"F2"}, {31, U"Muuttaa juoksuradalla olevien pisteiden määrää"}})},
      {124, AtColumns({{13, U"F3"}, {31, U"Muuttaa katsomossa olevien ihmisten määrää"}})},
      {126, AtColumns({{13, U"F4"}, {31, U"Katsomon mainosten piirto"}, {58, U"päälle/pois"}})},
      {128, AtColumns({{13, U"F5"}, {31, U"Ruudun tietojen piirto"}, {58, U"päälle/autom./pois"}})},
      {130, AtColumns({{13, U"F6"}, {31, U"Äänet"}, {58, U"päälle/pois"}})},
      {132, AtColumns({{13, U"F7"}, {31, U"Katsomon portaiden piirto"}, {58, U"päälle/pois"}})},
      {134, AtColumns({{13, U"F8"}, {31, U"Näyttää pelin nopeuden"}})},
      {136, AtColumns({{13, U"ECS"}, {31, U"Lopettaa pelin :("}})},
      {163, AtColumns({{10, U"Vartola 2000 kotisivu:"}})},
      // The game's own name for itself: a keihäänheittelypeli, in one word.
      {43,
       AtColumns({{10, U"Vartola 2000 on pieni ja melko yksinkertainen keihäänheittelypeli."}})},
  };
  for (const auto& [line, text] : fixed) {
    // Compared as UTF-8 so that a mismatch prints as text.
    EXPECT_EQ(Utf8(Visible(Line(line))), Utf8(text)) << "line " << line;
  }
}

TEST(ManualTexts, HomePageIsTheGamesOwnHome) {
  for (int line : {142, 164}) {
    std::string text = Utf8(Line(line));
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // the bytes of ä and ö can be in a plain char.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    EXPECT_NE(text.find("www.vartola2000.invalid"), std::string::npos) << "line " << line;
  }
  EXPECT_EQ(Line(164).find_first_not_of(U' '), 9u);
}

// Where each line of the sections starts: body text at column 10, bullets at
// 11 with their text and continuation lines at 13, and blank lines between.
TEST(ManualLayout, BodyBulletsAndBlankLinesFollowTheMap) {
  // Blank comes first and so has value 0, which makes it the default for lines not set below.
  // Checked marks lines whose text the heading and fixed-line tests already compare.
  enum class Kind { Blank, Body, Bullets, Checked };
  std::array<Kind, kLineCount> kind{};
  // Both ends of the range are included.
  auto set = [&](int from, int to, Kind k) {
    for (int i = from; i <= to; ++i) kind[i] = k;
  };
  set(25, 34, Kind::Checked);
  set(36, 39, Kind::Checked);
  set(41, 42, Kind::Checked);
  set(43, 43, Kind::Body);
  set(45, 45, Kind::Checked);
  set(47, 47, Kind::Checked);
  set(49, 60, Kind::Bullets);
  set(62, 62, Kind::Checked);
  set(64, 76, Kind::Bullets);
  set(78, 79, Kind::Checked);
  set(80, 82, Kind::Body);
  set(84, 85, Kind::Checked);
  set(86, 88, Kind::Body);
  set(90, 94, Kind::Body);
  set(96, 103, Kind::Body);
  set(105, 106, Kind::Checked);
  set(108, 109, Kind::Bullets);
  set(111, 112, Kind::Bullets);
  set(114, 118, Kind::Checked);
  // The odd lines between the keys are left as Blank.
  for (int i = 120; i <= 136; i += 2) kind[i] = Kind::Checked;
  set(139, 140, Kind::Checked);
  set(141, 146, Kind::Body);
  set(149, 150, Kind::Checked);
  set(151, 154, Kind::Body);
  set(156, 157, Kind::Checked);
  set(158, 159, Kind::Body);
  set(161, 161, Kind::Body);
  set(163, 164, Kind::Body);

  const std::u32string bullet = U"          ■ ";
  std::map<int, int> bullets_from;  // first line of a bullet run -> bullets in it
  int run = -1;
  for (int i = 25; i < kLineCount; ++i) {
    const std::u32string& line = Line(i);
    // Zero-based, so column 10 is index 9. A line with only spaces gives npos, which fails the
    // Body and continuation checks.
    const std::size_t indent = line.find_first_not_of(U' ');
    switch (kind[i]) {
      case Kind::Blank:
        EXPECT_TRUE(SpacesOnly(line)) << "line " << i;
        break;
      case Kind::Body:
        EXPECT_EQ(indent, 9u) << "line " << i;
        break;
      case Kind::Bullets:
        // The first line after another kind opens a run and becomes its key in bullets_from. It
        // must carry a bullet, as there is nothing for it to continue.
        if (kind[i - 1] != Kind::Bullets) {
          run = i;
          EXPECT_EQ(line.rfind(bullet, 0), 0u) << "line " << i << " opens a bullet run";
        }
        // rfind with position 0 can match only at the start of the line, which makes it a prefix
        // test.
        if (line.rfind(bullet, 0) == 0) {
          ++bullets_from[run];
          // The prefix is 12 characters long, so a non-space here puts the bullet's text at column
          // 13, level with its continuation lines.
          EXPECT_NE(line[bullet.size()], U' ') << "line " << i;
        } else {
          EXPECT_EQ(indent, 12u) << "line " << i << " continues a bullet";
        }
        break;
      case Kind::Checked:
        break;
    }
  }
  EXPECT_EQ(bullets_from, (std::map<int, int>{{49, 7}, {64, 8}, {108, 1}, {111, 1}}));
}

}  // namespace
}  // namespace vartola
