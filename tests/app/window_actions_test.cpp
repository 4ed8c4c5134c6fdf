/*
 * Drives the main window's and the graph window's keyboard actions and the F1 window, and checks
 * them against the headless command line and against the state taken before. The WindowActions
 * fixture shows the window off screen and swaps the save-file chooser for a lambda. The lambda
 * records each suggested path and answers from a queue; TearDown puts the previous chooser back.
 * The tests compare copies and saves byte for byte with files the command line wrote, check that a
 * failed write gives one message and leaves no file, and check that language and colour choices
 * come back exactly to the start.
 */
#include "app/about_window.h"
#include "app/command_line.h"
#include "app/exports.h"
#include "app/main_window.h"
#include "curvature_window/curvature_window.h"
#include "platform/file_dialog.h"
#include "platform/message_box.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace kentrikh {
namespace {

// Reads a whole file for comparing. An open failure is reported with the path, and the empty array
// returned then makes the comparison fail.
QByteArray contents(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

class WindowActions : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.Main({1080, 15, {}}, false);
        // WA_DontShowOnScreen lets show() make the window shown and activatable, so key clicks
        // reach it, without putting it on a screen.
        window.setAttribute(Qt::WA_DontShowOnScreen);
        window.show();
        QApplication::setActiveWindow(&window);
        // setSaveFileChooser returns the chooser it replaces, which is kept so TearDown can
        // restore it.
        m_previous = setSaveFileChooser(
            [this](QWidget *, const QString &, const QString &suggested, const QString &) {
                suggestions << suggested;
                // An empty queue answers with an empty string, which the code under test treats as
                // a cancelled dialog.
                return answers.isEmpty() ? QString() : answers.takeFirst();
            });
    }
    void TearDown() override { setSaveFileChooser(m_previous); }

    QString path(const QString &name) const { return dir.filePath(name); }

    QTemporaryDir dir;
    QStringList answers; // what the file dialog answers, in turn; empty: cancelled
    QStringList suggestions; // what it was asked with
    MessageRecorder messages;
    MainWindow window;

private:
    SaveFileChooser m_previous;
};

TEST_F(WindowActions, KeysCopyAndSaveWhatTheCommandLineWritesAndChangeNothing)
{
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    // The headless program makes the reference files: a whole run, then the graph, then the
    // picture, the graph and the CSV saved under the names compared below.
    cli.start(QStringLiteral(KENTRIKH_PROGRAM),
        {"--headless", "--press", "start", "--run", "--press", "graph", "--save-png", "cli.png",
            "--save-graph", "cli-graph.png", "--save-csv", "cli.csv"});
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

    // The same steps are repeated in process: START, MaxRunTicks ticks, then Command5 to open the
    // curvature graph.
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    for (int i = 0; i < MaxRunTicks; ++i)
        window.Timer1_Timer();
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    CurvatureWindow *graph = window.curvatureWindow();
    ASSERT_TRUE(graph);
    // The state report, picture and messages are taken before any key, so the end of the test can
    // show that the keys changed none of them.
    const QString state = stateReport(window);
    const QImage picture = window.surface().image();
    const QStringList shownMessages = messages.messages();

    QApplication::setActiveWindow(&window);
    QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(picture.format()), picture);
    // The answers are taken in order: the first by Ctrl+S for the picture, the second by
    // Ctrl+Shift+S for the CSV.
    answers = {path("main.png"), path("run.csv")};
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(contents(path("main.png")), contents(path("cli.png")));
    EXPECT_EQ(contents(path("run.csv")), contents(path("cli.csv")));
    // The second dialog starts where the first one saved.
    EXPECT_EQ(suggestions.value(1), path(DemoTrack));

    graph->setAttribute(Qt::WA_DontShowOnScreen);
    QApplication::setActiveWindow(graph);
    const QImage graphPicture = graph->EIKONA->surface().image();
    QTest::keyClick(graph, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(
        QGuiApplication::clipboard()->image().convertToFormat(graphPicture.format()), graphPicture);
    answers = {path("graph.png")};
    QTest::keyClick(graph, Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(contents(path("graph.png")), contents(path("cli-graph.png")));

    // F1 on the graph window opens the main window's about window.
    QTest::keyClick(graph, Qt::Key_F1);
    ASSERT_TRUE(window.aboutWindow());
    EXPECT_TRUE(window.aboutWindow()->isVisible());
    EXPECT_EQ(messages.messages(), shownMessages);
    EXPECT_EQ(stateReport(window), state);
    EXPECT_EQ(window.surface().image(), picture);
}

TEST_F(WindowActions, AFileThatCannotBeWrittenGetsAMessageAndLeavesNothing)
{
    const QStringList before = QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    // The first dialog is cancelled; the second names a file in a directory that does not exist.
    answers = {QString(), path("missing/x.png")};
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier); // cancelled
    EXPECT_EQ(messages.messages(), QStringList());
    QTest::keyClick(&window, Qt::Key_S, Qt::ControlModifier);
    ASSERT_EQ(messages.messages().size(), 1);
    EXPECT_TRUE(
        messages.messages()[0].startsWith(path("missing/x.png") + " was not saved: cannot write: "))
        << messages.messages()[0].toStdString();
    // The directory listing must be the same as before both attempts.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
}

