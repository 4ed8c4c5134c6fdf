#include "reliability/window_driver.h"

#include "app/graphs_window.h"
#include "app/wrapping_check_box.h"
#include "curvature_window/curvature_graph.h"
#include "curvature_window/curvature_window.h"
#include "insight/insight_view.h"
#include "motion/reset.h"
#include "platform/number_format.h"
#include "scene/probe.h"
#include "scene/step_scene.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>
#include <QTest>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <initializer_list>
#include <mutex>
#include <span>
#include <sstream>
#include <utility>

namespace kentrikh {

namespace {

// Indexed by Action::control for slider actions, in the same order as the bars arrays in choose()
// and setSlider(). setSlider rewinds the run for indices 0 to 2 and treats index 3 as the time
// step.
constexpr const char *SliderNames[] = {"STAKENTR", "MAGNHTIO", "ARXIVX", "VIMAXRO", "klimaka"};
// Indexed in clickButton's order, Command1 to Command5; index 4 is the curvature graph.
constexpr const char *ButtonNames[] = {"START", "STOP", "step", "CONTINUE", "RADIUS OF CURVATURE"};
// Same order as clickBox's boxes and its model flags.
constexpr const char *BoxNames[]
    = {"show forces", "Like Foucault Pendulum", "AKYKLOS KAMPYLOTHTAS"};
// One more than LastSample, so a burst started at sample 0 can take every sample and still have a
// tick for the step that ends the run. perform() stops the burst sooner once the timer is
// disabled.
constexpr int WholeRunTicks = LastSample + 1;
// By TimelineMove.
constexpr Qt::Key TimelineKeys[]
    = {Qt::Key_Left, Qt::Key_Right, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Home, Qt::Key_End};
// Parallel to TimelineKeys, for the action's text.
constexpr const char *TimelineKeyNames[] = {"Left", "Right", "Page Up", "Page Down", "Home", "End"};
// choiceOf reads the first MaxStrips boxes as strips and the next two as the phase plot's axes, so
// this order must match the order graphsBoxes returns.
constexpr const char *GraphsBoxNames[]
    = {"strip 1", "strip 2", "strip 3", "phase plot across", "phase plot up"};
// A strip's entry that shows nothing.
constexpr int NoQuantity = -1;

// Pointer positions far beyond the window, up to the largest a float holds.
constexpr float FarAway[] = {1e3f, -1e3f, 1e6f, -1e6f, 1e30f, -1e30f, FLT_MAX, -FLT_MAX};

// The offscreen platform cannot raise a window and says so each time the graph opens.
QtMessageHandler previousQtHandler = nullptr;

// Drops only messages holding that text and passes every other message on to the handler that was
// installed before, if there was one.
void dropRaiseWarnings(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (text.contains(QLatin1String("does not support raise()")))
        return;
    if (previousQtHandler)
        previousQtHandler(type, context, text);
}

// Nine significant digits are enough to tell any two floats apart in a fault message.
template<typename Value>
std::string text(const Value &value)
{
    std::ostringstream out;
    out.precision(9);
    out << value;
    return out.str();
}

// Compares the fields one by one and keeps only the first mismatch, so the order of the calls
// decides which field is reported. Because the comparison is !=, a NaN on both sides still counts
// as a difference. The track arrays are compared only at index, which callers pass as the window's
// SampleIndex.
std::string differences(const Simulation &expected, const Simulation &actual, int index)
{
    std::string found;
    // Takes doubles, so the int and bool fields are converted before they are compared. found
    // stays as the first difference even when later fields differ.
    const auto compare = [&found](const char *name, double e, double a) {
        if (e != a && found.empty())
            found = std::string(name) + " is " + text(a) + ", the replay gives " + text(e);
    };
    const MotionState &e = expected.state;
    const MotionState &a = actual.state;
    compare("SampleIndex", e.SampleIndex, a.SampleIndex);
    compare("HasTrack", e.HasTrack, a.HasTrack);
    compare("X", e.X, a.X);
    compare("Y", e.Y, a.Y);
    compare("VX", e.VX, a.VX);
    compare("VY", e.VY, a.VY);
    compare("VX0", e.VX0, a.VX0);
    const StepMemory &em = expected.memory;
    const StepMemory &am = actual.memory;
    compare("T", em.T, am.T);
    compare("PrevX", em.PrevX, am.PrevX);
    compare("PrevY", em.PrevY, am.PrevY);
    compare("PrevVX", em.PrevVX, am.PrevVX);
    compare("PrevVY", em.PrevVY, am.PrevVY);
    compare("PrevNetFX", em.PrevNetFX, am.PrevNetFX);
    compare("PrevNetFY", em.PrevNetFY, am.PrevNetFY);
    compare("PrevMagFX", em.PrevMagFX, am.PrevMagFX);
    compare("PrevMagFY", em.PrevMagFY, am.PrevMagFY);
    compare("PrevSpringFX", em.PrevSpringFX, am.PrevSpringFX);
    compare("PrevSpringFY", em.PrevSpringFY, am.PrevSpringFY);
    compare("PrevCentreX", em.PrevCentreX, am.PrevCentreX);
    compare("PrevCentreY", em.PrevCentreY, am.PrevCentreY);
    compare("PrevRho", em.PrevRho, am.PrevRho);
    compare("TrackX", expected.track.TrackX[index], actual.track.TrackX[index]);
    compare("TrackY", expected.track.TrackY[index], actual.track.TrackY[index]);
    compare("TrackRho", expected.track.TrackRho[index], actual.track.TrackRho[index]);
    return found;
}

// Returns the first non-finite entry at index, searching the arrays in the order listed, or else a
// negative TrackRho; an empty string means the entry is fit. The finite test comes first, so a NaN
// radius is reported as non-finite and not as negative.
std::string unfitRecordEntry(const TrackRecord &t, int index)
{
    const std::pair<const char *, const TrackArray *> arrays[] = {{"TrackX", &t.TrackX},
        {"TrackY", &t.TrackY}, {"TrackVX", &t.TrackVX}, {"TrackVY", &t.TrackVY},
        {"TrackSpringFX", &t.TrackSpringFX}, {"TrackSpringFY", &t.TrackSpringFY},
        {"TrackMagFX", &t.TrackMagFX}, {"TrackMagFY", &t.TrackMagFY}, {"TrackNetFX", &t.TrackNetFX},
        {"TrackNetFY", &t.TrackNetFY}, {"TrackCentreX", &t.TrackCentreX},
        {"TrackCentreY", &t.TrackCentreY}, {"TrackRho", &t.TrackRho}};
    for (const auto &[name, array] : arrays) {
        if (!std::isfinite((*array)[index]))
            return std::string(name) + "(" + std::to_string(index) + ") = " + text((*array)[index]);
    }
    if (t.TrackRho[index] < 0)
        return "TrackRho(" + std::to_string(index) + ") = " + text(t.TrackRho[index]);
    return {};
}

// The match ignores case and looks for substrings anywhere in the message. The infinity sign and
// the dash count as well as the library's own words.
bool showsANonNumber(const QString &message)
{
    const QString lower = message.toLower();
    return lower.contains(QLatin1String("inf")) || lower.contains(QLatin1String("nan"))
        || lower.contains(QStringLiteral("∞")) || lower.contains(QStringLiteral("—"));
}

// The graphs window's choices of quantity, as GraphsBoxNames names them, in the order the
// window makes them.
QList<QComboBox *> graphsBoxes(const GraphsWindow &window)
{
    // All the combo boxes of the graphs window except the one named "speed", in the order
    // findChildren gives them.
    QList<QComboBox *> boxes = window.findChildren<QComboBox *>();
    boxes.removeIf(
        [](const QComboBox *box) { return box->objectName() == QLatin1String("speed"); });
    return boxes;
}

// What the graphs show as the boxes stand: the strips chosen, closed up.
GraphChoice choiceOf(const QList<QComboBox *> &boxes)
{
    // Cleared first so that whatever strips a default GraphChoice starts with do not survive.
    GraphChoice choice;
    choice.strips.clear();
    // A box showing NoQuantity is skipped and the later strips move up. For example, strip 1 = A,
    // strip 2 empty and strip 3 = B give the strips {A, B}.
    for (int i = 0; i < MaxStrips; ++i)
        if (const int q = boxes[i]->currentData().toInt(); q != NoQuantity)
            choice.strips.push_back(Quantity(q));
    // The phase axes sit right after the strips, at MaxStrips and MaxStrips + 1.
    choice.phaseAcross = Quantity(boxes[MaxStrips]->currentData().toInt());
    choice.phaseUp = Quantity(boxes[MaxStrips + 1]->currentData().toInt());
    return choice;
}

} // namespace

// Uniform over 0 to n - 1, drawn from the seeded engine. n must be positive, because with zero, n
// - 1 wraps to the largest value.
std::uint32_t RandomChoices::below(std::uint32_t n)
{
    return std::uniform_int_distribution<std::uint32_t>(0, n - 1)(m_engine);
}

// Uses up the data as it goes: n up to 0x100 reads one byte, n up to 0x10000 reads two, and larger
// n reads four, most significant first; the value is then reduced modulo n. For example, n = 300
// reads the bytes 0x01 0x2C, which give 300, and 300 % 300 = 0. n of 0 or 1 reads nothing and
// gives 0. Once the data runs out, every missing byte counts as zero.
std::uint32_t ByteChoices::below(std::uint32_t n)
{
    if (n <= 1)
        return 0;
    const int bytes = n <= 0x100 ? 1 : n <= 0x10000 ? 2 : 4;
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i) {
        value <<= 8;
        if (m_next < m_size)
            value |= m_data[m_next++];
    }
    return value % n;
}

