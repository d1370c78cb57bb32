// The Pipes tab's pipe types and sizes: the lists filled from the set shown,
// "+", rename, "-" and drags in list and working copy alike, the catalogue
// and class popups after an edit, the unit switch, the inside-diameter
// colours and key filter, and editing that stays within a row.
#include "prefswindowfixture.h"

#include <QHeaderView>
#include <QScrollBar>

using namespace PrefsWindowTest;

namespace {

// The sizes of the built-in class "40", which a user type of that name never shadows.
QStringList offeredBuiltIn40()
{
    // A default PipeClassType fills a throwaway combo box, through ComboPopup, with the US sizes
    // of the built-in class "40". items reads them back as the expected offer when a user type is
    // renamed "40".
    const PipeClassType builtIn;
    QComboBox box;
    ComboPopup popup(&box);
    builtIn.SetSizeMenu(&popup, QStringLiteral("40"), Units::US);
    return items(&box);
}

} // namespace

class TestPrefsPipes : public QObject {
    Q_OBJECT
private slots:
    void emptySetOffersOnlyAdding();
    void openingShowsTheSelectedTypesSizes_data();
    void openingShowsTheSelectedTypesSizes();
    void addingTwiceAppendsWithoutSelectingOrRefreshing();
    void renameIsTakenAsTyped_data();
    void renameIsTakenAsTyped();
    void renameGoesToTheEditedRow();
    void deleteSelectsRowZero_data();
    void deleteSelectsRowZero();
    void dragShiftsListAndWorkingCopy_data();
    void dragShiftsListAndWorkingCopy();
    void unitSwitchShowsEachSetsOwnTypes();
    void headingsNeverSort();
    void newSizeIsRedUntilItHasADiameter();
    void diameterKeyFilter_data();
    void diameterKeyFilter();
    void returnTabEnterStayInTheRow_data();
    void returnTabEnterStayInTheRow();
    void sizeDragMovesTheDiameterToo();
    void deletingSizesAndTheButtonFollowingSelection();
    void windowGoesWithAnEditorOpen();
    void screenshotOfThePipesTab();
};

// With no pipe types stored, only adding a type is possible. The test expects "+" to append
// "NewType" with no sizes to the US working copy PrefsTemp[0] without selecting it, so the type's
// "-" stays off.
void TestPrefsPipes::emptySetOffersOnlyAdding()
{
    Fixture f;
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    QCOMPARE(w->lbPipeType->rowCount(), 0);
    QCOMPARE(w->lbPipeType->listIndex(), -1);
    QCOMPARE(w->lbPipeSize->rowCount(), 0);
    QVERIFY(!w->bbPipeTypeDel->isEnabled());
    QVERIFY(!w->bbPipeSizeAdd->isEnabled());
    QVERIFY(!w->bbPipeSizeDel->isEnabled());
    QVERIFY(w->bbPipeTypeAdd->isEnabled());
    click(w->bbPipeTypeAdd);
    QCOMPARE(column(w->lbPipeType, 0), QStringList{"NewType"});
    QCOMPARE(names(w->PrefsTemp[0]->PipeType), QStringList{"NewType"});
    QVERIFY(w->PrefsTemp[0]->PipeType[0].Size.isEmpty());
    // Nothing was selected before, nothing is now.
    QCOMPARE(w->lbPipeType->listIndex(), -1);
    QVERIFY(!w->bbPipeTypeDel->isEnabled());
    QVERIFY(f.services.errorReports.isEmpty());
}

// metricFlag of set 0 decides which set shows on opening. "0" shows set 0's US types with the "ID"
// heading; "1" shows set 1's metric types with the "ID (mm)" heading.
void TestPrefsPipes::openingShowsTheSelectedTypesSizes_data()
{
    QTest::addColumn<QString>("metricFlag");
    QTest::addColumn<QString>("firstType");
    QTest::addColumn<QStringList>("sizes");
    QTest::addColumn<QString>("heading");
    QTest::newRow("US") << "0"
                        << "PVC" << QStringList{"1", "2"} << "ID";
    QTest::newRow("metric") << "1"
                            << "PE" << QStringList{"32"} << "ID (mm)";
}

