// The pipe catalogue: built-in classes, user classes and coefficients, and the
// inside-diameter lookup.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/core/popupmenu.h"
#include "support/scriptedservices.h"

#include <QtTest>

namespace {
// Builds a PipeType from a class name and two lists that pair by index, so sizes[i] is the nominal
// size whose inside-diameter text is ids[i]. Some tests pass lists of unequal length on purpose to
// reach the error paths.
PipeType pipe(const QString& name, const QStringList& sizes, const QStringList& ids)
{
    return PipeType{name, sizes, ids};
}
// The six built-in class names in catalogue order. Tests use a name's position here as its index
// into USPipeClasses, which holds only while the built-ins come first.
const QStringList kNames = {"40", "80", "125", "160", "200", "315"};
} // namespace

class TestPipeClass : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs init before every test function and every data row. That way the static
    // ErrorReport_Module and ErrorReport_Spot fields read by later checks never carry over from an
    // earlier test.
    void init() { ErrorReportingProperties::ResetForTests(); }

    void newCatalogueHasBuiltInNamesAndCoefficients();
    void builtInSizeLists_data();
    void builtInSizeLists();
    void metricDiametersAreConvertedUsDiametersStayInches();
    void setPCMenuRefillsWithoutDuplicates();
    void setSizeMenuUnknownOrOtherUnitLeavesEmpty();
    void pipeIdLookups_data();
    void pipeIdLookups();
    void pipeIdShortDiameterListShowsMessageAndGivesMinusOne();
    void loadUserClassesWithoutKeepReplacesUserPart();
    void loadUserClassesKeepAppendsBehindExisting();
    void loadUserClassesLeavesOutZeroDiameters();
    void loadUserClassesShortIdListIsReported();
    void userClassNamedLikeBuiltIn();
    void loadUserCoeffResetsBuiltInsThenAppends();
    void loadUserCoeffShortValuesIsReported();
};

// A fresh catalogue holds the six built-in classes under the same names in both unit systems, with
// both max-default counts at 5 for six names. The coefficient count stays 0 until LoadUserCoeff
// sets it, as a later test shows.
void TestPipeClass::newCatalogueHasBuiltInNamesAndCoefficients()
{
    const PipeClassType pc;
    QCOMPARE(pc.USPipeNames, kNames);
    QCOMPARE(pc.MetricPipeNames, kNames);
    QCOMPARE(pc.USMaxDefaultNames, 5);
    QCOMPARE(pc.MetricMaxDefaultNames, 5);
    QCOMPARE(pc.PipeCoeff_Names, (QStringList{"Default", "Alt140", "Alt130", "Alt120", "Alt110", "Alt100"}));
    QCOMPARE(pc.PipeCoeff_Values, (QStringList{"150", "140", "130", "120", "110", "100"}));
    QCOMPARE(pc.MaxDefaultCoeffs, 0);
    // The loop bound comes from the US list alone, so it also relies on the metric list being at
    // least as long. Equal Size and ID lengths are what PipeID needs to pair a size with its
    // diameter.
    for (size_t i = 0; i < pc.USPipeClasses.size(); ++i) {
        QCOMPARE(pc.USPipeClasses[i].Name, kNames[qsizetype(i)]);
        QCOMPARE(pc.USPipeClasses[i].Size.size(), pc.USPipeClasses[i].ID.size());
        QCOMPARE(pc.MetricPipeClasses[i].Size.size(), pc.MetricPipeClasses[i].ID.size());
    }
}

