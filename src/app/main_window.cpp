/*
 * Builds the main window's widgets from the control table: command buttons, check boxes, scroll
 * bars and five labels. Each widget forwards the user's changes to the controller, which calls
 * back through the overridden shell methods to update them. Main must follow construction: it sets
 * the pixel ratio, has the controller lay out, places the widgets and starts the controller. The
 * picture is painted from the controller's image surface, and the surface's changes go through the
 * frame pacer. Keys on the focused picture move the timeline, and their descriptions are paced
 * through a flag set only during those moves; the insight, graphs and about windows are owned here
 * and made on demand.
 */
#include "app/main_window.h"

#include "app/about_window.h"
#include "app/accessibility.h"
#include "app/focus_scroll_bar.h"
#include "app/graphs_window.h"
#include "app/insight_window.h"
#include "app/window_actions.h"
#include "app/wrapping_check_box.h"
#include "curvature_window/curvature_graph.h"
#include "curvature_window/curvature_window.h"
#include "platform/backing_image.h"
#include "platform/message_box.h"
#include "platform/number_format.h"
#include "platform/screen_metrics.h"
#include "platform/sound_player.h"
#include "platform/ui_text.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <cstdio>

namespace kentrikh {

namespace {

// Builds one bar from the table's range and name; the caller connects its valueChanged.
QScrollBar *makeScrollBar(QWidget *parent, Bar bar)
{
    const BarRange &range = control(bar).range;
    auto *scrollBar = new FocusScrollBar(parent);
    // Named first: a screen reader's view of the bar, made at its first change, knows it by
    // its name.
    scrollBar->setObjectName(QString::fromLatin1(control(bar).name));
    // The range is set before the value, because a scroll bar clamps a value set outside its
    // current range to that range.
    scrollBar->setRange(range.min, range.max);
    scrollBar->setSingleStep(range.smallChange);
    scrollBar->setPageStep(range.largeChange);
    scrollBar->setValue(range.value);
    // The value changes when a dragged thumb is released, at once for arrows and trough.
    scrollBar->setTracking(false);
    return scrollBar;
}

// A caption longer than its control, as some translations and the projector's larger font
// make some, is set in a smaller font rather than cut off; a caption that wraps needs room
// for its longest word only.
void fitCaption(QWidget *control, const QString &text, int margins, bool wraps = false)
{
    // Starts from the parent's font each time, not the control's own, so a caption shrunk earlier
    // grows back for a shorter text or a larger profile font.
    QFont font = control->parentWidget()->font();
    constexpr int SmallestPixels = 7;
    // For example, with a 15-pixel font, a caption 130 pixels wide and 120 pixels of room, the
    // loop tries 14, then 13, and so on, until the text fits or the size reaches 7.
    const int room = control->width() - margins;
    const auto width = [&] {
        const QFontMetrics metrics(font);
        if (!wraps)
            return metrics.horizontalAdvance(text);
        int widest = 0;
        // Only the longest space-separated word has to fit on one line.
        for (const QString &word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            widest = std::max(widest, metrics.horizontalAdvance(word));
        return widest;
    };
    // The lambda captures the font by reference, so each pass measures the size just set; the loop
    // stops at 7 pixels even if the text is still too wide.
    for (int pixels = QFontInfo(font).pixelSize(); pixels > SmallestPixels && width() > room;)
        font.setPixelSize(--pixels);
    control->setFont(font);
}

// The width of the mark around the picture while it has the focus.
constexpr int FocusMarkWidth = 2;

QRect toQRect(const PixelRect &r)
{
    return {r.x, r.y, r.width, r.height};
}

} // namespace

QFont captionFont(ColourProfile profile)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // 15 pixels under the projector profile, 11 under any other.
    font.setPixelSize(profile == ColourProfile::Projector ? 15 : 11);
    return font;
}

Margins toMargins(const QMargins &frame)
{
    return {frame.left(), frame.top(), frame.right(), frame.bottom()};
}

MainWindow::MainWindow()
    : m_controller(
        *this, m_timer,
        [this](PixelSize size, double twipsPerPixel) {
            // Reads m_devicePixelRatio when the controller calls it, so a surface made after Main
            // has set the ratio draws at that ratio.
            auto surface = std::make_unique<ImageSurface>(
                QSize(size.width, size.height), twipsPerPixel, font(), m_devicePixelRatio);
            // Every area the surface reports as changed goes to the frame pacer.
            surface->setChangedHandler([this](const QRect &dirty) { m_pacer.changed(dirty); });
            return surface;
        },
        decimalPointOf())
    , m_picture(new AccessiblePicture(this))
    , m_pacer(*this)
{
    installMainWindowAccessibility();
    setObjectName(QStringLiteral("kentrikh"));
    setAttribute(Qt::WA_OpaquePaintEvent);
    // After the designed controls, the picture itself takes the focus: by Tab, or a press.
    setFocusPolicy(Qt::StrongFocus);
    // The widgets must exist before captionsChanged sets their texts; until then the arrays hold
    // nulls.
    createControls();
    captionsChanged();
    m_timer.setTickHandler([this] { Timer1_Timer(); });
    m_announcements
        = std::make_unique<AnnouncementPacer>(this, [this] { m_picture->announceDescription(); });
    addWindowActions(*this);
}

MainWindow::~MainWindow() = default;

void MainWindow::createControls()
{
    for (int i = 0; i < CommandCount; ++i) {
        const auto command = Command(i);
        QPushButton *button = new QPushButton(this);
        button->setObjectName(QString::fromLatin1(control(command).name));
        connect(button, &QPushButton::clicked, this, [this, command] {
            // Comparing the timer before and after the click announces only a change from stopped
            // to ticking.
            const bool wasRunning = m_timer.isTicking();
            m_controller.click(command);
            // The run's end is in the picture's description; its start has no words there.
            if (!wasRunning && m_timer.isTicking())
                announce(this, uiQText("accessible", "The run started."));
        });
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
        // With tracking off, this fires once when a drag ends, and once for each arrow or trough
        // step.
        connect(bar, &QScrollBar::valueChanged, this,
            [this, which](int value) { m_controller.setBar(which, value); });
        m_bars[std::size_t(i)] = bar;
    }
    for (int i = 0; i < LabelCount; ++i) {
        // Placeholder text, shown until the controller sends a label's text through labelChanged.
        QLabel *label = new QLabel(QStringLiteral("Label%1").arg(i + 1), this);
        label->setFocusPolicy(Qt::NoFocus);
        m_labels[std::size_t(i)] = label;
    }

    // Focus order as designed; the labels between take no focus. The picture comes last.
    for (std::size_t i = 1; i < Controls.size(); ++i)
        setTabOrder(widget(Controls[i - 1]), widget(Controls[i]));
    // The picture, the window itself, is the last stop of Tab.
    setTabOrder(widget(Controls.back()), this);
}

void MainWindow::setLanguage(Language language)
{
    // The global language is set first, so the controller's relabelling reads the captions in it.
    kentrikh::setLanguage(language);
    m_controller.relabel();
}

void MainWindow::setColours(ColourProfile profile)
{
    setColourProfile(profile);
    // fitCaption starts from the main window's font, which follows this application font unless
    // one is set on the window.
    QApplication::setFont(captionFont(profile));
    m_controller.recolour();
    m_controller.relabel();
}

void MainWindow::captionsChanged()
{
    setWindowTitle(QString::fromStdString(windowCaption()));
    for (int i = 0; i < CommandCount; ++i)
        command(Command(i))->setText(QString::fromStdString(control(Command(i)).caption.text()));
    for (int i = 0; i < BoxCount; ++i)
        box(Box(i))->setText(QString::fromStdString(control(Box(i)).caption.text()));
    // Fitted after the texts are set, since the fit measures the new texts.
    fitCaptions();
    nameForScreenReaders(*this);
    // Only the windows that exist are relabelled.
    if (m_curvatureWindow)
        m_curvatureWindow->relabel();
    if (m_insightWindow)
        m_insightWindow->relabel();
    if (m_graphsWindow)
        m_graphsWindow->relabel();
    if (m_aboutWindow)
        m_aboutWindow->relabel();
}

void MainWindow::showAbout()
{
    // Made once and kept; later calls only show it and bring it to the front.
    if (!m_aboutWindow)
        m_aboutWindow = std::make_unique<AboutWindow>(*this);
    m_aboutWindow->show();
    m_aboutWindow->raise();
    m_aboutWindow->activateWindow();
}

QPushButton *MainWindow::command(Command command) const
{
    // The command must be below CommandCount; the index is not checked.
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
    // A Bar falls out of the switch to the return below it, so every kind yields a widget.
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
    // placeControls reads the layout the controller makes here, so this call comes first.
    m_controller.layOut(screen);
    placeControls();
    // The control first in the focus order has the focus when the window opens.
    widget(Controls.front())->setFocus();
    if (show)
        QWidget::show();
    // The controller starts only after the widgets are placed and, when asked, shown.
    m_controller.start();
}

void MainWindow::placeControls()
{
    const WindowLayout &layout = m_controller.layout();
    for (int i = 0; i < CommandCount; ++i)
        command(Command(i))->setGeometry(toQRect(layout.commands[std::size_t(i)]));
    for (int i = 0; i < BoxCount; ++i)
        box(Box(i))->setGeometry(toQRect(layout.boxes[std::size_t(i)]));
    // The window goes to the screen's top left corner at the size of the layout's client area.
    move(0, 0);
    resize(layout.client.width, layout.client.height);
    for (int i = 0; i < BarCount; ++i)
        bar(Bar(i))->setGeometry(toQRect(layout.bars[std::size_t(i)]));
    for (int i = 0; i < LabelCount; ++i)
        m_labels[std::size_t(i)]->setGeometry(toQRect(layout.labels[std::size_t(i)]));
    // Fitted again because the room for each caption depends on the new widths.
    fitCaptions();
}

void MainWindow::fitCaptions()
{
    // Buttons lose a margin on each side, boxes the indicator and its spacing, labels nothing. For
    // example, a button margin of 6 leaves a 100-pixel button 88 pixels for its text.
    const int buttonMargins = 2 * style()->pixelMetric(QStyle::PM_ButtonMargin);
    for (int i = 0; i < CommandCount; ++i)
        fitCaption(command(Command(i)), command(Command(i))->text(), buttonMargins);
    for (QLabel *label : m_labels)
        fitCaption(label, label->text(), 0);
    const int boxMargins = style()->pixelMetric(QStyle::PM_IndicatorWidth)
        + style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    for (int i = 0; i < BoxCount; ++i)
        fitCaption(box(Box(i)), box(Box(i))->text(), boxMargins, true);
}

void MainWindow::fitFrame()
{
    if (!isPlaceable(*this))
        return;
    // Placed again only when the controller reports a new layout for the frame's margins.
    if (m_controller.fitFrame(toMargins(frameMargins(*this))))
        placeControls();
}

void MainWindow::showEvent(QShowEvent *)
{
    // Being shown, moved or resized can each bring a new or changed frame.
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
    // Stops setChecked from emitting toggled, which would call m_controller.setBox again.
    const QSignalBlocker quiet(box(which));
    box(which)->setChecked(checked);
}

void MainWindow::labelChanged(int label, const std::string &text)
{
    // Label numbers start at 1: label 1 is m_labels[0]. The fit is redone for the new text.
    QLabel *shown = m_labels[std::size_t(label - 1)];
    shown->setText(QString::fromStdString(text));
    fitCaption(shown, shown->text(), 0);
}

void MainWindow::pictureDescribed(const std::string &description)
{
    const QString text = QString::fromStdString(description);
    // Outside a timeline move, the description is set directly; during one, it is set with the
    // second argument false and m_announcements is told of the change.
    if (!m_pacingAnnouncements) {
        m_picture->setDescription(text);
        return;
    }
    m_picture->setDescription(text, false);
    m_announcements->changed();
}

bool MainWindow::showTimelineSample(int sample)
{
    // Only descriptions that arrive while showSample runs are paced; one arriving later, as from a
    // tick, is set directly.
    m_pacingAnnouncements = true;
    const bool shown = m_controller.showSample(sample);
    m_pacingAnnouncements = false;
    return shown;
}

bool MainWindow::moveTimeline(TimelineMove move)
{
    m_pacingAnnouncements = true;
    const bool moved = m_controller.moveTimeline(move);
    m_pacingAnnouncements = false;
    return moved;
}

void MainWindow::setSpeed(Speed speed)
{
    m_controller.setSpeed(speed);
    graphsChanged();
}

void MainWindow::setSoundOn(bool on)
{
    // The device is opened at most once: after a failure, m_soundTried stays true, so the line on
    // standard error appears only once and no further attempt is made.
    if (on && !m_soundTried) {
        m_soundTried = true;
        m_soundPlayer = SoundPlayer::open(OrbitSound::SampleRate);
        if (!m_soundPlayer) {
            std::fputs(uiText("sound", "No sound device: the sound is off.").c_str(), stderr);
            std::fputc('\n', stderr);
        }
    }
    // The controller is told either way; playSound drops the samples while there is no player.
    m_controller.setSoundOn(on);
    graphsChanged();
}

void MainWindow::playSound(const std::vector<float> &samples)
{
    if (m_soundPlayer)
        m_soundPlayer->play(samples);
}

void MainWindow::timelineChanged()
{
    // Skipped while no graphs window exists.
    if (m_graphsWindow)
        m_graphsWindow->textsChanged();
}

void MainWindow::graphsChanged()
{
    if (m_graphsWindow)
        m_graphsWindow->textsChanged();
}

void MainWindow::showCurvatureGraph(double sideTwips, const GraphDrawing &draw)
{
    // The graph uses the twips per pixel of the controller's screen.
    ShowCurvatureGraph(m_curvatureWindow, sideTwips, m_controller.screen().twipsPerPixel, draw);
}

void MainWindow::curvatureGraphDescribed(const std::string &description)
{
    // Skipped while no curvature window exists.
    if (m_curvatureWindow)
        m_curvatureWindow->EIKONA->setAccessibleDescription(QString::fromStdString(description));
}

void MainWindow::setInsightOpen(bool open)
{
    // Asking for the current state does nothing, so repeated calls are harmless.
    if (open == bool(m_insightWindow))
        return;
    if (!open) {
        // Closed from its keys, it leaves them to this window rather than to none.
        const bool hadKeys = m_insightWindow->isActiveWindow();
        // The window shows the view's pictures: it goes first.
        m_insightWindow.reset();
        // The controller closes the view only after the window that showed its pictures has gone.
        m_controller.closeInsight();
        if (hadKeys)
            activateWindow();
        return;
    }
    // Each insight picture is a square of the given side, at the main window's ratio and font.
    const auto picture = [this](int side) {
        return std::make_unique<ImageSurface>(
            QSize(side, side), m_controller.screen().twipsPerPixel, font(), m_devicePixelRatio);
    };
    // The view must be open first: the window below binds to *m_controller.insight().
    m_controller.openInsight(picture(InsightView::OrbitSide), picture(InsightView::MapSide));
    m_insightWindow
        = std::make_unique<InsightWindow>(*this, *m_controller.insight(), m_insightPlace);
    // While the main window is hidden, as in a run without a screen, the window exists but is
    // neither placed nor shown.
    if (isVisible()) {
        m_insightWindow->place();
        m_insightWindow->show();
    }
}

void MainWindow::setGraphsOpen(bool open)
{
    if (open == bool(m_graphsWindow))
        return;
    if (!open) {
        const bool hadKeys = m_graphsWindow->isActiveWindow();
        // The window shows the graphs' picture: it goes first.
        m_graphsWindow.reset();
        m_controller.closeGraphs();
        if (hadKeys)
            activateWindow();
        return;
    }
    // As for the insight view, the controller opens the graphs before the window that binds to
    // them is made.
    m_controller.openGraphs(
        std::make_unique<ImageSurface>(QSize(GraphsView::Width, GraphsView::Height),
            m_controller.screen().twipsPerPixel, font(), m_devicePixelRatio));
    m_graphsWindow = std::make_unique<GraphsWindow>(*this, *m_controller.graphs(), m_graphsPlace);
    if (isVisible()) {
        m_graphsWindow->place();
        m_graphsWindow->show();
    }
}

void MainWindow::showGraphs()
{
    setGraphsOpen(true);
    // When the main window is hidden, the graphs window is not shown, so nothing is raised.
    if (m_graphsWindow->isVisible()) {
        m_graphsWindow->raise();
        m_graphsWindow->activateWindow();
    }
}

QList<QRect> MainWindow::controlFrames() const
{
    QList<QRect> frames;
    // A child's pos is in this window's coordinates; mapping it gives screen coordinates for the
    // side windows' placement.
    const auto add = [&](const QWidget *w) { frames << QRect(mapToGlobal(w->pos()), w->size()); };
    for (const Control &c : Controls)
        add(widget(c));
    for (const QLabel *label : m_labels)
        add(label);
    return frames;
}

QList<QRect> MainWindow::sideWindowFrames(const QWidget *except) const
{
    QList<QRect> frames;
    // The window asking is left out, so it does not avoid itself; hidden or missing windows are
    // skipped.
    for (const QWidget *w : {static_cast<const QWidget *>(m_insightWindow.get()),
             static_cast<const QWidget *>(m_graphsWindow.get())})
        if (w && w != except && w->isVisible())
            frames << w->frameGeometry();
    return frames;
}

void MainWindow::insightChanged()
{
    if (m_insightWindow)
        m_insightWindow->textsChanged();
}

void MainWindow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Only the exposed area is copied from the surface's image; with the opaque-paint attribute,
    // no background is erased first.
    paintBackingImage(painter, event->rect(), surface().image());
    // Where the focus is, on the screen only: the pictures saved stay as drawn.
    if (hasFocus()) {
        painter.setPen(QPen(palette().color(QPalette::Highlight), FocusMarkWidth));
        // Inset by one pixel, so the 2-pixel pen, centred on the rectangle's edge, stays inside
        // the window.
        painter.drawRect(rect().adjusted(1, 1, -1, -1));
    }
}

