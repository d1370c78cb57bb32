// Number text parsing and formatting, unit conversion and fraction texts.
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "support/scriptedservices.h"

#include <QtTest>
#include <cfloat>
#include <cmath>
#include <limits>

class TestNumbers : public QObject {
    Q_OBJECT
private slots:
    void parseTakesTheLeadingNumberOnly_data();
    void parseTakesTheLeadingNumberOnly();
    void textIsPlainDecimalAndReadsBack_data();
    void textIsPlainDecimalAndReadsBack();
    void truncationSaturatesInsteadOfOverflowing_data();
    void truncationSaturatesInsteadOfOverflowing();
    void eachFieldKindHasOneTextRule_data();
    void eachFieldKindHasOneTextRule();
    void unitConvertFollowsTheTableInSinglePrecision_data();
    void unitConvertFollowsTheTableInSinglePrecision();
    void stringDivisionReadsFractions_data();
    void stringDivisionReadsFractions();
    void formatDecimalRoundsHalfUpWithCarry_data();
    void formatDecimalRoundsHalfUpWithCarry();
    void pastedTextIsANumberTheFilterCouldType_data();
    void pastedTextIsANumberTheFilterCouldType();
    void typedNumberKeepsItsDigitsWhenRewritten_data();
    void typedNumberKeepsItsDigitsWhenRewritten();
};

// Num::parse reads only a leading decimal: blanks, an optional sign, digits with at most one
// point. A slash, comma, exponent mark or second point ends it, so '1/8' and '1e5' both read 1,
// and inf, nan, hex or a lone sign or point read 0.
void TestNumbers::parseTakesTheLeadingNumberOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("expected");
    QTest::newRow("integer") << "42" << 42.0;
    QTest::newRow("decimal") << "0.125" << 0.125;
    QTest::newRow("leading point") << ".5" << 0.5;
    QTest::newRow("signed leading point") << "-.5" << -0.5;
    QTest::newRow("trailing point") << "2." << 2.0;
    QTest::newRow("negative") << "-1.25" << -1.25;
    QTest::newRow("plus sign") << "+3" << 3.0;
    QTest::newRow("leading blanks") << "  7" << 7.0;
    QTest::newRow("trailing text") << "24.9 laterals" << 24.9;
    QTest::newRow("fraction reads numerator") << "1/8" << 1.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("no number") << "abc" << 0.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("no exponent") << "1e5" << 1.0;
    QTest::newRow("no inf") << "inf" << 0.0;
    QTest::newRow("no nan") << "nan" << 0.0;
    QTest::newRow("no hex") << "0x1F" << 0.0;
    QTest::newRow("locale comma is not a point") << "1,5" << 1.0;
    QTest::newRow("second point ends the number") << "1.2.3" << 1.2;
    // 400 nines are too large for a double, yet the result is the largest double rather than
    // infinity; a fraction below the smallest double reads as 0.
    QTest::newRow("huge digit run saturates") << QString(400, u'9') << std::numeric_limits<double>::max();
    QTest::newRow("tiny fraction is zero") << "0." + QString(400, u'0') + "1" << 0.0;
}

void TestNumbers::parseTakesTheLeadingNumberOnly()
{
    QFETCH(QString, text);
    QFETCH(double, expected);
    const double got = Num::parse(text);
    // Checked first, so an infinite or NaN result fails here instead of in the compare.
    QVERIFY(std::isfinite(got));
    QCOMPARE(got, expected);
}

void TestNumbers::textIsPlainDecimalAndReadsBack_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("asSingle");
    QTest::addColumn<QString>("expected");
    // Num::text never writes an exponent, and negative zero prints as 0. A float prints the
    // shortest digits that read back to the same float, so 0.1f gives 0.1 and 1/3 as a float gives
    // 0.33333334; infinity and NaN print INF and NAN.
    QTest::newRow("whole number has no point") << 3.0 << false << "3";
    QTest::newRow("negative zero") << -0.0 << false << "0";
    QTest::newRow("small never exponent") << 0.00001 << false << "0.00001";
    QTest::newRow("large never exponent") << 12345678.0 << false << "12345678";
    QTest::newRow("single shortest") << double(0.1f) << true << "0.1";
    QTest::newRow("single third") << double(1.0f / 3.0f) << true << "0.33333334";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << false << "INF";
    QTest::newRow("nan") << std::numeric_limits<double>::quiet_NaN() << false << "NAN";
}

