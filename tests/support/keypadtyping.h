#pragma once
// Typing as on a German or French keyboard: there the numeric keypad's
// decimal key sends a comma, marked as a keypad key.

#include <QString>
#include <QtTest>

namespace KeypadTyping {

// Stands for the keypad's decimal key in the keys passed to typeKeys.
constexpr char16_t kDecimalKey = u'#';

// Types keys into the widget one by one, from the main keyboard but for
// kDecimalKey; a comma among them is the main keyboard's.
inline void typeKeys(QWidget* widget, const QString& keys)
{
    for (const QChar c : keys) {
        if (c == QChar(kDecimalKey))
            QTest::keyClick(widget, Qt::Key_Comma, Qt::KeypadModifier);
        else
            QTest::keyClick(widget, c.toLatin1());
    }
}

} // namespace KeypadTyping
