#pragma once
// The Globals module's helpers: pure functions of their arguments. The state
// the windows share lives in ui/shell/windowstate.h, out of the engine's reach.

#include "engine/core/records.h"

#include <QString>

class QObject;
#include <cstdint>

class PopupMenu;

namespace Globals {

// ---- Number and unit helpers
// Unit codes: 1 mm, 2 cm, 3 m, 4 in, 5 ft, 6 litre, 7 US gallon.
// Lengths convert among themselves, volumes between litre and gallon; a unit
// to itself is unchanged; any other pair gives 0.
float UnitConvert(float value, std::int64_t fromUnit, std::int64_t toUnit);
// "1/8" -> 0.125; no "/" -> the number the text begins with; "1/0" -> +INF.
float StringDivision(const QString& text);
// Cuts a number text to `places` decimals, rounding half up with carry
// ("9.96",1 -> "10.0"; "-1.25",1 -> "-1.3"). Places 0 rounds halves away from zero.
QString FormatDecimal(const QString& numberText, std::int64_t places);
// A typed number as its field shows it once left: at least `places`
// decimals and every further one the single it reads as needs, so the text
// reads back as the same single ("12",1 -> "12.0"; "2.46",1 -> "2.46";
// "0.04",1 -> "0.04"; "",1 -> ".0"). Text that is no plain number is
// written afresh from its value.
QString FormatTyped(const QString& numberText, std::int64_t places);

// ---- Message box (through UiServices): 1 action, 0 cancel, 2 alternate.
int DisplayMessage(const QString& message, const QString& explanation, const QString& actionCaption,
                   const QString& cancelCaption, const QString& alternateCaption, int icon, bool withParent = false);
// The same, modal within the window `parent` (nullptr: application-modal);
// cancelIsDefault makes Cancel the button Return presses.
int DisplayMessageWithin(QObject* parent, const QString& message, const QString& explanation,
                         const QString& actionCaption, const QString& cancelCaption, const QString& alternateCaption,
                         int icon, bool cancelIsDefault = false);

// ---- Tag-text and list helpers
// Text of the n-th <key>...</key> by plain search; "" when there are fewer,
// when that element has no closing tag, or when n < 1.
QString ParseKey(const QString& key, const QString& text, std::int64_t n);
// <key>escaped value</key>: & > < ' " escaped, control characters except tab dropped.
QString XMLMakeNode(const QString& value, const QString& key);
// The exact inverse of the escaping above (&amp; undone last).
QString XMLClean(const QString& text);
// Index of the first row equal to text, else the default.
std::int64_t FindPopIndex(const QString& text, const PopupMenu* popup, std::int64_t defaultIndex);
// 1-based position of item among the delimited fields of list; 0 when absent.
std::int64_t InList(const QString& list, const QString& item, const QString& delimiter);

} // namespace Globals
