/*
 * Checks that parseCommandLine turns arguments into actions in their order, accepting both "--opt
 * value" and "--opt=value". Each rejection must be one line starting "kentrikh: " that names the
 * argument and what is accepted. Help and version answer at once and fit 80 columns.
 * roundTripNumber must write short text that reads back exactly, and trackCsv and stateReport must
 * keep their layouts.
 */
#include "app/command_line.h"
#include "app/exports.h"
#include "app/main_window.h"
#include "app/wrapping_check_box.h"
#include "support/localised.h"

#include <charconv>
#include <cmath>
#include <gtest/gtest.h>

namespace kentrikh {
namespace {

ParsedCommandLine parse(const QStringList &arguments)
{
    return parseCommandLine(arguments);
}

TEST(CommandLineParser, ReadsEveryActionInTheOrderGiven)
{
    // The names map to bars, boxes and commands: field to MAGNHTIO, vx to ARXIVX, timestep to
    // VIMAXRO, forces to MERIKESDYN, foucault to eidiki, curvature to KAMPYLOTHTA, and start to
    // graph to Command1 to Command5. --headless, --screen-height and --language set fields of the
    // command line and add no action. The probe's "1e1" reads as 10.
    const ParsedCommandLine parsed = parse({
        "--set",
        "STAKENTR=-100",
        "--set=field=20",
        "--set",
        "vx=-200",
        "--set",
        "timestep=2000",
        "--set",
        "klimaka=10",
        "--toggle",
        "forces",
        "--toggle=foucault",
        "--toggle",
        "curvature",
        "--press",
        "start",
        "--press",
        "stop",
        "--press",
        "step",
        "--press",
        "continue",
        "--press",
        "graph",
        "--tick",
        "0",
        "--tick=25",
        "--run",
        "--probe",
        "-12.5,1e1",
        "--save-png",
        "a.png",
        "--save-graph",
        "b.png",
        "--save-csv=c.csv",
        "--save-quantities",
        "q.csv",
        "--print-state",
        "--headless",
        "--screen-height",
        "600",
        "--language=el",
    });
    // The ASSERT stops here and prints the parser's message, since comparing the actions of a
    // failed parse would tell nothing.
    ASSERT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Run) << parsed.error.toStdString();

    CommandLine expected;
    expected.headless = true;
    expected.screenHeight = 600;
    expected.language = *languageNamed("el");
    expected.actions = {
        SetBar {Bar::STAKENTR, -100},
        SetBar {Bar::MAGNHTIO, 20},
        SetBar {Bar::ARXIVX, -200},
        SetBar {Bar::VIMAXRO, 2000},
        SetBar {Bar::klimaka, 10},
        ToggleBox {Box::MERIKESDYN},
        ToggleBox {Box::eidiki},
        ToggleBox {Box::KAMPYLOTHTA},
        PressCommand {Command::Command1},
        PressCommand {Command::Command2},
        PressCommand {Command::Command3},
        PressCommand {Command::Command4},
        PressCommand {Command::Command5},
        Tick {0},
        Tick {25},
        RunUntilStopped {},
        Probe {-12.5f, 10.0f},
        SaveMainPicture {"a.png"},
        SaveGraphPicture {"b.png"},
        SaveTrack {"c.csv"},
        SaveQuantities {"q.csv"},
        PrintState {},
    };
    EXPECT_EQ(parsed.commandLine, expected);

