/*
 * Derives the values a setting fixes and each sample's conserved quantities, term sizes and
 * Larmor-frame coordinates. recordedQuantities feeds one recorded sample into sampleQuantities,
 * and lastRecordedSample finds how far the record reaches.
 */
#include "motion/quantities.h"

#include "motion/closed_form.h"

#include <cmath>
#include <numbers>

namespace kentrikh {

SettingQuantities settingQuantities(double K, double B)
{
    SettingQuantities s;
    s.omega = B / 2;
    s.Keff = K - B * B / 4;
    // The regime comes from rootCase rather than a fresh sign test of Keff; period is set only in
    // the Real case and stays empty otherwise.
    switch (rootCase(K, B)) {
    case RootCase::Real:
        s.regime = Regime::Bound;
        s.period = 2 * std::numbers::pi / std::sqrt(-s.Keff);
        break;
    case RootCase::Equal:
        s.regime = Regime::Critical;
        break;
    case RootCase::Complex:
        s.regime = Regime::Escaping;
        break;
    }
    return s;
}

SampleQuantities sampleQuantities(
    double x, double y, double vx, double vy, double t, double K, double B)
{
    const double r2 = x * x + y * y;
    const double v2 = vx * vx + vy * vy;
    const double angle = B * t / 2;
    const double c = std::cos(angle);
    const double s = std::sin(angle);

    SampleQuantities q;
    q.t = t;
    q.r = std::hypot(x, y);
    q.speed = std::hypot(vx, vy);
    q.energy = energyOf(x, y, vx, vy, K);
    q.angularMomentum = angularMomentumOf(x, y, vx, vy, B);
    q.energySize = v2 / 2 + std::abs(K) * r2 / 2;
    q.angularMomentumSize = std::abs(x * vy) + std::abs(y * vx) + std::abs(B) * r2 / 2;
    // A turn by -B t / 2: with B = 2 and t = pi / 2, c = 0 and s = 1, so xLarmor = y and yLarmor =
    // -x.
    q.xLarmor = x * c + y * s;
    q.yLarmor = -x * s + y * c;
    return q;
}

int lastRecordedSample(const TrackRecord &track)
{
    for (int k = LastSample; k >= 1; --k)
        if (track.TrackT.isSet(k))
            return k;
    return 0;
}

std::optional<SampleQuantities> recordedQuantities(const TrackRecord &track, int k)
{
    // The range is checked first, so isSet never reads past the bitset; the sample's own K and B
    // are used, not the current ones.
    if (k < 1 || k > LastSample || !track.TrackT.isSet(k))
        return std::nullopt;
    return sampleQuantities(track.TrackX[k], track.TrackY[k], track.TrackVX[k], track.TrackVY[k],
        track.TrackT[k], track.TrackK[k], track.TrackB[k]);
}

} // namespace kentrikh
