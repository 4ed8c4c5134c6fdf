#include "insight/insight_view.h"
#include "motion/closed_form.h"
#include "motion/reset.h"
#include "motion/step.h"

#include <gtest/gtest.h>

namespace kentrikh {
namespace {

struct View
{
    InsightView view {std::make_unique<BufferSurface>(
                          PixelSize {InsightView::OrbitSide, InsightView::OrbitSide}, 15),
        std::make_unique<BufferSurface>(PixelSize {InsightView::MapSide, InsightView::MapSide}, 15),
        "."};

    static Rgb pixel(const BufferSurface &surface, int x, int y)
    {
        return surface.constPixels()[y * surface.stride() + x] & 0xffffff;
    }
};

// Every setting's cell is shaded as the closed form's case test decides, apart from the few
// pixels the axes, the curve and the marker cover.
TEST(InsightView, TheMapShadesEverySettingByTheClosedFormsCase)
{
    View v;
    Simulation sim;
    const SliderValues bars;
    initialiseSimulation(sim, bars);
    resetRunState(sim, bars);
    v.view.redraw(sim, bars, 0);
    int covered = 0;
    for (int stakentr = -100; stakentr <= 100; ++stakentr) {
        for (int magnhtio = -100; magnhtio <= 100; ++magnhtio) {
            const PixelRect cell = InsightView::cellOf(stakentr, magnhtio);
            const Rgb shown = View::pixel(v.view.map(), cell.x, cell.y);
            const RootCase root = rootCase(10.0 * stakentr, magnhtio);
            const Rgb expected = root == RootCase::Real ? BoundShade
                : root == RootCase::Complex             ? EscapingShade
                                                        : CriticalColour;
            if (shown != expected) {
                ++covered;
                EXPECT_TRUE(shown == CriticalColour || shown == rgb(150, 150, 150))
                    << stakentr << ", " << magnhtio;
            }
        }
    }
    EXPECT_LT(covered, 201 * 201 / 50);
    EXPECT_EQ(InsightView::settingAt(InsightView::cellOf(-37, 64).x + 1, 2 * 36 + 1),
        std::make_pair(-37, 64));
}

// The Foucault start is at rest in the Larmor frame and swings along the line x_L = 0:
// the orbit's pixels all lie in the picture's middle column.
TEST(InsightView, TheFoucaultStartSwingsAlongOneLine)
{
    View v;
    Simulation sim;
    const SliderValues bars;
    initialiseSimulation(sim, bars);
    sim.switches.FoucaultMode = true;
    resetRunState(sim, bars);
    v.view.redraw(sim, bars, 0);
    for (;;) {
        const StepResult result = StepMotion(sim);
        if (result.outcome != StepOutcome::Sample)
            break;
        v.view.addSample(sim, result.sample.k);
    }
    const BufferSurface &orbit = v.view.orbit();
    int red = 0;
    for (int y = 0; y < InsightView::OrbitSide; ++y) {
        for (int x = 0; x < InsightView::OrbitSide; ++x) {
            if (View::pixel(orbit, x, y) != OrbitColour)
                continue;
            ++red;
            EXPECT_NEAR(x, InsightView::OrbitSide / 2, 1) << "at " << x << ", " << y;
        }
    }
    EXPECT_GT(red, 100);
}

} // namespace
} // namespace kentrikh
