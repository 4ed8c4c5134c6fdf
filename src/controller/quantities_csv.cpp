/*
 * Writes a recorded track's conserved quantities and Larmor-frame position as CSV text. There is
 * one row per sample, from 1 to lastRecordedSample(track), and each row's fields are read through
 * a member-pointer table in the header's order.
 */
#include "controller/quantities_csv.h"

#include "controls/number_text.h"
#include "motion/quantities.h"

namespace kentrikh {

namespace {

constexpr double SampleQuantities::*Columns[] = {&SampleQuantities::t, &SampleQuantities::r,
    &SampleQuantities::speed, &SampleQuantities::energy, &SampleQuantities::angularMomentum,
    &SampleQuantities::xLarmor, &SampleQuantities::yLarmor};

} // namespace

std::string quantitiesCsvText(const TrackRecord &track)
{
    std::string csv = "sample,t,r,speed,energy,angular_momentum,x_larmor,y_larmor\n";
    // If last is below 1, the loop never runs and the text is the header alone.
    const int last = lastRecordedSample(track);
    for (int k = 1; k <= last; ++k) {
        csv += std::to_string(k);
        const std::optional<SampleQuantities> q = recordedQuantities(track, k);
        for (const double SampleQuantities::*column : Columns) {
            csv += ',';
            // When recordedQuantities has nothing for k, the row still gets its number and seven
            // empty fields, so every row has the same number of columns.
            if (q)
                csv += roundTripText((*q).*column);
        }
        csv += '\n';
    }
    return csv;
}

} // namespace kentrikh
