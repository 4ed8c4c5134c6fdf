/*
 * Follows a recorded run with a numerical integrator so its path can be compared with the recorded
 * one. extendRun builds sample 1 from the start values, then calls numericalStep for each later
 * recorded sample, with h taken from the record's times. numericalStep dispatches to Euler, rk4 or
 * boris, all built on the same force law. complete then adds energy, angular momentum and distance
 * to the recorded position, and integrateRun is extendRun on an empty run.
 */
#include "motion/numerical.h"

#include "motion/quantities.h"

#include <algorithm>
#include <cmath>

namespace kentrikh {

namespace {

struct Acceleration
{
    double x, y;
};

// Unit mass and charge: the spring term K times position plus the magnetic term B (-vy, vx).
Acceleration acceleration(double x, double y, double vx, double vy, double K, double B)
{
    return {K * x - B * vy, K * y + B * vx};
}

NumericalSample rk4(const NumericalSample &s, double h, double K, double B)
{
    // Each stage is (dx, dy, dvx, dvy) = (v, a).
    struct Rate
    {
        double x, y, vx, vy;
    };
    // Evaluates the derivative at s + dt k, so every stage starts from the original s, not from
    // the stage before.
    const auto rate = [&](double dt, const Rate &k) {
        const double x = s.x + dt * k.x, y = s.y + dt * k.y;
        const double vx = s.vx + dt * k.vx, vy = s.vy + dt * k.vy;
        const Acceleration a = acceleration(x, y, vx, vy, K, B);
        return Rate {vx, vy, a.x, a.y};
    };
    // A zero step with a zero rate evaluates at s itself.
    const Rate k1 = rate(0, {0, 0, 0, 0});
    const Rate k2 = rate(h / 2, k1);
    const Rate k3 = rate(h / 2, k2);
    const Rate k4 = rate(h, k3);
    NumericalSample n;
    n.x = s.x + h / 6 * (k1.x + 2 * k2.x + 2 * k3.x + k4.x);
    n.y = s.y + h / 6 * (k1.y + 2 * k2.y + 2 * k3.y + k4.y);
    n.vx = s.vx + h / 6 * (k1.vx + 2 * k2.vx + 2 * k3.vx + k4.vx);
    n.vy = s.vy + h / 6 * (k1.vy + 2 * k2.vy + 2 * k3.vy + k4.vy);
    return n;
}

NumericalSample boris(const NumericalSample &s, double h, double K, double B)
{
    // A turn by 2 atan(tau) has cosine (1 - tau^2) / (1 + tau^2) and sine 2 tau / (1 + tau^2).
    const double tau = B * h / 2;
    const double c = (1 - tau * tau) / (1 + tau * tau);
    const double sn = 2 * tau / (1 + tau * tau);
    // Half the spring kick, from the position at the start of the step; it is added both before
    // and after the turn.
    const double kickX = h / 2 * K * s.x, kickY = h / 2 * K * s.y;
    const double minusX = s.vx + kickX, minusY = s.vy + kickY;
    NumericalSample n;
    n.vx = c * minusX - sn * minusY + kickX;
    n.vy = sn * minusX + c * minusY + kickY;
    n.x = s.x + h * n.vx;
    n.y = s.y + h * n.vy;
    return n;
}

void complete(NumericalSample &s, const TrackRecord &track, int k, double K, double B)
{
    s.energy = energyOf(s.x, s.y, s.vx, s.vy, K);
    s.angularMomentum = angularMomentumOf(s.x, s.y, s.vx, s.vy, B);
    // The error is measured against the recorded position at the same index k.
    const double dx = s.x - track.TrackX[k], dy = s.y - track.TrackY[k];
    s.error = std::sqrt(dx * dx + dy * dy);
}

} // namespace

NumericalSample numericalStep(
    Integrator method, const NumericalSample &from, double h, double K, double B)
{
    NumericalSample next;
    switch (method) {
    case Integrator::None:
        // Returned unchanged, t included, because this return skips the time update below.
        return from;
    case Integrator::Euler: {
        const Acceleration a = acceleration(from.x, from.y, from.vx, from.vy, K, B);
        next.x = from.x + h * from.vx;
        next.y = from.y + h * from.vy;
        next.vx = from.vx + h * a.x;
        next.vy = from.vy + h * a.y;
        break;
    }
    case Integrator::RK4:
        next = rk4(from, h, K, B);
        break;
    case Integrator::Boris:
        next = boris(from, h, K, B);
        break;
    }
    next.t = from.t + h;
    return next;
}

void extendRun(std::vector<NumericalSample> &run, Integrator method, const RunStart &start,
    const TrackRecord &track, int samples)
{
    if (method == Integrator::None) {
        run.clear();
        return;
    }
    // Fewer samples than held: the record started a run afresh.
    if (run.size() > std::size_t(samples))
        run.clear();
    // Resumes after the last held sample: with 3 held and samples = 5, only k = 4 and 5 are
    // stepped, and it stops at the first sample without a recorded time.
    for (int k = int(run.size()) + 1; k <= samples && track.TrackT.isSet(k); ++k) {
        NumericalSample s;
        if (k == 1) {
            s.t = track.TrackT[1];
            // x and vy keep their zero defaults, giving the start (0, R0) with velocity (VX0, 0).
            s.y = start.R0;
            s.vx = start.VX0;
        } else {
            // With recorded times 0.5 and 0.6, h = 0.1, so a time step changed midway is followed.
            s = numericalStep(method, run.back(), track.TrackT[k] - run.back().t, start.K, start.B);
            // The record's own time, not the sum of steps, for the next h.
            s.t = track.TrackT[k];
        }
        complete(s, track, k, start.K, start.B);
        run.push_back(s);
    }
}

std::vector<NumericalSample> integrateRun(
    Integrator method, const RunStart &start, const TrackRecord &track, int samples)
{
    std::vector<NumericalSample> run;
    // A negative samples reserves nothing, and extendRun's loop then adds nothing, so the run is
    // empty.
    run.reserve(std::size_t(std::max(samples, 0)));
    extendRun(run, method, start, track, samples);
    return run;
}

} // namespace kentrikh
