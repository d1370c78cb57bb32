#pragma once
// Numeric inputs: entry fields and editable combo boxes whose key filter
// refuses all but a number's characters. The standard editing keys pass the
// filter, and pasted text (shortcut, Edit > Paste, context menu, middle
// click) is taken only when it is a number the filter could have typed,
// blanks and thousands separators removed; otherwise the field keeps its
// text and the paste is refused with the platform's beep. The keypad's
// decimal key types the point whatever the keyboard layout: German and
// French layouts put a comma there, which the filter would drop, turning
// 300.5 into 3005.

#include "engine/core/numbers.h"

#include <QClipboard>

class QKeyEvent;
class QLineEdit;
class QWidget;

namespace NumericInput {

// Makes control (a QLineEdit, or an editable QComboBox) a numeric input of
// that kind. Dropped text is not taken: it would bypass the check. The key
// filter runs before any filter of the control's own, so its handlers see
// the keypad's decimal key as the point.
void install(QWidget* control, Num::Typing typing);

// The key filter itself, by the code of the key's text (FormKey's codes for
// the editing keys): the digits, Backspace, Delete and the arrows, and the
// point, minus or slash the kind allows.
bool takesKey(char16_t code, Num::Typing typing);

// The text field of a numeric input that control is or holds; nullptr for
// any other control.
QLineEdit* fieldOf(QWidget* control);

// Pastes the clipboard's text into a numeric input by the rule above: true
// when taken, false when refused (after the beep).
bool paste(QLineEdit* field, QClipboard::Mode mode = QClipboard::Clipboard);

// Select all, copy, cut, paste, undo, redo, Home and End with any modifier:
// keys a key filter lets through whatever it refuses otherwise. (The arrows,
// with any modifier, reach the filters as arrow keys and pass already.)
bool isEditingKey(const QKeyEvent& event);

} // namespace NumericInput
