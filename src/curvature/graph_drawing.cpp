#include "curvature/graph_drawing.h"

#include "controls/number_text.h"
#include "curvature/predictions.h"
#include "pixels/palette.h"
#include "text/catalogue.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace kentrikh {

namespace {

constexpr int LastSegment = LastSample - 1;
constexpr int GreenDotStep = 5;

// The x extent is a multiple of the interval: 0 would leave the picture no width.
double intervalOf(const Timer &Timer1)
{
    return std::max(Timer1.interval(), 1);
}

bool drawable(double value)
{
    return std::isfinite(static_cast<float>(value));
}

void line(Surface &surface, double x1, double y1, double x2, double y2, Rgb colour)
{
    if (drawable(x1) && drawable(y1) && drawable(x2) && drawable(y2)) {
        surface.line(static_cast<float>(x1), static_cast<float>(y1), static_cast<float>(x2),
            static_cast<float>(y2), colour);
    }
}

void dot(Surface &surface, double x, double y, Rgb colour)
{
    if (drawable(x) && drawable(y))
        surface.pset(static_cast<float>(x), static_cast<float>(y), colour);
}

// The messages, their numbers in the user's notation.
class Messages
{
public:
    Messages(const std::function<void(const std::string &)> &show, std::string_view decimalPoint)
        : m_show(show)
        , m_decimalPoint(decimalPoint)
    {
    }
    void operator()(const std::string &text) const
    {
        if (m_show)
            m_show(text);
    }
    std::string twoDecimals(double value) const
    {
        return numberText(value, NumberPattern::TwoDecimals, m_decimalPoint);
    }
    std::string threeDecimals(double value) const
    {
        return numberText(value, NumberPattern::ThreeDecimals, m_decimalPoint);
    }

private:
    const std::function<void(const std::string &)> &m_show;
    std::string_view m_decimalPoint;
};

// The largest recorded radius of curvature, 0 when none is positive.
double recordedMaximum(const TrackRecord &track)
{
    double M = 0;
    for (int i = 1; i <= LastSample; ++i) {
        if (track.TrackRho[i] > M)
            M = track.TrackRho[i];
    }
    return M;
}

// rhoF = R0 / (2 |2 K / B^2 - 1|), the radius of curvature at the turning points of a
// Foucault run; none without a field (0 / 0) or with K = B^2 / 2 (a zero divisor).
std::optional<double> turningPointRadius(const MotionParams &p)
{
    const double divisor = 2 * std::abs(2 * p.K / (p.B * p.B) - 1);
    if (p.B == 0 || divisor == 0)
        return std::nullopt;
    return p.R0 / divisor;
}

} // namespace

std::string graphWindowCaption()
{
    return uiText("curvature window", "CURVATURE VS TIME");
}

