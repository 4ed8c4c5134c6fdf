#pragma once

// Drives the real main window with the actions a person has and checks, after every event,
// what must always hold: the sample index in range, the timer as the run-control table
// allows and at the interval of the speed chosen, the timeline on a recorded sample only
// while a whole run is recorded, finite motion values, no message showing a non-number, and
// no non-finite coordinate handed to a drawing surface. The window draws on its own backing
// image, so every drawing is replayed beforehand on a copy of the simulation against a
// surface that rejects non-finite coordinates; the copy must then agree with the window's
// simulation. The graphs, while their window is open, are replayed the same way on a view of
// the driver's own, whose pixels must then be the window's.
// Shared by the randomised sequences and the fuzzer.

#include "app/main_window.h"
#include "graphs/graphs_view.h"
#include "motion/step.h"
#include "platform/message_box.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kentrikh {

// Where the choices of a sequence come from: a seeded generator or a fuzzer's bytes.
class ChoiceSource
{
public:
    virtual ~ChoiceSource() = default;
    // A number from 0 to n - 1; n is at least 1.
    virtual std::uint32_t below(std::uint32_t n) = 0;
};

class RandomChoices : public ChoiceSource
{
public:
    explicit RandomChoices(std::uint32_t seed)
        : m_engine(seed)
    {
    }
    std::uint32_t below(std::uint32_t n) override;

private:
    std::mt19937 m_engine;
};

// Takes as few bytes as each choice needs; once they run out every choice is 0.
class ByteChoices : public ChoiceSource
{
public:
    ByteChoices(const std::uint8_t *data, std::size_t size)
        : m_data(data)
        , m_size(size)
    {
    }
    std::uint32_t below(std::uint32_t n) override;
    bool exhausted() const { return m_next >= m_size; }

private:
    const std::uint8_t *m_data;
    std::size_t m_size;
    std::size_t m_next = 0;
};

enum class ActionKind {
    Slider, // control: STAKENTR, MAGNHTIO, ARXIVX, VIMAXRO, klimaka; value: the new value
    Button, // control: START, STOP, step, CONTINUE, RADIUS OF CURVATURE
    Box, // control: "show forces", "Like Foucault Pendulum", "AKYKLOS KAMPYLOTHTAS"
    Ticks, // value: periods of the timer; each steps only while the timer would tick
    Probe, // Form_MouseDown at (x, y) in user coordinates
    Press, // a mouse press on the window at pixel (x, y), controls included
    TimelineKey, // control: a TimelineMove, by its key on the picture
    SpeedChoice, // control: a Speed, in the graphs window while it is open, else as --speed
    GraphsOpen, // control: 0 opens the graphs window (Ctrl+G), 1 closes it
    GraphsChoice, // control: the graphs window's strip 1 to 3, then across, then up;
                  // value: the entry chosen
    TimelineSlider, // value: the graphs window's timeline moved to it
};

struct Action
{
    ActionKind kind = ActionKind::Ticks;
    int control = 0;
    int value = 0;
    float x = 0;
    float y = 0;

    std::string toString() const;
};

struct Vocabulary
{
    int longestBurst = 30; // timer periods in one burst of ticks
    int wholeRunPercent = 0; // share of the bursts that last a whole run (1001 periods)
};

// What a driver has exercised, to show that a sequence reaches what it is meant to.
struct Coverage
{
    int events = 0; // actions, with every tick counted
    int samples = 0;
    int runsEnded = 0;
    int probesOfARun = 0; // probes and presses while a whole run is recorded
    int graphs = 0;
    int timelineMoves = 0; // keys and slider moves while a whole run is recorded
    int speedChanges = 0; // while the timer has an interval
    int graphsChoices = 0; // choices that changed what the graphs show
    int samplesGraphed = 0; // samples taken while the graphs are open

    Coverage &operator+=(const Coverage &other)
    {
        events += other.events;
        samples += other.samples;
        runsEnded += other.runsEnded;
        probesOfARun += other.probesOfARun;
        graphs += other.graphs;
        timelineMoves += other.timelineMoves;
        speedChanges += other.speedChanges;
        graphsChoices += other.graphsChoices;
        samplesGraphed += other.samplesGraphed;
        return *this;
    }
};

class WindowDriver
{
public:
    WindowDriver();
    ~WindowDriver();
    WindowDriver(const WindowDriver &) = delete;
    WindowDriver &operator=(const WindowDriver &) = delete;

    MainWindow &window() { return *m_window; }

    // Probes aim near recorded samples and presses at pixels of the window, so the choice
    // depends on the window as it stands.
    Action choose(ChoiceSource &choices, const Vocabulary &vocabulary);

    // Performs the action; empty when everything held after each of its events, else
    // what failed first.
    std::string perform(const Action &action);

    // Every entry of the record, not only the ones the last events wrote.
    std::string checkWholeRecord() const;

    // The actions performed so far, one a line, to replay a failure by hand.
    std::string history() const;

    const Coverage &coverage() const { return m_coverage; }

private:
    struct Model
    {
        bool enabled = true;
        Speed speed = Speed::Full;
        int interval = 0; // until START sets the speed's
        bool hasTrack = false;
        int sampleIndex = 0;
        int samplesShown = 0; // of the record, on the picture and the graphs
        int timelineSample = 0;
        GraphChoice graphChoice;
        Switches switches;
        qsizetype messages = 0;
    };

    void setSlider(int slider, int value);
    void clickButton(int button);
    void clickBox(int box);
    void tick();
    void probe(float x, float y);
    void press(QPoint pixel);
    // A key on the main window, with the focus on its picture or where it is.
    void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers, bool onPicture);
    void moveTimeline(TimelineMove move);
    void moveTimelineSlider(int sample);
    void setSpeed(Speed speed);
    void openGraphs(bool open);
    void chooseGraphs(int box, int entry);
    // What a press at (x, y) in user coordinates shows, drawn on the replay surface.
    void replayProbe(float x, float y);
    // A recorded sample on the replay surface, and everywhere the timeline shows it.
    void replayShowSample(int sample);
    void replayInspected(int sample);
    void replayStartPicture();
    // Takes the next sample on a copy of the window's simulation and draws it on the
    // replay surface, as the window is about to.
    void replayStep();
    void expectStepOutcome();
    std::string check();
    // Once an action's events are over: the graphs' pixels and texts.
    std::string checkGraphs();

    class FiniteSurface;
    class FiniteBufferSurface;

    MessageRecorder m_messages;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Simulation> m_replay;
    StepOutcome m_replayOutcome = StepOutcome::Sample;
    std::unique_ptr<FiniteSurface> m_replaySurface;
    // The graphs as the controller draws them, while their window is open.
    std::unique_ptr<GraphsView> m_replayGraphs;
    FiniteBufferSurface *m_replayGraphsSurface = nullptr;
    bool m_graphsDrawn = false; // since the graphs' pixels were last compared
    Model m_model;
    qsizetype m_checkedMessages = 0;
    std::string m_fault; // the first fault an event left, reported by the next check
    std::vector<std::string> m_history;
    Coverage m_coverage;
};

} // namespace kentrikh
