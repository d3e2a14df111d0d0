/*
 * Converts text between code page 437 and UTF-8 through one table of 256 glyphs. Bytes become code
 * points by index and code points become bytes by search, while NextUtf8 and AppendUtf8 read and
 * write the UTF-8 side. On the way to bytes, broken sequences and characters that have no byte are
 * dropped.
 */
#include "shared/cp437.h"

#include <array>

namespace vartola {

namespace {

// The glyphs of the 256 bytes, 16 to a row, as a person reads them.
constexpr std::string_view kGlyphRows[16] = {
    " ☺☻♥♦♣♠•◘○◙♂♀♪♫☼", "►◄↕‼¶§▬↨↑↓→←∟↔▲▼",  " !\"#$%&'()*+,-./", "0123456789:;<=>?",
    "@ABCDEFGHIJKLMNO", "PQRSTUVWXYZ[\\]^_", "`abcdefghijklmno",  "pqrstuvwxyz{|}~⌂",
    "ÇüéâäàåçêëèïîìÄÅ", "ÉæÆôöòûùÿÖÜ¢£¥₧ƒ",  "áíóúñÑªº¿⌐¬½¼¡«»",  "░▒▓│┤╡╢╖╕╣║╗╝╜╛┐",
    "└┴┬├─┼╞╟╚╔╩╦╠═╬╧", "╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀",  "αßΓπΣσµτΦΘΩδ∞φε∩",  "≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0",
};

// A broken sequence stands for U+FFFD, which no byte has.
char32_t LenientUtf8(std::string_view s, std::size_t& pos) {
  return NextUtf8(s, pos).value_or(0xFFFD);
}

struct GlyphTable {
  std::array<char32_t, 256> glyph{};
  // The byte index runs on from row to row, so each row must hold exactly 16 glyphs: one missing
  // would shift every later byte, one extra would write past the array.
  GlyphTable() {
    int byte = 0;
    for (std::string_view row : kGlyphRows) {
      std::size_t pos = 0;
      while (pos < row.size()) glyph[byte++] = LenientUtf8(row, pos);
    }
  }
};

const GlyphTable& Table() {
  static const GlyphTable table;
  return table;
}

}  // namespace

// Needs pos < s.size(). pos moves on by at least one byte even on failure, which is what ends the
// callers' loops, and a byte that breaks a sequence is left to be read next. For E2 98 BA, c goes
// from 0x2 to 0x98 to 0x263A.
std::optional<char32_t> NextUtf8(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  // -1 marks a byte that cannot lead: a stray continuation byte (80 to BF) or F8 and up.
  const int extra = lead >= 0xF8 ? -1 : lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
  if (extra < 0) return std::nullopt;
  char32_t c = lead & (0x3F >> extra);
  for (int k = extra; k > 0; --k) {
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  return c;
}

char32_t Cp437Glyph(std::uint8_t byte) {
  return Table().glyph[byte];
}

std::optional<std::uint8_t> Cp437FromUnicode(char32_t c) {
  // Control codes keep their own value though the table shows them as glyphs: U+0001 and U+263A
  // both give byte 1.
  if (c < 0x20 || c == 0x7F) return static_cast<std::uint8_t>(c);
  if (c < 0x7F) return static_cast<std::uint8_t>(c);
  const auto& glyph = Table().glyph;
  for (int b = 1; b < 256; ++b) {
    if (glyph[b] == c) return static_cast<std::uint8_t>(b);
  }
  return std::nullopt;
}

std::string Cp437FromUtf8(std::string_view utf8) {
  std::string out;
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    if (auto b = Cp437FromUnicode(LenientUtf8(utf8, pos))) out += static_cast<char>(*b);
  }
  return out;
}

// The code point's size picks one to four bytes, six bits in each after the lead: U+00E4 becomes
// C3 A4.
void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf8FromCp437(std::string_view bytes) {
  std::string out;
  for (char b : bytes) AppendUtf8(out, Cp437Glyph(static_cast<std::uint8_t>(b)));
  return out;
}

std::string TerminalTextFromCp437(std::string_view bytes) {
  std::string out;
  for (char b : bytes) {
    // Line ends are handled before the table, which would print them as ♪ and ◙. Other control
    // bytes do become glyphs: 27 gives ←.
    if (b == '\r') continue;
    if (b == '\n') {
      out += '\n';
    } else {
      AppendUtf8(out, Cp437Glyph(static_cast<std::uint8_t>(b)));
    }
  }
  return out;
}

}  // namespace vartola