void drawCurvatureGraph(Surface &EIKONA, Simulation &sim, const Timer &Timer1,
    const std::function<void(const std::string &)> &showMessage,
    const std::function<void()> &sizePicture, std::string_view decimalPoint)
{
    const Messages message(showMessage, decimalPoint);
    const MotionParams &p = sim.params;
    const TrackRecord &track = sim.track;
    const PredictionInputs in {p.K, p.B, sim.state.VX0, p.DT, p.R0};
    const double R0 = p.R0;
    const Palette &colours = palette();

    const double M = recordedMaximum(track);
    // A recorded radius beyond the float range would leave no scale to draw in: the
    // range stops where the picture's coordinates can still be narrowed.
    constexpr double LargestYmax = std::numeric_limits<float>::max() / 2.0;
    const double Ymax = std::min(M > 1.5 * R0 ? 1.5 * M : 1.5 * R0, LargestYmax);

    // It depends on the parameters alone: the two messages and the line show one number.
    const double maxRho = MaxCurvatureRadius(in, sim.params.Pi);
    message(uiText("curvature message", "megis aktis = %1", {message.twoDecimals(maxRho)}));
    message(uiText("curvature message", "MAXCAMP =  %1", {message.threeDecimals(M)}));

    if (sizePicture)
        sizePicture();
    EIKONA.scale(static_cast<float>(-10 * intervalOf(Timer1)), static_cast<float>(Ymax),
        static_cast<float>(1000 * intervalOf(Timer1)), static_cast<float>(-0.5 * Ymax));

    EIKONA.setDrawWidth(colours.width(1));
    line(EIKONA, -50 * intervalOf(Timer1), 0, 1000 * intervalOf(Timer1), 0, Black);
    line(EIKONA, 0, -Ymax, 0, Ymax, Black);

    double predicted = CurvatureRadiusFromDistanceAt(in, p.DT * 1);
    for (int i = 1; i <= LastSegment; ++i) {
        const double x = i * intervalOf(Timer1);
        const double xNext = (i + 1) * intervalOf(Timer1);
        line(EIKONA, x, track.TrackRho[i], xNext, track.TrackRho[i + 1], colours.recordedRadius);
        const double predictedNext = CurvatureRadiusFromDistanceAt(in, p.DT * (i + 1));
        line(EIKONA, x, predicted, xNext, predictedNext, colours.predictedRadius);
        predicted = predictedNext;
        dot(EIKONA, x, AnalyticDistance(p.K, p.B, p.DT * i, in.VX0, p.R0), colours.distance);
    }

    line(EIKONA, 0, R0, 1000 * intervalOf(Timer1), R0, colours.startDistance);

    for (int i = 1; i <= LastSegment; i += GreenDotStep) {
        const double x = track.TrackX[i];
        const double y = track.TrackY[i];
        const double rho = CurvatureRadiusFromSquaredDistance(in, x * x + y * y);
        EIKONA.setDrawWidth(colours.width(4));
        dot(EIKONA, i * intervalOf(Timer1), rho, colours.radiusFromDistance);
        EIKONA.setDrawWidth(colours.width(1));
    }

    if (sim.switches.FoucaultMode) {
        // The value after the label is never defined, so the label stands alone. Half the
        // scale, measured from 0, lies below the picture: the text is not seen.
        EIKONA.setCurrentX(EIKONA.scaleWidth() / 2);
        EIKONA.setCurrentY(EIKONA.scaleHeight() / 2);
        EIKONA.print("r= ");

        // Where rhoF has no finite value the message says so instead of showing a
        // division's leftovers.
        if (const std::optional<double> rhoF = turningPointRadius(p)) {
            message(uiText("curvature message", "ρ = %1", {message.twoDecimals(*rhoF)}));
            line(EIKONA, 0, *rhoF, 1000 * intervalOf(Timer1), *rhoF, colours.turningPoint);
        } else {
            message(uiText("curvature message", "ρ = undefined"));
        }
        line(EIKONA, 0, M, 1000 * intervalOf(Timer1), M, colours.maximumRadius);
    }

    // Like "r= ", the label "AktiNmax  =" has no value to show.
    message(uiText("curvature message", "rmax = %1  AktiNmax  =", {message.twoDecimals(maxRho)}));

    EIKONA.setDrawWidth(colours.width(3));
    line(EIKONA, 0, maxRho, 1000 * intervalOf(Timer1), maxRho, colours.maximumRadius);
    EIKONA.setDrawWidth(colours.width(1));
}

std::string curvatureGraphDescription(const Simulation &sim, std::string_view decimalPoint)
{
    const auto twoDecimals
        = [&](double value) { return numberText(value, NumberPattern::TwoDecimals, decimalPoint); };
    const MotionParams &p = sim.params;
    const TrackRecord &track = sim.track;
    const PredictionInputs in {p.K, p.B, sim.state.VX0, p.DT, p.R0};

    std::string text = uiText("curvature description",
        "The radius of curvature against the sample number, from 1 to %1.",
        {std::to_string(LastSample)});
    double smallest = std::numeric_limits<double>::infinity();
    for (int i = 1; i <= LastSample; ++i) {
        if (track.TrackRho.isSet(i) && track.TrackRho[i] > 0)
            smallest = std::min(smallest, track.TrackRho[i]);
    }
    text += ' ';
    if (std::isfinite(smallest)) {
        text += uiText("curvature description",
            "A curve: the radius of curvature recorded in the run, from %1 to %2.",
            {twoDecimals(smallest), twoDecimals(recordedMaximum(track))});
    } else {
        text += uiText("curvature description", "No radius of curvature recorded yet.");
    }
    text += ' ';
    text += uiText("curvature description",
        "A second curve: the radius of curvature the closed form predicts. Small dots: the "
        "distance from the centre. Large dots: the radius of curvature predicted at each "
        "recorded distance. A level line: the start distance, %1.",
        {twoDecimals(p.R0)});
    if (const std::optional<double> rhoF = turningPointRadius(p);
        rhoF && sim.switches.FoucaultMode) {
        text += ' ';
        text += uiText("curvature description",
            "A level line: the radius of curvature at the turning points, %1.",
            {twoDecimals(*rhoF)});
    }
    // MaxCurvatureRadius writes π where the graph's procedure keeps it; describing the graph
    // changes nothing.
    double period = p.Pi;
    text += ' ';
    text += uiText("curvature description",
        "A thick level line: the largest radius of curvature the closed form predicts, %1.",
        {twoDecimals(MaxCurvatureRadius(in, period))});
    return text;
}

} // namespace kentrikh
