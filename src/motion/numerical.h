#pragma once

// The motion of a run integrated numerically beside the closed form, to show what an
// integrator's error looks like against the exact answer. The equations are the closed
// form's, for a particle of unit mass and charge:
//
//     a = K (x, y) + B (-vy, vx)
//
// from the start (0, R0) with velocity (VX0, 0), in doubles. Sample 1 is the start; each
// step goes from one recorded sample's run time to the next's, h = t(n+1) - t(n), so a run
// whose time step changed midway is followed step by step.
//
//     Euler:  x' = x + h v,  v' = v + h a(x, v)
//     RK4:    the classical fourth-order Runge-Kutta on (x, y, vx, vy)
//     Boris:  v- = v + (h/2) K x;  v+ = v- turned counterclockwise by 2 atan(B h / 2);
//             v' = v+ + (h/2) K x;  x' = x + h v'
//
// Boris's velocities belong to the half steps between samples; its start takes the start's
// velocity as the first half step's, the scheme's simple start. A value that overflows stays
// infinite or NaN and so does everything after it.

#include "motion/state.h"

#include <vector>

namespace kentrikh {

enum class Integrator { None, Euler, RK4, Boris };

// What a run starts from.
struct RunStart
{
    double K = 0;
    double B = 0;
    double R0 = 0;
    double VX0 = 0;
    bool operator==(const RunStart &) const = default;
};

struct NumericalSample
{
    double t = 0;
    double x = 0, y = 0;
    double vx = 0, vy = 0;
    double energy = 0, angularMomentum = 0; // as motion/quantities.h forms them
    double error = 0; // distance to the recorded exact position
};

// The step from one sample to the next, h later; energy, angular momentum and error are
// left for the caller.
NumericalSample numericalStep(
    Integrator method, const NumericalSample &from, double h, double K, double B);

// Samples 1 to samples of the record (each with a recorded time), as the method follows
// them; the first is the start. Empty for Integrator::None.
std::vector<NumericalSample> integrateRun(
    Integrator method, const RunStart &start, const TrackRecord &track, int samples);

// The same run carried on to samples: the steps the record took since, or the whole run
// again where it holds more samples than that (the record started afresh). A run from
// another start is the caller's to clear.
void extendRun(std::vector<NumericalSample> &run, Integrator method, const RunStart &start,
    const TrackRecord &track, int samples);

} // namespace kentrikh