// The line that the history and the failure messages show. The name arrays are indexed by control,
// so control must be in range for the kind.
std::string Action::toString() const
{
    switch (kind) {
    case ActionKind::Slider:
        return std::string(SliderNames[control]) + " = " + std::to_string(value);
    case ActionKind::Button:
        return std::string("click ") + ButtonNames[control];
    case ActionKind::Box:
        return std::string("click \"") + BoxNames[control] + "\"";
    case ActionKind::Ticks:
        return "up to " + std::to_string(value) + " ticks";
    case ActionKind::Probe:
        return "Form_MouseDown(" + text(x) + ", " + text(y) + ")";
    case ActionKind::Press:
        return "press at pixel (" + text(x) + ", " + text(y) + ")";
    case ActionKind::TimelineKey:
        return std::string("key ") + TimelineKeyNames[control] + " on the picture";
    case ActionKind::SpeedChoice:
        return "speed " + std::string(Speeds[control].word);
    case ActionKind::GraphsOpen:
        return control == 0 ? "Ctrl+G" : "close the graphs window";
    case ActionKind::GraphsChoice:
        return std::string("the graphs' ") + GraphsBoxNames[control] + ": entry "
            + std::to_string(value);
    case ActionKind::TimelineSlider:
        return "the timeline slider to " + std::to_string(value);
    }
    // Reached only for a kind outside the enumerators listed above.
    return {};
}

