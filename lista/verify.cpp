#include "lista/verify.h"

#include <charconv>

#include "peli/model/code_refusals.h"
#include "shared/cp437.h"
#include "shared/players.h"

namespace vartola::lista {

namespace {

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

}  // namespace

std::optional<int> CentimetresOf(std::string_view text) {
  const auto mark = text.find_first_of(",.");
  const auto whole = WholeNumber(text.substr(0, mark), 0, 999);
  if (!whole) return std::nullopt;
  if (mark == std::string_view::npos) return *whole * 100;
  std::string_view part = text.substr(mark + 1);
  if (part.empty() || part.size() > 2) return std::nullopt;
  const auto hundredths = WholeNumber(part, 0, 99);
  if (!hundredths) return std::nullopt;
  return *whole * 100 + (part.size() == 1 ? *hundredths * 10 : *hundredths);
}

namespace {

std::optional<std::u32string> Decoded(std::string_view utf8) {
  std::u32string out;
  for (std::size_t k = 0; k < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[k++]);
    std::size_t more = 0;
    char32_t c = b;
    if (b >= 0x80) {
      if ((b >> 5) == 6) {
        more = 1, c = b & 0x1F;
      } else if ((b >> 4) == 14) {
        more = 2, c = b & 0x0F;
      } else if ((b >> 3) == 30) {
        more = 3, c = b & 0x07;
      } else {
        return std::nullopt;
      }
    }
    for (; more > 0; --more, ++k) {
      if (k >= utf8.size() || (static_cast<unsigned char>(utf8[k]) >> 6) != 2) return std::nullopt;
      c = (c << 6) | (static_cast<unsigned char>(utf8[k]) & 0x3F);
    }
    out += c;
  }
  return out;
}

}  // namespace

std::string MetresText(int centimetres) {
  const int hundredths = centimetres % 100;
  return std::to_string(centimetres / 100) + (hundredths < 10 ? ",0" : ",") +
         std::to_string(hundredths);
}

std::string WindText(int tenths) {
  const int size = tenths < 0 ? -tenths : tenths;
  return std::string(tenths < 0   ? "-"
                     : tenths > 0 ? "+"
                                  : "") +
         std::to_string(size / 10) + "," + std::to_string(size % 10);
}

std::optional<std::string> GameName(const std::string& utf8) {
  const auto chars = Decoded(utf8);
  if (!chars) return std::nullopt;
  std::string bytes;
  for (const char32_t c : *chars) {
    if (c < 0x20 || c == 0x7F) return std::nullopt;
    const auto byte = Cp437FromUnicode(c);
    if (!byte) return std::nullopt;
    // The game's names are in capitals.
    bytes += static_cast<char>(*byte >= 'a' && *byte <= 'z' ? *byte - 'a' + 'A' : *byte);
  }
  return bytes;
}

Refused RefusalOf(Refusal why, const std::string& detail) {
  switch (why) {
    case Refusal::EmptyField:
      return {why, "Täytä kaikki kentät: nimi, maa, pituus ja tarkistuskoodi.", 400};
    case Refusal::FieldTooLong:
      return {why, "Jokin kenttä on liian pitkä.", 400};
    case Refusal::NameLength:
      return {why, peli::CodeRefusalWords(peli::CodeRefusal::NameLength), 400};
    case Refusal::BadName:
      return {why, peli::CodeRefusalWords(peli::CodeRefusal::BadName), 400};
    case Refusal::BadCountry:
      return {why, peli::CodeRefusalWords(peli::CodeRefusal::BadCountry), 400};
    case Refusal::BadLength:
      return {why, "Pituus kirjoitetaan metreinä, esimerkiksi 84,12.", 400};
    case Refusal::NotACode:
      return {why, peli::CodeRefusalWords(peli::CodeRefusal::NotACode), 422};
    case Refusal::NotBound:
      return {why, peli::CodeRefusalWords(peli::CodeRefusal::NotBound), 422};
    case Refusal::OtherLength:
      return {why, "Koodin heitto antaa toisen pituuden: " + detail + " m.", 422};
    case Refusal::Foul:
      return {why, peli::CodeRefusalWords(peli::CodeRefusal::Foul), 422};
    case Refusal::Flat:
      return {why, peli::CodeRefusalWords(peli::CodeRefusal::Flat), 422};
    case Refusal::UnknownModel:
      return {why,
              peli::CodeRefusalWords(peli::CodeRefusal::UnknownModel, std::atoi(detail.c_str())),
              422};
    case Refusal::Computer:
      return {why, "Tämä on tietokonepelaajan heitto: listalle pääsevät vain ihmisten heitot.",
              422};
    case Refusal::AlreadyThere:
      return {why, "Tämä koodi on jo listalla.", 409};
    case Refusal::TooManyTries:
      return {why, "Liian monta yritystä tästä osoitteesta. Yritä minuutin kuluttua uudelleen.",
              429};
    case Refusal::BodyTooLarge:
      return {why, "Lähetys on liian suuri.", 413};
  }
  return {why, "Tulosta ei hyväksytty.", 400};
}

