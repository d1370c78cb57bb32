#pragma once
// The Globals module: shared helpers (pure functions of their arguments) and
// the state the window layer shares. Engine functions never read the state;
// they take what they need as parameters.

#include "core/records.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class PopupMenu;
class PipeClassType;
class Printer;
namespace pugi {
class xml_document;
}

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

// ---- Message box (through UiServices): 1 action, 0 cancel, 2 alternate.
int DisplayMessage(const QString& message, const QString& explanation, const QString& actionCaption,
                   const QString& cancelCaption, const QString& alternateCaption, int icon,
                   bool withParent = false);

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

// ---- Shared state (window layer only)
inline std::shared_ptr<SystemType> SysVal;
inline std::array<std::shared_ptr<PrefType>, 2> PrefValues;
inline std::shared_ptr<PipeClassType> PipeData;
inline std::vector<ChartDataType> PumpData;
inline std::shared_ptr<pugi::xml_document> PumpDataXML;
inline std::int64_t MetricFlag = 0;
inline bool WeNeedToSaveFlag = false;
inline QString OpenSaveFileName;
inline QString OpenSaveFilePath;
inline std::int64_t OpPointLoc = 0;
inline std::shared_ptr<Printer> myPrinter;
inline std::vector<std::array<QString, 2>> HelpMenuFiles;

} // namespace Globals
