#pragma once

// The conserved quantities and the Larmor-frame position of a recorded run as CSV text.

#include "motion/state.h"

#include <string>

namespace kentrikh {

// A header line, then one line for each recorded sample from 1 to the last one, each
// with the run time and the K and B it was taken with. Numbers as roundTripText() writes
// them; a value that overflowed reads "inf", "-inf" or "nan". As in the record's CSV,
// an entry never recorded would be an empty field.
std::string quantitiesCsvText(const TrackRecord &track);

} // namespace kentrikh
