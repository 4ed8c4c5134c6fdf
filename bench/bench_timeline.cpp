// A move along the timeline after a whole run, as a student walks it with the arrow keys: the
// main picture (1080 x 1080, every option on) shows the chosen sample, the insight view marks
// it and the graphs put their cursor on it. Alternately one sample back and forward.

#include "controller/main_controller.h"
#include "gui_benchmark_main.h"
#include "platform/image_surface.h"

#include <benchmark/benchmark.h>

namespace kentrikh {
namespace {

class QuietShell : public ControllerShell
{
public:
    void showMessage(const std::string &) override { }
    void boxChanged(Box, bool) override { }
    void labelChanged(int, const std::string &) override { }
    void showCurvatureGraph(double, const GraphDrawing &) override { }
};

class StillTimer : public Timer
{
public:
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool enabled() const override { return m_enabled; }
    void setInterval(int milliseconds) override { m_interval = milliseconds; }
    int interval() const override { return m_interval; }
    void restartSchedule() override { }

private:
    bool m_enabled = false;
    int m_interval = 0;
};

std::unique_ptr<BufferSurface> picture(int width, int height)
{
    return std::make_unique<ImageSurface>(QSize(width, height), 15);
}

void BM_TimelineMove(benchmark::State &state)
{
    QuietShell shell;
    StillTimer timer;
    MainController controller(shell, timer, [](PixelSize size, double twipsPerPixel) {
        return std::make_unique<ImageSurface>(QSize(size.width, size.height), twipsPerPixel);
    });
    controller.Main({1080, 15, {}});
    controller.openInsight(picture(InsightView::OrbitSide, InsightView::OrbitSide),
        picture(InsightView::MapSide, InsightView::MapSide));
    controller.openGraphs(picture(GraphsView::Width, GraphsView::Height));
    controller.setBox(Box::MERIKESDYN, true);
    controller.Command1_Click();
    while (timer.enabled())
        controller.Timer1_Timer();
    controller.setBox(Box::KAMPYLOTHTA, true);
    controller.showSample(500);
    bool back = true;
    for (auto _ : state) {
        controller.moveTimeline(back ? TimelineMove::Back : TimelineMove::Forward);
        back = !back;
    }
}

BENCHMARK(BM_TimelineMove)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace kentrikh

int main(int argc, char **argv)
{
    return kentrikh::runGuiBenchmarks(argc, argv);
}
