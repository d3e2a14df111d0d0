// Build tool: turns the manual's data source (UTF-8, one data line per line)
// into a C++ file holding the same data lines in code page 437, the bytes the
// viewer shows. A character without a code page 437 byte, or text that is not
// UTF-8, stops the build with the line and column where it stands.
//
//   lue-embed-manual MANUAL.dat OUT.cpp
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "shared/cp437.h"

namespace {

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
std::optional<char32_t> NextCodePoint(std::string_view s, std::size_t& pos) {
  const auto lead = static_cast<unsigned char>(s[pos++]);
  if (lead < 0x80) return lead;
  const int extra = (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : 0;
  if (extra == 0) return std::nullopt;
  char32_t c = lead & (0x3F >> extra);
  for (int k = 0; k < extra; ++k) {
    if (pos >= s.size() || (static_cast<unsigned char>(s[pos]) & 0xC0) != 0x80) {
      return std::nullopt;
    }
    c = (c << 6) | (static_cast<unsigned char>(s[pos++]) & 0x3F);
  }
  static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  if (c < kSmallest[extra] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

// A byte as it stands in a C++ string literal.
void AppendLiteralByte(std::string& out, std::uint8_t byte) {
  if (byte == '"' || byte == '\\') {
    out += '\\';
    out += static_cast<char>(byte);
  } else if (byte >= 0x20 && byte < 0x7F) {
    out += static_cast<char>(byte);
  } else {
    // Octal escapes are at most three digits, so no later character joins them.
    out += '\\';
    out += static_cast<char>('0' + (byte >> 6));
    out += static_cast<char>('0' + ((byte >> 3) & 7));
    out += static_cast<char>('0' + (byte & 7));
  }
}

int Fail(const std::string& where, const std::string& why) {
  std::cerr << where << ": " << why << '\n';
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: lue-embed-manual MANUAL.dat OUT.cpp\n";
    return 2;
  }
  const std::string source = argv[1];
  std::ifstream in(source, std::ios::binary);
  if (!in) return Fail(source, "cannot read the file");

  std::string body;
  std::string utf8;
  int lines = 0;
  for (int line = 1; std::getline(in, utf8); ++line) {
    lines = line;
    if (!utf8.empty() && utf8.back() == '\r') utf8.pop_back();
    std::string literal;
    int column = 1;
    for (std::size_t pos = 0; pos < utf8.size(); ++column) {
      const std::size_t at = pos;
      const std::optional<char32_t> c = NextCodePoint(utf8, pos);
      const std::string where = source + ":" + std::to_string(line) + ":" + std::to_string(column);
      if (!c) return Fail(where, "not UTF-8");
      const std::optional<std::uint8_t> byte = vartola::Cp437FromUnicode(*c);
      if (!byte || *byte == 0) {
        return Fail(
            where, std::string(1, '"').append(utf8, at, pos - at) + "\" has no code page 437 byte");
      }
      AppendLiteralByte(literal, *byte);
    }
    body += "    \"" + literal + "\\n\"\n";
  }
  if (in.bad()) return Fail(source, "read error");

  std::ostringstream out;
  out << "// Generated from " << source << " by lue-embed-manual; do not edit.\n"
      << "#include \"lue/manual.h\"\n\n"
      << "namespace vartola {\n\n"
      << "namespace {\n"
      << "constexpr char kBytes[] =\n"
      << (body.empty() ? std::string("    \"\"\n") : body) << "    ;\n"
      << "}  // namespace\n\n"
      << "const std::string_view kManualDataList(kBytes, sizeof kBytes - 1);\n"
      << "const int kManualLineCount = " << lines << ";\n\n"
      << "}  // namespace vartola\n";
  // Written beside its name and renamed once whole, so that a failed write
  // never leaves a file that the build takes as up to date.
  const std::string target = argv[2];
  const std::string temp = target + ".new";
  {
    std::ofstream file(temp, std::ios::binary);
    file << out.str();
    if (!file.flush()) return Fail(temp, "cannot write the file");
  }
  if (std::rename(temp.c_str(), target.c_str()) != 0) return Fail(target, "cannot rename");
  return 0;
}
