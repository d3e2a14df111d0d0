#include "lista/verify.h"

#include "shared/cp437.h"
#include "shared/players.h"

namespace vartola::lista {

namespace {

std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  const auto value = WholeNumberOf(text, low, high);
  return value ? std::optional<int>(int(*value)) : std::nullopt;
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

std::string WindText(int tenths) {
  std::string text = tenths > 0 ? "+" : "";
  text += DecimalText(tenths, 1);
  return text;
}

std::optional<std::string> GameName(const std::string& utf8) {
  const auto chars = DecodeUtf8(utf8);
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

namespace {

// Each refusal's message, the detail (a length, a version) between its two
// parts, and the HTTP status it is sent with.
struct RefusalText {
  Refusal why;
  const char* text;
  const char* after_detail;
  int status;
};
constexpr RefusalText kRefusals[] = {
    {Refusal::EmptyField, "Täytä kaikki kentät: nimi, maa, pituus ja tarkistuskoodi.", "", 400},
    {Refusal::FieldTooLong, "Jokin kenttä on liian pitkä.", "", 400},
    {Refusal::BadName,
     "Nimessä saa olla 1–16 merkkiä, ja jokaisen niistä pitää löytyä pelin merkistöstä.", "", 400},
    {Refusal::BadCountry, "Maa on numero 0–10 pelin maaluettelosta.", "", 400},
    {Refusal::BadLength, "Pituus kirjoitetaan metreinä, esimerkiksi 84,12.", "", 400},
    {Refusal::NotACode,
     "Tämä ei ole tarkistuskoodi: koodissa on kymmenen merkkiä, kuten 2TCH5-HAV0G.", "", 422},
    {Refusal::NotBound, "Koodi ei kuulu tälle nimelle, maalle ja pituudelle.", "", 422},
    {Refusal::OtherLength, "Koodin heitto antaa toisen pituuden: ", " m.", 422},
    {Refusal::Foul, "Koodin heitto on loikattu yli tai jäi viivan taakse: se on hylätty.", "", 422},
    {Refusal::Flat, "Koodin heitossa keihäs ei osu maahan kärki edellä: se on hylätty.", "", 422},
    {Refusal::UnknownModel, "Koodin heittomallia (versio ", ") ei tunneta tällä sivulla.", 422},
    {Refusal::Computer, "Tämä on tietokonepelaajan heitto: listalle pääsevät vain ihmisten heitot.",
     "", 422},
    {Refusal::AlreadyThere, "Tämä koodi on jo listalla.", "", 409},
    {Refusal::TooManyTries,
     "Liian monta yritystä tästä osoitteesta. Yritä minuutin kuluttua uudelleen.", "", 429},
    {Refusal::BodyTooLarge, "Lähetys on liian suuri.", "", 413},
};

}  // namespace

Refused RefusalOf(Refusal why, const std::string& detail) {
  for (const RefusalText& r : kRefusals) {
    if (r.why != why) continue;
    std::string message = r.text;
    message += detail;
    message += r.after_detail;
    return {why, message, r.status};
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
  if (!name || name->empty() || name->size() > static_cast<std::size_t>(kMaxNameLength)) {
    return RefusalOf(Refusal::BadName);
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
