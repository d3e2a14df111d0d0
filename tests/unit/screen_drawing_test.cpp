// Pixels, lines and boxes with their clipping, page copies, image blocks and
// memory-image files.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::FailureOf;
using testing::Picture;
using testing::ScreenState;

// Switches a text-mode screen to mode 7 without naming pages, so page 0 is both the active and the
// visible one. The drawing calls fail in text mode, which is why the tests here start from this
// helper.
Screen GraphicsScreen() {
  Screen s;
  s.SetMode(7);
  return s;
}

TEST(ScreenPixels, GetPixelOutsideIsMinusOneAndLeavesThePoint) {
  Screen s = GraphicsScreen();
  s.SetPixel(319, 199, 12);
  s.SetPixel(7, 8, 3);
  // The first pair names its type so that the braced pairs after it can take it over. The points
  // lie one step beyond the left, right, bottom and top edges, and the last one uses the extremes
  // of a 16-bit integer.
  for (auto [x, y] : {std::pair{-1, 50}, {320, 0}, {0, 200}, {0, -1}, {-32768, 32767}}) {
    EXPECT_EQ(s.GetPixel(x, y), -1) << x << "," << y;
  }
  EXPECT_EQ(s.GetPixel(319, 199), 12);
  EXPECT_EQ(s.GetPixel(0, 0), 0);
  // The point is still where the last SetPixel put it, so reads neither on nor off the screen have
  // moved it.
  EXPECT_EQ(s.current_point(), (Point{7, 8}));
}

TEST(ScreenPixels, SetPixelColoursAndMovesThePoint) {
  Screen s = GraphicsScreen();
  // A pixel off the screen colours nothing, so all 320 * 200 = 64000 pixels stay 0, yet the
  // current point moves there unclipped.
  s.SetPixel(400, 10, 15);
  EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);
  EXPECT_EQ(s.current_point(), (Point{400, 10}));
  s.SetPixel(-5, -32768, 15);
  EXPECT_EQ(s.current_point(), (Point{-5, -32768}));

  // Of the colour only the low byte counts, and above 15 it is 15.
  const std::pair<double, int> colours[] = {{-1, 15}, {16, 15},  {255, 15}, {256, 0},
                                            {259, 3}, {-253, 3}, {7, 7},    {0, 0}};
  for (const auto& [given, shown] : colours) {
    // The 9 is a marker that is not among the expected results, so a second call that did nothing
    // would be noticed. For example, 259 & 255 = 3 is stored as 3, while -1 & 255 = 255 is capped
    // to 15.
    s.SetPixel(10, 10, 9);
    s.SetPixel(10, 10, given);
    EXPECT_EQ(s.GetPixel(10, 10), shown) << given;
  }
}

TEST(ScreenPixels, DrawingGoesToTheActivePageOnly) {
  Screen s = GraphicsScreen();
  s.SetPages(3, 0);
  s.SetPixel(1, 2, 6);
  // A page is stored row by row, 320 pixels to a row, so (1, 2) is at index 2 * 320 + 1 = 641.
  EXPECT_EQ(s.page(3)[2 * 320 + 1], 6);
  EXPECT_EQ(s.page(0)[2 * 320 + 1], 0);
  EXPECT_EQ(s.GetPixel(1, 2), 6);
  // With the two pages exchanged, the same read gives 0, because GetPixel looks at the active page
  // and not at the visible one.
  s.SetPages(0, 3);
  EXPECT_EQ(s.GetPixel(1, 2), 0);
}

TEST(ScreenLines, LinesIncludeBothEndsInEveryDirection) {
  Screen s = GraphicsScreen();
  s.DrawLine(2, 2, 6, 2, 1);    // right
  s.DrawLine(8, 6, 8, 2, 2);    // up
  s.DrawLine(2, 4, 4, 6, 3);    // down and right
  s.DrawLine(14, 2, 10, 6, 4);  // down and left
  // The point ends at the second end of the last line, even though that line ran leftwards.
  EXPECT_EQ(s.current_point(), (Point{10, 6}));
  const std::vector<std::string> want = {
      // x 0..15, y 0..7
      "................", "................", "..11111.2.....4.", "........2....4..",
      "..3.....2...4...", "...3....2..4....", "....3...2.4.....", "................",
  };
  std::vector<std::string> got;
  for (int y = 0; y < 8; ++y) {
    std::string row;
    for (int x = 0; x < 16; ++x) {
      const int c = s.GetPixel(x, y);
      // One digit per pixel is enough because the lines use colours 1 to 4. Unlike Picture, which
      // is asked about one colour, this shows all four lines in a single drawing.
      row += c == 0 ? '.' : char('0' + c);
    }
    got.push_back(row);
  }
  EXPECT_EQ(got, want);
  s.DrawLine(30, 30, 30, 30, 5);  // a single point
  EXPECT_EQ(s.GetPixel(30, 30), 5);
  EXPECT_EQ(testing::CountColour(s.page(0), 5), 1);
}

