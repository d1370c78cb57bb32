// How a stored default set seeds the project record.
#include "engine/prefs/defaultset.h"

#include <QtTest>
#include <cfloat>

using namespace Prefs;

namespace {

// A set with distinct P and NP texts so that every seeded field shows its source.
PrefType sampleSet(bool metric)
{
    // Each P field and its NP twin hold different texts, for example 295 and 250 for the US
    // pre-valve length, so a field seeded from the wrong source fails its comparison.
    PrefType s;
    s.OrificeSize = metric ? "3.20" : "0.125";
    s.OrificeSizeStr = metric ? "3.20" : "1/8";
    s.OrificeSpacing = metric ? "1.20" : "4";
    s.ResidualHead = metric ? "1.50" : "5";
    // "24.9" checks that an integer field is cut toward zero rather than rounded.
    s.LateralsPerCell = "24.9";
    s.LateralLength = metric ? "17" : "56";
    s.LateralPC = "40";
    s.LateralSize = metric ? "32" : "1.25";
    s.ValveModel = "VA-4";
    s.ManifoldLength = metric ? "6" : "20";
    s.ManifoldLift = metric ? "1.5" : "5";
    s.DischSize = metric ? "50" : "2.00";
    s.Flowmeter = "None";
    // Addon "1" and NPAddon "2.5" differ, so the seeded Addon value shows which twin was used.
    s.Addon = "1";
    s.ManifoldPC = "80";
    s.ManifoldSize = metric ? "40" : "1.50";
    s.AddonLbl = "P label";
    s.TransLenPreV = metric ? "100" : "295";
    s.TransPCPreV = "40";
    s.TransSizePreV = metric ? "50" : "2.00";
    s.TransLenPostV = "7";
    s.TransPCPostV = "125";
    s.TransSizePostV = metric ? "40" : "1.50";
    s.NPDesignFlow = metric ? "0.63" : "10";
    s.NPDischargeLift = metric ? "1.5" : "5.0";
    s.NPTransLenPreV = metric ? "90" : "250";
    s.NPTransPCPreV = "200";
    s.NPTransSizePreV = metric ? "65" : "2.50";
    s.NPDischSize = metric ? "40" : "1.50";
    // NPFlowmeter is a number while Flowmeter is "None", keeping the two sources apart.
    s.NPFlowmeter = metric ? "25" : "1.0";
    s.NPAddon = "2.5";
    s.NPAddonLbl = "NP label";
    s.NPTransLenPostV = "3";
    s.NPTransPCPostV = "315";
    s.NPTransSizePostV = metric ? "32" : "1.25";
    s.NPValveModel = "None";
    return s;
}

} // namespace

// Each slot ending in _data supplies the rows that its partner slot reads with QFETCH; Qt Test
// runs the partner once per row.
class TestDefaultSet : public QObject {
    Q_OBJECT
private slots:
    void seedsProject_data();
    void seedsProject();
    void emptySetSeedsZerosAndChoosesUsPressurized();
    void seedingLeavesNamesTypeAndResults();
    void coefficientFallsBackToDefault_data();
    void coefficientFallsBackToDefault();
    void storedChoicesAreNormalised_data();
    void storedChoicesAreNormalised();
    void numbersTooLargeForASingleSaturate_data();
    void numbersTooLargeForASingleSaturate();
};

// Covers every pairing of units and system type, because the source of each seeded field depends
// on both.
void TestDefaultSet::seedsProject_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("pressurized");
    QTest::newRow("US pressurized") << false << true;
    QTest::newRow("US non-pressurized") << false << false;
    QTest::newRow("metric pressurized") << true << true;
    QTest::newRow("metric non-pressurized") << true << false;
}

