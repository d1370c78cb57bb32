// The Preferences window's list box over a fixture list: drag reordering to
// final indexes, refused sorting, required selection, the cell editor's keys,
// user edits, per-cell backgrounds and one Change per selection change.
#include "ui/prefswindow/prefslistbox.h"

#include <QDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

namespace {

// Builds a PrefsListBox holding five rows, "a" to "e" in column 0 and their upper-case forms in
// column 1. It counts each onChange call in changes. The default Settings pass two headings and
// then three flags. The later tests show that the third flag allows row dragging (a false third
// flag leaves dragEnabled false) and that the fourth makes a selection required (clickBelowTheRows
// passes `required` there).
struct Fixture {
    explicit Fixture(PrefsListBox::Settings settings = {
                         {QStringLiteral("Size"), QStringLiteral("ID")}, true, true, false})
    {
        // The fixed 200x160 geometry leaves empty viewport below the fifth row; clickBelowTheRows
        // relies on that and checks that itemAt finds no item there.
        list.setGeometry(0, 0, 200, 160);
        list.applySettings(settings);
        for (const char* r : {"a", "b", "c", "d", "e"})
            list.addRow({QString::fromUtf8(r), QString::fromUtf8(r).toUpper()});
        // The handler is installed after the rows are added, so filling the fixture is never
        // counted; tests that select a row during setup zero changes afterwards.
        list.onChange = [this] { ++changes; };
    }

    // Reads column 0 from top to bottom, giving the order that the drag and sort tests compare
    // against.
    QStringList rows() const
    {
        QStringList out;
        for (int r = 0; r < list.rowCount(); ++r)
            out << list.cell(r, 0);
        return out;
    }

    // Mouse and key tests need this: positions from visualItemRect and header geometry only hold
    // once the widget is exposed.
    void show()
    {
        list.show();
        QVERIFY(QTest::qWaitForWindowExposed(&list));
    }

    PrefsListBox list;
    int changes = 0;
};

} // namespace

class TestPrefsListBox : public QObject {
    Q_OBJECT
private slots:
    void finalIndexOfADrop_data();
    void finalIndexOfADrop();
    void droppedRowLandsAtItsFinalIndex_data();
    void droppedRowLandsAtItsFinalIndex();
    void dropWithoutItsDragChangesNothing();
    void handlerThatReordersKeepsTheListAsItIs();
    void sortIsRefusedOrDone_data();
    void sortIsRefusedOrDone();
    void clickBelowTheRows_data();
    void clickBelowTheRows();
    void requiredSelectionSurvivesControlClick();
    void changeOncePerSelectionChange();
    void cellEditorKeysReachTheHookFirst_data();
    void cellEditorKeysReachTheHookFirst();
    void returnInTheEditorDoesNotPressTheDefaultButton();
    void onlyEditableCellsOpenAndUserEditsAreReported();
    void backgroundIsPaintedUnderTheHighlight();
};

// finalIndex(from, before, count) takes a dragged row and an insertion point from 0 to count and
// returns the index the row ends at. Moving down, taking the row out shifts the later rows up one,
// so the result is before - 1. Moving up, it is before. An out-of-range row or insertion point
// gives -1.
void TestPrefsListBox::finalIndexOfADrop_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("expected");
    // Row 1 out, rows 2 to 4 shift up, so the gap before old row 4 is index 3.
    QTest::newRow("down: before row 4") << 1 << 4 << 5 << 3;
    // before == count is the insertion point after the last row and is valid; the row lands last,
    // at 4.
    QTest::newRow("down: past the last row") << 1 << 5 << 5 << 4;
    QTest::newRow("up: before row 0") << 3 << 0 << 5 << 0;
    QTest::newRow("up: before row 2") << 4 << 2 << 5 << 2;
    // Both insertion points next to row 2 leave it where it was.
    QTest::newRow("onto itself, above") << 2 << 2 << 5 << 2;
    QTest::newRow("onto itself, below") << 2 << 3 << 5 << 2;
    // count + 1 is past the last insertion point, so the result is -1.
    QTest::newRow("past the end") << 1 << 6 << 5 << -1;
    QTest::newRow("before the start") << 1 << -1 << 5 << -1;
    QTest::newRow("no dragged row") << -1 << 2 << 5 << -1;
    // from == count names no row.
    QTest::newRow("dragged row gone") << 5 << 2 << 5 << -1;
}

