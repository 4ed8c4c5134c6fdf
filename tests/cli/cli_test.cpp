/*
 * Runs the built program as a child process in a fresh temporary folder and checks its exit code,
 * its standard output and error, and the files it writes. The Cli fixture's run starts the program
 * and gathers both streams into an Outcome. states parses the key=value blocks that --print-state
 * prints, csv splits an exported table into fields, and contents reads a file's raw bytes. Most
 * tests chain options on one command line and then compare the printed state, the message lines,
 * CSV rows checked against the closed form, or image sizes and colours. The last test drives bash
 * scripts that write to pipes, sockets, devices and folders.
 */
#include "../support/localised.h"
#include "motion/closed_form.h"

#include <QAudioDevice>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMap>
#include <QMediaDevices>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <charconv>
#include <cmath>
#include <gtest/gtest.h>

namespace kentrikh {
namespace {

// A whole run takes a few seconds while its drawing is slow; allow for a busy machine.
constexpr int ProgramTimeoutMs = 120000;

// Everything one program run leaves behind. rawOut keeps standard output undecoded, so a
// byte-exact export to '-' can be compared with a file.
struct Outcome
{
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray rawOut;

    // Empty lines are dropped, so the final newline adds no entry.
    QStringList outLines() const { return out.split('\n', Qt::SkipEmptyParts); }
    QStringList errLines() const { return err.split('\n', Qt::SkipEmptyParts); }
    // Keeps only the lines the program prints for its messages, with their 'message: ' prefix, in
    // the order printed.
    QStringList messages() const { return outLines().filter(QRegularExpression("^message: ")); }
};

using State = QMap<QString, QString>;

// Parses the text exactly as written with from_chars, so the locale cannot change the decimal
// point. Any trailing character or unreadable text fails the test. Text that has no number at its
// start returns 0.
double number(const QString &text)
{
    // from_chars needs a byte range. In Latin-1 each digit, sign and point is a single byte.
    const QByteArray bytes = text.toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(bytes.constBegin(), bytes.constEnd(), value);
    // The quoted text in the failure message shows which field failed to parse.
    EXPECT_TRUE(ec == std::errc() && end == bytes.constEnd()) << '"' << bytes.constData() << '"';
    return value;
}

// Each test gets its own temporary folder under KENTRIKH_WORK_DIR, which is removed with the
// fixture. files() therefore sees only what that test's runs wrote.
class Cli : public ::testing::Test
{
protected:
    // Starts the program in the test's folder and waits up to ProgramTimeoutMs. A hang or a crash
    // fails the test, but the Outcome is still returned, so later checks can report what was
    // printed.
    Outcome run(const QStringList &arguments,
        const QProcessEnvironment &environment = QProcessEnvironment::systemEnvironment())
    {
        QProcess process;
        process.setWorkingDirectory(dir.path());
        process.setProcessEnvironment(environment);
        // KENTRIKH_PROGRAM is a string macro giving the program's path.
        process.start(QStringLiteral(KENTRIKH_PROGRAM), arguments);
        EXPECT_TRUE(process.waitForFinished(ProgramTimeoutMs));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        // Standard output is read only once, then kept both decoded and as raw bytes.
        const QByteArray out = process.readAllStandardOutput();
        return {process.exitCode(), QString::fromUtf8(out),
            QString::fromUtf8(process.readAllStandardError()), out};
    }

    // Returns the whole file as bytes, for exact comparison with rawOut or with another export. A
    // file that cannot be opened fails the test.
    QByteArray contents(const QString &name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }

    QString path(const QString &name) const { return dir.filePath(name); }
    // Lists plain files only, in QDir's name order, so a test can compare them with an exact,
    // sorted list.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files); }

    // Every --print-state block of the output, in order.
    static QList<State> states(const Outcome &outcome)
    {
        QList<State> blocks;
        for (const QString &line : outcome.outLines()) {
            // Message lines can contain '=', as in 'megis aktis = ', and must not become keys.
            if (line.startsWith("message: "))
                continue;
            // A line starting with K= opens a new block, so K must be the first key of each
            // --print-state. Key lines that come before the first K= are dropped.
            if (line.startsWith("K="))
                blocks.append(State());
            // Requiring equals > 0 skips lines with no key before '='. The key is the text before
            // the first '=' and the value is everything after it, so 'Label1=σταθερή = -500' maps
            // Label1 to 'σταθερή = -500'.
            const qsizetype equals = line.indexOf('=');
            if (!blocks.isEmpty() && equals > 0)
                blocks.last().insert(line.left(equals), line.mid(equals + 1));
        }
        return blocks;
    }

