/*
 * Runs the main window's behaviour on a Simulation. The shell forwards clicks, bar and box
 * changes, timer ticks and presses to the handlers, which step or reset the run, draw on the
 * BufferSurface made by the factory, and call back through ControllerShell for labels, boxes,
 * messages, descriptions and sound. The handlers that redraw, and each tick, run inside a
 * HandlerScope, whose depth makes ticks that fall due during another handler be dropped. The
 * insight view and the graphs are optional and, while open, are redrawn after changes to the
 * picture, with the numerical run and the kept runs passed to both through comparison(). layOut
 * has to run before anything draws, since it makes the surface.
 */
#include "controller/main_controller.h"

#include "controller/descriptions.h"
#include "controls/number_text.h"
#include "curvature/graph_drawing.h"
#include "motion/reset.h"
#include "motion/step.h"
#include "pixels/palette.h"
#include "scene/probe.h"
#include "scene/step_scene.h"
#include "text/catalogue.h"

#include <algorithm>
#include <cmath>

namespace kentrikh {

namespace {

// The switch each box turns on and off, in the order of Box.
constexpr std::array<bool Switches::*, BoxCount> BoxSwitches
    = {&Switches::CurvatureCircle, &Switches::FoucaultMode, &Switches::ShowForces};

// Twips over twips per pixel, rounded; for example, 1200 twips at 15 twips per pixel gives 80
// pixels.
PixelRect toPixels(const DesignedPlace &r, double twipsPerPixel)
{
    const auto px = [twipsPerPixel](int twips) { return roundedPixels(twips / twipsPerPixel); };
    return {px(r.left), px(r.top), px(r.width), px(r.height)};
}

} // namespace

// Handlers run one at a time: a tick that falls due while another handler runs (inside a
// message box, say) is dropped, as a busy timer would drop it, and the timer does not make
// up afterwards for the time the handler took.
class MainController::HandlerScope
{
public:
    // Scopes nest: a handler calling another handler only deepens the count.
    explicit HandlerScope(MainController &controller, bool isTick = false)
        : m_controller(controller)
        , m_isTick(isTick)
    {
        ++m_controller.m_handlerDepth;
    }
    ~HandlerScope()
    {
        // Only the outermost scope does the follow-up, so nested handlers restart the schedule and
        // check the sound once, when the last of them ends.
        if (--m_controller.m_handlerDepth > 0)
            return;
        // A tick leaves the schedule as it is; any other handler restarts it, so the time it took
        // is not made up by ticks in a burst.
        if (!m_isTick)
            m_controller.m_timer.restartSchedule();
        m_controller.silenceUnlessRunning();
    }
    HandlerScope(const HandlerScope &) = delete;
    HandlerScope &operator=(const HandlerScope &) = delete;

private:
    MainController &m_controller;
    bool m_isTick;
};

MainController::MainController(
    ControllerShell &shell, Timer &timer, SurfaceFactory makeSurface, std::string decimalPoint)
    : m_shell(shell)
    , m_timer(timer)
    , m_makeSurface(std::move(makeSurface))
    , m_decimalPoint(std::move(decimalPoint))
{
    // Each bar starts at its control's designed value.
    for (int i = 0; i < BarCount; ++i)
        m_bars[std::size_t(i)] = control(Bar(i)).range.value;
    // Enabled with interval 0 until START sets the speed's interval; setSpeed, the sound and
    // silenceUnlessRunning all take an interval of 0 to mean that no run's timer goes.
    m_timer.setEnabled(true);
    m_timer.setInterval(0);
}

MainController::~MainController() = default;

SliderValues MainController::sliderValues() const
{
    // Bar values stay inside their ranges, since setBar clamps them, before they are narrowed to
    // 16 bits here.
    return {static_cast<std::int16_t>(barValue(Bar::STAKENTR)),
        static_cast<std::int16_t>(barValue(Bar::MAGNHTIO)),
        static_cast<std::int16_t>(barValue(Bar::ARXIVX)),
        static_cast<std::int16_t>(barValue(Bar::VIMAXRO)),
        static_cast<std::int16_t>(barValue(Bar::klimaka))};
}

bool MainController::boxChecked(Box box) const
{
    // BoxSwitches is indexed in the order of Box, so each box reads the switch its handler flips.
    return m_sim.switches.*BoxSwitches[std::size_t(box)];
}

void MainController::Main(const ScreenLayout &screen)
{
    layOut(screen);
    start();
}

void MainController::start()
{
    // The scope keeps ticks out while the simulation is initialised and restarts the timer's
    // schedule once it is.
    HandlerScope scope(*this);
    initialiseSimulation(m_sim, sliderValues());
    drawReferenceCircle();
}

void MainController::layOut(const ScreenLayout &screen)
{
    m_screen = screen;
    const double tpp = screen.twipsPerPixel;
    const int side = screen.heightPixels;
    // The client area is a square of the screen's height less the frame, at least 1 pixel each
    // way. For example, a height of 1080 with a frame of 8, 31, 8, 8 gives 1064 by 1041.
    const PixelSize client {std::max(1, side - screen.frame.left - screen.frame.right),
        std::max(1, side - screen.frame.top - screen.frame.bottom)};
    m_layout.client = client;

    // The surface is made on the first layout and only resized on later ones.
    if (m_surface) {
        m_surface->resize(client);
    } else {
        m_surface = m_makeSurface(client, tpp);
        m_surface->setBackColor(White);
    }

    // The frame measured in twips before any user scale.
    const float outerWidth = static_cast<float>(side * tpp);
    const float outerHeight = static_cast<float>(side * tpp);
    const float clientWidth = static_cast<float>(client.width * tpp);
    const float clientHeight = static_cast<float>(client.height * tpp);
    // The border as a fraction of the client area; twips per pixel cancels out. With the numbers
    // above, X is 16/1064, about 0.015, and Y is 39/1041, about 0.037.
    m_sim.BorderRatioX = (outerWidth - clientWidth) / clientWidth;
    m_sim.BorderRatioY = (outerHeight - clientHeight) / clientHeight;
    // The controls are placed in the scale of factor 1; startPicture later sets the scale the
    // klimaka bar asks for.
    setUserScale(1);

    // Buttons and check boxes stay where they were designed, in twips; the bars and their
    // labels follow the picture's scale from its bottom left corner.
    const float ax = 1 - m_sim.BorderRatioX;
    const float ay = 1 - m_sim.BorderRatioY;
    // At factor 1 the picture spans -100·ax to 100·ax across and -100·ay to 100·ay up, so this is
    // its bottom left corner in user units.
    const float left = -100 * ax;
    const float bottom = -100 * ay;
    // A designed place is an offset from that corner in user units; its left and right edges are
    // mapped to pixels, and its width is the difference between them.
    const auto place = [this, tpp, left, bottom](const DesignedPlace &p) {
        const PixelPoint topLeft = m_surface->pixelOf(left + p.left, bottom + p.top);
        const PixelPoint right = m_surface->pixelOf(left + p.left + p.width, bottom + p.top);
        // A height designed in user units is measured as the pixel distance that many units cover
        // downwards; otherwise it is in twips, like the buttons.
        const int height = p.heightInUnits
            ? roundedPixels(m_surface->pixelOf(0, -p.height).y - m_surface->pixelOf(0, 0).y)
            : roundedPixels(p.height / tpp);
        return PixelRect {roundedPixels(topLeft.x), roundedPixels(topLeft.y),
            roundedPixels(right.x - topLeft.x), height};
    };
    for (const Control &c : Controls) {
        switch (c.kind) {
        case ControlKind::Command:
            m_layout.commands[std::size_t(c.index)] = toPixels(c.place, tpp);
            break;
        case ControlKind::Box:
            m_layout.boxes[std::size_t(c.index)] = toPixels(c.place, tpp);
            break;
        case ControlKind::Bar:
            m_layout.bars[std::size_t(c.index)] = place(c.place);
            // Labels are numbered from 1, so label n goes at index n - 1.
            m_layout.labels[std::size_t(c.label.number - 1)] = place(c.label.place);
            break;
        }
    }
    writeLabels();
}

bool MainController::fitFrame(const Margins &frame)
{
    // Only the frame changes; the height and the twips per pixel stay as laid out.
    ScreenLayout screen = m_screen;
    screen.frame = frame;
    return reframe(screen);
}

bool MainController::reframe(const ScreenLayout &screen)
{
    // The run itself is never reset here: only the layout, the surface's size and the picture
    // start anew.
    if (screen == m_screen)
        return false;
    // The scale follows the frame, so what was drawn no longer fits: start from the
    // picture the window opens with.
    layOut(screen);
    m_surface->cls();
    startPicture();
    return true;
}

void MainController::setUserScale(int scaleFactor)
{
    const float ax = 1 - m_sim.BorderRatioX;
    const float ay = 1 - m_sim.BorderRatioY;
    const float s = static_cast<float>(scaleFactor);
    // The span in user units grows with the factor: a factor of 2 with ax at 0.985 runs from -197
    // to 197 across, so the same motion is drawn at half the size.
    m_surface->scale(-100 * ax * s, 100 * ay * s, 100 * ax * s, -100 * ay * s);
}

void MainController::drawReferenceCircle()
{
    // Dash-dot only for the circle; the style is set back to solid so that whatever is drawn next
    // is not dashed.
    m_surface->setDrawWidth(palette().width(1));
    m_surface->setDrawStyle(DrawStyle::DashDot);
    m_surface->circle(0, 0, m_sim.params.R0, palette().reference);
    m_surface->setDrawStyle(DrawStyle::Solid);
}

void MainController::setLabel(int number, std::string text)
{
    // The caption is kept first, so the shell reads the stored text back through label().
    m_labels[std::size_t(number - 1)] = std::move(text);
    m_shell.labelChanged(number, label(number));
}

std::string MainController::barNumber(Bar bar) const
{
    const BarReading reading = barReading(bar, barValue(bar));
    return numberText(reading.number, reading.pattern, m_decimalPoint);
}

void MainController::writeLabel(Bar bar)
{
    const LabelDesign &label = control(bar).label;
    setLabel(label.number, label.caption.text({barNumber(bar)}));
}

void MainController::writeLabels()
{
    // In the labels' order, as the window was designed to fill them.
    for (int number = 1; number <= LabelCount; ++number)
        for (const Control &c : Controls)
            if (c.kind == ControlKind::Bar && c.label.number == number)
                writeLabel(Bar(c.index));
}

void MainController::relabel()
{
    writeLabels();
    if (m_insight)
        m_shell.insightChanged();
    if (m_graphs)
        m_shell.graphsChanged();
    m_shell.timelineChanged();
    m_shell.captionsChanged();
    // The stored description is run again, so the shell hears the same words in the new language.
    describePicture(std::move(m_description));
}

void MainController::recolour()
{
    // With a whole track, the sample the timeline shows (or the last) is repainted. If nothing has
    // been drawn yet, only the reference circle is. A run under way or stopped is left for its
    // next step.
    if (m_sim.state.HasTrack) {
        m_samplePainter.paint(
            *m_surface, m_sim, m_timelineSample > 0 ? m_timelineSample : LastSample);
    } else if (m_samplesShown == 0) {
        // The reference circle alone, or beside the field's symbol: drawn again over a white
        // ring as wide as any profile draws it.
        int widest = 1;
        for (const ColourProfile profile : ColourProfiles)
            widest = std::max(widest, paletteOf(profile).width(1));
        // One pixel wider than the widest profile's line, so that no trace of the old colour is
        // left around the new circle.
        m_surface->setDrawWidth(widest + 1);
        m_surface->circle(0, 0, m_sim.params.R0, White);
        drawReferenceCircle();
    }
    redrawInsight();
    redrawGraphs();
}

void MainController::switchCurvatureCircleOff()
{
    // The change comes from code, so the shell is told to show the box unchecked; nothing happens
    // when it is already off.
    if (boxChecked(Box::KAMPYLOTHTA)) {
        setBox(Box::KAMPYLOTHTA, false);
        m_shell.boxChanged(Box::KAMPYLOTHTA, false);
    }
}

void MainController::ResetRun()
{
    switchCurvatureCircleOff();
    resetRunState(m_sim, sliderValues());
    startPicture();
}

void MainController::startPicture()
{
    // The scale comes from the klimaka bar. Clearing the shown count lets followNumerical, the
    // timeline and the views start from nothing.
    setUserScale(barValue(Bar::klimaka));
    drawReferenceCircle();
    m_samplesShown = 0;
    followNumerical();
    setTimelineSample(0);
    redrawInsight();
    redrawGraphs();
    // An empty description: a fresh picture needs no words beyond what it is.
    describePicture({});
}

void MainController::describePicture(std::function<std::string()> description)
{
    m_description = std::move(description);
    // An empty function gives the shell an empty string.
    m_shell.pictureDescribed(m_description ? m_description() : std::string());
}

void MainController::openInsight(
    std::unique_ptr<BufferSurface> orbit, std::unique_ptr<BufferSurface> map)
{
    // Opening again replaces any view already open, and it is drawn at once from the run as it
    // stands.
    m_insight = std::make_unique<InsightView>(std::move(orbit), std::move(map), m_decimalPoint);
    redrawInsight();
}

void MainController::redrawInsight()
{
    if (!m_insight)
        return;
    m_insight->compare(comparison());
    m_insight->redraw(m_sim, sliderValues(), m_samplesShown);
    m_shell.insightChanged();
}

void MainController::openGraphs(std::unique_ptr<BufferSurface> surface)
{
    m_graphs = std::make_unique<GraphsView>(std::move(surface), m_decimalPoint);
    // The last choice is kept while the graphs are closed, so reopening them shows the same
    // quantities.
    m_graphs->choose(m_graphChoice);
    m_graphs->compare(comparison());
    redrawGraphs();
}

void MainController::chooseGraphs(const GraphChoice &choice)
{
    m_graphChoice = choice;
    if (m_graphs) {
        m_graphs->choose(choice);
        redrawGraphs();
    }
}

void MainController::redrawGraphs()
{
    if (!m_graphs)
        return;
    m_graphs->compare(comparison());
    m_graphs->redraw(m_sim, m_samplesShown, m_timelineSample);
    m_shell.graphsChanged();
}

void MainController::followNumerical()
{
    // The numerical run belongs to a start made of K, B, R0 and VX0: a different start clears it
    // before it is carried on to the samples shown.
    const RunStart start {m_sim.params.K, m_sim.params.B, m_sim.params.R0, m_sim.state.VX0};
    if (start != m_numericalStart) {
        m_numerical.clear();
        m_numericalStart = start;
    }
    extendRun(m_numerical, m_integrator, start, m_sim.track, m_samplesShown);
}

void MainController::setIntegrator(Integrator integrator)
{
    if (integrator == m_integrator)
        return;
    m_integrator = integrator;
    // The samples computed by the previous integrator no longer apply, so the run is computed
    // again from the start.
    m_numerical.clear();
    followNumerical();
    redrawInsight();
    redrawGraphs();
}

bool MainController::keepRun()
{
    if (!m_sim.state.HasTrack || m_samplesShown == 0)
        return false;
    // At MaxKeptRuns the front run, the oldest, is dropped before the new one is added.
    if (m_kept.size() == std::size_t(MaxKeptRuns))
        m_kept.erase(m_kept.begin());
    // The track is kept with the number of samples shown, so each kept run is drawn only as far as
    // it had gone.
    m_kept.push_back({m_sim.params.K, m_sim.params.B, m_sim.state.VX0, m_sim.switches, m_sim.track,
        m_samplesShown});
    redrawInsight();
    redrawGraphs();
    return true;
}

void MainController::clearKeptRuns()
{
    if (m_kept.empty())
        return;
    m_kept.clear();
    redrawInsight();
    redrawGraphs();
}

void MainController::setTimelineSample(int sample)
{
    // An unchanged sample does not notify the shell.
    if (sample == m_timelineSample)
        return;
    m_timelineSample = sample;
    m_shell.timelineChanged();
}

void MainController::setSpeed(Speed speed)
{
    m_speed = speed;
    // While no run's timer goes (interval 0), the new speed waits for the next START.
    if (m_timer.interval() > 0)
        m_timer.setInterval(speedDesign(speed).interval);
}

bool MainController::stepAndDraw()
{
    const StepResult result = StepMotion(m_sim);
    // A sample is drawn and followed by the numerical run, the timeline and any open views. Any
    // other outcome ends the run: the timer stops, and the graphs are fitted to the whole record.
    if (result.outcome == StepOutcome::Sample) {
        DrawStepScene(
            *m_surface, m_sim, result.sample, static_cast<std::int16_t>(barValue(Bar::MAGNHTIO)));
        m_samplesShown = result.sample.k;
        followNumerical();
        setTimelineSample(0);
        if (m_insight) {
            m_insight->addSample(m_sim, result.sample.k);
            m_shell.insightChanged();
        }
        if (m_graphs)
            m_graphs->addSample(m_sim, result.sample.k);
        return true;
    }
    m_timer.setEnabled(false);
    // Fitted to the whole record now that it is known.
    redrawGraphs();
    m_shell.timelineChanged();
    // The state is captured by value, so a later relabel describes the run as it ended, not as it
    // stands then.
    describePicture([state = m_sim.state] { return runDescription(state); });
    return false;
}

void MainController::setSoundOn(bool on)
{
    m_soundOn = on;
    if (!on)
        fadeOutSound();
}

void MainController::soundSample()
{
    // The tone follows the distance from the origin, with the scale bar times 100 and the interval
    // in seconds; for example, 20 ms gives 0.02.
    if (!m_soundOn || m_timer.interval() <= 0)
        return;
    const double r = std::hypot(m_sim.state.X, m_sim.state.Y);
    m_sound.follow(m_sim.memory.T, r, 100.0 * barValue(Bar::klimaka), m_timer.interval() / 1000.0,
        m_soundSamples);
    m_shell.playSound(m_soundSamples);
    m_soundSamples.clear();
}

void MainController::silenceUnlessRunning()
{
    if (!m_timer.enabled() || m_timer.interval() <= 0)
        fadeOutSound();
}

void MainController::fadeOutSound()
{
    // Stopping writes a fade-out into the buffer; it is played only when there is one, and the
    // buffer is always left empty.
    m_sound.stop(m_soundSamples);
    if (!m_soundSamples.empty())
        m_shell.playSound(m_soundSamples);
    m_soundSamples.clear();
}

void MainController::click(Command command)
{
    switch (command) {
    case Command::Command1:
        Command1_Click();
        break;
    case Command::Command2:
        Command2_Click();
        break;
    case Command::Command3:
        Command3_Click();
        break;
    case Command::Command4:
        Command4_Click();
        break;
    case Command::Command5:
        Command5_Click();
        break;
    }
}

void MainController::Command1_Click()
{
    HandlerScope scope(*this);
    // The track is dropped and the timeline is left, so the new run draws from the start velocity
    // set by the ARXIVX bar.
    m_sim.state.HasTrack = false;
    m_timelineSample = 0;
    m_shell.timelineChanged();
    m_sim.state.VX = startVelocityX(m_sim, static_cast<std::int16_t>(barValue(Bar::ARXIVX)));
    m_sim.state.VX0 = m_sim.state.VX;
    // The start velocity: a bare number in the default language.
    m_shell.showMessage(
        uiText("START message", "%1", {plainNumberText(m_sim.state.VX0, m_decimalPoint)}));
    m_timer.setEnabled(true);
    m_timer.setInterval(speedDesign(m_speed).interval);
}

void MainController::Command2_Click()
{
    HandlerScope scope(*this);
    // Sample index 0 after a rewind with a whole track is what runDescription reads as a finished
    // run.
    m_timer.setEnabled(false);
    rewindParticle(m_sim, startVelocityX(m_sim, static_cast<std::int16_t>(barValue(Bar::ARXIVX))));
    m_sim.state.SampleIndex = 0;
}

void MainController::Command3_Click()
{
    HandlerScope scope(*this);
    // A single step with the timer stopped; when the run is over, stepAndDraw ends it just as a
    // tick would.
    m_timer.setEnabled(false);
    stepAndDraw();
}

void MainController::Command4_Click()
{
    HandlerScope scope(*this);
    // Resumes at the interval the timer already has; the speed is set only by START.
    m_timer.setEnabled(true);
}

void MainController::Command5_Click()
{
    HandlerScope scope(*this);
    // The side is half the screen's height in twips; for example, 1080 pixels at 15 twips per
    // pixel gives 16200, so 8100.
    const double screenHeightTwips = m_screen.heightPixels * m_screen.twipsPerPixel;
    m_shell.showCurvatureGraph(
        screenHeightTwips / 2, [this](Surface &picture, const std::function<void()> &sizePicture) {
            drawCurvatureGraph(
                picture, m_sim, m_timer,
                [this](const std::string &text) { m_shell.showMessage(text); }, sizePicture,
                m_decimalPoint);
        });
    m_shell.curvatureGraphDescribed(curvatureGraphDescription(m_sim, m_decimalPoint));
}

void MainController::Timer1_Timer()
{
    // A tick that comes while another handler's scope is open is dropped, not queued.
    if (m_handlerDepth > 0)
        return;
    HandlerScope scope(*this, true);
    // Sound only follows a sample actually taken; a tick that ends the run is silenced by the
    // scope.
    if (stepAndDraw())
        soundSample();
}

void MainController::setBox(Box box, bool checked)
{
    // Each handler flips its switch, which is the box's state.
    if (boxChecked(box) == checked)
        return;
    // Each handler flips its switch, so after the equality check above a flip always leaves the
    // switch at the checked value asked for.
    switch (box) {
    case Box::KAMPYLOTHTA:
        KAMPYLOTHTA_Click();
        break;
    case Box::eidiki:
        eidiki_Click();
        break;
    case Box::MERIKESDYN:
        MERIKESDYN_Click();
        break;
    }
}

void MainController::MERIKESDYN_Click()
{
    m_sim.switches.ShowForces = !m_sim.switches.ShowForces;
}

void MainController::eidiki_Click()
{
    m_sim.switches.FoucaultMode = !m_sim.switches.FoucaultMode;
}

void MainController::KAMPYLOTHTA_Click()
{
    m_sim.switches.CurvatureCircle = !m_sim.switches.CurvatureCircle;
}

void MainController::setBar(Bar bar, int value)
{
    const BarRange &range = control(bar).range;
    // Out-of-range values are clamped first; for example, 15 on a bar of 1 to 10 becomes 10. A
    // value equal to the current one runs no handler.
    value = std::clamp(value, range.min, range.max);
    if (barValue(bar) == value)
        return;
    m_bars[std::size_t(bar)] = value;
    switch (bar) {
    case Bar::MAGNHTIO:
        MAGNHTIO_Change();
        break;
    case Bar::STAKENTR:
        STAKENTR_Change();
        break;
    case Bar::ARXIVX:
        ARXIVX_Change();
        break;
    case Bar::VIMAXRO:
        VIMAXRO_Change();
        break;
    case Bar::klimaka:
        klimaka_Change();
        break;
    }
}

void MainController::ARXIVX_Change()
{
    // The picture is cleared and the timer stopped before ResetRun, which starts a fresh picture
    // with the new start velocity.
    HandlerScope scope(*this);
    m_surface->cls();
    switchCurvatureCircleOff();
    m_timer.setEnabled(false);
    m_sim.state.SampleIndex = 0;
    writeLabel(Bar::ARXIVX);
    ResetRun();
}

void MainController::klimaka_Change()
{
    HandlerScope scope(*this);
    // The label is written first, and ResetRun then takes the new scale through startPicture.
    writeLabel(Bar::klimaka);
    m_surface->cls();
    switchCurvatureCircleOff();
    ResetRun();
}

void MainController::VIMAXRO_Change()
{
    HandlerScope scope(*this);
    // Only the time step and its label change; the run and the picture go on.
    m_sim.params.DT = timeStep(static_cast<std::int16_t>(barValue(Bar::VIMAXRO)));
    switchCurvatureCircleOff();
    writeLabel(Bar::VIMAXRO);
}

void MainController::MAGNHTIO_Change()
{
    springOrFieldChanged();
}

void MainController::STAKENTR_Change()
{
    springOrFieldChanged();
}

void MainController::springOrFieldChanged()
{
    // The spring and the field share one handler, and both labels are rewritten, whichever bar
    // moved.
    HandlerScope scope(*this);
    m_surface->cls();
    m_timer.setEnabled(false);
    m_sim.state.SampleIndex = 0;
    switchCurvatureCircleOff();
    writeLabel(Bar::STAKENTR);
    writeLabel(Bar::MAGNHTIO);
    ResetRun();
    // The field's symbol is drawn after ResetRun, so it sits on the fresh picture.
    DrawFieldSymbol(*m_surface, static_cast<std::int16_t>(barValue(Bar::MAGNHTIO)));
}

void MainController::Form_MouseDown(float x, float y)
{
    HandlerScope scope(*this);
    // The probe draws on the picture at any time; only a whole track has samples to inspect.
    ProbeTrack(*m_surface, m_sim, x, y);
    if (m_sim.state.HasTrack)
        inspected(nearestSample(m_sim.track, x, y));
}

bool MainController::moveTimeline(TimelineMove move)
{
    if (!timelineOpen())
        return false;
    // Moves start from the chosen sample, or from LastSample when none is chosen, and are clamped.
    // For example, with LastSample at 1000 and none chosen, PageBack gives 990; from sample 5 it
    // gives -5, clamped to 1.
    const int from = m_timelineSample > 0 ? m_timelineSample : LastSample;
    int to = from;
    switch (move) {
    case TimelineMove::Back:
        to = from - 1;
        break;
    case TimelineMove::Forward:
        to = from + 1;
        break;
    case TimelineMove::PageBack:
        to = from - 10;
        break;
    case TimelineMove::PageForward:
        to = from + 10;
        break;
    case TimelineMove::First:
        to = 1;
        break;
    case TimelineMove::Last:
        to = LastSample;
        break;
    }
    return showSample(std::clamp(to, 1, LastSample));
}

std::string MainController::timelineCaption() const
{
    if (m_timelineSample == 0)
        return {};
    // A sample without a recorded time shows t = 0.
    const double t
        = m_sim.track.TrackT.isSet(m_timelineSample) ? m_sim.track.TrackT[m_timelineSample] : 0.0;
    return uiText("timeline", "sample %1 of %2, t = %3",
        {std::to_string(m_timelineSample), std::to_string(LastSample),
            numberText(t, NumberPattern::ThreeDecimals, m_decimalPoint)});
}

bool MainController::showSample(int sample)
{
    // Checked before the scope opens, so a refused number leaves the timer's schedule untouched.
    if (!m_sim.state.HasTrack || sample < 1 || sample > LastSample)
        return false;
    HandlerScope scope(*this);
    m_samplePainter.paint(*m_surface, m_sim, sample);
    inspected(sample);
    return true;
}

void MainController::inspected(int sample)
{
    setTimelineSample(sample);
    if (m_graphs) {
        m_graphs->moveCursor(sample);
        m_shell.graphsChanged();
    }
    if (m_insight) {
        m_insight->probe(m_sim, sample);
        m_shell.insightChanged();
    }
    // The reading is taken now by value; only the decimal point is read through this when the
    // words are made again.
    describePicture([this, reading = sampleReading(m_sim.track, sample)] {
        return sampleDescription(reading, m_decimalPoint);
    });
}

void MainController::pressAt(double pixelX, double pixelY)
{
    // Pixels are turned into user coordinates by the surface's current scale, then handled as a
    // press on the window.
    const auto [x, y] = m_surface->userOf({pixelX, pixelY});
    Form_MouseDown(static_cast<float>(x), static_cast<float>(y));
}

} // namespace kentrikh
