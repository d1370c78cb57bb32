/*
 * Converts numbers to and from text without any locale. parse scans the leading number into an
 * ASCII buffer and reads it with std::from_chars. parseSingle, parseInteger and fittingSingle then
 * clamp or refuse that result, one rule per field kind. text and patternText write through
 * std::to_chars in fixed notation. The rest checks typed or pasted input against the key filters'
 * rules and truncates doubles to integers with range checks.
 */
#include "engine/core/numbers.h"

#include <QList>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace Num {

// Stops at the first character outside the grammar and reads what came before: "12.5kg" gives
// 12.5, "-.5" gives -0.5, and "+7" gives 7 because a plus sign is dropped. ".", "-" and "abc" have
// no digit and give 0.
double parse(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;
    std::string ascii;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            ascii.push_back('-');
        ++i;
    }
    bool anyDigit = false;
    while (i < n && text[i] >= u'0' && text[i] <= u'9') {
        ascii.push_back(static_cast<char>(text[i].unicode()));
        anyDigit = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        ascii.push_back('.');
        ++i;
        while (i < n && text[i] >= u'0' && text[i] <= u'9') {
            ascii.push_back(static_cast<char>(text[i].unicode()));
            anyDigit = true;
            ++i;
        }
    }
    if (!anyDigit)
        return 0.0;
    if (ascii.back() == '.')
        ascii.pop_back();
    double value = 0.0;
    const char* first = ascii.data();
    const char* last = ascii.data() + ascii.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::fixed);
    (void)ptr;
    // The sign is set aside and the whole part is checked for a nonzero digit. A run of 400 nines
    // gives DBL_MAX; "0." followed by 400 zeros and a 1 underflows and gives 0.
    if (ec == std::errc::result_out_of_range) {
        // Either an enormous digit run or a vanishing fraction.
        const bool negative = ascii.front() == '-';
        const auto point = ascii.find('.');
        const std::string whole =
            ascii.substr(negative ? 1 : 0, point == std::string::npos ? std::string::npos : point - (negative ? 1 : 0));
        const bool big = whole.find_first_not_of('0') != std::string::npos;
        value = big ? std::numeric_limits<double>::max() : 0.0;
        if (negative)
            value = -value;
    } else if (ec != std::errc()) {
        return 0.0;
    }
    return value;
}

float parseSingle(QStringView text)
{
    constexpr double maxSingle = std::numeric_limits<float>::max();
    const double v = parse(text);
    // Clamping before the narrowing keeps the result finite: text holding a value near 1e39 would
    // become infinity as a float, and here it becomes FLT_MAX instead.
    return static_cast<float>(v > maxSingle ? maxSingle : v < -maxSingle ? -maxSingle : v);
}

std::int64_t parseInteger(QStringView text) { return truncToInt64(parse(text)); }

std::optional<float> fittingSingle(QStringView text)
{
    const double v = parse(text);
    // parse always returns a finite value, so this tests only the range: a 40-digit number gives
    // nothing here, where parseSingle would give FLT_MAX.
    if (!(std::fabs(v) <= static_cast<double>(std::numeric_limits<float>::max())))
        return std::nullopt;
    return toSingle(v);
}

// With no precision given, to_chars in fixed notation writes the shortest digits that read back to
// the same value of type T. The 400-character buffer holds even the 309 integer digits of DBL_MAX.
template <typename T>
static QString plainText(T value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    if (value == 0)
        return QStringLiteral("0"); // also for -0
    std::array<char, 400> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed);
    if (ec != std::errc())
        return QStringLiteral("0");
    return QString::fromLatin1(buf.data(), end - buf.data());
}

QString text(double value) { return plainText(value); }
QString text(float value) { return plainText(value); }
QString text(std::int64_t value) { return QString::number(value); }