void TestPrefsListBox::finalIndexOfADrop()
{
    QFETCH(int, from);
    QFETCH(int, before);
    QFETCH(int, count);
    QFETCH(int, expected);
    QCOMPARE(PrefsListBox::finalIndex(from, before, count), expected);
}

// reported is the newPosition handed to onDragReorderRows, which is also where the row ends and
// stays selected; for example, "to the end" moves row 0 before point 5 and lands at 4.
void TestPrefsListBox::droppedRowLandsAtItsFinalIndex_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QString>("order");
    QTest::newRow("down") << 1 << 4 << 3 << "a c d b e";
    QTest::newRow("to the end") << 0 << 5 << 4 << "b c d e a";
    QTest::newRow("up") << 4 << 1 << 1 << "a e b c d";
    QTest::newRow("to the top") << 2 << 0 << 0 << "c a b d e";
    QTest::newRow("in place") << 2 << 3 << 2 << "a b c d e";
}

void TestPrefsListBox::droppedRowLandsAtItsFinalIndex()
{
    QFETCH(int, from);
    QFETCH(int, before);
    QFETCH(int, reported);
    QFETCH(QString, order);
    Fixture f;
    QList<int> dragged;
    QList<int> positions;
    // Returning true lets the drag start; the row it was asked about is recorded.
    f.list.onDragRow = [&](int row) {
        dragged << row;
        return true;
    };
    // Returning false leaves the move to the list itself; handlerThatReordersKeepsTheListAsItIs
    // shows that true leaves the rows alone.
    f.list.onDragReorderRows = [&](int newPosition) {
        positions << newPosition;
        return false;
    };
    // The row is selected first and changes is zeroed, so that only Changes caused by the drag and
    // drop would be counted.
    f.list.setListIndex(from);
    f.changes = 0;
    QVERIFY(f.list.beginDrag(from));
    QVERIFY(f.list.dropAt(before));
    QCOMPARE(dragged, QList<int>{from});
    QCOMPARE(positions, QList<int>{reported});
    QCOMPARE(f.rows().join(QLatin1Char(' ')), order);
    // The dragged row stays selected where it landed, without a Change.
    QCOMPARE(f.list.listIndex(), reported);
    QCOMPARE(f.changes, 0);
    // The drop ends the drag, so dragRow is back to -1.
    QCOMPARE(f.list.dragRow(), -1);
}

// In every case below, except the one valid drop, onDragReorderRows must not run and the rows must
// not move.
void TestPrefsListBox::dropWithoutItsDragChangesNothing()
{
    Fixture f;
    int reorders = 0;
    bool allow = false;
    f.list.onDragRow = [&](int) { return allow; };
    f.list.onDragReorderRows = [&](int) {
        ++reorders;
        return false;
    };
    // No drag at all.
    QVERIFY(!f.list.dropAt(0));
    // A drag the handler refused.
    QVERIFY(!f.list.beginDrag(1));
    // The refused beginDrag left no drag, so this drop finds nothing to move.
    QVERIFY(!f.list.dropAt(4));
    // A drop outside the rows.
    allow = true;
    QVERIFY(f.list.beginDrag(1));
    // Insertion point 9 is beyond count 5, finalIndex gives -1, and the drop is refused.
    QVERIFY(!f.list.dropAt(9));
    // A second drop of one drag.
    QVERIFY(f.list.beginDrag(1));
    QVERIFY(f.list.dropAt(0));
    // The first drop reset the drag, so this second drop has no row to move.
    QVERIFY(!f.list.dropAt(4));
    QCOMPARE(reorders, 1);
    // Only the drop of row 1 before point 0 happened.
    QCOMPARE(f.rows().join(QLatin1Char(' ')), QStringLiteral("b a c d e"));
    // A list without row dragging asks nobody.
    Fixture coefficients({{QStringLiteral("Name"), QStringLiteral("Coefficient")}, true, false, true});
    coefficients.list.onDragRow = [&](int) { return true; };
    QVERIFY(!coefficients.list.beginDrag(0));
    QVERIFY(!coefficients.list.dragEnabled());
}

