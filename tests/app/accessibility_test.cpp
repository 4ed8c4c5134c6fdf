// What a screen reader gets from the main window, asked the way the platform's bridge asks
// it; the desktop test reads the same over the accessibility bus.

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

class Accessibility : public ::testing::Test
{
protected:
    void SetUp() override { window.Main({1080, 15, {}}, false); }

    MessageRecorder messages;
    MainWindow window;
};

TEST_F(Accessibility, BarsSpeakAndTakeTheNumbersTheirLabelsShow)
{
    QAccessibleInterface *timeStep = QAccessible::queryAccessibleInterface(window.VIMAXRO);
    ASSERT_NE(timeStep->valueInterface(), nullptr);
    timeStep->valueInterface()->setCurrentValue(7.3);
    EXPECT_EQ(window.VIMAXRO->value(), 730);
    EXPECT_EQ(timeStep->text(QAccessible::Value), localised("7.30"));
    EXPECT_EQ(window.Label4->text(), QStringLiteral("Πολλ. χρόνου = ") + localised("7.30"));

    QAccessibleValueInterface *spring
        = QAccessible::queryAccessibleInterface(window.STAKENTR)->valueInterface();
    EXPECT_EQ(spring->currentValue().toDouble(), -500);
    EXPECT_EQ(spring->minimumStepSize().toDouble(), 10);
}

TEST_F(Accessibility, NamesFollowTheLanguage)
{
    QAccessibleInterface *picture
        = QAccessible::queryAccessibleInterface(window.accessiblePicture());
    QAccessibleInterface *main = QAccessible::queryAccessibleInterface(&window);
    EXPECT_EQ(main->child(main->indexOfChild(picture)), picture);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);

    window.setLanguage(Language::Greek);
    EXPECT_EQ(window.STAKENTR->accessibleName(), QStringLiteral("σταθερά ελατηρίου K"));
    EXPECT_EQ(picture->text(QAccessible::Name), QStringLiteral("Η τροχιά του σωματιδίου"));
    window.setLanguage(Language::Default);
    EXPECT_EQ(window.STAKENTR->accessibleName(), QStringLiteral("spring constant K"));
}

} // namespace
} // namespace kentrikh
