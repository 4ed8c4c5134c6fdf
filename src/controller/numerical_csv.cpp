/*
 * Writes an integrator's run as CSV text: a header row, then one row per sample, numbered from 1.
 * Each row's fields come from a table of member pointers, read in the same order as the header's
 * columns.
 */
#include "controller/numerical_csv.h"

#include "controls/number_text.h"

namespace kentrikh {

namespace {

// The order here must match the header's columns after "sample", so a new field goes in both
// places.
constexpr double NumericalSample::*Columns[] = {&NumericalSample::t, &NumericalSample::x,
    &NumericalSample::y, &NumericalSample::vx, &NumericalSample::vy, &NumericalSample::energy,
    &NumericalSample::angularMomentum, &NumericalSample::error};

} // namespace

std::string numericalCsvText(const std::vector<NumericalSample> &run)
{
    std::string csv = "sample,t,x,y,vx,vy,energy,angular_momentum,error\n";
    for (std::size_t k = 0; k < run.size(); ++k) {
        // k + 1, so the first sample reads 1.
        csv += std::to_string(k + 1);
        for (const double NumericalSample::*column : Columns)
            csv += ',' + roundTripText(run[k].*column);
        csv += '\n';
    }
    return csv;
}

} // namespace kentrikh