namespace {

// The first non-finite coordinate a surface was handed.
class FiniteCheck
{
public:
    // Keeps only the first fault and ignores later calls until take(). The fault's text lists
    // every value of the failing call, finite ones included.
    void expect(const char *what, std::initializer_list<float> values)
    {
        if (!m_fault.empty())
            return;
        if (std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); }))
            return;
        m_fault = std::string("non-finite coordinate reaches the surface: ") + what;
        for (const float v : values)
            m_fault += " " + text(v);
    }
    // Hands over the fault and leaves this check empty for the next one.
    std::string take() { return std::exchange(m_fault, {}); }

private:
    std::string m_fault;
};

} // namespace

// Takes every coordinate a procedure hands to a surface and keeps the first that is not
// finite. Follows the window's surface so that what depends on its scale comes out the same.
class WindowDriver::FiniteSurface : public Surface
{
public:
    // Uses a scale of its own until follow() copies the window's.
    FiniteSurface() { resetScale(6285, 3090); }

    // The scale is copied as the rectangle from (left, top) to (left + width, top + height). The
    // current point is copied too, so that drawing that depends on the scale or on the current
    // position works out the same coordinates as on the window.
    void follow(const Surface &surface)
    {
        scale(surface.scaleLeft(), surface.scaleTop(), surface.scaleLeft() + surface.scaleWidth(),
            surface.scaleTop() + surface.scaleHeight());
        setCurrentX(surface.currentX());
        setCurrentY(surface.currentY());
    }

    std::string takeFault() { return m_check.take(); }

protected:
    // Draws nothing: each drawing call only hands its coordinates to the check.
    void drawLine(float x1, float y1, float x2, float y2, const Pen &) override
    {
        m_check.expect("line", {x1, y1, x2, y2});
    }
    void drawCircle(float x, float y, float radius, const Pen &, const Fill &) override
    {
        m_check.expect("circle", {x, y, radius});
    }
    void drawPoint(float x, float y, const Pen &) override { m_check.expect("point", {x, y}); }
    void drawText(float x, float y, const std::string &, Rgb) override
    {
        m_check.expect("text", {x, y});
    }
    // Clearing has no coordinates to check, and a line height of zero keeps text placement away
    // from any real metrics.
    void clear(Rgb) override { }
    float textLineHeight() const override { return 0; }
    // Checks the scale itself, so a non-finite scale that a procedure or follow() sets is caught
    // even if nothing is drawn afterwards.
    void scaleChanged() override
    {
        m_check.expect("scale", {scaleLeft(), scaleTop(), scaleWidth(), scaleHeight()});
    }

private:
    FiniteCheck m_check;
};

// The graphs' picture: drawn as the window's is, so that the two can be compared pixel for
// pixel, and checked as FiniteSurface checks.
class WindowDriver::FiniteBufferSurface : public BufferSurface
{
public:
    // Sized as the graphs view, so that the rows compared in checkGraphs line up with the
    // window's.
    FiniteBufferSurface()
        : BufferSurface({GraphsView::Width, GraphsView::Height}, 15)
    {
    }

    std::string takeFault() { return m_check.take(); }

protected:
    // Each override checks the coordinates first and then draws exactly as the base does, so the
    // replayed picture can equal the window's.
    void drawLine(float x1, float y1, float x2, float y2, const Pen &pen) override
    {
        m_check.expect("graphs' line", {x1, y1, x2, y2});
        BufferSurface::drawLine(x1, y1, x2, y2, pen);
    }
    void drawPolyline(std::span<const UserPoint> points, const Pen &pen) override
    {
        for (const UserPoint &p : points)
            m_check.expect("graphs' polyline", {p.x, p.y});
        BufferSurface::drawPolyline(points, pen);
    }
    void drawCircle(float x, float y, float radius, const Pen &pen, const Fill &fill) override
    {
        m_check.expect("graphs' circle", {x, y, radius});
        BufferSurface::drawCircle(x, y, radius, pen, fill);
    }
    void drawPoint(float x, float y, const Pen &pen) override
    {
        m_check.expect("graphs' point", {x, y});
        BufferSurface::drawPoint(x, y, pen);
    }

private:
    FiniteCheck m_check;
};

// Builds the window with a 1080-pixel screen and shows it without putting it on screen. The window
// then has its geometry and receives events the way a visible one does.
WindowDriver::WindowDriver()
    : m_window(std::make_unique<MainWindow>())
    , m_replay(std::make_unique<Simulation>())
    , m_replaySurface(std::make_unique<FiniteSurface>())
{
    // Installed once for the whole process, so that a second driver does not save this handler as
    // the previous one and end up calling itself.
    static std::once_flag filterInstalled;
    std::call_once(
        filterInstalled, [] { previousQtHandler = qInstallMessageHandler(dropRaiseWarnings); });
    m_window->Main({1080, 15, {}}, false);
    // Presses reach the window through the platform, as a person's do.
    m_window->setAttribute(Qt::WA_DontShowOnScreen);
    m_window->show();
    // The insight view follows every event too.
    m_window->setInsightOpen(true);
}

// Defined here, where FiniteSurface and FiniteBufferSurface are complete types, as the unique_ptr
// members' deleters require.
WindowDriver::~WindowDriver() = default;

