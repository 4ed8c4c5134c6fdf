/*
 * Gathers a widget's dirty rectangles into one update per display frame. changed() unions them and
 * paints at once when the timer is idle, then starts a repeating timer. Each timeout flushes what
 * gathered, and the first empty one stops the timer.
 */
#include "platform/frame_pacer.h"

#include <QScreen>
#include <QWidget>

namespace kentrikh {

FramePacer::FramePacer(QWidget &widget)
    : m_widget(widget)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, &widget, [this] { paintChanges(); });
}

void FramePacer::changed(const QRect &dirty)
{
    if (!m_widget.isVisible())
        return;
    m_changes |= dirty;
    if (!m_timer.isActive()) {
        paintChanges();
        const QScreen *screen = m_widget.screen();
        const qreal refreshRate = screen ? screen->refreshRate() : 0;
        // For example, 144 Hz gives qRound(6.94) = 7 ms; an unknown rate counts as 60 Hz.
        m_timer.start(qBound(4, qRound(1000 / (refreshRate > 0 ? refreshRate : 60)), 100));
    }
}

void FramePacer::paintChanges()
{
    if (m_changes.isEmpty()) {
        m_timer.stop();
        return;
    }
    m_widget.update(m_changes);
    m_changes = QRect();
}

} // namespace kentrikh