TEST(ScreenLines, AnyOtherSlopeIsOneConnectedRunBetweenTheEnds) {
  Screen s = GraphicsScreen();
  // The line is wider than it is high, so it takes one step per column. The test leaves open which
  // row the middle columns get, because that depends on how the line rounds.
  s.DrawLine(0, 0, 9, 3, 7);
  EXPECT_EQ(s.GetPixel(0, 0), 7);
  EXPECT_EQ(s.GetPixel(9, 3), 7);
  EXPECT_EQ(testing::CountColour(s.page(0), 7), 10);  // one pixel per column
  // Ten pixels in total and exactly one in each of the ten columns within rows 0 to 3 leave no
  // room for a stray pixel elsewhere on the page.
  for (int x = 0; x <= 9; ++x) {
    int in_column = 0;
    for (int y = 0; y <= 3; ++y) in_column += s.GetPixel(x, y) == 7;
    EXPECT_EQ(in_column, 1) << x;
  }
}

TEST(ScreenLines, BoxesInEitherCornerOrder) {
  for (bool swapped : {false, true}) {
    Screen s = GraphicsScreen();
    if (swapped) {
      s.DrawLine(6, 4, 1, 1, 2, 0xFFFF, Shape::Box);
    } else {
      s.DrawLine(1, 1, 6, 4, 2, 0xFFFF, Shape::Box);
    }
    // The rectangle passed to Picture includes both corners, so 0..7 by 0..5 gives six rows of
    // eight characters, with a margin of one pixel around the box.
    EXPECT_EQ(Picture(s, 0, 0, 7, 5, 2),
              (std::vector<std::string>{"........", ".######.", ".#....#.", ".#....#.", ".######.",
                                        "........"}));
    // The box looks the same either way, but the point goes to the corner that was given second.
    EXPECT_EQ(s.current_point(), swapped ? (Point{1, 1}) : (Point{6, 4}));
    s.ClearScreen();
    // This box uses the other diagonal, from top right to bottom left, so x and y have to be put
    // in order independently of one another.
    s.DrawLine(6, 1, 1, 4, 3, 0xFFFF, Shape::FilledBox);
    EXPECT_EQ(Picture(s, 0, 0, 7, 5, 3),
              (std::vector<std::string>{"........", ".######.", ".######.", ".######.", ".######.",
                                        "........"}));
    // The box covers 6 * 4 = 24 pixels. Counting over the whole page also catches pixels outside
    // the part that Picture shows.
    EXPECT_EQ(testing::CountColour(s.page(0), 3), 24);
  }
}

TEST(ScreenLines, EverythingIsClippedToTheScreen) {
  Screen s = GraphicsScreen();
  s.DrawLine(-100, -100, 400, 300, 1, 0xFFFF, Shape::FilledBox);
  EXPECT_EQ(testing::CountColour(s.page(0), 1), 64000);
  s.ClearScreen();
  s.DrawLine(-10, 5, 330, 5, 2);  // across, ends outside
  EXPECT_EQ(testing::CountColour(s.page(0), 2), 320);
  s.DrawLine(-10, -10, 400, -10, 3, 0xFFFF, Shape::FilledBox);  // wholly above
  s.DrawLine(330, 0, 340, 199, 3, 0xFFFF, Shape::Box);          // wholly right
  EXPECT_EQ(testing::CountColour(s.page(0), 3), 0);
  // Although nothing of the box was visible, the point takes its second corner as given, not one
  // pulled back to the screen's edge.
  EXPECT_EQ(s.current_point(), (Point{340, 199}));
  s.DrawLine(-5, -5, 5, 5, 4, 0xFFFF, Shape::Box);  // only two edges show
  // The right edge shows at x 5 for y 0 to 5 and the bottom edge at y 5 for x 0 to 5. That is 6 +
  // 6 pixels less the shared corner, or 11. Drawing the clipped rectangle's own outline instead
  // would add edges at x 0 and y 0.
  EXPECT_EQ(testing::CountColour(s.page(0), 4), 11);
  EXPECT_EQ(s.GetPixel(5, 0), 4);
  EXPECT_EQ(s.GetPixel(0, 5), 4);
  EXPECT_EQ(s.GetPixel(4, 4), 0);
  // The ends are 65535 apart, more than a signed 16-bit integer holds, so the distance needs a
  // wider type.
  s.DrawLine(-32768, 100, 32767, 100, 6);  // the longest line there is
  EXPECT_EQ(s.GetPixel(0, 100), 6);
  EXPECT_EQ(s.GetPixel(319, 100), 6);
}

