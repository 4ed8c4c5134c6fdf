#pragma once

// The main window kentrikh on the desktop: the drawing area with the run buttons, the three
// switches and the five parameter scroll bars on it. Its behaviour is the controller's.

#include "controller/main_controller.h"
#include "motion/state.h"
#include "platform/frame_pacer.h"
#include "platform/image_surface.h"
#include "platform/timer.h"
#include "text/catalogue.h"

#include <QFont>
#include <QList>
#include <QRect>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class QScrollBar;

namespace kentrikh {

class AboutWindow;
class AccessiblePicture;
class AnnouncementPacer;
class CurvatureWindow;
class GraphsWindow;
class InsightWindow;
class SoundPlayer;
class WrappingCheckBox;

// The frame the platform reports around a window, in the terms the controller lays out for.
Margins toMargins(const QMargins &frame);

// The window forwards the user's events to the controller's handlers and shows what they
// change: the picture, the captions, a box unchecked from code, the curvature window. The
// picture is the last stop of Tab: there the arrows, Page Up, Page Down, Home and End move
// along the timeline.
// The font of every caption in the profile: the designed one is small enough for the longest
// captions to fit the places the window designs for them; the projector's is larger, and
// captions too long for their places shrink to fit.
QFont captionFont(ColourProfile profile);

class MainWindow : public QWidget, private ControllerShell
{
public:
    MainWindow();
    ~MainWindow() override;

    // The start-up: a square as high as the screen at its top left corner, the controls
    // laid out in the drawing scale, the captions, the reference circle and the first
    // values of the simulation. No handler runs.
    void Main(const ScreenLayout &screen, bool show);

    // Every window's captions in the language, at once; the run and the pictures stay.
    void setLanguage(Language language);
    // Every window's pictures in the colour profile, at once, and the captions in its font.
    void setColours(ColourProfile profile);
    // The window of what the program does and of the language, in front.
    void showAbout();
    AboutWindow *aboutWindow() const { return m_aboutWindow.get(); }

    Simulation &simulation() { return m_controller.simulation(); }
    const Simulation &simulation() const { return m_controller.simulation(); }
    ImageSurface &surface() { return static_cast<ImageSurface &>(m_controller.surface()); }
    SimTimer &Timer1() { return m_timer; }
    SliderValues sliderValues() const { return m_controller.sliderValues(); }
    // The curvature window once RADIUS OF CURVATURE has opened it, else null.
    CurvatureWindow *curvatureWindow() const { return m_curvatureWindow.get(); }
    // The insight view, its window shown beside this one while this one is shown.
    void setInsightOpen(bool open);
    InsightWindow *insightWindow() const { return m_insightWindow.get(); }
    const InsightView *insight() const { return m_controller.insight(); }
    // The graphs, their window shown beside this one while this one is shown.
    void setGraphsOpen(bool open);
    // Ctrl+G: the graphs window opened, or raised when open.
    void showGraphs();
    GraphsWindow *graphsWindow() const { return m_graphsWindow.get(); }
    // What the windows beside this one change beyond the designed controls: the graphs, the
    // speed, the timeline.
    MainController &controller() { return m_controller; }
    // The speed, shown in the graphs window too.
    void setSpeed(Speed speed);
    // The orbit as sound, shown in the graphs window too. Where the machine has no sound
    // output, the first time it is turned on says so in a line on standard error; the box
    // and the run stay as they are.
    void setSoundOn(bool on);
    // A sample chosen on the timeline or a move along it, as the keys make them: announced
    // to screen readers at most once a second while they repeat, the last one always.
    bool showTimelineSample(int sample);
    bool moveTimeline(TimelineMove move);
    // Where the windows beside this one must not go: the controls and their labels, and
    // the frames of the other windows beside it; in screen coordinates.
    QList<QRect> controlFrames() const;
    QList<QRect> sideWindowFrames(const QWidget *except) const;

private:
    // The widgets of the table's controls and of the labels, by their kinds' numbering.
    std::array<QPushButton *, CommandCount> m_commands {};
    std::array<WrappingCheckBox *, BoxCount> m_boxes {};
    std::array<QScrollBar *, BarCount> m_bars {};
    std::array<QLabel *, LabelCount> m_labels {};

public:
    // The same by their design names.
    QPushButton *&Command1 = m_commands[0], *&Command2 = m_commands[1], *&Command3 = m_commands[2],
                *&Command4 = m_commands[3], *&Command5 = m_commands[4];
    WrappingCheckBox *&KAMPYLOTHTA = m_boxes[0], *&eidiki = m_boxes[1], *&MERIKESDYN = m_boxes[2];
    QScrollBar *&MAGNHTIO = m_bars[0], *&STAKENTR = m_bars[1], *&ARXIVX = m_bars[2],
               *&VIMAXRO = m_bars[3], *&klimaka = m_bars[4];
    QLabel *&Label1 = m_labels[0], *&Label2 = m_labels[1], *&Label3 = m_labels[2],
           *&Label4 = m_labels[3], *&Label5 = m_labels[4];
    QPushButton *command(Command command) const;
    QCheckBox *box(Box box) const;
    QScrollBar *bar(Bar bar) const;
    // Label1 to Label5 by number.
    QLabel *label(int number) const { return m_labels[std::size_t(number - 1)]; }
    // The widget that shows a control of the table.
    QWidget *widget(const Control &control) const;
    // The picture as a screen reader finds it.
    AccessiblePicture *accessiblePicture() const { return m_picture; }

    // The timer's tick, public so that headless runs and tests can drive the clock.
    void Timer1_Timer() { m_controller.Timer1_Timer(); }

    // A press on the window itself (not on a control), in user coordinates.
    void Form_MouseDown(float x, float y) { m_controller.Form_MouseDown(x, y); }
    bool showSample(int sample) { return m_controller.showSample(sample); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showMessage(const std::string &text) override;
    void boxChanged(Box box, bool checked) override;
    void labelChanged(int label, const std::string &text) override;
    void showCurvatureGraph(double sideTwips, const GraphDrawing &draw) override;
    void insightChanged() override;
    void captionsChanged() override;
    void pictureDescribed(const std::string &description) override;
    void curvatureGraphDescribed(const std::string &description) override;
    void timelineChanged() override;
    void graphsChanged() override;
    void playSound(const std::vector<float> &samples) override;

    void createControls();
    // The controls where the controller laid them out.
    void placeControls();
    void fitCaptions();
    // A window manager frames the window only after it is shown, and may change the frame
    // later: the window is laid out again for the frame it really has.
    void fitFrame();

    SimTimer m_timer;
    MainController m_controller;
    std::unique_ptr<CurvatureWindow> m_curvatureWindow;
    std::unique_ptr<InsightWindow> m_insightWindow;
    std::unique_ptr<GraphsWindow> m_graphsWindow;
    std::unique_ptr<AboutWindow> m_aboutWindow;
    std::unique_ptr<SoundPlayer> m_soundPlayer;
    bool m_soundTried = false;
    // Where the person last left the windows beside this one.
    std::optional<QPoint> m_insightPlace;
    std::optional<QPoint> m_graphsPlace;
    AccessiblePicture *m_picture;
    qreal m_devicePixelRatio = 1;
    FramePacer m_pacer;
    // The picture's descriptions while keys move along the timeline.
    std::unique_ptr<AnnouncementPacer> m_announcements;
    bool m_pacingAnnouncements = false;
};

} // namespace kentrikh