void TestDefaultSet::seedsProject()
{
    QFETCH(bool, metric);
    QFETCH(bool, pressurized);
    const PrefType s = sampleSet(metric);
    SystemType p;
    // The set's texts are parsed into numbers where the project field is numeric and copied as
    // they are where it is text.
    applyDefaultSet(s, pressurized, p);

    // Pressurized-only inputs always come from the P fields.
    QCOMPARE(p.OrificeSize, metric ? 3.2f : 0.125f);
    QCOMPARE(p.OrificeSizeStr, s.OrificeSizeStr);
    QCOMPARE(p.OrificeSpacing, metric ? 1.2f : 4.0f);
    QCOMPARE(p.ResidualHead, metric ? 1.5f : 5.0f);
    QCOMPARE(p.LateralsPerCell, qint64(24)); // "24.9" truncates
    QCOMPARE(p.LateralLength, metric ? 17.0f : 56.0f);
    QCOMPARE(p.LateralSize, s.LateralSize);
    QCOMPARE(p.LateralPC, s.LateralPC);
    QCOMPARE(p.ManifoldLength, metric ? 6.0f : 20.0f);
    QCOMPARE(p.ManifoldSize, s.ManifoldSize);
    QCOMPARE(p.ManifoldPC, s.ManifoldPC);
    QCOMPARE(p.ManifoldLift, metric ? 1.5f : 5.0f);
    // Both types: the NP twins win for a non-pressurized project.
    QCOMPARE(p.ValveModel, pressurized ? s.ValveModel : s.NPValveModel);
    QCOMPARE(p.DischSize, pressurized ? s.DischSize : s.NPDischSize);
    QCOMPARE(p.Flowmeter, pressurized ? s.Flowmeter : s.NPFlowmeter);
    QCOMPARE(p.Addon, pressurized ? 1.0f : 2.5f);
    QCOMPARE(p.AddonLbl, pressurized ? s.AddonLbl : s.NPAddonLbl);
    // For example, in the US non-pressurized row the expected 250 comes from NPTransLenPreV, while
    // the pressurized row expects 295 from TransLenPreV.
    QCOMPARE(p.TransLengthPreV, pressurized ? (metric ? 100.0f : 295.0f) : (metric ? 90.0f : 250.0f));
    QCOMPARE(p.TransPCPreV, pressurized ? s.TransPCPreV : s.NPTransPCPreV);
    QCOMPARE(p.TransSizePreV, pressurized ? s.TransSizePreV : s.NPTransSizePreV);
    QCOMPARE(p.TransLengthPostV, pressurized ? 7.0f : 3.0f);
    QCOMPARE(p.TransPCPostV, pressurized ? s.TransPCPostV : s.NPTransPCPostV);
    QCOMPARE(p.TransSizePostV, pressurized ? s.TransSizePostV : s.NPTransSizePostV);
    // Always from the NP set, whatever the system type.
    QCOMPARE(p.DischargeLift, metric ? 1.5f : 5.0f);
    // Even a pressurized project gets DesignFlow from NPDesignFlow, which is 10 in US units.
    QCOMPARE(p.DesignFlow, metric ? 0.63f : 10.0f);
}

// The project starts with non-default values so the test proves that seeding from empty texts
// overwrites them with zeros and empty strings.
void TestDefaultSet::emptySetSeedsZerosAndChoosesUsPressurized()
{
    const PrefType empty;
    SystemType p;
    p.OrificeSize = 9;
    p.ValveModel = "VA-4";
    p.LateralsPerCell = 7;
    applyDefaultSet(empty, true, p);
    SystemType expected;
    // Comparing whole records also catches any seeded field that is left with a stale value.
    QCOMPARE(p, expected);
    // This can hold only if a default DefaultChoices already carries US units, pressurized, type 0
    // and coefficient 150, which is what the later rows expect for an empty text.
    QCOMPARE(defaultChoices(empty), DefaultChoices{});
}

// Names, project type and computed results such as TDH and NumberOfOrifices lie outside the seeded
// fields and must survive seeding.
void TestDefaultSet::seedingLeavesNamesTypeAndResults()
{
    SystemType p;
    p.ProjectName = "Smith";
    p.ProjectName2 = "Lot 4";
    p.ProjectType = 2;
    p.TDH = 42;
    p.NumberOfOrifices = 14;
    applyDefaultSet(sampleSet(false), false, p);
    QCOMPARE(p.ProjectName, QStringLiteral("Smith"));
    QCOMPARE(p.ProjectName2, QStringLiteral("Lot 4"));
    QCOMPARE(p.ProjectType, qint64(2));
    QCOMPARE(p.TDH, 42.0f);
    QCOMPARE(p.NumberOfOrifices, qint64(14));
}

void TestDefaultSet::coefficientFallsBackToDefault_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("expected");
    QTest::newRow("stored value") << "140" << 140.0f;
    QTest::newRow("user value") << "95.5" << 95.5f;
    // Any text that does not read as a positive number gives the fallback of 150.
    QTest::newRow("empty") << "" << 150.0f;
    QTest::newRow("zero") << "0" << 150.0f;
    QTest::newRow("negative") << "-20" << 150.0f;
    QTest::newRow("not a number") << "abc" << 150.0f;
    // A stored value too large for a single is the largest single, not infinity.
    QTest::newRow("beyond a single") << QString(45, u'9') << FLT_MAX;
}