// A handler that returns true has taken the reorder on itself, so the list moves nothing; this
// handler moves nothing either, so the order stays as it was.
void TestPrefsListBox::handlerThatReordersKeepsTheListAsItIs()
{
    Fixture f;
    f.list.onDragRow = [](int) { return true; };
    f.list.onDragReorderRows = [](int) { return true; };
    QVERIFY(f.list.beginDrag(0));
    QVERIFY(f.list.dropAt(3));
    QCOMPARE(f.rows().join(QLatin1Char(' ')), QStringLiteral("a b c d e"));
}

// Returning true from onSortColumn refuses the sort and keeps the insertion order. Returning false
// lets the list sort the column ascending.
void TestPrefsListBox::sortIsRefusedOrDone_data()
{
    QTest::addColumn<bool>("refuse");
    QTest::addColumn<QString>("order");
    QTest::newRow("refused") << true << "c a e b d";
    QTest::newRow("allowed") << false << "a b c d e";
}

void TestPrefsListBox::sortIsRefusedOrDone()
{
    QFETCH(bool, refuse);
    QFETCH(QString, order);
    PrefsListBox list;
    list.applySettings({{QStringLiteral("Type")}, false, true, true});
    for (const char* r : {"c", "a", "e", "b", "d"})
        list.addRow({QString::fromUtf8(r)});
    QList<int> asked;
    list.onSortColumn = [&](int column) {
        asked << column;
        return refuse;
    };
    // The user's click on the heading.
    list.show();
    QVERIFY(QTest::qWaitForWindowExposed(&list));
    // x 10 at half the header height falls inside section 0, so the handler is asked about column
    // 0.
    QTest::mouseClick(list.header()->viewport(), Qt::LeftButton, {}, QPoint(10, list.header()->height() / 2));
    QCOMPARE(asked, QList<int>{0});
    QStringList rows;
    for (int r = 0; r < list.rowCount(); ++r)
        rows << list.cell(r, 0);
    QCOMPARE(rows.join(QLatin1Char(' ')), order);
    // In both cases the sort, if any, is a single one: automatic sorting stays off afterwards.
    QVERIFY(!list.isSortingEnabled());
}

// With a required selection, a click on empty space below the rows keeps row 2. Without one, the
// selection clears to -1.
void TestPrefsListBox::clickBelowTheRows_data()
{
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("selected");
    QTest::newRow("types and coefficients keep the row") << true << 2;
    QTest::newRow("sizes clear it") << false << -1;
}

void TestPrefsListBox::clickBelowTheRows()
{
    QFETCH(bool, required);
    QFETCH(int, selected);
    Fixture f({{QStringLiteral("Size"), QStringLiteral("ID")}, true, true, required});
    f.show();
    f.list.setListIndex(2);
    f.changes = 0;
    // A point 4 px above the bottom of the viewport lies below all five rows.
    const QPoint below(20, f.list.viewport()->height() - 4);
    QVERIFY(!f.list.itemAt(below));
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, {}, below);
    QCOMPARE(f.list.listIndex(), selected);
    // Only the clearing is a Change: one when the selection goes to -1, none when it is kept.
    QCOMPARE(f.changes, selected < 0 ? 1 : 0);
    // A click on a row still moves the selection.
    const QRect row1 = f.list.visualItemRect(f.list.topLevelItem(1));
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, {}, row1.center());
    QCOMPARE(f.list.listIndex(), 1);
}

// A Control-click on the selected row would normally toggle it off in an item view; a required
// selection keeps it.
void TestPrefsListBox::requiredSelectionSurvivesControlClick()
{
    Fixture f({{QStringLiteral("Type")}, false, true, true});
    f.show();
    f.list.setListIndex(1);
    const QRect row1 = f.list.visualItemRect(f.list.topLevelItem(1));
    QTest::mouseClick(f.list.viewport(), Qt::LeftButton, Qt::ControlModifier, row1.center());
    QCOMPARE(f.list.listIndex(), 1);
}