// Out of the 114 kinds: 25 are sliders, 19 buttons, 10 boxes, 26 tick bursts, 12 probes, 8
// presses, 6 timeline keys and 2 speeds, and the last 6 depend on whether the graphs window is
// open. How many choices are used up depends on the window's state, so a sequence replays only
// from the same seed on the same start.
Action WindowDriver::choose(ChoiceSource &choices, const Vocabulary &vocabulary)
{
    MainWindow &w = *m_window;
    const std::uint32_t kind = choices.below(114);
    Action action;
    if (kind < 25) {
        action.kind = ActionKind::Slider;
        action.control = static_cast<int>(choices.below(5));
        const QScrollBar *bars[] = {w.STAKENTR, w.MAGNHTIO, w.ARXIVX, w.VIMAXRO, w.klimaka};
        const SliderValues design;
        const int designValues[]
            = {design.STAKENTR, design.MAGNHTIO, design.ARXIVX, design.VIMAXRO, design.klimaka};
        const int min = bars[action.control]->minimum();
        const int max = bars[action.control]->maximum();
        // One eighth each for the bar's minimum, its maximum, zero and the design value; the
        // remaining half is uniform over the bar's range.
        switch (choices.below(8)) {
        case 0:
            action.value = min;
            break;
        case 1:
            action.value = max;
            break;
        case 2:
            // Zero when it lies in the bar's range, otherwise the nearer end.
            action.value = std::clamp(0, min, max);
            break;
        case 3:
            action.value = designValues[action.control];
            break;
        default:
            action.value
                = min + static_cast<int>(choices.below(static_cast<std::uint32_t>(max - min + 1)));
        }
    } else if (kind < 44) {
        action.kind = ActionKind::Button;
        // The graph is a fifth of the button presses.
        action.control = kind < 40 ? static_cast<int>(choices.below(4)) : 4;
    } else if (kind < 54) {
        action.kind = ActionKind::Box;
        action.control = static_cast<int>(choices.below(3));
    } else if (kind < 80) {
        action.kind = ActionKind::Ticks;
        // A whole run with the chance wholeRunPercent in a hundred, otherwise a burst of 1 to
        // longestBurst ticks. longestBurst must be positive for below().
        const bool wholeRun = static_cast<int>(choices.below(100)) < vocabulary.wholeRunPercent;
        const auto burst = static_cast<std::uint32_t>(vocabulary.longestBurst);
        action.value = wholeRun ? WholeRunTicks : 1 + static_cast<int>(choices.below(burst));
    } else if (kind < 92) {
        action.kind = ActionKind::Probe;
        const TrackRecord &track = w.simulation().track;
        const ImageSurface &surface = w.surface();
        switch (choices.below(4)) {
        case 0:
        case 1: {
            // On or next to a recorded sample, where the probe has candidates to choose from.
            const int i = static_cast<int>(choices.below(TrackSize));
            const double dx = (static_cast<int>(choices.below(9)) - 4) * 0.1;
            const double dy = (static_cast<int>(choices.below(9)) - 4) * 0.1;
            action.x = static_cast<float>(track.TrackX[i] + dx);
            action.y = static_cast<float>(track.TrackY[i] + dy);
            break;
        }
        case 2:
            // Anywhere in the visible scale; the 10001 steps reach both edges.
            action.x = surface.scaleLeft() + surface.scaleWidth() * choices.below(10001) / 10000.0f;
            action.y = surface.scaleTop() + surface.scaleHeight() * choices.below(10001) / 10000.0f;
            break;
        // Far outside the picture, up to the float range, for the probe's handling of extremes.
        default:
            action.x = FarAway[choices.below(std::size(FarAway))];
            action.y = FarAway[choices.below(std::size(FarAway))];
        }
    } else if (kind < 100) {
        // A press on the drawing area or a label; one on another control would be that
        // control's click, which the other actions cover.
        action.kind = ActionKind::Press;
        // Tries eight random pixels. After eight misses the press goes to the bottom-left pixel,
        // whatever lies there.
        for (int attempt = 0; attempt < 8; ++attempt) {
            const QPoint pixel(
                static_cast<int>(choices.below(static_cast<std::uint32_t>(w.width()))),
                static_cast<int>(choices.below(static_cast<std::uint32_t>(w.height()))));
            QWidget *child = w.childAt(pixel);
            action.x = static_cast<float>(pixel.x());
            action.y = static_cast<float>(pixel.y());
            if (!child || qobject_cast<QLabel *>(child))
                return action;
        }
        action.x = 0;
        action.y = static_cast<float>(w.height() - 1);
    } else if (kind < 106) {
        action.kind = ActionKind::TimelineKey;
        action.control = static_cast<int>(choices.below(std::size(TimelineKeys)));
    } else if (kind < 108) {
        action.kind = ActionKind::SpeedChoice;
        action.control = static_cast<int>(choices.below(std::size(Speeds)));
    } else if (const GraphsWindow *graphs = w.graphsWindow(); !graphs) {
        // Drawing the graphs costs as much as drawing the picture: they are open a fifth of
        // the time, and stay open for a while.
        if (choices.below(32) == 0) {
            action.kind = ActionKind::GraphsOpen;
        } else {
            action.kind = ActionKind::SpeedChoice;
            action.control = static_cast<int>(choices.below(std::size(Speeds)));
        }
    } else {
        // Of eight: one closes the graphs, three move the timeline slider and four change a box's
        // entry.
        switch (choices.below(8)) {
        case 0:
            action.kind = ActionKind::GraphsOpen;
            action.control = 1;
            break;
        case 1:
        case 2:
        case 3: {
            action.kind = ActionKind::TimelineSlider;
            constexpr int Ends[] = {1, 2, LastSample - 1, LastSample};
            // Half the time one of the ends of the range, otherwise uniform over 1 to LastSample.
            action.value = choices.below(2) ? Ends[choices.below(std::size(Ends))]
                                            : 1 + static_cast<int>(choices.below(LastSample));
            break;
        }
        default: {
            action.kind = ActionKind::GraphsChoice;
            const QList<QComboBox *> boxes = graphsBoxes(*graphs);
            action.control = static_cast<int>(choices.below(std::size(GraphsBoxNames)));
            // Any entry of the chosen box, including one that leaves the choice as it was.
            action.value = static_cast<int>(
                choices.below(static_cast<std::uint32_t>(boxes[action.control]->count())));
        }
        }
    }
    return action;
}

