// The factory default sets and which groups each request resets.
#include "engine/core/errorreporting.h"
#include "engine/prefs/prefdefaults.h"
#include "factorytable.h"
#include "support/scriptedservices.h"

#include <QtTest>

using FactoryTable::rows;

namespace {

const QString untouched = QStringLiteral("untouched");

// Element 0 is the US set and element 1 the metric set throughout these tests; both start with
// every field default-constructed, so empty.
PrefSets newSets() { return {std::make_shared<PrefType>(), std::make_shared<PrefType>()}; }

// Every text field holds a marker, and both sets carry user lists.
PrefSets markedSets()
{
    // Only fields listed in the factory table get the marker, reached through each row's
    // pointer-to-member; any field that still reads "untouched" after a reset was not written by
    // it.
    PrefSets sets = newSets();
    for (const auto& set : sets) {
        for (const FactoryTable::Row& row : rows())
            (*set).*row.field = untouched;
        // These user lists are not factory-table fields, so every expectation in these tests
        // assumes the reset keeps them as they are.
        set->PipeType = {PipeType{QStringLiteral("Mine"), {QStringLiteral("1.00")}, {QStringLiteral("1.049")}},
                         PipeType{QStringLiteral("Other"), {}, {}}};
        set->PipeCoeff_Names = {QStringLiteral("Rough"), QStringLiteral("Smooth")};
        set->PipeCoeff_Values = {QStringLiteral("90"), QStringLiteral("155")};
    }
    return sets;
}

} // namespace

class TestPrefDefaults : public QObject {
    Q_OBJECT
private slots:
    // Runs before every data row of every test, so a report left by the missing-set test cannot
    // satisfy or break the empty-module check in a later row.
    void init() { ErrorReportingProperties::ResetForTests(); }

    void everyFactoryTextOfBothSets_data();
    void everyFactoryTextOfBothSets();
    void sectionAndUnitsResetOnlyTheirGroups_data();
    void sectionAndUnitsResetOnlyTheirGroups();
    void userListsAndUnlistedFieldsSurvive();
    void secondCallChangesNothing();
    void missingSetIsReportedAndEarlierGroupsStay();
};

// One row per factory-table entry, named after the field, so a failing row names the field whose
// default is wrong.
void TestPrefDefaults::everyFactoryTextOfBothSets_data()
{
    QTest::addColumn<int>("index");
    for (std::size_t i = 0; i < rows().size(); ++i)
        QTest::newRow(rows()[i].name) << static_cast<int>(i);
}

// Starts from empty sets, so a field the reset skipped reads as an empty string rather than as the
// marker.
void TestPrefDefaults::everyFactoryTextOfBothSets()
{
    QFETCH(int, index);
    const FactoryTable::Row& row = rows()[static_cast<std::size_t>(index)];
    const PrefSets sets = newSets();
    // Section -1 with units -1 requests every group of both sets, as the "everything" row below
    // also shows.
    Globals::Setup_PrefDefaults(sets, -1, -1);
    QCOMPARE((*sets[0]).*row.field, QString::fromUtf8(row.us));
    // Element 1 never receives the general flags or the current coefficient.
    QCOMPARE((*sets[1]).*row.field, row.metric ? QString::fromUtf8(row.metric) : QString());
}

// Units 0 selects US, 1 metric and -1 both, while anything else selects neither; for example,
// section -1 with units 5 still resets the general and coefficient groups, because those ignore
// units, but it resets no pressurized or non-pressurized values.
void TestPrefDefaults::sectionAndUnitsResetOnlyTheirGroups_data()
{
    // groups: G general, P0/P1 pressurized US/metric, N0/N1 non-pressurized, C coefficient.
    QTest::addColumn<int>("section");
    QTest::addColumn<int>("units");
    QTest::addColumn<QString>("groups");
    QTest::newRow("everything") << -1 << -1 << "G P0 P1 N0 N1 C";
    QTest::newRow("everything, US only") << -1 << 0 << "G P0 N0 C";
    QTest::newRow("everything, unknown units") << -1 << 5 << "G C";
    QTest::newRow("general ignores metric units") << 0 << 1 << "G";
    QTest::newRow("general, both") << 0 << -1 << "G";
    QTest::newRow("pressurized, both") << 1 << -1 << "P0 P1";
    QTest::newRow("pressurized, metric") << 1 << 1 << "P1";
    QTest::newRow("pressurized, US") << 1 << 0 << "P0";
    QTest::newRow("non-pressurized, US") << 2 << 0 << "N0";
    QTest::newRow("non-pressurized, both") << 2 << -1 << "N0 N1";
    QTest::newRow("coefficient ignores units") << 3 << 1 << "C";
    QTest::newRow("pressurized, units 2") << 1 << 2 << "";
    QTest::newRow("non-pressurized, units 2") << 2 << 2 << "";
    QTest::newRow("section 4") << 4 << -1 << "";
    QTest::newRow("section -2") << -2 << -1 << "";
}