// onChange runs once for each real change of listIndex, whether code sets it or a removal causes
// it.
void TestPrefsListBox::changeOncePerSelectionChange()
{
    Fixture f;
    // The program's selection.
    f.list.setListIndex(3);
    QCOMPARE(f.changes, 1);
    // The same row again: nothing changed.
    f.list.setListIndex(3);
    QCOMPARE(f.changes, 1);
    f.list.setListIndex(0);
    QCOMPARE(f.changes, 2);
    // A row above the selection goes: still the same row selected.
    f.list.setListIndex(2);
    f.changes = 0;
    // Row 0 goes, so the selected row 2 moves up to 1; the same row is still selected, so there is
    // no Change.
    f.list.removeRow(0);
    QCOMPARE(f.changes, 0);
    QCOMPARE(f.list.listIndex(), 1);
    // The selected row goes.
    f.list.removeRow(1);
    QCOMPARE(f.changes, 1);
    QCOMPARE(f.list.listIndex(), -1);
    // Clearing the rows with one selected.
    f.list.setListIndex(0);
    f.changes = 0;
    f.list.deleteAllRows();
    QCOMPARE(f.changes, 1);
    QCOMPARE(f.list.rowCount(), 0);
    // Clearing an empty list, or one with nothing selected.
    f.list.deleteAllRows();
    f.list.addRow({QStringLiteral("x")});
    f.list.deleteAllRows();
    QCOMPARE(f.changes, 1);
}

// text is the string that onCellKeyDown receives for the key: Tab arrives as QChar(9), Return and
// Enter both arrive as QChar(13), and a letter arrives as typed.
void TestPrefsListBox::cellEditorKeysReachTheHookFirst_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("text");
    QTest::newRow("Tab") << int(Qt::Key_Tab) << QString(QChar(9));
    QTest::newRow("Return") << int(Qt::Key_Return) << QString(QChar(13));
    QTest::newRow("Enter") << int(Qt::Key_Enter) << QString(QChar(13));
    QTest::newRow("letter") << int(Qt::Key_X) << QStringLiteral("x");
}

void TestPrefsListBox::cellEditorKeysReachTheHookFirst()
{
    QFETCH(int, key);
    QFETCH(QString, text);
    Fixture f;
    f.show();
    // Column 1 is made editable so that editCell(2, 1) can open an editor on the cell that holds
    // "C".
    f.list.setColumnEditable(1, true);
    QList<std::tuple<int, int, QString>> seen;
    f.list.onCellKeyDown = [&](int row, int column, const QString& k) {
        seen.append({row, column, k});
        return true; // consumed: the editor never sees it
    };
    int edits = 0;
    f.list.onCellTextChange = [&](int, int) { ++edits; };
    QVERIFY(f.list.editCell(2, 1));
    // The editor is found through the focus widget, so editCell must give it focus.
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    QTest::keyClick(editor, Qt::Key(key));
    QCOMPARE(seen.size(), 1);
    QCOMPARE(std::get<0>(seen[0]), 2);
    QCOMPARE(std::get<1>(seen[0]), 1);
    QCOMPARE(std::get<2>(seen[0]), text);
    // Consumed keys neither type nor end the edit.
    QCOMPARE(editor->text(), QStringLiteral("C"));
    QCOMPARE(QApplication::focusWidget(), editor);
    QCOMPARE(edits, 0);
}