void TestNumbers::textIsPlainDecimalAndReadsBack()
{
    QFETCH(double, value);
    QFETCH(bool, asSingle);
    QFETCH(QString, expected);
    const QString t = asSingle ? Num::text(static_cast<float>(value)) : Num::text(value);
    QCOMPARE(t, expected);
    QVERIFY(!t.contains(u'e') && !t.contains(u'E'));
    // Only finite values are read back; negative zero is expected back as plain 0.0, since its
    // text is 0.
    if (std::isfinite(value)) {
        if (asSingle)
            QCOMPARE(static_cast<float>(Num::parse(t)), static_cast<float>(value));
        else
            QCOMPARE(Num::parse(t), value == 0 ? 0.0 : value);
    }
}

void TestNumbers::truncationSaturatesInsteadOfOverflowing_data()
{
    // truncToInt64 drops the fraction toward zero. NaN gives 0, and anything outside qint64,
    // including 2^63, which is one past the largest, clamps to the nearest end.
    QTest::addColumn<double>("value");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("toward zero positive") << 24.9 << qint64(24);
    QTest::newRow("toward zero negative") << -24.9 << qint64(-24);
    QTest::newRow("nan gives 0") << std::numeric_limits<double>::quiet_NaN() << qint64(0);
    QTest::newRow("inf clamps") << std::numeric_limits<double>::infinity() << std::numeric_limits<qint64>::max();
    QTest::newRow("-inf clamps") << -std::numeric_limits<double>::infinity() << std::numeric_limits<qint64>::min();
    QTest::newRow("beyond int64 clamps") << 1e30 << std::numeric_limits<qint64>::max();
    QTest::newRow("2^63 clamps") << 9223372036854775808.0 << std::numeric_limits<qint64>::max();
}

void TestNumbers::truncationSaturatesInsteadOfOverflowing()
{
    QFETCH(double, value);
    QFETCH(qint64, expected);
    QCOMPARE(Num::truncToInt64(value), expected);
}

void TestNumbers::eachFieldKindHasOneTextRule_data()
{
    // Entered and defaulted values saturate; a project file refuses what no single holds.
    QTest::addColumn<QString>("text");
    // Columns are parseSingle's float, parseInteger's qint64, and whether fittingSingle returns a
    // value. The 'largest single' text is FLT_MAX written out, so it fits; 39 nines, about 1e39,
    // is past FLT_MAX, about 3.4e38, so parseSingle saturates to FLT_MAX while fittingSingle
    // refuses.
    QTest::addColumn<float>("entered");
    QTest::addColumn<qint64>("integer");
    QTest::addColumn<bool>("fits");
    const qint64 maxInt = std::numeric_limits<qint64>::max();
    QTest::newRow("plain") << "12.5" << 12.5f << qint64(12) << true;
    QTest::newRow("toward zero") << "-3.9" << -3.9f << qint64(-3) << true;
    QTest::newRow("no number") << "abc" << 0.0f << qint64(0) << true;
    QTest::newRow("largest single") << "340282346638528859811704183484516925440" << FLT_MAX << maxInt << true;
    QTest::newRow("beyond a single") << QString(39, u'9') << FLT_MAX << maxInt << false;
    QTest::newRow("below a single") << u'-' + QString(39, u'9') << -FLT_MAX << std::numeric_limits<qint64>::min()
                                    << false;
    QTest::newRow("beyond a double") << QString(400, u'9') << FLT_MAX << maxInt << false;
}

