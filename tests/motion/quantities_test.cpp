#include "motion/closed_form.h"
#include "motion/quantities.h"
#include "motion/reset.h"
#include "motion/step.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <numbers>

namespace kentrikh {
namespace {

// The unit roundoff of a 32-bit float: a rounding to float is off by at most this, relative.
constexpr double FloatRoundoff = 0x1p-24;

double halfUlp(double value)
{
    const float f = static_cast<float>(std::abs(value));
    return (std::nextafter(f, std::numeric_limits<float>::infinity()) - f) / 2.0;
}

Simulation wholeRun(SliderValues bars, bool foucault = false)
{
    Simulation sim;
    initialiseSimulation(sim, bars);
    sim.switches.FoucaultMode = foucault;
    resetRunState(sim, bars);
    while (StepMotion(sim).outcome == StepOutcome::Sample) { }
    return sim;
}

TEST(Quantities, BoundLarmorOrbitIsTheIsotropicOscillator)
{
    const struct
    {
        SliderValues bars;
        bool foucault;
    } cases[] = {
        {{.STAKENTR = -50, .MAGNHTIO = 5, .ARXIVX = 0, .VIMAXRO = 500}, false},
        {{.STAKENTR = -50, .MAGNHTIO = 5, .ARXIVX = 200, .VIMAXRO = 500}, false},
        // Foucault: u' = 0, so the whole orbit swings along the line xL = 0 through the centre.
        {{.STAKENTR = -50, .MAGNHTIO = 5, .ARXIVX = 0, .VIMAXRO = 500}, true},
        // A repelling centre held by the field.
        {{.STAKENTR = 10, .MAGNHTIO = 30, .ARXIVX = -100, .VIMAXRO = 2000}, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message()
            << "STAKENTR " << c.bars.STAKENTR << " MAGNHTIO " << c.bars.MAGNHTIO << " ARXIVX "
            << c.bars.ARXIVX << (c.foucault ? " Foucault" : ""));
        const Simulation sim = wholeRun(c.bars, c.foucault);
        const double K = c.bars.STAKENTR * 10.0;
        const double B = c.bars.MAGNHTIO;
        const double R0 = StartDistance;
        const double DT = c.bars.VIMAXRO * 1e-6;
        const double u = c.foucault ? -B * R0 / 2 : c.bars.ARXIVX;
        const double Omega = std::sqrt(B * B / 4 - K);
        const double uL = u + B * R0 / 2;

        // The closed form rounds its roots r = B/2 +- Omega and its coefficients A, C to
        // floats, each after at most 4 roundings of FloatRoundoff: at time t the phase r t is
        // off by up to 4 FloatRoundoff |r| t and the position by (|A| + |C|) 4 FloatRoundoff
        // (1 + |r| t), plus half an ulp of R0 when x, y are stored. Turning into the Larmor
        // frame, in double, adds nothing of that size.
        const double r1 = B / 2 + Omega, r2 = B / 2 - Omega;
        const double amplitude = (std::abs(u + r2 * R0) + std::abs(u + r1 * R0)) / (r1 - r2);
        const double lastT = 999 * DT;
        const double tolerance
            = amplitude * 4 * FloatRoundoff * (1 + std::abs(r1) * lastT) + R0 * FloatRoundoff;

        double t = 0;
        double worst = 0;
        for (int k = 1; k <= LastSample; ++k) {
            ASSERT_EQ(sim.track.TrackT[k], t) << k;
            const SampleQuantities q = *recordedQuantities(sim.track, k);
            worst = std::max({worst, std::abs(q.xLarmor - uL / Omega * std::sin(Omega * t)),
                std::abs(q.yLarmor - R0 * std::cos(Omega * t))});
            t += DT;
        }
        EXPECT_LE(worst, tolerance);

        const SettingQuantities setting = settingQuantities(K, B);
        EXPECT_EQ(setting.regime, Regime::Bound);
        EXPECT_DOUBLE_EQ(*setting.period, 2 * std::numbers::pi / Omega);
    }
}

// E and L are constant along the exact motion, so over a run they vary only by what storing
// x, y, vx, vy as floats changes them: to first order, each stored value v is off by at most
// half its float ulp h(v), moving E by |dE/dv| h(v) and L by |dL/dv| h(v), summed over the four.
// Two samples then differ by at most the sum of their bounds.
TEST(Quantities, EnergyAndAngularMomentumVaryOnlyByTheFloatRounding)
{
    for (const SliderValues bars : {SliderValues {.ARXIVX = 0}, SliderValues {.ARXIVX = -150},
             SliderValues {.STAKENTR = 10, .MAGNHTIO = 30, .ARXIVX = 50, .VIMAXRO = 2000}}) {
        SCOPED_TRACE(bars.ARXIVX);
        const Simulation sim = wholeRun(bars);
        const TrackRecord &track = sim.track;
        const double K = sim.params.K;
        const double B = sim.params.B;
        const auto bounds = [&](int k) {
            const double x = track.TrackX[k], y = track.TrackY[k];
            const double vx = track.TrackVX[k], vy = track.TrackVY[k];
            const double hx = halfUlp(x), hy = halfUlp(y), hvx = halfUlp(vx), hvy = halfUlp(vy);
            return std::pair {std::abs(vx) * hvx + std::abs(vy) * hvy
                    + std::abs(K) * (std::abs(x) * hx + std::abs(y) * hy),
                std::abs(vy - B * x) * hx + std::abs(vx + B * y) * hy + std::abs(y) * hvx
                    + std::abs(x) * hvy};
        };
        const SampleQuantities first = *recordedQuantities(track, 1);
        const auto [firstE, firstL] = bounds(1);
        const double u = bars.ARXIVX, R0 = StartDistance;
        EXPECT_NEAR(first.energy, u * u / 2 - K * R0 * R0 / 2, firstE);
        EXPECT_NEAR(first.angularMomentum, -R0 * u - B * R0 * R0 / 2, firstL);
        for (int k = 2; k <= LastSample; ++k) {
            const SampleQuantities q = *recordedQuantities(track, k);
            const auto [boundE, boundL] = bounds(k);
            ASSERT_LE(std::abs(q.energy - first.energy), firstE + boundE) << k;
            ASSERT_LE(std::abs(q.angularMomentum - first.angularMomentum), firstL + boundL) << k;
        }
    }
}

// A change of K or B starts the run afresh but leaves the rest of the run before in the
// record: those samples keep the setting they were taken with.
TEST(Quantities, ARecordedSampleKeepsTheSettingItWasTakenWith)
{
    Simulation sim = wholeRun({});
    const double oldEnergy = recordedQuantities(sim.track, 1)->energy;
    resetRunState(sim, {.STAKENTR = -20, .MAGNHTIO = 40});
    for (int k = 1; k <= 3; ++k)
        ASSERT_EQ(StepMotion(sim).outcome, StepOutcome::Sample);

    EXPECT_EQ(lastRecordedSample(sim.track), LastSample);
    const double R0 = StartDistance;
    EXPECT_NEAR(recordedQuantities(sim.track, 3)->energy, 200 * R0 * R0 / 2, 1);
    EXPECT_NEAR(recordedQuantities(sim.track, 4)->energy, oldEnergy, 1);
    EXPECT_NEAR(recordedQuantities(sim.track, 4)->angularMomentum, -5 * R0 * R0 / 2, 1e-1);
    EXPECT_EQ(lastRecordedSample(Simulation {}.track), 0);
}

TEST(Quantities, RegimeFollowsTheClosedFormsCaseAtEverySetting)
{
    int critical = 0;
    for (int stakentr = -100; stakentr <= 100; ++stakentr) {
        for (int field = -100; field <= 100; ++field) {
            const double K = 10.0 * stakentr;
            const double B = field;
            const SettingQuantities s = settingQuantities(K, B);
            const RootCase roots = rootCase(K, B);
            SCOPED_TRACE(testing::Message() << "K " << K << " B " << B);
            ASSERT_EQ(s.regime == Regime::Bound, roots == RootCase::Real);
            ASSERT_EQ(s.regime == Regime::Critical, roots == RootCase::Equal);
            // Keff's own sign tells the same story, and only a bound setting has a period.
            ASSERT_EQ(s.Keff < 0, roots == RootCase::Real);
            ASSERT_EQ(s.Keff == 0, roots == RootCase::Equal);
            ASSERT_EQ(s.period.value_or(0) > 0, roots == RootCase::Real);
            critical += s.regime == Regime::Critical;
        }
    }
    // K = B^2/4 with K a multiple of 10 and |K| <= 1000: B = 0, +-20, +-40, +-60.
    EXPECT_EQ(critical, 7);
}

} // namespace
} // namespace kentrikh
