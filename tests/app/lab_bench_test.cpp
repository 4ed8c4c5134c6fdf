// The lab bench on the desktop: the timeline on the picture's keys and on the graphs
// window's slider, the graphs window and its export, where the windows beside the main
// window open.

#include "app/accessibility.h"
#include "app/command_line.h"
#include "app/graphs_window.h"
#include "app/insight_window.h"
#include "app/main_window.h"
#include "app/side_window.h"
#include "app/wrapping_check_box.h"
#include "graphs/graphs_view.h"
#include "platform/message_box.h"
#include "platform/number_format.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace kentrikh {
namespace {

// Drives a run to its end without waiting on a real timer: START is clicked, then Timer1_Timer is
// called MaxRunTicks times by hand. The tests below need this whole run before the timeline, the
// keep button or the graphs' slider respond.
void wholeRun(MainWindow &w)
{
    QTest::mouseClick(w.Command1, Qt::LeftButton);
    for (int i = 0; i < MaxRunTicks; ++i)
        w.Timer1_Timer();
}

TEST(LabBench, ThePictureAfterCommand5TakesTheTimelineKeysAndPacesItsAnnouncements)
{
    MessageRecorder messages;
    MainWindow w;
    w.Main({1080, 15, {}}, true);
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    w.Command5->setFocus();
    QTest::keyClick(w.Command5, Qt::Key_Tab);
    ASSERT_TRUE(w.hasFocus());
    // Before any whole run there is no timeline to move, so Left leaves the sample at 0.
    QTest::keyClick(&w, Qt::Key_Left);
    EXPECT_EQ(w.controller().timelineSample(), 0) << "no whole run yet";

    wholeRun(w);
    // START took the focus.
    w.setFocus();
    // After the whole run the timeline stands at its end, 1000. Traced: Left gives 999, PageUp
    // steps 10 back to 989, PageDown returns to 999, Right reaches 1000 and a second Right stays
    // there. Home gives 1, Left stays at 1, PageDown gives 11 and End gives 1000. So the range is
    // 1 to 1000 with a page of 10.
    const struct
    {
        Qt::Key key;
        int sample;
    } presses[] = {{Qt::Key_Left, 999}, {Qt::Key_PageUp, 989}, {Qt::Key_PageDown, 999},
        {Qt::Key_Right, 1000}, {Qt::Key_Right, 1000}, {Qt::Key_Home, 1}, {Qt::Key_Left, 1},
        {Qt::Key_PageDown, 11}, {Qt::Key_End, 1000}};
    for (const auto &press : presses) {
        QTest::keyClick(&w, press.key);
        EXPECT_EQ(w.controller().timelineSample(), press.sample) << QTest::toString(press.key);
    }
    // The description follows every move; what is said of it is paced.
    EXPECT_TRUE(w.accessiblePicture()->description().contains(QStringLiteral("1000")))
        << w.accessiblePicture()->description().toStdString();
    // The pacer's timer is found by its object name; being active means a pacing period is running
    // after the moves above.
    auto *announcements = w.findChild<QTimer *>(QStringLiteral("announcements"));
    ASSERT_TRUE(announcements);
    EXPECT_TRUE(announcements->isActive());

    // A key a control lets pass is not the picture's.
    w.Command1->setFocus();
    // Home on a focused button is that button's key, so the timeline keeps 1000.
    QTest::keyClick(w.Command1, Qt::Key_Home);
    EXPECT_EQ(w.controller().timelineSample(), 1000);
}

TEST(LabBench, AnnouncementsAreTheFirstAtOnceThenOneAPeriodAndAlwaysTheLast)
{
    QObject owner;
    int said = 0;
    // The pacer creates its timer as a child of the owner, which is why the test can find it on
    // the owner by name.
    AnnouncementPacer pacer(&owner, [&said] { ++said; });
    auto *period = owner.findChild<QTimer *>(QStringLiteral("announcements"));
    ASSERT_TRUE(period);
    // As the single-shot timer runs out, without waiting for it.
    const auto periodOver = [period] {
        // Stopping before invoking timeout mimics a single-shot timer, which is no longer active
        // when its timeout is delivered.
        period->stop();
        QMetaObject::invokeMethod(period, "timeout");
    };
    // Five changes inside one period give one announcement at once; the other four fold into a
    // single one when the period ends, hence 1 then 2.
    for (int i = 0; i < 5; ++i)
        pacer.changed();
    EXPECT_EQ(said, 1);
    periodOver();
    EXPECT_EQ(said, 2);
    periodOver();
    EXPECT_EQ(said, 2) << "nothing changed in that period";
    pacer.changed();
    EXPECT_EQ(said, 3) << "after a quiet period, at once";
}

TEST(LabBench, CtrlGOpensTheGraphsWhoseSliderAndChoicesDriveTheController)
{
    MessageRecorder messages;
    MainWindow w;
    w.Main({1080, 15, {}}, true);
    QApplication::setActiveWindow(&w);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    GraphsWindow *graphs = w.graphsWindow();
    ASSERT_TRUE(graphs);
    // A second Ctrl+G must return the same window pointer.
    QTest::keyClick(&w, Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(w.graphsWindow(), graphs) << "raised, not made anew";

    auto *timeline = graphs->findChild<QSlider *>(QStringLiteral("timeline"));
    ASSERT_TRUE(timeline);
    EXPECT_FALSE(timeline->isEnabled());
    wholeRun(w);
    // The graphs window updates at its own pace, so posted events are delivered and a short wait
    // lets it enable the slider.
    QApplication::sendPostedEvents();
    QTest::qWait(20);
    EXPECT_TRUE(timeline->isEnabled());
    timeline->setValue(350);
    EXPECT_EQ(w.controller().timelineSample(), 350);

    // Strip 2 emptied: the strips close up.
    auto boxes = graphs->findChildren<QComboBox *>();
    ASSERT_GE(boxes.size(), 2);
    boxes[1]->setCurrentIndex(0);
    // setCurrentIndex alone does not emit QComboBox::activated, which only a user's choice sends,
    // so the test emits it by hand. The same holds for every combo box below.
    emit boxes[1]->activated(0);
    EXPECT_EQ(w.controller().graphChoice().strips,
        (std::vector<Quantity> {Quantity::Energy, Quantity::R}));
    auto *speed = graphs->findChild<QComboBox *>(QStringLiteral("speed"));
    speed->setCurrentIndex(2);
    emit speed->activated(2);
    EXPECT_EQ(w.controller().speed(), Speed::Sixteenth);
    // The sound: off, turned on by the space key, shown when turned off from elsewhere.
    auto *sound = graphs->findChild<QCheckBox *>(QStringLiteral("sound"));
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->isChecked());
    // 24 pixels is the least height asked of each of these controls.
    EXPECT_GE(sound->minimumHeight(), 24);
    QTest::keyClick(sound, Qt::Key_Space);
    EXPECT_TRUE(w.controller().soundOn());
    // The sound is turned off from the main window, not the check box; after a 40 ms wait the box
    // must show it.
    w.setSoundOn(false);
    QTest::qWait(40);
    EXPECT_FALSE(sound->isChecked());

    // Closing the window must also clear the controller's pointer to it.
    w.setGraphsOpen(false);
    EXPECT_EQ(w.controller().graphs(), nullptr);
}

TEST(LabBench, TheGraphsWindowChoosesTheIntegratorAndKeepsRunsFromTheKeyboard)
{
    MessageRecorder messages;
    MainWindow w;
    w.Main({1080, 15, {}}, true);
    w.setGraphsOpen(true);
    GraphsWindow *graphs = w.graphsWindow();
    ASSERT_TRUE(graphs);
    auto *integrator = graphs->findChild<QComboBox *>(QStringLiteral("integrator"));
    auto *keep = graphs->findChild<QPushButton *>(QStringLiteral("keep"));
    auto *clear = graphs->findChild<QPushButton *>(QStringLiteral("clearKept"));
    ASSERT_TRUE(integrator && keep && clear);
    EXPECT_FALSE(keep->isEnabled());
    // Each control needs an accessible name or description, must take Tab focus and must be at
    // least 24 pixels high.
    for (QWidget *control : {static_cast<QWidget *>(integrator), static_cast<QWidget *>(keep),
             static_cast<QWidget *>(clear)}) {
        EXPECT_FALSE(
            control->accessibleName().isEmpty() && control->accessibleDescription().isEmpty());
        EXPECT_NE(control->focusPolicy() & Qt::TabFocus, 0);
        EXPECT_GE(control->minimumHeight(), 24);
    }
    // The items carry the integrator enum as int data, so the item is looked up by that value.
    integrator->setCurrentIndex(integrator->findData(int(Integrator::Boris)));
    emit integrator->activated(integrator->currentIndex());
    EXPECT_EQ(w.controller().integrator(), Integrator::Boris);

    wholeRun(w);
    // The window writes its texts, and so its buttons' states, at its own pace.
    ASSERT_TRUE(QTest::qWaitFor([&] { return keep->isEnabled(); }));
    keep->setFocus();
    // Space on keep stores one run; once clear is enabled, Space on it empties the list.
    QTest::keyClick(keep, Qt::Key_Space);
    EXPECT_EQ(w.controller().keptRuns().size(), 1U);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clear->isEnabled(); }));
    QTest::keyClick(clear, Qt::Key_Space);
    EXPECT_TRUE(w.controller().keptRuns().empty());
}