// The action joins the history before it runs, so the history of a failure ends with the failing
// action. Every action but a burst counts as one event, and each tick of a burst counts as one.
std::string WindowDriver::perform(const Action &action)
{
    m_history.push_back(action.toString());
    if (action.kind != ActionKind::Ticks)
        ++m_coverage.events;
    if ((action.kind == ActionKind::Probe || action.kind == ActionKind::Press)
        && m_window->simulation().state.HasTrack)
        ++m_coverage.probesOfARun;
    switch (action.kind) {
    case ActionKind::Slider:
        setSlider(action.control, action.value);
        break;
    case ActionKind::Button:
        clickButton(action.control);
        break;
    case ActionKind::Box:
        clickBox(action.control);
        break;
    case ActionKind::Ticks:
        // Ticks one at a time, checking after each, and returns on the first fault with the tick's
        // number.
        for (int i = 0; i < action.value; ++i) {
            // A real timer ticks only while it is enabled with an interval.
            if (!m_window->Timer1().enabled() || m_window->Timer1().interval() <= 0)
                break;
            tick();
            ++m_coverage.events;
            if (std::string fault = check(); !fault.empty())
                return "tick " + std::to_string(i + 1) + ": " + fault;
        }
        // The graphs are compared once after the whole burst, and only if something was drawn on
        // them.
        return checkGraphs();
    case ActionKind::Probe:
        probe(action.x, action.y);
        break;
    case ActionKind::Press:
        press(QPoint(static_cast<int>(action.x), static_cast<int>(action.y)));
        break;
    case ActionKind::TimelineKey:
        moveTimeline(TimelineMove(action.control));
        break;
    case ActionKind::SpeedChoice:
        setSpeed(Speed(action.control));
        break;
    case ActionKind::GraphsOpen:
        openGraphs(action.control == 0);
        break;
    case ActionKind::GraphsChoice:
        chooseGraphs(action.control, action.value);
        break;
    case ActionKind::TimelineSlider:
        moveTimelineSlider(action.value);
        break;
    }
    if (std::string fault = check(); !fault.empty())
        return fault;
    return checkGraphs();
}

// Setting a bar to the value it already has makes no change, so in that case the model is left as
// it is.
void WindowDriver::setSlider(int slider, int value)
{
    MainWindow &w = *m_window;
    QScrollBar *bars[] = {w.STAKENTR, w.MAGNHTIO, w.ARXIVX, w.VIMAXRO, w.klimaka};
    QScrollBar *bar = bars[slider];
    const bool changes = bar->value() != value;
    bar->setValue(value);
    if (!changes)
        return;
    // Every change unchecks the circle of curvature; the first three also rewind the run.
    m_model.switches.CurvatureCircle = false;
    if (slider <= 2) {
        m_model.enabled = false;
        m_model.sampleIndex = 0;
    }
    // Every bar but the time step's starts the picture afresh.
    if (slider != 3)
        replayStartPicture();
    // The window may have rescaled, so the replay surface takes up the new scale.
    m_replaySurface->follow(w.surface());
}

// The value of ARXIVX is read before the click, because the START and STOP checks compare the
// start velocity against it.
void WindowDriver::clickButton(int button)
{
    MainWindow &w = *m_window;
    Simulation &sim = w.simulation();
    const auto arxivx = static_cast<std::int16_t>(w.ARXIVX->value());
    switch (button) {
    case 0:
        QTest::mouseClick(w.Command1, Qt::LeftButton);
        m_model.enabled = true;
        m_model.interval = speedDesign(m_model.speed).interval;
        m_model.hasTrack = false;
        m_model.timelineSample = 0;
        m_model.messages += 1;
        // Besides updating the model, START must leave VX0 at the start velocity that ARXIVX
        // gives.
        if (sim.state.VX0 != startVelocityX(sim, arxivx))
            m_fault = "START leaves VX0 = " + text(sim.state.VX0);
        break;
    case 1:
        QTest::mouseClick(w.Command2, Qt::LeftButton);
        m_model.enabled = false;
        m_model.sampleIndex = 0;
        // STOP must put the particle back on its starting point, at distance R0, with the start
        // velocity.
        if (sim.state.X != 0 || sim.state.Y != sim.params.R0 || sim.state.VY != 0
            || sim.state.VX != startVelocityX(sim, arxivx))
            m_fault = "STOP leaves the particle away from its start";
        break;
    case 2:
        // Replayed before the click, so that the replay starts from the state the click steps
        // from.
        replayStep();
        QTest::mouseClick(w.Command3, Qt::LeftButton);
        m_model.enabled = false;
        expectStepOutcome();
        break;
    case 3:
        QTest::mouseClick(w.Command4, Qt::LeftButton);
        m_model.enabled = true;
        break;
    default: {
        *m_replay = sim;
        {
            // The replay's own messages are not the window's.
            MessageRecorder quiet;
            // Drawn on the replay surface only to check its coordinates. The recorder keeps the
            // replay's messages out of the count that check() compares.
            drawCurvatureGraph(*m_replaySurface, *m_replay, w.Timer1());
        }
        QTest::mouseClick(w.Command5, Qt::LeftButton);
        ++m_coverage.graphs;
        // The graph is expected to add four message boxes in Foucault mode and three otherwise.
        m_model.messages += sim.switches.FoucaultMode ? 4 : 3;
        if (!w.curvatureWindow() || !w.curvatureWindow()->isVisible())
            m_fault = "the curvature window is not shown";
    }
    }
}

