#include "motion/numerical.h"
#include "reference_orbit.h"

#include <cmath>
#include <gtest/gtest.h>

namespace kentrikh {
namespace {

using test::kR0;
using test::ReferenceOrbit;

// A record of samples 1 to samples + 1, h apart from t = 0, with the exact positions.
TrackRecord recordOf(const ReferenceOrbit &orbit, double h, int samples)
{
    TrackRecord track;
    for (int k = 1; k <= samples + 1 && k <= LastSample; ++k) {
        track.TrackT.store(k, (k - 1) * h);
        track.TrackX.store(k, orbit.at(k - 1).x);
        track.TrackY.store(k, orbit.at(k - 1).y);
    }
    return track;
}

// The error after steps steps of h, with the orbit's own record.
double errorAfter(Integrator method, double K, double B, double u, double h, int steps)
{
    const ReferenceOrbit orbit(K, B, u, h, steps);
    const auto run = integrateRun(method, {K, B, kR0, u}, recordOf(orbit, h, steps), steps + 1);
    return run.back().error;
}

TEST(Numerical, BorisInAPureFieldKeepsTheSpeedAndTurnsByItsAngle)
{
    const double B = 10, h = 0.005, u = 100;
    const ReferenceOrbit orbit(0, B, u, h, 999);
    const auto run = integrateRun(Integrator::Boris, {0, B, kR0, u}, recordOf(orbit, h, 999), 1000);
    ASSERT_EQ(run.size(), 1000U);
    const double theta = 2 * std::atan(B * h / 2);
    for (std::size_t k = 1; k < run.size(); ++k) {
        EXPECT_NEAR(std::hypot(run[k].vx, run[k].vy), u, 1e-10) << k;
        const double turn = std::atan2(run[k - 1].vx * run[k].vy - run[k - 1].vy * run[k].vx,
            run[k - 1].vx * run[k].vx + run[k - 1].vy * run[k].vy);
        EXPECT_NEAR(turn, theta, 1e-12) << k;
    }
}

TEST(Numerical, EulerGainsEnergyAtEveryStepInAPureField)
{
    const double B = -20, h = 0.002, u = 50;
    const ReferenceOrbit orbit(0, B, u, h, 999);
    const auto run = integrateRun(Integrator::Euler, {0, B, kR0, u}, recordOf(orbit, h, 999), 1000);
    ASSERT_EQ(run.size(), 1000U);
    for (std::size_t k = 1; k < run.size(); ++k)
        EXPECT_GT(run[k].energy, run[k - 1].energy) << k;
}

// A smooth bound rosette, K = -500, B = 10, VX0 = 30, to t = 0.25 (about a turn). Boris is
// of first order here: its simple start puts the first half step's velocity off by h a / 2.
TEST(Numerical, EachIntegratorConvergesToTheExactMotionAtItsOrder)
{
    const double K = -500, B = 10, u = 30, t = 0.25;
    const auto ratio = [&](Integrator method, int steps) {
        return errorAfter(method, K, B, u, t / steps, steps)
            / errorAfter(method, K, B, u, t / (2 * steps), 2 * steps);
    };
    EXPECT_NEAR(ratio(Integrator::RK4, 200), 16, 1.6);
    EXPECT_NEAR(ratio(Integrator::Euler, 200), 2, 0.2);
    EXPECT_NEAR(ratio(Integrator::Boris, 200), 2, 0.2);
}

} // namespace
} // namespace kentrikh