void TestPrefsPipes::openingShowsTheSelectedTypesSizes()
{
    QFETCH(QString, metricFlag);
    QFETCH(QString, firstType);
    QFETCH(QStringList, sizes);
    QFETCH(QString, heading);
    Fixture f;
    const PrefSets sets = factorySets();
    sets[0]->MetricFlag = metricFlag;
    sets[0]->PipeType = {pipe("PVC", {{"1", "1.049"}, {"2", "2.067"}}), pipe("Steel", {{"3", "3.068"}})};
    sets[1]->PipeType = {pipe("PE", {{"32", "28"}})};
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // On opening, row 0 of the shown set is selected.
    QCOMPARE(w->lbPipeType->cell(w->lbPipeType->listIndex(), 0), firstType);
    QCOMPARE(w->lbPipeType->listIndex(), 0);
    // The selected type's sizes, with both buttons following the selection.
    QCOMPARE(column(w->lbPipeSize, 0), sizes);
    QVERIFY(w->bbPipeTypeDel->isEnabled());
    QVERIFY(w->bbPipeSizeAdd->isEnabled());
    // No size is selected yet, so the size "-" stays off.
    QVERIFY(!w->bbPipeSizeDel->isEnabled());
    QCOMPARE(w->lbPipeSize->headerItem()->text(1), heading);
    // The catalogue holds both sets whichever is shown.
    QCOMPARE(w->TempPipeData->USPipeNames.mid(6), (QStringList{"PVC", "Steel"}));
    QCOMPARE(w->TempPipeData->MetricPipeNames.mid(6), QStringList{"PE"});
}

// openWithTypes given one list fills the US set. Two adds append two identical "NewType" rows,
// leave row 0 (A) selected with its sizes shown, and leave the metric set empty.
void TestPrefsPipes::addingTwiceAppendsWithoutSelectingOrRefreshing()
{
    Fixture f;
    class Preferences* w = f.openWithTypes({pipe("A", {{"1", "1.1"}}), pipe("B")});
    QVERIFY(w);
    const QStringList popupBefore = items(w->pmPTransPCPreV);
    click(w->bbPipeTypeAdd);
    click(w->bbPipeTypeAdd);
    QCOMPARE(column(w->lbPipeType, 0), (QStringList{"A", "B", "NewType", "NewType"}));
    QCOMPARE(names(w->PrefsTemp[0]->PipeType), (QStringList{"A", "B", "NewType", "NewType"}));
    QVERIFY(w->PrefsTemp[1]->PipeType.empty());
    QCOMPARE(w->lbPipeType->listIndex(), 0);
    QCOMPARE(column(w->lbPipeSize, 0), QStringList{"1"});
    // No catalogue refresh: the popups do not offer them yet.
    QCOMPARE(items(w->pmPTransPCPreV), popupBefore);
    QVERIFY(!w->TempPipeData->USPipeNames.contains(QStringLiteral("NewType")));
}

// The new names cover an empty name, a built-in class name and a duplicate of another user type.
// sizeOffered shows how a size popup resolves each: the built-in "40" wins over the renamed type,
// the first "A" (sizes "1") wins over the second, and an empty name still finds B's own sizes.
void TestPrefsPipes::renameIsTakenAsTyped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("sizeOffered");
    // Row 1 ("B", sizes 7 and 9) is renamed; a size popup takes the first class of a name.
    QTest::newRow("empty") << "" << QStringList{"7", "9"};
    QTest::newRow("a built-in class") << "40" << offeredBuiltIn40();
    QTest::newRow("another user type") << "A" << QStringList{"1"};
}

