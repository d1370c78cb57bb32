#pragma once
// Number <-> text conversions shared by every file format, formula and control.
// All are locale-independent: the program's files must read the same on every machine.

#include <QString>
#include <QStringView>
#include <cstdint>
#include <optional>

namespace Num {

// The number the text begins with: optional leading blanks, optional sign,
// digits, optional "." and digits. 0 when the text begins with no number.
// Never an exponent, "inf", "nan" or hex. Digit runs too long for a double
// saturate at +-DBL_MAX, so finite text always gives a finite number.
double parse(QStringView text);

// Plain decimal text of a number: the shortest text that reads back to the
// same value in its own precision, never an exponent, a whole number without
// a point ("3", "0.125", "0.00001", "12345678"). Non-finite: "INF", "-INF", "NAN".
QString text(double value);
QString text(float value);
QString text(std::int64_t value);
inline QString text(int value) { return text(static_cast<std::int64_t>(value)); }

// The results' number pattern "#.0###": the integer digits without leading
// zeros (none below 1: 0.5 is ".5"), the point, then one to four decimals,
// rounded at the fourth; no grouping. A negative value keeps its minus sign
// ("-#.0###"); a value that rounds to zero is ".0". Non-finite values read
// as text() gives them. Callers cut the decimals further with FormatDecimal.
QString patternText(double value);
// The results display's name for the same pattern.
inline QString maskText(double value) { return patternText(value); }

// The one way a computed value enters an Integer field: toward zero,
// NaN gives 0, out-of-range values clamp to the int64 limits.
std::int64_t truncToInt64(double value) noexcept;

// Storing into a Single field rounds to single precision.
inline float toSingle(double value) noexcept { return static_cast<float>(value); }

// Text to number, one rule per field kind. Entered and defaulted values
// (fields, preferences, the catalogue) never fail: a Single beyond the float
// range saturates at +-FLT_MAX, an Integer truncates toward zero and
// saturates at the int64 limits. A project file is stricter: a number no
// single holds refuses the file (fittingSingle), since loading it as the
// largest single would silently change the user's project.
float parseSingle(QStringView text);
std::int64_t parseInteger(QStringView text);
// The number the text begins with as a single; nothing when it is beyond the float range.
std::optional<float> fittingSingle(QStringView text);

// What a numeric field's key filter lets the user type: digits and a point,
// also a leading minus (Signed), digits only (Whole), or also "/" for a
// fraction such as "3/32" (Fraction).
enum class Typing { Decimal, Signed, Whole, Fraction };
// Pasted text as a numeric field takes it: blanks and thousands separators
// ("1,200", "12 500") removed, when what remains is a number the field's key
// filter could have typed; nothing otherwise ("12abc", "18.3.5", "1,5").
std::optional<QString> pastedNumber(QStringView text, Typing typing);
// Whether text is, as it stands, a number the key filter could have typed.
bool isTypedNumber(QStringView text, Typing typing);

// Pixel and scale work: truncation to int that reports a non-finite or
// out-of-range value instead of invoking undefined behaviour.
bool truncToInt(double value, int& out) noexcept;

} // namespace Num
