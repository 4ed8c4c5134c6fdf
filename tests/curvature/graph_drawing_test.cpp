/*
 * Tests the drawing and the text description of the curvature graph. A Simulation is drawn into a
 * RecordingSurface, and the recorded calls, the scale the surface was given and the messages sent
 * to the callback are compared with values from the prediction functions. The fixture sets start
 * values, and the timer's interval sets how far apart samples lie on the x axis. Before each draw
 * the recorded calls are cleared, so call indexes start at zero. Messages build up across draws,
 * so later checks index past those of earlier draws.
 */
#include "controls/number_text.h"
#include "curvature/graph_drawing.h"
#include "curvature/predictions.h"
#include "support/recording_surface.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <string>
#include <vector>

namespace kentrikh {
namespace {

constexpr Rgb Magenta = rgb(255, 0, 255);
constexpr Rgb Blue = rgb(0, 0, 255);

// Only the interval is kept; enabling and restarting do nothing, so the drawing can read an
// interval with no timer running.
class FixedTimer : public Timer
{
public:
    void setEnabled(bool) override { }
    bool enabled() const override { return false; }
    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    void restartSchedule() override { }

private:
    int m_interval = 0;
};

class CurvatureGraph : public testing::Test
{
protected:
    CurvatureGraph()
    {
        sim.params.R0 = StartDistance;
        sim.params.K = -500;
        sim.params.B = 5;
        // 0.0005 per step.
        sim.params.DT = 500 * 0.0001 / 100;
        Timer1.setInterval(1);
    }

    std::vector<DrawCall> draw()
    {
        // Only the calls are cleared here; messages keep growing.
        picture.forget();
        drawCurvatureGraph(picture, sim, Timer1,
            [this](const std::string &text) { messages.push_back(text); }, {});
        return picture.calls();
    }

    void foucault(double K, double B)
    {
        sim.params.K = K;
        sim.params.B = B;
        // The Foucault start speed; with R0 at 70 and B at 5 it is -175, the start whose predicted
        // maximum is 315.
        sim.state.VX0 = -B * sim.params.R0 / 2;
        sim.switches.FoucaultMode = true;
    }

    // Left, top, right and bottom edge.
    std::vector<float> range() const
    {
        // The top edge is scaleTop and the bottom edge is top plus height, which is negative
        // because y grows upward.
        return {picture.scaleLeft(), picture.scaleTop(), picture.scaleLeft() + picture.scaleWidth(),
            picture.scaleTop() + picture.scaleHeight()};
    }

    PredictionInputs in() const
    {
        // Order K, B, VX0, DT, R0, as PredictionInputs takes them.
        return {sim.params.K, sim.params.B, sim.state.VX0, sim.params.DT, sim.params.R0};
    }