// Each row names a class and a unit flag, then the expected menu length, its first and last rows,
// and one size to probe. For example, "40" US expects 15 sizes from "0.50" to "12.0", with "1.25"
// stored as "1.38". Metric rows leave probeId empty because their stored diameters are converted
// text, checked elsewhere.
void TestPipeClass::builtInSizeLists_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<int>("unit");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("probeSize");
    QTest::addColumn<QString>("probeId"); // US: the stored inch text
    // clang-format off
    QTest::newRow("40 US") << "40" << 0 << 15 << "0.50" << "12.0" << "1.25" << "1.38";
    QTest::newRow("40 metric") << "40" << 1 << 15 << "15" << "300" << "32" << "";
    QTest::newRow("80 US") << "80" << 0 << 15 << "0.50" << "12.0" << "3.00" << "2.9";
    QTest::newRow("80 metric") << "80" << 1 << 15 << "15" << "300" << "80" << "";
    QTest::newRow("125 US") << "125" << 0 << 11 << "1.25" << "12.0" << "3.00" << "3.284";
    QTest::newRow("125 metric") << "125" << 1 << 11 << "32" << "300" << "300" << "";
    QTest::newRow("160 US") << "160" << 0 << 12 << "1.25" << "12.0" << "2.50" << "2.655";
    QTest::newRow("160 metric") << "160" << 1 << 12 << "32" << "300" << "65" << "";
    QTest::newRow("200 US") << "200" << 0 << 14 << "0.75" << "12.0" << "0.75" << "0.93";
    QTest::newRow("200 metric") << "200" << 1 << 14 << "20" << "300" << "20" << "";
    // An empty probeId on a US row means the probe size is absent from the class, so the test
    // expects indexOf to give -1.
    QTest::newRow("315 US") << "315" << 0 << 12 << "0.50" << "6.00" << "10.0" << "";
    QTest::newRow("315 metric") << "315" << 1 << 12 << "15" << "150" << "150" << "";
    // unitsFromFlag treats -1 like 1: any flag other than 0 selects the metric lists.
    QTest::newRow("any non-zero flag is metric") << "315" << -1 << 12 << "15" << "150" << "15" << "";
    // clang-format on
}

// Fills a popup with one class's size menu and checks its length and both ends. For US rows it
// then ties the menu back to storage, which works only because the menu lists sizes in stored
// order.
void TestPipeClass::builtInSizeLists()
{
    QFETCH(QString, cls);
    QFETCH(int, unit);
    QFETCH(int, count);
    QFETCH(QString, first);
    QFETCH(QString, last);
    QFETCH(QString, probeSize);
    QFETCH(QString, probeId);
    const PipeClassType pc;
    ListPopup popup;
    pc.SetSizeMenu(&popup, cls, unitsFromFlag(unit));
    QCOMPARE(popup.rowCount(), count);
    QCOMPARE(popup.rows.first(), first);
    QCOMPARE(popup.rows.last(), last);
    if (unit == 0) {
        // The probe's position in the menu doubles as its index in the stored ID list.
        const qsizetype k = popup.rows.indexOf(probeSize);
        const PipeType& entry = pc.USPipeClasses[size_t(kNames.indexOf(cls))];
        if (probeId.isEmpty()) {
            QCOMPARE(k, -1); // "315" has no 10-inch pipe
        } else {
            // QStringList::value returns an empty string for an index out of range, so a missing
            // size fails this compare instead of crashing.
            QCOMPARE(entry.ID.value(k), probeId);
            // PipeID's US answer is the stored text parsed and narrowed to float: "80" at "3.00"
            // reads "2.9" and gives 2.9f.
            QCOMPARE(pc.PipeID(cls, probeSize, Units::US), static_cast<float>(Num::parse(probeId)));
        }
    } else {
        // Metric rows only check that the size is offered and that its lookup gives a positive
        // diameter.
        QVERIFY(popup.rows.contains(probeSize));
        QVERIFY(pc.PipeID(cls, probeSize, unitsFromFlag(unit)) > 0);
    }
}

// Metric diameters are stored as the text of the converted float and turned back into inches on
// lookup. US diameters are kept exactly as written.
void TestPipeClass::metricDiametersAreConvertedUsDiametersStayInches()
{
    const PipeClassType pc;
    // "40" at 15 mm: 0.622 in times 25.4 in single precision.
    const float mm = Globals::UnitConvert(0.622f, 4, 1);
    // Comparing with Num::text of the same float avoids depending on how many digits the
    // conversion leaves.
    QCOMPARE(pc.MetricPipeClasses[0].ID.first(), Num::text(mm));
    QCOMPARE(pc.USPipeClasses[0].ID.first(), QStringLiteral("0.622"));
    // "125" at 80 mm and 300 mm hold the converted "3.284" and "11.966".
    const PipeType& m125 = pc.MetricPipeClasses[2];
    QCOMPARE(m125.ID[m125.Size.indexOf("80")], Num::text(Globals::UnitConvert(3.284f, 4, 1)));
    QCOMPARE(m125.ID[m125.Size.indexOf("300")], Num::text(Globals::UnitConvert(11.966f, 4, 1)));
    // The metric lookup returns inches again, within the rounding of the text.
    QVERIFY(qAbs(pc.PipeID("40", "15", Units::Metric) - 0.622f) < 1e-5f);
}

