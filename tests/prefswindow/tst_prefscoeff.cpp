// The Pipes tab's coefficient list: the row of the current coefficient at
// the opening, the label, the user's rows added, edited and deleted, the
// warning colours and the value column's keys, and what OK writes.
#include "prefswindowfixture.h"
#include "support/keypadtyping.h"

#include <QClipboard>

using namespace PrefsWindowTest;

namespace {

// Background expected on a user value cell whose text is outside the accepted range or is not a
// number.
const QColor yellow(0xFF, 0xE8, 0x00);
// Background expected on value cells in range and on built-in rows.
const QColor white(0xFF, 0xFF, 0xFF);

// A US set whose file carries these user rows and this current coefficient.
PrefSets withCoefficients(const QStringList& names, const QStringList& values, const QString& current,
                          const QString& currentValue)
{
    // Starts from the factory sets and changes only index 0, the US set, so the metric set stays
    // at factory values.
    PrefSets sets = factorySets();
    sets[0]->PipeCoeff_Names = names;
    sets[0]->PipeCoeff_Values = values;
    sets[0]->PipeCoeff_CurrentName = current;
    sets[0]->PipeCoeff_CurrentValue = currentValue;
    return sets;
}

} // namespace

class TestPrefsCoeff : public QObject {
    Q_OBJECT
private slots:
    void openingSelectsTheCurrentRow_data();
    void openingSelectsTheCurrentRow();
    void metricOpeningHandlesTheSelection_data();
    void metricOpeningHandlesTheSelection();
    void selectingOrClickingMakesARowCurrent();
    void valuesOutsideTheRangeAreYellow_data();
    void valuesOutsideTheRangeAreYellow();
    void addingTwiceAppendsEditableRows();
    void deletingTheCurrentRowMakesDefaultCurrent();
    void valueColumnKeys_data();
    void valueColumnKeys();
    void editingTheCurrentRowUpdatesItAtOnce();
    void okWritesTheEditedRowsAndCurrent();
    void valueCellTakesPastedTextOnlyAsANumber();
};

void TestPrefsCoeff::openingSelectsTheCurrentRow_data()
{
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("values");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("currentValue");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("label");
    // The built-in Default row is row 0. With no user rows, the label joins its name and value
    // with " / ".
    QTest::newRow("Default") << QStringList{} << QStringList{} << "Default"
                             << "150" << 0 << "Default / 150";
    // User rows follow the six built-in rows, so Copper is row 6 and Cast&Iron row 7. The
    // ampersand appears literally in the label.
    QTest::newRow("a user row with an ampersand")
        << QStringList{"Copper", "Cast&Iron"} << QStringList{"140", "135"} << "Cast&Iron"
        << "135" << 7 << "Cast&Iron / 135";
    // With X at rows 6 and 8, the later row 8 is selected and the label shows that row's 130. The
    // working copy still holds the stored 120, as checked below.
    QTest::newRow("two rows with the current name: the later")
        << QStringList{"X", "Y", "X"} << QStringList{"120", "125", "130"} << "X"
        << "120" << 8 << "X / 130";
    // A current name that no row bears falls back to row 0 and the Default label, while the
    // working copy keeps "Gone" and "99".
    QTest::newRow("a name no row bears") << QStringList{"Y"} << QStringList{"125"} << "Gone"
                                         << "99" << 0 << "Default / 150";
}

