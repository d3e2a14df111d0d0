// Code page 437 and Unicode: for showing the screen's bytes, and for turning
// typed characters and script texts into the bytes the programs see.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vartola {

// The glyph of a byte as a person sees it: 1-31 and 127 as their symbols
// (☺ … ▼, ⌂), code 0 as a space.
char32_t Cp437Glyph(std::uint8_t byte);

std::optional<std::uint8_t> Cp437FromUnicode(char32_t c);

// One UTF-8 character at pos, pos moved past it; none for a broken sequence
// (pos then at the byte that broke it).
std::optional<char32_t> NextUtf8(std::string_view utf8, std::size_t& pos);

// UTF-8 text to code page 437; characters with no byte are left out.
std::string Cp437FromUtf8(std::string_view utf8);
// Code page 437 bytes to UTF-8, each byte as its glyph.
std::string Utf8FromCp437(std::string_view bytes);
void AppendUtf8(std::string& out, char32_t c);
// The console's text (the error report) for a terminal: its CR LF line ends
// become LF, every other byte its glyph.
std::string TerminalTextFromCp437(std::string_view bytes);

}  // namespace vartola
