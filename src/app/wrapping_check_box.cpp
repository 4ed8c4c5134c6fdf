/*
 * Draws a check box whose caption wraps onto several lines instead of being cut off. It paints the
 * style's indicator, vertically centred at the left, and then the text word-wrapped into the area
 * right of the indicator and its spacing. A press anywhere on the widget toggles it.
 */
#include "app/wrapping_check_box.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace kentrikh {

WrappingCheckBox::WrappingCheckBox(const QString &text, QWidget *parent)
    : QCheckBox(text, parent)
{
}

// The caption's area is the widget's rectangle less the indicator's width and the style's label
// spacing on the left. Painting, the focus frame and anything sizing the text share it, so they
// all agree.
QRect WrappingCheckBox::textRect() const
{
    QStyleOptionButton option;
    initStyleOption(&option);
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, &option, this);
    const int spacing = style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, &option, this);
    return rect().adjusted(indicator + spacing, 0, 0, 0);
}

void WrappingCheckBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // The text is cleared so that the style draws only the box; the caption is drawn wrapped
    // below.
    option.text.clear();
    const int indicator = style()->pixelMetric(QStyle::PM_IndicatorHeight, &option, this);
    // A square of the indicator's height, centred vertically. For example, a 40-pixel-high widget
    // with a 13-pixel indicator puts it at y = 13.
    option.rect = QRect(0, (height() - indicator) / 2, indicator, indicator);
    painter.drawPrimitive(QStyle::PE_IndicatorCheckBox, option);
    painter.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    painter.drawText(textRect(), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap, text());
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = textRect();
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// The whole widget counts as the button, so a press on the wrapped text toggles the box as well as
// a press on the indicator.
bool WrappingCheckBox::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

} // namespace kentrikh
