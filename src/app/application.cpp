#include "app/application.h"

#include "app/command_line.h"
#include "app/exports.h"
#include "app/insight_window.h"
#include "app/main_window.h"
#include "controller/numerical_csv.h"
#include "curvature_window/curvature_window.h"
#include "graphs/graphs_view.h"
#include "platform/message_box.h"
#include "platform/screen_metrics.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QScrollBar>
#include <cstdio>
#include <tuple>

namespace kentrikh {

namespace {

// Captions are Greek: what goes to a terminal or a file is UTF-8 whatever the locale.
void printLine(std::FILE *stream, const QString &line)
{
    std::fputs(line.toUtf8().constData(), stream);
    std::fputc('\n', stream);
    std::fflush(stream);
}

bool hasDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY")
        || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
}

// A headless run's output is read by scripts: it holds the program's own lines only. Qt's
// notes about the environment (no runtime directory, a platform that cannot raise a
// window) say nothing about the run; its errors still get through.
QtMessageHandler qtDefaultHandler = nullptr;

void dropQtNotes(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        qtDefaultHandler(type, context, text);
}

// Before the application object exists, the only time the platform can be chosen. An
// offscreen platform the caller configured (with its own screen, say) is kept.
void useOffscreenPlatform()
{
    if (!qgetenv("QT_QPA_PLATFORM").startsWith("offscreen"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The graph's picture; null while the curvature window has never been opened.
const QImage *curvatureGraphImage(const MainWindow &window)
{
    const CurvatureWindow *graph = window.curvatureWindow();
    return graph ? &graph->EIKONA->surface().image() : nullptr;
}

// One period of the timer: the tick reaches the window only when a real timer would
// deliver one. Returns whether it did.
bool timerPeriod(MainWindow &window)
{
    if (!window.Timer1().enabled() || window.Timer1().interval() == 0)
        return false;
    window.Timer1_Timer();
    return true;
}

// Runs one action on the window. Returns the error line of a failed export, else nothing.
class ActionRunner
{
public:
    explicit ActionRunner(MainWindow &window)
        : m_window(window)
    {
    }

    std::optional<QString> operator()(const SetBar &a)
    {
        m_window.bar(a.bar)->setValue(a.value);
        return std::nullopt;
    }
    std::optional<QString> operator()(const ToggleBox &a)
    {
        m_window.box(a.box)->click();
        return std::nullopt;
    }
    std::optional<QString> operator()(const PressCommand &a)
    {
        m_window.command(a.command)->click();
        return std::nullopt;
    }
    std::optional<QString> operator()(const Tick &a)
    {
        for (int i = 0; i < a.periods; ++i)
            timerPeriod(m_window);
        return std::nullopt;
    }
    std::optional<QString> operator()(const RunUntilStopped &)
    {
        int ticks = 0;
        while (ticks < MaxRunTicks && timerPeriod(m_window))
            ++ticks;
        return std::nullopt;
    }
    std::optional<QString> operator()(const Probe &a)
    {
        m_window.Form_MouseDown(a.x, a.y);
        return std::nullopt;
    }
    std::optional<QString> operator()(const ShowSample &a)
    {
        if (m_window.showSample(a.sample))
            return std::nullopt;
        return QStringLiteral("kentrikh: --sample %1: no whole run is recorded here").arg(a.sample);
    }
    std::optional<QString> operator()(const SaveMainPicture &a)
    {
        return savePicture(QStringLiteral("--save-png"), a.file, &m_window.surface().image());
    }
    std::optional<QString> operator()(const SaveGraphPicture &a)
    {
        return savePicture(QStringLiteral("--save-graph"), a.file, curvatureGraphImage(m_window));
    }
    std::optional<QString> operator()(const OpenInsight &)
    {
        m_window.setInsightOpen(true);
        return std::nullopt;
    }
    std::optional<QString> operator()(const SetSpeed &a)
    {
        m_window.setSpeed(a.speed);
        return std::nullopt;
    }
    std::optional<QString> operator()(const ChooseGraphs &a)
    {
        GraphChoice choice = m_window.controller().graphChoice();
        if (a.strips)
            choice.strips = *a.strips;
        if (a.phase)
            std::tie(choice.phaseAcross, choice.phaseUp) = *a.phase;
        m_window.controller().chooseGraphs(choice);
        m_window.setGraphsOpen(true);
        return std::nullopt;
    }
    std::optional<QString> operator()(const SaveGraphsPicture &a)
    {
        // The parser lets --save-graphs stand only after --graphs or --phase.
        GraphsView *graphs = m_window.controller().graphs();
        if (!graphs)
            return written(
                QStringLiteral("--save-graphs"), a.file, QStringLiteral("the graphs are not open"));
        return savePicture(QStringLiteral("--save-graphs"), a.file,
            &static_cast<ImageSurface &>(graphs->surface()).image());
    }
    std::optional<QString> operator()(const SaveInsightPicture &a)
    {
        // The parser lets --save-insight stand only after --insight.
        if (!m_window.insightWindow())
            return written(QStringLiteral("--save-insight"), a.file,
                QStringLiteral("the insight view is not open"));
        const QImage image = m_window.insightWindow()->picture();
        return savePicture(QStringLiteral("--save-insight"), a.file, &image);
    }
    std::optional<QString> operator()(const SaveTrack &a)
    {
        return written(QStringLiteral("--save-csv"), a.file,
            writeExport(a.file, trackCsv(m_window.simulation().track)));
    }
    std::optional<QString> operator()(const SaveQuantities &a)
    {
        return written(QStringLiteral("--save-quantities"), a.file,
            writeExport(a.file, quantitiesCsv(m_window.simulation().track)));
    }
    std::optional<QString> operator()(const SetIntegrator &a)
    {
        m_window.controller().setIntegrator(a.integrator);
        return std::nullopt;
    }
    std::optional<QString> operator()(const SaveNumerical &a)
    {
        return written(QStringLiteral("--save-numerical"), a.file,
            writeExport(a.file,
                QByteArray::fromStdString(numericalCsvText(m_window.controller().numericalRun()))));
    }
    std::optional<QString> operator()(const KeepRun &)
    {
        if (m_window.controller().keepRun())
            return std::nullopt;
        return QStringLiteral("kentrikh: --keep: no whole run is recorded here");
    }
    std::optional<QString> operator()(const PrintState &)
    {
        std::fputs(stateReport(m_window).toUtf8().constData(), stdout);
        std::fflush(stdout);
        return std::nullopt;
    }

private:
    static std::optional<QString> written(
        const QString &option, const QString &file, const std::optional<QString> &error)
    {
        if (!error)
            return std::nullopt;
        return QStringLiteral("kentrikh: %1 %2: %3").arg(option, file, *error);
    }

    static std::optional<QString> savePicture(
        const QString &option, const QString &file, const QImage *image)
    {
        if (!image)
            return written(option, file, QStringLiteral("the curvature window was never opened"));
        const QByteArray png = pngBytes(*image);
        if (png.isEmpty())
            return written(option, file, QStringLiteral("the picture cannot be encoded as PNG"));
        return written(option, file, writeExport(file, png));
    }

    MainWindow &m_window;
};

// Stops at the first action that fails (an export, a sample shown where no run is recorded);
// returns the exit status.
int runActions(MainWindow &window, const std::vector<Action> &actions)
{
    ActionRunner runner(window);
    for (const Action &action : actions) {
        if (const std::optional<QString> error = std::visit(runner, action)) {
            printLine(stderr, *error);
            return 1;
        }
    }
    return 0;
}

} // namespace

int runApplication(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    const ParsedCommandLine parsed = parseCommandLine(arguments);
    switch (parsed.outcome) {
    case ParsedCommandLine::Outcome::Help:
        std::fputs(usageText().toUtf8().constData(), stdout);
        return 0;
    case ParsedCommandLine::Outcome::Version:
        std::fputs(versionText().toUtf8().constData(), stdout);
        return 0;
    case ParsedCommandLine::Outcome::Error:
        printLine(stderr, parsed.error);
        return 2;
    case ParsedCommandLine::Outcome::Run:
        break;
    }

    // Started with no arguments where no window can open, the program shows what it does
    // in files instead of failing.
    const bool demo = arguments.isEmpty() && !hasDisplay();
    const CommandLine commandLine = demo ? demoCommandLine() : parsed.commandLine;
    if (commandLine.headless) {
        useOffscreenPlatform();
        qtDefaultHandler = qInstallMessageHandler(dropQtNotes);
    }

    // The command line is ours alone: Qt sees only the program's name.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    QApplication::setApplicationName(QStringLiteral("kentrikh"));
    setColourProfile(commandLine.colours);
    QApplication::setFont(captionFont(commandLine.colours));

    // Standard output that carries an export's bytes carries nothing else.
    std::FILE *messages = writesToStandardOutput(commandLine) ? stderr : stdout;
    if (commandLine.headless)
        setMessageHandler([messages](const QString &text) {
            printLine(messages, QStringLiteral("message: ") + text);
        });
    if (demo)
        printLine(stdout,
            QStringLiteral("kentrikh: no display; running the headless demo (one whole run with "
                           "the default settings) and writing %1, %2 and %3 in %4")
                .arg(QLatin1String(DemoPicture), QLatin1String(DemoGraph), QLatin1String(DemoTrack),
                    QDir::currentPath()));

    setLanguage(commandLine.language);
    const int screenHeight = commandLine.screenHeight.value_or(
        commandLine.headless ? DefaultHeadlessScreenHeight : screenHeightPixels());
    MainWindow window;
    window.Main(
        {screenHeight, twipsPerPixel(), toMargins(frameMargins(window))}, !commandLine.headless);
    if (commandLine.sound)
        window.setSoundOn(true);

    if (const int status = runActions(window, commandLine.actions); status != 0)
        return status;
    if (commandLine.headless)
        return 0;
    return QApplication::exec();
}

} // namespace kentrikh
