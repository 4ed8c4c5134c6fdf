#pragma once

// An integrator's run beside the recorded one as CSV text.

#include "motion/numerical.h"

#include <string>
#include <vector>

namespace kentrikh {

// A header line, then one line for each sample of the run from 1: its time, position,
// velocity, energy, canonical angular momentum and distance from the recorded exact position.
// Numbers as roundTripText() writes them; a value that overflowed reads "inf", "-inf" or
// "nan".
std::string numericalCsvText(const std::vector<NumericalSample> &run);

} // namespace kentrikh
