#include "app/accessibility.h"

#include "app/main_window.h"
#include "platform/number_format.h"
#include "platform/ui_text.h"

#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QWindow>
#include <cmath>
#include <optional>

namespace kentrikh {

namespace {

// A scroll bar whose value is the number its label shows (K = 500 where the bar stands at
// 50, say), so that a screen reader speaks what a sighted person reads.
class BarInterface : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    BarInterface(QScrollBar *scrollBar, Bar bar)
        : QAccessibleWidget(scrollBar, QAccessible::ScrollBar)
        , m_bar(bar)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text t) const override
    {
        if (t != QAccessible::Value)
            return QAccessibleWidget::text(t);
        return barNumberText(m_bar, scrollBar()->value());
    }

    QVariant currentValue() const override { return number(scrollBar()->value()); }
    QVariant minimumValue() const override { return number(scrollBar()->minimum()); }
    QVariant maximumValue() const override { return number(scrollBar()->maximum()); }
    // Every bar's number is in proportion to its position.
    QVariant minimumStepSize() const override { return number(scrollBar()->singleStep()); }

    // The position whose number is nearest, as the keys would leave the bar.
    void setCurrentValue(const QVariant &value) override
    {
        const double wanted = value.toDouble();
        int best = scrollBar()->value();
        for (int position = scrollBar()->minimum(); position <= scrollBar()->maximum(); ++position)
            if (std::abs(number(position) - wanted) < std::abs(number(best) - wanted))
                best = position;
        scrollBar()->setValue(best);
    }

private:
    QScrollBar *scrollBar() const { return static_cast<QScrollBar *>(widget()); }
    double number(int position) const { return barReading(m_bar, position).number; }

    Bar m_bar;
};

// A list to choose from, read with the choice it shows ("Language: English, combo box"):
// Qt 6.4's bridge gives a screen reader no value for a combo box, and Orca 43 reads the
// text a combo box shows when it has no children to choose among. The choice is made with
// the keys the box itself handles.
class ChoiceInterface : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    explicit ChoiceInterface(QComboBox *box)
        : QAccessibleWidget(box, QAccessible::ComboBox)
    {
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Value ? shown() : QAccessibleWidget::text(t);
    }

    QString text(int start, int end) const override { return shown().mid(start, end - start); }
    int characterCount() const override { return int(shown().size()); }
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override { }
    void selection(int, int *start, int *end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override { }
    void removeSelection(int) override { }
    void setSelection(int, int, int) override { }
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override { }
    QString attributes(int offset, int *start, int *end) const override
    {
        *start = *end = offset;
        return {};
    }

private:
    QString shown() const { return static_cast<QComboBox *>(widget())->currentText(); }
};

class PictureInterface : public QAccessibleObject
{
public:
    explicit PictureInterface(AccessiblePicture *picture)
        : QAccessibleObject(picture)
    {
    }

    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.invisible = !picture()->window()->isVisible();
        state.focusable = true;
        state.focused = picture()->window()->hasFocus();
        return state;
    }
    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return picture()->name();
        case QAccessible::Description:
            return picture()->description();
        default:
            return {};
        }
    }
    QRect rect() const override
    {
        const QWidget *window = picture()->window();
        return {window->mapToGlobal(QPoint(0, 0)), window->size()};
    }
    QWindow *window() const override { return picture()->window()->windowHandle(); }

    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(picture()->window());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

private:
    AccessiblePicture *picture() const { return static_cast<AccessiblePicture *>(object()); }
};

// A message for a screen reader, shown once: a notification, which Orca speaks as it
// appears wherever the focus is. Qt 6.4's bridge has no announcement event, and its name
// and description changes carry the object where the new text belongs, which Orca 43
// fails to read.
class Announcement : public QObject
{
public:
    Announcement(QWidget *window, const QString &text)
        : QObject(window)
        , m_text(text)
    {
    }

    QWidget *window() const { return static_cast<QWidget *>(parent()); }
    const QString &text() const { return m_text; }

private:
    QString m_text;
};

class AnnouncementInterface : public QAccessibleObject
{
public:
    explicit AnnouncementInterface(Announcement *announcement)
        : QAccessibleObject(announcement)
    {
    }

    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? announcement()->text() : QString();
    }
    QRect rect() const override { return {}; }
    QWindow *window() const override { return announcement()->window()->windowHandle(); }
    QAccessibleInterface *parent() const override
    {
        return QAccessible::queryAccessibleInterface(announcement()->window());
    }
    int childCount() const override { return 0; }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }

private:
    Announcement *announcement() const { return static_cast<Announcement *>(object()); }
};

// The main window: its controls, then the picture they stand on, so that a point on a
// control finds the control.
class WindowInterface : public QAccessibleWidget
{
public:
    explicit WindowInterface(MainWindow *window)
        : QAccessibleWidget(window, QAccessible::Window)
    {
    }

