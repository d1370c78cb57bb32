/*
 * Helpers the whole program calls: unit conversion, parsing and rounding of number text, message
 * boxes through UiServices, and simple tag and list lookups. The functions that open a dialog or
 * walk a menu or list run inside guarded. There a failure is reported under a Global- module name,
 * and the caller gets the fallback, 0 or empty, instead of an exception. FormatTyped builds on
 * FormatDecimal, which rounds on the characters of the text rather than on a binary value.
 */
#include "engine/core/globals.h"

#include "engine/core/errorreporting.h"
#include "engine/core/numbers.h"
#include "engine/core/popupmenu.h"
#include "engine/core/uiservices.h"

#include <QStringList>
#include <cmath>
#include <limits>

using ErrorReportingProperties::guarded;

namespace Globals {

// The unit pair becomes a two-digit key, fromUnit*10+toUnit. For example, 4 to 1 is case 41,
// v*25.4, so 2 gives 50.8. Codes 1 to 5 convert among one another and 6 and 7 only with each
// other; any pair without a case gives 0.
float UnitConvert(float value, std::int64_t fromUnit, std::int64_t toUnit)
{
    // Each row's operations run in double, in the order written, then round to single.
    const double v = value;
    double r = 0.0;
    // clang-format off
    switch (fromUnit * 10 + toUnit) {
    case 11: case 22: case 33: case 44: case 55: case 66: case 77: r = v; break;
    case 12: r = v / 10; break;
    case 13: r = v / 1000; break;
    case 14: r = v / 25.4; break;
    case 15: r = (v / 25.4) / 12; break;
    case 21: r = v * 10; break;
    case 23: r = v / 100; break;
    case 24: r = v / 2.54; break;
    case 25: r = (v / 2.54) / 12; break;
    case 31: r = v * 1000; break;
    case 32: r = v * 100; break;
    case 34: r = (v / 2.54) * 100; break;
    case 35: r = ((v / 2.54) * 100) / 12; break;
    case 41: r = v * 25.4; break;
    case 42: r = v * 2.54; break;
    case 43: r = v * 0.0254; break;
    case 45: r = v / 12; break;
    case 51: r = (v * 12) * 25.4; break;
    case 52: r = (v * 12) * 2.54; break;
    case 53: r = (v * 12) * 0.0254; break;
    case 54: r = v * 12; break;
    case 67: r = v / 3.7854118; break;
    case 76: r = v * 3.7854118; break;
    default: r = 0.0; break;
    }
    // clang-format on
    return Num::toSingle(r);
}

// Text is split at its first slash and read as a fraction, so "3/4" gives 0.75; text without a
// slash parses as a plain number.
float StringDivision(const QString& text)
{
    const qsizetype slash = text.indexOf(u'/');
    if (slash < 0)
        return Num::parseSingle(text);
    const float numerator = Num::parseSingle(QStringView(text).left(slash));
    const float denominator = Num::parseSingle(QStringView(text).mid(slash + 1));
    if (denominator == 0.0f) // x/0 is infinite (0/0 not a number), as typed
        return Num::toSingle(static_cast<double>(numerator) / static_cast<double>(denominator));
    // Finite text never turns into an infinite size.
    const double quotient = static_cast<double>(numerator) / static_cast<double>(denominator);
    // A quotient beyond float range is clamped to the largest float, so 1e30/1e-30 gives that
    // maximum instead of infinity.
    constexpr double maxSingle = std::numeric_limits<float>::max();
    return Num::toSingle(quotient > maxSingle ? maxSingle : quotient < -maxSingle ? -maxSingle : quotient);
}

static bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// Rounds decimal text to places digits by editing its characters, so "0.125" at 2 places gives
// "0.13" exactly. Text without a point is padded, "12" giving "12.00". A shorter fraction is not
// padded, so "1.5" at 3 places stays "1.5". With places 0 or less it rounds the parsed value to a
// whole number.
QString FormatDecimal(const QString& numberText, std::int64_t places)
{
    if (places <= 0) {
        const double v = Num::parse(numberText);
        return Num::text(std::round(v));
    }
    const qsizetype point = numberText.indexOf(u'.');
    if (point < 0)
        return numberText + u'.' + QString(static_cast<qsizetype>(qMin<std::int64_t>(places, 64)), u'0');

    QString integerPart = numberText.left(point);
    const QString fraction = numberText.mid(point + 1);
    QString kept = fraction.left(static_cast<qsizetype>(qMin<std::int64_t>(places, fraction.size())));
    const qsizetype nextIndex = kept.size();
    const bool roundUp = nextIndex < fraction.size() && Num::parse(fraction.mid(nextIndex, 1)) >= 5;
    if (!roundUp || kept.isEmpty())
        return integerPart + u'.' + kept;

    // Add one in the last kept place, carrying through the digits to the left.
    qsizetype i = kept.size() - 1;
    if (!isDigit(kept[i])) {
        kept.replace(i, 1, Num::text(Num::parse(kept.mid(i, 1)) + 1));
        return integerPart + u'.' + kept;
    }
    // Carry runs right to left through the kept digits and then the integer part. For "9.96" at 1
    // place, kept "9" becomes "0", the integer "9" becomes "0", and the leftover carry inserts 1,
    // giving "10.0".
    bool carry = true;
    for (; i >= 0 && carry; --i) {
        if (!isDigit(kept[i]))
            return integerPart + u'.' + kept; // nothing numeric to carry into
        if (kept[i] == u'9') {
            kept[i] = u'0';
        } else {
            kept[i] = QChar(kept[i].unicode() + 1);
            carry = false;
        }
    }
    if (carry) {
        qsizetype j = integerPart.size() - 1;
        for (; j >= 0 && carry; --j) {
            if (!isDigit(integerPart[j]))
                break;
            if (integerPart[j] == u'9') {
                integerPart[j] = u'0';
            } else {
                integerPart[j] = QChar(integerPart[j].unicode() + 1);
                carry = false;
            }
        }
        if (carry)
            integerPart.insert(j + 1, u'1'); // after any sign: "-9.96" -> "-10.0"
    }
    return integerPart + u'.' + kept;
}

// Gives at least places decimals, and more only until the text reads back as the same float. For
// example, "0.1234" at places 2 tries "0.12" and "0.123", which parse to other floats, then stops
// at 4 where the typed decimals run out. Places of 0 or less start at 1.
QString FormatTyped(const QString& numberText, std::int64_t places)
{
    const float value = Num::parseSingle(numberText);
    QString text = numberText.trimmed();
    // A sign with no digits reads as zero and shows as one, without the sign.
    if (!Num::isTypedNumber(text, Num::Typing::Signed) && !text.isEmpty())
        text = Num::text(value);
    // Dropping a trailing point makes "5." count as zero decimals, so it is padded exactly like
    // "5".
    if (text.endsWith(u'.'))
        text.chop(1);
    const qsizetype point = text.indexOf(u'.');
    const qsizetype decimals = point < 0 ? 0 : text.size() - point - 1;
    // The typed decimals themselves always read back, so this ends.
    for (std::int64_t p = qMax<std::int64_t>(places, 1);; ++p) {
        QString cut = FormatDecimal(text, p);
        if (p >= decimals || Num::parseSingle(cut) == value)
            return cut;
    }
}

// A failure to reach the main window is swallowed so the message still appears, only without a
// parent.
int DisplayMessage(const QString& message, const QString& explanation, const QString& actionCaption,
                   const QString& cancelCaption, const QString& alternateCaption, int icon, bool withParent)
{
    QObject* parent = nullptr;
    try {
        parent = withParent ? UiServices::instance().mainWindow() : nullptr;
    } catch (...) {
    }
    return DisplayMessageWithin(parent, message, explanation, actionCaption, cancelCaption, alternateCaption, icon);
}

int DisplayMessageWithin(QObject* parent, const QString& message, const QString& explanation,
                         const QString& actionCaption, const QString& cancelCaption, const QString& alternateCaption,
                         int icon, bool cancelIsDefault)
{
    return guarded(QStringLiteral("Global-DisplayMessage"), 0, [&](std::int64_t&) -> int {
        MessageBoxRequest request;
        request.message = message;
        request.explanation = explanation;
        request.actionCaption = actionCaption;
        request.cancelCaption = cancelCaption;
        request.alternateCaption = alternateCaption;
        request.icon = icon;
        request.cancelIsDefault = cancelIsDefault;
        request.parent = parent;
        // Only 1 and 2 pass through, and 2 counts only when an alternate button was asked for.
        // Anything else, including the fallback of a failed request, becomes 0.
        const int result = UiServices::instance().messageBox(request);
        if (result == 1)
            return 1;
        if (result == 2 && !alternateCaption.isEmpty())
            return 2;
        return 0;
    });
}

// Finds the nth <key>…</key> pair, each open-tag search starting where the previous close tag was
// found. For key a, text "<a>x</a><a>y</a>" and n 2, it gives "y". An n below 1 or a missing tag
// gives empty text.
QString ParseKey(const QString& key, const QString& text, std::int64_t n)
{
    return guarded(QStringLiteral("Global-ParseKey"), QString(), [&](std::int64_t&) -> QString {
        if (n < 1)
            return {};
        const QString open = u'<' + key + u'>';
        const QString close = QStringLiteral("</") + key + u'>';
        qsizetype closePos = 0;
        qsizetype openPos = -1;
        for (std::int64_t i = 1; i <= n; ++i) {
            openPos = text.indexOf(open, closePos);
            if (openPos < 0)
                return {};
            closePos = text.indexOf(close, openPos);
            if (closePos < 0)
                return {};
        }
        const qsizetype start = openPos + open.size();
        if (closePos < start)
            return {};
        return text.mid(start, closePos - start);
    });
}

// Escapes the five XML special characters and drops control characters other than tab, so line
// breaks in value are lost. For example, "a<b" under key k gives "<k>a&lt;b</k>"; the key is
// written as given.
QString XMLMakeNode(const QString& value, const QString& key)
{
    QString escaped;
    escaped.reserve(value.size() + 16);
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'&': escaped += QStringLiteral("&amp;"); break;
        case u'>': escaped += QStringLiteral("&gt;"); break;
        case u'<': escaped += QStringLiteral("&lt;"); break;
        case u'\'': escaped += QStringLiteral("&apos;"); break;
        case u'"': escaped += QStringLiteral("&quot;"); break;
        default:
            // Control characters would make the file unreadable as XML.
            if ((c.unicode() < 0x20 && c != u'\t') || c.unicode() == 0x7F)
                break;
            escaped += c;
        }
    }
    return u'<' + key + u'>' + escaped + QStringLiteral("</") + key + u'>';
}