std::variant<Entry, Refused> Verify(const Sent& sent, const Replayer& replay) {
  for (const std::string* field : {&sent.name, &sent.country, &sent.length, &sent.code}) {
    if (field->size() > kMaxFieldBytes) return RefusalOf(Refusal::FieldTooLong);
  }
  // The name is taken as typed: a space in it may be part of the name.
  const std::string country_text = Trimmed(sent.country), length_text = Trimmed(sent.length),
                    code_text = Trimmed(sent.code);
  if (Trimmed(sent.name).empty() || country_text.empty() || length_text.empty() ||
      code_text.empty()) {
    return RefusalOf(Refusal::EmptyField);
  }
  const auto name = GameName(sent.name);
  if (!name) return RefusalOf(Refusal::BadName);
  if (name->empty() || name->size() > static_cast<std::size_t>(kMaxNameLength)) {
    return RefusalOf(Refusal::NameLength);
  }
  const auto country = WholeNumber(country_text, 0, kMaxCountry);
  if (!country) return RefusalOf(Refusal::BadCountry);
  const auto centimetres =
      sent.length_in_centimetres ? WholeNumber(length_text, 0, 99999) : CentimetresOf(length_text);
  if (!centimetres) return RefusalOf(Refusal::BadLength);
  const auto code = peli::ReadCheckCode(code_text);
  if (!code) return RefusalOf(Refusal::NotACode);
  const peli::ThrowInputs& t = code->throw_numbers;
  // The game's computer players are named CPU and run slower than a person.
  if (*name == kComputerName) return RefusalOf(Refusal::Computer);
  const auto thrown = replay(t);
  if (!peli::Binds(*code, *name, *country, *centimetres)) {
    // A code true for another length of this name and country: say which.
    if (thrown && thrown->end == peli::ThrowEnd::Tip &&
        peli::Binds(*code, *name, *country, thrown->centimetres)) {
      return RefusalOf(Refusal::OtherLength, MetresText(thrown->centimetres));
    }
    return RefusalOf(Refusal::NotBound);
  }
  if (t.top_percent < 100) return RefusalOf(Refusal::Computer);
  if (!thrown) return RefusalOf(Refusal::UnknownModel, std::to_string(t.model));
  if (thrown->end == peli::ThrowEnd::Foul) return RefusalOf(Refusal::Foul);
  if (thrown->end == peli::ThrowEnd::Flat) return RefusalOf(Refusal::Flat);
  if (thrown->centimetres != *centimetres) {
    return RefusalOf(Refusal::OtherLength, MetresText(thrown->centimetres));
  }
  Entry e;
  e.name = Utf8FromCp437(*name);  // one spelling of each name
  e.country = *country;
  e.centimetres = *centimetres;
  e.code = code->text;
  e.model = t.model;
  e.wind_tenths = t.wind_tenths;
  e.top_percent = t.top_percent;
  e.n1 = t.n1;
  e.n2 = t.n2;
  return e;
}

}  // namespace vartola::lista
