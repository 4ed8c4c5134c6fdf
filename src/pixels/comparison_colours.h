#pragma once

// The colours of what the views draw beside a run, the same in each: an integrator's run over
// the exact one, and the kept runs, faint enough to stay behind the current one.

#include "pixels/surface.h"

#include <array>

namespace kentrikh {

// Indexed by Integrator: none, Euler, RK4, Boris.
inline constexpr std::array<Rgb, 4> IntegratorColours
    = {rgb(0, 0, 0), rgb(230, 0, 180), rgb(0, 170, 170), rgb(130, 90, 0)};

// The oldest kept run first.
inline constexpr std::array<Rgb, 3> KeptRunColours
    = {rgb(150, 205, 150), rgb(160, 175, 235), rgb(235, 185, 135)};

} // namespace kentrikh
