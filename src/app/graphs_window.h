#pragma once

// The graphs on the desktop: a top-level window "Graphs" with the controller's graphs of a
// run, their legend, the choice of what they show and of the integrator beside the exact
// motion, the speed of the next run, the orbit as sound, the buttons that keep runs and clear them,
// and the timeline, a slider over the recorded samples that shows one of them everywhere at once.

#include "app/side_window.h"
#include "controls/lab_bench.h"

#include <array>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSlider;

namespace kentrikh {

class GraphsView;
class SurfaceView;

class GraphsWindow : public SideWindow
{
public:
    // The graphs must be open on the main window's controller while this window exists;
    // userPlace as SideWindow takes it.
    GraphsWindow(MainWindow &main, GraphsView &view, std::optional<QPoint> &userPlace);

    // Every text in the language now chosen.
    void relabel();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void writeTexts() override;
    // The combo boxes' entries in the current language.
    void fillChoices();
    // What the controller shows, chosen in the combo boxes.
    void showChoices();
    void choose();

    GraphsView &m_view;
    SurfaceView *m_picture;
    QLabel *m_legend;
    std::array<QLabel *, MaxStrips> m_stripLabels {};
    std::array<QComboBox *, MaxStrips> m_strips {};
    QLabel *m_acrossLabel;
    QComboBox *m_across;
    QLabel *m_upLabel;
    QComboBox *m_up;
    QLabel *m_integratorLabel;
    QComboBox *m_integrator;
    QLabel *m_speedLabel;
    QComboBox *m_speed;
    QCheckBox *m_sound;
    QPushButton *m_keep;
    QPushButton *m_clearKept;
    QLabel *m_timelineCaption;
    QSlider *m_timeline;
};

} // namespace kentrikh