void MainWindow::focusInEvent(QFocusEvent *)
{
    // Repaints to draw the focus mark; focusOutEvent repaints to remove it.
    update();
    m_picture->focused();
}

void MainWindow::focusOutEvent(QFocusEvent *)
{
    update();
}

void MainWindow::keyPressEvent(QKeyEvent *event)
{
    // Keys a control lets pass are not the picture's.
    if (!hasFocus()) {
        QWidget::keyPressEvent(event);
        return;
    }
    // Every path that reaches moveTimeline below assigns this first; any other key returns early.
    TimelineMove move;
    switch (event->key()) {
    case Qt::Key_Left:
        move = TimelineMove::Back;
        break;
    case Qt::Key_Right:
        move = TimelineMove::Forward;
        break;
    case Qt::Key_PageUp:
        move = TimelineMove::PageBack;
        break;
    case Qt::Key_PageDown:
        move = TimelineMove::PageForward;
        break;
    case Qt::Key_Home:
        move = TimelineMove::First;
        break;
    case Qt::Key_End:
        move = TimelineMove::Last;
        break;
    default:
        // Other keys go to the base class, so they can reach the parent or the shortcuts.
        QWidget::keyPressEvent(event);
        return;
    }
    moveTimeline(move);
}

void MainWindow::mousePressEvent(QMouseEvent *event)
{
    // Labels and the margins of check boxes pass presses on; those are not on the window.
    if (childAt(event->position().toPoint()))
        return;
    // The position is in window pixels; any conversion is left to the controller's pressAt.
    const QPointF at = event->position();
    m_controller.pressAt(at.x(), at.y());
}

} // namespace kentrikh
