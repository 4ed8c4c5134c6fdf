#pragma once

#include <QRect>
#include <QTimer>

class QWidget;

namespace kentrikh {

// The screen shows at most one picture a display frame: a widget's changes are gathered and
// painted together, the first after a quiet spell at once, the others a frame later.
class FramePacer
{
public:
    explicit FramePacer(QWidget &widget);

    void changed(const QRect &dirty);

private:
    void paintChanges();

    QWidget &m_widget;
    QRect m_changes;
    QTimer m_timer;
};

} // namespace kentrikh
