#pragma once

// The designed colours of what the views draw beside a run; the views draw in the profile in
// force (pixels/palette.h).

#include "pixels/palette.h"

namespace kentrikh {

// Indexed by Integrator: none, Euler, RK4, Boris.
inline constexpr std::array<Rgb, 4> IntegratorColours = DesignedPalette.integrators;

// The oldest kept run first.
inline constexpr std::array<Rgb, 3> KeptRunColours = DesignedPalette.keptRuns;

} // namespace kentrikh
