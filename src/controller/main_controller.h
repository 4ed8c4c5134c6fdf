#pragma once

// The behaviour of the main window kentrikh, free of any toolkit: the handlers of its
// buttons, switches, scroll bars, timer and presses, the layout of its controls, the
// captions of its labels and its picture. A shell (the desktop's widgets, the web page)
// forwards the user's events to the handlers and mirrors what the controller changes:
// a box unchecked from code, a label's caption. The handlers keep the names of the
// controls and events they answer.

#include "controls/controls.h"
#include "controls/lab_bench.h"
#include "controls/timer.h"
#include "graphs/graphs_view.h"
#include "insight/insight_view.h"
#include "motion/state.h"
#include "pixels/buffer_surface.h"
#include "scene/probe.h"
#include "sound/orbit_sound.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kentrikh {

struct Margins
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    friend bool operator==(const Margins &, const Margins &) = default;
};

// Where the window is laid out: the screen's height, its twips per pixel and the frame
// the platform puts around a top-level window.
struct ScreenLayout
{
    int heightPixels = 1080;
    double twipsPerPixel = 15;
    Margins frame;
    friend bool operator==(const ScreenLayout &, const ScreenLayout &) = default;
};

// The client area and every control on it, in device-independent pixels of the client
// area; the window's outer frame is a square screen-high at the screen's top left.
struct WindowLayout
{
    PixelSize client;
    std::array<PixelRect, CommandCount> commands;
    std::array<PixelRect, BoxCount> boxes;
    std::array<PixelRect, BarCount> bars;
    std::array<PixelRect, LabelCount> labels; // Label1 to Label5
};

// What the controller needs from the window it drives.
class ControllerShell
{
public:
    virtual ~ControllerShell() = default;

    // A modal box with the text and an OK button; returns once it has been closed.
    virtual void showMessage(const std::string &text) = 0;
    // A box's state changed from code (its Click handler has run): show it.
    virtual void boxChanged(Box box, bool checked) = 0;
    // Label 1 to 5 has a new caption.
    virtual void labelChanged(int label, const std::string &text) = 0;

    // Draws on a picture and may give it its size first.
    using GraphDrawing
        = std::function<void(Surface &picture, const std::function<void()> &sizePicture)>;
    // RADIUS OF CURVATURE: the curvature window, square, sideTwips on a side, at the screen's
    // top left corner, shown in front; then draw() on its picture, which takes the window's
    // outer size when draw() asks for a size. Message boxes during draw() belong to it.
    virtual void showCurvatureGraph(double sideTwips, const GraphDrawing &draw) = 0;
    // The insight view's texts changed (its pictures report their own changes).
    virtual void insightChanged() { }
    // The language changed: every caption the shell shows is to be read again.
    virtual void captionsChanged() { }
    // The picture in words for those who cannot see it, when a run ends and after a probe;
    // empty when the picture starts afresh and there is nothing to say beyond what it is.
    virtual void pictureDescribed(const std::string &) { }
    // The timeline changed: a run ended, a sample was chosen, or the timeline was left.
    virtual void timelineChanged() { }
    // The graphs' texts changed (their picture reports its own changes).
    virtual void graphsChanged() { }
    // While the sound is on: the orbit's next samples (OrbitSound's), to be played after
    // those before.
    virtual void playSound(const std::vector<float> &) { }
    // The curvature window's graph in words, once it is drawn.
    virtual void curvatureGraphDescribed(const std::string &) { }
};

// A move along the timeline, as its keys make it.
enum class TimelineMove { Back, Forward, PageBack, PageForward, First, Last };

class MainController
{
public:
    // The picture of the main window, at the client area's size in device-independent
    // pixels, twipsPerPixel twips to each.
    using SurfaceFactory
        = std::function<std::unique_ptr<BufferSurface>(PixelSize size, double twipsPerPixel)>;

