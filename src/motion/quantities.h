#pragma once

// What a run keeps constant, and the run seen from the frame that turns with it.
// For a particle of unit mass and charge, with z = x + i y, spring constant K and field B:
//
//     E = (vx^2 + vy^2) / 2 - K (x^2 + y^2) / 2        energy: the magnetic force does no work
//     L = x vy - y vx - B (x^2 + y^2) / 2              canonical angular momentum
//
// Both are constant along the exact motion. In the frame turning at the Larmor angular
// velocity omega = B / 2, w = z e^(-i omega t):
//
//     xL =  x cos(omega t) + y sin(omega t)
//     yL = -x sin(omega t) + y cos(omega t)
//
// the magnetic force drops out and w'' = Keff w with Keff = K - B^2 / 4, an isotropic
// oscillator: for Keff < 0 (bound) a centred ellipse traced with period 2 pi / sqrt(-Keff);
// for Keff = 0 (critical) a straight line at constant speed; for Keff > 0 (escaping) a
// path that runs away. Keff is D / 4 of the closed form's case test D = 4K - B^2, and the
// regime is read off rootCase() itself, so that the two never disagree.
//
// E and L are sums of terms formed from 32-bit values, so along the exact motion they wobble
// by a few parts in 2^24 of the size of those terms:
//
//     size of E = (vx^2 + vy^2) / 2 + |K| (x^2 + y^2) / 2
//     size of L = |x vy| + |y vx| + |B| (x^2 + y^2) / 2
//
// A sample's quantities are formed in double from its recorded 32-bit values and its run
// time t. A value that overflows stays infinite or NaN, for the caller to show as no value.

#include "motion/state.h"

#include <optional>
#include <string_view>

namespace kentrikh {

enum class Regime {
    Bound, // Keff < 0
    Critical, // Keff == 0 exactly
    Escaping, // Keff > 0
};

// What the setting (K, B) alone decides.
struct SettingQuantities
{
    double omega = 0; // the Larmor angular velocity B / 2
    double Keff = 0; // K - B^2 / 4
    Regime regime = Regime::Bound;
    std::optional<double> period; // of the Larmor-frame oscillation; bound settings only
};

SettingQuantities settingQuantities(double K, double B);

// E and L of a state, as written above.
inline double energyOf(double x, double y, double vx, double vy, double K)
{
    return (vx * vx + vy * vy) / 2 - K * (x * x + y * y) / 2;
}
inline double angularMomentumOf(double x, double y, double vx, double vy, double B)
{
    return x * vy - y * vx - B * (x * x + y * y) / 2;
}

// What one sample gives.
struct SampleQuantities
{
    double t = 0; // the run time of the sample
    double r = 0; // distance from the centre
    double speed = 0;
    double energy = 0;
    double angularMomentum = 0; // canonical
    double energySize = 0, angularMomentumSize = 0; // of the terms they are summed from
    double xLarmor = 0, yLarmor = 0;
};

SampleQuantities sampleQuantities(
    double x, double y, double vx, double vy, double t, double K, double B);

// The highest sample index in the record, 0 when no sample was ever recorded. Samples are
// recorded in order from 1, so every index up to it is recorded too.
int lastRecordedSample(const TrackRecord &track);

// Sample k's quantities from its recorded position, velocity, time, K and B; nothing when
// sample k was never recorded.
std::optional<SampleQuantities> recordedQuantities(const TrackRecord &track, int k);

} // namespace kentrikh