// Each click is expected to flip its switch, so the model flips the matching flag.
void WindowDriver::clickBox(int box)
{
    MainWindow &w = *m_window;
    WrappingCheckBox *boxes[] = {w.MERIKESDYN, w.eidiki, w.KAMPYLOTHTA};
    bool *flags[] = {&m_model.switches.ShowForces, &m_model.switches.FoucaultMode,
        &m_model.switches.CurvatureCircle};
    boxes[box]->click();
    *flags[box] = !*flags[box];
}

// Must run before the window's own step, with expectStepOutcome() after it. It copies the window's
// simulation, steps the copy and draws the sample on the replay surface with MAGNHTIO's value.
// When no sample is drawn, the replay graphs are redrawn from the record. Whenever the graphs
// exist, their picture is marked as drawn.
void WindowDriver::replayStep()
{
    MainWindow &w = *m_window;
    *m_replay = w.simulation();
    const StepResult result = StepMotion(*m_replay);
    if (result.outcome == StepOutcome::Sample) {
        m_replaySurface->follow(w.surface());
        DrawStepScene(*m_replaySurface, *m_replay, result.sample,
            static_cast<std::int16_t>(w.MAGNHTIO->value()));
        if (m_replayGraphs)
            m_replayGraphs->addSample(*m_replay, result.sample.k);
    } else if (m_replayGraphs) {
        // Fitted to the whole record, or to what a fault left of it.
        m_replayGraphs->redraw(*m_replay, m_model.samplesShown, m_model.timelineSample);
    }
    m_graphsDrawn = bool(m_replayGraphs);
    m_replayOutcome = result.outcome;
}

// Advances the model to match the replayed outcome. If nothing has gone wrong so far, it then
// compares the replay with the window at the window's sample index.
void WindowDriver::expectStepOutcome()
{
    const Simulation &sim = m_window->simulation();
    switch (m_replayOutcome) {
    case StepOutcome::Sample:
        ++m_coverage.samples;
        // The model already stands at LastSample, so no further sample may come.
        if (m_model.sampleIndex == LastSample)
            m_fault = "a sample was taken after sample 1000";
        ++m_model.sampleIndex;
        m_model.samplesShown = m_model.sampleIndex;
        m_model.timelineSample = 0;
        if (m_replayGraphs)
            ++m_coverage.samplesGraphed;
        break;
    case StepOutcome::RunEnded:
        ++m_coverage.runsEnded;
        if (m_model.sampleIndex != LastSample)
            m_fault = "the run ended after sample " + std::to_string(m_model.sampleIndex);
        // A finished run rewinds to sample 0, keeps its record and stops the timer.
        m_model.sampleIndex = 0;
        m_model.hasTrack = true;
        m_model.enabled = false;
        break;
    case StepOutcome::Fault:
        m_model.enabled = false;
        break;
    }
    if (m_fault.empty())
        m_fault = differences(*m_replay, sim, sim.state.SampleIndex);
}

// Calls the timer's slot directly, between the replay and the comparison.
void WindowDriver::tick()
{
    replayStep();
    m_window->Timer1_Timer();
    expectStepOutcome();
}

// Probes the copy. When the copy has a record, the timeline moves to the nearest recorded sample,
// as the model expects of the window.
void WindowDriver::replayProbe(float x, float y)
{
    MainWindow &w = *m_window;
    *m_replay = w.simulation();
    m_replaySurface->follow(w.surface());
    ProbeTrack(*m_replaySurface, *m_replay, x, y);
    if (m_replay->state.HasTrack)
        replayInspected(nearestSample(m_replay->track, x, y));
}

void WindowDriver::replayShowSample(int sample)
{
    MainWindow &w = *m_window;
    *m_replay = w.simulation();
    m_replaySurface->follow(w.surface());
    ShowRecordedSample(*m_replaySurface, *m_replay, sample);
    replayInspected(sample);
}

// The timeline's model and the replay graphs' cursor follow the inspected sample.
void WindowDriver::replayInspected(int sample)
{
    m_model.timelineSample = sample;
    if (m_replayGraphs) {
        m_replayGraphs->moveCursor(sample);
        m_graphsDrawn = true;
    }
}

// Reads the window's simulation, so it runs after the window has applied the change.
void WindowDriver::replayStartPicture()
{
    m_model.samplesShown = 0;
    m_model.timelineSample = 0;
    if (m_replayGraphs) {
        m_replayGraphs->redraw(m_window->simulation(), 0);
        m_graphsDrawn = true;
    }
}

// Replays the probe before the window's own handler runs and compares the two after.
void WindowDriver::probe(float x, float y)
{
    MainWindow &w = *m_window;
    replayProbe(x, y);
    w.Form_MouseDown(x, y);
    if (m_fault.empty())
        m_fault = differences(*m_replay, w.simulation(), w.simulation().state.SampleIndex);
}

// Only a press on no child is replayed as a probe at its user coordinates; a press on a label goes
// to the label and changes nothing in the model.
void WindowDriver::press(QPoint pixel)
{
    MainWindow &w = *m_window;
    if (!w.childAt(pixel)) {
        const auto [x, y] = w.surface().toUser(QPointF(pixel));
        replayProbe(static_cast<float>(x), static_cast<float>(y));
    }
    QTest::mouseClick(&w, Qt::LeftButton, {}, pixel);
}

// Makes the window active for the key alone and inactive again right after.
void WindowDriver::pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, bool onPicture)
{
    MainWindow &w = *m_window;
    // Keys reach the window only while it is the active one. At other times it stays
    // inactive: the sequences take a fifth longer with it active.
    QApplication::setActiveWindow(&w);
    if (onPicture)
        w.setFocus();
    QTest::keyClick(&w, key, modifiers);
    QApplication::setActiveWindow(nullptr);
}