// &amp; is undone last, so "&amp;lt;" becomes "&lt;" rather than "<", matching what XMLMakeNode
// escaped.
QString XMLClean(const QString& text)
{
    QString out = text;
    out.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    out.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    out.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    out.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    out.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return out;
}

// Returns the first row whose text matches exactly, else defaultIndex. A null popup throws inside
// guarded, so it is reported and 0 comes back, not defaultIndex.
std::int64_t FindPopIndex(const QString& text, const PopupMenu* popup, std::int64_t defaultIndex)
{
    return guarded(QStringLiteral("Global-FindPopIndex"), std::int64_t(0), [&](std::int64_t&) -> std::int64_t {
        const PopupMenu& menu = checkedRef(popup, "popup menu");
        for (int i = 0; i < menu.rowCount(); ++i) {
            if (menu.rowText(i) == text)
                return i;
        }
        return defaultIndex;
    });
}

// Gives the 1-based position of the first field equal to item, or 0 when none matches. For
// example, list "a,b,c", item "b" and delimiter "," give 2. An empty delimiter treats the whole
// list as one field, and an empty list gives 0 even for an empty item.
std::int64_t InList(const QString& list, const QString& item, const QString& delimiter)
{
    return guarded(QStringLiteral("Global-InList"), std::int64_t(0), [&](std::int64_t&) -> std::int64_t {
        if (list.isEmpty())
            return 0;
        const QStringList fields = delimiter.isEmpty() ? QStringList{list} : list.split(delimiter);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            if (fields[i] == item)
                return i + 1;
        }
        return 0;
    });
}

} // namespace Globals
