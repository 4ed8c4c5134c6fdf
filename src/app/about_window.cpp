#include "app/about_window.h"

#include "app/command_line.h"
#include "app/main_window.h"
#include "platform/ui_text.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kentrikh {

namespace {

// Each language named in itself, so that whoever needs it can find it.
QString languageEntry(Language language)
{
    if (language == Language::Default)
        return uiQText("about", "the program's own");
    const std::string_view name = languageOwnName(language);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

} // namespace

AboutWindow::AboutWindow(MainWindow &main)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("kentrikh"));
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_text->setFixedWidth(m_text->fontMetrics().averageCharWidth() * 80);
    m_languageLabel = new QLabel(this);
    m_language = new QComboBox(this);
    for (const Language language : languages())
        m_language->addItem(QString(), QVariant::fromValue(int(language)));
    m_languageLabel->setBuddy(m_language);
    m_close = new QPushButton(this);
    m_close->setDefault(true);

    auto *choice = new QHBoxLayout;
    choice->addWidget(m_languageLabel);
    choice->addWidget(m_language);
    choice->addStretch();
    choice->addWidget(m_close);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_text);
    column->addLayout(choice);
    column->setSizeConstraint(QLayout::SetFixedSize);

    relabel();
    connect(m_language, &QComboBox::activated, this, [this, &main](int index) {
        main.setLanguage(Language(m_language->itemData(index).toInt()));
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

void AboutWindow::relabel()
{
    m_text->setText(aboutText());
    m_languageLabel->setText(uiQText("about", "&Language:"));
    m_close->setText(uiQText("about", "Close"));
    for (int i = 0; i < m_language->count(); ++i) {
        const auto language = Language(m_language->itemData(i).toInt());
        m_language->setItemText(i, languageEntry(language));
        if (language == currentLanguage())
            m_language->setCurrentIndex(i);
    }
}

} // namespace kentrikh
