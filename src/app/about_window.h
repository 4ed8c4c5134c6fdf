#pragma once

// The window F1 opens from any of the program's windows: what the program does and its keys,
// the language of every caption and the colours of every picture, which apply at once to all
// windows. Not modal: the run goes on behind it.

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;

namespace kentrikh {

class MainWindow;

class AboutWindow : public QWidget
{
public:
    explicit AboutWindow(MainWindow &main);

    QComboBox *languageChoice() const { return m_language; }
    QComboBox *coloursChoice() const { return m_colours; }
    // Every text in the language now chosen.
    void relabel();

private:
    QLabel *m_text;
    QLabel *m_languageLabel;
    QComboBox *m_language;
    QLabel *m_coloursLabel;
    QComboBox *m_colours;
    QPushButton *m_close;
};

} // namespace kentrikh