void TestPrefsPipes::renameIsTakenAsTyped()
{
    QFETCH(QString, name);
    QFETCH(QStringList, sizeOffered);
    Fixture f;
    const PrefSets sets = factorySets();
    sets[0]->PipeType = {pipe("A", {{"1", "1.1"}}), pipe("B", {{"7", "7.1"}, {"9", "9.1"}}), pipe("C")};
    // The stored classes are checked after the rename, to show that the refreshed popups select
    // them again.
    sets[0]->TransPCPreV = QStringLiteral("C");
    sets[0]->LateralPC = QStringLiteral("80");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // A snapshot of the whole working copy, so that the test can prove the rename changed only
    // this one name.
    const PrefType before = *w->PrefsTemp[0];
    clickRow(w->lbPipeType, 1);
    QCOMPARE(w->lbPipeType->listIndex(), 1);
    QVERIFY(typeInto(w->lbPipeType, 1, 0, name));
    // Typing nothing leaves the selected text to Backspace.
    if (name.isEmpty())
        QTest::keyClick(openEditor(), Qt::Key_Backspace);
    pressReturn();
    QCOMPARE(w->lbPipeType->cell(1, 0), name);
    QCOMPARE(names(w->PrefsTemp[0]->PipeType), (QStringList{"A", name, "C"}));
    // The catalogue refresh: built-ins, then the user's types in list order, duplicates kept.
    const QStringList classes = QStringList{"40", "80", "125", "160", "200", "315"} + QStringList{"A", name, "C"};
    QCOMPARE(w->TempPipeData->USPipeNames, classes);
    // All six class popups receive the same refreshed list.
    for (QComboBox* popup : {w->pmPTransPCPreV, w->pmPTransPCPostV, w->pmPManifoldPC, w->pmPLateralPC,
                             w->pmNPTransPCPreV, w->pmNPTransPCPostV})
        QCOMPARE(items(popup), classes);
    QCOMPARE(offeredSizes(w, name, Units::US), sizeOffered);
    // Each popup shows its stored class again; nothing was stored.
    QCOMPARE(w->pmPTransPCPreV->currentText(), QStringLiteral("C"));
    QCOMPARE(w->pmPLateralPC->currentText(), QStringLiteral("80"));
    PrefType expected = before;
    expected.PipeType[1].Name = name;
    QVERIFY(*w->PrefsTemp[0] == expected);
    // The size list shows the renamed type's sizes.
    QCOMPARE(column(w->lbPipeSize, 0), (QStringList{"7", "9"}));
    QVERIFY(f.services.errorReports.isEmpty());
}

// The new name goes to the row whose editor took it (row 1), not to the selected row 0.
void TestPrefsPipes::renameGoesToTheEditedRow()
{
    Fixture f;
    class Preferences* w = f.openWithTypes({pipe("A"), pipe("B")});
    QVERIFY(w);
    QCOMPARE(w->lbPipeType->listIndex(), 0);
    // An editor opened on a row that is not the selected one.
    QVERIFY(typeInto(w->lbPipeType, 1, 0, QStringLiteral("Ductile")));
    pressReturn();
    QCOMPARE(names(w->PrefsTemp[0]->PipeType), (QStringList{"A", "Ductile"}));
}

// Deleting the selected type, wherever it is, selects row 0 afterwards, or nothing when no type is
// left. The delete also refreshes the catalogue and the class popups.
void TestPrefsPipes::deleteSelectsRowZero_data()
{
    QTest::addColumn<QStringList>("types");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QStringList>("left");
    QTest::newRow("last of three") << QStringList{"A", "B", "C"} << 2 << QStringList{"A", "B"};
    QTest::newRow("middle of three") << QStringList{"A", "B", "C"} << 1 << QStringList{"A", "C"};
    QTest::newRow("the only one") << QStringList{"A"} << 0 << QStringList{};
}

