// The number and tag-text helpers take whatever a user types or a file holds.
// Properties: finite text gives finite numbers (but for a division by zero),
// rounding stays within half a place, and escaping round-trips.
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QRegularExpression>
#include <cmath>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1 || size > 4096)
        return 0;
    const int places = data[0] % 5;
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data + 1), static_cast<qsizetype>(size - 1));

    const double v = Num::parse(text);
    Fuzz::check(std::isfinite(v), "parse gives a finite number");
    Fuzz::check(std::isfinite(Num::parseSingle(text)), "parseSingle gives a finite number");

    const float q = Globals::StringDivision(text);
    const qsizetype slash = text.indexOf(u'/');
    const bool divByZero = slash >= 0 && Num::parseSingle(QStringView(text).mid(slash + 1)) == 0.0f;
    Fuzz::check(std::isfinite(q) || divByZero, "StringDivision is finite unless dividing by zero");

    // Reading a number back from its text gives the same value.
    const float f = Num::parseSingle(text);
    Fuzz::check(Num::parseSingle(Num::text(f)) == f, "Num::text(float) reads back");
    Fuzz::check(Num::parse(Num::text(v)) == v, "Num::text(double) reads back");

    // Rounding a plain number text moves it by at most half a place.
    static const QRegularExpression plain(QStringLiteral("^-?[0-9]{1,9}\\.[0-9]{1,6}$"));
    if (plain.match(text).hasMatch() && places > 0) {
        const QString out = Globals::FormatDecimal(text, places);
        const double diff = std::fabs(Num::parse(out) - v);
        Fuzz::check(diff <= 0.5 * std::pow(10.0, -places) + 1e-9 * std::fabs(v) + 1e-12,
                    "FormatDecimal within half a place");
    } else {
        (void)Globals::FormatDecimal(text, places);
    }

    (void)Globals::ParseKey(QStringLiteral("k"), text, places);
    const QString node = Globals::XMLMakeNode(text, QStringLiteral("k"));
    if (Fuzz::writesUnchanged(text))
        Fuzz::check(Globals::XMLClean(Globals::ParseKey(QStringLiteral("k"), node, 1)) == text,
                    "XMLClean inverts XMLMakeNode");
    (void)Globals::XMLClean(text);
    return 0;
}
