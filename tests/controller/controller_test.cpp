/*
 * Drives MainController directly, with no window, through a recording shell and a manual timer.
 * ManualTimer only stores its enabled flag and interval, so a tick happens only when a test calls
 * Timer1_Timer, and the fixture's run() keeps ticking until the timer stops. RecordingShell keeps
 * every message, label, mirrored box, description, sound sample and curvature graph the controller
 * hands it, and can run code while a message is showing. The tests press buttons, set bars and
 * boxes, and then compare the simulation's state, the recorded output, or the pixels of buffer
 * surfaces.
 */
#include "controller/main_controller.h"
#include "pixels/palette.h"
#include "text/catalogue.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kentrikh {
namespace {

class ManualTimer : public Timer
{
public:
    void setEnabled(bool enabled) override { m_enabled = enabled; }
    bool enabled() const override { return m_enabled; }
    void setInterval(int milliseconds) override
    {
        // Negative intervals are clamped to 0, and run() treats an interval of 0 as not ticking.
        m_interval = milliseconds < 0 ? 0 : milliseconds;
    }
    int interval() const override { return m_interval; }
    // There is no schedule to restart, because ticks come only from the test.
    void restartSchedule() override { }

private:
    bool m_enabled = false;
    int m_interval = 0;
};

// Records what a window would show; a message box may run code while it is open, as a
// modal box's event loop does.
class RecordingShell : public ControllerShell
{
public:
    void showMessage(const std::string &text) override
    {
        messages.push_back(text);
        // The callback runs while the message is "open", so a test can tick the timer in the
        // middle of a handler.
        if (whileMessageShows)
            whileMessageShows();
    }
    void boxChanged(Box box, bool checked) override { mirrored.push_back({box, checked}); }
    void labelChanged(int label, const std::string &text) override
    {
        // Labels are numbered from 1, so label n is stored at index n − 1.
        labels[std::size_t(label - 1)] = text;
    }
    void showCurvatureGraph(double sideTwips, const GraphDrawing &draw) override
    {
        graphSideTwips = sideTwips;
        // The graph starts as a 1×1 surface at 15 twips per pixel. The callback handed to draw
        // resizes it to sideTwips / 15 pixels square, so 8100 twips gives 540 pixels.
        graph = std::make_unique<BufferSurface>(PixelSize {1, 1}, 15);
        draw(*graph, [this, sideTwips] {
            graph->resize({int(sideTwips / 15), int(sideTwips / 15)});
        });
    }

    void pictureDescribed(const std::string &text) override { description = text; }
    void playSound(const std::vector<float> &samples) override
    {
        // Sound is appended, so the tests count the total number of samples played.
        sound.insert(sound.end(), samples.begin(), samples.end());
    }

    std::vector<std::string> messages;
    std::string description;
    std::vector<float> sound;
    std::function<void()> whileMessageShows;
    std::vector<std::pair<Box, bool>> mirrored;
    std::array<std::string, LabelCount> labels;
    double graphSideTwips = 0;
    std::unique_ptr<BufferSurface> graph;
};

class Controller : public ::testing::Test
{
protected:
    // The controller starts with 1080 and 15, giving the 1080-pixel client and the 15 twips per
    // pixel that the layout and graph checks use.
    void SetUp() override { controller.Main({1080, 15, {}}); }

    void run()
    {
        // Ticks while the timer is enabled with a positive interval, at most 2000 times, so a run
        // that never stops cannot hang the test.
        for (int i = 0; i < 2000 && timer.enabled() && timer.interval() > 0; ++i)
            controller.Timer1_Timer();
    }

