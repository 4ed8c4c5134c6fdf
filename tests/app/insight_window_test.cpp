#include "app/exports.h"
#include "app/insight_window.h"
#include "app/main_window.h"
#include "insight/insight_view.h"
#include "platform/message_box.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

namespace kentrikh {
namespace {

// A press on the regime map, or an arrow key on it, is the same as moving the two scroll
// bars: the same state and the same picture, the run started afresh on both.
TEST(InsightWindow, TheMapMovesTheScrollBars)
{
    MessageRecorder messages;
    MainWindow viaMap;
    MainWindow viaBars;
    for (MainWindow *w : {&viaMap, &viaBars}) {
        w->Main({1080, 15, {}}, false);
        QTest::mouseClick(w->Command1, Qt::LeftButton);
        for (int i = 0; i < 300; ++i)
            w->Timer1_Timer();
    }
    viaMap.setInsightOpen(true);
    QWidget *map = viaMap.insightWindow()->findChild<QWidget *>(QStringLiteral("regimeMap"));
    ASSERT_NE(map, nullptr);
    const PixelRect cell = InsightView::cellOf(12, 40);
    QTest::mousePress(map, Qt::LeftButton, {}, QPoint(cell.x + 1, cell.y + 1));
    QTest::keyClick(map, Qt::Key_Down);
    viaBars.STAKENTR->setValue(12);
    viaBars.MAGNHTIO->setValue(40);
    viaBars.MAGNHTIO->setValue(39);
    EXPECT_EQ(stateReport(viaMap), stateReport(viaBars));
    EXPECT_TRUE(viaMap.surface().image() == viaBars.surface().image());

    // Closing the view leaves the window as it was.
    const QString state = stateReport(viaMap);
    viaMap.setInsightOpen(false);
    EXPECT_EQ(viaMap.insightWindow(), nullptr);
    EXPECT_EQ(stateReport(viaMap), state);
}

} // namespace
} // namespace kentrikh