// What --save-graphs writes is the graphs view drawn straight from the run's record.
TEST(LabBench, SavedGraphsAreTheViewDrawnFromTheRecord)
{
    // The temporary directory is the child's working directory, so the relative g.png lands there
    // and is removed with it.
    QTemporaryDir dir;
    QProcess cli;
    cli.setWorkingDirectory(dir.path());
    cli.start(QStringLiteral(KENTRIKH_PROGRAM),
        {"--headless", "--toggle", "foucault", "--graphs", "energy,angular_momentum", "--phase",
            "x,vx", "--press", "start", "--run", "--save-graphs", "g.png"});
    // Waits up to 120 s for the headless run to finish; a non-zero exit prints the child's stderr.
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QImage saved(dir.filePath("g.png"), "PNG");
    ASSERT_EQ(saved.size(), QSize(GraphsView::Width, GraphsView::Height));

    MessageRecorder messages;
    MainWindow w;
    w.Main({1080, 15, {}}, false);
    // The in-process run has to match the command line's, which passed --toggle foucault, so
    // eidiki is clicked before the run.
    w.eidiki->click();
    wholeRun(w);
    // A GraphsView of the saved size is drawn on its own ImageSurface, with the same strips and
    // phase axes as --graphs and --phase, at LastSample.
    GraphsView direct(
        std::make_unique<ImageSurface>(QSize(GraphsView::Width, GraphsView::Height), 15, w.font()),
        decimalPointOf());
    direct.choose({{Quantity::Energy, Quantity::AngularMomentum}, Quantity::X, Quantity::VX});
    direct.redraw(w.simulation(), LastSample);
    const QImage &drawn = static_cast<ImageSurface &>(direct.surface()).image();
    // The loaded PNG may come in another pixel format, so it is converted before comparing.
    EXPECT_TRUE(saved.convertToFormat(drawn.format()) == drawn);
}

