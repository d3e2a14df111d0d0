/*
 * Decides whether a kept entry can be replayed from its check code, and draws the top list with
 * one entry chosen. WatchableOf gives either the throw or the line that says why there is none,
 * and DrawTopListChoice has a place for such a line beside the list.
 */
#include "peli/watchable.h"

#include <variant>

#include "peli/model/check_code.h"
#include "peli/model/code_refusals.h"
#include "peli/screens.h"

namespace vartola::peli {

Watchable WatchableOf(const Text& name, int country, int length_cm, const Text& code) {
  const auto thrown = ThrowOfCode(code, name, country);
  if (const auto* why = std::get_if<CodeRefusal>(&thrown)) {
    switch (*why) {
      case CodeRefusal::OldCode:
        return {std::nullopt, "VANHA KOODI: EI UUSINTAA"};
      case CodeRefusal::NotACode:
        return {std::nullopt, "KOODI EI KELPAA: EI UUSINTAA"};
      case CodeRefusal::UnknownModel:
        // Relies on ReadCheckCode still reading a code whose model is unknown.
        return {std::nullopt, "HEITTOMALLIA " +
                                  std::to_string(ReadCheckCode(code)->throw_numbers.model) +
                                  " EI OLE: EI UUSINTAA"};
      // Foul and Flat refusals end here too.
      default:
        return {std::nullopt, "KOODI EI KUULU HEITOLLE: EI UUSINTAA"};
    }
  }
  const CodeThrow& ct = std::get<CodeThrow>(thrown);
  // A code can be bound to the right name and country and still be of another throw: one that
  // gives 8390 cm is refused for an entry of 8412.
  if (ct.outcome.centimetres != length_cm) {
    return {std::nullopt, "KOODI EI KUULU HEITOLLE: EI UUSINTAA"};
  }
  return {WatchedThrow{name, ct.code.throw_numbers}, {}};
}

std::size_t FirstChoice(const std::vector<TopEntry>& list) {
  for (std::size_t k = 0; k < list.size(); ++k) {
    if (list[k].fresh) return k;
  }
  return 0;
}

void DrawTopListChoice(Screen& screen, const SaveReport& report, std::size_t chosen,
                       const std::optional<Text>& why_not, Opposition field) {
  DrawTopList(screen, report, field);
  const auto& list = report.list_shown;
  // FirstChoice gives 0 for an empty list too, so a chosen index alone does not mean there is a
  // row to mark.
  if (list.empty()) return;
  // The chosen row's mark in the frame's margin, the key by the heading.
  const double y = 40 + 14 * double(chosen);
  // Rows are 14 apart: chosen 2 gives y = 68 and a box from 62 to 67.
  screen.FillBox(3, int(y) - 6, 6, int(y) - 1, kLightCyan);
  Write(screen, kLightCyan, Text(1, kWatchKey) + " KATSO", 262, 20);
  if (why_not) {
    // Over the line of a list not written, when there is one; above the list
    // when the field's line is at the foot.
    const bool foot_free = report.list == FileOutcome::Written && field == Opposition::Normal;
    const double at = foot_free ? 180 : 31;
    WriteCentred(screen, kLightRed, *why_not, at, 6);
  }
}

}  // namespace vartola::peli