TEST_F(WindowActions, TheLanguageChosenInTheF1WindowRelabelsInPlaceAndLeavesTheRun)
{
    QTest::mouseClick(window.Command1, Qt::LeftButton);
    for (int i = 0; i < 300; ++i)
        window.Timer1_Timer();
    QTest::mouseClick(window.Command5, Qt::LeftButton);
    const QString state = stateReport(window);
    const QImage picture = window.surface().image();
    // Drops report lines that start with Label, since only labels may differ after a language
    // change.
    const auto withoutLabels = [](const QString &report) {
        QStringList lines = report.split(QLatin1Char('\n'));
        lines.removeIf([](const QString &line) { return line.startsWith(QLatin1String("Label")); });
        return lines;
    };

    QTest::keyClick(&window, Qt::Key_F1);
    QComboBox *choice = window.aboutWindow()->languageChoice();
    // The program's own texts first, then each translation named in itself.
    QStringList entries;
    QStringList expected {QStringLiteral("the program's own")};
    for (int i = 0; i < choice->count(); ++i)
        entries << choice->itemText(i);
    for (const Language language : languages()) {
        if (language != Language::Default)
            expected << QString::fromUtf8(languageOwnName(language).data());
    }
    EXPECT_EQ(entries, expected);
    const auto choose = [&](Language language) {
        choice->setCurrentIndex(choice->findData(int(language)));
        emit choice->activated(choice->currentIndex());
    };
    // languageNamed returns an optional, dereferenced here because the test expects "el" and "en"
    // to exist.
    choose(*languageNamed("el"));
    EXPECT_EQ(window.Command1->text(), QStringLiteral("ΕΝΑΡΞΗ"));
    EXPECT_EQ(window.Label1->text(), QStringLiteral("σταθερά K = -500"));
    EXPECT_EQ(
        window.curvatureWindow()->windowTitle(), QStringLiteral("ΚΑΜΠΥΛΟΤΗΤΑ ΩΣ ΠΡΟΣ ΤΟΝ ΧΡΟΝΟ"));
    EXPECT_EQ(withoutLabels(stateReport(window)), withoutLabels(state));
    EXPECT_EQ(window.surface().image(), picture);

    choose(*languageNamed("en"));
    // Going through English and back to the program's own texts must give the starting report and
    // picture exactly.
    choose(Language::Default);
    EXPECT_EQ(stateReport(window), state);
    EXPECT_EQ(window.surface().image(), picture);
}

TEST_F(WindowActions, TheColoursChosenInTheF1WindowRecolourTheStartAndTheDesignedComeBack)
{
    // The colour profiles change the application font (15 pixels for Projector, 11 for Default),
    // so the font is saved and restored at the end for the tests after this one.
    const QFont font = QApplication::font();
    const QImage picture = window.surface().image();
    QTest::keyClick(&window, Qt::Key_F1);
    QComboBox *choice = window.aboutWindow()->coloursChoice();
    EXPECT_EQ(choice->currentText(), QStringLiteral("the designed colours"));
    const auto choose = [&](ColourProfile profile) {
        choice->setCurrentIndex(choice->findData(int(profile)));
        emit choice->activated(choice->currentIndex());
    };
    choose(ColourProfile::Projector);
    EXPECT_NE(window.surface().image(), picture);
    EXPECT_EQ(QApplication::font().pixelSize(), 15);
    choose(ColourProfile::Default);
    EXPECT_EQ(window.surface().image(), picture);
    EXPECT_EQ(QApplication::font().pixelSize(), 11);
    QApplication::setFont(font);
}

} // namespace
} // namespace kentrikh