void TestPrefsPipes::deleteSelectsRowZero()
{
    QFETCH(QStringList, types);
    QFETCH(int, deleted);
    QFETCH(QStringList, left);
    Fixture f;
    const PrefSets sets = factorySets();
    for (const QString& t : types)
        sets[0]->PipeType.push_back(pipe(t, {{t + QStringLiteral("1"), "1.5"}}));
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    clickRow(w->lbPipeType, deleted);
    QCOMPARE(w->lbPipeType->listIndex(), deleted);
    click(w->bbPipeTypeDel);
    QCOMPARE(column(w->lbPipeType, 0), left);
    QCOMPARE(names(w->PrefsTemp[0]->PipeType), left);
    // Unlike adding, deleting refreshes the catalogue; past the six built-ins, it matches the
    // remaining types.
    QCOMPARE(w->TempPipeData->USPipeNames.mid(6), left);
    QCOMPARE(items(w->pmPManifoldPC).mid(6), left);
    // With no type left, nothing is selected, the size list is empty and both buttons that need a
    // type are off.
    if (left.isEmpty()) {
        QCOMPARE(w->lbPipeType->listIndex(), -1);
        QCOMPARE(w->lbPipeSize->rowCount(), 0);
        QVERIFY(!w->bbPipeTypeDel->isEnabled());
        QVERIFY(!w->bbPipeSizeAdd->isEnabled());
    } else {
        QCOMPARE(w->lbPipeType->listIndex(), 0);
        QCOMPARE(column(w->lbPipeSize, 0), QStringList{left[0] + QStringLiteral("1")});
        QVERIFY(w->bbPipeTypeDel->isEnabled());
    }
}

// before is an insertion point from 0 to 3, as in PrefsListBox::finalIndex; 1 before 2 leaves the
// row where it was.
void TestPrefsPipes::dragShiftsListAndWorkingCopy_data()
{
    QTest::addColumn<bool>("metric");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("before");
    QTest::addColumn<QStringList>("order");
    // Insertion points: before row 3 is past the last of A, B, C.
    QTest::newRow("0 to 2") << false << 0 << 3 << QStringList{"B", "C", "A"};
    QTest::newRow("2 to 0") << false << 2 << 0 << QStringList{"C", "A", "B"};
    QTest::newRow("in place") << false << 1 << 2 << QStringList{"A", "B", "C"};
    QTest::newRow("metric set, 0 to 2") << true << 0 << 3 << QStringList{"B", "C", "A"};
}

void TestPrefsPipes::dragShiftsListAndWorkingCopy()
{
    QFETCH(bool, metric);
    QFETCH(int, from);
    QFETCH(int, before);
    QFETCH(QStringList, order);
    Fixture f;
    const PrefSets sets = factorySets();
    sets[0]->PipeType = {pipe("A", {{"a", "1"}}), pipe("B", {{"b", "2"}}), pipe("C", {{"c", "3"}})};
    // Both sets hold A, B and C, so the test can check that the set not shown did not move.
    sets[1]->PipeType = sets[0]->PipeType;
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    if (metric)
        click(&w->rbUSMetricPipe.at(1));
    drag(w->lbPipeType, from, before);
    // OldPosition holds the row that the drag started from.
    QCOMPARE(w->OldPosition, from);
    QCOMPARE(column(w->lbPipeType, 0), order);
    const std::vector<PipeType>& shown = w->PrefsTemp[metric ? 1 : 0]->PipeType;
    QCOMPARE(names(shown), order);
    // Each type keeps its sizes.
    for (const PipeType& t : shown)
        QCOMPARE(t.Size, QStringList{t.Name.toLower()});
    // The other set and the catalogue's order stay.
    QCOMPARE(names(w->PrefsTemp[metric ? 0 : 1]->PipeType), (QStringList{"A", "B", "C"}));
    // A drag does not refresh the catalogue, so it keeps the stored order.
    QCOMPARE(w->TempPipeData->USPipeNames.mid(6), (QStringList{"A", "B", "C"}));
    QVERIFY(f.services.errorReports.isEmpty());
}

