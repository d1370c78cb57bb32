#include "ui/form/numericinput.h"

#include "engine/core/connectguarded.h"
#include "ui/form/formtable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <algorithm>

namespace NumericInput {

namespace {

const char* const kTyping = "tarvoselNumericTyping";

// The field's own menu names its Paste by object name in newer Qt, by its
// (translated) caption before the shortcut in older ones.
bool isPasteAction(const QAction& action)
{
    if (action.objectName() == QLatin1String("edit-paste"))
        return true;
    return action.text().section(QLatin1Char('\t'), 0, 0) == QCoreApplication::translate("QLineEdit", "&Paste");
}

// Seen before the form's own key filter: a filter installed later runs first.
class PasteFilter final : public QObject {
public:
    PasteFilter(QObject* parent, QLineEdit* field) : QObject(parent), m_field(field) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (!m_field)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) {
                if (!m_field->isReadOnly())
                    paste(m_field);
                return true;
            }
            return false;
        case QEvent::ContextMenu: {
            // The field's own menu, with its Paste through the check.
            auto* menuEvent = static_cast<QContextMenuEvent*>(event);
            QPointer<QMenu> menu = m_field->createStandardContextMenu();
            if (!menu)
                return false;
            for (QAction* action : menu->actions()) {
                if (isPasteAction(*action)) {
                    action->disconnect();
                    QPointer<QLineEdit> field = m_field;
                    // A failure goes where it always went: the unhandled path.
                    connectGuarded(
                        action, &QAction::triggered, m_field, QStringLiteral("NumericInput-Paste"),
                        [field] {
                            if (field)
                                paste(field);
                        },
                        ErrorReportingProperties::FailurePolicy::Unhandled);
                }
            }
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(menuEvent->globalPos());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::MiddleButton && QGuiApplication::clipboard()->supportsSelection()) {
                if (!m_field->isReadOnly())
                    paste(m_field, QClipboard::Selection);
                return true;
            }
            return false;
        }
        default: return false;
        }
    }

private:
    QPointer<QLineEdit> m_field;
};

Num::Typing typingOf(const QLineEdit& field) { return static_cast<Num::Typing>(field.property(kTyping).toInt()); }

// Sees a key before every filter of the control's own (the form's handlers,
// a list's cell editor), so that all of them meet the keypad's decimal key
// as the point.
class KeyFilter final : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || !watched->isWidgetType())
            return false;
        const QLineEdit* field = fieldOf(static_cast<QWidget*>(watched));
        if (!field)
            return false;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (isEditingKey(key))
            return false;
        if (key.modifiers().testFlag(Qt::KeypadModifier) && key.text() == QLatin1String(",")) {
            QKeyEvent point(QEvent::KeyPress, Qt::Key_Period, key.modifiers(), QStringLiteral("."), key.isAutoRepeat(),
                            key.count());
            QCoreApplication::sendEvent(watched, &point);
            return true;
        }
        // Keys that type nothing (Return, Tab, Escape, F1, ...) are the window's.
        const QString text = key.text();
        const Num::Typing typing = typingOf(*field);
        return std::any_of(text.cbegin(), text.cend(),
                           [typing](QChar c) { return c.isPrint() && !takesKey(c.unicode(), typing); });
    }
};

void installKeyFilter()
{
    static QPointer<KeyFilter> filter;
    if (filter || !QCoreApplication::instance())
        return;
    filter = new KeyFilter(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(filter);
}

} // namespace

void install(QWidget* control, Num::Typing typing)
{
    QLineEdit* field = qobject_cast<QLineEdit*>(control);
    if (auto* box = qobject_cast<QComboBox*>(control))
        field = box->lineEdit();
    if (!field)
        return;
    field->setProperty(kTyping, static_cast<int>(typing));
    field->setAcceptDrops(false);
    installKeyFilter();
    field->installEventFilter(new PasteFilter(field, field));
    // An editable combo box keeps the focus and hands keys to its field.
    if (control != field)
        control->installEventFilter(new PasteFilter(control, field));
}

QLineEdit* fieldOf(QWidget* control)
{
    QLineEdit* field = qobject_cast<QLineEdit*>(control);
    if (auto* box = qobject_cast<QComboBox*>(control))
        field = box->lineEdit();
    return field && field->property(kTyping).isValid() ? field : nullptr;
}

bool paste(QLineEdit* field, QClipboard::Mode mode)
{
    if (!field || field->isReadOnly())
        return false;
    const Num::Typing typing = typingOf(*field);
    const std::optional<QString> number = Num::pastedNumber(QGuiApplication::clipboard()->text(mode), typing);
    // The field after the paste must be a number too: "1.2" and ".5" make
    // no number together.
    QString after = field->text();
    if (number) {
        const int from = field->hasSelectedText() ? field->selectionStart() : field->cursorPosition();
        const int length = field->hasSelectedText() ? static_cast<int>(field->selectedText().size()) : 0;
        after.replace(from, length, *number);
    }
    if (!number || !Num::isTypedNumber(after, typing)) {
        QApplication::beep();
        return false;
    }
    // Inserted as typed text is: the field's undo and its edit signal follow.
    field->insert(*number);
    return true;
}

bool takesKey(char16_t code, Num::Typing typing)
{
    if ((code >= u'0' && code <= u'9') || code == FormKey::Backspace || code == FormKey::Delete ||
        FormKey::isArrow(code))
        return true;
    switch (typing) {
    case Num::Typing::Decimal: return code == u'.';
    case Num::Typing::Signed: return code == u'.' || code == u'-';
    case Num::Typing::Whole: return false;
    case Num::Typing::Fraction: return code == u'.' || code == u'/';
    }
    return false;
}

bool isEditingKey(const QKeyEvent& event)
{
    for (const auto key : {QKeySequence::SelectAll, QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste,
                           QKeySequence::Undo, QKeySequence::Redo}) {
        if (event.matches(key))
            return true;
    }
    switch (event.key()) {
    case Qt::Key_Home:
    case Qt::Key_End: return true;
    default: return false;
    }
}

} // namespace NumericInput
