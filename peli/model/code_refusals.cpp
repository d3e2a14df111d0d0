#include "peli/model/code_refusals.h"

#include <charconv>

#include "shared/cp437.h"
#include "shared/players.h"

namespace vartola::peli {

std::string CodeRefusalWords(CodeRefusal why, int model) {
  switch (why) {
    case CodeRefusal::BadName:
      return "Nimessä saa olla 1–16 merkkiä, ja jokaisen niistä pitää löytyä pelin merkistöstä.";
    case CodeRefusal::BadCountry:
      return "Maa on numero 0–10 pelin maaluettelosta.";
    case CodeRefusal::NotACode:
      return "Tämä ei ole tarkistuskoodi: koodissa on kymmenen merkkiä, kuten 2TCH5-HAV0G.";
    case CodeRefusal::NotBound:
      return "Koodi ei kuulu tälle nimelle, maalle ja pituudelle.";
    case CodeRefusal::UnknownModel:
      return "Koodin heittomallia (versio " + std::to_string(model) + ") ei tunneta.";
    case CodeRefusal::Foul:
      return "Koodin heitto on loikattu yli tai jäi viivan taakse: se on hylätty.";
    case CodeRefusal::Flat:
      return "Koodin heitossa keihäs ei osu maahan kärki edellä: se on hylätty.";
  }
  return "Tätä koodia ei hyväksytty.";
}

std::optional<std::string> GameName(std::string_view utf8) {
  std::string bytes = Cp437FromUtf8(utf8);
  // A character with no byte was left out: the way back shows it.
  if (Utf8FromCp437(bytes) != utf8) return std::nullopt;
  if (bytes.empty() || bytes.size() > static_cast<std::size_t>(kMaxNameLength)) {
    return std::nullopt;
  }
  for (char& c : bytes) {
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20 || b == 0x7F) return std::nullopt;
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return bytes;
}

std::optional<int> CountryOf(std::string_view text) {
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (error == std::errc() && end == text.data() + text.size()) {
    if (number >= 0 && number <= kMaxCountry) return number;
    return std::nullopt;
  }
  const auto name = GameName(text);
  for (int k = 0; name && k <= kMaxCountry; ++k) {
    if (*name == kCountryList[static_cast<std::size_t>(k)]) return k;
  }
  return std::nullopt;
}

std::variant<CodeThrow, CodeRefusal> ThrowOfCode(std::string_view text, std::string_view name,
                                                 int country) {
  const auto code = ReadCheckCode(text);
  if (!code) return CodeRefusal::NotACode;
  const auto thrown = ThrowAgain(code->throw_numbers);
  if (!thrown) {
    // A version not kept cannot say its length: the binding is all there is.
    return CodeRefusal::UnknownModel;
  }
  if (!Binds(*code, name, country, thrown->centimetres)) return CodeRefusal::NotBound;
  if (thrown->end == ThrowEnd::Foul) return CodeRefusal::Foul;
  if (thrown->end == ThrowEnd::Flat) return CodeRefusal::Flat;
  return CodeThrow{*code, *thrown};
}

}  // namespace vartola::peli