// Switching units swaps both lists to the other set. Edits made while a set shows go to that set
// only, and switching back shows the US set exactly as it was.
void TestPrefsPipes::unitSwitchShowsEachSetsOwnTypes()
{
    Fixture f;
    class Preferences* w = f.openWithTypes({pipe("Sch 40 US", {{"1", "1.049"}})},
                                           {pipe("PE 100", {{"32", "28"}, {"40", "35"}}), pipe("PE 80")});
    QVERIFY(w);
    const PrefType us = *w->PrefsTemp[0];
    const PrefType metric = *w->PrefsTemp[1];
    click(&w->rbUSMetricPipe.at(1));
    QCOMPARE(w->Pipe_US_MetricFlag, 1);
    QCOMPARE(column(w->lbPipeType, 0), (QStringList{"PE 100", "PE 80"}));
    QCOMPARE(column(w->lbPipeSize, 1), (QStringList{"28", "35"}));
    // The heading follows the shown set, here metric.
    QCOMPARE(w->lbPipeSize->headerItem()->text(1), QStringLiteral("ID (mm)"));
    // An add while the metric set shows goes to the metric set only.
    click(w->bbPipeTypeAdd);
    QCOMPARE(w->PrefsTemp[1]->PipeType.size(), std::size_t(3));
    QCOMPARE(w->PrefsTemp[0]->PipeType.size(), std::size_t(1));
    click(&w->rbUSMetricPipe.at(0));
    QCOMPARE(w->Pipe_US_MetricFlag, 0);
    QCOMPARE(column(w->lbPipeType, 0), QStringList{"Sch 40 US"});
    QCOMPARE(column(w->lbPipeSize, 1), QStringList{"1.049"});
    QCOMPARE(w->lbPipeSize->headerItem()->text(1), QStringLiteral("ID (in)"));
    QVERIFY(*w->PrefsTemp[0] == us);
    QCOMPARE(w->PrefsTemp[1]->PipeType.size(), std::size_t(3));
    // The metric set keeps the type added while it showed.
    QVERIFY(*w->PrefsTemp[1] != metric);
    // The other tabs keep the set they show.
    QCOMPARE(w->P_US_MetricFlag, 0);
    QCOMPARE(w->NP_US_MetricFlag, 0);
}

// Every heading section of the type, size and coefficient lists is clicked 8 px inside its left
// edge, and no list's order may change.
void TestPrefsPipes::headingsNeverSort()
{
    Fixture f;
    const PrefSets sets = factorySets();
    sets[0]->PipeType = {pipe("B", {{"9", "9.1"}, {"1", "1.1"}}), pipe("A")};
    sets[0]->PipeCoeff_Names = QStringList{"Zinc"};
    sets[0]->PipeCoeff_Values = QStringList{"120"};
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    for (PrefsListBox* list : {w->lbPipeType, w->lbPipeSize, w->lbPipeCoeff}) {
        const QStringList before = column(list, 0);
        for (int c = 0; c < list->columnCount(); ++c) {
            QHeaderView* heading = list->header();
            QTest::mouseClick(heading->viewport(), Qt::LeftButton, {},
                              QPoint(heading->sectionViewportPosition(c) + 8, heading->height() / 2));
            QCOMPARE(column(list, 0), before);
        }
    }
    // The working copy also keeps B before A, as stored.
    QCOMPARE(names(w->PrefsTemp[0]->PipeType), (QStringList{"B", "A"}));
}