void TestPrefsCoeff::openingSelectsTheCurrentRow()
{
    QFETCH(QStringList, names);
    QFETCH(QStringList, values);
    QFETCH(QString, current);
    QFETCH(QString, currentValue);
    QFETCH(int, selected);
    QFETCH(QString, label);
    Fixture f;
    const PrefSets sets = withCoefficients(names, values, current, currentValue);
    f.writeFile(*sets[0], *sets[1]);
    // openOn(3) opens the window on the Pipes tab.
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    QCOMPARE(w->MaxDefaultCoeffs, 5);
    // The list shows the built-in names and values first, then the user's rows in file order.
    QCOMPARE(column(w->lbPipeCoeff, 0), PipeClassType::builtInCoeffNames() + names);
    QCOMPARE(column(w->lbPipeCoeff, 1), PipeClassType::builtInCoeffValues() + values);
    QCOMPARE(w->lbPipeCoeff->listIndex(), selected);
    QCOMPARE(w->stCurrentCoeff->text(), label);
    // The opening's selections do not change the current coefficient, and
    // the delete button waits for the user's first selection.
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, current);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, currentValue);
    QVERIFY(!w->bbPipeCoeffDel->isEnabled());
    // Rows 0 through 5 are the built-in ones and must be read-only in both columns; every later
    // row must be editable.
    for (int r = 0; r < w->lbPipeCoeff->rowCount(); ++r) {
        for (int c = 0; c < 2; ++c)
            QCOMPARE(w->lbPipeCoeff->cellEditable(r, c), r > 5);
    }
    // OK without touching the list commits the stored current coefficient.
    click(w->pbOK);
    // OK must commit the stored current name and value unchanged, not the selected row's values.
    // In the duplicate case that is 120, not 130.
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentName, current);
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentValue, currentValue);
}

void TestPrefsCoeff::metricOpeningHandlesTheSelection_data()
{
    QTest::addColumn<QString>("current");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QString>("nowCurrent");
    QTest::addColumn<QString>("nowValue");
    QTest::addColumn<bool>("deletable");
    QTest::newRow("a user row") << "Cast&Iron" << 7 << "Cast&Iron"
                                << "135" << true;
    QTest::newRow("a name no row bears") << "Gone" << 0 << "Default"
                                         << "150" << false;
}

void TestPrefsCoeff::metricOpeningHandlesTheSelection()
{
    // The opening's switches to the metric sets load the list again once the
    // window is open: the selection is then handled as the user's.
    QFETCH(QString, current);
    QFETCH(int, selected);
    QFETCH(QString, nowCurrent);
    QFETCH(QString, nowValue);
    QFETCH(bool, deletable);
    Fixture f;
    // The current value "99" matches no row, so the checks below show whether the selection
    // replaced it.
    const PrefSets sets = withCoefficients({"Copper", "Cast&Iron"}, {"140", "135"}, current, "99");
    // With the metric flag set, the opening switches the unit sets while the window is already
    // open, and that switch loads the list again.
    sets[0]->MetricFlag = QStringLiteral("1");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    QCOMPARE(w->lbPipeCoeff->listIndex(), selected);
    // Unlike the US opening, the working copy takes the selected row's name and value: Cast&Iron
    // with 135, or Default with 150 for a name no row bears. Only a user row enables delete.
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, nowCurrent);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, nowValue);
    QCOMPARE(w->stCurrentCoeff->text(), nowCurrent + QStringLiteral(" / ") + nowValue);
    QCOMPARE(w->bbPipeCoeffDel->isEnabled(), deletable);
}

void TestPrefsCoeff::selectingOrClickingMakesARowCurrent()
{
    Fixture f;
    const PrefSets sets = withCoefficients({"Cast&Iron"}, {"135"}, "Default", "150");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // Row 6 is the only user row here. Clicking it makes it current, updates the label and enables
    // delete.
    clickRow(w->lbPipeCoeff, 6);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Cast&Iron"));
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("135"));
    QCOMPARE(w->stCurrentCoeff->text(), QStringLiteral("Cast&Iron / 135"));
    QVERIFY(w->bbPipeCoeffDel->isEnabled());
    // The program's selection is handled the same way.
    w->lbPipeCoeff->setListIndex(2);
    // Setting the index in code goes through the same handler as a click. Row 2 is a built-in row,
    // so delete turns off.
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Alt130"));
    QCOMPARE(w->stCurrentCoeff->text(), QStringLiteral("Alt130 / 130"));
    QVERIFY(!w->bbPipeCoeffDel->isEnabled());
}

