#include "app/side_window.h"

#include "app/main_window.h"
#include "platform/screen_metrics.h"

#include <QScreen>
#include <QShortcut>
#include <limits>
#include <tuple>

namespace kentrikh {

namespace {

qint64 covered(const QRect &r, const QList<QRect> &rects)
{
    qint64 area = 0;
    for (const QRect &other : rects) {
        const QRect common = r & other;
        area += qint64(common.width()) * common.height();
    }
    return area;
}

} // namespace

QPoint sideWindowPlace(const QRect &available, const QRect &mainFrame, const QList<QRect> &controls,
    const QList<QRect> &others, QSize outer)
{
    const int w = outer.width();
    const int h = outer.height();
    // Where a window's edge may meet another edge: the screen's, the main window's, each
    // control's and each other window's.
    QList<int> xs = {mainFrame.right() + 1, mainFrame.right() + 1 - w, available.left(),
        available.right() + 1 - w};
    QList<int> ys = {available.top(), mainFrame.bottom() + 1 - h, available.bottom() + 1 - h};
    for (const QList<QRect> *rects : {&controls, &others})
        for (const QRect &r : *rects) {
            xs << r.right() + 1 << r.left() - w;
            ys << r.bottom() + 1 << r.top() - h;
        }
    // A window larger than the screen starts at its top left.
    const auto inside = [](int at, int length, int low, int high) {
        return length > high - low + 1 ? low : std::clamp(at, low, high + 1 - length);
    };

    using Cost = std::tuple<qint64, qint64, bool, qint64, qint64>;
    Cost best {std::numeric_limits<qint64>::max(), 0, true, 0, 0};
    QPoint place = available.topLeft();
    for (const int x0 : xs)
        for (const int y0 : ys) {
            const int x = inside(x0, w, available.left(), available.right());
            const int y = inside(y0, h, available.top(), available.bottom());
            const QRect r(x, y, w, h);
            const bool overMain = r.intersects(mainFrame);
            // Beside the main window as high and as close as can be; over it as far to its
            // bottom right, away from the controls at its top and left.
            const Cost cost {covered(r, controls), covered(r, others), overMain,
                overMain ? -(qint64(x) + y) : y, overMain ? -qint64(y) : x};
            if (cost < best) {
                best = cost;
                place = {x, y};
            }
        }
    return place;
}

SideWindow::SideWindow(MainWindow &main, std::optional<QPoint> &userPlace)
    : QWidget(&main, Qt::Tool)
    , m_main(main)
    , m_userPlace(userPlace)
{
    auto *graphs = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), this);
    connect(graphs, &QShortcut::activated, this, [this] { m_main.showGraphs(); });
    m_textTimer.setSingleShot(true);
    connect(&m_textTimer, &QTimer::timeout, this, [this] { showTexts(); });
}

void SideWindow::textsChanged()
{
    if (!m_textTimer.isActive())
        m_textTimer.start(16);
}

void SideWindow::showTexts()
{
    m_textTimer.stop();
    writeTexts();
}

SideWindow::~SideWindow()
{
    if (m_placed && isVisible() && pos() != m_placedAt)
        m_userPlace = pos();
}

void SideWindow::place()
{
    adjustSize();
    const QScreen *screen = m_main.screen();
    if (!screen)
        return;
    m_placed = true;
    m_frame = frameMargins(*this);
    if (m_userPlace) {
        m_placedAt = *m_userPlace;
    } else {
        // Until the window manager frames this window, the frame it will get is the one it
        // gave the main window.
        const QMargins frame = m_frame.isNull() ? frameMargins(m_main) : m_frame;
        m_placedAt = sideWindowPlace(screen->availableGeometry(), m_main.frameGeometry(),
            m_main.controlFrames(), m_main.sideWindowFrames(this), size().grownBy(frame));
    }
    // The position of a top-level window is that of its frame, as long as it is placed
    // before it is shown or after it has been framed.
    move(m_placedAt);
}

void SideWindow::fitFrame()
{
    if (!m_placed || !isPlaceable(*this) || frameMargins(*this) == m_frame)
        return;
    // Moved by the person before the frame came: left where they put it.
    if (pos() != m_placedAt)
        m_frame = frameMargins(*this);
    else
        place();
}

void SideWindow::moveEvent(QMoveEvent *)
{
    fitFrame();
}

void SideWindow::resizeEvent(QResizeEvent *)
{
    fitFrame();
}

} // namespace kentrikh
