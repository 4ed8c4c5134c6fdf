#include "controller/descriptions.h"

#include "controller/number_text.h"
#include "text/catalogue.h"

namespace kentrikh {

std::string runDescription(const MotionState &state)
{
    if (state.SampleIndex == 0 && state.HasTrack)
        return uiText(
            "description", "The run ended after sample %1.", {std::to_string(LastSample)});
    return uiText(
        "description", "The run stopped at sample %1.", {std::to_string(state.SampleIndex)});
}

std::string sampleDescription(const TrackRecord &track, int k, const std::string &decimalPoint)
{
    const auto number
        = [&](double v) { return numberText(v, NumberPattern::TwoDecimals, decimalPoint); };
    const std::string x = number(track.TrackX[k]);
    const std::string y = number(track.TrackY[k]);
    if (k == 0)
        return uiText("description", "No sample near: the start at x = %1, y = %2.", {x, y});
    if (!track.TrackRho.isSet(k))
        return uiText("description", "Sample %1 at x = %2, y = %3.", {std::to_string(k), x, y});
    return uiText("description", "Sample %1 at x = %2, y = %3, radius of curvature %4.",
        {std::to_string(k), x, y, number(track.TrackRho[k])});
}

} // namespace kentrikh