void TestPrefsCoeff::valuesOutsideTheRangeAreYellow_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<QColor>("colour");
    // A value is white from 100 to 200 inclusive and yellow outside that range: 99.5 and 200.01
    // fall just past each bound. An empty value is yellow too.
    QTest::newRow("99.5") << "99.5" << yellow;
    QTest::newRow("250") << "250" << yellow;
    QTest::newRow("empty") << "" << yellow;
    QTest::newRow("100") << "100" << white;
    QTest::newRow("150") << "150" << white;
    QTest::newRow("200") << "200" << white;
    QTest::newRow("200.01") << "200.01" << yellow;
}

void TestPrefsCoeff::valuesOutsideTheRangeAreYellow()
{
    QFETCH(QString, value);
    QFETCH(QColor, colour);
    Fixture f;
    const PrefSets sets = withCoefficients({"Mine"}, {value}, "Default", "150");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // Row 6 is the single user row, "Mine".
    QCOMPARE(w->lbPipeCoeff->cell(6, 1), value);
    QCOMPARE(cellBackground(w->lbPipeCoeff, 6, 1), colour);
    // Built-in values and the name column are never painted.
    QCOMPARE(cellBackground(w->lbPipeCoeff, 5, 1), white);
    // Row 5, the last built-in row, stays white, and the user row's name column is never painted
    // yellow.
    QVERIFY(cellBackground(w->lbPipeCoeff, 6, 0) != yellow);
}

void TestPrefsCoeff::addingTwiceAppendsEditableRows()
{
    Fixture f;
    const PrefSets sets = withCoefficients({"Cast&Iron"}, {"135"}, "Cast&Iron", "135");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // Each add appends "New Coeff" with value "0" after the existing user row, giving rows 7 and
    // 8.
    click(w->bbPipeCoeffAdd);
    click(w->bbPipeCoeffAdd);
    // mid(6) drops the six built-in rows, so only user rows are compared. The catalogue must
    // change along with the list.
    QCOMPARE(column(w->lbPipeCoeff, 0).mid(6), (QStringList{"Cast&Iron", "New Coeff", "New Coeff"}));
    QCOMPARE(column(w->lbPipeCoeff, 1).mid(6), (QStringList{"135", "0", "0"}));
    QCOMPARE(w->TempPipeData->PipeCoeff_Names.mid(6), (QStringList{"Cast&Iron", "New Coeff", "New Coeff"}));
    // The selection stays on the current coefficient.
    QCOMPARE(w->lbPipeCoeff->listIndex(), 6);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Cast&Iron"));
    for (int r : {7, 8}) {
        QVERIFY(w->lbPipeCoeff->cellEditable(r, 0));
        QVERIFY(w->lbPipeCoeff->cellEditable(r, 1));
        // The new value 0 is below 100, so each new row's value cell is yellow.
        QCOMPARE(cellBackground(w->lbPipeCoeff, r, 1), yellow);
    }
}

void TestPrefsCoeff::deletingTheCurrentRowMakesDefaultCurrent()
{
    Fixture f;
    const PrefSets sets = withCoefficients({"A", "B"}, {"120", "130"}, "Default", "150");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // A built-in row cannot be deleted.
    clickRow(w->lbPipeCoeff, 3);
    // Row 3 is built-in, so selecting it leaves delete disabled.
    QVERIFY(!w->bbPipeCoeffDel->isEnabled());
    // Row 7 is B, the second user row, and selecting it makes B current.
    clickRow(w->lbPipeCoeff, 7);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("B"));
    click(w->bbPipeCoeffDel);
    // Deleting the current row leaves only A. The selection and the current coefficient move to
    // Default at row 0, and delete is disabled again.
    QCOMPARE(column(w->lbPipeCoeff, 0).mid(6), QStringList{"A"});
    QCOMPARE(w->lbPipeCoeff->listIndex(), 0);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Default"));
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("150"));
    QCOMPARE(w->stCurrentCoeff->text(), QStringLiteral("Default / 150"));
    QVERIFY(!w->bbPipeCoeffDel->isEnabled());
}

