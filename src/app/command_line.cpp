/*
 * Turns the program's arguments into a checked CommandLine of start-up settings and an ordered
 * list of actions, and produces the --help and --version texts. One table of Option entries drives
 * both. parse looks each argument up by its long or short name, takes its value inline after '='
 * or from the next argument, and calls the entry's Parser member, which either appends an action
 * or records an error. Parser carries flags from one option to the next, so order is checked
 * before anything runs: a run must come before --sample, --keep and --save-numerical, a picture's
 * window must be opened before the picture is saved, and at most one export or --print-state may
 * write to standard output. The first error ends parsing; --help or --version end it at once with
 * their own outcome.
 */
#include "app/command_line.h"

#include "app/exports.h"
#include "platform/ui_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace kentrikh {

namespace {

// The words of the listed controls of one kind, joined by commas in the order listedControls
// gives, for help texts and error messages.
QString wordList(ControlKind kind)
{
    QStringList list;
    for (const Control *c : listedControls(kind))
        list << QLatin1String(c->word);
    return list.join(QStringLiteral(", "));
}

// Each listed bar as its name followed by its word in parentheses, joined by commas, for the
// unknown-scroll-bar error.
QString barList()
{
    QStringList list;
    for (const Control *bar : listedControls(ControlKind::Bar))
        list << QStringLiteral("%1 (%2)").arg(QLatin1String(bar->name), QLatin1String(bar->word));
    return list.join(QStringLiteral(", "));
}

// Numbers are read in the C locale: the same command line must mean the same thing on every
// machine.
std::optional<int> toInt(const QString &text)
{
    // Delegates to wholeNumber, so --screen-height, --tick and --sample accept exactly the texts
    // it accepts.
    return wholeNumber(text.toStdString());
}

std::optional<float> toFloat(const QString &text)
{
    // Surrounding spaces are trimmed first. toLatin1 turns characters outside Latin-1 into '?',
    // and from_chars stops there, so the end check below refuses them.
    const QByteArray bytes = text.trimmed().toLatin1();
    double value = 0;
    // from_chars reads no locale and takes no leading '+': '12,5' stops at the comma and '+5'
    // fails at once, so both are refused.
    const auto [end, ec] = std::from_chars(bytes.constBegin(), bytes.constEnd(), value);
    // Refused: a parse error, trailing characters, empty text, infinity or NaN (from_chars reads
    // 'inf' and 'nan'), and any magnitude beyond the largest float. For example, '1e39' is a valid
    // double but exceeds about 3.4e38, so it is refused instead of becoming an infinite float.
    if (ec != std::errc() || end != bytes.constEnd() || bytes.isEmpty() || !std::isfinite(value)
        || std::abs(value) > std::numeric_limits<float>::max())
        return std::nullopt;
    // The narrowing may round, so 0.1 becomes the nearest float, but the bound above keeps the
    // result finite.
    return static_cast<float>(value);
}

// "en, el or default": the codes of the translations in po/, then the designed texts.
QString languageList()
{
    QStringList codes;
    // Default is skipped here so that it can stand last, after 'or', wherever it falls in
    // languages().
    for (const Language language : languages())
        if (language != Language::Default)
            codes << QString::fromUtf8(languageName(language));
    return codes.join(QStringLiteral(", ")) + QStringLiteral(" or ")
        + QString::fromUtf8(languageName(Language::Default));
}

// "default, projector or safe".
QString colourList()
{
    QStringList words;
    for (const ColourProfile profile : ColourProfiles)
        words << QString::fromUtf8(colourProfileWord(profile));
    // The last word is split off to stand after 'or', so three profiles read 'a, b or c'.
    const QString last = words.takeLast();
    return words.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
}

QString quoted(const QString &text)
{
    // Single quotes mark the user's own text in errors, so an empty argument or one with spaces
    // still shows where it begins and ends.
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

// Declared ahead because Option stores pointers to Parser's member functions and is defined before
// Parser.
class Parser;

// One option of the command line: how it is written, what it takes, how it is read and what
// --help says of it. The help is one or more lines of at most 52 columns, so that with the
// option before it no line of --help is wider than 80.
struct Option
{
    // The long name, '--' included; errors always show the option by it, even when its short name
    // was typed.
    const char *name;
    const char *shortName; // or nullptr
    const char *valueName; // nullptr for an option without a value
    // Called only when the value is absent, to say in the error what was expected.
    QString (*missing)(); // what a missing value should have been; nullptr: valueName
    // Sorts the option into the Actions or the Options section of --help; parse treats both kinds
    // alike.
    bool isAction;
    // Receives the option as errors show it ('--tick 5' for an option with a value, the bare long
    // name otherwise) and the raw value.
    void (Parser::*read)(const QString &shown, const QString &value);
    // Built when asked for, because some help texts list controls, quantities or limits taken from
    // other tables.
    QString (*help)();
};

// Reads the arguments left to right into m_result. Flags record what earlier arguments did, so
// that each reader can refuse an action whose prerequisite has not been set up yet. Each Parser
// serves a single parse() call.
class Parser
{
public:
    // Keeps a reference to the list, which must outlive the Parser; parseCommandLine meets this by
    // parsing within the same call.
    explicit Parser(const QStringList &arguments)
        : m_arguments(arguments)
    {
    }

    ParsedCommandLine parse();

    // Only sets the outcome: parse returns right after this argument, so the rest of the line is
    // never read, even if it is malformed.
    void readHelp(const QString &, const QString &)
    {
        m_outcome = ParsedCommandLine::Outcome::Help;
    }
    void readVersion(const QString &, const QString &)
    {
        m_outcome = ParsedCommandLine::Outcome::Version;
    }
    // Settings, not actions: their position on the line does not matter, and repeating them
    // changes nothing.
    void readHeadless(const QString &, const QString &) { m_result.headless = true; }
    void readSound(const QString &, const QString &) { m_result.sound = true; }
    void readScreenHeight(const QString &shown, const QString &value);
    void readLanguage(const QString &shown, const QString &value);
    void readColours(const QString &shown, const QString &value);
    void readSet(const QString &shown, const QString &value);
    void readToggle(const QString &shown, const QString &value);
    void readPress(const QString &shown, const QString &value);
    void readTick(const QString &shown, const QString &value);
    // From here on, a run counts as recorded for --sample, --keep and --save-numerical; the flag
    // stays set for all later options.
    void readRun(const QString &, const QString &)
    {
        m_result.actions.push_back(RunUntilStopped {});
        m_ran = true;
    }
    // Makes a later --save-insight acceptable.
    void readInsight(const QString &, const QString &)
    {
        m_result.actions.push_back(OpenInsight {});
        m_insightOpened = true;
    }
    void readProbe(const QString &shown, const QString &value);
    void readSample(const QString &shown, const QString &value);
    void readSpeed(const QString &shown, const QString &value);
    void readGraphs(const QString &shown, const QString &value);
    void readPhase(const QString &shown, const QString &value);
    void readSaveGraphs(const QString &shown, const QString &file);
    void readSavePng(const QString &shown, const QString &file);
    void readSaveGraph(const QString &shown, const QString &file);
    void readSaveInsight(const QString &shown, const QString &file);
    void readSaveCsv(const QString &shown, const QString &file);
    void readSaveQuantities(const QString &shown, const QString &file);
    void readPrintState(const QString &, const QString &);
    void readIntegrator(const QString &shown, const QString &value);
    void readSaveNumerical(const QString &shown, const QString &file);
    void readKeep(const QString &shown, const QString &);

private:
    // The value of the option at m_index, given as "--option VALUE" or "--option=VALUE".
    std::optional<QString> takeValue(
        const Option &option, const QString &inlineValue, bool hasInline);
    // parse's loop stops after the argument that calls this, so the message set here is the one
    // reported.
    void fail(const QString &message) { m_error = message; }
    // The value read, or a failure with the refusal's reason.
    template<typename T>
    std::optional<T> accept(const QString &shown, const std::variant<T, LabRefusal> &read)
    {
        // A LabRefusal carries the reason from the shared parsers for speed, graphs, phase and
        // integrator; it is shown after the option as typed, in the form '--speed VALUE: REASON'.
        if (const auto *refusal = std::get_if<LabRefusal>(&read)) {
            fail(QStringLiteral("%1: %2").arg(shown, QString::fromStdString(refusal->reason)));
            return std::nullopt;
        }
        return std::get<T>(read);
    }
    // Failure is a non-empty message; every call to fail passes a non-empty text.
    bool failed() const { return !m_error.isEmpty(); }
    // Standard output carries one export's bytes and nothing else, so that they can be piped
    // into another program as they are. False, having failed, when the file cannot be taken.
    bool takeFile(const QString &shown, const QString &file);

    const QStringList &m_arguments;
    // The argument being read. takeValue advances it past a separate value, then the loop advances
    // it again.
    int m_index = 0;
    // Moved away from Run only by --help or --version.
    ParsedCommandLine::Outcome m_outcome = ParsedCommandLine::Outcome::Run;
    CommandLine m_result;
    // Set once --press names Command5, which --save-graph requires before it.
    bool m_graphPressed = false;
    bool m_insightOpened = false;
    // Set by --graphs or --phase; --save-graphs requires it.
    bool m_graphsOpened = false;
    bool m_ran = false; // a --run stands before
    // Set by --print-state, so that an export to '-' after it is refused.
    bool m_printsState = false;
    std::optional<Integrator> m_integrator; // the last --integrator
    QString m_standardOutputExport; // the export that writes to "-", as shown
    QString m_error;
};

// Help texts are UTF-8 literals with embedded newlines; usageText indents every continuation line
// to HelpColumn.
QString lines(const char *text)
{
    return QString::fromUtf8(text);
}

// Where an option's help begins, in --help.
constexpr int HelpColumn = 26;

// Within each help section, the order here is the order of --help. The long names are all
// distinct, so each argument matches one entry at most.
const Option Options[] = {
    {"--headless", nullptr, nullptr, nullptr, false, &Parser::readHeadless,
        [] { return lines("show no window; message boxes print 'message: TEXT'"); }},
    {"--screen-height", nullptr, "PIXELS",
        [] { return lines("PIXELS, the screen height in pixels"); }, false,
        &Parser::readScreenHeight,
        [] {
            // The limits are the constants readScreenHeight checks, so the help and the check
            // always agree.
            return QStringLiteral("lay the window out for a screen this high, from\n"
                                  "%1 to %2 (default: the screen's height, %3\n"
                                  "when headless)")
                .arg(MinScreenHeight)
                .arg(MaxScreenHeight)
                .arg(DefaultHeadlessScreenHeight);
        }},
    {"--language", nullptr, "LANG",
        [] { return QStringLiteral("the language: ") + languageList(); }, false,
        &Parser::readLanguage,
        [] {
            return QStringLiteral("the captions' language, %1; default\n"
                                  "shows the texts as designed and is the default")
                .arg(languageList());
        }},
    {"--sound", nullptr, nullptr, nullptr, false, &Parser::readSound,
        [] {
            return lines("a tone that follows the distance from the centre\n"
                         "and a click where it turns, while a run goes");
        }},
    {"--colours", nullptr, "PROFILE", [] { return QStringLiteral("the colours: ") + colourList(); },
        false, &Parser::readColours,
        [] {
            return lines("the pictures' colours: default as designed,\n"
                         "projector thicker and darker with larger text,\n"
                         "safe told apart without red or green cones");
        }},
    {"--help", "-h", nullptr, nullptr, false, &Parser::readHelp,
        [] { return lines("print this help"); }},
    {"--version", "-v", nullptr, nullptr, false, &Parser::readVersion,
        [] { return lines("print the name and the version"); }},
    {"--set", nullptr, "NAME=VALUE", [] { return lines("NAME=VALUE, e.g. field=20"); }, true,
        &Parser::readSet,
        [] {
            // One line per listed bar with its name, word and range, indented two columns under
            // the help's first line.
            QString help = lines("move a scroll bar to a whole number in its range:");
            for (const Control *bar : listedControls(ControlKind::Bar))
                help += QStringLiteral("\n  %1 (%2) %3..%4")
                            .arg(QLatin1String(bar->name), QLatin1String(bar->word))
                            .arg(bar->range.min)
                            .arg(bar->range.max);
            return help;
        }},
    {"--toggle", nullptr, "SWITCH",
        [] { return QStringLiteral("the switch: ") + wordList(ControlKind::Box); }, true,
        &Parser::readToggle,
        [] { return QStringLiteral("click a check box: ") + wordList(ControlKind::Box); }},
    {"--press", nullptr, "BUTTON",
        [] { return QStringLiteral("the button: ") + wordList(ControlKind::Command); }, true,
        &Parser::readPress,
        [] { return QStringLiteral("click a button: ") + wordList(ControlKind::Command); }},
    {"--tick", nullptr, "N", [] { return lines("N, the number of timer periods"); }, true,
        &Parser::readTick, [] { return lines("let N timer periods pass"); }},
    {"--run", nullptr, nullptr, nullptr, true, &Parser::readRun,
        [] {
            return QStringLiteral("let the timer tick until it stops (at most %1 ticks)")
                .arg(MaxRunTicks);
        }},
    {"--probe", nullptr, "X,Y", [] { return lines("X,Y in user coordinates, e.g. 0,70"); }, true,
        &Parser::readProbe,
        [] { return lines("press the mouse on the window at user coordinates X,Y"); }},
    {"--sample", nullptr, "N", [] { return lines("N, the number of a recorded sample"); }, true,
        &Parser::readSample,
        [] {
            return QStringLiteral("after --run: show recorded sample N, 1 to %1, as a\n"
                                  "probe there shows it")
                .arg(LastSample);
        }},
    {"--speed", nullptr, "SPEED", [] { return lines("SPEED, one of 1, 1/4 or 1/16"); }, true,
        &Parser::readSpeed,
        [] {
            return lines("the speed of the animation, 1, 1/4 or 1/16: a\n"
                         "sample each 1, 4 or 16 ms (default 1)");
        }},
    {"--graphs", nullptr, "LIST", [] { return lines("LIST, e.g. energy,angular_momentum,r"); },
        true, &Parser::readGraphs,
        [] {
            QStringList words;
            for (const QuantityDesign &q : Quantities)
                words << QLatin1String(q.word.data(), qsizetype(q.word.size()));
            QString help = lines("open the graphs (as Ctrl+G) with one to three\n"
                                 "quantities against time, joined by ',' (default\n"
                                 "energy,angular_momentum,r); the quantities:");
            // Words are packed greedily into lines that begin with a newline and a space. A line
            // is emitted before the word that would take it past 52 characters, the newline
            // included. For example, a 45-character line and a 7-character word give 45 + 1 + 7 =
            // 53 > 52, so the word starts the next line.
            QString line = QStringLiteral("\n ");
            for (const QString &word : words) {
                if (line.size() + 1 + word.size() > 52) {
                    help += line;
                    line = QStringLiteral("\n ");
                }
                line += QLatin1Char(' ') + word;
            }
            // The last, partly filled line is always appended, so the final quantities are never
            // lost.
            return help + line;
        }},
    {"--phase", nullptr, "A,B", [] { return lines("A,B, two quantities, e.g. x,vx"); }, true,
        &Parser::readPhase,
        [] {
            return lines("open the graphs with a phase plot of quantity B\n"
                         "up against A across (default x,vx)");
        }},
    {"--integrator", nullptr, "NAME",
        [] { return lines("NAME, one of none, euler, rk4 or boris"); }, true,
        &Parser::readIntegrator,
        [] {
            return lines("integrate the run also with none, euler, rk4 or\n"
                         "boris, drawn over the exact motion in the insight\n"
                         "view and the graphs (default none)");
        }},
    {"--keep", nullptr, nullptr, nullptr, true, &Parser::readKeep,
        [] {
            return lines("after --run: keep the run, drawn faintly beside\n"
                         "the runs after it (at most 3, the oldest dropped)");
        }},
    {"--insight", nullptr, nullptr, nullptr, true, &Parser::readInsight,
        [] {
            return lines("open the insight view (as Ctrl+I): the run in\n"
                         "the frame turning at B/2, its conserved\n"
                         "quantities, the regime map");
        }},
    {"--save-png", nullptr, "FILE", nullptr, true, &Parser::readSavePng,
        [] { return lines("write the main window's picture as PNG"); }},
    {"--save-graph", nullptr, "FILE", nullptr, true, &Parser::readSaveGraph,
        [] {
            return lines("write the curvature window's picture as PNG\n"
                         "(after --press graph)");
        }},
    {"--save-insight", nullptr, "FILE", nullptr, true, &Parser::readSaveInsight,
        [] { return lines("write the insight view as PNG (after --insight)"); }},
    {"--save-graphs", nullptr, "FILE", nullptr, true, &Parser::readSaveGraphs,
        [] {
            return lines("write the graphs as PNG (after --graphs or\n"
                         "--phase)");
        }},
    {"--save-csv", nullptr, "FILE", nullptr, true, &Parser::readSaveCsv,
        [] { return lines("write the recorded run, samples 0 to 1000, as CSV"); }},
    {"--save-quantities", nullptr, "FILE", nullptr, true, &Parser::readSaveQuantities,
        [] {
            return lines("write each recorded sample's time, distance, speed,\n"
                         "energy, canonical angular momentum and position in\n"
                         "the frame turning at B/2 (Larmor frame) as CSV");
        }},
    {"--save-numerical", nullptr, "FILE", nullptr, true, &Parser::readSaveNumerical,
        [] {
            return lines("after --run and --integrator: write the\n"
                         "integrator's time, position, velocity, energy,\n"
                         "angular momentum and distance from the exact\n"
                         "position at each recorded sample as CSV");
        }},
    {"--print-state", nullptr, nullptr, nullptr, true, &Parser::readPrintState,
        [] { return lines("print the simulation's state, one name=value a line"); }},
};

std::optional<QString> Parser::takeValue(
    const Option &option, const QString &inlineValue, bool hasInline)
{
    // An empty inline value, as in '--save-png=', is passed on unchanged for the option's reader
    // to judge.
    if (hasInline)
        return inlineValue;
    // An option's value never begins with "--": that is the next option, and the value
    // was forgotten.
    if (m_index + 1 >= m_arguments.size()
        || m_arguments[m_index + 1].startsWith(QLatin1String("--"))) {
        // For example, '--tick' last on the line gives '--tick: missing N, the number of timer
        // periods'. An option without a missing() shows its valueName instead, as 'missing FILE'.
        const QString what = option.missing ? option.missing() : QLatin1String(option.valueName);
        fail(QStringLiteral("%1: missing %2").arg(QLatin1String(option.name), what));
        return std::nullopt;
    }
    // Consumes the next argument. A value that begins with a single '-', such as '-' for standard
    // output or '-12.5,40', is still taken.
    return m_arguments[++m_index];
}

ParsedCommandLine Parser::parse()
{
    // Stops at the first failure; m_index counts every argument, values read by takeValue
    // included.
    for (; m_index < m_arguments.size() && !failed(); ++m_index) {
        const QString &argument = m_arguments[m_index];
        // Only arguments that begin with '--' may carry '=VALUE', so '-h=x' is looked up whole and
        // is unknown. The first '=' splits: '--set=field=20' gives the name '--set' and the value
        // 'field=20'.
        const qsizetype equals
            = argument.startsWith(QLatin1String("--")) ? argument.indexOf(QLatin1Char('=')) : -1;
        const bool hasInline = equals >= 0;
        const QString name = hasInline ? argument.left(equals) : argument;
        const Option *option = nullptr;
        for (const Option &o : Options)
            if (name == QLatin1String(o.name)
                || (o.shortName && name == QLatin1String(o.shortName)))
                option = &o;
        if (!option) {
            // The whole argument is quoted, '=VALUE' included, so the user sees exactly what was
            // not recognised.
            fail(QStringLiteral("%1: unknown argument; see kentrikh --help").arg(quoted(argument)));
            break;
        }
        // The option as the error messages show it, by its long name.
        const QString optionName = QLatin1String(option->name);
        // An option without a value that is given '=VALUE' is refused, not silently ignored.
        if (!option->valueName) {
            if (hasInline)
                fail(QStringLiteral("%1: takes no value").arg(argument));
            else
                (this->*option->read)(optionName, QString());
        } else if (const auto value = takeValue(*option, argument.mid(equals + 1), hasInline)) {
            (this->*option->read)(optionName + QLatin1Char(' ') + *value, *value);
        }
        // --help or --version returns at once with no CommandLine, so arguments after it are never
        // checked: 'kentrikh --help --bogus' prints the help.
        if (m_outcome != ParsedCommandLine::Outcome::Run && !failed())
            return {m_outcome, {}, {}};
    }
    // Every error line is prefixed with the program's name; runApplication prints it to standard
    // error and exits with 2.
    if (failed())
        return {ParsedCommandLine::Outcome::Error, {}, QStringLiteral("kentrikh: ") + m_error};
    return {ParsedCommandLine::Outcome::Run, m_result, {}};
}

void Parser::readScreenHeight(const QString &shown, const QString &value)
{
    // A text that is not a number and an out-of-range number get the same message, which gives the
    // limits.
    const auto height = toInt(value);
    if (height && *height >= MinScreenHeight && *height <= MaxScreenHeight)
        m_result.screenHeight = *height;
    else
        fail(QStringLiteral("%1: the screen height must be a whole number of pixels from %2 to %3")
                 .arg(shown, QString::number(MinScreenHeight), QString::number(MaxScreenHeight)));
}

void Parser::readLanguage(const QString &shown, const QString &value)
{
    // languageNamed decides which spellings count; the error lists the translation codes, then the
    // default.
    if (const auto language = languageNamed(value.toStdString()))
        m_result.language = *language;
    else
        fail(QStringLiteral("%1: unknown language; use %2").arg(shown, languageList()));
}

void Parser::readColours(const QString &shown, const QString &value)
{
    if (const auto profile = colourProfileNamed(value.toStdString()))
        m_result.colours = *profile;
    else
        fail(QStringLiteral("%1: unknown colours; use %2").arg(shown, colourList()));
}

void Parser::readSet(const QString &shown, const QString &value)
{
    using Fault = SettingRefusal::Fault;
    // parseBarSetting splits NAME=VALUE and checks the bar and the range; the fault of a refusal
    // picks the message below.
    const auto setting = parseBarSetting(value.toStdString());
    if (const auto *set = std::get_if<BarSetting>(&setting)) {
        m_result.actions.push_back(SetBar {set->bar, set->value});
        return;
    }
    const auto &refusal = std::get<SettingRefusal>(setting);
    if (refusal.fault == Fault::NoEquals) {
        fail(QStringLiteral("%1: expected NAME=VALUE, e.g. field=20").arg(shown));
        return;
    }
    const QString name = QString::fromStdString(refusal.name);
    if (refusal.fault == Fault::UnknownBar) {
        fail(QStringLiteral("%1: unknown scroll bar %2; use one of %3")
                 .arg(shown, quoted(name), barList()));
        return;
    }
    // The two remaining faults both report the bar's range, looked up in the controls table by the
    // refused name.
    const BarRange &range = controlNamed(ControlKind::Bar, refusal.name)->range;
    const QString takes = QStringLiteral("%1 takes a whole number from %2 to %3")
                              .arg(name)
                              .arg(range.min)
                              .arg(range.max);
    if (refusal.fault == Fault::NotWholeNumber)
        fail(QStringLiteral("%1: %2 is not a whole number; %3")
                 .arg(shown, quoted(QString::fromStdString(refusal.value)), takes));
    else
        fail(QStringLiteral("%1: out of range; %2").arg(shown, takes));
}

void Parser::readToggle(const QString &shown, const QString &value)
{
    if (const Control *box = controlNamed(ControlKind::Box, value.toStdString()))
        m_result.actions.push_back(ToggleBox {Box(box->index)});
    else
        fail(QStringLiteral("%1: unknown switch; use one of %2")
                 .arg(shown, wordList(ControlKind::Box)));
}

void Parser::readPress(const QString &shown, const QString &value)
{
    if (const Control *command = controlNamed(ControlKind::Command, value.toStdString())) {
        m_result.actions.push_back(PressCommand {Command(command->index)});
        // The flag stays true once set; pressing other buttons later does not clear it.
        m_graphPressed = m_graphPressed || Command(command->index) == Command::Command5;
    } else {
        fail(QStringLiteral("%1: unknown button; use one of %2")
                 .arg(shown, wordList(ControlKind::Command)));
    }
}

void Parser::readTick(const QString &shown, const QString &value)
{
    const auto n = toInt(value);
    // Zero periods is accepted and adds an action that ticks nothing.
    if (n && *n >= 0 && *n <= MaxTickPeriods)
        m_result.actions.push_back(Tick {*n});
    else
        fail(QStringLiteral("%1: the number of timer periods must be a whole number from 0 to %2")
                 .arg(shown, QString::number(MaxTickPeriods)));
}

void Parser::readProbe(const QString &shown, const QString &value)
{
    // Exactly two comma-separated parts are needed, so '5' and '1,2,3' fail. toFloat trims each
    // part, so '0, 70' is accepted.
    const QStringList parts = value.split(QLatin1Char(','));
    const auto x = parts.size() == 2 ? toFloat(parts[0]) : std::nullopt;
    const auto y = parts.size() == 2 ? toFloat(parts[1]) : std::nullopt;
    if (x && y)
        m_result.actions.push_back(Probe {*x, *y});
    else
        fail(QStringLiteral("%1: expected X,Y, two finite numbers with '.' as the decimal point, "
                            "e.g. 0,70 or -12.5,40")
                 .arg(shown));
}

void Parser::readSample(const QString &shown, const QString &value)
{
    const auto n = toInt(value);
    // The range is checked before the order, so '--sample 0' reports the range even when no run
    // precedes it.
    if (!n || *n < 1 || *n > LastSample)
        fail(QStringLiteral("%1: the sample must be a whole number from 1 to %2")
                 .arg(shown, QString::number(LastSample)));
    else if (!m_ran)
        fail(QStringLiteral("%1: no run is recorded yet; put --press start --run before --sample")
                 .arg(shown));
    else
        m_result.actions.push_back(ShowSample {*n});
}

void Parser::readSpeed(const QString &shown, const QString &value)
{
    // When the value is refused, accept has already recorded the failure with its reason.
    if (const auto speed = accept(shown, parseSpeed(value.toStdString())))
        m_result.actions.push_back(SetSpeed {*speed});
}

void Parser::readGraphs(const QString &shown, const QString &value)
{
    if (const auto strips = accept(shown, parseStrips(value.toStdString()))) {
        // Sets only the strips. At run time ChooseGraphs is merged into the current choice, so the
        // phase axes stay as they were.
        m_result.actions.push_back(ChooseGraphs {*strips, std::nullopt});
        m_graphsOpened = true;
    }
}

void Parser::readPhase(const QString &shown, const QString &value)
{
    if (const auto phase = accept(shown, parsePhase(value.toStdString()))) {
        m_result.actions.push_back(ChooseGraphs {std::nullopt, *phase});
        m_graphsOpened = true;
    }
}

bool Parser::takeFile(const QString &shown, const QString &file)
{
    const bool standardOutput = file == QLatin1String(StandardOutputName);
    // Reached for '--save-png=' and the like. shown then ends in a space, so only its first word,
    // the option's name, is shown.
    if (file.isEmpty())
        fail(QStringLiteral("%1: missing FILE").arg(shown.section(QLatin1Char(' '), 0, 0)));
    else if (standardOutput && !m_standardOutputExport.isEmpty())
        fail(QStringLiteral("%1: %2 already writes to standard output; only one export may use '-'")
                 .arg(shown, m_standardOutputExport));
    else if (standardOutput && m_printsState)
        fail(QStringLiteral("%1: --print-state already writes to standard output").arg(shown));
    // Only a successful '-' claims standard output; the export, as shown, names the claim in later
    // errors.
    if (!failed() && standardOutput)
        m_standardOutputExport = shown;
    return !failed();
}

void Parser::readSavePng(const QString &shown, const QString &file)
{
    if (takeFile(shown, file))
        m_result.actions.push_back(SaveMainPicture {file});
}

void Parser::readSaveGraph(const QString &shown, const QString &file)
{
    if (!takeFile(shown, file))
        return;
    // The file is claimed first, so a clash over standard output is reported before a missing
    // curvature window.
    if (m_graphPressed)
        m_result.actions.push_back(SaveGraphPicture {file});
    else
        fail(QStringLiteral("%1: the curvature window was never opened; put --press graph "
                            "before --save-graph")
                 .arg(shown));
}

void Parser::readSaveInsight(const QString &shown, const QString &file)
{
    if (!takeFile(shown, file))
        return;
    if (m_insightOpened)
        m_result.actions.push_back(SaveInsightPicture {file});
    else
        fail(QStringLiteral("%1: the insight view was never opened; put --insight before "
                            "--save-insight")
                 .arg(shown));
}

void Parser::readSaveGraphs(const QString &shown, const QString &file)
{
    if (!takeFile(shown, file))
        return;
    if (m_graphsOpened)
        m_result.actions.push_back(SaveGraphsPicture {file});
    else
        fail(QStringLiteral("%1: the graphs were never opened; put --graphs LIST or --phase A,B "
                            "before --save-graphs")
                 .arg(shown));
}

void Parser::readSaveCsv(const QString &shown, const QString &file)
{
    if (takeFile(shown, file))
        m_result.actions.push_back(SaveTrack {file});
}

void Parser::readSaveQuantities(const QString &shown, const QString &file)
{
    if (takeFile(shown, file))
        m_result.actions.push_back(SaveQuantities {file});
}

void Parser::readIntegrator(const QString &shown, const QString &value)
{
    if (const auto integrator = accept(shown, parseIntegrator(value.toStdString()))) {
        m_result.actions.push_back(SetIntegrator {*integrator});
        m_integrator = *integrator;
    }
}

void Parser::readSaveNumerical(const QString &shown, const QString &file)
{
    if (!takeFile(shown, file))
        return;
    // None counts as no integrator, and only the last --integrator before this option decides.
    if (!m_integrator || *m_integrator == Integrator::None)
        fail(QStringLiteral("%1: no integrator is chosen; put --integrator euler, rk4 or boris "
                            "before --save-numerical")
                 .arg(shown));
    else if (!m_ran)
        fail(QStringLiteral("%1: no run is recorded yet; put --press start --run before "
                            "--save-numerical")
                 .arg(shown));
    else
        m_result.actions.push_back(SaveNumerical {file});
}

void Parser::readKeep(const QString &shown, const QString &)
{
    if (m_ran)
        m_result.actions.push_back(KeepRun {});
    else
        fail(QStringLiteral("%1: no run is recorded yet; put --press start --run before --keep")
                 .arg(shown));
}

void Parser::readPrintState(const QString &, const QString &)
{
    // Whichever writer to standard output comes first refuses the other; takeFile makes the same
    // check from the export's side.
    if (!m_standardOutputExport.isEmpty())
        fail(QStringLiteral("--print-state: %1 already writes to standard output")
                 .arg(m_standardOutputExport));
    else
        m_result.actions.push_back(PrintState {});
    m_printsState = true;
}

} // namespace

ParsedCommandLine parseCommandLine(const QStringList &arguments)
{
    return Parser(arguments).parse();
}

bool writesToStandardOutput(const CommandLine &commandLine)
{
    // Any action with a file member counts, whichever export it is; runApplication then sends its
    // message lines to standard error.
    return std::ranges::any_of(commandLine.actions, [](const Action &action) {
        return std::visit(
            [](const auto &a) {
                // A compile-time test: action types without a file member never count.
                if constexpr (requires { a.file; })
                    return isStandardOutput(a.file);
                else
                    return false;
            },
            action);
    });
}

// Built directly, without the parser, yet in an order the parser would accept: Command1, a run
// until the timer stops, Command5 (which --save-graph requires), then the three exports under
// their fixed demo names.
CommandLine demoCommandLine()
{
    CommandLine demo;
    demo.headless = true;
    demo.actions = {
        PressCommand {Command::Command1},
        RunUntilStopped {},
        PressCommand {Command::Command5},
        SaveMainPicture {QLatin1String(DemoPicture)},
        SaveGraphPicture {QLatin1String(DemoGraph)},
        SaveTrack {QLatin1String(DemoTrack)},
    };
    return demo;
}

QString usageText()
{
    // Builds one section of the help; true gives the Actions section, false the Options section.
    const auto listed = [](bool actions) {
        QString text;
        for (const Option &option : Options) {
            if (option.isAction != actions)
                continue;
            QString left = QStringLiteral("  ");
            if (option.shortName)
                left += QLatin1String(option.shortName) + QStringLiteral(", ");
            left += QLatin1String(option.name);
            if (option.valueName)
                left += QLatin1Char(' ') + QLatin1String(option.valueName);
            // The left part is padded to HelpColumn - 2, then two spaces follow. For example, '
            // --screen-height PIXELS' is 24 characters, so it gets exactly two spaces and its help
            // starts at column 26. A longer left part would push the help to a new line.
            left = left.leftJustified(HelpColumn - 2) + QStringLiteral("  ");
            if (left.size() > HelpColumn)
                left += QLatin1Char('\n') + QString(HelpColumn, QLatin1Char(' '));
            // Each newline in the help is followed by HelpColumn spaces, so continuation lines
            // line up under the first.
            text += left
                + option.help().replace(
                    QLatin1Char('\n'), QLatin1Char('\n') + QString(HelpColumn, QLatin1Char(' ')))
                + QLatin1Char('\n');
        }
        return text;
    };
    // The demo file names are filled in from the same constants demoCommandLine uses, so the help
    // always names the files the demo writes.
    return QStringLiteral(
        "Usage: kentrikh [--headless] [--screen-height PIXELS] [--language LANG]\n"
        "                [--sound] [--colours PROFILE] [ACTION ...]\n"
        "\n"
        "A charged particle in a plane under the central force F = K.r and a magnetic\n"
        "field B. The actions run in the order given, after start-up, through the same\n"
        "handlers as a person's clicks; the whole command line is checked before the\n"
        "first one runs.\n"
        "\n"
        "Options:\n"
        "%1"
        "\n"
        "Actions:\n"
        "%2"
        "\n"
        "Example: kentrikh --headless --set field=20 --toggle foucault --press start\n"
        "         --run --save-png orbit.png --save-csv orbit.csv\n"
        "\n"
        "FILE '-' is standard output, for one export at most; message lines then go to\n"
        "standard error. A device, a pipe or a socket is written as it is, never\n"
        "replaced; a regular file is replaced whole or, when the write fails, left as\n"
        "it was. Exit status: 0 on success, 1 when a file cannot be written, 2 on bad\n"
        "arguments. Without a display and without arguments, kentrikh runs a headless\n"
        "demo that writes %3, %4 and %5 in the\n"
        "current folder.\n")
        .arg(listed(false), listed(true), QLatin1String(DemoPicture), QLatin1String(DemoGraph),
            QLatin1String(DemoTrack));
}

QString versionText()
{
    // The version text comes from the KENTRIKH_VERSION macro, read as Latin-1.
    return QStringLiteral("kentrikh %1\n").arg(QLatin1String(KENTRIKH_VERSION));
}

} // namespace kentrikh