// The order of the two steps matters: 258 is masked to 2 first, whereas capping it first would
// give 15. SetPixel treats its colour the same way.
TEST(ScreenLines, ColourOfALineTakesTheLowByteCappedAt15) {
  Screen s = GraphicsScreen();
  s.DrawLine(0, 0, 3, 0, 300);  // 300 & 255 = 44 -> 15
  s.DrawLine(0, 1, 3, 1, 258);  // 2
  EXPECT_EQ(s.GetPixel(1, 0), 15);
  EXPECT_EQ(s.GetPixel(1, 1), 2);
}

TEST(ScreenLines, StyleMaskPicksThePixelsOfALine) {
  Screen s = GraphicsScreen();
  // The highest bit belongs to the first pixel. 0xAAAA is 1010... in binary, so x 0 is drawn, x 1
  // is left alone, and so on. The value is above 32767 and still accepted, as is the negative form
  // of a mask below.
  s.DrawLine(0, 0, 15, 0, 5, 0xAAAA);
  EXPECT_EQ(Picture(s, 0, 0, 15, 0, 5), (std::vector<std::string>{"#.#.#.#.#.#.#.#."}));
  s.DrawLine(0, 1, 15, 1, 5, -1);  // all bits, as a 16-bit integer holds 0xFFFF
  EXPECT_EQ(Picture(s, 0, 1, 15, 1, 5), (std::vector<std::string>{"################"}));
}

TEST(ScreenPages, CopyPageIsExactAndTheSourceStays) {
  Screen s = GraphicsScreen();
  s.SetPages(3, 0);
  // The step of 37 scatters pixels over the whole page, and because it is odd the colours run
  // through all sixteen values. A copy with shifted rows or missing parts would therefore not
  // compare equal.
  for (int i = 0; i < 64000; i += 37) s.SetPixel(i % 320, i / 320, i % 16);
  s.CopyPage(3, 0);
  EXPECT_EQ(s.page(0), s.page(3));
  // This has to be a copy of its own. A reference would follow any change to page 3 and compare
  // equal to itself.
  const Screen::Page kept = s.page(3);
  s.SetPages(0, 1);
  // Page 0 has just received page 3's picture. Filling it shows that the two pages do not share
  // their pixels after a copy.
  s.DrawLine(0, 0, 319, 199, 9, 0xFFFF, Shape::FilledBox);
  EXPECT_EQ(s.page(3), kept);

  const ScreenState before(s);
  // Source and target are the same page, so the call must leave the whole recorded state as it
  // was.
  s.CopyPage(2, 2);
  EXPECT_TRUE(ScreenState(s) == before);
  // 7.6 rounds to 8, one past the last page, and is refused.
  EXPECT_EQ(FailureOf([&] { s.CopyPage(7.6, 0); }), "Illegal function call");
  s.CopyPage(7.4, 0);  // rounds to 7, a blank page
  // Page 0 was full of colour 9, so finding it blank proves that the copy from page 7 took place.
  EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);
}

