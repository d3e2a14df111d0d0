// The keyboard queue and PollKey, the random numbers, Floor, and the text
// operations with their comparison.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/unit/test_support.h"

namespace vartola {
namespace {

using testing::FailureOf;

// When the queue is full, Push returns false and the new key is lost; the fifteen older ones stay
// in order.
TEST(KeyQueue, HoldsFifteenKeysAndDropsTheRest) {
  KeyQueue q;
  for (int i = 1; i <= 15; ++i) EXPECT_TRUE(q.Push(Key::Char(std::uint8_t('a' + i - 1)))) << i;
  EXPECT_FALSE(q.Push(Key::Char('z')));
  EXPECT_EQ(q.size(), 15);
  for (int i = 1; i <= 15; ++i) EXPECT_EQ(q.Pop(), Key::Char(std::uint8_t('a' + i - 1)));
  EXPECT_EQ(q.Pop(), std::nullopt);
  // Round and round the ring, in order.
  for (int round = 0; round < 40; ++round) {
    // The queue is empty at this point. Forty rounds of two keys make 80 pushes, enough to pass
    // the end of a fifteen-key ring several times.
    q.Push(Key::Extended(std::uint8_t(round)));
    q.Push(Key::Char(std::uint8_t(round + 1)));
    EXPECT_EQ(q.Pop(), Key::Extended(std::uint8_t(round)));
    EXPECT_EQ(q.Pop(), Key::Char(std::uint8_t(round + 1)));
  }
  q.Push(Key::Char('x'));
  q.Clear();
  EXPECT_TRUE(q.empty());
}

// The codes of F1 to F10 run from 59 to 68, but F11 and F12 are 133 and 134, so they can't be
// computed by counting on from F10. Names must be in capitals, unlike file names.
TEST(KeyQueue, KeyNamesOfTheScripts) {
  const std::pair<const char*, Key> names[] = {
      {"ENTER", Key::Char(13)},    {"ESC", Key::Char(27)},      {"BACKSPACE", Key::Char(8)},
      {"TAB", Key::Char(9)},       {"SPACE", Key::Char(32)},    {"UP", Key::Extended(72)},
      {"DOWN", Key::Extended(80)}, {"LEFT", Key::Extended(75)}, {"RIGHT", Key::Extended(77)},
      {"HOME", Key::Extended(71)}, {"END", Key::Extended(79)},  {"PGUP", Key::Extended(73)},
      {"PGDN", Key::Extended(81)}, {"INS", Key::Extended(82)},  {"DEL", Key::Extended(83)},
      {"F1", Key::Extended(59)},   {"F5", Key::Extended(63)},   {"F10", Key::Extended(68)},
      {"F11", Key::Extended(133)}, {"F12", Key::Extended(134)},
  };
  for (const auto& [name, key] : names) EXPECT_EQ(KeyByName(name), key) << name;
  EXPECT_EQ(KeyByName("F13"), std::nullopt);
  EXPECT_EQ(KeyByName("enter"), std::nullopt);
}

// The named texts are what PollKey returns for those keys, byte for byte.
TEST(KeyQueue, NamedKeyTextsAreTheKeysTexts) {
  // An extended key is a zero byte followed by its code, 72 or 'H' for Up. The explicit length 2
  // is needed because a string built from the literal alone would stop at the zero. kFunctionKeys
  // counts from 0, so index 9 is F10.
  const std::pair<std::string_view, std::string> texts[] = {
      {key_text::kEnter, "\r"},
      {key_text::kEscape, "\x1B"},
      {key_text::kBackspace, "\b"},
      {key_text::kTab, "\t"},
      {key_text::kSpace, " "},
      {key_text::kUp, std::string("\0H", 2)},
      {key_text::kDown, std::string("\0P", 2)},
      {key_text::kLeft, std::string("\0K", 2)},
      {key_text::kRight, std::string("\0M", 2)},
      {key_text::kF1, std::string("\0;", 2)},
      {key_text::kFunctionKeys[9], std::string("\0D", 2)},
      {key_text::kFunctionKeys[10], std::string("\0\x85", 2)},
      {key_text::kFunctionKeys[11], std::string("\0\x86", 2)},
  };
  for (const auto& [text, expected] : texts) EXPECT_EQ(std::string(text), expected);
  for (int n = 1; n <= 12; ++n) {
    const auto key = KeyByName(std::string(1, 'F').append(std::to_string(n)));
    // An assertion that ends the test, because the key is dereferenced on the next line.
    ASSERT_TRUE(key) << n;
    EXPECT_EQ(key_text::kFunctionKeys[n - 1], key->AsText()) << n;
  }
}

TEST(KeyQueue, EachKeyKeepsTheTickItArrivedIn) {
  KeyQueue q;
  q.Push(Key::Char(' '), 7);
  // A push without a tick is stored as kUnknownTick; the 7 of the key before it must not carry
  // over.
  q.Push(Key::Char('a'));
  q.Push(Key::Extended(59), 9);
  long long tick = 0;
  EXPECT_EQ(q.Pop(&tick), Key::Char(' '));
  EXPECT_EQ(tick, 7);
  EXPECT_EQ(q.Pop(&tick), Key::Char('a'));
  EXPECT_EQ(tick, kUnknownTick);
  EXPECT_EQ(q.Pop(), Key::Extended(59));  // the tick may go unasked
}

TEST(PollKey, NeverWaitsAndReturnsOneKeyAtATime) {
  testing::TempDir dir;
  testing::FakeHost host;
  // All three keys arrive during the second poll. The first call therefore returns an empty text,
  // the next three hand out one key each, and the fifth is empty again. The host is polled on
  // every call, even while keys are still queued, hence five polls.
  host.keys_at_poll[2] = {Key::Extended(59), Key::Char('a'), Key::Char(0x84)};
  // No program function is needed, since the test calls the machine directly and doesn't run a
  // program.
  ProgramInfo info{"t", "T", nullptr};
  Machine m(host, info, dir.path());
  EXPECT_EQ(m.PollKey(), "");
  EXPECT_EQ(m.PollKey(), std::string("\0;", 2));  // F1: 0, 59
  EXPECT_EQ(m.PollKey(), "a");
  EXPECT_EQ(m.PollKey(), "\x84");
  EXPECT_EQ(m.PollKey(), "");
  EXPECT_EQ(host.polls, 5);
}

TEST(Clock, ComesFromTheBackEnd) {
  testing::TempDir dir;
  testing::FakeHost host;
  ProgramInfo info{"t", "T", nullptr};
  Machine m(host, info, dir.path());
  // 43200.5 is half a second past noon: 12 * 3600 + 0.5.
  EXPECT_EQ(m.SecondsSinceMidnight(), 43200.5f);
}

TEST(Random, FirstValueAfterTheStart) {
  Random r;
  EXPECT_EQ(r.state(), 327680u);
  const float first = r.NextRandom();
  EXPECT_EQ(r.state(), 11837123u);  // (327680 * 16598013 + 12820163) mod 2^24
  // The state has 24 bits, which a float holds exactly, and dividing by 2^24 only changes the
  // exponent. Exact comparison is therefore right, and the result stays below 1.
  EXPECT_EQ(first, 11837123.0f / 16777216.0f);
  r.NextRandom();
  // The ull suffix matters: the product is about 1.96e14 and would wrap in 32 bits.
  EXPECT_EQ(r.state(), (11837123ull * 16598013 + 12820163) % 16777216);
}

TEST(Random, RandomizeReplacesBits8To23) {
  // The two halves of the high word of the seed are combined with XOR and shifted up by 8: 0x40E5
  // ^ 0x1810 = 0x58F5 gives 0x58F500. A seed of 0 doesn't mean "no change"; it clears bits 8 to 23
  // of the start state 0x050000.
  const struct {
    double seed;
    std::uint32_t state;  // from the start state, whose low byte is 0
  } cases[] = {
      {1.0, 0x3FF000},      // high word 0x3FF00000: 0x3FF0 ^ 0x0000
      {43200.5, 0x58F500},  // high word 0x40E51810: 0x40E5 ^ 0x1810
      {-1.0, 0xBFF000},
      {0.0, 0},
  };
  for (const auto& c : cases) {
    Random r;
    r.Randomize(c.seed);
    EXPECT_EQ(r.state(), c.state) << c.seed;
  }
  // Bits 0-7 stay as they were.
  Random r;
  r.NextRandom();  // 11837123 = 0xB49EC3
  r.Randomize(1.0);
  EXPECT_EQ(r.state(), 0x3FF0C3u);
}

TEST(Random, FloorAndTheDrawOfOneOfK) {
  // Rounds toward minus infinity, where a cast would cut toward zero: -0.5 gives -1, not 0.
  const std::pair<double, long> cases[] = {{2.7, 2}, {-0.5, -1}, {0, 0},      {-0.0, 0},
                                           {3, 3},   {-3, -3},   {0.9999, 0}, {-2.0001, -3}};
  for (const auto& [x, floor] : cases) EXPECT_EQ(Floor(x), floor) << x;
  Random r;
  int seen[11] = {};
  for (int i = 0; i < 20000; ++i) {
    // NextRandom stays below 1, so the draw gives 0 to 10. The range is asserted before k is used
    // as an index into seen.
    const long k = Floor(r.NextRandom() * 11);
    ASSERT_GE(k, 0);
    ASSERT_LE(k, 10);
    ++seen[k];
  }
  // An even spread would be about 1818 draws each, so 1000 is a loose bound. The start state is
  // fixed, so the outcome is the same on every run.
  for (int k = 0; k <= 10; ++k) EXPECT_GT(seen[k], 1000) << k;
}

TEST(TextOperations, ChrMidLengthUpper) {
  EXPECT_EQ(Chr(65), "A");
  EXPECT_EQ(Chr(0), std::string(1, '\0'));
  EXPECT_EQ(Chr(255), "\xFF");
  EXPECT_EQ(Chr(64.5), "@");  // rounds to 64
  EXPECT_EQ(FailureOf([] { Chr(256); }), "Illegal function call");
  EXPECT_EQ(FailureOf([] { Chr(-1); }), "Illegal function call");

  const Text abc = "abc";
  const struct {
    double start, length;
    const char* part;
  } mids[] = {{1, 3, "abc"}, {2, 1, "b"}, {2, 99, "bc"}, {3, 1, "c"},
              {4, 1, ""},    {1, 0, ""},  {99, 5, ""}};
  for (const auto& c : mids) EXPECT_EQ(Mid(abc, c.start, c.length), c.part);
  EXPECT_EQ(FailureOf([&] { Mid(abc, 0, 1); }), "Illegal function call");
  EXPECT_EQ(FailureOf([&] { Mid(abc, 1, -1); }), "Illegal function call");

  EXPECT_EQ(Length(""), 0);
  EXPECT_EQ(Length(std::string("\0;", 2)), 2);
  EXPECT_EQ(Upper("matti \x84"), "MATTI \x84");
  // Only a to z change. The characters next to the letter ranges, '`' and '{', '@' and '[', check
  // the limits, and bytes above 0x7F stay as they are.
  EXPECT_EQ(Upper("az{`@[\x94\x99\xE1"), "AZ{`@[\x94\x99\xE1");
}

TEST(TextOperations, NumberTextHasASignPosition) {
  // No trailing blank here, unlike the line PrintNumber writes: 5 is " 5" and not " 5 ".
  const std::pair<double, const char*> cases[] = {
      {5, " 5"}, {-5, "-5"}, {0, " 0"}, {10, " 10"}, {32767, " 32767"}, {-32768, "-32768"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(NumberText(value), text) << value;
}

TEST(TextOperations, ComparisonIsByteByByteUnsigned) {
  const Text f1("\0;", 2);
  // Must stay strictly ascending, because the expected result is taken from the positions alone.
  // Chr(128) after Chr(127) is the case that a comparison of signed chars would get wrong.
  const Text ordered[] = {"", f1, Chr(1), Chr(65), "AB", "B", Chr(127), Chr(128), Chr(255)};
  for (std::size_t i = 0; i < std::size(ordered); ++i) {
    for (std::size_t j = 0; j < std::size(ordered); ++j) {
      const int want = i < j ? -1 : i > j ? 1 : 0;
      EXPECT_EQ(CompareText(ordered[i], ordered[j]), want) << i << " " << j;
      EXPECT_EQ(TextLess(ordered[i], ordered[j]), i < j);
    }
  }
  EXPECT_LT(CompareText("A", "AA"), 0);  // a prefix is the smaller
  EXPECT_EQ(CompareText("\x84", "\x84"), 0);
}

TEST(Errors, MessagesOfTheTableAndUnprintable) {
  const std::pair<int, const char*> cases[] = {
      {4, "Out of DATA"},        {5, "Illegal function call"},
      {6, "Overflow"},           {52, "Bad file name or number"},
      {53, "File not found"},    {54, "Bad file mode"},
      {61, "Disk full"},         {62, "Input past end of file"},
      {67, "Too many files"},    {75, "Path/File access error"},
      {76, "Path not found"},    {0, "Unprintable error"},
      {99, "Unprintable error"}, {-1, "Unprintable error"},
  };
  // Numbers without an entry, including 0 and negative ones, get the common fallback text instead
  // of failing.
  for (const auto& [number, message] : cases) EXPECT_EQ(ErrorMessage(number), message) << number;
}

}  // namespace
}  // namespace vartola