// Filling the class menu twice must not double its rows. The US menu lists the built-ins and then
// the US user classes; the metric menu leaves "Mine" out because it was loaded for US only.
void TestPipeClass::setPCMenuRefillsWithoutDuplicates()
{
    PipeClassType pc;
    pc.LoadUserClasses({pipe("Mine", {"1.00"}, {"1.1"})}, Units::US, false);
    ListPopup popup;
    pc.SetPCMenu(&popup, Units::US);
    pc.SetPCMenu(&popup, Units::US);
    QCOMPARE(popup.rows, kNames + QStringList{"Mine"});
    pc.SetPCMenu(&popup, Units::Metric);
    QCOMPARE(popup.rows, kNames);
}

// SetSizeMenu is expected to empty the popup first, even when it finds nothing. An unknown class
// and a class known only in the other unit system both leave zero rows.
void TestPipeClass::setSizeMenuUnknownOrOtherUnitLeavesEmpty()
{
    PipeClassType pc;
    pc.LoadUserClasses({pipe("MetricOnly", {"50"}, {"52"})}, Units::Metric, false);
    ListPopup popup;
    // A leftover row makes the clearing visible; an untouched popup would still hold "stale".
    popup.rows = {"stale"};
    pc.SetSizeMenu(&popup, "Nope", Units::US);
    QCOMPARE(popup.rowCount(), 0);
    pc.SetSizeMenu(&popup, "MetricOnly", Units::US);
    QCOMPARE(popup.rowCount(), 0);
    pc.SetSizeMenu(&popup, "MetricOnly", Units::Metric);
    QCOMPARE(popup.rows, QStringList{"50"});
}

// PipeID gives -1 for every miss. Sizes and class names match as exact text, so "0.5" misses
// "0.50" and " 40" misses "40".
void TestPipeClass::pipeIdLookups_data()
{
    QTest::addColumn<QString>("cls");
    QTest::addColumn<QString>("size");
    QTest::addColumn<int>("unit");
    QTest::addColumn<float>("expected");
    // clang-format off
    QTest::newRow("US hit") << "40" << "0.50" << 0 << 0.622f;
    // Stored sizes mix formats: small sizes carry two decimals, while "10.0" carries one.
    QTest::newRow("US hit one decimal") << "80" << "10.0" << 0 << 9.564f;
    QTest::newRow("unknown class") << "999" << "0.50" << 0 << -1.0f;
    QTest::newRow("size the class lacks US") << "125" << "2.50" << 0 << -1.0f;
    QTest::newRow("size the class lacks metric") << "125" << "65" << 1 << -1.0f;
    QTest::newRow("other decimals do not match") << "40" << "0.5" << 0 << -1.0f;
    QTest::newRow("blanks are not trimmed") << " 40" << "0.50" << 0 << -1.0f;
    QTest::newRow("metric size in US list") << "40" << "15" << 0 << -1.0f;
    // Flag 2 is non-zero and so selects the metric lists, where "0.50" is no size.
    QTest::newRow("US size in metric list") << "40" << "0.50" << 2 << -1.0f;
    // clang-format on
}

// Each row runs on a fresh catalogue, so no user classes take part in these lookups.
void TestPipeClass::pipeIdLookups()
{
    QFETCH(QString, cls);
    QFETCH(QString, size);
    QFETCH(int, unit);
    QFETCH(float, expected);
    const PipeClassType pc;
    QCOMPARE(pc.PipeID(cls, size, unitsFromFlag(unit)), expected);
}

