#pragma once

// The window F1 opens from any of the program's windows: what the program does and its keys,
// and the language of every caption, which applies at once to all windows. Not modal: the
// run goes on behind it.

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
    // Every text in the language now chosen.
    void relabel();

private:
    QLabel *m_text;
    QLabel *m_languageLabel;
    QComboBox *m_language;
    QPushButton *m_close;
};

} // namespace kentrikh