// An image block in the stored format: four plane strips a row, MSB first.
std::vector<std::uint8_t> Block(const std::vector<std::string>& rows) {
  // The first row sets the width for all of them. A shorter row later on would make substr or stoi
  // throw. The check for no rows keeps rows[0] from being read when it does not exist.
  const int w = static_cast<int>(rows.empty() ? 0 : rows[0].size());
  const int h = static_cast<int>(rows.size());
  // Rounds up to whole bytes: a width of 8 takes 1 byte per plane and a width of 10 takes 2.
  const int strip = (w + 7) / 8;
  // The header holds width and height as 16-bit values, low byte first. A width of 320 becomes 64,
  // 1, since 64 + 1 * 256 = 320.
  std::vector<std::uint8_t> block = {std::uint8_t(w & 255), std::uint8_t(w >> 8),
                                     std::uint8_t(h & 255), std::uint8_t(h >> 8)};
  for (const std::string& row : rows) {
    for (int plane = 0; plane < 4; ++plane) {
      std::vector<std::uint8_t> bits(strip, 0);
      for (int k = 0; k < w; ++k) {
        const int colour = std::stoi(row.substr(k, 1), nullptr, 16);
        // Bit n of the colour goes to plane n, and the leftmost pixel to the top bit of its byte.
        // Colour a is 1010 in binary, so it sets planes 1 and 3; at k = 9 that is bit 0x40 of the
        // second byte.
        if (colour & (1 << plane)) bits[k / 8] |= std::uint8_t(0x80 >> (k % 8));
      }
      block.insert(block.end(), bits.begin(), bits.end());
    }
  }
  return block;
}

// Reads a rectangle of the active page back as the hex digits that Block takes. The rectangle must
// lie on the screen, because GetPixel gives -1 outside it and that would index in front of the
// digits.
std::vector<std::string> Hex(const Screen& s, int left, int top, int w, int h) {
  std::vector<std::string> rows;
  for (int y = top; y < top + h; ++y) {
    std::string row;
    for (int x = left; x < left + w; ++x) row += "0123456789abcdef"[s.GetPixel(x, y)];
    rows.push_back(row);
  }
  return rows;
}

TEST(ScreenImages, ReplaceReadsThePlanesOfEachRow) {
  Screen s = GraphicsScreen();
  s.DrawLine(0, 0, 319, 199, 7, 0xFFFF, Shape::FilledBox);
  // w = 3, h = 1: plane 0 = 101, plane 1 = 011, plane 2 = 000, plane 3 = 100;
  // the bits beyond the width are set and must be ignored.
  const std::uint8_t block[] = {3, 0, 1, 0, 0xBF, 0x7F, 0x1F, 0x9F};
  // The first pixel has planes 0 and 3 set, 1 + 8 = 9; the second has plane 1, which is 2; the
  // third has planes 0 and 1, which is 3.
  s.PutImage(10, 20, block, PutAction::Replace);
  // The area read is one pixel larger on every side, so the set padding bits would show up as a
  // change to the 7 right of the image.
  EXPECT_EQ(Hex(s, 9, 19, 5, 3), (std::vector<std::string>{"77777", "79237", "77777"}));
}

TEST(ScreenImages, TheFiveActions) {
  const std::vector<std::string> image = {"0123456789abcdef", "fedcba9876543210"};
  const auto block = Block(image);
  const struct {
    PutAction action;
    int (*combine)(int screen, int block);
  } cases[] = {
      {PutAction::Or, [](int p, int b) { return p | b; }},
      {PutAction::And, [](int p, int b) { return p & b; }},
      {PutAction::InvertedReplace, [](int, int b) { return 15 - b; }},
      {PutAction::Replace, [](int, int b) { return b; }},
      {PutAction::Xor, [](int p, int b) { return p ^ b; }},
  };
  // The numbers are pinned down as well as the names, so reordering the enumerators breaks this
  // test.
  EXPECT_EQ(static_cast<int>(PutAction::Or), 0);
  EXPECT_EQ(static_cast<int>(PutAction::And), 1);
  EXPECT_EQ(static_cast<int>(PutAction::InvertedReplace), 2);
  EXPECT_EQ(static_cast<int>(PutAction::Replace), 3);
  EXPECT_EQ(static_cast<int>(PutAction::Xor), 4);
  for (const auto& c : cases) {
    Screen s = GraphicsScreen();
    // 0xA and 0x5 are complementary bit patterns. Set against all sixteen block colours, they
    // bring together each pairing of screen bit and block bit in all four planes.
    for (int x = 0; x < 16; ++x) {
      s.SetPixel(100 + x, 50, 0xA);
      s.SetPixel(100 + x, 51, 0x5);
    }
    s.PutImage(100, 50, block, c.action);
    for (int r = 0; r < 2; ++r) {
      for (int k = 0; k < 16; ++k) {
        const int b = std::stoi(image[r].substr(k, 1), nullptr, 16);
        // In the first row at k = 3, for example, Xor has to give 0xA ^ 3 = 9 and And has to give
        // 0xA & 3 = 2.
        EXPECT_EQ(s.GetPixel(100 + k, 50 + r), c.combine(r == 0 ? 0xA : 0x5, b))
            << int(c.action) << " at " << k << "," << r;
      }
    }
    // The image covers x 100 to 115, so the pixels directly beside it must still be blank.
    EXPECT_EQ(s.GetPixel(99, 50), 0);
    EXPECT_EQ(s.GetPixel(116, 50), 0);
  }
}