// A new size arrives with diameter "0" and is not selected, so the size "-" stays off. Its
// diameter cell is red, and the size popups do not offer it, until a non-zero diameter is typed.
void TestPrefsPipes::newSizeIsRedUntilItHasADiameter()
{
    Fixture f;
    const PrefSets sets = factorySets();
    sets[0]->PipeType = {pipe("PVC", {{"1", "1.049"}, {"2", "2.067"}})};
    sets[0]->LateralPC = QStringLiteral("PVC");
    sets[0]->LateralSize = QStringLiteral("2");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    const QColor red(0xFF, 0x00, 0x00);
    const QColor white(0xFF, 0xFF, 0xFF);
    click(w->bbPipeSizeAdd);
    QCOMPARE(column(w->lbPipeSize, 0), (QStringList{"1", "2", "NewSize"}));
    QCOMPARE(column(w->lbPipeSize, 1), (QStringList{"1.049", "2.067", "0"}));
    QCOMPARE(w->lbPipeSize->listIndex(), -1);
    QVERIFY(!w->bbPipeSizeDel->isEnabled());
    QCOMPARE(cellBackground(w->lbPipeSize, 2, 1), red);
    QCOMPARE(cellBackground(w->lbPipeSize, 0, 1), white);
    // "NewSize" has diameter 0, so the popup for PVC offers only the two stored sizes.
    QCOMPARE(offeredSizes(w, QStringLiteral("PVC"), Units::US), (QStringList{"1", "2"}));

    // A diameter typed: white, and offered by the size popups.
    QVERIFY(typeInto(w->lbPipeSize, 2, 1, QStringLiteral("1.5")));
    // Leaving the editor commits the diameter into ID[2].
    leaveEditing(w->lbPipeSize);
    QCOMPARE(w->PrefsTemp[0]->PipeType[0].ID, (QStringList{"1.049", "2.067", "1.5"}));
    QCOMPARE(w->PrefsTemp[0]->PipeType[0].Size, (QStringList{"1", "2", "NewSize"}));
    QCOMPARE(offeredSizes(w, QStringLiteral("PVC"), Units::US), (QStringList{"1", "2", "NewSize"}));
    QCOMPARE(cellBackground(w->lbPipeSize, 2, 1), white);
    // The lateral popups show the stored class and size, the new size offered; nothing stored.
    QCOMPARE(w->pmPLateralPC->currentText(), QStringLiteral("PVC"));
    QCOMPARE(items(w->pmPLateralSize), (QStringList{"1", "2", "NewSize"}));
    QCOMPARE(w->pmPLateralSize->currentText(), QStringLiteral("2"));
    // The stored LateralSize stays "2"; the refreshed size popup only selects it again.
    QCOMPARE(w->PrefsTemp[0]->LateralSize, QStringLiteral("2"));

    // One that reads as 0 leaves them again and turns red.
    QVERIFY(typeInto(w->lbPipeSize, 2, 1, QStringLiteral("0.00")));
    leaveEditing(w->lbPipeSize);
    QCOMPARE(w->PrefsTemp[0]->PipeType[0].ID[2], QStringLiteral("0.00"));
    QCOMPARE(offeredSizes(w, QStringLiteral("PVC"), Units::US), (QStringList{"1", "2"}));
    QCOMPARE(cellBackground(w->lbPipeSize, 2, 1), red);
    // Size cells keep the list's own background.
    QVERIFY(cellBackground(w->lbPipeSize, 2, 0) != red);
    QVERIFY(f.services.errorReports.isEmpty());
}

// In a diameter cell, digits and points get through and letters, blanks, commas and minus signs
// are dropped, so "1a 2,-.5e" becomes "12.5". The number of points is not limited. A size cell
// takes any text.
void TestPrefsPipes::diameterKeyFilter_data()
{
    QTest::addColumn<int>("cell");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::newRow("ID: letters, blank, comma, minus dropped") << 1 << "1a 2,-.5e"
                                                              << "12.5";
    QTest::newRow("ID: any number of points") << 1 << "1.2.3"
                                              << "1.2.3";
    QTest::newRow("size: anything") << 0 << "1 1/4 in, -x"
                                    << "1 1/4 in, -x";
}

void TestPrefsPipes::diameterKeyFilter()
{
    QFETCH(int, cell);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    Fixture f;
    class Preferences* w = f.openWithTypes({pipe("PVC", {{"1", "1.049"}})});
    QVERIFY(w);
    QVERIFY(typeInto(w->lbPipeSize, 0, cell, typed));
    leaveEditing(w->lbPipeSize);
    QCOMPARE(w->lbPipeSize->cell(0, cell), stored);
    const PipeType& type = w->PrefsTemp[0]->PipeType[0];
    // Column 0 is stored in Size and column 1 in ID, each at the row's index.
    QCOMPARE(cell == 0 ? type.Size[0] : type.ID[0], stored);
}

void TestPrefsPipes::returnTabEnterStayInTheRow_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Return") << int(Qt::Key_Return);
    QTest::newRow("Tab") << int(Qt::Key_Tab);
    QTest::newRow("Enter") << int(Qt::Key_Enter);
}