    // decimalPoint: the user's decimal separator, UTF-8.
    MainController(ControllerShell &shell, Timer &timer, SurfaceFactory makeSurface,
        std::string decimalPoint = ".");
    ~MainController();
    MainController(const MainController &) = delete;
    MainController &operator=(const MainController &) = delete;

    // The start-up in two halves, so that a shell can show its window in between: the
    // controls laid out in the drawing scale and the captions; then the first values of the
    // simulation and the reference circle. No handler runs.
    void layOut(const ScreenLayout &screen);
    void start();
    // Both halves.
    void Main(const ScreenLayout &screen);

    // The window manager framed the window anew: lay it out for that frame and start the
    // picture afresh. False, with nothing changed, when the frame is the one laid out for.
    bool fitFrame(const Margins &frame);
    // The same for another screen (a page's window resized, a phone turned): the run goes on,
    // the picture starts afresh at the new size. False when it is the screen laid out for.
    bool reframe(const ScreenLayout &screen);

    const ScreenLayout &screen() const { return m_screen; }
    const WindowLayout &layout() const { return m_layout; }

    // The user's events. setBar and setBox run the control's handler when the value
    // changes; a bar's value is clamped to its range.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void click(Command command);
    void setBar(Bar bar, int value);
    void setBox(Box box, bool checked);
    // The timer's tick. Ignored while another handler runs (inside its message box, say).
    void Timer1_Timer();
    // A press on the window itself (not on a control), in user coordinates.
    void Form_MouseDown(float x, float y);
    // The same for a press at a point of the client area in device-independent pixels.
    void pressAt(double pixelX, double pixelY);
    // After a whole run, recorded sample 1 to LastSample shown on the picture, in the insight
    // view and in the picture's description as a probe there shows it. False, with nothing
    // changed, before a run ends or for another number.
    bool showSample(int sample);
    // The timeline: after a whole run, the sample shown; 0 when none is chosen (the run as it
    // ended, or no whole run).
    int timelineSample() const { return m_timelineSample; }
    bool timelineOpen() const { return m_sim.state.HasTrack; }
    // From the sample shown, or from the last when none is: one sample, ten (PageForward
    // forwards) or to either end; false, with nothing changed, before a run ends.
    bool moveTimeline(TimelineMove move);
    // "sample 350 of 1000, t = 3.49" in the current language; empty with no sample chosen.
    std::string timelineCaption() const;

    // The animation's speed: the timer's interval from the next START on, and at once while
    // a run's timer has one.
    void setSpeed(Speed speed);
    Speed speed() const { return m_speed; }

    int barValue(Bar bar) const { return m_bars[std::size_t(bar)]; }
    // The simulation's switches are the boxes' states: the motion and the pictures read them.
    bool boxChecked(Box box) const;
    // Every caption and label in the language now chosen; the run and the pictures stay.
    void relabel();
    // Every picture in the colour profile now in force (pixels/palette.h). A whole run is shown
    // again as the timeline shows its sample (the last when none is chosen), the reference
    // circle of a picture not yet run is drawn again; a run under way or stopped takes the
    // colours at its next step, which draws its whole path again. The curvature graph takes
    // them when it is next drawn.
    void recolour();

    const std::string &label(int number) const { return m_labels[std::size_t(number - 1)]; }
    SliderValues sliderValues() const;

    // The insight view on the shell's pictures, InsightView::OrbitSide and MapSide pixels
    // square: it follows the run until it is closed. Closed at start-up.
    void openInsight(std::unique_ptr<BufferSurface> orbit, std::unique_ptr<BufferSurface> map);
    void closeInsight() { m_insight.reset(); }
    InsightView *insight() { return m_insight.get(); }
    const InsightView *insight() const { return m_insight.get(); }

    // The graphs on the shell's picture, GraphsView::Width x Height pixels: they follow the
    // run until closed, showing the quantities last chosen. Closed at start-up.
    void openGraphs(std::unique_ptr<BufferSurface> surface);
    void closeGraphs() { m_graphs.reset(); }
    GraphsView *graphs() { return m_graphs.get(); }
    const GraphsView *graphs() const { return m_graphs.get(); }
    void chooseGraphs(const GraphChoice &choice);
    const GraphChoice &graphChoice() const { return m_graphChoice; }