    Simulation sim;
    FixedTimer Timer1;
    RecordingSurface picture;
    std::vector<std::string> messages;
};

TEST_F(CurvatureGraph, RangeFromTheRecordedMaximumAndTheInterval)
{
    draw();
    EXPECT_EQ(messages.at(1), "MAXCAMP =  0.000");
    // With nothing recorded, the top is 1.5 R0 = 105 and the bottom is minus half of that, -52.5;
    // x runs from -10 to 1000.
    EXPECT_EQ(range(), (std::vector<float> {-10, 105, 1000, -52.5}));

    // Before the first START the interval is 0: the graph spans the samples all the same.
    // Index 0 is not part of a run, and up to 1.5 R0 the range stays.
    Timer1.setInterval(0);
    // The 1000 at index 0 is ignored, and 100 does not pass 105, so the range is unchanged.
    sim.track.TrackRho.store(0, 1000);
    sim.track.TrackRho.store(400, 100);
    const std::vector<DrawCall> calls = draw();
    EXPECT_EQ(range(), (std::vector<float> {-10, 105, 1000, -52.5}));
    EXPECT_EQ(calls[0], DrawCall::makeLine(-50, 0, 1000, 0, Black));
    EXPECT_EQ(calls[1], DrawCall::makeLine(0, -105, 0, 105, Black));

    // 200 passes 105, so the top becomes 1.5 × 200 = 300 and the bottom -150.
    sim.track.TrackRho.store(1000, 200);
    draw();
    EXPECT_EQ(range(), (std::vector<float> {-10, 300, 1000, -150}));
    EXPECT_EQ(messages.at(7), "MAXCAMP =  200.000");
}

TEST_F(CurvatureGraph, SeriesOfEachSampleAtItsMultipleOfTheInterval)
{
    for (int i = 1; i <= LastSample; ++i) {
        sim.track.TrackRho.store(i, 40 + 0.01 * i);
        sim.track.TrackX.store(i, 70 * std::sin(0.01 * i));
        sim.track.TrackY.store(i, 60 * std::cos(0.01 * i));
    }
    // An interval of 2 puts sample i at x = 2i, so the right edge is 2000 and the x axis starts at
    // -100.
    Timer1.setInterval(2);
    const std::vector<DrawCall> calls = draw();
    EXPECT_EQ(calls[0], DrawCall::makeLine(-100, 0, 2000, 0, Black));
    const auto predicted = [&](int i) { return CurvatureRadiusFromDistanceAt(in(), in().DT * i); };
    for (const int i : {1, 999}) {
        // After the two axes, each sample takes three calls: the recorded segment, the predicted
        // segment and the dot at the analytic distance.
        const std::size_t at = 2 + 3 * std::size_t(i - 1);
        const float x = 2.0f * i;
        EXPECT_EQ(
            calls[at], DrawCall::makeLine(x, 40 + 0.01 * i, x + 2, 40 + 0.01 * (i + 1), Blue));
        EXPECT_EQ(calls[at + 1],
            DrawCall::makeLine(x, predicted(i), x + 2, predicted(i + 1), rgb(255, 55, 0)));
        RecordingSurface dot;
        dot.pset(
            x, AnalyticDistance(in().K, in().B, in().DT * i, in().VX0, in().R0), rgb(255, 55, 55));
        EXPECT_EQ(calls[at + 2], dot.calls()[0]);
    }
    // After the last triple comes one level line at the start distance, 70.
    EXPECT_EQ(calls[2 + 3 * 999], DrawCall::makeLine(0, 70, 2000, 70, rgb(0, 150, 255)));

    // Then the radius at the recorded distance, at every fifth sample and width 4.
    for (int n = 0; n < 200; ++n) {
        // Then 200 dots, at samples 1, 6, …, 996.
        const DrawCall &dot = calls[3 + 3 * 999 + std::size_t(n)];
        const int i = 1 + 5 * n;
        const double s = std::pow(sim.track.TrackX[i], 2) + std::pow(sim.track.TrackY[i], 2);
        EXPECT_EQ(dot.kind, DrawCall::Kind::Point);
        EXPECT_EQ(dot.pen, (Surface::Pen {rgb(0, 255, 0), 4, DrawStyle::Solid}));
        EXPECT_EQ(dot.x1, 2.0f * i);
        EXPECT_EQ(dot.y1, float(CurvatureRadiusFromSquaredDistance(in(), s)));
    }
    // One last wide call closes the list, and the pen width is put back to 1.
    EXPECT_EQ(calls.size(), 3 + 3 * 999 + 200 + 1);
    EXPECT_EQ(calls.back().pen.width, 3);
    EXPECT_EQ(picture.drawWidth(), 1);
}

TEST_F(CurvatureGraph, FoucaultReportsTheTurningPointAndTheMaxima)
{
    // A turning point at 10 and a recorded maximum of 90 should give the blue and magenta level
    // lines.
    foucault(-500, 20);
    sim.track.TrackRho.store(10, 90);
    std::vector<DrawCall> calls = draw();
    EXPECT_EQ(messages.at(2), "ρ = 10.00");
    // The label alone, at half the scale and so below the picture, then the two lines.
    const auto text = std::find_if(calls.begin(), calls.end(),
        [](const DrawCall &call) { return call.kind == DrawCall::Kind::Text; });
    ASSERT_GE(calls.end() - text, 4);
    EXPECT_EQ(text->text, "r= ");
    EXPECT_EQ(std::pair(text->x1, text->y1), std::pair(505.0f, -78.75f));
    EXPECT_EQ(text[1], DrawCall::makeLine(0, 10, 1000, 10, Blue));
    EXPECT_EQ(text[2], DrawCall::makeLine(0, 90, 1000, 90, Magenta));

    foucault(-500, 5);
    // Pi is zeroed so the check below shows that drawing writes it.
    sim.params.Pi = 0;
    calls = draw();
    // The first draw's four messages come before these.
    const std::vector<std::string> shown(messages.begin() + 4, messages.end());
    EXPECT_EQ(shown,
        (std::vector<std::string> {"megis aktis = 315.00", "MAXCAMP =  90.000", "ρ = 0.85",
            "rmax = 315.00  AktiNmax  ="}));
    EXPECT_NEAR(calls.back().y1, 315, 1e-3);
    EXPECT_EQ(sim.params.Pi, std::numbers::pi);
}

TEST_F(CurvatureGraph, NoTurningPointWithoutFieldOrAtKHalfBSquared)
{
    // Neither B = 0 nor K = B²/2 (200 = 20²/2) has a turning point.
    for (const auto &[K, B] : {std::pair {-500.0, 0.0}, std::pair {200.0, 20.0}}) {
        foucault(K, B);
        const std::vector<DrawCall> calls = draw();
        EXPECT_EQ(messages.at(messages.size() - 2), "ρ = undefined");
        // Level lines: the start distance, M and the predicted maximum, no rhoF.
        const auto levels = std::count_if(calls.begin(), calls.end(),
            [](const DrawCall &c) { return c.x1 == 0 && c.y1 == c.y2; });
        EXPECT_EQ(levels, 3);
    }
}

TEST_F(CurvatureGraph, DescriptionGivesTheRecordedExtremesAndThePredictions)
{
    EXPECT_NE(curvatureGraphDescription(sim).find("No radius of curvature recorded"),
        std::string::npos);

    foucault(-500, 20);
    sim.track.TrackRho.store(10, 90);
    sim.track.TrackRho.store(11, 12.5);
    sim.params.Pi = 0;
    // "," is the decimal mark, so 12.5 reads 12,50.
    const std::string text = curvatureGraphDescription(sim, ",");
    EXPECT_NE(text.find("recorded in the run, from 12,50 to 90,00."), std::string::npos) << text;
    EXPECT_NE(text.find("the start distance, 70,00."), std::string::npos) << text;
    EXPECT_NE(text.find("at the turning points, 10,00."), std::string::npos) << text;
    // MaxCurvatureRadius writes its second argument, so a local is passed.
    double period = 0;
    const std::string maximum = "predicts, "
        + numberText(MaxCurvatureRadius(in(), period), NumberPattern::TwoDecimals, ",") + ".";
    EXPECT_TRUE(text.ends_with(maximum)) << text;
    // Describing draws and changes nothing.
    EXPECT_EQ(sim.params.Pi, 0);

    // K = B²/2 again: no turning-point sentence.
    foucault(200, 20);
    EXPECT_EQ(curvatureGraphDescription(sim).find("turning points"), std::string::npos);
}

TEST_F(CurvatureGraph, ValuesBeyondFloatRangeAreLeftOut)
{
    // The fastest escaping spiral: the predicted radius outgrows a 32-bit float.
    sim.params.K = 1000;
    sim.params.B = 0;
    sim.params.DT = 2000 * 0.0001 / 100;
    sim.state.VX0 = 100;
    const std::vector<DrawCall> calls = draw();
    EXPECT_TRUE(std::all_of(calls.begin(), calls.end(), [](const DrawCall &c) {
        return std::isfinite(c.x1) && std::isfinite(c.y1) && std::isfinite(c.x2)
            && std::isfinite(c.y2);
    }));
    // Some predicted segments are drawn, but those past float range are dropped, so fewer than 999
    // remain.
    const auto predicted = std::count_if(calls.begin(), calls.end(),
        [](const DrawCall &c) { return c.pen.colour == rgb(255, 55, 0); });
    EXPECT_GT(predicted, 0);
    EXPECT_LT(predicted, 999);
}

} // namespace
} // namespace kentrikh