void TestNumbers::eachFieldKindHasOneTextRule()
{
    QFETCH(QString, text);
    QFETCH(float, entered);
    QFETCH(qint64, integer);
    QFETCH(bool, fits);
    QCOMPARE(Num::parseSingle(text), entered);
    QCOMPARE(Num::parseInteger(text), integer);
    const std::optional<float> stored = Num::fittingSingle(text);
    QCOMPARE(stored.has_value(), fits);
    if (fits)
        QCOMPARE(*stored, entered);
}

void TestNumbers::unitConvertFollowsTheTableInSinglePrecision_data()
{
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<float>("expected");
    // Codes as these rows use them: 1 mm, 2 cm, 3 m, 4 in, 5 ft, 6 L, 7 gal. Expected values are
    // worked in double and rounded once to float, so they match only when UnitConvert takes the
    // same steps; a length paired with a volume, or an unknown code such as 8, gives 0.
    QTest::newRow("in to mm") << 1.0f << 4 << 1 << 25.4f;
    QTest::newRow("gal to L") << 1.0f << 7 << 6 << static_cast<float>(3.7854118);
    QTest::newRow("L to gal") << 10.0f << 6 << 7 << static_cast<float>(10.0 / 3.7854118);
    QTest::newRow("m to m") << 2.0f << 3 << 3 << 2.0f;
    QTest::newRow("ft to m") << 1.0f << 5 << 3 << static_cast<float>((1.0 * 12) * 0.0254);
    // Metres to feet go through centimetres, not 0.0254.
    QTest::newRow("m to ft") << 3.0f << 3 << 5 << static_cast<float>(((3.0 / 2.54) * 100) / 12);
    QTest::newRow("mm to in") << 15.0f << 1 << 4 << static_cast<float>(15.0 / 25.4);
    QTest::newRow("mm to ft") << 300.0f << 1 << 5 << static_cast<float>((300.0 / 25.4) / 12);
    // 2.54f is not exactly 2.54, so centimetres to inches gives double(2.54f)/2.54, a hair away
    // from 1 rather than exactly 1.
    QTest::newRow("cm to in") << 2.54f << 2 << 4 << static_cast<float>(double(2.54f) / 2.54);
    QTest::newRow("length to volume is 0") << 5.0f << 1 << 6 << 0.0f;
    QTest::newRow("unknown code is 0") << 5.0f << 8 << 1 << 0.0f;
    QTest::newRow("L to L unchanged") << 4.5f << 6 << 6 << 4.5f;
    QTest::newRow("gal to gal unchanged") << 4.5f << 7 << 7 << 4.5f;
}

void TestNumbers::unitConvertFollowsTheTableInSinglePrecision()
{
    QFETCH(float, value);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(float, expected);
    QCOMPARE(Globals::UnitConvert(value, from, to), expected);
}

void TestNumbers::stringDivisionReadsFractions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");
    // clang-format off
    QTest::newRow("eighth") << "1/8" << 0.125f;
    QTest::newRow("three sixteenths") << "3/16" << 0.1875f;
    QTest::newRow("five thirty-seconds") << "5/32" << 0.15625f;
    QTest::newRow("plain decimal") << "0.5" << 0.5f;
    QTest::newRow("empty") << "" << 0.0f;
    QTest::newRow("denominator is all after the first slash") << "1/2/4" << 0.5f;
    // Dividing by zero gives infinity, but a numerator past FLT_MAX saturates first: 45 nines
    // reads FLT_MAX, FLT_MAX/0.5 saturates again to FLT_MAX, and minus 45 nines over 3 gives
    // -FLT_MAX/3.
    QTest::newRow("divide by zero is infinite") << "1/0" << std::numeric_limits<float>::infinity();
    QTest::newRow("huge numerator saturates") << QString(45, u'9') << std::numeric_limits<float>::max();
    QTest::newRow("huge quotient saturates") << QString(45, u'9') + "/0.5" << std::numeric_limits<float>::max();
    QTest::newRow("huge negative saturates") << "-" + QString(45, u'9') + "/3" << -std::numeric_limits<float>::max() / 3;
    // clang-format on
}