void TestPrefsCoeff::valueColumnKeys_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    // The value column drops letters and commas, so "1x2,5.5" becomes "125.5". It does not check
    // points, so "1..2" stays as typed.
    QTest::newRow("value: letters and comma dropped") << 1 << "1x2,5.5"
                                                      << "125.5";
    QTest::newRow("value: no check of points") << 1 << "1..2"
                                               << "1..2";
    QTest::newRow("name: anything") << 0 << "PVC, old"
                                    << "PVC, old";
    // # is the keypad's decimal key, a comma on German and French layouts.
    QTest::newRow("value: keypad decimal key types the point") << 1 << "13#5"
                                                               << "13.5";
    // In the name column the keypad decimal key gives the layout's character, a comma here, while
    // in the value column it types a point.
    QTest::newRow("name: keypad decimal key as the layout has it") << 0 << "PVC#2"
                                                                   << "PVC,2";
}

void TestPrefsCoeff::valueColumnKeys()
{
    QFETCH(int, cell);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fixture f;
    const PrefSets sets = withCoefficients({"Mine"}, {"140"}, "Default", "150");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // typeInto with an empty string opens the cell's editor without typing anything. The keys then
    // go through KeypadTyping.
    QLineEdit* editor = typeInto(w->lbPipeCoeff, 6, cell, QString());
    QVERIFY(editor);
    KeypadTyping::typeKeys(editor, typed);
    // Leaving the editor commits the cell. The text must then reach both the list and the
    // catalogue at index 6.
    leaveEditing(w->lbPipeCoeff);
    QCOMPARE(w->lbPipeCoeff->cell(6, cell), stored);
    QCOMPARE(cell == 0 ? w->TempPipeData->PipeCoeff_Names[6] : w->TempPipeData->PipeCoeff_Values[6], stored);
}

void TestPrefsCoeff::valueCellTakesPastedTextOnlyAsANumber()
{
    Fixture f;
    const PrefSets sets = withCoefficients({"Mine"}, {"140"}, "Default", "150");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    QLineEdit* value = typeInto(w->lbPipeCoeff, 6, 1, QString());
    QVERIFY(value);
    // Select all passes the key filter; a paste that is no number is refused.
    QTest::keyClick(value, Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selects all of "140" and passes the key filter, so a paste would replace it. "13x" is
    // not a number.
    QGuiApplication::clipboard()->setText(QStringLiteral("13x"));
    QTest::keyClick(value, Qt::Key_V, Qt::ControlModifier);
    // The paste is refused and the text stays "140".
    QCOMPARE(value->text(), QStringLiteral("140"));
    QGuiApplication::clipboard()->setText(QStringLiteral(" 1,135 "));
    QTest::keyClick(value, Qt::Key_V, Qt::ControlModifier);
    // The spaces and the thousands comma are stripped, and "1135" replaces the selection.
    QCOMPARE(value->text(), QStringLiteral("1135"));
    leaveEditing(w->lbPipeCoeff);
    QCOMPARE(w->TempPipeData->PipeCoeff_Values[6], QStringLiteral("1135"));
    // The name cell takes any text.
    QLineEdit* name = typeInto(w->lbPipeCoeff, 6, 0, QString());
    QVERIFY(name);
    QGuiApplication::clipboard()->setText(QStringLiteral("Lined 2"));
    QTest::keyClick(name, Qt::Key_V, Qt::ControlModifier);
    leaveEditing(w->lbPipeCoeff);
    // The name column stores the pasted text as it is, space included.
    QCOMPARE(w->TempPipeData->PipeCoeff_Names[6], QStringLiteral("Lined 2"));
}

void TestPrefsCoeff::editingTheCurrentRowUpdatesItAtOnce()
{
    Fixture f;
    // No file is written, so only the six built-in rows exist and the add below creates row 6.
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    click(w->bbPipeCoeffAdd);
    clickRow(w->lbPipeCoeff, 6);
    // The added row's value "0" becomes current as soon as the row is clicked.
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("0"));
    // Name, Tab, value: both reach the current coefficient and the label.
    QLineEdit* editor = typeInto(w->lbPipeCoeff, 6, 0, QStringLiteral("Lined"));
    QVERIFY(editor);
    // Tab commits the name cell and moves editing to the value cell, whose editor openEditor
    // returns.
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Lined"));
    QLineEdit* value = openEditor();
    QVERIFY(value && value != editor);
    value->selectAll();
    QTest::keyClicks(value, QStringLiteral("135"));
    leaveEditing(w->lbPipeCoeff);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("135"));
    QCOMPARE(w->stCurrentCoeff->text(), QStringLiteral("Lined / 135"));
    // Editing another row leaves the current one alone.
    click(w->bbPipeCoeffAdd);
    // Row 7 is the second added row, and editing it must not touch the current value.
    QVERIFY(typeInto(w->lbPipeCoeff, 7, 1, QStringLiteral("90")));
    leaveEditing(w->lbPipeCoeff);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("135"));
    click(w->pbOK);
    // The file written by OK carries the edited current name and value.
    const auto [us, metric] = f.readFile();
    QCOMPARE(us.PipeCoeff_CurrentName, QStringLiteral("Lined"));
    QCOMPARE(us.PipeCoeff_CurrentValue, QStringLiteral("135"));
}

