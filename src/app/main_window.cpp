#include "app/main_window.h"

#include "app/about_window.h"
#include "app/accessibility.h"
#include "app/focus_scroll_bar.h"
#include "app/insight_window.h"
#include "app/window_actions.h"
#include "app/wrapping_check_box.h"
#include "curvature_window/curvature_graph.h"
#include "curvature_window/curvature_window.h"
#include "platform/backing_image.h"
#include "platform/message_box.h"
#include "platform/number_format.h"
#include "platform/screen_metrics.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

namespace kentrikh {

namespace {

QScrollBar *makeScrollBar(QWidget *parent, Bar bar)
{
    const BarRange &range = control(bar).range;
    auto *scrollBar = new FocusScrollBar(parent);
    // Named first: a screen reader's view of the bar, made at its first change, knows it by
    // its name.
    scrollBar->setObjectName(QString::fromLatin1(control(bar).name));
    scrollBar->setRange(range.min, range.max);
    scrollBar->setSingleStep(range.smallChange);
    scrollBar->setPageStep(range.largeChange);
    scrollBar->setValue(range.value);
    // The value changes when a dragged thumb is released, at once for arrows and trough.
    scrollBar->setTracking(false);
    return scrollBar;
}

// A caption longer than its control, as some translations are, is set in a smaller font
// rather than cut off.
void fitCaption(QWidget *control, const QString &text, int margins)
{
    QFont font = control->parentWidget()->font();
    constexpr int SmallestPixels = 7;
    const int room = control->width() - margins;
    for (int pixels = QFontInfo(font).pixelSize();
         pixels > SmallestPixels && QFontMetrics(font).horizontalAdvance(text) > room;)
        font.setPixelSize(--pixels);
    control->setFont(font);
}

QRect toQRect(const PixelRect &r)
{
    return {r.x, r.y, r.width, r.height};
}

} // namespace

Margins toMargins(const QMargins &frame)
{
    return {frame.left(), frame.top(), frame.right(), frame.bottom()};
}

MainWindow::MainWindow()
    : m_controller(
        *this, m_timer,
        [this](PixelSize size, double twipsPerPixel) {
            auto surface = std::make_unique<ImageSurface>(
                QSize(size.width, size.height), twipsPerPixel, font(), m_devicePixelRatio);
            surface->setChangedHandler([this](const QRect &dirty) { pictureChanged(dirty); });
            return surface;
        },
        decimalPointOf())
    , m_picture(new AccessiblePicture(this))
{
    installMainWindowAccessibility();
    setObjectName(QStringLiteral("kentrikh"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    createControls();
    captionsChanged();
    m_timer.setTickHandler([this] { Timer1_Timer(); });
    m_frameTimer.setTimerType(Qt::PreciseTimer);
    connect(&m_frameTimer, &QTimer::timeout, this, [this] { paintPictureChanges(); });
    addWindowActions(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    for (int i = 0; i < CommandCount; ++i) {
        const auto command = Command(i);
        QPushButton *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(control(command).name));
        connect(
            button, &QPushButton::clicked, this, [this, command] { m_controller.click(command); });
        m_commands[std::size_t(i)] = button;
    }
    for (int i = 0; i < BoxCount; ++i) {
        const auto which = Box(i);
        auto *checkBox = new WrappingCheckBox(QString(), this);
        checkBox->setObjectName(QString::fromLatin1(control(which).name));
        // A box's handler runs on every change of its state, also one made from code.
        connect(checkBox, &QCheckBox::toggled, this,
            [this, which](bool checked) { m_controller.setBox(which, checked); });
        m_boxes[std::size_t(i)] = checkBox;
    }

    for (int i = 0; i < BarCount; ++i) {
        const auto which = Bar(i);
        QScrollBar *bar = makeScrollBar(this, which);
        connect(bar, &QScrollBar::valueChanged, this,
            [this, which](int value) { m_controller.setBar(which, value); });
        m_bars[std::size_t(i)] = bar;
    }
    for (int i = 0; i < LabelCount; ++i) {
        QLabel *label = new QLabel(QStringLiteral("Label%1").arg(i + 1), this);
        label->setFocusPolicy(Qt::NoFocus);
        m_labels[std::size_t(i)] = label;
    }

    // Focus order as designed; the labels between take no focus.
    for (std::size_t i = 1; i < Controls.size(); ++i)
        setTabOrder(widget(Controls[i - 1]), widget(Controls[i]));
}

void MainWindow::setLanguage(Language language)
{
    kentrikh::setLanguage(language);
    m_controller.relabel();
}

void MainWindow::captionsChanged()
{
    setWindowTitle(QString::fromStdString(windowCaption()));
    for (int i = 0; i < CommandCount; ++i)
        command(Command(i))->setText(QString::fromStdString(control(Command(i)).caption.text()));
    for (int i = 0; i < BoxCount; ++i)
        box(Box(i))->setText(QString::fromStdString(control(Box(i)).caption.text()));
    fitCaptions();
    nameForScreenReaders(*this);
    if (m_curvatureWindow)
        m_curvatureWindow->relabel();
    if (m_insightWindow)
        m_insightWindow->relabel();
    if (m_aboutWindow)
        m_aboutWindow->relabel();
}

void MainWindow::showAbout()
{
    if (!m_aboutWindow)
        m_aboutWindow = std::make_unique<AboutWindow>(*this);
    m_aboutWindow->show();
    m_aboutWindow->raise();
    m_aboutWindow->activateWindow();
}

QPushButton *MainWindow::command(Command command) const
{
    return m_commands[std::size_t(command)];
}

QCheckBox *MainWindow::box(Box box) const
{
    return m_boxes[std::size_t(box)];
}

QScrollBar *MainWindow::bar(Bar bar) const
{
    return m_bars[std::size_t(bar)];
}

QWidget *MainWindow::widget(const Control &control) const
{
    switch (control.kind) {
    case ControlKind::Command:
        return command(Command(control.index));
    case ControlKind::Box:
        return box(Box(control.index));
    case ControlKind::Bar:
        break;
    }
    return bar(Bar(control.index));
}

void MainWindow::Main(const ScreenLayout &screen, bool show)
{
    // A window on the screen draws at the screen's pixels; pictures for files stay at one
    // pixel a pixel, whatever the screen.
    m_devicePixelRatio = show ? devicePixelRatioF() : 1;
    m_controller.layOut(screen);
    placeControls();
    // The control first in the focus order has the focus when the window opens.
    widget(Controls.front())->setFocus();
    if (show)
        QWidget::show();
    m_controller.start();
}

void MainWindow::placeControls()
{
    const WindowLayout &layout = m_controller.layout();
    for (int i = 0; i < CommandCount; ++i)
        command(Command(i))->setGeometry(toQRect(layout.commands[std::size_t(i)]));
    for (int i = 0; i < BoxCount; ++i)
        box(Box(i))->setGeometry(toQRect(layout.boxes[std::size_t(i)]));
    move(0, 0);
    resize(layout.client.width, layout.client.height);
    for (int i = 0; i < BarCount; ++i)
        bar(Bar(i))->setGeometry(toQRect(layout.bars[std::size_t(i)]));
    for (int i = 0; i < LabelCount; ++i)
        m_labels[std::size_t(i)]->setGeometry(toQRect(layout.labels[std::size_t(i)]));
    fitCaptions();
}

void MainWindow::fitCaptions()
{
    const int buttonMargins = 2 * style()->pixelMetric(QStyle::PM_ButtonMargin);
    for (int i = 0; i < CommandCount; ++i)
        fitCaption(command(Command(i)), command(Command(i))->text(), buttonMargins);
    for (QLabel *label : m_labels)
        fitCaption(label, label->text(), 0);
}

void MainWindow::fitFrame()
{
    if (!isPlaceable(*this))
        return;
    if (m_controller.fitFrame(toMargins(frameMargins(*this))))
        placeControls();
}

void MainWindow::showEvent(QShowEvent *)
{
    fitFrame();
}

void MainWindow::moveEvent(QMoveEvent *)
{
    fitFrame();
}

void MainWindow::resizeEvent(QResizeEvent *)
{
    fitFrame();
}

void MainWindow::showMessage(const std::string &text)
{
    kentrikh::showMessage(QString::fromStdString(text));
}

void MainWindow::boxChanged(Box which, bool checked)
{
    const QSignalBlocker quiet(box(which));
    box(which)->setChecked(checked);
}

void MainWindow::labelChanged(int label, const std::string &text)
{
    QLabel *shown = m_labels[std::size_t(label - 1)];
    shown->setText(QString::fromStdString(text));
    fitCaption(shown, shown->text(), 0);
}

void MainWindow::pictureDescribed(const std::string &description)
{
    m_picture->setDescription(QString::fromStdString(description));
}

void MainWindow::showCurvatureGraph(double sideTwips, const GraphDrawing &draw)
{
    ShowCurvatureGraph(m_curvatureWindow, sideTwips, m_controller.screen().twipsPerPixel, draw);
}

void MainWindow::setInsightOpen(bool open)
{
    if (open == bool(m_insightWindow))
        return;
    if (!open) {
        // The window shows the view's pictures: it goes first.
        m_insightWindow.reset();
        m_controller.closeInsight();
        return;
    }
    const auto picture = [this](int side) {
        return std::make_unique<ImageSurface>(
            QSize(side, side), m_controller.screen().twipsPerPixel, font(), m_devicePixelRatio);
    };
    m_controller.openInsight(picture(InsightView::OrbitSide), picture(InsightView::MapSide));
    m_insightWindow = std::make_unique<InsightWindow>(*this, *m_controller.insight());
    if (isVisible()) {
        m_insightWindow->place();
        m_insightWindow->show();
    }
}

void MainWindow::insightChanged()
{
    if (m_insightWindow)
        m_insightWindow->textsChanged();
}

void MainWindow::pictureChanged(const QRect &dirty)
{
    if (!isVisible())
        return;
    m_pictureChanges |= dirty;
    // The first change after a quiet spell shows at once, the others a frame later.
    if (!m_frameTimer.isActive()) {
        paintPictureChanges();
        const qreal refreshRate = screen() ? screen()->refreshRate() : 0;
        m_frameTimer.start(qBound(4, qRound(1000 / (refreshRate > 0 ? refreshRate : 60)), 100));
    }
}

void MainWindow::paintPictureChanges()
{
    if (m_pictureChanges.isEmpty()) {
        m_frameTimer.stop();
        return;
    }
    update(m_pictureChanges);
    m_pictureChanges = QRect();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    paintBackingImage(painter, event->rect(), surface().image());
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // Labels and the margins of check boxes pass presses on; those are not on the window.
    if (childAt(event->position().toPoint()))
        return;
    const QPointF at = event->position();
    m_controller.pressAt(at.x(), at.y());
}

} // namespace kentrikh
