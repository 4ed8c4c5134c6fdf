#include "app/side_window.h"

#include "app/main_window.h"
#include "platform/screen_metrics.h"

#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>
#include <algorithm>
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

qint64 areaOf(QSize size)
{
    return qint64(size.width()) * size.height();
}

// The best place for a window of this size, and how much of the controls it covers there.
std::pair<QRect, qint64> placeOfSize(const QRect &available, const QRect &mainFrame,
    const QList<QRect> &controls, const QList<QRect> &others, QSize size)
{
    const int w = size.width();
    const int h = size.height();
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
    const auto inside = [](int at, int length, int low, int high) {
        return std::clamp(at, low, high + 1 - length);
    };

    using Cost = std::tuple<qint64, qint64, bool, qint64, qint64>;
    Cost best {std::numeric_limits<qint64>::max(), 0, true, 0, 0};
    QRect place(available.topLeft(), size);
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
                place = r;
            }
        }
    return {place, std::get<0>(best)};
}

// The largest part of a window this large that the available area holds clear of every
// control: the empty rectangles that matter are bounded by the area's and the controls' edges.
QSize largestClearSize(const QRect &available, const QList<QRect> &controls, QSize size)
{
    QList<int> lefts = {available.left()};
    QList<int> rights = {available.right() + 1};
    QList<int> tops = {available.top()};
    QList<int> bottoms = {available.bottom() + 1};
    for (const QRect &c : controls) {
        lefts << c.right() + 1;
        rights << c.left();
        tops << c.bottom() + 1;
        bottoms << c.top();
    }
    QSize best(0, 0);
    for (const int left : lefts)
        for (const int right : rights)
            for (const int top : tops)
                for (const int bottom : bottoms) {
                    const QRect clear(QPoint(left, top), QPoint(right - 1, bottom - 1));
                    const QSize shown = clear.size().boundedTo(size);
                    if (!clear.isValid() || !available.contains(clear)
                        || areaOf(shown) <= areaOf(best))
                        continue;
                    if (std::none_of(controls.begin(), controls.end(),
                            [&](const QRect &c) { return c.intersects(clear); }))
                        best = shown;
                }
    return best;
}

} // namespace

QRect sideWindowPlace(const QRect &available, const QRect &mainFrame, const QList<QRect> &controls,
    const QList<QRect> &others, QSize outer)
{
    const QSize size = outer.boundedTo(available.size());
    const auto [place, onControls] = placeOfSize(available, mainFrame, controls, others, size);
    if (onControls == 0)
        return place;
    const QSize smaller = largestClearSize(available, controls, size);
    if (smaller.width() * 3 < size.width() || smaller.height() * 3 < size.height())
        return place;
    return placeOfSize(available, mainFrame, controls, others, smaller).first;
}

SideWindow::SideWindow(MainWindow &main, std::optional<QPoint> &userPlace)
    : QWidget(&main, Qt::Tool)
    , m_main(main)
    , m_userPlace(userPlace)
    , m_contents(new QWidget)
{
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    // The keys go to the contents' controls, which the area scrolls into view.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(m_contents);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    m_contents->installEventFilter(this);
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

QSize SideWindow::fullSize() const
{
    return m_contents->sizeHint();
}

void SideWindow::place()
{
    const QSize full = fullSize();
    setMaximumSize(full);
    const QScreen *screen = m_main.screen();
    if (!screen) {
        resize(full);
        return;
    }
    m_placed = true;
    m_frame = frameMargins(*this);
    // Until the window manager frames this window, the frame it will get is the one it gave
    // the main window.
    const QMargins frame = m_frame.isNull() ? frameMargins(m_main) : m_frame;
    const QRect available = screen->availableGeometry();
    QSize size = full.boundedTo(available.size().shrunkBy(frame));
    if (m_userPlace) {
        m_placedAt = *m_userPlace;
    } else {
        const QRect outer = sideWindowPlace(available, m_main.frameGeometry(),
            m_main.controlFrames(), m_main.sideWindowFrames(this), full.grownBy(frame));
        m_placedAt = outer.topLeft();
        size = outer.size().shrunkBy(frame);
    }
    m_shrunk = size != full;
    resize(size);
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

bool SideWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Texts in another language, or a sample's readouts, change the contents' size.
    if (watched == m_contents && event->type() == QEvent::Resize) {
        setMaximumSize(m_contents->size());
        if (!m_shrunk)
            resize(m_contents->size());
    }
    return QWidget::eventFilter(watched, event);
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