// In a size list editor, each of Return, Tab and Enter commits the cell and opens the other cell
// of the same row: size, then diameter, then back to size. None of them presses the window's
// Restore Defaults button or closes the window.
void TestPrefsPipes::returnTabEnterStayInTheRow()
{
    QFETCH(int, key);
    Fixture f;
    class Preferences* w = f.openWithTypes({pipe("PVC", {{"1", "1.049"}, {"2", "2.067"}})});
    QVERIFY(w);
    QSignalSpy restore(w->pbDefaults, &QPushButton::clicked);
    // Size cell, then the diameter of the same row, then back.
    QLineEdit* editor = typeInto(w->lbPipeSize, 1, 0, QStringLiteral("2.5"));
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key(key));
    QLineEdit* second = openEditor();
    QVERIFY(second && second != editor);
    // The editor carries the cell it edits in its "row" and "column" properties.
    QCOMPARE(second->property("row").toInt(), 1);
    QCOMPARE(second->property("column").toInt(), 1);
    // The size typed was handed in on the way.
    QCOMPARE(w->PrefsTemp[0]->PipeType[0].Size[1], QStringLiteral("2.5"));
    // The columns fit their lists, beside a vertical scroll bar too: editing
    // the right one never scrolls the left one out of sight.
    QCOMPARE(w->lbPipeSize->horizontalScrollBar()->value(), 0);
    QVERIFY(w->lbPipeCoeff->verticalScrollBar()->isVisible());
    QCOMPARE(w->lbPipeCoeff->horizontalScrollBar()->maximum(), 0);
    second->selectAll();
    QTest::keyClicks(second, QStringLiteral("2.4"));
    QTest::keyClick(second, Qt::Key(key));
    QLineEdit* third = openEditor();
    QVERIFY(third && third != second);
    QCOMPARE(third->property("row").toInt(), 1);
    QCOMPARE(third->property("column").toInt(), 0);
    // Going back to the size cell committed the diameter into ID[1].
    QCOMPARE(w->PrefsTemp[0]->PipeType[0].ID[1], QStringLiteral("2.4"));
    leaveEditing(w->lbPipeSize);
    QCOMPARE(restore.count(), 0);
    QVERIFY(w->isVisible());
}

// Dragging a size moves its diameter with it. Row 0 before point 3 sends "1" to the end, and row 2
// before point 0 brings it back.
void TestPrefsPipes::sizeDragMovesTheDiameterToo()
{
    Fixture f;
    class Preferences* w = f.openWithTypes({pipe("PVC", {{"1", "1.049"}, {"2", "2.067"}, {"3", "3.068"}})});
    QVERIFY(w);
    drag(w->lbPipeSize, 0, 3);
    QCOMPARE(column(w->lbPipeSize, 0), (QStringList{"2", "3", "1"}));
    QCOMPARE(column(w->lbPipeSize, 1), (QStringList{"2.067", "3.068", "1.049"}));
    // A reference into the working copy, so the checks after the second drag see its result.
    const PipeType& type = w->PrefsTemp[0]->PipeType[0];
    QCOMPARE(type.Size, (QStringList{"2", "3", "1"}));
    QCOMPARE(type.ID, (QStringList{"2.067", "3.068", "1.049"}));
    drag(w->lbPipeSize, 2, 0);
    QCOMPARE(type.Size, (QStringList{"1", "2", "3"}));
    QCOMPARE(type.ID, (QStringList{"1.049", "2.067", "3.068"}));
    QCOMPARE(column(w->lbPipeSize, 1), type.ID);
    // The catalogue keeps the order it had until its next refresh.
    QCOMPARE(offeredSizes(w, QStringLiteral("PVC"), Units::US), (QStringList{"1", "2", "3"}));
}

