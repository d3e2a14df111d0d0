#include "peli/model/model_versions.h"

#include <array>

#include "peli/model/throw_inputs.h"

namespace vartola::peli {

namespace {

constexpr std::array<ModelVersion, 2> kModels = {{
    // The first flight model: the tilt follows the flow quickly, and the
    // wind hardly matters.
    {.version = 1,
     .flight = {.mass_kg = 0.8,
                .area_m2 = 0.052,
                .drag_base = 0.03,
                .drag_attack = 1.2,
                .lift_base = 0.3,
                .lift_attack = 0.8,
                .tilt_natural_radps = 1.5,
                .tilt_damping = 0.5,
                .tilt_speed_ref_mps = 30,
                .tilt_speed_floor = 0.8},
     .top_speed_mps = 8.0,
     .run_time_constant_s = 1.2,
     .run_up_start_m = -30,
     .step_m = 1.3,
     .arc_deg_per_s = 60,
     .max_arc_deg = 90,
     .release_base_mps = 22,
     .stop_distance_m = 1.5},
    // The retune: a slimmer spear with more lift whose tilt follows the flow
    // slowly, so that a head wind lifts it (best let go lower) and a tail
    // wind presses it down (best let go higher), and the arc answers the wind.
    {.version = 2,
     .flight = {.mass_kg = 0.8,
                .area_m2 = 0.037,
                .drag_base = 0.095,
                .drag_attack = 1.7,
                .lift_base = 0.9,
                .lift_attack = 1.2,
                .tilt_natural_radps = 1.4,
                .tilt_damping = 1.5,
                .tilt_speed_ref_mps = 40,
                .tilt_speed_floor = 1.0},
     .top_speed_mps = 8.0,
     .run_time_constant_s = 1.2,
     .run_up_start_m = -30,
     .step_m = 1.3,
     .arc_deg_per_s = 60,
     .max_arc_deg = 90,
     .release_base_mps = 22,
     .stop_distance_m = 1.5},
}};

}  // namespace

const ModelVersion* FindModel(int version) {
  for (const ModelVersion& model : kModels) {
    if (model.version == version) return &model;
  }
  return nullptr;
}

const ModelVersion& ThrowingModel() {
  static const ModelVersion& model = *FindModel(kModelVersion);
  return model;
}

}  // namespace vartola::peli