void TestPrefsCoeff::okWritesTheEditedRowsAndCurrent()
{
    Fixture f;
    const PrefSets sets = withCoefficients({"A", "B", "C"}, {"120", "130", "110"}, "B", "130");
    // One US pipe type with a single size and ID, so the size list starts with one row.
    sets[0]->PipeType = {pipe("PVC", {{"1", "1.049"}})};
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // Rows: one deleted, one renamed, one added; a type and a size added.
    clickRow(w->lbPipeCoeff, 6);
    // Row 6 is A. Deleting it moves the current coefficient to Default and shifts B to row 6 and C
    // to row 7.
    click(w->bbPipeCoeffDel);
    // Clicking the new row 6 makes B current again.
    clickRow(w->lbPipeCoeff, 6);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("B"));
    // The new name holds angle brackets, an ampersand and quotes, which the file must store and
    // read back unchanged.
    QVERIFY(typeInto(w->lbPipeCoeff, 7, 0, QStringLiteral("C <new> & \"x\"")));
    leaveEditing(w->lbPipeCoeff);
    click(w->bbPipeCoeffAdd);
    // Adds a type, "NewType", and a size, "NewSize". The expected file shows the size landing in
    // PVC, with "2.067" typed into the ID column of its row 1.
    click(w->bbPipeTypeAdd);
    click(w->bbPipeSizeAdd);
    QVERIFY(typeInto(w->lbPipeSize, 1, 1, QStringLiteral("2.067")));
    leaveEditing(w->lbPipeSize);
    click(w->pbOK);
    QVERIFY(!w->isVisible());
    const auto [us, metric] = f.readFile();
    QCOMPARE(us.PipeCoeff_Names, (QStringList{"B", "C <new> & \"x\"", "New Coeff"}));
    QCOMPARE(us.PipeCoeff_Values, (QStringList{"130", "110", "0"}));
    QCOMPARE(us.PipeCoeff_CurrentName, QStringLiteral("B"));
    QCOMPARE(us.PipeCoeff_CurrentValue, QStringLiteral("130"));
    QCOMPARE(names(us.PipeType), (QStringList{"PVC", "NewType"}));
    QCOMPARE(us.PipeType[0].Size, (QStringList{"1", "NewSize"}));
    QCOMPARE(us.PipeType[0].ID, (QStringList{"1.049", "2.067"}));
    // The metric set had no types and gains none.
    QVERIFY(metric.PipeType.empty());
    // The stored sets took the types and the current coefficient.
    QVERIFY(Globals::PrefValues[0]->PipeType == us.PipeType);
    // After OK, the stored US set holds the same pipe types as the file and the committed current
    // coefficient.
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_CurrentName, QStringLiteral("B"));
}

QTEST_MAIN(TestPrefsCoeff)
#include "tst_prefscoeff.moc"