void WindowDriver::moveTimeline(TimelineMove move)
{
    MainWindow &w = *m_window;
    const bool recorded = w.simulation().state.HasTrack;
    if (recorded) {
        // With no sample shown the move starts from LastSample. The result is clamped to 1 to
        // LastSample, so Right there stays at LastSample and Home gives 1.
        const int from = m_model.timelineSample > 0 ? m_model.timelineSample : LastSample;
        constexpr int Steps[] = {-1, 1, -10, 10, -LastSample, LastSample};
        replayShowSample(std::clamp(from + Steps[int(move)], 1, LastSample));
        ++m_coverage.timelineMoves;
    }
    // Tab brings the focus to the picture after the last control; a press there would be a
    // probe.
    pressKey(TimelineKeys[int(move)], {}, true);
    // After the key, the timeline shows a sample in range exactly when a record exists.
    const int shown = w.controller().timelineSample();
    if (m_fault.empty() && recorded != (shown >= 1 && shown <= LastSample))
        m_fault = "after a move the timeline shows sample " + std::to_string(shown);
    if (m_fault.empty() && recorded)
        m_fault = differences(*m_replay, w.simulation(), w.simulation().state.SampleIndex);
}

// The graphs window must be open; choose() offers this action only then.
void WindowDriver::moveTimelineSlider(int sample)
{
    MainWindow &w = *m_window;
    // The slider is moved whether or not its window has yet shown it enabled: the timeline
    // refuses a sample before a whole run.
    auto *slider = w.graphsWindow()->findChild<QSlider *>(QStringLiteral("timeline"));
    const bool recorded = w.simulation().state.HasTrack;
    // Replayed only when the value changes, since setting the same value emits nothing.
    if (slider->value() != sample && recorded) {
        replayShowSample(sample);
        ++m_coverage.timelineMoves;
    }
    slider->setValue(sample);
    if (m_fault.empty() && recorded)
        m_fault = differences(*m_replay, w.simulation(), w.simulation().state.SampleIndex);
}

void WindowDriver::setSpeed(Speed speed)
{
    MainWindow &w = *m_window;
    m_model.speed = speed;
    // The interval follows the speed only while it is positive, and only such changes count toward
    // coverage.
    if (m_model.interval > 0) {
        m_model.interval = speedDesign(speed).interval;
        ++m_coverage.speedChanges;
    }
    if (!w.graphsWindow()) {
        // As --speed sets it.
        w.setSpeed(speed);
        return;
    }
    auto *box = w.graphsWindow()->findChild<QComboBox *>(QStringLiteral("speed"));
    const int entry = box->findData(int(speed));
    // Setting the index from code does not emit activated, so the signal is emitted here as a
    // person's choice would emit it.
    box->setCurrentIndex(entry);
    emit box->activated(entry);
}

void WindowDriver::openGraphs(bool open)
{
    MainWindow &w = *m_window;
    if (!open) {
        // The window closes itself through the main window, once the event is handled.
        w.graphsWindow()->close();
        // Delivers the main window's queued calls now, so the close has been handled before
        // check() looks.
        QCoreApplication::sendPostedEvents(&w, QEvent::MetaCall);
        m_replayGraphs.reset();
        m_replayGraphsSurface = nullptr;
        return;
    }
    pressKey(Qt::Key_G, Qt::ControlModifier, false);
    // The graphs were already open, and their replay stays as it is.
    if (m_replayGraphs)
        return;
    auto surface = std::make_unique<FiniteBufferSurface>();
    m_replayGraphsSurface = surface.get();
    m_replayGraphs = std::make_unique<GraphsView>(std::move(surface), decimalPointOf());
    m_replayGraphs->choose(m_model.graphChoice);
    m_replayGraphs->redraw(w.simulation(), m_model.samplesShown, m_model.timelineSample);
    m_graphsDrawn = true;
}

void WindowDriver::chooseGraphs(int box, int entry)
{
    MainWindow &w = *m_window;
    const QList<QComboBox *> boxes = graphsBoxes(*w.graphsWindow());
    boxes[box]->setCurrentIndex(entry);
    emit boxes[box]->activated(entry);
    // The choice is read back from the boxes after the window has handled them; an unchanged
    // choice means no redraw is expected.
    const GraphChoice choice = choiceOf(boxes);
    if (choice == m_model.graphChoice)
        return;
    m_model.graphChoice = choice;
    ++m_coverage.graphsChoices;
    m_replayGraphs->choose(choice);
    m_replayGraphs->redraw(w.simulation(), m_model.samplesShown, m_model.timelineSample);
    m_graphsDrawn = true;
}

