#include "peli/model/throw_inputs.h"

#include <cstdlib>

#include "peli/model/throw_run.h"

namespace vartola::peli {

std::optional<ThrowOutcome> ThrowAgain(const ThrowInputs& in) {
  const ModelVersion* model = FindModel(in.model);
  if (!model || std::abs(in.wind_tenths) > kMaxWindTenths || in.top_percent < kMinTopPercent ||
      in.top_percent > kMaxTopPercent || in.n1 < 0 || in.n1 > kMaxRunTicks || in.n2 < 0 ||
      in.n2 > kMaxArcTicks) {
    return std::nullopt;
  }
  ThrowRun run(*model, in.wind_tenths, in.top_percent);
  // The Spaces fall on their ticks as they fell in the competition: the
  // tick's motion first, then the key.
  const auto due = [&] {
    return (run.phase() == RunPhase::RunUp && run.thrower().run_ticks == in.n1) ||
           (run.phase() == RunPhase::Arc && run.arc_ticks() == in.n2);
  };
  while (run.phase() != RunPhase::Ended) {
    if (due()) {
      run.Press();
    } else {
      run.Tick(false);
    }
  }
  const Attempt& a = run.result();
  if (a.valid()) return ThrowOutcome{ThrowEnd::Tip, *a.length_cm};
  return ThrowOutcome{a.foul == Foul::Flat ? ThrowEnd::Flat : ThrowEnd::Foul, 0};
}

}  // namespace vartola::peli
