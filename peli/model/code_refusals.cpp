/*
 * Judges a typed check code against a name and a country, and puts each reason for refusal into
 * Finnish words. ThrowOfCode reads the code, runs its throw again and tests the binding with the
 * length that run gives. It returns neither BadName, NameLength nor BadCountry: those belong to
 * checks made on the typed name and country beforehand. NameRefusal and CountryOf both rest on
 * GameName for the typed text.
 */
#include "peli/model/code_refusals.h"

#include <charconv>

#include "shared/players.h"

namespace vartola::peli {

std::string CodeRefusalWords(CodeRefusal why, int model) {
  switch (why) {
    case CodeRefusal::BadName:
      return "Nimessä voi olla vain merkkejä, jotka pelin asetuksissa voi kirjoittaa: "
             "kirjaimet A–Z, numerot, välilyönti ja välimerkit.";
    case CodeRefusal::NameLength:
      return "Nimessä on 1–16 merkkiä, kuten pelin asetuksissa.";
    case CodeRefusal::BadCountry:
      return "Maa on numero 0–10 pelin maaluettelosta.";
    case CodeRefusal::NotACode:
      return "Tämä ei ole tarkistuskoodi: koodissa on kymmenen merkkiä, kuten 2TCH5-HAV0G.";
    case CodeRefusal::OldCode:
      return "Tämä on pelin vanhemman version kahdeksanmerkkinen tarkistuskoodi: listalle "
             "käyvät vain version 1.15 kymmenmerkkiset koodit.";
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
  std::string bytes;
  for (const char c : utf8) {
    // Bytes are judged one by one, so a letter like Ä, two bytes in UTF-8, fails both ranges and
    // refuses the whole name. Empty text gives an empty name, not nullopt.
    if (c >= 'a' && c <= 'z') {
      bytes += static_cast<char>(c - 'a' + 'A');
    } else if (c >= 32 && c <= 96) {
      bytes += c;
    } else {
      return std::nullopt;  // a control character, or one the set-up cannot type
    }
  }
  return bytes;
}

std::optional<CodeRefusal> NameRefusal(std::string_view utf8) {
  const auto name = GameName(utf8);
  if (!name) return CodeRefusal::BadName;
  // Each accepted character is one byte, so the size is also the number of characters.
  if (name->empty() || name->size() > static_cast<std::size_t>(kMaxNameLength)) {
    return CodeRefusal::NameLength;
  }
  return std::nullopt;
}

std::optional<int> CountryOf(std::string_view text) {
  int number = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // Only a number that fills the whole text counts: "7" gives 7, "11" is refused at once, and "7A"
  // goes on to be compared as a name.
  if (error == std::errc() && end == text.data() + text.size()) {
    if (number >= 0 && number <= kMaxCountry) return number;
    return std::nullopt;
  }
  const auto name = GameName(text);
  for (int k = 0; name && !name->empty() && k <= kMaxCountry; ++k) {
    if (*name == kCountryList[static_cast<std::size_t>(k)]) return k;
  }
  return std::nullopt;
}

bool IsOldCode(std::string_view typed) {
  // The versions before the code was the throw wrote eight hex digits.
  std::size_t digits = 0;
  for (const char c : typed) {
    if (c == '-' || c == ' ') continue;
    const bool hex = (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
    if (!hex) return false;
    ++digits;
  }
  // Only digits are counted: "12AB-34CD" gives eight, empty text none.
  return digits == 8;
}

std::variant<CodeThrow, CodeRefusal> ThrowOfCode(std::string_view text, std::string_view name,
                                                 int country) {
  const auto code = ReadCheckCode(text);
  if (!code) {
    return IsOldCode(text) ? CodeRefusal::OldCode : CodeRefusal::NotACode;
  }
  const auto thrown = ThrowAgain(code->throw_numbers);
  if (!thrown) {
    // A version not kept cannot say its length: the binding is all there is.
    return CodeRefusal::UnknownModel;
  }
  // The binding is tested before the throw's end, so a foul throw's code under a wrong name gives
  // NotBound, not Foul.
  if (!Binds(*code, name, country, thrown->centimetres)) return CodeRefusal::NotBound;
  if (thrown->end == ThrowEnd::Foul) return CodeRefusal::Foul;
  if (thrown->end == ThrowEnd::Flat) return CodeRefusal::Flat;
  return CodeThrow{*code, *thrown};
}

}  // namespace vartola::peli
