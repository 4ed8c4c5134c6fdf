// A move along the timeline after a whole run, as an arrow key on the picture makes it: the
// picture of that sample on the 1080 x 1080 window, the insight view and the graphs drawn
// again, every option on. The windows are not shown, so what is timed is the drawing.

#include "app/main_window.h"
#include "gui_benchmark_main.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <benchmark/benchmark.h>

namespace kentrikh {
namespace {

void timelineMove(benchmark::State &state)
{
    MessageRecorder messages;
    MainWindow w;
    w.Main({1080, 15, {}}, false);
    w.setInsightOpen(true);
    if (state.range(0))
        w.setGraphsOpen(true);
    w.box(Box::MERIKESDYN)->click();
    w.command(Command::Command1)->click();
    for (int i = 0; i <= LastSample; ++i)
        w.Timer1_Timer();
    // Switched on after the run: START's reset switches it off.
    w.box(Box::KAMPYLOTHTA)->click();
    w.controller().showSample(500);
    bool forward = false;
    for (auto _ : state) {
        w.moveTimeline(forward ? TimelineMove::Forward : TimelineMove::Back);
        forward = !forward;
    }
}
BENCHMARK(timelineMove)
    ->ArgName("graphs")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

} // namespace
} // namespace kentrikh

int main(int argc, char **argv)
{
    return kentrikh::runGuiBenchmarks<QApplication>(argc, argv);
}