TEST(ScreenImages, TheBlockMustLieWhollyOnTheScreen) {
  const auto wide10 = Block({"1234567890"});
  const auto tall10 = Block(std::vector<std::string>(10, "5"));
  // The block is held by reference, so wide10 and tall10 have to outlive the table.
  struct Case {
    double x, y;
    const std::vector<std::uint8_t>& block;
    bool fits;
  };
  // Ten pixels from x 310 end at 319, the last column, while from 311 they would reach 320. In the
  // same way ten rows from y 190 end at 199. Images are refused rather than clipped, unlike lines.
  const Case cases[] = {
      {310, 0, wide10, true},    {311, 0, wide10, false}, {0, 190, tall10, true},
      {0, 191, tall10, false},   {-1, 0, wide10, false},  {0, -1, tall10, false},
      {309.5, 0, wide10, true},  // rounds to 310
      {310.5, 0, wide10, true},  // rounds to 310 as well
      {311.5, 0, wide10, false},
  };
  for (const Case& c : cases) {
    Screen s = GraphicsScreen();
    const ScreenState before(s);
    const std::string failure = FailureOf([&] { s.PutImage(c.x, c.y, c.block); });
    if (c.fits) {
      EXPECT_EQ(failure, "") << c.x << "," << c.y;
    } else {
      EXPECT_EQ(failure, "Illegal function call") << c.x << "," << c.y;
      EXPECT_TRUE(ScreenState(s) == before);
    }
  }
  Screen s = GraphicsScreen();
  s.PutImage(310, 0, wide10);
  EXPECT_EQ(Hex(s, 310, 0, 10, 1), (std::vector<std::string>{"1234567890"}));
  // The whole screen and an empty block fit as well.
  s.PutImage(0, 0, Block(std::vector<std::string>(200, std::string(320, 'c'))));
  // The digits from the previous image lie under this one. A count of 64000 shows that a call
  // without an action overwrites them; combining by Or would have turned the 1 into 13.
  EXPECT_EQ(testing::CountColour(s.page(0), 12), 64000);
  const std::uint8_t empty[] = {0, 0, 0, 0};
  EXPECT_EQ(FailureOf([&] { s.PutImage(319, 199, empty); }), "");
}

TEST(ScreenImages, ABlockShorterThanItsSizeIsRefused) {
  Screen s = GraphicsScreen();
  auto block = Block({"12345678", "12345678"});
  // The full block has 4 header bytes and 2 rows of 4 one-byte strips, 12 in all. One missing byte
  // is enough for a refusal.
  block.pop_back();
  const ScreenState before(s);
  EXPECT_EQ(FailureOf([&] { s.PutImage(0, 0, block); }), "Illegal function call");
  const std::uint8_t header_only[] = {1, 0};
  EXPECT_EQ(FailureOf([&] { s.PutImage(0, 0, header_only); }), "Illegal function call");
  EXPECT_TRUE(ScreenState(s) == before);
}

