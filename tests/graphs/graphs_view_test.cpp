/*
 * Runs a whole simulation into a GraphsView and reads the picture back from its BufferSurface,
 * pixel by pixel. GraphedRun prepares each run in a fixed order: set up and reset the simulation,
 * set the start velocity, choose the quantities, draw the empty graph, then add each sample the
 * motion steps produce. Tests then redraw at LastSample and turn values into pixels through
 * stripArea, stripRange and timeRange.
 */
#include "controller/quantities_csv.h"
#include "graphs/graphs_view.h"
#include "motion/reset.h"
#include "motion/step.h"
#include "pixels/comparison_colours.h"

#include <cmath>
#include <gtest/gtest.h>
#include <sstream>

namespace kentrikh {
namespace {

struct GraphedRun
{
    Simulation sim;
    GraphsView view {
        std::make_unique<BufferSurface>(PixelSize {GraphsView::Width, GraphsView::Height}, 15),
        "."};

    GraphedRun(SliderValues bars, const GraphChoice &choice, bool foucault = false)
    {
        initialiseSimulation(sim, bars);
        sim.switches.FoucaultMode = foucault;
        resetRunState(sim, bars);
        sim.state.VX = startVelocityX(sim, bars.ARXIVX);
        sim.state.VX0 = sim.state.VX;
        view.choose(choice);
        // Drawn once at sample 0 before any sample is added; the loop adds each sample StepMotion
        // reports and stops at its first other outcome.
        view.redraw(sim, 0);
        for (StepResult r = StepMotion(sim); r.outcome == StepOutcome::Sample; r = StepMotion(sim))
            view.addSample(sim, r.sample.k);
    }

