/*
 * Builds the about window: a help text in English and Greek with the version, a language box, a
 * colours box and a Close button. The constructor creates the widgets with empty texts and lays
 * them out, then relabel fills every text from the current language and colour profile and selects
 * their entries. Each box item stores its enum value as an int; choosing one converts it back and
 * passes it to the main window's setLanguage or setColours.
 */
#include "app/about_window.h"

#include "app/accessibility.h"
#include "app/main_window.h"
#include "controls/settings.h"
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
    // The default entry has no name of its own, so it is translated like the rest of the window
    // instead of being looked up.
    if (language == Language::Default)
        return uiQText("about", "the program's own");
    // A string_view need not end in a zero byte, so the name is converted with its explicit
    // length.
    const std::string_view name = languageOwnName(language);
    return QString::fromUtf8(name.data(), qsizetype(name.size()));
}

// The version and what the program shows and what each control does, in English and in
// Greek.
QString aboutText()
{
    // The %1 placeholder receives KENTRIKH_VERSION, and the whole text is looked up under the
    // "about" context, so a translation replaces both languages together.
    const QString program = uiQText("about",
        "kentrikh %1\n"
        "\n"
        "A charged particle of unit mass and charge moves in a plane, pulled towards a fixed "
        "centre (or pushed away from it) by the force F = K·r and deflected by a magnetic field "
        "B normal to the plane; every sample is the exact solution of the equations of motion. "
        "STAKENTR sets the spring constant K, MAGNHTIO the field B, ARXIVX the starting x "
        "velocity, VIMAXRO the time step and klimaka the drawing scale. START runs 1000 "
        "samples, STOP stops and rewinds, step advances one sample, CONTINUE goes on. "
        "\"show forces\" draws the spring, magnetic and total forces, AKYKLOS KAMPYLOTHTAS the "
        "circle of curvature, and \"Like Foucault Pendulum\" starts the particle so that its "
        "orbit swings through the centre in a turning plane. After a run, a click shows the "
        "recorded sample nearest to it; RADIUS OF CURVATURE plots the radius of curvature "
        "against time beside its predictions. Ctrl+C copies the picture, Ctrl+S saves it as "
        "PNG, Ctrl+Shift+S saves the run as CSV, F1 shows this text.\n"
        "\n"
        "Ένα φορτισμένο σωματίδιο μοναδιαίας μάζας και φορτίου κινείται σε επίπεδο: η δύναμη "
        "F = K·r το έλκει προς ένα σταθερό κέντρο (ή το απωθεί) και ένα μαγνητικό πεδίο B "
        "κάθετο στο επίπεδο το εκτρέπει· κάθε δείγμα είναι η ακριβής λύση των εξισώσεων "
        "κίνησης. Το STAKENTR ορίζει τη σταθερά K, το MAGNHTIO το πεδίο B, το ARXIVX την "
        "αρχική ταχύτητα κατά x, το VIMAXRO το χρονικό βήμα και το klimaka την κλίμακα του "
        "σχεδίου. Το START τρέχει 1000 δείγματα, το STOP σταματά και επαναφέρει, το step "
        "προχωρά ένα δείγμα, το CONTINUE συνεχίζει. Το «show forces» σχεδιάζει την ελαστική, "
        "τη μαγνητική και τη συνολική δύναμη, το AKYKLOS KAMPYLOTHTAS τον κύκλο καμπυλότητας "
        "και το «Like Foucault Pendulum» ξεκινά το σωματίδιο ώστε η τροχιά του να περνά από "
        "το κέντρο σε επίπεδο που στρέφεται. Μετά από μια εκτέλεση, ένα κλικ δείχνει το "
        "καταγεγραμμένο δείγμα που είναι πλησιέστερα· το RADIUS OF CURVATURE σχεδιάζει την "
        "ακτίνα καμπυλότητας ως προς τον χρόνο δίπλα στις προβλέψεις της. Ctrl+C: αντιγραφή "
        "της εικόνας, Ctrl+S: αποθήκευσή της ως PNG, Ctrl+Shift+S: αποθήκευση της εκτέλεσης "
        "ως CSV, F1: αυτό το κείμενο.\n",
        {KENTRIKH_VERSION});
    const QString labBench = uiQText("about",
        "Ctrl+G opens the graphs: up to three quantities against time, a phase plot, the "
        "speed of the next run and the timeline. After a run, Tab to the picture: ← and → "
        "move one sample, Page Up and Page Down ten, Home and End go to the first and the "
        "last.\n"
        "\n"
        "Το Ctrl+G ανοίγει τα γραφήματα: έως τρία μεγέθη ως προς τον χρόνο, ένα διάγραμμα "
        "φάσης, την ταχύτητα της επόμενης εκτέλεσης και τη χρονογραμμή. Μετά από μια "
        "εκτέλεση, με το Tab στην εικόνα: τα ← και → μετακινούν κατά ένα δείγμα, τα Page Up "
        "και Page Down κατά δέκα, τα Home και End πάνε στο πρώτο και στο τελευταίο.\n");
    // Both parts end in a line break, so the added one leaves a blank line between them.
    return program + QLatin1Char('\n') + labBench;
}

} // namespace