// In a QDialog, Return in a child widget can press the default button. Here the hook does not
// consume Return, so the editor commits "Sch 80", and the default button must stay unclicked with
// the dialog still open.
void TestPrefsListBox::returnInTheEditorDoesNotPressTheDefaultButton()
{
    QDialog dialog;
    dialog.resize(300, 250);
    auto* list = new PrefsListBox(&dialog);
    list->setGeometry(0, 0, 200, 160);
    list->applySettings({{QStringLiteral("Type")}, false, true, true});
    list->addRow({QStringLiteral("Sch 40")});
    list->setColumnEditable(0, true);
    auto* button = new QPushButton(QStringLiteral("Restore Defaults"), &dialog);
    button->move(0, 200);
    button->setDefault(true);
    QSignalSpy pressed(button, &QPushButton::clicked);
    QList<QString> keys;
    list->onCellKeyDown = [&](int, int, const QString& k) {
        keys << k;
        return false;
    };
    QList<std::pair<int, int>> edits;
    list->onCellTextChange = [&](int row, int column) { edits.append({row, column}); };
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(list->editCell(0, 0));
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QVERIFY(editor);
    editor->selectAll();
    QTest::keyClicks(editor, QStringLiteral("Sch 80"));
    QTest::keyClick(editor, Qt::Key_Return);
    // Polls until the committed text shows in the cell.
    QTRY_COMPARE(list->cell(0, 0), QStringLiteral("Sch 80"));
    // The last key the hook saw, after the six typed characters, is Return, as QChar(13).
    QCOMPARE(keys.last(), QString(QChar(13)));
    // Six keystrokes and a commit give exactly one report, for cell (0, 0).
    QCOMPARE((edits), (QList<std::pair<int, int>>{{0, 0}}));
    QCOMPARE(pressed.count(), 0);
    QVERIFY(dialog.isVisible());
}

void TestPrefsListBox::onlyEditableCellsOpenAndUserEditsAreReported()
{
    Fixture f;
    f.show();
    int edits = 0;
    f.list.onCellTextChange = [&](int, int) { ++edits; };
    // Cells start out not editable, so editCell refuses.
    QVERIFY(!f.list.editCell(0, 0));
    // Editability is set per cell: only (0, 0) becomes editable, and an out-of-range row reads as
    // not editable.
    f.list.setCellEditable(0, 0, true);
    QVERIFY(f.list.cellEditable(0, 0));
    QVERIFY(!f.list.cellEditable(1, 0));
    QVERIFY(!f.list.cellEditable(0, 1));
    QVERIFY(!f.list.cellEditable(9, 0));
    // Code's texts are not the user's edits.
    f.list.setCell(0, 0, QStringLiteral("z"));
    QCOMPARE(edits, 0);
    // An edit that leaves the text as it was is no change either.
    QVERIFY(f.list.editCell(0, 0));
    // Return commits the unchanged "z"; the short wait lets any deferred commit run before the
    // count is checked.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::qWait(20);
    QCOMPARE(edits, 0);
    // A second click on the selected row opens its editable cell.
    QCOMPARE(f.list.editTriggers(), QAbstractItemView::SelectedClicked);
}

// The hook paints each cell's area red and returns true. The test then checks that the selection
// highlight is drawn over that fill.
void TestPrefsListBox::backgroundIsPaintedUnderTheHighlight()
{
    Fixture f;
    f.show();
    QList<std::pair<int, int>> painted;
    f.list.onCellBackgroundPaint = [&](QPainter& painter, int row, int column, const QRect& area) {
        painted.append({row, column});
        painter.fillRect(area, Qt::red);
        return true;
    };
    f.list.setListIndex(1);
    // grab renders the viewport, calling the hook for every visible cell; (0, 0) and (4, 1) are
    // the first and last of the ten cells.
    const QImage picture = f.list.viewport()->grab().toImage();
    QVERIFY(painted.contains(std::pair{0, 0}));
    QVERIFY(painted.contains(std::pair{4, 1}));
    const QRect row0 = f.list.visualItemRect(f.list.topLevelItem(0));
    const QRect row1 = f.list.visualItemRect(f.list.topLevelItem(1));
    // An unselected cell shows the background, the selected row the highlight over it.
    QCOMPARE(picture.pixelColor(row0.right() - 3, row0.center().y()), QColor(Qt::red));
    QVERIFY(picture.pixelColor(row1.right() - 3, row1.center().y()) != QColor(Qt::red));
}

QTEST_MAIN(TestPrefsListBox)
#include "tst_prefslistbox.moc"
