// A whole run of 1000 samples of each integrator beside the record of the exact motion,
// with the energy, angular momentum and error of every sample.

#include "motion/numerical.h"
#include "motion/reset.h"
#include "motion/step.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kentrikh;

void wholeRun(benchmark::State &state, Integrator method)
{
    Simulation sim;
    initialiseSimulation(sim, SliderValues {});
    while (sim.state.SampleIndex < LastSample)
        StepMotion(sim);
    const RunStart start {sim.params.K, sim.params.B, sim.params.R0, sim.state.VX0};
    for (auto _ : state)
        benchmark::DoNotOptimize(integrateRun(method, start, sim.track, LastSample));
}

void euler(benchmark::State &state)
{
    wholeRun(state, Integrator::Euler);
}

void rk4(benchmark::State &state)
{
    wholeRun(state, Integrator::RK4);
}

void boris(benchmark::State &state)
{
    wholeRun(state, Integrator::Boris);
}

} // namespace

BENCHMARK(euler)->Unit(benchmark::kMicrosecond);
BENCHMARK(rk4)->Unit(benchmark::kMicrosecond);
BENCHMARK(boris)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
