// The path layer redraws only what changed; the picture must be the very one that drawing
// every segment again gives. Each test draws on two surfaces, one with the layer and one
// without, and compares them pixel for pixel; the whole runs after every step.

#include "motion/reset.h"
#include "motion/step.h"
#include "pixels/buffer_surface.h"
#include "scene/step_scene.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kentrikh {
namespace {

constexpr Rgb ReferenceColour = rgb(55, 0, 255);

// Empty when the pictures are the same.
std::string firstDifference(const BufferSurface &a, const BufferSurface &b)
{
    if (!(a.deviceSize() == b.deviceSize()))
        return "the sizes differ";
    if (a.stride() == b.stride()
        && std::memcmp(a.constPixels(), b.constPixels(),
               sizeof(std::uint32_t) * a.stride() * a.deviceSize().height)
            == 0)
        return {};
    for (int y = 0; y < a.deviceSize().height; ++y) {
        for (int x = 0; x < a.deviceSize().width; ++x) {
            const std::uint32_t p = a.constPixels()[y * a.stride() + x];
            const std::uint32_t q = b.constPixels()[y * b.stride() + x];
            if (p != q) {
                return "pixel (" + std::to_string(x) + ", " + std::to_string(y) + "): "
                    + std::to_string(p) + " with the layer, " + std::to_string(q) + " without";
            }
        }
    }
    return {};
}

// A path so long that the runs it writes overflow the log while it is drawn: a steep
// zigzag from edge to edge of a large picture, one run a row. The next, one point longer,
// must still be drawn as segment by segment, however much of the first the layer forgot.
TEST(PathLayer, APathThatOverflowsTheLogIsDrawnExactly)
{
    const PixelSize size {1080, 1080};
    BufferSurface layered(size, 1);
    BufferSurface plain(size, 1);
    plain.setPathLayerEnabled(false);
    // The point before the path is one that a read past its start would draw from.
    std::vector<UserPoint> points {{1079, 1079}};
    for (int i = 0; i <= 1000; ++i)
        points.push_back({float(i), float(i % 2 ? 1079 : 0)});
    const auto zigzag = std::span(points).subspan(1);
    for (BufferSurface *s : {&layered, &plain}) {
        s->polyline(zigzag.first(1000));
        s->line(0, 540, 1079, 540, White);
        s->polyline(zigzag);
    }
    ASSERT_EQ(firstDifference(layered, plain), "");
}

// With a log that holds a dozen runs, the layer forgets everything again and again, at
// the start of drawing calls of every kind: the pictures must not notice.
TEST(PathLayer, ALogPastItsLimitIsForgottenWithoutATrace)
{
    constexpr int Width = 90;
    constexpr int Height = 70;
    struct Picture
    {
        std::vector<std::uint32_t> pixels = std::vector<std::uint32_t>(Width * Height, 0xffffffff);
        PathLayer layer {12};
        raster::Canvas canvas(std::uint32_t colour)
        {
            raster::Canvas canvas(pixels.data(), Width, Height, Width);
            layer.startDrawing(canvas);
            canvas.setColour(colour);
            return canvas;
        }
    };
    Picture layered;
    Picture plain;
    layered.layer.forget(Width, Height);
    plain.layer.setEnabled(false);
    std::vector<UserPoint> path;
    for (int i = 0; i < 80; ++i)
        path.push_back({float(45 + (35 - i / 3.0) * std::cos(i * 0.4)),
            float(35 + (30 - i / 3.0) * std::sin(i * 0.5))});
    const Surface::Pen pen {rgb(200, 0, 0), 3, DrawStyle::Solid};
    const auto segment = [](raster::Canvas &canvas, const UserPoint &a, const UserPoint &b) {
        double phase = 0;
        canvas.segment({a.x, a.y}, {b.x, b.y}, {3, raster::Dashes::Solid}, phase);
    };
    for (std::size_t count = 2; count <= path.size(); ++count) {
        for (Picture *p : {&layered, &plain}) {
            if (count % 3 == 0) {
                raster::Canvas eraser = p->canvas(0xffffffff);
                double phase = 0;
                eraser.segment(
                    {0, count * 0.8}, {89, 70 - count * 0.8}, {2, raster::Dashes::Solid}, phase);
            }
            raster::Canvas ring = p->canvas(0xff3700ff);
            p->layer.circle(ring, {45, 35}, 20, 2);
            raster::Canvas canvas = p->canvas(0xffc80000);
            p->layer.polyline(canvas, std::span(path).first(count), pen, segment);
        }
        ASSERT_TRUE(layered.pixels == plain.pixels) << "a path of " << count << " points";
    }
}

// A simulation and the main window's backing image on a 1080-pixel screen.
struct Window
{
    Simulation sim;
    BufferSurface surface {{1080, 1080}, 15};

