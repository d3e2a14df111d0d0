#include "lista/verify.h"

#include "peli/model/code_refusals.h"
#include "peli/model/competition.h"
#include "peli/model/model_versions.h"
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
  // "89,21 m" as the game's notice writes it.
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (!text.empty() && (text.back() == 'm' || text.back() == 'M')) {
    text.remove_suffix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  }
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

std::optional<SpaceRules> SpaceRulesOf(int model) {
  const peli::ModelVersion* m = peli::FindModel(model);
  if (!m) return std::nullopt;
  // The first arc tick whose angle reaches the top, in ThrowRun's own sum.
  int last = 0;
  while (last < peli::kMaxArcTicks &&
         last * m->arc_deg_per_s / peli::kTicksPerSecond < m->max_arc_deg) {
    ++last;
  }
  return SpaceRules{peli::kSpaceRestTicks, last};
}

namespace {

// The refusals of a code that the game and its tools make too, in their one
// set of words (the detail is the model's version), with the HTTP status.
struct CodeWords {
  Refusal why;
  peli::CodeRefusal words;
  int status;
};
constexpr CodeWords kCodeWords[] = {
    {Refusal::NameLength, peli::CodeRefusal::NameLength, 400},
    {Refusal::BadName, peli::CodeRefusal::BadName, 400},
    {Refusal::BadCountry, peli::CodeRefusal::BadCountry, 400},
    {Refusal::NotACode, peli::CodeRefusal::NotACode, 422},
    {Refusal::OldCode, peli::CodeRefusal::OldCode, 422},
    {Refusal::NotBound, peli::CodeRefusal::NotBound, 422},
    {Refusal::UnknownModel, peli::CodeRefusal::UnknownModel, 422},
    {Refusal::Foul, peli::CodeRefusal::Foul, 422},
    {Refusal::Flat, peli::CodeRefusal::Flat, 422},
};

// The list's own refusals: the message, the detail (a length, a code, a
// country, a tick) between its two parts, and the HTTP status it is sent with.
struct RefusalText {
  Refusal why;
  const char* text;
  const char* after_detail;
  int status;
};
constexpr RefusalText kRefusals[] = {
    {Refusal::EmptyField, "Täytä kaikki kentät: nimi, maa, pituus ja tarkistuskoodi.", "", 400},
    {Refusal::FieldTooLong, "Jokin kenttä on liian pitkä.", "", 400},
    {Refusal::BadLength, "Pituus kirjoitetaan metreinä, esimerkiksi 84,12.", "", 400},
    {Refusal::LookAlike, "Koodi ei kuulu tälle nimelle, maalle ja pituudelle. Tarkoititko ", "?",
     422},
    {Refusal::OtherCountry, "Koodi ei kuulu tälle maalle, mutta se sopii maalle ",
     ". Valitse se maa, jolla heitit.", 422},
    {Refusal::OtherLength, "Koodin heitto antaa toisen pituuden: ", " m.", 422},
    {Refusal::ArcTooSoon,
     "Koodin heitossa kaari alkaa liian pian vauhdinoton alusta: pelissä välilyöntien "
     "välissä on aina vähintään ",
     " tikkiä.", 422},
    {Refusal::ReleaseTooSoon,
     "Koodin heitossa keihäs lähtee liian pian kaaren alusta: pelissä välilyöntien "
     "välissä on aina vähintään ",
     " tikkiä.", 422},
    {Refusal::ReleaseTooLate,
     "Koodin heitossa kaari jatkuu pidemmälle kuin pelissä: keihäs lähtee itsestään "
     "kaaren tikillä ",
     ".", 422},
    {Refusal::ComputerName,
     "Nimi CPU on pelin tietokonepelaajien: sillä nimellä ei lisätä tuloksia.", "", 422},
    {Refusal::Computer,
     "Koodin heittäjän huippunopeus on alle 100 %: tämä on tietokonepelaajan heitto, "
     "ja listalle pääsevät vain ihmisten heitot.",
     "", 422},
    {Refusal::AlreadyThere, "Tämä koodi on jo listalla.", "", 409},
    {Refusal::TooManyTries,
     "Liian monta yritystä tästä osoitteesta. Yritä minuutin kuluttua uudelleen.", "", 429},
    {Refusal::BodyTooLarge, "Lähetys on liian suuri.", "", 413},
    {Refusal::CrossSite,
     "Lomake lähetettiin toiselta sivulta. Lisää tulos tämän sivun omalla lomakkeella.", "", 403},
};

}  // namespace

Refused RefusalOf(Refusal why, const std::string& detail) {
  for (const CodeWords& r : kCodeWords) {
    if (r.why == why) {
      const int model = int(WholeNumberOf(detail, 0, 255).value_or(0));
      return {why, peli::CodeRefusalWords(r.words, model), r.status};
    }
  }
  for (const RefusalText& r : kRefusals) {
    if (r.why != why) continue;
    std::string message = r.text;
    message += detail;
    message += r.after_detail;
    return {why, message, r.status};
  }
  return {why, "Tulosta ei hyväksytty.", 400};
}