    int childCount() const override { return QAccessibleWidget::childCount() + 1; }
    QAccessibleInterface *focusChild() const override
    {
        if (widget()->hasFocus())
            return picture();
        return QAccessibleWidget::focusChild();
    }
    QAccessibleInterface *child(int index) const override
    {
        if (index == QAccessibleWidget::childCount())
            return picture();
        return QAccessibleWidget::child(index);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (child == picture())
            return QAccessibleWidget::childCount();
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    QAccessibleInterface *picture() const
    {
        return QAccessible::queryAccessibleInterface(
            static_cast<MainWindow *>(widget())->accessiblePicture());
    }
};

// Which of the main window's bars a scroll bar is. The first change of its range or value,
// right after it has its name, asks for its interface, and the framework keeps the first
// answer: the window's pointers to its bars are not yet set then.
std::optional<Bar> mainWindowBar(QObject *object)
{
    auto *scrollBar = qobject_cast<QScrollBar *>(object);
    if (!scrollBar || !dynamic_cast<MainWindow *>(scrollBar->parentWidget()))
        return std::nullopt;
    for (int i = 0; i < BarCount; ++i)
        if (scrollBar->objectName() == QLatin1String(control(Bar(i)).name))
            return Bar(i);
    return std::nullopt;
}

QAccessibleInterface *makeInterface(const QString &, QObject *object)
{
    if (auto *picture = dynamic_cast<AccessiblePicture *>(object))
        return new PictureInterface(picture);
    if (auto *announcement = dynamic_cast<Announcement *>(object))
        return new AnnouncementInterface(announcement);
    if (auto *window = dynamic_cast<MainWindow *>(object))
        return new WindowInterface(window);
    if (auto *box = qobject_cast<QComboBox *>(object); box && !box->isEditable())
        return new ChoiceInterface(box);
    if (const std::optional<Bar> bar = mainWindowBar(object))
        return new BarInterface(static_cast<QScrollBar *>(object), *bar);
    return nullptr;
}

void notify(QObject *object, QAccessible::Event event)
{
    QAccessibleEvent announcement(object, event);
    QAccessible::updateAccessibility(&announcement);
}

} // namespace

AccessiblePicture::AccessiblePicture(QWidget *window)
    : QObject(window)
{
}

QWidget *AccessiblePicture::window() const
{
    return static_cast<QWidget *>(parent());
}

void AccessiblePicture::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    notify(this, QAccessible::NameChanged);
}

void AccessiblePicture::setDescription(const QString &description, bool announced)
{
    // The same words again are news too: a second probe of the same sample, a second run.
    m_description = description;
    if (announced)
        announceDescription();
}

void AccessiblePicture::announceDescription()
{
    notify(this, QAccessible::DescriptionChanged);
    if (!m_description.isEmpty())
        announce(window(), m_description);
}

void AccessiblePicture::focused()
{
    // The window's own focus event follows its focus-in handler, and a screen reader takes
    // the last focus event it gets: the picture's comes after it, or its descriptions go
    // unread as news of an object without the focus.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (window()->hasFocus())
                notify(this, QAccessible::Focus);
        },
        Qt::QueuedConnection);
}

AnnouncementPacer::AnnouncementPacer(QObject *owner, std::function<void()> announce)
    : m_announce(std::move(announce))
{
    m_period.setParent(owner);
    m_period.setObjectName(QStringLiteral("announcements"));
    m_period.setSingleShot(true);
    m_period.setInterval(PeriodMs);
    QObject::connect(&m_period, &QTimer::timeout, owner, [this] { periodOver(); });
}

void AnnouncementPacer::changed()
{
    m_pending = m_period.isActive();
    if (!m_pending) {
        m_announce();
        m_period.start();
    }
}

void AnnouncementPacer::periodOver()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_announce();
    m_period.start();
}

QString barNumberText(Bar bar, int position)
{
    const BarReading reading = barReading(bar, position);
    return QString::fromStdString(numberText(reading.number, reading.pattern, decimalPointOf()));
}

void announce(QWidget *window, const QString &text)
{
    // A new object each time: screen readers keep what they read of an object. A screen
    // reader asks for the text when it comes to the event, which on a busy machine may be
    // after the next announcement, so the newest few stay and only older ones go.
    constexpr int KeptAnnouncements = 8;
    int newer = 0;
    const QObjectList children = window->children();
    for (auto child = children.crbegin(); child != children.crend(); ++child) {
        if (dynamic_cast<Announcement *>(*child) && ++newer >= KeptAnnouncements)
            delete *child;
    }
    notify(new Announcement(window, text), QAccessible::ObjectShow);
}

void installMainWindowAccessibility()
{
    // The framework keeps one entry for a factory installed again.
    QAccessible::installFactory(makeInterface);
}

void nameForScreenReaders(MainWindow &window)
{
    for (const Control &control : Controls) {
        QWidget *widget = window.widget(control);
        // Buttons and boxes are called by their captions.
        if (control.accessibleName.source)
            widget->setAccessibleName(QString::fromStdString(control.accessibleName.text()));
        widget->setAccessibleDescription(QString::fromStdString(control.description.text()));
    }
    window.accessiblePicture()->setName(uiQText("accessible", "The particle's path"));
}

} // namespace kentrikh