// A class with two sizes but one diameter makes the lookup of the second size index past the ID
// list. PipeID then shows one message box and returns -1; with ErrorReport_Spot preset to 3, the
// message ends in ":3".
void TestPipeClass::pipeIdShortDiameterListShowsMessageAndGivesMinusOne()
{
    ScriptedServices services;
    // One scripted answer, for the single message box the lookup is expected to show.
    services.messageAnswers = {1};
    PipeClassType pc;
    // Only reachable by breaking the catalogue's own invariant.
    pc.USPipeClasses.push_back(pipe("Broken", {"1.00", "2.00"}, {"1.1"}));
    ErrorReportingProperties::ErrorReport_Spot = 3;
    QCOMPARE(pc.PipeID("Broken", "2.00", Units::US), -1.0f);
    QCOMPARE(services.messages.size(), 1);
    QCOMPARE(services.messages.first().message, QStringLiteral("An error occurred in section PipeClass-PipeID:3"));
    QCOMPARE(services.messages.first().icon, 2);
    QCOMPARE(services.messages.first().actionCaption, QStringLiteral("OK"));
    // A diameter that reads 0 gives 0, not -1.
    pc.USPipeClasses.push_back(pipe("Zero", {"1.00"}, {"abc"}));
    // The text "abc" is such a diameter: the size is found, so the answer is 0 rather than the
    // miss value.
    QCOMPARE(pc.PipeID("Zero", "1.00", Units::US), 0.0f);
}

// Without keep, LoadUserClasses replaces the whole user part of one unit system. Loading the same
// two classes twice still leaves 6 + 2 entries, and an empty list cuts back to the six built-ins.
void TestPipeClass::loadUserClassesWithoutKeepReplacesUserPart()
{
    PipeClassType pc;
    const std::vector<PipeType> mine = {pipe("A", {"1.00"}, {"1.1"}), pipe("B", {"2.00"}, {"2.1"})};
    pc.LoadUserClasses(mine, Units::US, false);
    pc.LoadUserClasses(mine, Units::US, false);
    QCOMPARE(pc.USPipeNames, (kNames + QStringList{"A", "B"}));
    QCOMPARE(pc.USPipeClasses.size(), size_t(8));
    pc.LoadUserClasses({}, Units::US, false);
    QCOMPARE(pc.USPipeNames, kNames);
    QCOMPARE(pc.USPipeClasses.size(), size_t(6));
    QCOMPARE(pc.MetricPipeNames, kNames); // the other unit system is untouched
}

// With keep, new classes go behind those already loaded, so "A" stays at index 6, the first slot
// after the built-ins, and "FromFile" follows it. An empty list with keep changes nothing.
void TestPipeClass::loadUserClassesKeepAppendsBehindExisting()
{
    PipeClassType pc;
    pc.LoadUserClasses({pipe("A", {"1.00"}, {"1.1"})}, Units::US, false);
    pc.LoadUserClasses({}, Units::US, true);
    QCOMPARE(pc.USPipeNames, kNames + QStringList{"A"});
    pc.LoadUserClasses({pipe("FromFile", {"3.00", "4.00"}, {"3.1", "4.1"})}, Units::US, true);
    QCOMPARE(pc.USPipeNames, (kNames + QStringList{"A", "FromFile"}));
    // PipeType supports ==, so the whole entry, sizes and diameters alike, is compared at once.
    QCOMPARE(pc.USPipeClasses[6], pipe("A", {"1.00"}, {"1.1"}));
    ListPopup popup;
    pc.SetSizeMenu(&popup, "FromFile", Units::US);
    QCOMPARE(popup.rows, (QStringList{"3.00", "4.00"}));
    QCOMPARE(pc.PipeID("FromFile", "4.00", Units::US), 4.1f);
}