    Rgb pixel(int x, int y) const
    {
        const BufferSurface &s = view.surface();
        // Masks off the top byte so the value compares with an Rgb; the stride counts whole pixels
        // per row.
        return s.constPixels()[y * s.stride() + x] & 0xffffff;
    }
    // Whether the colour is within one pixel of (x, y).
    bool near(double x, double y, Rgb colour) const
    {
        // Looks at the 3 x 3 block around the rounded point, so a line drawn one pixel off still
        // counts.
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (pixel(int(std::lround(x)) + dx, int(std::lround(y)) + dy) == colour)
                    return true;
        return false;
    }
};

// The record as the quantities export writes it: column name to values of samples 1 on.
std::vector<double> exportedColumn(const TrackRecord &track, const std::string &name)
{
    std::istringstream csv(quantitiesCsvText(track));
    std::string line;
    std::getline(csv, line);
    // Counts the header names before the one asked for; that count picks the cell read from each
    // row.
    int column = 0;
    for (std::istringstream header(line); std::getline(header, line, ',') && line != name;)
        ++column;
    std::vector<double> values;
    while (std::getline(csv, line)) {
        std::istringstream row(line);
        std::string cell;
        for (int i = 0; i <= column; ++i)
            std::getline(row, cell, ',');
        // An empty cell becomes NaN, so element k - 1 still belongs to sample k.
        values.push_back(cell.empty() ? NAN : std::stod(cell));
    }
    return values;
}

// Each sample is drawn where its exported value and time fall on the strip's axes.
TEST(GraphsView, EachSampleLiesWhereItsExportedValueMaps)
{
    GraphedRun run(
        {-30, 8, 40, 500, 1}, {{Quantity::Speed, Quantity::R}, Quantity::X, Quantity::VX});
    run.view.redraw(run.sim, LastSample);
    const std::vector<double> t = exportedColumn(run.sim.track, "t");
    for (int strip = 0; strip < 2; ++strip) {
        const std::vector<double> v = exportedColumn(run.sim.track, strip == 0 ? "speed" : "r");
        const PixelRect area = GraphsView::stripArea(strip, 2);
        const AxisRange range = *run.view.stripRange(strip);
        const AxisRange time = run.view.timeRange();
        for (int k = 1; k <= LastSample; k += 37) {
            // The time axis runs from time.lo at the strip's left column to time.hi at its last:
            // with a width of 101, a time halfway between lands on area.x + 50.
            const double x = area.x + (t[k - 1] - time.lo) / (time.hi - time.lo) * (area.width - 1);
            // The value axis is flipped: range.lo sits on the bottom row, range.hi on the top.
            const double y = area.y + area.height - 1
                - (v[k - 1] - range.lo) / (range.hi - range.lo) * (area.height - 1);
            EXPECT_TRUE(run.near(x, y, StripColours[std::size_t(strip)]))
                << "strip " << strip << " sample " << k;
        }
    }
}

// The energy and angular momentum the motion keeps are flat lines across the middle of
// their strips, however their 32-bit roundings wobble; the Foucault start too.
TEST(GraphsView, ConstantQuantitiesAreFlatLinesInTheMiddle)
{
    for (const bool foucault : {false, true}) {
        GraphedRun run({-50, 5, 0, 500, 1}, {}, foucault);
        run.view.redraw(run.sim, LastSample);
        for (int strip = 0; strip < 2; ++strip) {
            // The default choice lays out three strips; only the first two are checked, from 20
            // pixels in, without their top and bottom rows or last column.
            const PixelRect area = GraphsView::stripArea(strip, 3);
            const int middle = area.y + (area.height - 1) / 2;
            for (int x = area.x + 20; x < area.x + area.width - 1; ++x) {
                for (int y = area.y + 1; y < area.y + area.height - 1; ++y) {
                    if (run.pixel(x, y) == StripColours[std::size_t(strip)]) {
                        // Any pixel of the strip's colour may lie at most one row from the middle.
                        EXPECT_LE(std::abs(y - middle), 1) << strip << ": " << x << ", " << y;
                    }
                }
            }
        }
    }
}

// Samples with no finite value leave a gap: no line is drawn to or across them.
TEST(GraphsView, ValuesThatAreNotFiniteLeaveAGap)
{
    GraphedRun run({-50, 5, 0, 500, 1}, {{Quantity::X}, Quantity::X, Quantity::VX});
    // Odd samples get infinity, even ones NaN, so both kinds of non-finite value are covered.
    for (int k = 200; k <= 260; ++k)
        run.sim.track.TrackX.store(k, k % 2 ? INFINITY : NAN);
    run.view.redraw(run.sim, LastSample);
    const PixelRect area = GraphsView::stripArea(0, 1);
    const AxisRange time = run.view.timeRange();
    const auto column = [&](int k) {
        return area.x
            + (run.sim.track.TrackT[k] - time.lo) / (time.hi - time.lo) * (area.width - 1);
    };
    // Only columns strictly between samples 200 and 260 must be free of the strip colour; the end
    // columns themselves are not checked.
    for (int x = int(column(200)) + 1; x < int(column(260)); ++x)
        for (int y = area.y; y < area.y + area.height; ++y)
            ASSERT_NE(run.pixel(x, y), StripColours[0]) << x << ", " << y;
}

// An integrator's E beside the exact one and its error as a quantity of its own; where its
// values overflow, a gap and finite axes.
TEST(GraphsView, AnIntegratorsOverflowLeavesAGapBesideTheExactLine)
{
    GraphedRun run(
        {-50, 5, 0, 500, 1}, {{Quantity::Energy, Quantity::Error}, Quantity::X, Quantity::VX});
    std::vector<NumericalSample> euler = integrateRun(Integrator::Euler,
        {run.sim.params.K, run.sim.params.B, run.sim.params.R0, 0}, run.sim.track, LastSample);
    // The numbers come from a real Euler run; samples 200 to 260, at index k - 1, are then forced
    // to overflow in both energy and error.
    for (int k = 200; k <= 260; ++k)
        euler[std::size_t(k - 1)].energy = euler[std::size_t(k - 1)].error = INFINITY;
    run.view.compare({Integrator::Euler, &euler, nullptr});
    run.view.redraw(run.sim, LastSample);
    const Rgb colour = IntegratorColours[std::size_t(Integrator::Euler)];
    const AxisRange time = run.view.timeRange();
    for (int strip = 0; strip < 2; ++strip) {
        // Infinite values must not stretch the axes: each strip's range keeps a finite top.
        ASSERT_TRUE(std::isfinite(run.view.stripRange(strip)->hi));
        const PixelRect area = GraphsView::stripArea(strip, 2);
        const auto column = [&](int k) {
            return int(area.x
                + (run.sim.track.TrackT[k] - time.lo) / (time.hi - time.lo) * (area.width - 1));
        };
        const auto drawn = [&](int x, Rgb c) {
            for (int y = area.y + 1; y < area.y + area.height - 1; ++y)
                if (run.pixel(x, y) == c)
                    return true;
            return false;
        };
        // Strip 0 is checked for Euler's own colour beside the exact energy, strip 1 for the error
        // in the second strip colour.
        const Rgb line = strip == 0 ? colour : StripColours[1];
        // A line at sample 100, before the gap, shows the colour is drawn at all, so the empty
        // columns after it mean something.
        EXPECT_TRUE(drawn(column(100), line)) << strip;
        for (int x = column(200) + 1; x < column(260); ++x)
            ASSERT_FALSE(drawn(x, line)) << strip << ": " << x;
    }
    // With the Euler comparison in place the legend holds four entries and the description names
    // it.
    EXPECT_EQ(run.view.legend().size(), 4U);
    EXPECT_NE(run.view.description().find("Euler beside it: from "), std::string::npos);
}

} // namespace
} // namespace kentrikh
