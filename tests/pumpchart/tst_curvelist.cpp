// The chosen-pump list: adding, removing, and what a toggled row does.
#include "engine/pumpchart/curvelist.h"

#include <QtTest>

using PumpChart::RowCheck;

// Checks the helpers for the comma-separated chosen-pump list with data rows: adding, removing,
// whole-field membership, the three-state check of a chart row, and what toggling that row does to
// the list.
class TestCurveList : public QObject {
    Q_OBJECT
private slots:
    void addKeepsOrderAndSkipsChosen_data();
    void addKeepsOrderAndSkipsChosen();
    void removeTakesFirstOccurrence_data();
    void removeTakesFirstOccurrence();
    void membershipIsWholeField_data();
    void membershipIsWholeField();
    void chartRowShowsNoneAllOrSome_data();
    void chartRowShowsNoneAllOrSome();
    void toggleDependsOnWhatTheRowShowed_data();
    void toggleDependsOnWhatTheRowShowed();
};

void TestCurveList::addKeepsOrderAndSkipsChosen_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("first pump") << "" << "A" << "A";
    QTest::newRow("second goes to the end") << "A" << "B" << "A,B";
    QTest::newRow("already chosen") << "A,B" << "A" << "A,B";
    // B is already chosen, so only A and C are appended after X and B, in the order the chart
    // gives them.
    QTest::newRow("chart adds missing in its order") << "X,B" << "A,B,C" << "X,B,A,C";
    QTest::newRow("empty argument adds nothing") << "A" << "" << "A";
    // The empty field between B and C adds nothing, so no empty caption enters the list.
    QTest::newRow("empty fields are no caption") << "A" << "B,,C" << "A,B,C";
    // A caption in the list that this call does not name is kept.
    QTest::newRow("foreign caption kept") << "Gone" << "A" << "Gone,A";
    // X-1 is a prefix of X-10 but not a whole field, so X-1 is added.
    QTest::newRow("prefix is not membership") << "X-10" << "X-1" << "X-10,X-1";
    // clang-format on
}

void TestCurveList::addKeepsOrderAndSkipsChosen()
{
    QFETCH(QString, list);
    QFETCH(QString, captions);
    QFETCH(QString, expected);
    QCOMPARE(PumpChart::Chart_PumpAdd(list, captions), expected);
}

void TestCurveList::removeTakesFirstOccurrence_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("captions");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("first of two") << "A,B" << "A" << "B";
    QTest::newRow("last leaves empty text") << "B" << "B" << "";
    QTest::newRow("others keep order") << "C,A,D,B" << "A,B" << "C,D";
    // Only the first A is removed; the later copy stays, leaving B,A.
    QTest::newRow("one copy of a duplicate") << "A,B,A" << "A" << "B,A";
    QTest::newRow("not chosen changes nothing") << "A,B" << "Z" << "A,B";
    // Removing from an empty list gives back the empty text.
    QTest::newRow("from the empty list") << "" << "A" << "";
    QTest::newRow("foreign caption survives") << "Gone,A" << "A" << "Gone";
    // clang-format on
}

void TestCurveList::removeTakesFirstOccurrence()
{
    QFETCH(QString, list);
    QFETCH(QString, captions);
    QFETCH(QString, expected);
    QCOMPARE(PumpChart::Chart_PumpDel(list, captions), expected);
}

void TestCurveList::membershipIsWholeField_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("chosen");
    // clang-format off
    QTest::newRow("whole field") << "X-1,X-10" << "X-10" << true;
    // Membership compares whole comma-separated fields, so X-1 is not found inside X-10.
    QTest::newRow("part of a field") << "X-10" << "X-1" << false;
    // An empty caption is not found in an empty list.
    QTest::newRow("empty list") << "" << "" << false;
    QTest::newRow("last field") << "A,B" << "B" << true;
    // clang-format on
}

void TestCurveList::membershipIsWholeField()
{
    QFETCH(QString, list);
    QFETCH(QString, caption);
    QFETCH(bool, chosen);
    QCOMPARE(PumpChart::inCurveList(list, caption), chosen);
}

void TestCurveList::chartRowShowsNoneAllOrSome_data()
{
    QTest::addColumn<QStringList>("chart");
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("state");
    QTest::newRow("none chosen") << QStringList{"A", "B"} << "X" << int(RowCheck::Unchecked);
    // Checked needs every caption of the chart somewhere in the list, in any order and among other
    // captions.
    QTest::newRow("all chosen") << QStringList{"A", "B"} << "B,X,A" << int(RowCheck::Checked);
    // One caption of two gives Indeterminate.
    QTest::newRow("some chosen") << QStringList{"A", "B"} << "B" << int(RowCheck::Indeterminate);
    // A chart with no curves shows Unchecked, whatever the list holds.
    QTest::newRow("chart without curves") << QStringList{} << "A" << int(RowCheck::Unchecked);
}

void TestCurveList::chartRowShowsNoneAllOrSome()
{
    QFETCH(QStringList, chart);
    QFETCH(QString, list);
    QFETCH(int, state);
    QCOMPARE(int(PumpChart::chartRowCheck(chart, list)), state);
}

// The rows agree with this rule: a row that showed Unchecked or Indeterminate appends its missing
// captions, and a row that showed Checked removes one copy of each caption.
void TestCurveList::toggleDependsOnWhatTheRowShowed_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<int>("shown");
    QTest::addColumn<QString>("expected");
    QTest::newRow("chart showing none selects all")
        << "X" << QStringList{"A", "B"} << int(RowCheck::Unchecked) << "X,A,B";
    QTest::newRow("chart showing some selects all")
        << "B" << QStringList{"A", "B"} << int(RowCheck::Indeterminate) << "B,A";
    QTest::newRow("chart showing all deselects") << "A,X,B" << QStringList{"A", "B"} << int(RowCheck::Checked) << "X";
    QTest::newRow("pump checked by user") << "" << QStringList{"A"} << int(RowCheck::Unchecked) << "A";
    // With A chosen twice and the row showing Checked, one toggle removes one copy, leaving A.
    QTest::newRow("duplicate: one copy per toggle") << "A,A" << QStringList{"A"} << int(RowCheck::Checked) << "A";
    // A chart with no curves changes nothing, even from an Unchecked row.
    QTest::newRow("chart without curves") << "X" << QStringList{} << int(RowCheck::Unchecked) << "X";
}

void TestCurveList::toggleDependsOnWhatTheRowShowed()
{
    QFETCH(QString, list);
    QFETCH(QStringList, captions);
    QFETCH(int, shown);
    QFETCH(QString, expected);
    // The row state is stored as int in the rows and cast back to RowCheck here.
    QCOMPARE(PumpChart::applyToggle(list, captions, static_cast<RowCheck>(shown)), expected);
}

QTEST_GUILESS_MAIN(TestCurveList)
#include "tst_curvelist.moc"