// Pairs whose diameter reads as 0 are dropped together with their size: "0" and "" go, while the
// duplicate sizes and the negative "-1" stay. A class whose every pair is dropped is still added
// by name, with empty lists.
void TestPipeClass::loadUserClassesLeavesOutZeroDiameters()
{
    PipeClassType pc;
    pc.LoadUserClasses({pipe("Z", {"1.00", "2.00", "3.00", "3.00", "4.00"}, {"0", "", "3.1", "3.2", "-1"})},
                       Units::Metric, false);
    const PipeType& z = pc.MetricPipeClasses.back();
    QCOMPARE(z.Size, (QStringList{"3.00", "3.00", "4.00"}));
    QCOMPARE(z.ID, (QStringList{"3.1", "3.2", "-1"}));
    pc.LoadUserClasses({pipe("Empty", {"1.00"}, {"0"})}, Units::Metric, false);
    QCOMPARE(pc.MetricPipeNames.last(), QStringLiteral("Empty"));
    QVERIFY(pc.MetricPipeClasses.back().Size.isEmpty());
}

// An ID list shorter than its size list stops the load with one error report. The report names
// module "PipeClass-LoadUserClasses", spot 9 and an out-of-bounds error type.
void TestPipeClass::loadUserClassesShortIdListIsReported()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    PipeClassType pc;
    pc.LoadUserClasses({pipe("Short", {"1.00", "2.00"}, {"1.1"})}, Units::Metric, false);
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("PipeClass-LoadUserClasses"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, 9);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrorType(), QStringLiteral("OutOfBoundsException"));
    // What was done before the failure stays, and the lists stay parallel.
    QCOMPARE(pc.MetricPipeNames.size(), qsizetype(pc.MetricPipeClasses.size()));
    // The pair before the short spot, "1.00" with "1.1", was kept; the size without a diameter was
    // not added.
    QCOMPARE(pc.MetricPipeClasses.back().Size, QStringList{"1.00"});
}

// A user class may reuse a built-in name. PipeID goes on past a same-named class that lacks the
// size, so "0.50" comes from the built-in and "14.0" from the user entry. SetSizeMenu shows only
// the first match, the 15 built-in sizes.
void TestPipeClass::userClassNamedLikeBuiltIn()
{
    PipeClassType pc;
    pc.LoadUserClasses({pipe("40", {"0.50", "14.0"}, {"0.7", "13.5"})}, Units::US, false);
    QCOMPARE(pc.PipeID("40", "0.50", Units::US), 0.622f); // the built-in entry wins
    QCOMPARE(pc.PipeID("40", "14.0", Units::US), 13.5f);  // only the user entry has it
    ListPopup popup;
    pc.SetSizeMenu(&popup, "40", Units::US);
    QCOMPARE(popup.rowCount(), 15);
}

// Each LoadUserCoeff call cuts the coefficient lists back to the six built-ins, sets
// MaxDefaultCoeffs to 5 and appends the given pairs. Loading three pairs twice therefore gives 9
// entries, not 12.
void TestPipeClass::loadUserCoeffResetsBuiltInsThenAppends()
{
    PipeClassType pc;
    pc.LoadUserCoeff({}, {});
    QCOMPARE(pc.PipeCoeff_Names.size(), 6);
    QCOMPARE(pc.MaxDefaultCoeffs, 5);
    // Entries are kept as given: an empty name, a repeated name and the non-numeric value "x" all
    // stay.
    pc.LoadUserCoeff({"Old", "", "Old"}, {"90", "", "x"});
    pc.LoadUserCoeff({"Old", "", "Old"}, {"90", "", "x"});
    QCOMPARE(pc.PipeCoeff_Names.mid(6), (QStringList{"Old", "", "Old"}));
    QCOMPARE(pc.PipeCoeff_Values.mid(6), (QStringList{"90", "", "x"}));
    QCOMPARE(pc.PipeCoeff_Names.size(), 9);
}

// Fewer values than names is reported under module "PipeClass-LoadUserCoeff", and the two lists
// stay the same length afterwards.
void TestPipeClass::loadUserCoeffShortValuesIsReported()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    PipeClassType pc;
    pc.LoadUserCoeff({"A", "B"}, {"90"});
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("PipeClass-LoadUserCoeff"));
    QCOMPARE(pc.PipeCoeff_Names.size(), pc.PipeCoeff_Values.size());
}

// Builds main with a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestPipeClass)
#include "tst_pipeclass.moc"
