/*
 * Packs a throw's five input numbers and a checksum into a short code, and unpacks them again. The
 * checksum also covers the name, country and length, which are not in the code themselves, so a
 * code that reads well must still be compared with the entry it came with. Writing and reading
 * mirror each other: the fields in table order from the top bits, then the checksum, then zero
 * padding at the bottom.
 */
#include "peli/model/check_code.h"

#include <zlib.h>

#include <cstdint>

namespace vartola::peli {

namespace {

// With 32 characters one carries five bits, and its index is its value; I, L, O and U are left
// out.
constexpr std::string_view kAlphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// The order must be that of kCodeFields, as the loops below use one index for both.
std::array<int, 5> Values(const ThrowInputs& t) {
  return {t.model, t.wind_tenths, t.top_percent, t.n1, t.n2};
}

ThrowInputs FromValues(const std::array<int, 5>& v) {
  return {v[0], v[1], v[2], v[3], v[4]};
}

// The value a character stands for, with the reader's leniency; -1 for none.
int CharValue(char c) {
  // So 'o' becomes 'O' and then '0', value 0; 'l' ends as 1; 'U' has no value.
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (c == 'O') c = '0';
  if (c == 'I' || c == 'L') c = '1';
  const auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

bool InRange(const ThrowInputs& t) {
  const auto values = Values(t);
  for (std::size_t k = 0; k < kCodeFields.size(); ++k) {
    if (values[k] < kCodeFields[k].low || values[k] > kCodeFields[k].high) return false;
  }
  return true;
}

int Binding(std::string_view name, int country, int centimetres, const ThrowInputs& t) {
  std::string bytes(name);
  bytes.append("|").append(std::to_string(country));
  bytes.append("|").append(std::to_string(centimetres));
  const auto values = Values(t);
  for (std::size_t k = 0; k < kCodeFields.size(); ++k) {
    // The values go in with their offsets, as the code stores them; a changed offset would change
    // the checksum too.
    bytes.append("|").append(std::to_string(values[k] + kCodeFields[k].stored_offset));
  }
  bytes.append("|").append(kCodeVersion);
  const uLong crc =
      crc32(0L, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size()));
  return static_cast<int>(crc & ((1u << kBindingBits) - 1));
}

std::optional<std::string> MakeCode(std::string_view name, int country, int centimetres,
                                    const ThrowInputs& t) {
  // Checked before packing: a value too wide for its field, or negative after the offset, would
  // spill into its neighbours' bits.
  if (!InRange(t)) return std::nullopt;
  std::uint64_t bits = 0;
  const auto values = Values(t);
  for (std::size_t k = 0; k < kCodeFields.size(); ++k) {
    bits = (bits << kCodeFields[k].bits) |
           static_cast<std::uint64_t>(values[k] + kCodeFields[k].stored_offset);
  }
  bits =
      (bits << kBindingBits) | static_cast<std::uint64_t>(Binding(name, country, centimetres, t));
  bits <<= kPaddingBits;
  std::string code(kCodeLength, '0');
  // Filled from the last character backwards, as the lowest five bits belong there.
  for (std::size_t k = kCodeLength; k-- > 0; bits >>= 5) code[k] = kAlphabet[bits & 31];
  return code;
}

std::optional<ReadCode> ReadCheckCode(std::string_view text) {
  // Nothing a person types is this long; refuse before any work.
  if (text.size() > 64) return std::nullopt;
  ReadCode read;
  std::uint64_t bits = 0;
  for (const char c : text) {
    if (c == '-' || c == ' ') continue;
    const int value = CharValue(c);
    if (value < 0 || read.text.size() == kCodeLength) return std::nullopt;
    // Keeps the standard form of the character, so a typed 'o' is stored as '0'. The top list
    // compares this text with the code in its file and takes only the standard form.
    read.text += kAlphabet[static_cast<std::size_t>(value)];
    bits = (bits << 5) | static_cast<std::uint64_t>(value);
  }
  if (read.text.size() != kCodeLength) return std::nullopt;
  if ((bits & ((1u << kPaddingBits) - 1)) != 0) return std::nullopt;
  bits >>= kPaddingBits;
  read.binding = static_cast<int>(bits & ((1u << kBindingBits) - 1));
  bits >>= kBindingBits;
  std::array<int, 5> values{};
  // Backwards, since the field packed last lies lowest.
  for (std::size_t k = kCodeFields.size(); k-- > 0;) {
    const auto& field = kCodeFields[k];
    values[k] = static_cast<int>(bits & ((1u << field.bits) - 1)) - field.stored_offset;
    bits >>= field.bits;
  }
  read.throw_numbers = FromValues(values);
  if (!InRange(read.throw_numbers)) return std::nullopt;
  return read;
}

bool Binds(const ReadCode& code, std::string_view name, int country, int centimetres) {
  return Binding(name, country, centimetres, code.throw_numbers) == code.binding;
}

std::string GroupedCode(std::string_view code) {
  if (code.size() != kCodeLength) return std::string(code);
  return std::string(code.substr(0, 5)) + "-" + std::string(code.substr(5));
}

}  // namespace vartola::peli
