#pragma once

// The command line: kentrikh [--headless] [--screen-height PIXELS] [--language LANG]
// [ACTION ...].
//
// The actions replay what a person does on the main window, in the order given, through
// the same handlers, and export what a run produced. The whole line is checked before
// anything runs, so a mistake anywhere in it runs nothing and writes nothing.

#include "controller/main_controller.h"
#include "controls/lab_bench.h"
#include "controls/settings.h"
#include "text/catalogue.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <variant>
#include <vector>

namespace kentrikh {

struct SetBar
{
    Bar bar;
    int value;
    bool operator==(const SetBar &) const = default;
};

struct ToggleBox
{
    Box box;
    bool operator==(const ToggleBox &) const = default;
};

struct PressCommand
{
    Command command;
    bool operator==(const PressCommand &) const = default;
};

// N periods of the timer; each steps the motion only while the timer would tick.
struct Tick
{
    int periods;
    bool operator==(const Tick &) const = default;
};

// Periods of the timer until it stops ticking, at most MaxRunTicks of them.
struct RunUntilStopped
{
    bool operator==(const RunUntilStopped &) const = default;
};

// A mouse press on the main window, in user coordinates.
struct Probe
{
    float x, y;
    bool operator==(const Probe &) const = default;
};

// After a whole run, recorded sample N shown as a probe there shows it.
struct ShowSample
{
    int sample;
    bool operator==(const ShowSample &) const = default;
};

struct SaveMainPicture
{
    QString file;
    bool operator==(const SaveMainPicture &) const = default;
};

struct SaveGraphPicture
{
    QString file;
    bool operator==(const SaveGraphPicture &) const = default;
};

// Opens the insight view (as Ctrl+I), which then follows the run.
struct OpenInsight
{
    bool operator==(const OpenInsight &) const = default;
};

// The speed of the animation from the next START on, and at once while a run goes.
struct SetSpeed
{
    Speed speed;
    bool operator==(const SetSpeed &) const = default;
};

// Opens the graphs (as Ctrl+G), showing these quantities against time or in the phase plot
// where given and what they showed before where not.
struct ChooseGraphs
{
    std::optional<std::vector<Quantity>> strips;
    std::optional<std::pair<Quantity, Quantity>> phase;
    bool operator==(const ChooseGraphs &) const = default;
};

struct SaveGraphsPicture
{
    QString file;
    bool operator==(const SaveGraphsPicture &) const = default;
};

struct SaveInsightPicture
{
    QString file;
    bool operator==(const SaveInsightPicture &) const = default;
};

struct SaveTrack
{
    QString file;
    bool operator==(const SaveTrack &) const = default;
};

// The conserved quantities and the Larmor-frame position of each recorded sample.
struct SaveQuantities
{
    QString file;
    bool operator==(const SaveQuantities &) const = default;
};

// The integrator drawn and exported beside the exact motion from now on.
struct SetIntegrator
{
    Integrator integrator;
    bool operator==(const SetIntegrator &) const = default;
};

// The integrator's run of each recorded sample beside the exact one.
struct SaveNumerical
{
    QString file;
    bool operator==(const SaveNumerical &) const = default;
};

// The whole run just recorded kept beside the runs after it.
struct KeepRun
{
    bool operator==(const KeepRun &) const = default;
};

struct PrintState
{
    bool operator==(const PrintState &) const = default;
};

using Action = std::variant<SetBar, ToggleBox, PressCommand, Tick, RunUntilStopped, Probe,
    ShowSample, OpenInsight, SaveMainPicture, SaveGraphPicture, SaveInsightPicture, SaveTrack,
    SaveQuantities, PrintState, SetSpeed, ChooseGraphs, SaveGraphsPicture, SetIntegrator,
    SaveNumerical, KeepRun>;

// A whole run is 1000 samples and the tick after the last one stops the timer.
inline constexpr int MaxRunTicks = 1001;

inline constexpr int DefaultHeadlessScreenHeight = 1080;
// From a small projector up to an 8K screen; the picture is a square of this side.
inline constexpr int MinScreenHeight = 200;
inline constexpr int MaxScreenHeight = 4320;

inline constexpr int MaxTickPeriods = 1000000;

struct CommandLine
{
    bool headless = false;
    std::optional<int> screenHeight; // the layout's screen height in pixels, when given
    Language language = Language::Default; // of every caption, from start-up on
    bool sound = false; // the orbit heard while a run goes
    ColourProfile colours = ColourProfile::Default; // of every picture, from start-up on
    std::vector<Action> actions;
    bool operator==(const CommandLine &) const = default;
};

struct ParsedCommandLine
{
    enum class Outcome { Run, Help, Version, Error };
    Outcome outcome = Outcome::Run;
    CommandLine commandLine; // for Run
    QString error; // for Error: one line naming the argument and what it accepts
};

// The arguments after the program's name. --help (-h) and --version (-v) end the parsing
// where they stand; the first bad argument ends it with its error.
ParsedCommandLine parseCommandLine(const QStringList &arguments);

// Whether an export of the command line writes to standard output ("-" or a name of the
// same file), which then carries nothing else.
bool writesToStandardOutput(const CommandLine &commandLine);

// What the program does on a machine without a display when it is given no arguments:
// one whole run with the default settings, its pictures and its record written to the
// current folder under these names.
inline constexpr char DemoPicture[] = "kentrikh.png";
inline constexpr char DemoGraph[] = "kentrikh-graph.png";
inline constexpr char DemoTrack[] = "kentrikh.csv";
CommandLine demoCommandLine();

QString usageText();

// The program's name and version on one line: what --version prints.
QString versionText();

} // namespace kentrikh
