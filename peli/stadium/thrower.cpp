// The thrower: a figure of jointed limbs, posed from tables of joint angles.
// The run cycle's frame follows the distance run, so the legs never slide;
// the throw plays its frames from the release. Angles are degrees from
// straight down, positive toward the field (the thrower faces right).
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "peli/stadium/layers.h"

namespace vartola::peli::stadium {

namespace {

constexpr double kThighPx = 7, kShinPx = 7, kTorsoPx = 9, kUpperArmPx = 6, kForearmPx = 6;
constexpr int kThrowTicks = 10;  // from the drawn-back arm to the follow-through

// One skin colour for the near and the far limbs: a darker one would vanish
// on the brown runway.
constexpr int kSkin = kLightRed, kHair = kYellow, kShirt = kWhite, kShorts = kBlue, kShoe = kBlack;

struct Leg {
  double thigh_deg, knee_deg;  // the knee relative to the thigh: negative bends it back
};
struct Arm {
  double upper_deg, fore_deg;
};
struct Pose {
  double lean_deg = 0;  // the torso from upright, positive forward
  Leg near_leg, far_leg;
  Arm throwing_arm, free_arm;
};

// The near leg through one run cycle; the far leg is half a cycle behind.
constexpr std::array<Leg, 8> kRunCycle = {{
    {40, -15},
    {25, -10},
    {5, -20},
    {-20, -15},
    {-40, -25},
    {-30, -85},
    {5, -105},
    {35, -60},
}};
// The spear carried above the shoulder, tip forward.
constexpr Arm kCarryArm = {-125, 140};
constexpr Arm kDrawnBackArm = {-95, -92};
constexpr double kReleaseArmDeg = -180;  // straight up
constexpr Leg kBlockLeg = {30, -5}, kTrailLeg = {-35, -30};
constexpr Leg kStraightLeg = {4, 0}, kOtherStraightLeg = {-4, 0};

Point2 Along(Point2 from, double angle_deg, double length) {
  const double a = angle_deg * std::numbers::pi / 180;
  return {from.x + std::sin(a) * length, from.y + std::cos(a) * length};
}

double Lerp(double a, double b, double t) {
  return a + (b - a) * t;
}

int CycleFrame(const SceneView& view) {
  double run_m = view.thrower_x_m - view.run_up_start_m;
  if (!std::isfinite(run_m)) run_m = 0;
  double cycles = std::clamp(run_m, -1e6, 1e6) / (2 * view.step_m);
  if (!std::isfinite(cycles)) cycles = 0;
  const double frame = std::floor((cycles - std::floor(cycles)) * kRunCycle.size());
  return std::clamp(static_cast<int>(frame), 0, static_cast<int>(kRunCycle.size()) - 1);
}

Arm SwingingArm(const Leg& near_leg, double amplitude) {
  const double upper = -0.9 * near_leg.thigh_deg * amplitude;
  return {upper, upper + 70};
}

Pose RunningPose(int frame, double amplitude) {
  Pose pose;
  const auto scaled = [&](const Leg& leg) {
    return Leg{leg.thigh_deg * amplitude, leg.knee_deg * amplitude};
  };
  pose.near_leg = scaled(kRunCycle[frame]);
  pose.far_leg = scaled(kRunCycle[(frame + kRunCycle.size() / 2) % kRunCycle.size()]);
  pose.free_arm = SwingingArm(kRunCycle[frame], amplitude);
  pose.lean_deg = 8 * amplitude;
  pose.throwing_arm = kCarryArm;
  return pose;
}

Pose PoseOf(const SceneView& view) {
  const int frame = CycleFrame(view);
  const int ticks = std::max(view.pose_ticks, 0);
  switch (view.pose) {
    case ThrowerPose::Standing: {
      Pose pose;
      pose.near_leg = kStraightLeg;
      pose.far_leg = kOtherStraightLeg;
      pose.throwing_arm = kCarryArm;
      pose.free_arm = {10, 25};
      return pose;
    }
    case ThrowerPose::Running:
      return RunningPose(frame, 1);
    case ThrowerPose::Drawing: {
      Pose pose = RunningPose(frame, 1);
      pose.lean_deg = -12;
      pose.throwing_arm = kDrawnBackArm;
      pose.free_arm = {50, 80};  // reaching toward the field
      return pose;
    }
    case ThrowerPose::Throwing: {
      const double p = std::min(ticks, kThrowTicks) / double(kThrowTicks);
      const double ease = p * p * (3 - 2 * p);
      Pose pose;
      pose.lean_deg = Lerp(-4, 25, ease);
      pose.near_leg = kBlockLeg;
      pose.far_leg = {Lerp(kTrailLeg.thigh_deg, -10, ease), kTrailLeg.knee_deg};
      // The spear leaves the hand high over the shoulder, where the arm
      // starts; it follows through forward and down.
      const double upper = Lerp(kReleaseArmDeg, kReleaseArmDeg - 120, ease);
      pose.throwing_arm = {upper, upper - 15 * ease};
      pose.free_arm = {Lerp(70, -30, ease), Lerp(110, 0, ease)};
      return pose;
    }
    case ThrowerPose::Stopping: {
      Pose pose = RunningPose(frame, 0.5);
      pose.lean_deg = -6;
      pose.throwing_arm = {30, 60};
      return pose;
    }
    case ThrowerPose::Stopped:
      break;
  }
  Pose pose;
  pose.near_leg = kStraightLeg;
  pose.far_leg = kOtherStraightLeg;
  pose.throwing_arm = {8, 14};
  pose.free_arm = {-8, -2};
  return pose;
}

// A limb two pixels thick.
void Limb(Canvas& canvas, Point2 a, Point2 b, int colour) {
  canvas.Line(a.x, a.y, b.x, b.y, colour);
  canvas.Line(a.x + 1, a.y, b.x + 1, b.y, colour);
}

// Draws a leg from the hip; gives the ankle.
Point2 DrawLeg(Canvas& canvas, Point2 hip, const Leg& leg, int skin, int shoe) {
  const Point2 knee = Along(hip, leg.thigh_deg, kThighPx);
  const Point2 ankle = Along(knee, leg.thigh_deg + leg.knee_deg, kShinPx);
  Limb(canvas, hip, Along(hip, leg.thigh_deg, 3), kShorts);
  Limb(canvas, Along(hip, leg.thigh_deg, 3), knee, skin);
  Limb(canvas, knee, ankle, skin);
  canvas.Line(ankle.x, ankle.y, ankle.x + 3, ankle.y, shoe);
  return ankle;
}

Point2 DrawArm(Canvas& canvas, Point2 shoulder, const Arm& arm, int skin) {
  const Point2 elbow = Along(shoulder, arm.upper_deg, kUpperArmPx);
  const Point2 hand = Along(elbow, arm.fore_deg, kForearmPx);
  canvas.Line(shoulder.x, shoulder.y, elbow.x, elbow.y, skin);
  canvas.Line(elbow.x, elbow.y, hand.x, hand.y, skin);
  canvas.Box(hand.x, hand.y, hand.x + 1, hand.y + 1, skin);
  return hand;
}

double HandTilt(const SceneView& view) {
  switch (view.pose) {
    case ThrowerPose::Standing:
      return 20;
    case ThrowerPose::Drawing:
    case ThrowerPose::Throwing:
      return view.arc_deg && std::isfinite(*view.arc_deg) ? std::clamp(*view.arc_deg, -90.0, 90.0)
                                                          : 30;
    default:
      return 8;
  }
}

// The hip stands as high as the lower foot lets it.
Point2 HipOf(const Pose& pose, double feet_x) {
  const auto reach = [](const Leg& leg) {
    const double a = leg.thigh_deg * std::numbers::pi / 180;
    const double b = (leg.thigh_deg + leg.knee_deg) * std::numbers::pi / 180;
    return std::cos(a) * kThighPx + std::cos(b) * kShinPx;
  };
  return {feet_x, kGroundY - std::max(reach(pose.near_leg), reach(pose.far_leg))};
}

Point2 ShoulderOf(const Pose& pose, Point2 hip) {
  return Along(hip, 180 - pose.lean_deg, kTorsoPx);
}

}  // namespace

Point2 ArcAnchor(const Camera& camera, const SceneView& view) {
  SceneView drawing = view;
  drawing.pose = ThrowerPose::Drawing;
  const Pose pose = PoseOf(drawing);
  const Point2 shoulder = ShoulderOf(pose, HipOf(pose, camera.ScreenX(view.thrower_x_m)));
  return Along(Along(shoulder, pose.throwing_arm.upper_deg, kUpperArmPx),
               pose.throwing_arm.fore_deg, kForearmPx);
}

Point2 DrawThrower(Canvas& canvas, const Camera& camera, const SceneView& view) {
  const Pose pose = PoseOf(view);
  const Point2 hip = HipOf(pose, camera.ScreenX(view.thrower_x_m));
  const Point2 shoulder = ShoulderOf(pose, hip);

  DrawLeg(canvas, hip, pose.far_leg, kSkin, kShoe);
  const Point2 hand = DrawArm(canvas, shoulder, pose.throwing_arm, kSkin);
  if (view.spear == SpearState::InHand) DrawSpearShape(canvas, hand, HandTilt(view));
  // The torso: a white vest four pixels wide.
  for (int dx = -1; dx <= 2; ++dx) {
    canvas.Line(hip.x + dx, hip.y, shoulder.x + dx, shoulder.y, kShirt);
  }
  canvas.Box(hip.x - 1, hip.y - 1, hip.x + 1, hip.y, kShorts);
  DrawLeg(canvas, hip, pose.near_leg, kSkin, kShoe);
  const Point2 head = Along(shoulder, 180 - pose.lean_deg, 3);
  canvas.Box(head.x - 1, head.y - 2, head.x + 1, head.y, kSkin);
  canvas.Line(head.x - 1, head.y - 3, head.x + 1, head.y - 3, kHair);
  canvas.Pixel(head.x - 2, head.y - 2, kHair);
  DrawArm(canvas, shoulder, pose.free_arm, kSkin);
  return hand;
}

}  // namespace vartola::peli::stadium
