// One step of the animation: the sample and its picture, with every option on. The picture
// redraws the whole path so far, so drawn line by line the cost grows with the sample
// number. Measured on a surface that only counts the calls (the scene's own cost) and on the
// 1080 x 1080 backing image of the window (what a tick really costs), with the path layer
// and without it, and with the insight view or the graphs open, or both with and without an
// integrator and a kept run beside the run. Only the step itself is timed (manual time), so
// read the Time column.

#include "graphs/graphs_view.h"
#include "gui_benchmark_main.h"
#include "insight/insight_view.h"
#include "motion/numerical.h"
#include "motion/reset.h"
#include "motion/step.h"
#include "platform/image_surface.h"
#include "scene/step_scene.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

namespace kentrikh {
namespace {

constexpr std::int16_t Field = 5;
const QSize WindowImage(1080, 1080);

class CountingSurface : public Surface
{
public:
    long calls = 0;

protected:
    void drawLine(float, float, float, float, const Pen &) override { ++calls; }
    void drawCircle(float, float, float, const Pen &, const Fill &) override { ++calls; }
    void drawPoint(float, float, const Pen &) override { ++calls; }
    void drawText(float, float, const std::string &, Rgb) override { ++calls; }
    void clear(Rgb) override { ++calls; }
    float textLineHeight() const override { return 0; }
};

// The default sliders, forces and circle of curvature on, the window's scale.
Simulation startRun(Surface &surface)
{
    Simulation sim;
    initialiseSimulation(sim, SliderValues {});
    sim.switches.ShowForces = true;
    sim.switches.CurvatureCircle = true;
    surface.scale(-100, 100, 100, -100);
    return sim;
}

// The views that follow the run beside the main picture.
struct Views
{
    InsightView *insight = nullptr;
    GraphsView *graphs = nullptr;
    // An integrator's run beside the run, carried on a step at a time as the controller does.
    std::vector<NumericalSample> *numerical = nullptr;
};

RunStart startOf(const Simulation &sim)
{
    return {sim.params.K, sim.params.B, sim.params.R0, sim.state.VX0};
}

void step(Surface &surface, Simulation &sim, const Views &views)
{
    const StepResult result = StepMotion(sim);
    DrawStepScene(surface, sim, result.sample, Field);
    if (views.numerical)
        extendRun(*views.numerical, Integrator::RK4, startOf(sim), sim.track, result.sample.k);
    if (views.insight)
        views.insight->addSample(sim, result.sample.k);
    if (views.graphs)
        views.graphs->addSample(sim, result.sample.k);
}

// Takes sample k over and over as a run takes it, after samples k - 8 to k - 1: the index and
// the time are wound back and those samples drawn again untimed, so that the timed step
// erases what sample k - 1 drew, adds one segment to the path and draws sample k where a run
// draws it. Taking sample k right after itself would draw everything where it was just
// drawn, and a surface that remembers what it drew lately would do that faster than a run
// ever can; eight samples in between draw more than it remembers.
// The insight view's orbit and the graphs are drawn again from the record to sample k - 9
// each time, untimed, so that they hold the samples a run would have drawn.
void stepRepeatedly(benchmark::State &state, Surface &surface, const Views &views = {})
{
    constexpr int Between = 8;
    const int k = static_cast<int>(state.range(0));
    Simulation sim = startRun(surface);
    while (sim.state.SampleIndex < std::max(k - 1 - Between, 1))
        step(surface, sim, {});
    const int index = sim.state.SampleIndex;
    const double time = sim.memory.T;
    for (auto _ : state) {
        sim.state.SampleIndex = index;
        sim.memory.T = time;
        if (views.numerical)
            views.numerical->resize(std::size_t(index));
        if (views.insight)
            views.insight->redraw(sim, SliderValues {}, index);
        if (views.graphs)
            views.graphs->redraw(sim, index);
        while (sim.state.SampleIndex < k - 1)
            step(surface, sim, views);
        const auto start = std::chrono::steady_clock::now();
        step(surface, sim, views);
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
    }
}

void BM_StepOnCountingSurface(benchmark::State &state)
{
    CountingSurface surface;
    stepRepeatedly(state, surface);
    benchmark::DoNotOptimize(surface.calls);
}

void BM_StepOnImageSurface(benchmark::State &state)
{
    ImageSurface surface(WindowImage, 15);
    stepRepeatedly(state, surface);
}

void BM_StepOnImageSurfaceWithInsight(benchmark::State &state)
{
    ImageSurface surface(WindowImage, 15);
    const auto picture
        = [](int side) { return std::make_unique<ImageSurface>(QSize(side, side), 15); };
    InsightView insight(picture(InsightView::OrbitSide), picture(InsightView::MapSide), ".");
    stepRepeatedly(state, surface, {&insight, nullptr});
}

void BM_StepOnImageSurfaceWithGraphs(benchmark::State &state)
{
    ImageSurface surface(WindowImage, 15);
    GraphsView graphs(
        std::make_unique<ImageSurface>(QSize(GraphsView::Width, GraphsView::Height), 15), ".");
    stepRepeatedly(state, surface, {nullptr, &graphs});
}

// The insight view and the graphs both open; argument 1 adds RK4 and a kept run beside them.
void stepWithViews(benchmark::State &state, bool comparing)
{
    ImageSurface surface(WindowImage, 15);
    const auto picture
        = [](int side) { return std::make_unique<ImageSurface>(QSize(side, side), 15); };
    InsightView insight(picture(InsightView::OrbitSide), picture(InsightView::MapSide), ".");
    GraphsView graphs(
        std::make_unique<ImageSurface>(QSize(GraphsView::Width, GraphsView::Height), 15), ".");
    std::vector<NumericalSample> numerical;
    std::vector<KeptRun> kept;
    if (comparing) {
        Simulation earlier;
        SliderValues bars;
        bars.MAGNHTIO = 2 * Field;
        initialiseSimulation(earlier, bars);
        while (earlier.state.SampleIndex < LastSample)
            StepMotion(earlier);
        kept.push_back({earlier.params.K, earlier.params.B, earlier.state.VX0, earlier.switches,
            earlier.track, LastSample});
        const Comparison comparison {Integrator::RK4, &numerical, &kept};
        insight.compare(comparison);
        graphs.compare(comparison);
    }
    stepRepeatedly(state, surface, {&insight, &graphs, comparing ? &numerical : nullptr});
}

void BM_StepOnImageSurfaceWithViews(benchmark::State &state)
{
    stepWithViews(state, false);
}

void BM_StepOnImageSurfaceWithViewsIntegratorAndKeptRun(benchmark::State &state)
{
    stepWithViews(state, true);
}

void BM_StepOnImageSurfaceWithoutPathLayer(benchmark::State &state)
{
    ImageSurface surface(WindowImage, 15);
    surface.setPathLayerEnabled(false);
    stepRepeatedly(state, surface);
}

// A whole run of 1000 samples as the timer drives it, each step with one new segment;
// reported per step. Argument 1: with the graphs open, their axes growing as the run goes.
void BM_RunOnImageSurface(benchmark::State &state)
{
    ImageSurface surface(WindowImage, 15);
    std::optional<GraphsView> graphs;
    if (state.range(0))
        graphs.emplace(
            std::make_unique<ImageSurface>(QSize(GraphsView::Width, GraphsView::Height), 15), ".");
    for (auto _ : state) {
        Simulation sim = startRun(surface);
        if (graphs)
            graphs->redraw(sim, 0);
        while (sim.state.SampleIndex < LastSample)
            step(surface, sim, {nullptr, graphs ? &*graphs : nullptr});
    }
    state.counters["per step"] = benchmark::Counter(double(state.iterations()) * LastSample,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void samples(benchmark::internal::Benchmark *benchmark)
{
    benchmark->Arg(10)->Arg(500)->Arg(1000)->Repetitions(5)->ReportAggregatesOnly(true);
    benchmark->UseManualTime()->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_StepOnCountingSurface)->Apply(samples);
BENCHMARK(BM_StepOnImageSurface)->Apply(samples);
BENCHMARK(BM_StepOnImageSurfaceWithInsight)->Apply(samples);
BENCHMARK(BM_StepOnImageSurfaceWithGraphs)->Apply(samples);
BENCHMARK(BM_StepOnImageSurfaceWithViews)->Apply(samples);
BENCHMARK(BM_StepOnImageSurfaceWithViewsIntegratorAndKeptRun)->Apply(samples);
BENCHMARK(BM_StepOnImageSurfaceWithoutPathLayer)->Apply(samples);
BENCHMARK(BM_RunOnImageSurface)
    ->Arg(0)
    ->Arg(1)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMillisecond);

} // namespace
} // namespace kentrikh

int main(int argc, char **argv)
{
    return kentrikh::runGuiBenchmarks(argc, argv);
}