// The insight and graphs windows, each as large as its contents, placed one after the other
// beside a main window framed as openbox frames it, on the screens of a classroom and on the
// smallest, where they must shrink to stay clear of the controls.
TEST(LabBench, WindowsBesideTheMainWindowCoverNoneOfItsControls)
{
    MessageRecorder messages;
    // Margins as openbox puts them round a window: 1 at the sides, 20 on top, 5 below.
    const QMargins frame(1, 20, 1, 5);
    for (const QSize screen :
        {QSize(1280, 1024), QSize(1366, 768), QSize(1920, 1080), QSize(800, 600)}) {
        SCOPED_TRACE(screen.width());
        MainWindow w;
        w.Main({screen.height(), 15, toMargins(frame)}, false);
        w.setInsightOpen(true);
        w.setGraphsOpen(true);
        // The main window's outer rectangle is its client size grown by the frame, at the screen's
        // origin.
        const QRect mainFrame(QPoint(0, 0), w.size().grownBy(frame));
        QList<QRect> controls;
        // Control rectangles come in client coordinates; shifting them by the frame's left and top
        // puts them in screen coordinates.
        for (const QRect &r : w.controlFrames())
            controls << r.translated(frame.left(), frame.top());
        QList<QRect> placed;
        // Each side window is placed with the rectangles already placed, so the second is laid out
        // after the first.
        for (SideWindow *side : {static_cast<SideWindow *>(w.insightWindow()),
                 static_cast<SideWindow *>(w.graphsWindow())}) {
            const QSize outer = side->fullSize().grownBy(frame);
            const QRect r
                = sideWindowPlace(QRect(QPoint(0, 0), screen), mainFrame, controls, placed, outer);
            EXPECT_TRUE(QRect(QPoint(0, 0), screen).contains(r));
            // On screens 1024, 768 and 1080 high each window keeps its outer size; on the
            // 600-pixel screen it must shrink.
            EXPECT_EQ(r.size() == outer, screen.height() > 600);
            for (const QRect &control : controls)
                EXPECT_FALSE(r.intersects(control)) << side->objectName().toStdString();
            placed << r;
        }
    }
}

TEST(LabBench, AWindowMovedByThePersonOpensAgainWhereTheyLeftIt)
{
    MessageRecorder messages;
    MainWindow w;
    w.Main({700, 15, {}}, true);
    w.setGraphsOpen(true);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w.graphsWindow()));
    const QPoint placed = w.graphsWindow()->pos();
    // The person drags the window by (-30, 17); closing and reopening it must restore exactly that
    // position.
    const QPoint moved = placed + QPoint(-30, 17);
    w.graphsWindow()->move(moved);
    w.setGraphsOpen(false);
    w.setGraphsOpen(true);
    EXPECT_EQ(w.graphsWindow()->pos(), moved);
}

} // namespace
} // namespace kentrikh
