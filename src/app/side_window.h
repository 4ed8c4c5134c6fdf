#pragma once

// A window that goes with the main window, as the insight view and the graphs do: a tool
// window of it, so that it stays in front of it; placed where it hides none of its controls;
// once the person has moved it, opened again where they left it, for as long as the program
// runs. Ctrl+G opens the graphs from it, and its texts follow their view at most once a
// display frame.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace kentrikh {

class MainWindow;

// The top left of a window's frame, outer large: right of the main window's frame where the
// available area leaves room, as high as it can go below the other windows there; else over
// the main window, as far to its bottom right as it covers none of the controls; else where
// it covers least of them and then of the other windows. Inside the available area wherever
// it fits there.
QPoint sideWindowPlace(const QRect &available, const QRect &mainFrame, const QList<QRect> &controls,
    const QList<QRect> &others, QSize outer);

class SideWindow : public QWidget
{
public:
    // userPlace: where the person last left a window of this kind, kept by the caller.
    SideWindow(MainWindow &main, std::optional<QPoint> &userPlace);
    ~SideWindow() override;

    // Where the person left it, else as sideWindowPlace() says, for the size it has now.
    void place();
    // Its view's texts changed: shown at most once a display frame.
    void textsChanged();

protected:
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
    bool m_placed = false;
    QMargins m_frame;
    QPoint m_placedAt;
    QTimer m_textTimer;
};

} // namespace kentrikh
