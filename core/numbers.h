#pragma once
// Number <-> text conversions shared by every file format, formula and control.
// All are locale-independent: the program's files must read the same on every machine.

#include <QString>
#include <QStringView>
#include <cstdint>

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

// The one way a computed value enters an Integer field: toward zero,
// NaN gives 0, out-of-range values clamp to the int64 limits.
std::int64_t truncToInt64(double value) noexcept;

// Storing into a Single field rounds to single precision.
inline float toSingle(double value) noexcept { return static_cast<float>(value); }

// A number typed or read as text, as a Single: like parse, but a value beyond
// the float range saturates instead of becoming infinite.
float parseSingle(QStringView text);

// Pixel and scale work: truncation to int that reports a non-finite or
// out-of-range value instead of invoking undefined behaviour.
bool truncToInt(double value, int& out) noexcept;

} // namespace Num
