/*
 * Shows the insight view's two pictures and turns input on the regime map into moves of the main
 * window's STAKENTR and MAGNHTIO bars. SurfaceView paints an ImageSurface it borrows and hands
 * each changed area to a FramePacer. InsightWindow lays out the orbit, map, captions and readouts,
 * and fills its texts through relabel() and writeTexts(). It filters the map's mouse presses and
 * arrow keys; each setting they choose moves the bars, then reaches an AnnouncementPacer that
 * calls announceSetting() to speak K, B and the regime.
 */
#include "app/insight_window.h"

#include "app/main_window.h"
#include "insight/insight_view.h"
#include "platform/backing_image.h"
#include "platform/image_surface.h"
#include "platform/ui_text.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace kentrikh {

namespace {

ImageSurface &imageOf(BufferSurface &surface)
{
    // The static_cast takes every surface passed here to be an ImageSurface.
    return static_cast<ImageSurface &>(surface);
}

} // namespace

SurfaceView::SurfaceView(QWidget *parent, ImageSurface &surface)
    : QWidget(parent)
    , m_surface(surface)
    , m_pacer(*this)
{
    // paintEvent copies the image over the whole exposed area, so Qt need not clear the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFixedSize(surface.pixelSize());
    // Every area the surface reports as changed goes to the pacer, which decides when to repaint.
    surface.setChangedHandler([this](const QRect &dirty) { m_pacer.changed(dirty); });
}

void SurfaceView::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Only the event's rectangle is copied from the image.
    paintBackingImage(painter, event->rect(), m_surface.image());
}

InsightWindow::InsightWindow(MainWindow &main, InsightView &view, std::optional<QPoint> &userPlace)
    : SideWindow(main, userPlace)
    , m_view(view)
{
    setObjectName(QStringLiteral("Insight"));
    m_orbit = new SurfaceView(this, imageOf(view.orbit()));
    m_orbit->setObjectName(QStringLiteral("orbit"));
    m_map = new SurfaceView(this, imageOf(view.map()));
    m_map->setObjectName(QStringLiteral("regimeMap"));
    // StrongFocus lets Tab and a click give the map the focus, so the arrow keys reach the event
    // filter below.
    m_map->setFocusPolicy(Qt::StrongFocus);
    m_map->setCursor(Qt::CrossCursor);
    m_map->installEventFilter(this);
    m_frameCaption = new QLabel(this);
    m_mapCaption = new QLabel(this);
    m_mapCaption->setWordWrap(true);
    m_readouts = new QLabel(this);
    m_readouts->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // As high as the readouts of a sample, so that the window keeps its size when they come.
    m_readouts->setMinimumHeight(m_readouts->fontMetrics().lineSpacing() * 5);
    for (QLabel *label : {m_frameCaption, m_mapCaption, m_readouts})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto *grid = new QGridLayout(contents());
    grid->addWidget(m_frameCaption, 0, 0);
    grid->addWidget(m_mapCaption, 0, 1);
    grid->addWidget(m_orbit, 1, 0);
    grid->addWidget(m_map, 1, 1);
    grid->addWidget(m_readouts, 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    m_announcements = std::make_unique<AnnouncementPacer>(this, [this] { announceSetting(); });

    relabel();
}

void InsightWindow::relabel()
{
    setWindowTitle(uiQText("insight", "Insight"));
    m_orbit->setAccessibleName(uiQText("insight", "the orbit in the Larmor frame"));
    m_map->setAccessibleName(uiQText("insight", "regime map"));
    m_mapCaption->setText(QString::fromStdString(InsightView::mapCaption()));
    showTexts();
}

void InsightWindow::writeTexts()
{
    m_frameCaption->setText(QString::fromStdString(m_view.frameCaption()));
    QStringList lines;
    for (const std::string &line : m_view.readouts())
        lines << QString::fromStdString(line);
    m_readouts->setText(lines.join(QLatin1Char('\n')));
}

QImage InsightWindow::picture()
{
    // The texts are brought up to date and the window resized to fit them before the grab, so the
    // image matches what it would show.
    showTexts();
    adjustSize();
    return grab().toImage();
}

void InsightWindow::chooseSetting(int stakentr, int magnhtio)
{
    // As a person moving the two scroll bars: each runs its Change handler if it moves.
    m_main.bar(Bar::STAKENTR)->setValue(stakentr);
    m_main.bar(Bar::MAGNHTIO)->setValue(magnhtio);
    // The map shows the setting as a place; a screen reader says it, at the pace of a key
    // held down.
    m_announcements->changed();
}

void InsightWindow::announceSetting()
{
    announce(this,
        uiQText("insight", "K = %1, B = %2. %3",
            {barNumberText(Bar::STAKENTR, m_main.bar(Bar::STAKENTR)->value()).toStdString(),
                barNumberText(Bar::MAGNHTIO, m_main.bar(Bar::MAGNHTIO)->value()).toStdString(),
                m_view.regimeText()}));
}

bool InsightWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The filter watches only the map; anything else goes to SideWindow.
    if (watched != m_map)
        return SideWindow::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const QPointF at = static_cast<QMouseEvent *>(event)->position();
        // A press picks the setting under the pointer, and the event is consumed so the map
        // handles it no further.
        const auto [stakentr, magnhtio] = InsightView::settingAt(at.x(), at.y());
        chooseSetting(stakentr, magnhtio);
        return true;
    }
    if (event->type() == QEvent::KeyPress) {
        const int stakentr = m_main.bar(Bar::STAKENTR)->value();
        const int magnhtio = m_main.bar(Bar::MAGNHTIO)->value();
        // Each arrow steps one bar by one unit from its current value: left and right move
        // STAKENTR, up and down move MAGNHTIO. Other keys and events return false and reach the
        // map as usual.
        switch (static_cast<QKeyEvent *>(event)->key()) {
        case Qt::Key_Left:
            chooseSetting(stakentr - 1, magnhtio);
            return true;
        case Qt::Key_Right:
            chooseSetting(stakentr + 1, magnhtio);
            return true;
        case Qt::Key_Up:
            chooseSetting(stakentr, magnhtio + 1);
            return true;
        case Qt::Key_Down:
            chooseSetting(stakentr, magnhtio - 1);
            return true;
        default:
            break;
        }
    }
    return false;
}

void InsightWindow::closeEvent(QCloseEvent *event)
{
    // The window stays open here; the queued call makes setInsightOpen(false) run only after this
    // handler has returned.
    event->ignore();
    // Closing goes through the main window, which owns this one and the view.
    QMetaObject::invokeMethod(
        &m_main, [main = &m_main] { main->setInsightOpen(false); }, Qt::QueuedConnection);
}

} // namespace kentrikh