// Traced: 0.5 gives "0.5000", trailing zeros are cut down to one decimal to leave "0.5", then the
// leading zero goes to give ".5". 12.30006 gives "12.3001". -0.00001 gives "-0.0000" and ends as
// ".0" without its sign.
QString patternText(double value)
{
    if (!std::isfinite(value))
        return plainText(value);
    // Four decimals, rounded from the exact binary value, then the
    // insignificant zeros of the pattern's "###" dropped.
    std::array<char, 400> buf{};
    auto [end, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 4);
    if (ec != std::errc())
        return QStringLiteral(".0");
    QString digits = QString::fromLatin1(buf.data(), end - buf.data());
    const bool negative = digits.startsWith(u'-');
    if (negative)
        digits.remove(0, 1);
    // The size bound keeps one digit after the point: "0.0000" stops at "0.0" and "2.5000" at
    // "2.5".
    while (digits.endsWith(u'0') && digits.size() - digits.indexOf(u'.') > 2)
        digits.chop(1);
    if (digits.startsWith(QLatin1String("0.")))
        digits.remove(0, 1);
    if (digits == QLatin1String(".0"))
        return digits; // no "-.0" for a value that rounds to nothing
    return negative ? u'-' + digits : digits;
}

std::int64_t truncToInt64(double value) noexcept
{
    if (std::isnan(value))
        return 0;
    // 2^63 is exactly representable; anything at or beyond it clamps.
    constexpr double limit = 9223372036854775808.0;
    if (value >= limit)
        return std::numeric_limits<std::int64_t>::max();
    if (value < -limit)
        return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

namespace {

bool isAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Digits with at most one point and at least one digit.
bool isDecimalRun(QStringView t)
{
    // Cases: "5.", ".5" and "12" pass; ".", "" and "1.2.3" fail.
    bool digit = false;
    bool point = false;
    for (QChar c : t) {
        if (isAsciiDigit(c))
            digit = true;
        else if (c == u'.' && !point)
            point = true;
        else
            return false;
    }
    return digit;
}

// The integer part may carry thousands separators, each followed by three
// digits: "1,200" and "12,345,678", never "1,5" or "1,20" (a decimal comma).
// A first group that starts with 0 is no grouping either: "0,125" is a
// decimal comma, and taking it as 125 would be a thousand times too much.
std::optional<QString> withoutGrouping(QStringView t)
{
    if (!t.contains(u','))
        return t.toString();
    const qsizetype point = t.indexOf(u'.');
    const QStringView whole = point < 0 ? t : t.left(point);
    const QStringView rest = point < 0 ? QStringView() : t.mid(point);
    if (rest.contains(u','))
        return std::nullopt;
    const qsizetype start = whole.startsWith(u'-') ? 1 : 0;
    // Traced: "-12,345.6" has the whole part "-12,345", which after the sign splits into "12" and
    // "345", both valid, giving "-12345.6". "1,200," fails on its empty last group, and "," fails
    // on its empty first group.
    const auto groups = whole.mid(start).split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype n = groups[i].size();
        if (i == 0 ? (n < 1 || n > 3 || groups[i].startsWith(u'0')) : n != 3)
            return std::nullopt;
    }
    QString out = whole.toString();
    out.remove(u',');
    return out + rest.toString();
}

} // namespace

// Fraction takes one slash with a decimal run on each side: "3/32" and "1.5/2" pass. "/4" fails,
// and "1/2/3" fails because "2/3" is not a run. Signed given "-" alone fails on its empty rest.
bool isTypedNumber(QStringView t, Typing typing)
{
    switch (typing) {
    case Typing::Whole: return !t.isEmpty() && std::all_of(t.begin(), t.end(), isAsciiDigit);
    case Typing::Decimal: return isDecimalRun(t);
    case Typing::Signed: return isDecimalRun(t.startsWith(u'-') ? t.mid(1) : t);
    case Typing::Fraction: {
        const qsizetype slash = t.indexOf(u'/');
        if (slash < 0)
            return isDecimalRun(t);
        return isDecimalRun(t.left(slash)) && isDecimalRun(t.mid(slash + 1));
    }
    }
    return false;
}

// Every blank goes, inner ones too, before the separators are checked: "1, 200" becomes "1,200"
// and then "1200". The result must then pass the same check a typed entry does.
std::optional<QString> pastedNumber(QStringView text, Typing typing)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            compact.append(c);
    }
    std::optional<QString> plain = withoutGrouping(compact);
    if (!plain || !isTypedNumber(*plain, typing))
        return std::nullopt;
    return plain;
}

bool truncToInt(double value, int& out) noexcept
{
    // The bounds let through exactly the values whose truncation fits an int: 2147483647.9 gives
    // INT_MAX and -2147483648.9 gives INT_MIN. On false, out keeps its old value.
    if (!std::isfinite(value) || value >= 2147483648.0 || value <= -2147483649.0)
        return false;
    out = static_cast<int>(value);
    return true;
}

} // namespace Num
