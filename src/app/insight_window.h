#pragma once

// The insight view on the desktop: a top-level window "Insight" with the Larmor-frame orbit
// beside the regime map and the readouts below them. The pictures and texts are the
// controller's view; the window shows them and turns a press on the map, or the arrow keys
// while the map has the focus, into moves of the STAKENTR and MAGNHTIO scroll bars.

#include "app/accessibility.h"
#include "app/side_window.h"
#include "platform/frame_pacer.h"

#include <QLabel>
#include <QWidget>
#include <memory>

namespace kentrikh {

class ImageSurface;
class InsightView;
class MainWindow;

// A widget that shows a picture it does not own, at most once a display frame.
class SurfaceView : public QWidget
{
public:
    SurfaceView(QWidget *parent, ImageSurface &surface);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ImageSurface &m_surface;
    FramePacer m_pacer;
};

class InsightWindow : public SideWindow
{
public:
    // The view must be open on the main window's controller while this window exists;
    // userPlace as SideWindow takes it.
    InsightWindow(MainWindow &main, InsightView &view, std::optional<QPoint> &userPlace);

    // Every text in the language now chosen.
    void relabel();
    // The whole window as it shows now, texts brought up to date first.
    QImage picture();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void writeTexts() override;
    void chooseSetting(int stakentr, int magnhtio);
    void announceSetting();

    InsightView &m_view;
    SurfaceView *m_orbit;
    SurfaceView *m_map;
    QLabel *m_frameCaption;
    QLabel *m_mapCaption;
    QLabel *m_readouts;
    std::unique_ptr<AnnouncementPacer> m_announcements;
};

} // namespace kentrikh