// The size "-" follows the size selection, and a click below the rows clears that selection
// because it is not required. Deleting a size refreshes the offered sizes, unlike a drag; after a
// delete, no size is selected.
void TestPrefsPipes::deletingSizesAndTheButtonFollowingSelection()
{
    Fixture f;
    class Preferences* w = f.openWithTypes({pipe("PVC", {{"1", "1.049"}, {"2", "2.067"}})});
    QVERIFY(w);
    QVERIFY(!w->bbPipeSizeDel->isEnabled());
    clickRow(w->lbPipeSize, 0);
    QVERIFY(w->bbPipeSizeDel->isEnabled());
    // A click below the rows clears the size selection and the button with it.
    QTest::mouseClick(w->lbPipeSize->viewport(), Qt::LeftButton, {},
                      QPoint(20, w->lbPipeSize->viewport()->height() - 4));
    QCOMPARE(w->lbPipeSize->listIndex(), -1);
    QVERIFY(!w->bbPipeSizeDel->isEnabled());
    clickRow(w->lbPipeSize, 0);
    click(w->bbPipeSizeDel);
    QCOMPARE(column(w->lbPipeSize, 0), QStringList{"2"});
    QVERIFY(!w->bbPipeSizeDel->isEnabled());
    // The PVC size popup now offers only the remaining size.
    QCOMPARE(offeredSizes(w, QStringLiteral("PVC"), Units::US), QStringList{"2"});
    clickRow(w->lbPipeSize, 0);
    click(w->bbPipeSizeDel);
    QCOMPARE(w->lbPipeSize->rowCount(), 0);
    QVERIFY(w->PrefsTemp[0]->PipeType[0].Size.isEmpty());
    QVERIFY(w->PrefsTemp[0]->PipeType[0].ID.isEmpty());
    // The type stays, listed in the popups without sizes.
    QCOMPARE(column(w->lbPipeType, 0), QStringList{"PVC"});
    QVERIFY(items(w->pmPTransPCPreV).contains(QStringLiteral("PVC")));
    QVERIFY(offeredSizes(w, QStringLiteral("PVC"), Units::US).isEmpty());
}

void TestPrefsPipes::windowGoesWithAnEditorOpen()
{
    // The editor hands in its text as the lists go, after the window's own
    // part is gone: that must reach no handler.
    Fixture f;
    // A QPointer, so that the test can see the window is gone after the delete.
    QPointer<class Preferences> w = f.openWithTypes({pipe("PVC", {{"1", "1.049"}})});
    QVERIFY(w);
    // The diameter editor is left open with text typed but not yet handed in.
    QVERIFY(typeInto(w->lbPipeSize, 0, 1, QStringLiteral("2")));
    delete w.data();
    QVERIFY(!w);
    QVERIFY(f.services.errorReports.isEmpty());
}

void TestPrefsPipes::screenshotOfThePipesTab()
{
    // A picture for looking at the tab: set TARVOSEL_FORM_SHOTS to a folder.
    const QString folder = qEnvironmentVariable("TARVOSEL_FORM_SHOTS");
    // Without the variable the picture is skipped.
    if (folder.isEmpty())
        QSKIP("TARVOSEL_FORM_SHOTS not set");
    Fixture f;
    const PrefSets sets = factorySets();
    // A zero diameter gives one red cell, and "&" appears in a coefficient name, so both show in
    // the picture.
    sets[0]->PipeType = {pipe("SDR 35", {{"4", "4.16"}, {"6", "0"}, {"8", "7.92"}}), pipe("Sch 80", {{"1", "0.957"}})};
    sets[0]->PipeCoeff_Names = QStringList{"Cast&Iron", "Old steel"};
    sets[0]->PipeCoeff_Values = QStringList{"135", "85"};
    sets[0]->PipeCoeff_CurrentName = QStringLiteral("Cast&Iron");
    sets[0]->PipeCoeff_CurrentValue = QStringLiteral("135");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // The coefficient list is scrolled to its end, and the short wait lets it repaint before the
    // grab.
    w->lbPipeCoeff->scrollToBottom();
    QTest::qWait(50);
    QVERIFY(w->grab().save(QStringLiteral("%1/prefs-pipes.png").arg(folder)));
}

QTEST_MAIN(TestPrefsPipes)
#include "tst_prefspipes.moc"