    // No arguments at all: run with every default and no actions.
    EXPECT_EQ(parse({}).outcome, ParsedCommandLine::Outcome::Run);
    EXPECT_EQ(parse({}).commandLine, CommandLine {});
}

TEST(CommandLineParser, RejectsBadInputWithOneLineNamingTheArgumentAndWhatIsAccepted)
{
    // Each case lists substrings the message must contain, such as the argument as typed and the
    // accepted names or range. 99999999999 is beyond an int, 1e39 is beyond the float range, and
    // "-" may be the target of only one output to standard output.
    const struct
    {
        QStringList arguments;
        QStringList mentions; // what the message must name
    } cases[] = {
        {{"--frobnicate"}, {"'--frobnicate'", "--help"}},
        {{"start"}, {"'start'"}},
        {{"--press", "go"}, {"--press go", "start, stop, step, continue, graph"}},
        {{"--toggle", "light"}, {"--toggle light", "forces, foucault, curvature"}},
        {{"--set", "gravity=3"}, {"--set gravity=3", "STAKENTR (spring)", "klimaka (scale)"}},
        {{"--set", "ARXIVX=-201"}, {"--set ARXIVX=-201", "-200 to 200"}},
        {{"--set", "field=2.5"}, {"'2.5'", "whole number", "-100 to 100"}},
        {{"--set", "field=99999999999"}, {"whole number", "-100 to 100"}},
        {{"--set", "field"}, {"--set field", "NAME=VALUE"}},
        {{"--set"}, {"--set", "missing"}},
        {{"--set", "--run"}, {"--set", "missing"}},
        {{"--tick", "-1"}, {"--tick -1", "0 to 1000000"}},
        {{"--run", "--sample", "1001"}, {"--sample 1001", "1 to 1000"}},
        {{"--sample", "5"}, {"--sample 5", "--run"}},
        {{"--probe", "10;20"}, {"--probe 10;20", "X,Y"}},
        {{"--probe", "1e39,0"}, {"finite"}},
        {{"--save-csv="}, {"--save-csv", "missing"}},
        {{"--save-graph", "g.png", "--press", "graph"}, {"--save-graph g.png", "--press graph"}},
        {{"--run=3"}, {"--run=3", "no value"}},
        {{"--screen-height", "50"}, {"--screen-height 50", "200 to 4320"}},
        {{"--language", "fr"}, {"--language fr", "en, el or default"}},
        {{"--save-png", "-", "--save-csv=-"}, {"--save-csv -", "--save-png -", "only one"}},
        {{"--save-png", "-", "--print-state"}, {"--print-state", "standard output"}},
        {{"--print-state", "--save-png", "-"}, {"--save-png -", "--print-state"}},
        {{"--save-csv", "-", "--save-quantities=-"},
            {"--save-quantities -", "--save-csv -", "only one"}},
    };
    // Valid arguments come first, so the error must come from the case's own arguments.
    for (const auto &c : cases) {
        // The bad argument comes last: nothing before it may have been taken as valid.
        const ParsedCommandLine parsed = parse(
            QStringList {"--headless", "--press", "start", "--save-csv", "x.csv"} + c.arguments);
        // Names the failing case's arguments in any failure below.
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        EXPECT_EQ(parsed.outcome, ParsedCommandLine::Outcome::Error);
        EXPECT_TRUE(parsed.error.startsWith("kentrikh: ")) << parsed.error.toStdString();
        EXPECT_FALSE(parsed.error.contains('\n'));
        for (const QString &mention : c.mentions)
            EXPECT_TRUE(parsed.error.contains(mention)) << parsed.error.toStdString();
    }
}

TEST(CommandLineParser, ShortFormsAndAHelpThatFitsEightyColumns)
{
    EXPECT_EQ(parse({"-h"}).outcome, ParsedCommandLine::Outcome::Help);
    // -v answers with Version even though a bad argument follows it.
    EXPECT_EQ(parse({"--set", "spring=+5", "-v", "--frobnicate"}).outcome,
        ParsedCommandLine::Outcome::Version);
    // A short form takes no value, so "-h=1" is an error.
    EXPECT_EQ(parse({"-h=1"}).outcome, ParsedCommandLine::Outcome::Error);
    for (const QString &line : usageText().split('\n'))
        EXPECT_LE(line.size(), 80) << line.toStdString();
    // The version text holds exactly one newline.
    EXPECT_EQ(versionText().count('\n'), 1);
}

double readBack(const QString &text)
{
    // from_chars reads without regard to locale; the whole text must be used up, so any trailing
    // characters fail the check.
    const QByteArray bytes = text.toLatin1();
    double value = 0;
    const auto [end, ec] = std::from_chars(bytes.constBegin(), bytes.constEnd(), value);
    EXPECT_TRUE(ec == std::errc() && end == bytes.constEnd()) << bytes.constData();
    return value;
}

TEST(Exports, NumbersAreShortAndReadBackExactly)
{
    EXPECT_EQ(roundTripNumber(70), "70");
    EXPECT_EQ(roundTripNumber(-35000), "-35000");
    EXPECT_EQ(roundTripNumber(500 * 0.0001 / 100), "0.0005");
    EXPECT_EQ(roundTripNumber(0.1), "0.1");

    // The values cover widened floats, the smallest denormal, the largest double, a number past
    // 1e21 and -0.0. The sign of -0.0 is checked apart, since -0.0 == 0.0.
    const double values[] = {double(0.1f), double(69.9956283569336f), 1.0 / 3, -2.5e-300, 4.9e-324,
        1.7976931348623157e308, 1e21, 1e-7, 123456789012345678.0, -0.0};
    for (const double value : values) {
        const QString text = roundTripNumber(value);
        EXPECT_EQ(readBack(text), value) << text.toStdString();
        EXPECT_EQ(std::signbit(readBack(text)), std::signbit(value));
        EXPECT_LE(text.size(), 25) << text.toStdString();
    }
}

TEST(Exports, TrackCsvHasAHeaderAndEverySampleWithEmptyFieldsForWhatWasNeverRecorded)
{
    // Only these cells are stored. Cells never stored must export as empty fields, unlike a stored
    // 0 such as x of sample 0, which shows as "0".
    TrackRecord track;
    track.TrackX.store(0, 0);
    track.TrackY.store(0, 70);
    track.TrackX.store(1, 0.25);
    track.TrackCentreY.store(1, -1.5);
    track.TrackVY.store(1000, 12);

    const QList<QByteArray> lines = trackCsv(track).split('\n');
    // The header, then line i + 1 for sample i, then the empty string after the final newline.
    // lines[TrackSize] being sample 1000 makes TrackSize 1001.
    ASSERT_EQ(lines.size(), 1 + TrackSize + 1); // the last line ends with a newline too
    EXPECT_EQ(lines[0],
        "sample,x,y,vx,vy,spring_fx,spring_fy,mag_fx,mag_fy,net_fx,net_fy,rho,centre_x,centre_y");
    EXPECT_EQ(lines[1], "0,0,70,,,,,,,,,,,");
    // centre_y is the last column, so sample 1's -1.5 ends its line after 12 empty fields.
    EXPECT_EQ(lines[2], "1,0.25,,,,,,,,,,,,-1.5");
    EXPECT_EQ(lines[3], "2,,,,,,,,,,,,,");
    EXPECT_EQ(lines[TrackSize], "1000,,,,12,,,,,,,,,");
    EXPECT_EQ(lines.last(), "");
}

TEST(Exports, StateReportListsTheStateInItsOrder)
{
    MainWindow window;
    window.Main({1080, 15, {}}, false);
    // Clicking eidiki turns FoucaultMode to True; every other value is the start state, and the
    // labels' numbers come formatted through localised.
    window.eidiki->click();
    EXPECT_EQ(stateReport(window),
        QStringLiteral("K=-500\nB=5\nDT=0.0005\nR0=70\nX=0\nY=70\nVX=0\nVY=0\nVX0=0\n"
                       "SampleIndex=0\nHasTrack=False\nShowForces=False\nFoucaultMode=True\n"
                       "CurvatureCircle=False\nTimer1.Enabled=True\nTimer1.Interval=0\n"
                       "KAMPYLOTHTA.Value=0\n"
                       "Label1=σταθερή = -500\nLabel2= Μαγνητικό = ")
            + localised("5.00") + QStringLiteral("\nLabel3= ΑΡΧΙΚΗ VX= ") + localised("0.00")
            + QStringLiteral("\nLabel4=Πολλ. χρόνου = ") + localised("5.00")
            + QStringLiteral("\nLabel5=Κλίμακα= 1\n"));
    // One click turns on both the flag and the box's value.
    window.KAMPYLOTHTA->click();
    EXPECT_TRUE(stateReport(window).contains("\nCurvatureCircle=True\n"));
    EXPECT_TRUE(stateReport(window).contains("\nKAMPYLOTHTA.Value=1\n"));
}

} // namespace
} // namespace kentrikh
