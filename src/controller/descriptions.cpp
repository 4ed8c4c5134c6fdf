/*
 * Puts the run's state and a recorded sample into sentences in the current language. The sentences
 * go through uiText, and the numbers through numberText, with the caller's decimal separator.
 */
#include "controller/descriptions.h"

#include "controls/number_text.h"
#include "text/catalogue.h"

namespace kentrikh {

std::string runDescription(const MotionState &state)
{
    // A run that has a whole track and is back at sample 0 has been recorded in full and rewound,
    // so it is reported as ended after LastSample rather than stopped at 0.
    if (state.SampleIndex == 0 && state.HasTrack)
        return uiText(
            "description", "The run ended after sample %1.", {std::to_string(LastSample)});
    return uiText(
        "description", "The run stopped at sample %1.", {std::to_string(state.SampleIndex)});
}

SampleReading sampleReading(const TrackRecord &track, int k)
{
    SampleReading sample {k, track.TrackX[k], track.TrackY[k], std::nullopt};
    // The radius is taken only where the record holds one for k; otherwise rho stays empty and the
    // description leaves it out.
    if (track.TrackRho.isSet(k))
        sample.rho = track.TrackRho[k];
    return sample;
}

std::string sampleDescription(const SampleReading &sample, const std::string &decimalPoint)
{
    const auto number
        = [&](double v) { return numberText(v, NumberPattern::TwoDecimals, decimalPoint); };
    const std::string x = number(sample.x);
    const std::string y = number(sample.y);
    const std::string k = std::to_string(sample.k);
    // Sample 0 stands for the start, where the probe found no recorded sample near the press.
    if (sample.k == 0)
        return uiText("description", "No sample near: the start at x = %1, y = %2.", {x, y});
    if (!sample.rho)
        return uiText("description", "Sample %1 at x = %2, y = %3.", {k, x, y});
    return uiText("description", "Sample %1 at x = %2, y = %3, radius of curvature %4.",
        {k, x, y, number(*sample.rho)});
}

} // namespace kentrikh