void TestNumbers::stringDivisionReadsFractions()
{
    ScriptedServices services;
    QFETCH(QString, text);
    QFETCH(float, expected);
    QCOMPARE(Globals::StringDivision(text), expected);
}

void TestNumbers::formatDecimalRoundsHalfUpWithCarry_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");
    // FormatDecimal keeps places digits after the point and rounds half away from zero on the next
    // digit, carrying leftward: 24.979 at one place sees the 7, turns the kept 9 into 10, and
    // carries into the 4, giving 25.0.
    QTest::newRow("half up") << "1.45" << 1 << "1.5";
    QTest::newRow("below half") << "1.44" << 1 << "1.4";
    QTest::newRow("negative half away") << "-1.25" << 1 << "-1.3";
    // Carry: the literal no-carry rule would show 9.9, 0.9, 24.9.
    QTest::newRow("carry into whole") << "9.99" << 1 << "10.0";
    QTest::newRow("carry from zero") << "0.96" << 1 << "1.0";
    QTest::newRow("carry through places") << "24.979" << 1 << "25.0";
    QTest::newRow("carry negative") << "-9.96" << 1 << "-10.0";
    QTest::newRow("carry two places") << "2.995" << 2 << "3.00";
    QTest::newRow("carry with no whole part") << ".96" << 1 << "1.0";
    // Text without a point gets a point and places zeros, but a point with nothing after it is
    // left as it is, and a shorter fraction is not padded.
    QTest::newRow("no point pads zeros") << "2" << 2 << "2.00";
    QTest::newRow("point alone unchanged") << "2." << 2 << "2.";
    QTest::newRow("short fraction not padded") << "2.5" << 3 << "2.5";
    // With places 0 the result has no point at all.
    QTest::newRow("places 0 rounds half away") << "7.5" << 0 << "8";
    QTest::newRow("places 0 rounds down") << "7.4" << 0 << "7";
    QTest::newRow("places 0 negative half") << "-7.5" << 0 << "-8";
    QTest::newRow("three places") << "0.12345" << 3 << "0.123";
    // Only a digit after the kept places can round; the 'x' leaves 1.2 as it is.
    QTest::newRow("non-digit next char") << "1.2x" << 1 << "1.2";
}

void TestNumbers::formatDecimalRoundsHalfUpWithCarry()
{
    QFETCH(QString, text);
    QFETCH(int, places);
    QFETCH(QString, expected);
    QCOMPARE(Globals::FormatDecimal(text, places), expected);
}

