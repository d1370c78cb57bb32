#pragma once
// What a form row made: the widget class each kind of control is built from,
// and the caption a user reads on it. Shared by the tests of both windows.

#include "ui/form/formtable.h"
#include "ui/form/formwidgets.h"
#include "ui/form/tabpanel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextBrowser>
#include <QTreeWidget>

namespace FormCheck {

// Kinds sharing a class are told apart by a property: editable or not for PopupMenu and ComboBox,
// TabFocus in the policy against exactly NoFocus for PushButton and BevelButton; TextArea excludes
// QTextBrowser, which derives from QTextEdit and counts as HTMLViewer.
inline bool isOfKind(const QWidget* w, ControlKind kind)
{
    switch (kind) {
    case ControlKind::TabPanel: return qobject_cast<const TabPanel*>(w);
    case ControlKind::GroupBox: return qobject_cast<const QGroupBox*>(w);
    case ControlKind::Label: return qobject_cast<const FormLabel*>(w);
    case ControlKind::TextField: return qobject_cast<const QLineEdit*>(w);
    case ControlKind::TextArea: return qobject_cast<const QTextEdit*>(w) && !qobject_cast<const QTextBrowser*>(w);
    case ControlKind::Canvas: return qobject_cast<const FormCanvas*>(w);
    case ControlKind::PopupMenu:
        return qobject_cast<const QComboBox*>(w) && !static_cast<const QComboBox*>(w)->isEditable();
    case ControlKind::ComboBox:
        return qobject_cast<const QComboBox*>(w) && static_cast<const QComboBox*>(w)->isEditable();
    case ControlKind::RadioButton: return qobject_cast<const QRadioButton*>(w);
    case ControlKind::CheckBox: return qobject_cast<const QCheckBox*>(w);
    case ControlKind::PushButton: return qobject_cast<const QPushButton*>(w) && (w->focusPolicy() & Qt::TabFocus);
    case ControlKind::BevelButton: return qobject_cast<const QPushButton*>(w) && w->focusPolicy() == Qt::NoFocus;
    case ControlKind::Listbox: return qobject_cast<const QTreeWidget*>(w);
    case ControlKind::Separator:
        return qobject_cast<const QFrame*>(w) && static_cast<const QFrame*>(w)->frameShape() == QFrame::HLine;
    case ControlKind::HTMLViewer: return qobject_cast<const QTextBrowser*>(w);
    }
    return false;
}

// A popup menu has no caption of its own; an editable box shows its text.
inline QString captionOf(const QWidget* w)
{
    // QAbstractButton covers radio, check and push buttons in one branch, and a QTextBrowser falls
    // to the QTextEdit branch and yields its plain text.
    if (auto* l = qobject_cast<const QLabel*>(w))
        return l->text();
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return g->title();
    if (auto* b = qobject_cast<const QAbstractButton*>(w))
        return b->text();
    if (auto* f = qobject_cast<const QLineEdit*>(w))
        return f->text();
    if (auto* c = qobject_cast<const QComboBox*>(w))
        return c->isEditable() ? c->currentText() : QString();
    if (auto* t = qobject_cast<const QTextEdit*>(w))
        return t->toPlainText();
    return {};
}

} // namespace FormCheck
