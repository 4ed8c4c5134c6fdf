#include "graphs/graphs_view.h"
#include "motion/reset.h"
#include "motion/step.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace kentrikh {
namespace {

struct GraphedRun
{
    Simulation sim;
    GraphsView view {
        std::make_unique<BufferSurface>(PixelSize {GraphsView::Width, GraphsView::Height}, 15),
        "."};

    explicit GraphedRun(SliderValues bars)
    {
        initialiseSimulation(sim, bars);
        resetRunState(sim, bars);
        sim.state.VX = startVelocityX(sim, bars.ARXIVX);
        sim.state.VX0 = sim.state.VX;
    }
    int step()
    {
        const StepResult r = StepMotion(sim);
        return r.outcome == StepOutcome::Sample ? r.sample.k : 0;
    }
};

TEST(GraphsView, Dump)
{
    GraphedRun run(SliderValues {});
    run.view.redraw(run.sim, 0);
    int k = 0;
    while ((k = run.step()) > 0)
        run.view.addSample(run.sim, k);
    run.view.redraw(run.sim, LastSample, 350);
    const BufferSurface &s = run.view.surface();
    if (const char *path = std::getenv("GRAPHS_PPM")) {
        FILE *f = std::fopen(path, "wb");
        std::fprintf(f, "P6 %d %d 255\n", s.deviceSize().width, s.deviceSize().height);
        for (int y = 0; y < s.deviceSize().height; ++y)
            for (int x = 0; x < s.deviceSize().width; ++x) {
                const std::uint32_t p = s.constPixels()[y * s.stride() + x];
                const unsigned char c[3] = {static_cast<unsigned char>(p >> 16),
                    static_cast<unsigned char>(p >> 8), static_cast<unsigned char>(p)};
                std::fwrite(c, 1, 3, f);
            }
        std::fclose(f);
    }
}

} // namespace
} // namespace kentrikh
