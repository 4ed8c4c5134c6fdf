/*
 * Builds the curvature window and its picture box in pixels from sizes given in twips, rounding
 * each length by the twips-per-pixel factor. The picture box paints from an ImageSurface it owns;
 * the surface's change handler asks Qt to repaint only the changed rectangle, and the surface is
 * resized whenever the box is. The window remembers the outer rectangle it was last given. On
 * every move or resize it places itself again if the platform's frame margins now differ from
 * those it last subtracted. A close only sets the flag that wasClosed reports.
 */
#include "curvature_window/curvature_window.h"

#include "curvature/graph_drawing.h"
#include "platform/backing_image.h"
#include "platform/screen_metrics.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

namespace kentrikh {

namespace {

int toPixels(double twips, double twipsPerPixel)
{
    // Rounds to the nearest pixel: at 15 twips per pixel, 7500 twips gives 500 pixels and 7 twips
    // gives 0.
    return qRound(twips / twipsPerPixel);
}

QSize toPixels(int widthTwips, int heightTwips, double twipsPerPixel)
{
    return {toPixels(widthTwips, twipsPerPixel), toPixels(heightTwips, twipsPerPixel)};
}

} // namespace

PictureBox::PictureBox(QWidget *parent, double twipsPerPixel)
    : QWidget(parent)
    , m_surface(toPixels(GraphPictureWidthTwips, GraphPictureHeightTwips, twipsPerPixel),
          twipsPerPixel, font(), devicePixelRatioF())
{
    // The backing image covers the whole widget, so Qt need not clear the background before each
    // paint.
    setAttribute(Qt::WA_OpaquePaintEvent);
    resize(m_surface.pixelSize());
    m_surface.setChangedHandler([this](const QRect &dirty) { update(dirty); });
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintBackingImage(painter, event->rect(), m_surface.image());
}

void PictureBox::resizeEvent(QResizeEvent *)
{
    m_surface.resize(size());
}

CurvatureWindow::CurvatureWindow(double twipsPerPixel)
    : m_twipsPerPixel(twipsPerPixel)
{
    setObjectName(QStringLiteral("KAMPYLOTHTA"));
    relabel();
    resize(toPixels(GraphWindowWidthTwips, GraphWindowHeightTwips, twipsPerPixel));
    EIKONA = new PictureBox(this, twipsPerPixel);
    EIKONA->setObjectName(QStringLiteral("EIKONA"));
    // The window's one focus stop, so that a screen reader reads the graph's description.
    EIKONA->setFocusPolicy(Qt::StrongFocus);
    // Called again now that EIKONA exists, since the first call could only set the caption.
    relabel();
    EIKONA->move(toPixels(GraphPictureLeftTwips, twipsPerPixel),
        toPixels(GraphPictureTopTwips, twipsPerPixel));
}

void CurvatureWindow::relabel()
{
    setWindowTitle(QString::fromStdString(graphWindowCaption()));
    if (EIKONA)
        EIKONA->setAccessibleName(uiQText("accessible", "The graph of the radius of curvature"));
}

void CurvatureWindow::setOuterGeometry(
    double leftTwips, double topTwips, double widthTwips, double heightTwips)
{
    m_outerTwips = QRectF(leftTwips, topTwips, widthTwips, heightTwips);
    // These margins are stored so that fitFrame can tell when the frame has changed since.
    const QMargins frame = m_frame = frameMargins(*this);
    const int width = toPixels(widthTwips, m_twipsPerPixel);
    const int height = toPixels(heightTwips, m_twipsPerPixel);
    // The client area is the outer size less the frame, at least 1 pixel each way: 300 twips wide
    // at 15 twips per pixel with 4-pixel side frames gives 20 - 8 = 12 pixels.
    resize(std::max(1, width - frame.left() - frame.right()),
        std::max(1, height - frame.top() - frame.bottom()));
    // A top-level window's position is that of its frame.
    move(toPixels(leftTwips, m_twipsPerPixel), toPixels(topTwips, m_twipsPerPixel));
}

void CurvatureWindow::fitFrame()
{
    // Until the graph places it, the window is where the platform put it.
    if (m_outerTwips.isNull() || !isPlaceable(*this))
        return;
    // Placing again moves and resizes the window, which raises these events once more; m_frame
    // then equals the current margins, so the second call stops here.
    if (frameMargins(*this) != m_frame)
        setOuterGeometry(
            m_outerTwips.left(), m_outerTwips.top(), m_outerTwips.width(), m_outerTwips.height());
}

void CurvatureWindow::moveEvent(QMoveEvent *)
{
    fitFrame();
}

void CurvatureWindow::resizeEvent(QResizeEvent *)
{
    fitFrame();
}

void CurvatureWindow::closeEvent(QCloseEvent *event)
{
    m_closed = true;
    event->accept();
}

} // namespace kentrikh
