// What a screen reader gets from the main window, asked the way the platform's bridge asks;
// the desktop test reads the rest over the accessibility bus.

#include "app/accessibility.h"
#include "app/main_window.h"
#include "platform/message_box.h"
#include "support/localised.h"

#include <QAccessible>
#include <QLabel>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace kentrikh {
namespace {

TEST(Accessibility, BarsTakeTheirLabelsNumbersAndNamesFollowTheLanguage)
{
    MessageRecorder messages;
    MainWindow window;
    window.Main({1080, 15, {}}, false);

    // A value between two positions goes to the nearest, as the label then shows it.
    QAccessibleInterface *timeStep = QAccessible::queryAccessibleInterface(window.VIMAXRO);
    timeStep->valueInterface()->setCurrentValue(7.3);
    EXPECT_EQ(window.VIMAXRO->value(), 730);
    EXPECT_EQ(timeStep->text(QAccessible::Value), localised("7.30"));
    EXPECT_EQ(timeStep->valueInterface()->minimumStepSize().toDouble(), 0.05);
    EXPECT_EQ(window.Label4->text(), QStringLiteral("Πολλ. χρόνου = ") + localised("7.30"));

    QAccessibleInterface *picture
        = QAccessible::queryAccessibleInterface(window.accessiblePicture());
    window.setLanguage(*languageNamed("el"));
    EXPECT_EQ(window.STAKENTR->accessibleName(), QStringLiteral("σταθερά ελατηρίου K"));
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Η τροχιά του σωματιδίου"));
    window.setLanguage(Language::Default);
    EXPECT_EQ(window.STAKENTR->accessibleName(), QStringLiteral("spring constant K"));
}

// A screen reader may ask for an announcement's text after the next one has come.
TEST(Accessibility, TheNewestAnnouncementsStayReadable)
{
    installMainWindowAccessibility();
    QWidget window;
    for (int i = 1; i <= 10; ++i)
        announce(&window, QString::number(i));
    QStringList readable;
    for (QObject *child : window.children()) {
        QAccessibleInterface *notification = QAccessible::queryAccessibleInterface(child);
        if (notification && notification->role() == QAccessible::Notification)
            readable << notification->text(QAccessible::Name);
    }
    EXPECT_EQ(readable, QStringList({"3", "4", "5", "6", "7", "8", "9", "10"}));
}

} // namespace
} // namespace kentrikh