    // The rows of a CSV file, header first, each split into its fields.
    QList<QStringList> csv(const QString &name) const
    {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        QList<QStringList> rows;
        // Splits on every comma with no quoting, so no field may contain a comma. Empty lines,
        // including the one after the final newline, are skipped.
        for (const QByteArray &line : file.readAll().split('\n'))
            if (!line.isEmpty())
                rows.append(QString::fromLatin1(line).split(','));
        return rows;
    }

    // QTemporaryDir replaces XXXXXX with a unique suffix. The folder is deleted when the fixture
    // is destroyed.
    QTemporaryDir dir {QStringLiteral(KENTRIKH_WORK_DIR "/run-XXXXXX")};
};

// Expects each named entry of a state; the others may be anything.
void expectState(const State &state, const State &expected)
{
    // A key missing from the state reads as an empty string, so it fails unless the expected value
    // is also empty. The key is streamed into each failure so that failures can be told apart.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        EXPECT_EQ(state.value(it.key()).toStdString(), it.value().toStdString())
            << it.key().toStdString();
}

TEST_F(Cli, DefaultRunRecordsEverySampleAndTheGraphReportsItsMaxima)
{
    // Options apply from left to right. The program starts, runs to the end and exports the CSV,
    // then opens the graph and saves it, then prints the state.
    const Outcome outcome = run({"--headless", "--press", "start", "--run", "--save-csv", "run.csv",
        "--press", "graph", "--save-graph", "graph.png", "--print-state"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();

    // START shows the start velocity, then the graph its four values less the Foucault one.
    const QStringList messages = outcome.messages();
    // One message comes from START and three from the graph.
    ASSERT_EQ(messages.size(), 4) << outcome.out.toStdString();
    EXPECT_EQ(messages[0], "message: 0");
    EXPECT_TRUE(messages[1].startsWith("message: megis aktis = ")) << messages[1].toStdString();
    EXPECT_TRUE(messages[2].startsWith("message: MAXCAMP =  ")) << messages[2].toStdString();
    EXPECT_TRUE(messages[3].startsWith("message: rmax = ")) << messages[3].toStdString();
    EXPECT_TRUE(messages[3].contains("  AktiNmax  =")) << messages[3].toStdString();
    // The first and the last report the same predicted maximum.
    EXPECT_EQ(messages[1].mid(messages[1].indexOf("= ") + 2),
        messages[3].mid(messages[3].indexOf("= ") + 2).section(' ', 0, 0));

    const QList<State> states = Cli::states(outcome);
    ASSERT_EQ(states.size(), 1);
    expectState(states[0],
        {{"HasTrack", "True"}, {"SampleIndex", "0"}, {"Timer1.Enabled", "False"},
            {"Timer1.Interval", "1"}, {"X", "0"}, {"Y", "70"}});

    const QList<QStringList> rows = csv("run.csv");
    // One header row, then samples 0 to 1000, numbered in order in the first column.
    ASSERT_EQ(rows.size(), 1 + 1001);
    EXPECT_EQ(rows[0].join(','),
        "sample,x,y,vx,vy,spring_fx,spring_fy,mag_fx,mag_fy,net_fx,net_fy,rho,centre_x,centre_y");
    for (int i = 0; i <= 1000; ++i)
        ASSERT_EQ(rows[1 + i].value(0), QString::number(i));

    // Sample 1 is the start, at rest; sample 2 the closed form one time step later.
    const QStringList &first = rows[2];
    EXPECT_EQ(number(first[1]), 0);
    EXPECT_EQ(number(first[2]), 70);
    EXPECT_EQ(number(first[3]), 0);
    EXPECT_EQ(number(first[4]), 0);
    // The printed K, B and DT are fed into the closed form, and the recorded sample must match it
    // exactly, not just nearly.
    const double K = number(states[0]["K"]);
    const double B = number(states[0]["B"]);
    const double DT = number(states[0]["DT"]);
    // Starts the closed form from x = 0, y = 70 and advances it by one time step DT.
    const FloatPair position = AnalyticPosition(K, B, DT, 0, 70);
    const FloatPair velocity = AnalyticVelocity(K, B, DT, 0, 70);
    const QStringList &second = rows[3];
    EXPECT_EQ(number(second[1]), position.first);
    EXPECT_EQ(number(second[2]), position.second);
    EXPECT_EQ(number(second[3]), velocity.first);
    EXPECT_EQ(number(second[4]), velocity.second);

    const QImage graph(path("graph.png"));
    // The graph is 540 pixels square, half the 1080-pixel side of the demo's main picture.
    EXPECT_EQ(graph.size(), QSize(540, 540));
}

TEST_F(Cli, QuantitiesHaveALineForEachRecordedSampleFromTheRecordsNumbers)
{
    const Outcome outcome = run({"--headless", "--set", "vx=40", "--press", "start", "--run",
        "--save-csv", "run.csv", "--save-quantities", "q.csv", "--print-state"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // value(0) gives an empty State when nothing was printed, so the number calls fail instead of
    // indexing out of range.
    const State state = states(outcome).value(0);
    const double K = number(state["K"]), B = number(state["B"]), t = number(state["DT"]);

    const QList<QStringList> rows = csv("q.csv");
    // q.csv has no row for sample 0. It holds 1000 rows after the header, and the last one is
    // numbered 1000.
    ASSERT_EQ(rows.size(), 1 + 1000);
    EXPECT_EQ(rows[0].join(','), "sample,t,r,speed,energy,angular_momentum,x_larmor,y_larmor");
    EXPECT_EQ(rows[1000].value(0), "1000");
    // Sample 2, taken at t = DT, beside its line of the record.
    const QStringList &line = rows[2];
    const QStringList recorded = csv("run.csv")[3];
    const double x = number(recorded[1]), y = number(recorded[2]);
    const double vx = number(recorded[3]), vy = number(recorded[4]);
    // Each column's expected value is recomputed from the record's x, y, vx and vy and the printed
    // K, B and DT. Columns 6 and 7 rotate the position by the angle B·t/2.
    const struct
    {
        int column;
        double expected;
    } fields[] = {
        {0, 2},
        {1, t},
        {2, std::sqrt(x * x + y * y)},
        {3, std::sqrt(vx * vx + vy * vy)},
        {4, (vx * vx + vy * vy - K * (x * x + y * y)) / 2},
        {5, x * vy - y * vx - B * (x * x + y * y) / 2},
        {6, x * std::cos(B * t / 2) + y * std::sin(B * t / 2)},
        {7, y * std::cos(B * t / 2) - x * std::sin(B * t / 2)},
    };
    // The line must have exactly eight columns, checked before the loop indexes into it.
    ASSERT_EQ(line.size(), std::size(fields));
    for (const auto &f : fields)
        EXPECT_DOUBLE_EQ(number(line[f.column]), f.expected) << rows[0][f.column].toStdString();
}

TEST_F(Cli, FoucaultRunStartsAcrossTheFieldAtMinusBR0Over2)
{
    const Outcome outcome
        = run({"--headless", "--set", "field=20", "--toggle", "foucault", "--press", "start",
            "--run", "--press", "graph", "--save-csv", "foucault.csv", "--print-state"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();

    const QStringList messages = outcome.messages();
    ASSERT_GE(messages.size(), 1);
    // With the field set to 20 the start velocity is −B·R0/2 = −20·70/2 = −700.
    EXPECT_EQ(messages[0], "message: -700");
    // In Foucault mode the graph reports the turning-point radius R0 / (2 |2K/B^2 - 1|).
    EXPECT_TRUE(messages.contains(QStringLiteral("message: ρ = ") + localised("10.00")))
        << outcome.out.toStdString();

    const State state = states(outcome).value(0);
    expectState(
        state, {{"FoucaultMode", "True"}, {"VX0", "-700"}, {"B", "20"}, {"HasTrack", "True"}});

    const QList<QStringList> rows = csv("foucault.csv");
    ASSERT_EQ(rows.size(), 1 + 1001);
    // rows[2] is sample 1, the start, so it holds the start velocity of −700 across the field.
    EXPECT_EQ(number(rows[2][3]), -700);
    EXPECT_EQ(number(rows[2][4]), 0);
}

// Scans the pixels row by row and compares only the low 24 bits, so alpha is ignored. It returns
// at the first match.
bool hasColour(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xffffff) == (colour & 0xffffff))
                return true;
    return false;
}

TEST_F(Cli, ProbeShowsTheStoredSampleNearestThePointerOnlyAfterARun)
{
    // Sample 500 of the default run, from the closed form.
    const FloatPair at = AnalyticPosition(-500, 5, 499 * 0.0005, 0, 70);
    const QString probe
        = QStringLiteral("%1,%2").arg(at.first, 0, 'g', 9).arg(at.second, 0, 'g', 9);

    // The first probe comes before any run and the second after one. A picture is saved before and
    // after each probe so the effect can be compared.
    const Outcome outcome = run({"--headless", "--toggle", "forces", "--save-png", "start.png",
        "--probe", probe, "--save-png", "early.png", "--press", "start", "--run", "--save-png",
        "run.png", "--probe", probe, "--save-png", "probe.png"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();

    // Without a recorded run the press does nothing at all.
    EXPECT_EQ(QImage(path("early.png")), QImage(path("start.png")));

    const QImage afterRun(path("run.png"));
    const QImage probed(path("probe.png"));
    // The reference circle is drawn after a run, and a probe's redraw removes it.
    const QRgb referenceCircle = qRgb(55, 0, 255);
    EXPECT_TRUE(hasColour(afterRun, referenceCircle));
    // The probe clears the window and draws the stored path and the stored forces and
    // velocity of the sample: the total force in blue, the velocity in green.
    EXPECT_FALSE(hasColour(probed, referenceCircle));
    EXPECT_TRUE(hasColour(probed, qRgb(255, 0, 0)));
    EXPECT_TRUE(hasColour(probed, qRgb(0, 0, 255)));
    EXPECT_TRUE(hasColour(probed, qRgb(0, 255, 0)));
}

TEST_F(Cli, ASampleShownByNumberIsWhatAProbeAtItsRecordedPositionShows)
{
    // Two settings are tried: the defaults with forces and curvature shown, and a changed spring,
    // field and start velocity with curvature shown.
    const QStringList settings[] = {{"--toggle", "forces", "--toggle", "curvature"},
        {"--set", "spring=-20", "--set", "field=8", "--set", "vx=60", "--toggle", "curvature"}};
    for (const QStringList &setting : settings) {
        SCOPED_TRACE(setting.join(' ').toStdString());
        // The same prefix is run again for each sample, so the shown picture and the probed
        // picture are both drawn after the same kind of run.
        const QStringList run = QStringList {"--headless", "--insight"} + setting
            + QStringList {"--press", "start", "--run", "--save-csv", "run.csv"};
        ASSERT_EQ(this->run(run).exitCode, 0);
        const QList<QStringList> rows = csv("run.csv");
        for (const int sample : {350, 777}) {
            // value() gives an empty row if the file is short, so the sample check fails instead
            // of indexing out of range.
            const QStringList &row = rows.value(1 + sample);
            ASSERT_EQ(row.value(0).toInt(), sample);
            const Outcome shown = this->run(run
                + QStringList {"--sample", QString::number(sample), "--save-png", "shown.png",
                    "--save-insight", "shown-insight.png"});
            const Outcome probed = this->run(run
                + QStringList {"--probe", row[1] + ',' + row[2], "--save-png", "probed.png",
                    "--save-insight", "probed-insight.png"});
            ASSERT_EQ(shown.exitCode, 0) << shown.err.toStdString();
            ASSERT_EQ(probed.exitCode, 0) << probed.err.toStdString();
            // The PNG files must be byte-identical, not just equal as images.
            EXPECT_EQ(contents("shown.png"), contents("probed.png"));
            EXPECT_EQ(contents("shown-insight.png"), contents("probed-insight.png"));
        }
    }
}

TEST_F(Cli, PrintStateFollowsTheRunControlAndTheSliders)
{
    // Each --print-state adds one block, giving eleven in all. The comments between the options
    // give the expected effect of each step, and the checks below confirm them in turn.
    const Outcome outcome = run({"--headless", "--print-state",
        // CONTINUE before START: enabled, but no interval and so no ticks.
        "--press", "continue", "--tick", "5", "--print-state",
        // START from Rewound, three periods.
        "--press", "start", "--tick", "3", "--print-state",
        // step pauses one sample further; paused, the timer does not tick.
        "--press", "step", "--tick", "2", "--print-state",
        // CONTINUE goes on from the current sample.
        "--press", "continue", "--tick", "1", "--print-state",
        // STOP rewinds.
        "--press", "stop", "--print-state",
        // A bar set to the value it has runs no handler: the circle stays on.
        "--toggle", "curvature", "--set", "spring=-50", "--print-state",
        // A field change switches the circle off and rewrites both labels.
        "--set", "field=-20", "--print-state",
        // In Foucault mode the start velocity ignores ARXIVX.
        "--toggle", "foucault", "--set", "vx=-35", "--print-state", "--set", "timestep=1000",
        "--set", "scale=3", "--print-state", "--press", "start", "--print-state"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    // Only START prints a message here. It prints 0 the first time, and 700 later in Foucault mode
    // with a field of −20, because −B·R0/2 = 20·70/2.
    EXPECT_EQ(outcome.messages(), QStringList({"message: 0", "message: 700"}));

    const QList<State> s = states(outcome);
    ASSERT_EQ(s.size(), 11);
    // Every block prints the same 22 keys, whatever state the program is in.
    for (const State &state : s)
        EXPECT_EQ(state.keys().size(), 22);
    expectState(s[0],
        {{"K", "-500"}, {"DT", "0.0005"}, {"Y", "70"}, {"Timer1.Enabled", "True"},
            {"Timer1.Interval", "0"},
            {"Label2", QStringLiteral(" Μαγνητικό = ") + localised("5.00")}});
    // CONTINUE before START enables the timer, but with an interval of 0 the five ticks leave the
    // sample at 0.
    expectState(s[1], {{"Timer1.Enabled", "True"}, {"Timer1.Interval", "0"}, {"SampleIndex", "0"}});
    // Three ticks from sample 0 reach sample 3.
    expectState(s[2], {{"Timer1.Enabled", "True"}, {"Timer1.Interval", "1"}, {"SampleIndex", "3"}});
    // step turns the timer off and moves from sample 3 to sample 4. The two ticks after it add
    // nothing.
    expectState(s[3], {{"Timer1.Enabled", "False"}, {"SampleIndex", "4"}});
    // CONTINUE and one tick move from sample 4 to sample 5.
    expectState(s[4], {{"Timer1.Enabled", "True"}, {"SampleIndex", "5"}});
    // STOP rewinds to sample 0 and the start position, with the timer off.
    expectState(s[5],
        {{"Timer1.Enabled", "False"}, {"SampleIndex", "0"}, {"X", "0"}, {"Y", "70"}, {"VY", "0"}});
    expectState(s[6], {{"CurvatureCircle", "True"}, {"KAMPYLOTHTA.Value", "1"}});
    // The field of −20 unchecks the circle and rewrites Label2, while Label1 still shows the
    // unchanged K of −500.
    expectState(s[7],
        {{"B", "-20"}, {"K", "-500"}, {"CurvatureCircle", "False"}, {"KAMPYLOTHTA.Value", "0"},
            {"Label1", "σταθερή = -500"},
            {"Label2", QStringLiteral(" Μαγνητικό = ") + localised("-20.00")}});
    // In Foucault mode VX comes from the field as 700, while Label3 still shows the slider's −35.
    expectState(s[8],
        {{"FoucaultMode", "True"}, {"VX", "700"},
            {"Label3", QStringLiteral(" ΑΡΧΙΚΗ VX= ") + localised("-35.00")}});
    // A time-step bar of 1000 shows a factor of 10.00 and a DT of 0.001, twice the default 0.0005
    // at 5.00. The change also rewinds to sample 0.
    expectState(s[9],
        {{"DT", "0.001"}, {"Label4", QStringLiteral("Πολλ. χρόνου = ") + localised("10.00")},
            {"Label5", "Κλίμακα= 3"}, {"SampleIndex", "0"}});
    // START after these changes clears the track, so HasTrack is False, and VX0 takes the Foucault
    // value of 700.
    expectState(s[10], {{"VX0", "700"}, {"Timer1.Enabled", "True"}, {"HasTrack", "False"}});
}

TEST_F(Cli, TheSpeedIsTheTimersIntervalDuringAndAfterARun)
{
    const Outcome outcome
        = run({"--headless", "--speed", "1/4", "--press", "start", "--tick", "2", "--print-state",
            "--run", "--print-state", "--speed", "1/16", "--press", "start", "--print-state"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const QList<State> s = states(outcome);
    ASSERT_EQ(s.size(), 3);
    // At ×1/4 the timer's interval is 4 ms, and two ticks reach sample 2.
    expectState(s[0], {{"Timer1.Enabled", "True"}, {"Timer1.Interval", "4"}, {"SampleIndex", "2"}});
    expectState(
        s[1], {{"Timer1.Enabled", "False"}, {"Timer1.Interval", "4"}, {"HasTrack", "True"}});
    // A new speed takes effect as the interval at the next START: 16 for 1/16.
    expectState(s[2], {{"Timer1.Enabled", "True"}, {"Timer1.Interval", "16"}});
}

TEST_F(Cli, BadInputRunsNothingWritesNothingAndExitsWith2)
{
    // mention is a piece of text that the one error line must contain.
    const struct
    {
        QStringList arguments;
        QString mention;
    } cases[] = {
        {{"--jump"}, "'--jump'"},
        {{"--set", "gravity=2"}, "MAGNHTIO (field)"},
        {{"--set", "field=101"}, "-100 to 100"},
        {{"--set", "vx=1.5"}, "'1.5'"},
        {{"--tick"}, "--tick: missing"},
        {{"--save-graph", "g.png"}, "--press graph"},
        {{"--save-quantities"}, "--save-quantities: missing"},
        {{"--sample", "0"}, "1 to 1000"},
        {{"--sample", "1001"}, "1 to 1000"},
        {{"--graphs", "nosuch"}, "--graphs nosuch: unknown quantity 'nosuch' (known: x, y,"},
        {{"--graphs", "x,y,r,speed"}, "at most 3"},
        {{"--phase", "x"}, "--phase x: a phase plot takes two"},
        {{"--speed", "3"}, "--speed 3: unknown speed '3' (known: 1, 1/4, 1/16)"},
        {{"--save-graphs", "g.png", "--graphs", "r"}, "--graphs LIST or --phase A,B before"},
        {{"--integrator", "nosuch"},
            "unknown integrator 'nosuch' (known: none, euler, rk4, boris)"},
        {{"--colours", "pastel"},
            "--colours pastel: unknown colours; use default, projector or safe"},
        {{"--save-numerical", "n.csv", "--integrator", "rk4"}, "--integrator euler, rk4 or boris"},
        {{"--integrator", "none", "--save-numerical", "n.csv"}, "no integrator is chosen"},
    };
    // Each bad case follows a full, valid run with exports, so the expectations below show the
    // whole command line is checked before anything runs or any file is written.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const Outcome outcome = run(QStringList {"--headless", "--press", "start", "--run",
                                        "--save-csv", "x.csv", "--save-png", "x.png"}
            + c.arguments);
        // The expectations are: exit 2, nothing on standard output, exactly one error line naming
        // the problem, and an empty folder.
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.out, "");
        ASSERT_EQ(outcome.errLines().size(), 1) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.errLines()[0].contains(c.mention)) << outcome.err.toStdString();
        EXPECT_EQ(files(), QStringList());
    }
}

TEST_F(Cli, NumericalRunAndKeepStandOnlyAfterARun)
{
    // Both --save-numerical and --keep need a run recorded earlier on the command line. Placed
    // before START they are refused with exit 2.
    for (const QStringList &arguments : {QStringList {"--integrator", "rk4", "--save-numerical",
                                             "n.csv", "--press", "start", "--run"},
             QStringList {"--keep", "--press", "start", "--run"}}) {
        const Outcome outcome = run(QStringList {"--headless"} + arguments);
        EXPECT_EQ(outcome.exitCode, 2);
        ASSERT_EQ(outcome.errLines().size(), 1) << outcome.err.toStdString();
        EXPECT_TRUE(outcome.errLines()[0].contains("put --press start --run before"));
        EXPECT_EQ(files(), QStringList());
    }
}

TEST_F(Cli, NumericalRunFollowsEachRecordedSampleFromTheStart)
{
    const Outcome outcome = run({"--headless", "--set", "vx=40", "--integrator", "euler", "--press",
        "start", "--run", "--keep", "--save-csv", "run.csv", "--save-quantities", "q.csv",
        "--integrator", "rk4", "--save-numerical", "n.csv"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    const QList<QStringList> rows = csv("n.csv");
    const QList<QStringList> recorded = csv("run.csv");
    const QList<QStringList> quantities = csv("q.csv");
    ASSERT_EQ(rows.size(), 1 + 1000);
    EXPECT_EQ(rows[0].join(','), "sample,t,x,y,vx,vy,energy,angular_momentum,error");
    // Sample 1 is the start: t 0, x 0, y 70, vx 40, vy 0.
    EXPECT_EQ(rows[1].mid(0, 6).join(','), "1,0,0,70,40,0");
    // Checks samples 2, 500 and 1000. In n.csv and q.csv rows[k] is sample k, but in run.csv it is
    // rows[k + 1], because that file begins with sample 0.
    for (const int k : {2, 500, 1000}) {
        const QStringList &line = rows[k];
        EXPECT_EQ(line[0], QString::number(k));
        EXPECT_EQ(line[1], quantities[k][1]) << "the record's own time";
        const double dx = number(line[2]) - number(recorded[k + 1][1]);
        const double dy = number(line[3]) - number(recorded[k + 1][2]);
        // The error column is the distance between the integrated position and the recorded one.
        EXPECT_DOUBLE_EQ(number(line[8]), std::sqrt(dx * dx + dy * dy));
        // RK4 at the default time step stays within the 32-bit record's rounding of its size.
        EXPECT_LT(number(line[8]), 1e-3) << k;
    }
}

TEST_F(Cli, AFileThatCannotBeWrittenEndsTheRunWith1)
{
    const Outcome outcome
        = run({"--headless", "--save-csv", "no-such-folder/x.csv", "--print-state"});
    EXPECT_EQ(outcome.exitCode, 1);
    // Qt may warn about the environment on standard error too; ours is the one line.
    const QStringList errors = outcome.errLines().filter(QRegularExpression("^kentrikh: "));
    ASSERT_EQ(errors.size(), 1) << outcome.err.toStdString();
    EXPECT_TRUE(errors[0].startsWith("kentrikh: --save-csv no-such-folder/x.csv: cannot write: "))
        << outcome.err.toStdString();
    EXPECT_FALSE(outcome.out.contains("K="));
}

TEST_F(Cli, PicturesAreRealPngsOfTheScreenHeightAndHalfOfIt)
{
    // A screen height of 600 gives a 600-pixel main picture and a 300-pixel graph.
    const Outcome outcome = run({"--headless", "--screen-height", "600", "--press", "graph",
        "--save-png", "main.png", "--save-graph", "graph.png"});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();

    for (const auto &[name, side] : {std::pair {"main.png", 600}, std::pair {"graph.png", 300}}) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        // The first eight bytes must be the PNG signature, so the file's format is checked as well
        // as its name.
        EXPECT_TRUE(file.read(8) == QByteArray("\x89PNG\r\n\x1a\n", 8)) << name;
        const QImage image(path(name), "PNG");
        EXPECT_EQ(image.size(), QSize(side, side)) << name;
    }
}

TEST_F(Cli, WithoutADisplayAndArgumentsTheDemoWritesItsThreeFiles)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With both display variables removed and no arguments, the program runs its headless demo.
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    const Outcome outcome = run({}, environment);
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
    EXPECT_TRUE(outcome.outLines().value(0).contains("headless demo")) << outcome.out.toStdString();

    // Exactly three files are expected, listed in QDir's name order.
    EXPECT_EQ(files(), QStringList({"kentrikh-graph.png", "kentrikh.csv", "kentrikh.png"}));
    EXPECT_EQ(QImage(path("kentrikh.png")).size(), QSize(1080, 1080));
    EXPECT_EQ(QImage(path("kentrikh-graph.png")).size(), QSize(540, 540));
    EXPECT_EQ(csv("kentrikh.csv").size(), 1 + 1001);
}

// Where the machine has no sound output (as where the tests run), --sound says so in one line
// and the run is the same.
TEST_F(Cli, SoundWithoutADeviceSaysSoAndChangesNothingElse)
{
    const QStringList runArguments {"--headless", "--press", "start", "--run", "--print-state"};
    const Outcome quiet = run(runArguments);
    // --sound is put first. The same run must then print the same standard output.
    const Outcome heard = run(QStringList {"--sound"} + runArguments);
    ASSERT_EQ(heard.exitCode, 0) << heard.err.toStdString();
    EXPECT_EQ(heard.out, quiet.out);
    // The expected standard error depends on whether this machine has any audio output.
    if (QMediaDevices::audioOutputs().isEmpty())
        EXPECT_EQ(heard.err, "No sound device: the sound is off.\n");
    else
        EXPECT_EQ(heard.err, "");
}

TEST_F(Cli, HelpAndVersion)
{
    const Outcome help = run({"--help"});
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.startsWith("Usage: kentrikh [--headless]"));
    const Outcome version = run({"--version"});
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_TRUE(version.out.startsWith("kentrikh ")) << version.out.toStdString();
    // Neither option may write any file.
    EXPECT_EQ(files(), QStringList());
}

TEST_F(Cli, DashIsStandardOutputAndCarriesTheExportAlone)
{
    // For each export, '-' writes to standard output and a second copy goes to 'file'. The two
    // must be byte-identical, so nothing else may reach standard output.
    for (const char *option : {"--save-csv", "--save-quantities", "--save-png", "--save-graph",
             "--save-graphs", "--save-numerical"}) {
        SCOPED_TRACE(option);
        const Outcome outcome = run({"--headless", "--integrator", "boris", "--press", "start",
            "--run", "--press", "graph", "--graphs", "r", option, "-", option, "file"});
        ASSERT_EQ(outcome.exitCode, 0) << outcome.err.toStdString();
        EXPECT_EQ(outcome.rawOut, contents("file"));
        // Because the export takes standard output, START's message must go to standard error.
        EXPECT_TRUE(outcome.err.contains("message: 0\n")) << outcome.err.toStdString();
    }
}

// Run by bash in the test's folder: SETUP, then COMMAND with "$K" the program and $RUN a
// whole default run, then, once what SETUP started in the background has ended, CHECK; the script
// prints "check passed" and exits with the command's status. ref.csv is the run written to a plain
// new file.
TEST_F(Cli, DevicesPipesAndSocketsAreWrittenInPlaceAndEveryFailedWriteExitsWith1)
{
    // error is null where the run must print no 'kentrikh: ' line at all.
    const struct
    {
        const char *setup;
        const char *command;
        const char *check;
        int status;
        const char *error; // the one line, after "kentrikh: "
    } cases[] = {
        {"mkfifo p; timeout 60 cat p > copy &", R"sh("$K" $RUN --save-csv p)sh",
            "[ -p p ] && cmp copy ref.csv", 0, nullptr},
        // A listening socket; the server says it listens by opening the pipe "ready".
        {R"sh(mkfifo ready; timeout 60 perl -MIO::Socket::UNIX -e '$s = IO::Socket::UNIX->new(Local => "s",
            Listen => 1) or die; open R, ">ready"; close R; $c = $s->accept; open F, ">copy";
            local $/; print F <$c>' & timeout 60 cat ready)sh",
            R"sh("$K" $RUN --save-csv s)sh", "[ -S s ] && cmp copy ref.csv", 0, nullptr},
        {"", R"sh({ echo first; "$K" $RUN --save-csv /dev/stdout; } >> out)sh",
            R"sh([ "$(head -1 out)" = first ] && tail -n +2 out | cmp - ref.csv)sh", 0, nullptr},
        {"", R"sh("$K" $RUN --save-csv - | head -c 1 >/dev/null)sh", "true", 1,
            "--save-csv -: cannot write: Broken pipe"},
        // A node of the test's own where it may make one, so that a fault cannot replace
        // the system's /dev/full.
        {"mknod full c 1 7 2>/dev/null || ln -s /dev/full full", R"sh("$K" $RUN --save-png full)sh",
            "[ -c full ]", 1, "--save-png full: cannot write: No space left on device"},
        {"mknod full c 1 7 2>/dev/null || ln -s /dev/full full",
            R"sh("$K" $RUN --graphs r --save-graphs full)sh", "[ -c full ]", 1,
            "--save-graphs full: cannot write: No space left on device"},
        {"mkdir d", R"sh("$K" $RUN --save-csv d)sh", R"sh([ -d d ] && [ -z "$(ls -A d)" ])sh", 1,
            "--save-csv d: is a folder, not a file"},
        {"mkdir d", R"sh("$K" $RUN --save-quantities d)sh",
            R"sh([ -d d ] && [ -z "$(ls -A d)" ])sh", 1,
            "--save-quantities d: is a folder, not a file"},
        {"echo old > f; ln -s f l; ulimit -f 8", R"sh("$K" $RUN --save-csv f)sh",
            R"sh([ "$(cat f)" = old ] && [ "$(ls -A | xargs)" = "f l ref.csv" ])sh", 1,
            "--save-csv f: cannot write: File too large"},
        {"echo old > f; ln -s f l; ulimit -f 8", R"sh("$K" $RUN --save-csv l)sh",
            R"sh([ -L l ] && [ "$(cat f)" = old ] && [ "$(ls -A | xargs)" = "f l ref.csv" ])sh", 1,
            "--save-csv l: cannot write: File too large"},
        {"", R"sh("$K" $RUN --save-csv none/x.csv)sh", "[ ! -e none ]", 1,
            "--save-csv none/x.csv: cannot write: No such file or directory"},
    };
    // The scripts read K and RUN. LC_ALL=C keeps the system's error texts untranslated, so they
    // match the expected lines.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("K", KENTRIKH_PROGRAM);
    environment.insert("RUN", "--headless --press start --run");
    environment.insert("LC_ALL", "C");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        // Each case gets its own folder, so the pipes, nodes and files of one case cannot affect
        // the next.
        QTemporaryDir folder(QStringLiteral(KENTRIKH_WORK_DIR "/shell-XXXXXX"));
        QProcess shell;
        shell.setWorkingDirectory(folder.path());
        shell.setProcessEnvironment(environment);
        // ref.csv is written first so every check can compare with it. pipefail makes the head
        // case report the program's status rather than head's. The COMMAND's status is saved, wait
        // lets the background readers finish before CHECK, and the script exits with that saved
        // status.
        shell.start("bash",
            {"-c",
                QStringLiteral(
                    "set -o pipefail; \"$K\" $RUN --save-csv ref.csv >/dev/null 2>&1; "
                    "%1\n%2\nstatus=$?\nwait\n(%3) >/dev/null 2>&1 && echo check passed\n"
                    "exit $status")
                    .arg(c.setup, c.command, c.check)});
        ASSERT_TRUE(shell.waitForFinished(ProgramTimeoutMs));
        const QString out = QString::fromUtf8(shell.readAllStandardOutput());
        const QString err = QString::fromUtf8(shell.readAllStandardError());
        EXPECT_EQ(shell.exitCode(), c.status) << err.toStdString();
        EXPECT_TRUE(out.contains("check passed")) << out.toStdString();
        // Only lines from the program itself count. They are joined and compared with the single
        // expected line, or with nothing when error is null.
        const QStringList errors = err.split('\n').filter(QRegularExpression("^kentrikh: "));
        EXPECT_EQ(errors.join('\n').toStdString(),
            c.error ? std::string("kentrikh: ") + c.error : std::string())
            << err.toStdString();
    }
}

} // namespace
} // namespace kentrikh
