// The flight model against the design's table of releases.
#include "peli/model/flight.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vartola::peli {
namespace {

struct Case {
  double speed_mps, angle_deg, wind_mps;
  double distance_m, tolerance_m;
};

TEST(Flight, MeetsTheTableOfReleases) {
  const Case table[] = {
      {30, 36, 0, 89, 2},  {20, 36, 0, 42, 2}, {25, 36, 0, 64, 2}, {28, 36, 0, 79, 2},
      {32, 36, 0, 101, 2}, {30, 28, 0, 85, 2}, {30, 32, 0, 88, 2}, {30, 40, 0, 89, 2},
  };
  for (const Case& r : table) {
    const FlightSummary s = FlyWhole(r.speed_mps, r.angle_deg, r.wind_mps);
    EXPECT_NEAR(s.distance_m, r.distance_m, r.tolerance_m) << r.speed_mps << " m/s " << r.angle_deg;
    EXPECT_TRUE(s.tip_first) << r.speed_mps << " m/s " << r.angle_deg;
  }
  const FlightSummary best = FlyWhole(30, 36, 0);
  EXPECT_NEAR(best.apex_m, 19, 1);
  EXPECT_NEAR(best.time_s, 4.5, 0.2);
}

TEST(Flight, GrowsWithSpeedAndPeaksBetween32And40Degrees) {
  double last = 0;
  for (double speed : {20, 25, 28, 30, 32}) {
    const double d = FlyWhole(speed, 36, 0).distance_m;
    EXPECT_GT(d, last) << speed;
    last = d;
  }
  const double at36 = FlyWhole(30, 36, 0).distance_m;
  EXPECT_GT(at36, FlyWhole(30, 28, 0).distance_m);
  EXPECT_GT(at36, FlyWhole(30, 45, 0).distance_m);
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

TEST(Flight, StraightUpComesDownAtTheReleasePoint) {
  const FlightSummary up = FlyWhole(30, 90, 0);
  EXPECT_LT(up.distance_m, 0.5);
  EXPECT_GT(up.apex_m, 40);
  // Thrown at the ground it lands at once.
  EXPECT_LT(FlyWhole(10, -60, 0).time_s, 0.2);
}

}  // namespace
}  // namespace vartola::peli