    // What a scale change does to the picture: clear, rescale, the thin reference circle.
    void rescale(float halfWidth)
    {
        surface.cls();
        surface.scale(-halfWidth, halfWidth, halfWidth, -halfWidth);
        surface.setDrawWidth(1);
        surface.setDrawStyle(DrawStyle::DashDot);
        surface.circle(0, 0, sim.params.R0, ReferenceColour);
        surface.setDrawStyle(DrawStyle::Solid);
    }
};

class WholeRuns : public testing::Test
{
protected:
    // The layered picture is also followed as a screen follows it, copying only what each
    // change reports: a change left out would leave the copy behind.
    WholeRuns()
    {
        plain.surface.setPathLayerEnabled(false);
        layered.surface.onChange([this](const PixelRect &area) {
            const BufferSurface &s = layered.surface;
            shown.resize(std::size_t(s.stride()) * s.deviceSize().height);
            for (int y = area.y; y < area.y + area.height; ++y) {
                const std::size_t row = std::size_t(y) * s.stride() + area.x;
                std::copy_n(s.constPixels() + row, area.width, shown.begin() + row);
            }
        });
    }

    void forBoth(const std::function<void(Window &)> &action)
    {
        action(layered);
        action(plain);
    }

    // A new run from the bars, every option on, as the window starts one.
    void start(const SliderValues &bars, bool foucault)
    {
        forBoth([&](Window &w) {
            initialiseSimulation(w.sim, bars);
            w.sim.switches = {true, foucault, true};
            resetRunState(w.sim, bars);
            w.rescale(100);
        });
    }

    // Steps both windows until the run ends or a step faults, comparing the pictures after
    // every step; between(k) runs on both before sample k is drawn.
    void runToTheEnd(const std::function<void(Window &, int)> &between = {})
    {
        for (;;) {
            bool drew = false;
            forBoth([&](Window &w) {
                if (between)
                    between(w, w.sim.state.SampleIndex + 1);
                const StepResult result = StepMotion(w.sim);
                drew = result.outcome == StepOutcome::Sample;
                if (drew)
                    DrawStepScene(w.surface, w.sim, result.sample, 5);
            });
            const int k = layered.sim.state.SampleIndex;
            ASSERT_EQ(k, plain.sim.state.SampleIndex);
            ASSERT_EQ(firstDifference(layered.surface, plain.surface), "") << "after sample " << k;
            ASSERT_TRUE(std::equal(shown.begin(), shown.end(), layered.surface.constPixels()))
                << "a change unreported by sample " << k;
            if (!drew)
                return;
        }
    }

    Window layered;
    Window plain;
    std::vector<std::uint32_t> shown;
};

TEST_F(WholeRuns, DrawsWholeRunsExactlyAsSegmentBySegment)
{
    start(SliderValues {}, false);
    runToTheEnd();

    // A second run over the first picture, cleared and rescaled half way, with the
    // switches flipped on the way.
    runToTheEnd([](Window &w, int k) {
        if (k == 300)
            w.rescale(200);
        if (k == 450)
            w.sim.switches.ShowForces = false;
        if (k == 500)
            w.sim.switches.CurvatureCircle = false;
        if (k == 520)
            w.sim.switches.CurvatureCircle = true;
        if (k == 700)
            w.surface.cls();
    });
}

TEST_F(WholeRuns, DrawsTheFoucaultPendulumExactly)
{
    start(SliderValues {}, true);
    runToTheEnd();
}

// Without a spring the particle circles round and round: the circle of curvature is erased
// in the same place step after step, across the path.
TEST_F(WholeRuns, DrawsACircleRetracedExactly)
{
    SliderValues bars;
    bars.STAKENTR = 0;
    bars.MAGNHTIO = 20;
    bars.ARXIVX = 100;
    bars.VIMAXRO = 100;
    start(bars, false);
    runToTheEnd();
}

// A strong repulsion and the longest time step drive the particle to huge coordinates.
TEST_F(WholeRuns, DrawsAnEscapingParticleExactly)
{
    SliderValues bars;
    bars.STAKENTR = 100;
    bars.MAGNHTIO = 5;
    bars.VIMAXRO = 2000;
    start(bars, false);
    runToTheEnd();
}

} // namespace
} // namespace kentrikh
