/*
 * Builds the Graphs window's controls around the graphs picture and ties each one to the main
 * window's controller. The constructor makes the widgets in Tab order and connects them. The strip
 * and phase-plot boxes go through choose(), which rebuilds one GraphChoice from all of them. The
 * integrator, speed, sound and keep buttons call the controller directly, and the timeline calls
 * showTimelineSample. relabel() rewrites every text and refills the boxes. writeTexts(), the
 * SideWindow override, brings the legend, captions, enabled states and selections back in line
 * with the controller. Programmatic changes are made under signal blockers so that showing the
 * controller's state is never sent back to it as a new choice.
 */
#include "app/graphs_window.h"

#include "app/insight_window.h"
#include "app/main_window.h"
#include "graphs/graphs_view.h"
#include "platform/image_surface.h"
#include "platform/ui_text.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

namespace kentrikh {

namespace {

// The smallest side of a control a pointer has to hit.
constexpr int TargetPixels = 24;

// The entry of a strip that shows nothing.
constexpr int NoQuantity = -1;

// Empties and refills the box with one entry per quantity, each entry's data being the quantity as
// an int. With withNone, NoQuantity comes first so that the strip can be left empty. Signals are
// blocked so that neither the emptying nor the refilling reaches a handler.
void fillQuantities(QComboBox *box, bool withNone)
{
    const QSignalBlocker quiet(box);
    box->clear();
    if (withNone)
        box->addItem(uiQText("graphs window", "none"), NoQuantity);
    for (const QuantityDesign &q : Quantities)
        box->addItem(QString::fromStdString(q.name.text()), int(q.quantity));
}

// findData gives -1 when no entry carries the value, and index -1 leaves the box with no current
// entry. The blocker keeps this selection from emitting a signal.
void showChosen(QComboBox *box, int chosen)
{
    const QSignalBlocker quiet(box);
    box->setCurrentIndex(box->findData(chosen));
}

// The label's text comes later from relabel(); the buddy makes the mnemonic in that text move the
// focus to the control.
QLabel *labelFor(QWidget *parent, QWidget *buddy)
{
    auto *label = new QLabel(parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The static_cast takes the view's surface to be an ImageSurface.
GraphsWindow::GraphsWindow(MainWindow &main, GraphsView &view, std::optional<QPoint> &userPlace)
    : SideWindow(main, userPlace)
    , m_view(view)
{
    setObjectName(QStringLiteral("Graphs"));
    m_picture = new SurfaceView(this, static_cast<ImageSurface &>(view.surface()));
    m_picture->setObjectName(QStringLiteral("graphs"));
    m_legend = new QLabel(this);
    m_legend->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_legend->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Made in the order Tab visits them: the choices from the top, the speed, the sound, the
    // timeline.
    auto *form = new QFormLayout;
    for (int i = 0; i < MaxStrips; ++i) {
        // Each strip's box and its label share an index in m_strips and m_stripLabels.
        m_strips[std::size_t(i)] = new QComboBox(this);
        m_stripLabels[std::size_t(i)] = labelFor(this, m_strips[std::size_t(i)]);
        form->addRow(m_stripLabels[std::size_t(i)], m_strips[std::size_t(i)]);
    }
    m_across = new QComboBox(this);
    m_acrossLabel = labelFor(this, m_across);
    form->addRow(m_acrossLabel, m_across);
    m_up = new QComboBox(this);
    m_upLabel = labelFor(this, m_up);
    form->addRow(m_upLabel, m_up);
    m_integrator = new QComboBox(this);
    m_integrator->setObjectName(QStringLiteral("integrator"));
    m_integratorLabel = labelFor(this, m_integrator);
    form->addRow(m_integratorLabel, m_integrator);
    m_speed = new QComboBox(this);
    m_speed->setObjectName(QStringLiteral("speed"));
    m_speedLabel = labelFor(this, m_speed);
    form->addRow(m_speedLabel, m_speed);
    m_sound = new QCheckBox(this);
    m_sound->setObjectName(QStringLiteral("sound"));
    m_sound->setMinimumHeight(TargetPixels);
    form->addRow(m_sound);
    connect(m_sound, &QCheckBox::toggled, this, [this](bool on) { m_main.setSoundOn(on); });
    // The strip and phase-plot boxes all share choose(), which reads every box at once. activated
    // fires only on a user's choice, so the programmatic selections made in showChoices() never
    // reach it. Integrator and speed have handlers of their own below.
    for (QComboBox *box :
        {m_strips[0], m_strips[1], m_strips[2], m_across, m_up, m_integrator, m_speed}) {
        box->setMinimumHeight(TargetPixels);
        box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
        if (box != m_speed && box != m_integrator)
            connect(box, &QComboBox::activated, this, [this] { choose(); });
    }
    connect(m_integrator, &QComboBox::activated, this, [this] {
        // The data is the Integrator value that fillChoices() stored as an int.
        m_main.controller().setIntegrator(Integrator(m_integrator->currentData().toInt()));
    });
    connect(m_speed, &QComboBox::activated, this,
        [this] { m_main.controller().setSpeed(Speed(m_speed->currentData().toInt())); });
    m_keep = new QPushButton(this);
    m_keep->setObjectName(QStringLiteral("keep"));
    m_clearKept = new QPushButton(this);
    m_clearKept->setObjectName(QStringLiteral("clearKept"));
    for (QPushButton *button : {m_keep, m_clearKept})
        button->setMinimumHeight(TargetPixels);
    connect(m_keep, &QPushButton::clicked, this, [this] { m_main.controller().keepRun(); });
    connect(
        m_clearKept, &QPushButton::clicked, this, [this] { m_main.controller().clearKeptRuns(); });
    auto *keeping = new QHBoxLayout;
    keeping->addWidget(m_keep);
    keeping->addWidget(m_clearKept);

    m_timelineCaption = new QLabel(this);
    m_timeline = new QSlider(Qt::Horizontal, this);
    m_timeline->setObjectName(QStringLiteral("timeline"));
    // Sample 0 is not on the slider: it runs from 1 to LastSample, ten samples to a page.
    m_timeline->setRange(1, LastSample);
    m_timeline->setPageStep(10);
    // Page Down and the wheel turned down go forwards in time, as on the main picture.
    m_timeline->setInvertedControls(true);
    m_timeline->setMinimumHeight(TargetPixels);
    m_timelineCaption->setBuddy(m_timeline);
    // Fires on every move; writeTexts() sets the value under a blocker, so showing the
    // controller's sample does not call back into it.
    connect(m_timeline, &QSlider::valueChanged, this,
        [this](int sample) { m_main.showTimelineSample(sample); });

    auto *side = new QVBoxLayout;
    side->addWidget(m_legend);
    side->addLayout(form);
    side->addLayout(keeping);
    side->addStretch();
    // Picture at the top left, controls in a column to its right, caption and timeline across both
    // columns below. SetFixedSize holds the window at its layout's size hint, so it resizes as the
    // legend's text grows or shrinks.
    auto *grid = new QGridLayout(contents());
    grid->addWidget(m_picture, 0, 0);
    grid->addLayout(side, 0, 1);
    grid->addWidget(m_timelineCaption, 1, 0, 1, 2);
    grid->addWidget(m_timeline, 2, 0, 1, 2);
    grid->setSizeConstraint(QLayout::SetFixedSize);

    relabel();
}

void GraphsWindow::relabel()
{
    setWindowTitle(uiQText("graphs window", "Graphs"));
    m_picture->setAccessibleName(uiQText("graphs window", "the graphs of the run"));
    for (int i = 0; i < MaxStrips; ++i) {
        const std::string number = std::to_string(i + 1);
        // "&%1" puts the mnemonic on the strip's number, so Alt with that digit focuses the strip.
        m_stripLabels[std::size_t(i)]->setText(uiQText("graphs window", "Strip &%1:", {number}));
        m_strips[std::size_t(i)]->setAccessibleName(
            uiQText("graphs window", "quantity of strip %1", {number}));
        m_strips[std::size_t(i)]->setAccessibleDescription(
            uiQText("graphs window", "The quantity strip %1 draws against the time t.", {number}));
    }
    m_acrossLabel->setText(uiQText("graphs window", "Phase plot &across:"));
    m_across->setAccessibleName(uiQText("graphs window", "quantity across the phase plot"));
    m_upLabel->setText(uiQText("graphs window", "Phase plot &up:"));
    m_up->setAccessibleName(uiQText("graphs window", "quantity up the phase plot"));
    for (QComboBox *box : {m_across, m_up})
        box->setAccessibleDescription(uiQText(
            "graphs window", "The phase plot draws one quantity of the run against another."));
    m_integratorLabel->setText(uiQText("graphs window", "&Integrator:"));
    m_integrator->setAccessibleName(uiQText("graphs window", "integrator beside the exact motion"));
    m_integrator->setAccessibleDescription(uiQText("graphs window",
        "A numerical integration of the same motion, drawn over the exact one in the insight "
        "view, with its energy, angular momentum and error in the graphs."));
    m_keep->setText(uiQText("graphs window", "&Keep this run"));
    m_keep->setAccessibleDescription(uiQText("graphs window",
        "Keeps the whole run just recorded, drawn faintly beside the next ones; up to three, "
        "the oldest dropped."));
    m_clearKept->setText(uiQText("graphs window", "C&lear kept runs"));
    m_clearKept->setAccessibleDescription(uiQText("graphs window", "Forgets every kept run."));
    m_speedLabel->setText(uiQText("graphs window", "&Speed:"));
    m_speed->setAccessibleName(uiQText("graphs window", "speed of the animation"));
    m_speed->setAccessibleDescription(uiQText("graphs window",
        "How fast the next run goes: a sample each millisecond at ×1, each 4 at ×¼, each 16 at "
        "×1/16."));
    m_sound->setText(uiQText("graphs window", "S&ound"));
    m_sound->setAccessibleDescription(uiQText("graphs window",
        "While a run goes, a tone that rises as the particle moves away from the centre and "
        "falls as it comes nearer, and a click wherever it turns back."));
    m_timeline->setAccessibleName(uiQText("graphs window", "timeline"));
    m_timeline->setAccessibleDescription(uiQText("graphs window",
        "After a run, the recorded sample that the picture, the insight view and the graphs "
        "show."));
    // fillChoices() rebuilds the boxes and leaves each on its first entry rather than the
    // controller's choice, so the selections must be shown again after it.
    fillChoices();
    showTexts();
}

void GraphsWindow::fillChoices()
{
    for (int i = 0; i < MaxStrips; ++i)
        fillQuantities(m_strips[std::size_t(i)], i > 0);
    fillQuantities(m_across, false);
    fillQuantities(m_up, false);
    const QSignalBlocker quiet(m_speed);
    m_speed->clear();
    for (const SpeedDesign &s : Speeds)
        m_speed->addItem(QString::fromStdString(s.caption.text()), int(s.speed));
    const QSignalBlocker quietIntegrator(m_integrator);
    m_integrator->clear();
    for (const IntegratorDesign &i : Integrators)
        m_integrator->addItem(QString::fromStdString(i.name.text()), int(i.integrator));
}

void GraphsWindow::showChoices()
{
    const MainController &controller = m_main.controller();
    const GraphChoice &choice = controller.graphChoice();
    for (std::size_t i = 0; i < std::size_t(MaxStrips); ++i)
        showChosen(m_strips[i], i < choice.strips.size() ? int(choice.strips[i]) : NoQuantity);
    showChosen(m_across, int(choice.phaseAcross));
    showChosen(m_up, int(choice.phaseUp));
    showChosen(m_speed, int(controller.speed()));
    showChosen(m_integrator, int(controller.integrator()));
    // Blocked so that setting the check does not fire toggled and call setSoundOn with the value
    // just read.
    const QSignalBlocker quiet(m_sound);
    m_sound->setChecked(controller.soundOn());
}

// Empty strips are skipped and the rest close up. With strip 1 = a, strip 2 none and strip 3 = b,
// strips becomes {a, b}, and the next showChoices() puts b in strip 2. A choice equal to the
// controller's current one is not sent, so picking the same entry again does nothing.
void GraphsWindow::choose()
{
    GraphChoice choice;
    choice.strips.clear();
    for (QComboBox *box : m_strips)
        if (const int q = box->currentData().toInt(); q != NoQuantity)
            choice.strips.push_back(Quantity(q));
    choice.phaseAcross = Quantity(m_across->currentData().toInt());
    choice.phaseUp = Quantity(m_up->currentData().toInt());
    MainController &controller = m_main.controller();
    if (choice != controller.graphChoice())
        controller.chooseGraphs(choice);
}

void GraphsWindow::writeTexts()
{
    QStringList lines;
    for (const std::string &line : m_view.legend())
        lines << QString::fromStdString(line);
    m_legend->setText(lines.join(QLatin1Char('\n')));
    showChoices();
    m_picture->setAccessibleDescription(QString::fromStdString(m_view.description()));

    const MainController &controller = m_main.controller();
    const std::string caption = controller.timelineCaption();
    // The controller's caption comes first when it has one. Otherwise the text depends on whether
    // a whole run is open on the timeline.
    if (!caption.empty())
        m_timelineCaption->setText(QString::fromStdString(caption));
    else if (controller.timelineOpen())
        m_timelineCaption->setText(
            uiQText("graphs window", "The whole run: move the timeline to choose a sample."));
    else
        m_timelineCaption->setText(uiQText("graphs window", "No whole run recorded yet."));
    // Keeping needs a recorded run, and clearing needs at least one kept run.
    m_keep->setEnabled(controller.timelineOpen());
    m_clearKept->setEnabled(!controller.keptRuns().empty());
    const QSignalBlocker quiet(m_timeline);
    m_timeline->setEnabled(controller.timelineOpen());
    // A timelineSample of 0 or less shows the slider at its end, LastSample. The blocker keeps
    // this from calling showTimelineSample.
    m_timeline->setValue(
        controller.timelineSample() > 0 ? controller.timelineSample() : LastSample);
}

void GraphsWindow::closeEvent(QCloseEvent *event)
{
    // The window stays open here; the queued call makes setGraphsOpen(false) run only after this
    // handler has returned.
    event->ignore();
    // Closing goes through the main window, which owns this one and the graphs.
    QMetaObject::invokeMethod(
        &m_main, [main = &m_main] { main->setGraphsOpen(false); }, Qt::QueuedConnection);
}

} // namespace kentrikh