void TestNumbers::pastedTextIsANumberTheFilterCouldType_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("typing");
    QTest::addColumn<QString>("taken"); // "-" for refused
    // Kinds as the rows use them: Decimal takes digits and one point, Signed also a leading minus,
    // Whole digits only, and Fraction a fraction or a decimal.
    const int D = int(Num::Typing::Decimal), S = int(Num::Typing::Signed), W = int(Num::Typing::Whole),
              F = int(Num::Typing::Fraction);
    // clang-format off
    QTest::newRow("thousands") << "1,200" << D << "1200";
    QTest::newRow("thousands twice, decimals") << "12,345,678.25" << D << "12345678.25";
    QTest::newRow("blanks and a line end") << " 12 500\r\n" << D << "12500";
    QTest::newRow("no-break space grouping") << QString::fromUtf8("1\u00a0200") << D << "1200";
    // Blanks, line ends, no-break spaces and grouping commas are stripped; a comma counts as
    // grouping only with exactly three digits after it and a first group not starting with 0, so
    // '0,125' and '1,5' are refused as decimal commas while '10,025' gives 10025.
    QTest::newRow("decimal comma refused") << "1,5" << D << "-";
    QTest::newRow("group of two refused") << "1,20" << D << "-";
    QTest::newRow("leading zero: a decimal comma") << "0,125" << D << "-";
    QTest::newRow("leading zeros: a decimal comma") << "00,125" << D << "-";
    QTest::newRow("leading zero, two groups") << "0,500,000" << D << "-";
    QTest::newRow("leading zero after a minus") << "-0,125" << S << "-";
    QTest::newRow("zero inside a group kept") << "10,025" << D << "10025";
    QTest::newRow("five digits grouped") << "12,345" << D << "12345";
    QTest::newRow("comma in the decimals refused") << "1.200,5" << D << "-";
    QTest::newRow("letters refused") << "12abc" << D << "-";
    QTest::newRow("two points refused") << "18.3.5" << D << "-";
    QTest::newRow("point alone refused") << "." << D << "-";
    QTest::newRow("empty refused") << "" << D << "-";
    QTest::newRow("exponent refused") << "1e3" << D << "-";
    QTest::newRow("plus refused") << "+3" << S << "-";
    QTest::newRow("minus in a length refused") << "-3" << D << "-";
    QTest::newRow("minus leading a lift") << "-1,000.5" << S << "-1000.5";
    QTest::newRow("minus inside refused") << "3-1" << S << "-";
    QTest::newRow("count") << "12" << W << "12";
    QTest::newRow("point in a count refused") << "1.0" << W << "-";
    QTest::newRow("fraction") << "3/32" << F << "3/32";
    QTest::newRow("decimal orifice") << ".1875" << F << ".1875";
    QTest::newRow("half a fraction refused") << "3/" << F << "-";
    QTest::newRow("slash in a length refused") << "1/2" << D << "-";
    // Only ASCII digits count as digits.
    QTest::newRow("arabic digits refused") << QString::fromUtf8("\u0661\u0662") << D << "-";
    // clang-format on
}

void TestNumbers::pastedTextIsANumberTheFilterCouldType()
{
    QFETCH(QString, text);
    QFETCH(int, typing);
    QFETCH(QString, taken);
    const std::optional<QString> got = Num::pastedNumber(text, static_cast<Num::Typing>(typing));
    // A refusal is shown as '-', so both outcomes compare as one string.
    QCOMPARE(got.value_or(QStringLiteral("-")), taken);
}

void TestNumbers::typedNumberKeepsItsDigitsWhenRewritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("whole gets a decimal") << "12" << 1 << "12.0";
    QTest::newRow("hundredths kept") << "2.46" << 1 << "2.46";
    QTest::newRow("small value kept") << "0.04" << 1 << "0.04";
    QTest::newRow("metric spacing") << "1.25" << 1 << "1.25";
    QTest::newRow("no carry") << "9.96" << 1 << "9.96";
    QTest::newRow("needless zeros") << "2.4600" << 1 << "2.46";
    QTest::newRow("digits beyond a single") << "0.123456789" << 1 << "0.12345679";
    // Empty text gives '.0' with no leading zero, while a lone minus, or a minus and a point,
    // gives 0.0.
    QTest::newRow("empty") << "" << 1 << ".0";
    QTest::newRow("point alone") << "7." << 1 << "7.0";
    QTest::newRow("no leading zero kept") << ".5" << 1 << ".5";
    QTest::newRow("negative") << "-1.75" << 1 << "-1.75";
    QTest::newRow("lone minus is zero") << "-" << 1 << "0.0";
    QTest::newRow("minus and point") << "-." << 1 << "0.0";
    // A second point ends the number, as it does in parse.
    QTest::newRow("two points typed") << "1.2.3" << 1 << "1.2";
    QTest::newRow("orifice three places") << "2" << 3 << "2.000";
    QTest::newRow("orifice fourth kept") << "0.1875" << 3 << "0.1875";
    // clang-format on
}

void TestNumbers::typedNumberKeepsItsDigitsWhenRewritten()
{
    QFETCH(QString, text);
    QFETCH(int, places);
    QFETCH(QString, expected);
    const QString out = Globals::FormatTyped(text, places);
    QCOMPARE(out, expected);
    // The rewrite must never change the value: both texts read back to the same float.
    QCOMPARE(Num::parseSingle(out), Num::parseSingle(text));
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "tst_numbers.moc"
