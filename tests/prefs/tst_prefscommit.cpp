// Committing the Preferences window's working copy into the stored sets:
// what is copied, what stays, deep copies of the pipe classes, and a failure
// that changes nothing.
#include "engine/core/errors.h"
#include "engine/prefs/prefscommit.h"
#include "engine/prefs/prefsfile.h"

#include <QtTest>

namespace {

// Every text is the tag plus the set index plus a field name, such as "s1coeffname", so a compared
// value shows which set and which side it came from.
PrefSets freshSets(const QString& tag)
{
    PrefSets sets{std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    for (std::size_t j = 0; j < 2; ++j) {
        PrefType& s = *sets[j];
        const QString mark = QStringLiteral("%1%2").arg(tag).arg(j);
        for (const PrefsFile::SetField& f : PrefsFile::setFields())
            s.*f.field = mark + QLatin1String(f.tag);
        for (const PrefsFile::SetField& f : PrefsFile::generalFields())
            s.*f.field = mark + QLatin1String(f.tag);
        s.PipeCoeff_CurrentName = mark + QStringLiteral("coeffname");
        s.PipeCoeff_CurrentValue = mark + QStringLiteral("coeffvalue");
        s.PipeCoeff_Names = {mark + QStringLiteral("rowname")};
        s.PipeCoeff_Values = {mark + QStringLiteral("rowvalue")};
        // One class with a single size and a single diameter, so the lists are parallel and a
        // commit can copy them.
        s.PipeType = {PipeType{mark + QStringLiteral("class"), {QStringLiteral("1")}, {QStringLiteral("1.1")}}};
    }
    return sets;
}

} // namespace

class TestPrefsCommit : public QObject {
    Q_OBJECT
private slots:
    void copiesTheWorkingCopyAndLeavesTheRest();
    void pipeClassesAreDeepCopiesCutToTheirSizes();
    void failureChangesNothing_data();
    void failureChangesNothing();
};

void TestPrefsCommit::copiesTheWorkingCopyAndLeavesTheRest()
{
    const PrefSets working = freshSets(QStringLiteral("w"));
    // Setting this after freshSets returns still changes the shared object, because the const
    // applies only to the vector of pointers.
    working[0]->PipeType.clear(); // a set without classes empties the stored list
    const PrefSets stored = freshSets(QStringLiteral("s"));
    const PrefType* storedUs = stored[0].get();
    // The commit writes its progress into this counter; 3 means it finished.
    std::int64_t stage = -1;
    PrefsCommit::commit(working, stored, stage);
    QCOMPARE(stage, 3);
    QCOMPARE(stored[0].get(), storedUs); // the same objects, new values
    for (std::size_t j = 0; j < 2; ++j) {
        // Per-set fields are copied into both stored sets.
        for (const PrefsFile::SetField& f : PrefsFile::setFields())
            QCOMPARE(stored[j].get()->*f.field, working[j].get()->*f.field);
        // Never copied.
        QCOMPARE(stored[j]->PipeCoeff_Names, QStringList{QStringLiteral("s%1rowname").arg(j)});
        // The coefficient lists keep their stored values, even though the working copy differs.
        QCOMPARE(stored[j]->PipeCoeff_Values, QStringList{QStringLiteral("s%1rowvalue").arg(j)});
    }
    // General fields are copied only into the US set; the stored metric set keeps its own.
    for (const PrefsFile::SetField& f : PrefsFile::generalFields()) {
        QCOMPARE(stored[0].get()->*f.field, working[0].get()->*f.field);
        QCOMPARE(stored[1].get()->*f.field, QStringLiteral("s1") + QLatin1String(f.tag));
    }
    // The current coefficient is copied only into the US set.
    QCOMPARE(stored[0]->PipeCoeff_CurrentName, QStringLiteral("w0coeffname"));
    QCOMPARE(stored[0]->PipeCoeff_CurrentValue, QStringLiteral("w0coeffvalue"));
    QCOMPARE(stored[1]->PipeCoeff_CurrentName, QStringLiteral("s1coeffname"));
    QVERIFY(stored[0]->PipeType.empty());
    QCOMPARE(stored[1]->PipeType, working[1]->PipeType);
}

// The stored list starts with five classes, and the working list has a class with two sizes and
// three diameters plus a class with no sizes.
void TestPrefsCommit::pipeClassesAreDeepCopiesCutToTheirSizes()
{
    const PrefSets working = freshSets(QStringLiteral("w"));
    working[0]->PipeType = {
        PipeType{QStringLiteral("SDR 21"),
                 {QStringLiteral("1.00"), QStringLiteral("2.00")},
                 {QStringLiteral("1.19"), QStringLiteral("2.19"), QStringLiteral("9.99")}},
        PipeType{QStringLiteral("empty"), {}, {}},
    };
    const PrefSets stored = freshSets(QStringLiteral("s"));
    stored[0]->PipeType.resize(5);
    std::int64_t stage = 0;
    PrefsCommit::commit(working, stored, stage);
    // The stored list is replaced, not merged: five entries become the working copy's two.
    QCOMPARE(stored[0]->PipeType.size(), std::size_t(2));
    // The diameter list is cut to the number of sizes, so "9.99", the third diameter, is dropped.
    QCOMPARE(stored[0]->PipeType[0].ID, (QStringList{"1.19", "2.19"}));
    QCOMPARE(stored[0]->PipeType[1], (PipeType{QStringLiteral("empty"), {}, {}}));
    // Later edits of the working copy stay out of the stored sets.
    working[0]->PipeType[0].Size[0] = QStringLiteral("changed");
    working[0]->PipeType[0].Name = QStringLiteral("changed");
    // The stored class keeps its values after the working class changes, so the commit copied the
    // strings and lists instead of sharing them.
    QCOMPARE(stored[0]->PipeType[0].Size[0], QStringLiteral("1.00"));
    QCOMPARE(stored[0]->PipeType[0].Name, QStringLiteral("SDR 21"));
}

// Every case fails at stage 2, including a broken metric class after the US class passed.
void TestPrefsCommit::failureChangesNothing_data()
{
    QTest::addColumn<int>("brokenSet"); // the set whose class lacks a diameter; -1: a missing working set
    QTest::addColumn<int>("stage");
    QTest::newRow("US class short of diameters") << 0 << 2;
    QTest::newRow("metric class short of diameters: US already built") << 1 << 2;
    QTest::newRow("missing metric working set") << -1 << 2;
}

void TestPrefsCommit::failureChangesNothing()
{
    QFETCH(int, brokenSet);
    QFETCH(int, stage);
    PrefSets working = freshSets(QStringLiteral("w"));
    // Two sizes against one diameter is the fault that makes the commit throw.
    if (brokenSet >= 0)
        working[brokenSet]->PipeType = {
            PipeType{QStringLiteral("short"), {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("1.1")}}};
    else
        working[1].reset();
    const PrefSets stored = freshSets(QStringLiteral("s"));
    // Value snapshots, taken because the stored objects are changed in place.
    const PrefType before0 = *stored[0];
    const PrefType before1 = *stored[1];
    std::int64_t reached = -1;
    bool threw = false;
    try {
        PrefsCommit::commit(working, stored, reached);
    } catch (const RuntimeException&) {
        threw = true;
    }
    QVERIFY(threw);
    // The counter keeps the stage where the commit stopped, even though it threw.
    QCOMPARE(reached, stage);
    // Both stored sets must equal their snapshots, even in the row where the US set was already
    // built, so the built values must not reach the stored objects before every part succeeds.
    QVERIFY(*stored[0] == before0);
    QVERIFY(*stored[1] == before1);
}

QTEST_MAIN(TestPrefsCommit)
#include "tst_prefscommit.moc"