// Returns the first fault in a fixed order: the one held over from the action, then the replay
// surfaces' coordinates, then the window against the model.
std::string WindowDriver::check()
{
    if (!m_fault.empty())
        return std::exchange(m_fault, {});
    if (std::string fault = m_replaySurface->takeFault(); !fault.empty())
        return fault;

    MainWindow &w = *m_window;
    const Simulation &sim = w.simulation();
    const MotionState &state = sim.state;
    const SimTimer &timer = w.Timer1();

    if (state.SampleIndex < 0 || state.SampleIndex > LastSample)
        return "SampleIndex = " + std::to_string(state.SampleIndex);
    if (state.SampleIndex != m_model.sampleIndex)
        return "SampleIndex = " + std::to_string(state.SampleIndex) + ", expected "
            + std::to_string(m_model.sampleIndex);
    if (timer.enabled() != m_model.enabled)
        return std::string("the timer is ") + (timer.enabled() ? "enabled" : "disabled")
            + ", the run-control table says otherwise";
    if (timer.interval() != m_model.interval)
        return "the timer's interval is " + std::to_string(timer.interval()) + ", expected "
            + std::to_string(m_model.interval);
    if (w.controller().speed() != m_model.speed)
        return "the speed is not the one chosen last";
    // The timer must be ticking exactly when it is enabled with a positive interval.
    if (timer.isTicking() != (timer.enabled() && timer.interval() > 0))
        return "the timer ticks when it should not, or not when it should";
    if (state.HasTrack != m_model.hasTrack)
        return std::string("HasTrack is ") + (state.HasTrack ? "set" : "clear");
    const int sample = w.controller().timelineSample();
    // The timeline sample must be in range, must be zero without a record, and must be the one the
    // model expects.
    if (sample < 0 || sample > LastSample || (sample > 0 && !state.HasTrack)
        || sample != m_model.timelineSample)
        return "the timeline shows sample " + std::to_string(sample) + ", expected "
            + std::to_string(m_model.timelineSample);
    if (bool(w.graphsWindow()) != bool(m_replayGraphs)
        || bool(w.controller().graphs()) != bool(m_replayGraphs))
        return std::string("the graphs are ") + (w.controller().graphs() ? "open" : "closed")
            + ", their window " + (w.graphsWindow() ? "open" : "closed");
    if (m_replayGraphsSurface) {
        if (std::string fault = m_replayGraphsSurface->takeFault(); !fault.empty())
            return fault;
    }

    const Switches &s = sim.switches;
    if (s.ShowForces != m_model.switches.ShowForces
        || s.FoucaultMode != m_model.switches.FoucaultMode
        || s.CurvatureCircle != m_model.switches.CurvatureCircle)
        return "a switch is not where its clicks put it";
    if (s.ShowForces != w.MERIKESDYN->isChecked() || s.FoucaultMode != w.eidiki->isChecked()
        || s.CurvatureCircle != w.KAMPYLOTHTA->isChecked())
        return "a switch and its box disagree";

    const SliderValues bars = w.sliderValues();
    if (sim.params.K != springConstant(bars.STAKENTR) || sim.params.B != bars.MAGNHTIO
        || sim.params.DT != timeStep(bars.VIMAXRO) || sim.params.R0 != StartDistance)
        return "the parameters do not follow the scroll bars";

    for (const double v : {state.X, state.Y, state.VX, state.VY, state.VX0, sim.memory.T}) {
        if (!std::isfinite(v))
            return "the particle's state is not finite: " + text(v);
    }
    // Only the entry at the current sample is checked here; checkWholeRecord() covers the rest at
    // the end.
    if (state.SampleIndex > 0) {
        if (std::string fault = unfitRecordEntry(sim.track, state.SampleIndex); !fault.empty())
            return fault;
    }

    // Where a quantity is not finite the view shows "—", never what the library writes.
    const InsightView &insight = *w.insight();
    // Only the words are looked for here, since the view is allowed to show a dash.
    std::vector<std::string> texts = insight.readouts();
    texts.push_back(insight.frameCaption());
    for (const std::string &t : texts) {
        const QString lower = QString::fromStdString(t).toLower();
        if (lower.contains(QLatin1String("inf")) || lower.contains(QLatin1String("nan")))
            return "the insight view shows a non-number: " + t;
    }

    const QStringList &shown = m_messages.messages();
    if (shown.size() != m_model.messages)
        return "message boxes: " + std::to_string(shown.size()) + ", expected "
            + std::to_string(m_model.messages);
    // Each message is checked once, from where the last call stopped.
    for (; m_checkedMessages < shown.size(); ++m_checkedMessages) {
        if (showsANonNumber(shown[m_checkedMessages]))
            return "a message shows a non-number: " + shown[m_checkedMessages].toStdString();
    }
    return {};
}

// Resets the drawn flag, so each drawing is compared once. Rows are compared only over the view's
// width, each surface stepping by its own stride.
std::string WindowDriver::checkGraphs()
{
    const GraphsView *view = m_window->controller().graphs();
    // Comparing every pixel takes as long as drawing them: only what was drawn again.
    if (!view || !m_replayGraphs || !std::exchange(m_graphsDrawn, false))
        return {};
    if (view->choice() != m_model.graphChoice)
        return "the graphs show " + stripsWords(view->choice().strips) + " against "
            + phaseWords(view->choice().phaseAcross, view->choice().phaseUp) + ", chosen were "
            + stripsWords(m_model.graphChoice.strips) + " against "
            + phaseWords(m_model.graphChoice.phaseAcross, m_model.graphChoice.phaseUp);
    const BufferSurface &shown = view->surface();
    const BufferSurface &replayed = m_replayGraphs->surface();
    for (int y = 0; y < GraphsView::Height; ++y) {
        const std::uint32_t *a = shown.constPixels() + std::ptrdiff_t(y) * shown.stride();
        const std::uint32_t *e = replayed.constPixels() + std::ptrdiff_t(y) * replayed.stride();
        if (const auto [ax, ex] = std::mismatch(a, a + GraphsView::Width, e);
            ax != a + GraphsView::Width)
            return "the graphs' pixel (" + std::to_string(ax - a) + ", " + std::to_string(y)
                + ") is not the replay's";
    }
    const std::string description = view->description();
    if (showsANonNumber(QString::fromStdString(description)))
        return "the graphs' description shows a non-number: " + description;
    return {};
}

std::string WindowDriver::checkWholeRecord() const
{
    // Every entry of the record, whether or not the run reached it.
    for (int i = 0; i < TrackSize; ++i) {
        if (std::string fault = unfitRecordEntry(m_window->simulation().track, i); !fault.empty())
            return fault;
    }
    return {};
}

std::string WindowDriver::history() const
{
    std::string out;
    // Numbered from 1, as perform()'s fault messages number actions.
    for (std::size_t i = 0; i < m_history.size(); ++i)
        out += std::to_string(i + 1) + ". " + m_history[i] + "\n";
    return out;
}

} // namespace kentrikh