void TestDefaultSet::coefficientFallsBackToDefault()
{
    QFETCH(QString, text);
    QFETCH(float, expected);
    PrefType s;
    s.PipeCoeff_CurrentValue = text;
    QCOMPARE(defaultChoices(s).currentCoeff, expected);
    // Both routes must agree: defaultChoices reads PipeCoeff_CurrentValue, while
    // effectiveCoefficient takes the text directly.
    QCOMPARE(effectiveCoefficient(text), expected);
}

void TestDefaultSet::storedChoicesAreNormalised_data()
{
    // The same text in all three stored choices: units are 0 US and anything
    // else metric; a system or project type the program does not offer falls
    // back to the first choice. Texts read as whole numbers, cut toward zero.
    QTest::addColumn<QString>("text");
    QTest::addColumn<Units>("units");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<qint64>("projectType");
    QTest::newRow("0") << "0" << Units::US << true << qint64(0);
    // Only 1 selects non-pressurized; 0, 2, 3 and -1 all leave the pressurized choice.
    QTest::newRow("1") << "1" << Units::Metric << false << qint64(1);
    QTest::newRow("2") << "2" << Units::Metric << true << qint64(2);
    QTest::newRow("3") << "3" << Units::Metric << true << qint64(0);
    QTest::newRow("-1") << "-1" << Units::Metric << true << qint64(0);
    // "1.9" cuts to 1, so it is metric, non-pressurized and project type 1, whereas "0.5" cuts to
    // 0 and reads as US.
    QTest::newRow("1.9") << "1.9" << Units::Metric << false << qint64(1);
    QTest::newRow("0.5") << "0.5" << Units::US << true << qint64(0);
    QTest::newRow("abc") << "abc" << Units::US << true << qint64(0);
    QTest::newRow("empty") << "" << Units::US << true << qint64(0);
    // Thirty nines saturate to a large nonzero value rather than wrapping, so the units are
    // metric, but the project type is beyond the offered choices and falls back to 0.
    QTest::newRow("huge") << QString(30, u'9') << Units::Metric << true << qint64(0);
}

void TestDefaultSet::storedChoicesAreNormalised()
{
    QFETCH(QString, text);
    QFETCH(Units, units);
    QFETCH(bool, pressurized);
    QFETCH(qint64, projectType);
    PrefType s;
    s.MetricFlag = text;
    s.PressurizedFlag = text;
    s.ProjectType = text;
    const DefaultChoices c = defaultChoices(s);
    QCOMPARE(c.units, units);
    QCOMPARE(c.pressurized, pressurized);
    QCOMPARE(c.projectTypeIndex, projectType);
}

void TestDefaultSet::numbersTooLargeForASingleSaturate_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<float>("single");
    QTest::addColumn<qint64>("integer");
    // Too large a value saturates at the type's limit, FLT_MAX for a float field and the qint64
    // maximum for an integer field.
    QTest::newRow("beyond a single") << QString(45, u'9') << FLT_MAX << std::numeric_limits<qint64>::max();
    // Prepending the minus sign gives the negative mirror case, which saturates at -FLT_MAX and
    // the qint64 minimum.
    QTest::newRow("below a single") << u'-' + QString(45, u'9') << -FLT_MAX << std::numeric_limits<qint64>::min();
    // The exact decimal value of FLT_MAX must read back as FLT_MAX, not overflow to infinity.
    QTest::newRow("largest single as text")
        << QStringLiteral("340282346638528859811704183484516925440") << FLT_MAX << std::numeric_limits<qint64>::max();
}

void TestDefaultSet::numbersTooLargeForASingleSaturate()
{
    QFETCH(QString, text);
    QFETCH(float, single);
    QFETCH(qint64, integer);
    // The other fields keep valid sample texts; the same text goes into a float P field, a float
    // NP field and an integer field.
    PrefType s = sampleSet(false);
    s.LateralLength = text;
    s.NPDesignFlow = text;
    s.LateralsPerCell = text;
    SystemType p;
    // Pressurized is true here, yet DesignFlow is still read from NPDesignFlow.
    applyDefaultSet(s, true, p);
    QCOMPARE(p.LateralLength, single);
    QCOMPARE(p.DesignFlow, single);
    QCOMPARE(p.LateralsPerCell, integer);
}

// Runs the tests under a QCoreApplication with no GUI; the moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestDefaultSet)
#include "tst_defaultset.moc"