// Loads files from a temporary directory through a Machine and shows which bytes of the buffer
// were touched. A test writes a file, calls Load, and then passes the same size to Buffer and
// GuardsIntact.
class MemoryImage : public ::testing::Test {
 protected:
  // Puts the seven-byte header in front of the data. Its last two bytes are the length, low byte
  // first, so 40000 becomes 0x40, 0x9C. A declared value of 0 or more replaces the true length,
  // which allows files whose header does not match their data.
  static std::string File(std::string_view data, int declared = -1) {
    const int n = declared < 0 ? static_cast<int>(data.size()) : declared;
    // The list of characters keeps the zero bytes. A string built from a plain literal would end
    // at the first of them.
    std::string bytes = {'\xFD', '\x00', '\xA0', '\x00', '\x00', char(n & 255), char(n >> 8)};
    bytes += data;
    return bytes;
  }
  // Loads name into a buffer of size bytes that has guard bytes on both sides.
  std::string Load(const std::string& name, std::size_t size) {
    // Refilling everything on each call removes what an earlier load left behind, so a byte other
    // than 0xEE comes from this load.
    storage_.assign(size + 32, 0xEE);
    try {
      // The loader is handed the middle part alone, and the span's length tells it how much room
      // there is.
      m_.LoadMemoryImage(name, std::span(storage_).subspan(16, size));
    } catch (const Failure& failure) {
      return std::string(failure.Message());
    }
    return "";
  }
  std::string Buffer(std::size_t size) const {
    return std::string(storage_.begin() + 16, storage_.begin() + 16 + size);
  }
  // The size must be that of the last Load, since it decides where the second group of 16 guard
  // bytes begins.
  bool GuardsIntact(std::size_t size) const {
    for (std::size_t i = 0; i < 16; ++i) {
      if (storage_[i] != 0xEE || storage_[16 + size + i] != 0xEE) return false;
    }
    return true;
  }

  // The order of these members matters: m_ is constructed from host_, info_ and dir_, which
  // therefore have to exist before it.
  testing::TempDir dir_;
  testing::FakeHost host_;
  ProgramInfo info_{"t", "T", nullptr};
  Machine m_{host_, info_, dir_.path()};
  std::vector<std::uint8_t> storage_;
};

TEST_F(MemoryImage, CopiesTheDataUnchanged) {
  // The zeros, 0x1A and the line-end pair are bytes that text-mode reading or C string handling
  // could drop or alter.
  const std::string data = {'\x05', '\x00', '\x02', '\x00', '\xFD', '\x00', '\x1A', '\r', '\n'};
  testing::WriteBytes(dir_ / "Logo.kuv", File(data) + "trailing bytes are ignored");
  // The name differs from the stored one in its upper and lower case and must be found all the
  // same.
  EXPECT_EQ(Load("logo.KUV", 20), "");
  EXPECT_EQ(Buffer(20).substr(0, data.size()), data);
  // The data fills 9 of the 20 bytes, and the other 11 must keep the fill value rather than be
  // cleared.
  EXPECT_EQ(Buffer(20).substr(data.size()), std::string(20 - data.size(), '\xEE'));
  EXPECT_TRUE(GuardsIntact(20));

  // 40000 is above 32767, so the length has to be read as unsigned. The data also fills the buffer
  // to its last byte.
  testing::WriteBytes(dir_ / "exact", File(std::string(40000, 'x')));
  EXPECT_EQ(Load("exact", 40000), "");
  EXPECT_EQ(Buffer(40000), std::string(40000, 'x'));
  EXPECT_TRUE(GuardsIntact(40000));

  testing::WriteBytes(dir_ / "empty-data", File(""));
  EXPECT_EQ(Load("empty-data", 4), "");
}

TEST_F(MemoryImage, BadFilesAreRefusedAndNothingIsStored) {
  std::string wrong_mark = File("abcd");
  wrong_mark[0] = '\xFE';
  const struct {
    const char* what;
    std::string bytes;
    std::size_t buffer;
    const char* message;
  } cases[] = {
      {"first byte not 0xFD", wrong_mark, 10, "Bad file mode"},
      {"fewer data bytes than declared", File("abc", 4), 10, "Bad file mode"},
      {"header cut short", File("").substr(0, 6), 10, "Bad file mode"},
      {"empty file", "", 10, "Bad file mode"},
      {"more data than the buffer", File(std::string(11, 'z')), 10, "Bad file mode"},
      {"declares far more than the buffer", File(std::string(100, 'z'), 65535), 10,
       "Bad file mode"},
  };
  for (const auto& c : cases) {
    testing::WriteBytes(dir_ / "pic.kuv", c.bytes);
    EXPECT_EQ(Load("pic.kuv", c.buffer), c.message) << c.what;
    // The buffer must be untouched even where some data was there to read, as with three bytes
    // present out of four declared. The checks therefore have to come before the first byte is
    // stored.
    EXPECT_EQ(Buffer(c.buffer), std::string(c.buffer, '\xEE')) << c.what;
    EXPECT_TRUE(GuardsIntact(c.buffer)) << c.what;
  }
  EXPECT_EQ(Load("missing.kuv", 10), "File not found");
  // A directory bearing the file's name gives a different message from a missing file, and a
  // missing directory in the path gives a third.
  std::filesystem::create_directory(dir_ / "folder.kuv");
  EXPECT_EQ(Load("folder.kuv", 10), "Path/File access error");
  EXPECT_EQ(Load("no-such-dir/pic.kuv", 10), "Path not found");
}