    RecordingShell shell;
    ManualTimer timer;
    // The factory gives the controller buffer surfaces. ',' is the decimal separator, as '5,00' in
    // the labels shows.
    MainController controller {shell, timer,
        [](PixelSize size, double twipsPerPixel) {
            return std::make_unique<BufferSurface>(size, twipsPerPixel);
        },
        ","};
};

TEST_F(Controller, ShellsSeeCaptionsMessagesAndBoxesChangedFromCode)
{
    EXPECT_EQ(shell.labels[0], "σταθερή = -500");
    EXPECT_EQ(shell.labels[3], "Πολλ. χρόνου = 5,00");

    controller.setBox(Box::MERIKESDYN, true);
    controller.setBox(Box::KAMPYLOTHTA, true);
    EXPECT_TRUE(controller.simulation().switches.CurvatureCircle);
    // Boxes set through setBox count as the user's own clicks, so they are not mirrored back to
    // the shell.
    EXPECT_TRUE(shell.mirrored.empty()) << "the user's own clicks need no mirroring";

    // Inside START's box the timer is still off and a tick that comes is dropped.
    shell.whileMessageShows = [this] { controller.Timer1_Timer(); };
    controller.Command1_Click();
    shell.whileMessageShows = {};
    EXPECT_EQ(shell.messages, std::vector<std::string> {"0"});
    EXPECT_EQ(controller.simulation().state.SampleIndex, 0);
    run();
    EXPECT_TRUE(controller.simulation().state.HasTrack);

    // 5000 is clamped to the bar's maximum of 2000 and the label shows 20,00. The curvature box is
    // unchecked from code, and that change is mirrored.
    controller.setBar(Bar::VIMAXRO, 5000);
    EXPECT_EQ(controller.barValue(Bar::VIMAXRO), 2000) << "values stay in the bar's range";
    EXPECT_EQ(shell.labels[3], "Πολλ. χρόνου = 20,00");
    EXPECT_FALSE(controller.boxChecked(Box::KAMPYLOTHTA));
    EXPECT_EQ(shell.mirrored, (std::vector<std::pair<Box, bool>> {{Box::KAMPYLOTHTA, false}}));

    controller.Command5_Click();
    // The graph's side is half the client in twips: 1080 × 15 / 2 = 8100, drawn at 540 pixels.
    EXPECT_EQ(shell.graphSideTwips, 1080 * 15 / 2.0);
    // START's message plus the graph's three.
    ASSERT_EQ(shell.messages.size(), 4u);
    EXPECT_EQ(shell.messages[1].rfind("megis aktis = ", 0), 0u);
    EXPECT_EQ(shell.graph->size(), (PixelSize {540, 540}));
}

TEST_F(Controller, ThePicturesDescriptionIsSaidAgainInTheLanguageChosen)
{
    controller.Command1_Click();
    run();
    EXPECT_EQ(shell.description, "The run ended after sample 1000.");
    const TrackRecord &track = controller.simulation().track;
    // A click at the recorded position of sample 250 probes that sample.
    controller.Form_MouseDown(float(track.TrackX[250]), float(track.TrackY[250]));
    const std::string probed = shell.description;
    EXPECT_EQ(probed.rfind("Sample 250 at x = ", 0), 0u) << probed;

    // Switching the language and relabelling says the description again in Greek. Switching back
    // gives the same English text as before.
    setLanguage(*languageNamed("el"));
    controller.relabel();
    EXPECT_EQ(shell.description.rfind("Δείγμα 250 στο x = ", 0), 0u) << shell.description;
    setLanguage(Language::Default);
    controller.relabel();
    EXPECT_EQ(shell.description, probed);

    // Changing a bar starts the picture afresh, so the probe description is cleared.
    controller.setBar(Bar::ARXIVX, 10);
    controller.relabel();
    EXPECT_EQ(shell.description, "") << "a picture started afresh describes no probe";
}

TEST_F(Controller, TheTimelineWalksAWholeRunAndTheNextStartLeavesIt)
{
    EXPECT_FALSE(controller.moveTimeline(TimelineMove::Back)) << "no run yet";
    controller.setSpeed(Speed::Quarter);
    controller.Command1_Click();
    // Quarter speed sets a 4 ms timer interval.
    EXPECT_EQ(timer.interval(), 4);
    run();
    controller.openGraphs(
        std::make_unique<BufferSurface>(PixelSize {GraphsView::Width, GraphsView::Height}, 15));

    // Each move with the sample it must land on, starting from 1000 after the run: Back goes to
    // 999, PageForward stops at 1000, PageBack goes ten down to 990, First goes to 1, Back stays
    // at 1, and Last goes to 1000.
    const std::pair<TimelineMove, int> walk[] = {{TimelineMove::Back, 999},
        {TimelineMove::PageForward, 1000}, {TimelineMove::PageBack, 990}, {TimelineMove::First, 1},
        {TimelineMove::Back, 1}, {TimelineMove::Last, 1000}};
    for (const auto &[move, sample] : walk) {
        EXPECT_TRUE(controller.moveTimeline(move));
        EXPECT_EQ(controller.timelineSample(), sample);
    }
    // From sample 1000, PageBack lands on 990 again, and the description and caption follow it.
    controller.moveTimeline(TimelineMove::PageBack);
    EXPECT_EQ(shell.description.rfind("Sample 990 at x = ", 0), 0u) << shell.description;
    EXPECT_EQ(controller.timelineCaption().rfind("sample 990 of 1000, t = ", 0), 0u);

    // The graphs put their cursor where a view drawn afresh from the record puts it.
    GraphsView fresh(
        std::make_unique<BufferSurface>(PixelSize {GraphsView::Width, GraphsView::Height}, 15),
        ",");
    // A fresh view drawn at sample 990 must match the controller's graphs pixel for pixel.
    fresh.redraw(controller.simulation(), LastSample, 990);
    const BufferSurface &shown = controller.graphs()->surface();
    EXPECT_TRUE(std::equal(shown.constPixels(),
        shown.constPixels() + shown.stride() * shown.deviceSize().height,
        fresh.surface().constPixels()));

    // A new START closes the timeline and resets its sample to 0.
    controller.Command1_Click();
    EXPECT_FALSE(controller.timelineOpen());
    EXPECT_EQ(controller.timelineSample(), 0);
}

std::vector<std::uint32_t> pixelsOf(const BufferSurface &surface)
{
    // Copies stride times height pixels, every row in full, for whole-surface comparisons.
    return {surface.constPixels(),
        surface.constPixels() + surface.stride() * surface.deviceSize().height};
}

bool shows(const std::vector<std::uint32_t> &pixels, Rgb colour)
{
    // Pixels are stored with full alpha, so the colour is compared with 0xff set in the top byte.
    return std::find(pixels.begin(), pixels.end(), 0xff000000u | colour) != pixels.end();
}

TEST_F(Controller, AnotherProfileRecoloursTheSampleShownAndTheDefaultComesBackToThePixels)
{
    controller.setBox(Box::MERIKESDYN, true);
    controller.setBox(Box::KAMPYLOTHTA, true);
    controller.Command1_Click();
    run();
    controller.openGraphs(
        std::make_unique<BufferSurface>(PixelSize {GraphsView::Width, GraphsView::Height}, 15));
    ASSERT_TRUE(controller.showSample(350));
    const std::vector<std::uint32_t> designed = pixelsOf(controller.surface());
    const std::vector<std::uint32_t> designedGraphs = pixelsOf(controller.graphs()->surface());

    const Palette &safe = paletteOf(ColourProfile::Safe);
    // recolour redraws the shown sample and the graphs with the safe palette. The profile is reset
    // before the checks, so a failed check does not leave it set.
    setColourProfile(ColourProfile::Safe);
    controller.recolour();
    const std::vector<std::uint32_t> recoloured = pixelsOf(controller.surface());
    setColourProfile(ColourProfile::Default);
    EXPECT_TRUE(shows(recoloured, safe.path));
    EXPECT_TRUE(shows(recoloured, safe.probeNetForce));
    EXPECT_FALSE(shows(recoloured, DesignedPalette.path));
    EXPECT_TRUE(shows(pixelsOf(controller.graphs()->surface()), safe.strips[0]));

    // Recolouring under the default profile must give back the exact pixels first drawn.
    controller.recolour();
    EXPECT_EQ(pixelsOf(controller.surface()), designed);
    EXPECT_EQ(pixelsOf(controller.graphs()->surface()), designedGraphs);
}

TEST_F(Controller, EachBoxIsItsOwnSwitchAndSettingItTwiceKeepsIt)
{
    // Lists the three switches in the same Box order that the expected array uses.
    const auto switches = [this] {
        const Switches &s = controller.simulation().switches;
        return std::array {s.CurvatureCircle, s.FoucaultMode, s.ShowForces};
    };
    // Each box is set twice, after which only its own switch and box may be on. It is then unset
    // twice, after which every switch must be off.
    for (int i = 0; i < BoxCount; ++i) {
        const auto box = Box(i);
        SCOPED_TRACE(control(box).name);
        std::array<bool, BoxCount> expected {};
        expected[std::size_t(i)] = true;
        // The handlers flip their switch: the second call must not flip it back.
        controller.setBox(box, true);
        controller.setBox(box, true);
        EXPECT_EQ(switches(), expected);
        for (int j = 0; j < BoxCount; ++j)
            EXPECT_EQ(controller.boxChecked(Box(j)), i == j);
        controller.setBox(box, false);
        controller.setBox(box, false);
        EXPECT_EQ(switches(), (std::array<bool, BoxCount> {}));
    }
}

TEST_F(Controller, LayoutPutsTheBarsInTheBottomStripAndFollowsTheFrame)
{
    const WindowLayout &layout = controller.layout();
    EXPECT_EQ(layout.client, (PixelSize {1080, 1080}));
    EXPECT_EQ(layout.commands[0], (PixelRect {16, 8, 81, 25}));
    // MAGNHTIO is the lowest bar: 15 units above the bottom of a 200-unit-high picture.
    EXPECT_EQ(layout.bars[std::size_t(Bar::MAGNHTIO)].y, 1080 - 15 * 1080 / 200);

    // An empty frame changes nothing and returns false. A frame of 4, 30, 4, 4 shrinks the client
    // to 1072 by 1046 (1080 − 8 and 1080 − 34).
    EXPECT_FALSE(controller.fitFrame({}));
    EXPECT_TRUE(controller.fitFrame({4, 30, 4, 4}));
    EXPECT_EQ(controller.layout().client, (PixelSize {1072, 1046}));
    EXPECT_LT(controller.simulation().BorderRatioY, 0.04f);
    EXPECT_GT(controller.simulation().BorderRatioY, 0.03f);
}

// The integrator's run, carried on a step at a time, is the whole run integrated afresh over
// the record, a change of the time step in mid-run included.
TEST_F(Controller, TheIntegratorFollowsTheRunStepByStep)
{
    controller.setIntegrator(Integrator::RK4);
    controller.Command1_Click();
    // 300 ticks run at the default step. The time-step bar then changes mid-run, before the rest
    // of the run.
    for (int i = 0; i < 300; ++i)
        controller.Timer1_Timer();
    controller.setBar(Bar::VIMAXRO, 1200);
    run();
    const Simulation &sim = controller.simulation();
    const RunStart start {sim.params.K, sim.params.B, sim.params.R0, sim.state.VX0};
    const auto whole = integrateRun(Integrator::RK4, start, sim.track, LastSample);
    const auto &followed = controller.numericalRun();
    ASSERT_EQ(followed.size(), whole.size());
    for (std::size_t k = 0; k < whole.size(); ++k) {
        ASSERT_EQ(followed[k].x, whole[k].x) << k;
        ASSERT_EQ(followed[k].error, whole[k].error) << k;
    }
    // The time steps before and after the change must differ, showing that the change was recorded
    // in the track.
    EXPECT_NE(whole[400].t - whole[399].t, whole[200].t - whole[199].t);
}

TEST_F(Controller, KeepsTheLastThreeWholeRuns)
{
    // There is nothing to keep before any run.
    EXPECT_FALSE(controller.keepRun());
    for (int field = 1; field <= 4; ++field) {
        controller.setBar(Bar::MAGNHTIO, field);
        controller.Command1_Click();
        run();
        EXPECT_TRUE(controller.keepRun());
    }
    std::vector<double> fields;
    for (const KeptRun &kept : controller.keptRuns()) {
        fields.push_back(kept.B);
        EXPECT_EQ(kept.samples, LastSample);
        EXPECT_EQ(kept.track.TrackB[LastSample], kept.B);
    }
    // Four runs with fields 1 to 4 leave only the last three, oldest first.
    EXPECT_EQ(fields, (std::vector<double> {2, 3, 4}));
    controller.clearKeptRuns();
    EXPECT_TRUE(controller.keptRuns().empty());
}

TEST_F(Controller, TheRunIsHeardOnlyWhileItsTimerGoesAndOnlyWithTheSoundOn)
{
    controller.Command1_Click();
    for (int i = 0; i < 10; ++i)
        controller.Timer1_Timer();
    EXPECT_TRUE(shell.sound.empty()) << "off by default";

    controller.setSoundOn(true);
    for (int i = 0; i < 10; ++i)
        controller.Timer1_Timer();
    // Ten ticks at 1 ms give 441 sound samples, which is 44.1 per millisecond.
    EXPECT_EQ(shell.sound.size(), 441u) << "each sample sounds for the timer's millisecond";
    controller.Command3_Click();
    const std::size_t faded = shell.sound.size();
    EXPECT_GT(faded, 441u) << "step stops the timer: the tone fades out";
    // The fade adds at most 221 samples, about 5 ms at that rate, and ends near zero.
    EXPECT_LE(faded, 441u + 221u);
    EXPECT_NEAR(shell.sound.back(), 0, 1e-3);

    controller.setSpeed(Speed::Sixteenth);
    controller.Command4_Click();
    controller.Timer1_Timer();
    // One tick at ×1/16 lasts 16 ms, and 16 × 44.1 = 705.6 is heard as 705 samples.
    EXPECT_EQ(shell.sound.size(), faded + 705u) << "16 ms at ×1/16";
    run();
    const std::size_t whole = shell.sound.size();
    controller.setSoundOn(false);
    controller.Command1_Click();
    controller.Timer1_Timer();
    // The end of the run faded the tone out. With the sound off, the next START and tick add
    // nothing.
    EXPECT_EQ(shell.sound.size(), whole) << "the run's end faded it out; off, nothing more";
}

} // namespace
} // namespace kentrikh
