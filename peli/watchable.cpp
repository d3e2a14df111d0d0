#include "peli/watchable.h"

#include "peli/model/check_code.h"
#include "peli/model/code_refusals.h"
#include "peli/model/model_versions.h"
#include "peli/screens.h"

namespace vartola::peli {

Watchable WatchableOf(const Text& name, int country, int length_cm, const Text& code) {
  const auto read = ReadCheckCode(code);
  if (!read) {
    return {std::nullopt,
            IsOldCode(code) ? "VANHA KOODI: EI UUSINTAA" : "KOODI EI KELPAA: EI UUSINTAA"};
  }
  const ThrowInputs& t = read->throw_numbers;
  if (!FindModel(t.model)) {
    return {std::nullopt, "HEITTOMALLIA " + std::to_string(t.model) + " EI OLE: EI UUSINTAA"};
  }
  const auto thrown = ThrowAgain(t);
  if (!Binds(*read, name, country, length_cm) || !thrown || thrown->end != ThrowEnd::Tip ||
      thrown->centimetres != length_cm) {
    return {std::nullopt, "KOODI EI KUULU HEITOLLE: EI UUSINTAA"};
  }
  return {WatchedThrow{name, t}, {}};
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
  if (list.empty()) return;
  // The chosen row's mark in the frame's margin, the key by the heading.
  const double y = 40 + 14 * double(chosen);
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