namespace {

// The code as typed, without its hyphens and spaces, in capitals.
std::string Compact(const std::string& code) {
  std::string out;
  for (const char c : code) {
    if (c == '-' || c == ' ') continue;
    out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
  }
  return out;
}

// The characters the game's vector font makes look alike, and what each may
// have been read for.
constexpr struct {
  char typed, meant;
} kLookAlikes[] = {
    {'V', 'W'}, {'W', 'V'}, {'8', 'B'}, {'B', '8'}, {'5', 'S'},
    {'S', '5'}, {'2', 'Z'}, {'Z', '2'}, {'U', 'V'},
};

// Whether a code proves exactly this result: bound to it, and its throw a
// person's valid throw of that length.
bool Proves(const peli::ReadCode& code, const std::string& name, int country, int centimetres,
            const Replayer& replay) {
  if (!peli::Binds(code, name, country, centimetres)) return false;
  const peli::ThrowInputs& t = code.throw_numbers;
  if (t.top_percent < peli::kMaxTopPercent) return false;
  const auto rules = SpaceRulesOf(t.model);
  if (!rules || t.n1 < rules->rest_ticks || t.n2 < rules->rest_ticks ||
      t.n2 > rules->last_arc_tick) {
    return false;
  }
  const auto thrown = replay(t);
  return thrown && thrown->end == peli::ThrowEnd::Tip && thrown->centimetres == centimetres;
}

// A code that does not fit, tried with one look-alike character swapped and
// with each other country: the one refusal that says which, when exactly one
// of them fits.
std::optional<Refused> OneThatFits(const std::string& typed, const std::string& name, int country,
                                   int centimetres, const Replayer& replay) {
  const std::string compact = Compact(typed);
  if (compact.size() != peli::kCodeLength) return std::nullopt;
  std::optional<Refused> found;
  int fits = 0;
  for (std::size_t k = 0; k < compact.size(); ++k) {
    for (const auto& swap : kLookAlikes) {
      if (compact[k] != swap.typed) continue;
      std::string variant = compact;
      variant[k] = swap.meant;
      const auto code = peli::ReadCheckCode(variant);
      if (code && Proves(*code, name, country, centimetres, replay)) {
        ++fits;
        found = RefusalOf(Refusal::LookAlike, peli::GroupedCode(code->text));
      }
    }
  }
  if (const auto code = peli::ReadCheckCode(compact)) {
    for (int other = 0; other <= kMaxCountry; ++other) {
      if (other != country && Proves(*code, name, other, centimetres, replay)) {
        ++fits;
        found = RefusalOf(Refusal::OtherCountry,
                          std::string(kCountryList[static_cast<std::size_t>(other)]));
      }
    }
  }
  if (fits != 1) return std::nullopt;
  return found;
}

}  // namespace

std::variant<Entry, Refused> Verify(const Sent& sent, const Replayer& replay) {
  for (const std::string* field : {&sent.name, &sent.country, &sent.length, &sent.code}) {
    if (field->size() > kMaxFieldBytes) return RefusalOf(Refusal::FieldTooLong);
  }
  // The name is taken as typed: a space in it is part of the name.
  const std::string country_text = Trimmed(sent.country), length_text = Trimmed(sent.length),
                    code_text = Trimmed(sent.code);
  if (sent.name.empty() || country_text.empty() || length_text.empty() || code_text.empty()) {
    return RefusalOf(Refusal::EmptyField);
  }
  const auto name = peli::GameName(sent.name);
  if (!name) return RefusalOf(Refusal::BadName);
  if (name->empty() || name->size() > static_cast<std::size_t>(kMaxNameLength)) {
    return RefusalOf(Refusal::NameLength);
  }
  // The game's computer players are named CPU and run slower than a person.
  if (*name == kComputerName) return RefusalOf(Refusal::ComputerName);
  const auto country = WholeNumber(country_text, 0, kMaxCountry);
  if (!country) return RefusalOf(Refusal::BadCountry);
  const auto centimetres =
      sent.length_in_centimetres ? WholeNumber(length_text, 0, 99999) : CentimetresOf(length_text);
  if (!centimetres) return RefusalOf(Refusal::BadLength);
  const auto code = peli::ReadCheckCode(code_text);
  if (!code) {
    if (peli::IsOldCode(code_text)) return RefusalOf(Refusal::OldCode);
    if (auto fit = OneThatFits(code_text, *name, *country, *centimetres, replay)) return *fit;
    return RefusalOf(Refusal::NotACode);
  }
  const peli::ThrowInputs& t = code->throw_numbers;
  const auto thrown = replay(t);
  if (!peli::Binds(*code, *name, *country, *centimetres)) {
    // A code true for another length of this name and country: say which.
    if (thrown && thrown->end == peli::ThrowEnd::Tip &&
        peli::Binds(*code, *name, *country, thrown->centimetres)) {
      return RefusalOf(Refusal::OtherLength, MetresText(thrown->centimetres));
    }
    if (auto fit = OneThatFits(code_text, *name, *country, *centimetres, replay)) return *fit;
    return RefusalOf(Refusal::NotBound);
  }
  if (t.top_percent < peli::kMaxTopPercent) return RefusalOf(Refusal::Computer);
  const auto rules = SpaceRulesOf(t.model);
  if (!thrown || !rules) return RefusalOf(Refusal::UnknownModel, std::to_string(t.model));
  const std::string rest = std::to_string(rules->rest_ticks);
  if (t.n1 < rules->rest_ticks) return RefusalOf(Refusal::ArcTooSoon, rest);
  if (t.n2 < rules->rest_ticks) return RefusalOf(Refusal::ReleaseTooSoon, rest);
  if (t.n2 > rules->last_arc_tick) {
    return RefusalOf(Refusal::ReleaseTooLate, std::to_string(rules->last_arc_tick));
  }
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
