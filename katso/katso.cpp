/*
 * Shows one throw again from three words: its code, a name and a country. The words are checked by
 * one function, which gives either the throw or the reason against it; both the refusal and the
 * main program call it, so they cannot disagree.
 */
#include "katso/katso.h"

#include <variant>

#include "peli/detail_keys.h"
#include "peli/files/settings.h"
#include "peli/model/code_refusals.h"
#include "peli/stadium/stadium.h"
#include "peli/watching.h"

namespace vartola {

const ProgramInfo kKatsoProgram{"katso", "KATSO", KatsoMain, {}, 3, KatsoRefusal};

namespace {

using namespace peli;

std::variant<WatchedThrow, std::string> ThrowOfWords(std::span<const std::string> words) {
  if (words.size() != 3) return "CODE NAME COUNTRY";
  if (const auto why = NameRefusal(words[1])) return CodeRefusalWords(*why);
  // Read without a check below, so NameRefusal() has to come first.
  const auto name = GameName(words[1]);
  const auto country = CountryOf(words[2]);
  if (!country) return CodeRefusalWords(CodeRefusal::BadCountry);
  const auto thrown = ThrowOfCode(words[0], *name, *country);
  if (const auto* why = std::get_if<CodeRefusal>(&thrown)) {
    // The code is read again just to name its model in the refusal; 0 stands in when it cannot be
    // read.
    const auto code = ReadCheckCode(words[0]);
    return CodeRefusalWords(*why, code ? code->throw_numbers.model : 0);
  }
  return WatchedThrow{*name, std::get<CodeThrow>(thrown).code.throw_numbers};
}

// The same name sees the same crowd.
int CrowdSeed(const Text& name) {
  std::uint32_t seed = 2166136261u;
  // The cast keeps letters above 127 from becoming negative, and the unsigned product wraps by
  // definition.
  for (char c : name) seed = (seed ^ std::uint8_t(c)) * 16777619u;
  return int(seed % 30000);
}

}  // namespace

std::string KatsoRefusal(std::span<const std::string> words) {
  const auto thrown = ThrowOfWords(words);
  const auto* refused = std::get_if<std::string>(&thrown);
  return refused ? *refused : std::string();
}

void KatsoMain(Machine& m) {
  const auto thrown = ThrowOfWords(m.words());
  // Refused before the start; nothing to show.
  if (!std::holds_alternative<WatchedThrow>(thrown)) m.EndProgram();
  const WatchedThrow& watched = std::get<WatchedThrow>(thrown);
  m.screen.SetMode(7, kHiddenPage, kVisiblePage);
  // The game's details at their defaults: everything shown, sounds on.
  Settings settings;
  Stadium stadium;
  WatchThrow(m, stadium, settings, watched, CrowdSeed(watched.name), true);
  m.EndProgram();
}

}  // namespace vartola
