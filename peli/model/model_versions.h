// The versions of the throw's model: each keeps its flight constants and the
// rules of the run-up and the arc, so that a throw recorded in any kept
// version can be thrown again to the centimetre. A retune is a new version;
// an old one is never changed.
#pragma once

namespace vartola::peli {

// The spear in the air: a point of mass with its tilt as a second state.
// Per sub-step, with u the air's flow past the spear and alpha the angle of
// attack: CD = drag_base + drag_attack * sin^2 alpha, CL = (lift_base +
// lift_attack * |sin alpha|) * sin alpha * cos alpha; the tilt turns into the
// flow at tilt_natural_radps * k, k = max(|u| / tilt_speed_ref_mps,
// tilt_speed_floor), damped by tilt_damping.
struct FlightConstants {
  double mass_kg;
  double area_m2;
  double drag_base, drag_attack;
  double lift_base, lift_attack;
  double tilt_natural_radps, tilt_damping;
  double tilt_speed_ref_mps, tilt_speed_floor;
};

struct ModelVersion {
  int version;
  FlightConstants flight;
  // The run-up: v(t) = top_speed_mps * top share * (1 - e^(-t / run_time_constant_s)).
  double top_speed_mps;
  double run_time_constant_s;
  double run_up_start_m;  // behind the line
  // A step is heard every step_m run; the run cycle drawn is two steps.
  double step_m;
  // The arc grows from 0 while the thrower keeps his speed; the release
  // speed is the run speed and release_base_mps.
  double arc_deg_per_s;
  double max_arc_deg;
  double release_base_mps;
  // After the release he stops within this from the top speed.
  double stop_distance_m;
};

// The kept version of that number, or none.
const ModelVersion* FindModel(int version);
// The version this build throws with.
const ModelVersion& ThrowingModel();

}  // namespace vartola::peli