    // The orbit as sound while a run's timer goes (sound/orbit_sound.h); off at start-up.
    void setSoundOn(bool on);
    bool soundOn() const { return m_soundOn; }

    // An integrator's run beside the exact one, following the samples the picture shows
    // (motion/numerical.h), drawn in the insight view and the graphs; none by default.
    void setIntegrator(Integrator integrator);
    Integrator integrator() const { return m_integrator; }
    const std::vector<NumericalSample> &numericalRun() const { return m_numerical; }

    // The whole run just recorded kept beside the runs after it, up to MaxKeptRuns of them,
    // the oldest dropped; false, with nothing kept, when no whole run is recorded.
    bool keepRun();
    void clearKeptRuns();
    const std::vector<KeptRun> &keptRuns() const { return m_kept; }

    Simulation &simulation() { return m_sim; }
    const Simulation &simulation() const { return m_sim; }
    BufferSurface &surface() { return *m_surface; }
    const BufferSurface &surface() const { return *m_surface; }

private:
    class HandlerScope;

    void MERIKESDYN_Click();
    void eidiki_Click();
    void KAMPYLOTHTA_Click();
    void ARXIVX_Change();
    void klimaka_Change();
    void VIMAXRO_Change();
    void MAGNHTIO_Change();
    void STAKENTR_Change();
    void springOrFieldChanged();
    // The insight view and the description follow a sample the picture shows.
    void inspected(int sample);

    void ResetRun();
    void switchCurvatureCircleOff();
    void setUserScale(int scaleFactor);
    void drawReferenceCircle();
    // The picture starts afresh at the bars' scale with the reference circle, and so does
    // the insight view's orbit.
    void startPicture();
    void redrawInsight();
    void redrawGraphs();
    // The integrator's run carried on to the samples shown.
    void followNumerical();
    Comparison comparison() const { return {m_integrator, &m_numerical, &m_kept}; }
    void setTimelineSample(int sample);
    // The shell hears the description now, and again in another language after a relabel.
    void describePicture(std::function<std::string()> description);
    // Returns whether a sample was taken and drawn.
    bool stepAndDraw();
    // The sample just taken, heard; or the tone faded out once the timer no longer runs.
    void soundSample();
    void silenceUnlessRunning();
    void fadeOutSound();
    void setLabel(int number, std::string text);
    // The number a bar's label shows, with the user's decimal separator.
    std::string barNumber(Bar bar) const;
    // The label beside the bar, or all five.
    void writeLabel(Bar bar);
    void writeLabels();

    ControllerShell &m_shell;
    Timer &m_timer;
    SurfaceFactory m_makeSurface;
    std::string m_decimalPoint;
    Simulation m_sim;
    ScreenLayout m_screen;
    WindowLayout m_layout;
    std::unique_ptr<BufferSurface> m_surface;
    RecordedSamplePainter m_samplePainter;
    std::unique_ptr<InsightView> m_insight;
    std::unique_ptr<GraphsView> m_graphs;
    GraphChoice m_graphChoice;
    Speed m_speed = Speed::Full;
    int m_timelineSample = 0;
    // The samples of the record the picture shows: 1 to this.
    int m_samplesShown = 0;
    Integrator m_integrator = Integrator::None;
    RunStart m_numericalStart;
    std::vector<NumericalSample> m_numerical;
    std::vector<KeptRun> m_kept;
    // What the picture's description says, put in words in the language of the moment.
    std::function<std::string()> m_description;
    std::array<int, BarCount> m_bars {};
    std::array<std::string, LabelCount> m_labels;
    int m_handlerDepth = 0;
    bool m_soundOn = false;
    OrbitSound m_sound;
    std::vector<float> m_soundSamples;
};

} // namespace kentrikh
