#pragma once

// The main picture in words, for those who cannot see it: what a screen reader says when a
// run ends or stops and when a probe picks a sample. In the current language.

#include "motion/state.h"

#include <string>

namespace kentrikh {

// "The run ended after sample 1000." once a whole run is recorded and rewound, else where
// the run stands.
std::string runDescription(const MotionState &state);

// The recorded sample k (0: the start) with its position and, where it has one, its radius
// of curvature; numbers with the user's decimal separator.
std::string sampleDescription(const TrackRecord &track, int k, const std::string &decimalPoint);

} // namespace kentrikh
