// The flight model against the design's table of releases.
#include "peli/model/flight.h"

#include <gtest/gtest.h>

#include <cmath>

#include "peli/model/throw_inputs.h"

namespace vartola::peli {
namespace {

// The still-air table: a release, the bounds of its distance.
struct Case {
  double speed_mps, angle_deg;
  double low_m, high_m;
};

TEST(Flight, MeetsTheTableOfReleases) {
  const Case table[] = {
      {30, 36, 86, 92}, {20, 36, 40, 48}, {25, 36, 61, 69}, {28, 36, 76, 84}, {32, 36, 96, 105},
  };
  for (const Case& r : table) {
    const FlightSummary s = FlyWhole(r.speed_mps, r.angle_deg, 0);
    EXPECT_GE(s.distance_m, r.low_m) << r.speed_mps << " m/s " << r.angle_deg;
    EXPECT_LE(s.distance_m, r.high_m) << r.speed_mps << " m/s " << r.angle_deg;
    EXPECT_TRUE(s.tip_first) << r.speed_mps << " m/s " << r.angle_deg;
  }
  const FlightSummary best = FlyWhole(30, 36, 0);
  EXPECT_GE(best.apex_m, 16);
  EXPECT_LE(best.apex_m, 22);
  EXPECT_GE(best.time_s, 4.0);
  EXPECT_LE(best.time_s, 5.5);
}

// The best angle of 1 degree steps at 30 m/s in a wind, and its length.
struct Best {
  int angle_deg = 0;
  double distance_m = 0;
};
Best BestAngle(double wind_mps) {
  Best best;
  for (int angle = 10; angle <= 60; ++angle) {
    const FlightSummary s = FlyWhole(30, angle, wind_mps);
    if (s.tip_first && s.distance_m > best.distance_m) best = {angle, s.distance_m};
  }
  return best;
}

TEST(Flight, GrowsWithSpeedAndPeaksBetween30And40Degrees) {
  double last = 0;
  for (double speed : {20, 25, 28, 30, 32}) {
    const double d = FlyWhole(speed, 36, 0).distance_m;
    EXPECT_GT(d, last) << speed;
    last = d;
  }
  const Best still = BestAngle(0);
  EXPECT_GE(still.angle_deg, 30);
  EXPECT_LE(still.angle_deg, 40);
  EXPECT_LE(FlyWhole(30, 24, 0).distance_m, still.distance_m - 3);
}

TEST(Flight, TheWindMattersAndTheArcAnswersIt) {
  const double at36 = FlyWhole(30, 36, 0).distance_m;
  EXPECT_LE(FlyWhole(30, 36, -5).distance_m, at36 - 5);
  EXPECT_GE(FlyWhole(30, 36, 5).distance_m, at36 + 3);
  const Best still = BestAngle(0);
  EXPECT_LE(BestAngle(-5).angle_deg, still.angle_deg - 4);
  EXPECT_GE(BestAngle(5).angle_deg, still.angle_deg + 2);
  for (double wind : {-3, 3}) {
    EXPECT_NEAR(BestAngle(wind).distance_m, still.distance_m, 2.5) << wind;
  }
}

TEST(Flight, TheFirstModelIsKeptAsItWas) {
  const FlightConstants& first = FindModel(1)->flight;
  const FlightSummary s = FlyWhole(30, 36, 0, first);
  EXPECT_NEAR(s.distance_m, 88.64, 0.005);
  EXPECT_NEAR(FlyWhole(30, 36, -6, first).distance_m, 86.24, 0.005);
  EXPECT_EQ(FindModel(0), nullptr);
  EXPECT_EQ(FindModel(kModelVersion), &ThrowingModel());
}

TEST(Flight, HeadWindRisesHigherAndFliesSlowerTailWindPressesDown) {
  const FlightSummary still = FlyWhole(30, 36, 0);
  const FlightSummary head = FlyWhole(30, 36, -6);
  const FlightSummary tail = FlyWhole(30, 36, 6);
  EXPECT_LT(head.distance_m, still.distance_m);
  EXPECT_GT(head.apex_m, still.apex_m);
  EXPECT_GT(head.time_s, still.time_s);
  EXPECT_GT(tail.distance_m, still.distance_m);
  EXPECT_LT(tail.apex_m, still.apex_m);
  EXPECT_LT(tail.time_s, still.time_s);
}

TEST(Flight, IsTheSameEveryTimeAndMeasuredFromTheReleasePoint) {
  const FlightSummary a = FlyWhole(29.3, 35.1, 2.7), b = FlyWhole(29.3, 35.1, 2.7);
  EXPECT_EQ(a.distance_m, b.distance_m);
  EXPECT_EQ(a.apex_m, b.apex_m);
  // Let go 2 m behind x = 0, it lands 2 m shorter as seen from x = 0.
  Flight flight(Release(-2, 29.3, 35.1), 2.7, ThrowingModel().flight);
  const Landing* landing = nullptr;
  while (!(landing = flight.Tick())) {
  }
  EXPECT_NEAR(landing->tip_x_m, a.distance_m - 2, 1e-9);
}

TEST(Flight, TheEndThatTouchesFirstDecidesTipFirst) {
  // Tip up and falling slowly: the tail, 1.6 m behind, is down first.
  Spear tail_down;
  tail_down.y_m = 1.5;
  tail_down.vx_mps = 1;
  tail_down.vy_mps = -5;
  tail_down.tilt_rad = 1.0;
  Flight flat(tail_down, 0, ThrowingModel().flight);
  const Landing* landing = nullptr;
  while (!(landing = flat.Tick())) {
  }
  EXPECT_FALSE(landing->tip_first);
  // Tip down: the tip first, where it met the ground.
  Spear tip_down = tail_down;
  tip_down.tilt_rad = -1.0;
  Flight tip(tip_down, 0, ThrowingModel().flight);
  while (!(landing = tip.Tick())) {
  }
  EXPECT_TRUE(landing->tip_first);
  EXPECT_GT(landing->tip_x_m, std::cos(1.0));  // ahead of where it began, moving forward
  EXPECT_LT(landing->tip_x_m, 1.0);
}

TEST(Flight, StraightUpComesDownNearTheReleasePoint) {
  // Turning over at the top, it glides a few metres on.
  const FlightSummary up = FlyWhole(30, 90, 0);
  EXPECT_LT(std::fabs(up.distance_m), 5);
  EXPECT_GT(up.apex_m, 40);
  // Thrown at the ground it lands at once.
  EXPECT_LT(FlyWhole(10, -60, 0).time_s, 0.2);
}

}  // namespace
}  // namespace vartola::peli