// Marked sets make a skipped field visible: each factory row must hold its US or metric default
// exactly when its group token was chosen, and the marker otherwise.
void TestPrefDefaults::sectionAndUnitsResetOnlyTheirGroups()
{
    QFETCH(int, section);
    QFETCH(int, units);
    QFETCH(QString, groups);
    // SkipEmptyParts turns the empty expectation of the out-of-range rows into an empty list, so
    // every field must keep its marker.
    const QStringList chosen = groups.split(u' ', Qt::SkipEmptyParts);
    const PrefSets sets = markedSets();
    Globals::Setup_PrefDefaults(sets, section, units);

    for (const FactoryTable::Row& row : rows()) {
        QString tokenUS, tokenMetric;
        switch (row.group) {
        case FactoryTable::General: tokenUS = QStringLiteral("G"); break;
        case FactoryTable::Pressurized:
            tokenUS = QStringLiteral("P0");
            tokenMetric = QStringLiteral("P1");
            break;
        case FactoryTable::NonPressurized:
            tokenUS = QStringLiteral("N0");
            tokenMetric = QStringLiteral("N1");
            break;
        case FactoryTable::Coefficient: tokenUS = QStringLiteral("C"); break;
        }
        // General and coefficient rows leave tokenMetric empty, so the metric set's copy of those
        // fields must stay "untouched" in every row, even "everything".
        const QString expectUS = chosen.contains(tokenUS) ? QString::fromUtf8(row.us) : untouched;
        const QString expectMetric =
            !tokenMetric.isEmpty() && chosen.contains(tokenMetric) ? QString::fromUtf8(row.metric) : untouched;
        QVERIFY2((*sets[0]).*row.field == expectUS, row.name);
        QVERIFY2((*sets[1]).*row.field == expectMetric, row.name);
    }
    // Out-of-range sections and units are ignored silently, not reported as errors.
    QVERIFY(ErrorReportingProperties::ErrorReport_Module.isEmpty());
}

// Two marked sets built the same way serve as the reference, because the call changes the sets it
// is given in place.
void TestPrefDefaults::userListsAndUnlistedFieldsSurvive()
{
    const PrefSets before = markedSets();
    const PrefSets sets = markedSets();
    Globals::Setup_PrefDefaults(sets, -1, -1);
    for (std::size_t i = 0; i < 2; ++i) {
        QCOMPARE(sets[i]->PipeType, before[i]->PipeType);
        QCOMPARE(sets[i]->PipeCoeff_Names, before[i]->PipeCoeff_Names);
        QCOMPARE(sets[i]->PipeCoeff_Values, before[i]->PipeCoeff_Values);
    }
}

// A reset is idempotent: applying it twice must give sets that compare equal, field by field, to
// applying it once.
void TestPrefDefaults::secondCallChangesNothing()
{
    const PrefSets once = markedSets();
    const PrefSets twice = markedSets();
    Globals::Setup_PrefDefaults(once, -1, -1);
    Globals::Setup_PrefDefaults(twice, -1, -1);
    Globals::Setup_PrefDefaults(twice, -1, -1);
    QCOMPARE(*twice[0], *once[0]);
    QCOMPARE(*twice[1], *once[1]);
}

// The services object records error reports instead of raising them; exactly one is expected.
void TestPrefDefaults::missingSetIsReportedAndEarlierGroupsStay()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    PrefSets sets = markedSets();
    // A null metric set makes the reset fail partway through.
    sets[1].reset();
    Globals::Setup_PrefDefaults(sets, -1, -1);

    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Global-Setup_PrefDefaults"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, 0);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrorType(), QStringLiteral("NilObjectException"));
    // General flags and the US pressurized values came before the metric set was needed.
    QCOMPARE(sets[0]->Update, QStringLiteral("1"));
    QCOMPARE(sets[0]->DischSize, QStringLiteral("2.00"));
    // The non-pressurized values and the current coefficient keep the marker, so nothing after the
    // failing step ran, and nothing already written was rolled back.
    QCOMPARE(sets[0]->NPDischSize, untouched);
    QCOMPARE(sets[0]->PipeCoeff_CurrentValue, untouched);
}

QTEST_GUILESS_MAIN(TestPrefDefaults)
#include "tst_prefdefaults.moc"
