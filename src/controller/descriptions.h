#pragma once

// The main picture in words, for those who cannot see it: what a screen reader says when a
// run ends or stops and when a probe picks a sample. In the current language.

#include "motion/state.h"

#include <optional>
#include <string>

namespace kentrikh {

// "The run ended after sample 1000." once a whole run is recorded and rewound, else where
// the run stands.
std::string runDescription(const MotionState &state);

// What the record holds of sample k (0: the start): its position and, where it has one, its
// radius of curvature.
struct SampleReading
{
    int k = 0;
    double x = 0;
    double y = 0;
    std::optional<double> rho;
};
SampleReading sampleReading(const TrackRecord &track, int k);

// The sample in words; numbers with the user's decimal separator.
std::string sampleDescription(const SampleReading &sample, const std::string &decimalPoint);

} // namespace kentrikh
