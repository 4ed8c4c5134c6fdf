#pragma once

// A window that goes with the main window, as the insight view and the graphs do: a tool
// window of it, so that it stays in front of it; placed where it hides none of its controls,
// smaller than its contents where the screen leaves no room for all of them, which then
// scroll; once the person has moved it, opened again where they left it, for as long as the
// program runs. Ctrl+G opens the graphs from it, and its texts follow their view at most once
// a display frame.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace kentrikh {

class MainWindow;

// A window's frame, outer large where that fits the available area: right of the main
// window's frame where the available area leaves room, as high as it can go below the other
// windows there; else over the main window, as far to its bottom right as it covers none of
// the controls. Where every place of that size covers a control, smaller, down to a third of
// each side, as large as it can be where it covers none; else where it covers least of them.
// Among equals, where it covers least of the other windows.
QRect sideWindowPlace(const QRect &available, const QRect &mainFrame, const QList<QRect> &controls,
    const QList<QRect> &others, QSize outer);

class SideWindow : public QWidget
{
public:
    // userPlace: where the person last left a window of this kind, kept by the caller.
    SideWindow(MainWindow &main, std::optional<QPoint> &userPlace);
    ~SideWindow() override;

    // Where the person left it, else as sideWindowPlace() says, for its contents' size.
    void place();
    // As large as all of its contents.
    QSize fullSize() const;
    // Its view's texts changed: shown at most once a display frame.
    void textsChanged();

protected:
    // What the window shows, at the size its layout fixes: the layout goes on this widget.
    QWidget *contents() const { return m_contents; }
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    // Every text brought up to date now.
    void showTexts();
    virtual void writeTexts() = 0;

    MainWindow &m_main;

private:
    // A window manager frames the window only after it is shown: placed again for the frame
    // it really has.
    void fitFrame();

    std::optional<QPoint> &m_userPlace;
    QWidget *m_contents;
    bool m_placed = false;
    // Placed smaller than its contents: it keeps that size when they change.
    bool m_shrunk = false;
    QMargins m_frame;
    QPoint m_placedAt;
    QTimer m_textTimer;
};

} // namespace kentrikh
