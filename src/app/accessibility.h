#pragma once

// The main window as a screen reader meets it. The widgets speak for themselves; beyond them
// the picture is an image of its own with a name and a description, the scroll bars are
// named for what they set and report the numbers their labels show, lists to choose from are
// read with their choice, and every control says what it does, in the language chosen.

#include "controls/controls.h"

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>

class QWidget;

namespace kentrikh {

class MainWindow;

// The picture a window paints on its client area, as a screen reader's image: a child of
// the window that covers the client area, focused while the window itself has the focus.
// Changes of its name and description are announced, and its description also as a
// message a screen reader speaks wherever the focus is.
class AccessiblePicture : public QObject
{
public:
    explicit AccessiblePicture(QWidget *window);

    QWidget *window() const;
    const QString &name() const { return m_name; }
    const QString &description() const { return m_description; }
    void setName(const QString &name);
    // announced false: the description is read when asked for, and announced later or never.
    void setDescription(const QString &description, bool announced = true);
    void announceDescription();
    // The window itself took the focus: so did the picture.
    void focused();

private:
    QString m_name;
    QString m_description;
};

// Announcements of something a repeating key changes: the first change at once, then at
// most one a period, the last change always, when its period is over. The period is a timer
// called "announcements", a child of the owner.
class AnnouncementPacer
{
public:
    static constexpr int PeriodMs = 1000;

    AnnouncementPacer(QObject *owner, std::function<void()> announce);

    void changed();

private:
    void periodOver();

    std::function<void()> m_announce;
    QTimer m_period;
    bool m_pending = false;
};

// The number a bar's label shows for a position of the bar (K = 500 where it stands at 50).
QString barNumberText(Bar bar, int position);

// A message a screen reader speaks wherever the focus is, from the window.
void announce(QWidget *window, const QString &text);

// Makes main windows, their pictures and their scroll bars known to the accessibility
// framework as described above; any number of calls, before the first window is shown.
void installMainWindowAccessibility();

// Every control's name and description, and the picture's name, in the current language.
void nameForScreenReaders(MainWindow &window);

} // namespace kentrikh