// A block of colour numbers put back onto the active page, clipped at every
// edge; a bad size or a short buffer changes nothing.
TEST(ScreenPutPixels, CopiesTheBlockClippedToThePage) {
  std::vector<std::uint8_t> block(5 * 3);
  // The fifteen values run from 1 to 15, all different and none of them 0, so a misplaced pixel is
  // recognised and 0 on the page means untouched.
  for (std::size_t i = 0; i < block.size(); ++i) block[i] = std::uint8_t(1 + i % 15);
  struct Case {
    int x, y;
    int shown;  // pixels of the block that land on the page
  } cases[] = {{10, 20, 12}, {-2, 20, 6},     {318, 20, 6},
               {10, -2, 4},  {10, 198, 8},    {-4, -2, 0},
               {320, 0, 0},  {-100000, 0, 0}, {2000000000, 2000000000, 0}};
  // At x -2, for example, two of the four columns remain in three rows, giving 6; at y -2 one row
  // of four remains. The largest coordinates still leave room to add the block's size in a 32-bit
  // integer.
  for (const Case& c : cases) {
    Screen s = GraphicsScreen();
    s.SetPages(2, 0);
    s.PutPixels(c.x, c.y, 4, 3, block, 5);  // the fifth column of each row is left out
    int shown = 0;
    for (int r = 0; r < 3; ++r) {
      for (int k = 0; k < 4; ++k) {
        const int x = c.x + k, y = c.y + r;
        if (x < 0 || x >= 320 || y < 0 || y >= 200) continue;
        EXPECT_EQ(s.GetPixel(x, y), block[r * 5 + k]) << c.x << "," << c.y;
        ++shown;
      }
    }
    // Checks the table against the loop's own clipping, so that a wrong entry cannot pass
    // unnoticed.
    EXPECT_EQ(shown, c.shown);
    // Counts the coloured pixels of the whole active page. A row that wrapped round to the
    // opposite edge would raise the number.
    EXPECT_EQ(64000 - testing::CountColour(s.page(2), 0), c.shown) << c.x << "," << c.y;
    EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);
  }
}

TEST(ScreenPutPixels, BadSizesFailBeforeAnythingChanges) {
  Screen s = GraphicsScreen();
  const std::vector<std::uint8_t> block(12, 9);
  const ScreenState before(s);
  struct Size {
    int width, height, stride;
  } sizes[] = {{-1, 2, 4}, {2, -1, 4}, {5, 2, 4}, {4, 4, 4}, {4, 3, 5}};
  // The sizes are a negative width, a negative height, a row wider than its stride, and two that
  // need more than the 12 bytes given: 4 * 4 = 16, and 2 * 5 + 4 = 14.
  for (const Size& z : sizes) {
    EXPECT_EQ(FailureOf([&] { s.PutPixels(0, 0, z.width, z.height, block, z.stride); }),
              "Illegal function call")
        << z.width << "x" << z.height << "/" << z.stride;
  }
  EXPECT_TRUE(ScreenState(s) == before);
  EXPECT_EQ(testing::CountColour(s.page(0), 0), 64000);
  s.PutPixels(0, 0, 0, 0, {}, 0);     // nothing to copy
  s.PutPixels(0, 0, 4, 3, block, 4);  // exactly long enough
  EXPECT_EQ(testing::CountColour(s.page(0), 9), 12);
  // A new screen is in text mode, so a size that is otherwise valid is refused here.
  Screen text;
  EXPECT_EQ(FailureOf([&] { text.PutPixels(0, 0, 1, 1, block, 1); }), "Illegal function call");
}

}  // namespace
}  // namespace vartola