// The box lambdas capture main by reference, so the main window must outlive this window.
AboutWindow::AboutWindow(MainWindow &main)
{
    setObjectName(QStringLiteral("about"));
    setWindowTitle(QStringLiteral("kentrikh"));
    m_text = new QLabel(this);
    m_text->setWordWrap(true);
    m_text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_languageLabel = new QLabel(this);
    m_language = new QComboBox(this);
    // Item texts stay empty here; relabel fills them in the language in force, and the item data
    // keeps the language when the texts change.
    for (const Language language : languages())
        m_language->addItem(QString(), QVariant::fromValue(int(language)));
    // The buddy lets the mnemonic letter marked by & in the label's text move focus to the box.
    m_languageLabel->setBuddy(m_language);
    m_coloursLabel = new QLabel(this);
    m_colours = new QComboBox(this);
    for (const ColourProfile profile : ColourProfiles)
        m_colours->addItem(QString(), QVariant::fromValue(int(profile)));
    m_coloursLabel->setBuddy(m_colours);
    m_close = new QPushButton(this);
    m_close->setDefault(true);

    auto *choice = new QHBoxLayout;
    choice->addWidget(m_languageLabel);
    choice->addWidget(m_language);
    choice->addWidget(m_coloursLabel);
    choice->addWidget(m_colours);
    choice->addStretch();
    choice->addWidget(m_close);
    auto *column = new QVBoxLayout(this);
    column->addWidget(m_text);
    column->addLayout(choice);
    // A fixed-size constraint keeps the window exactly as large as its contents, which follow the
    // label's fixed width.
    column->setSizeConstraint(QLayout::SetFixedSize);

    // Fills the empty texts before the window is shown; setCurrentIndex does not emit activated,
    // so this never calls back into the main window.
    relabel();
    // The chosen item's data, not its index, names the language, so the order of languages() can
    // change without breaking this.
    connect(m_language, &QComboBox::activated, this, [this, &main](int index) {
        main.setLanguage(Language(m_language->itemData(index).toInt()));
        // The box's new value has no event a screen reader reads.
        announce(this, m_language->currentText());
    });
    connect(m_colours, &QComboBox::activated, this, [this, &main](int index) {
        main.setColours(ColourProfile(m_colours->itemData(index).toInt()));
    });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
}

// Sets every text from the language in force. It selects the entries equal to currentLanguage()
// and colourProfile(), and leaves a box's selection unchanged if no entry matches.
void AboutWindow::relabel()
{
    m_text->setText(aboutText());
    // As wide as 80 characters of the font in force, which the colours may have changed.
    m_text->setFixedWidth(m_text->fontMetrics().averageCharWidth() * 80);
    m_languageLabel->setText(uiQText("about", "&Language:"));
    m_close->setText(uiQText("about", "Close"));
    for (int i = 0; i < m_language->count(); ++i) {
        const auto language = Language(m_language->itemData(i).toInt());
        m_language->setItemText(i, languageEntry(language));
        if (language == currentLanguage())
            m_language->setCurrentIndex(i);
    }
    m_coloursLabel->setText(uiQText("about", "C&olours:"));
    for (int i = 0; i < m_colours->count(); ++i) {
        const auto profile = ColourProfile(m_colours->itemData(i).toInt());
        // The colour captions come from colourProfileCaption, not from the "about" translations,
        // so they are converted from std::string here.
        m_colours->setItemText(i, QString::fromStdString(colourProfileCaption(profile)));
        if (profile == colourProfile())
            m_colours->setCurrentIndex(i);
    }
}

} // namespace kentrikh
