// The Parameters tab as a user drives it: keys typed into each input, the
// Return and Tab cycle, what is stored and when the project becomes unsaved,
// the popups and combo boxes, the unit wording and lists, both layouts, and
// projects of each file type shown without a value changing.
#include "engine/core/errorreporting.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/project/projectfields.h"
#include "engine/project/projectfile.h"
#include "parameterswindow.h"
#include "support/keypadtyping.h"
#include "support/projectinputs.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "ui/form/formfields.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"

#include <QClipboard>
#include <QMenu>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Looks up a pointer to one float member of SystemType by the member's own name, so a data row can
// name the field a test reads back as a plain string. The names are those of the record's members,
// not of the controls that fill them.
float SystemType::*singleField(const QString& name)
{
    // Built once, on the first call, and shared by every later call. It holds eleven float members
    // and no integer one.
    static const QHash<QString, float SystemType::*> fields = {
        {"TransLengthPreV", &SystemType::TransLengthPreV}, {"TransLengthPostV", &SystemType::TransLengthPostV},
        {"ManifoldLift", &SystemType::ManifoldLift},       {"DischargeLift", &SystemType::DischargeLift},
        {"ManifoldLength", &SystemType::ManifoldLength},   {"LateralLength", &SystemType::LateralLength},
        {"DesignFlow", &SystemType::DesignFlow},           {"Addon", &SystemType::Addon},
        {"OrificeSize", &SystemType::OrificeSize},         {"OrificeSpacing", &SystemType::OrificeSpacing},
        {"ResidualHead", &SystemType::ResidualHead},
    };
    // A name missing from the table, LateralsPerCell included, yields a null member pointer, which
    // a caller must not apply to a record.
    return fields.value(name, nullptr);
}

// Reads the named field of a project as a double, so that one QCOMPARE against a data column
// serves float and integer fields alike. The name must be LateralsPerCell or one of the keys in
// singleField's table.
double stored(const SystemType& s, const QString& name)
{
    // LateralsPerCell is the one integer field handled here and is absent from the float table, so
    // it is checked first and widened: a count of 9 comes back as 9.0.
    if (name == QLatin1String("LateralsPerCell"))
        return static_cast<double>(s.LateralsPerCell);
    // A float widens to double exactly, so 0.1 typed and stored as a float reads back as
    // double(0.1f), about 0.10000000149, and not as 0.1.
    return s.*singleField(name);
}

} // namespace

// Qt Test runs each private slot as one test. A slot ending in _data fills the table of rows that
// the slot of the same name fetches, and that slot then runs once per row.
class TestWMainParameters : public QObject {
    Q_OBJECT
private slots:
    void keysAreFilteredAndAcceptedKeysMarkTheProject_data();
    void keysAreFilteredAndAcceptedKeysMarkTheProject();
    void returnTabAndKeypadEnterMoveAlongTheInputCycle_data();
    void returnTabAndKeypadEnterMoveAlongTheInputCycle();
    void typedValueIsStoredIntoItsFieldAndRecalculated_data();
    void typedValueIsStoredIntoItsFieldAndRecalculated();
    void leavingAFieldKeepsTheTypedNumberAndShowsItsDigits_data();
    void leavingAFieldKeepsTheTypedNumberAndShowsItsDigits();
    void pastedTextIsTakenOnlyAsATypableNumber_data();
    void pastedTextIsTakenOnlyAsATypableNumber();
    void contextMenuPasteIsCheckedLikeTheShortcut();
    void keypadDecimalKeyTypesThePointWhateverTheLayout_data();
    void keypadDecimalKeyTypesThePointWhateverTheLayout();
    void editingKeysPassTheKeyFilter();
    void resultsAreNotChangedByCutOrPaste_data();
    void resultsAreNotChangedByCutOrPaste();
    void tabbingThroughUnchangedFieldsStoresNothing();
    void nothingIsStoredWhileTheProgramFillsControls();
    void valueThatIsNoNumberIsNeverStoredButReplacesOne();
    void orificeSizeIsAFractionOrADecimal();
    void addOnNameRenamesItsResultRow_data();
    void addOnNameRenamesItsResultRow();
    void popupStoresItsRowOnlyWhenItChanges();
    void pipeClassRefillsItsSizesKeepingTheSizeByText_data();
    void pipeClassRefillsItsSizesKeepingTheSizeByText();
    void valveNoneDisablesTheAfterValveRowAndZeroesItsLength();
    void unitWordingSwitchesCaptionsAndListsByPosition();
    void pipeClassPopupsHoldTheClassesInEitherSystemType_data();
    void pipeClassPopupsHoldTheClassesInEitherSystemType();
    void bothLayoutsPlaceEveryControlExactly_data();
    void bothLayoutsPlaceEveryControlExactly();
    void bothLayoutsSizeTheirGroups_data();
    void bothLayoutsSizeTheirGroups();
    void layoutFailureIsReportedWithTheStageOfItsSystemType();
    void openingAFileOfEachTypeLeavesTheRecordAsRead_data();
    void openingAFileOfEachTypeLeavesTheRecordAsRead();
    void screenshotOfASampleProject();
};

// Each row names a control, one key and whether the filter lets that key through. An accepted key
// both changes the text and marks the project unsaved.
void TestWMainParameters::keysAreFilteredAndAcceptedKeysMarkTheProject_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("typed"); // the text the key types, empty for a key that types none
    QTest::addColumn<bool>("accepted");
    // clang-format off
    QTest::newRow("digit") << true << "efTransLenPreV" << int(Qt::Key_7) << "7" << true;
    // The point is accepted in a length field, which takes decimals.
    QTest::newRow("point") << true << "efTransLenPreV" << int(Qt::Key_Period) << "." << true;
    QTest::newRow("letter") << true << "efTransLenPreV" << int(Qt::Key_A) << "a" << false;
    QTest::newRow("space") << true << "efLateralLength" << int(Qt::Key_Space) << " " << false;
    // A minus is refused in the add-on length but accepted in the lift on the next row, because a
    // lift may be negative. A plus is refused even in the lift.
    QTest::newRow("minus elsewhere") << true << "efAddon" << int(Qt::Key_Minus) << "-" << false;
    QTest::newRow("minus in the lift") << true << "efManifoldLift" << int(Qt::Key_Minus) << "-" << true;
    QTest::newRow("plus in the lift") << true << "efManifoldLift" << int(Qt::Key_Plus) << "+" << false;
    // The laterals count is a whole number, so even the point that length fields take is refused
    // here.
    QTest::newRow("point in the laterals count") << true << "efLateralsPerCell" << int(Qt::Key_Period) << "." << false;
    // An arrow types nothing, so the expected text equals the text before. The row still expects
    // the project to be marked: acceptance of the key sets the flag, not a change of text.
    QTest::newRow("arrow marks though nothing changes") << true << "efManifoldLength" << int(Qt::Key_Left) << "" << true;
    // Only the orifice size lets a slash in, since it takes fractions such as 3/16. The spacing on
    // the next row refuses it.
    QTest::newRow("slash in the orifice size") << true << "cboOrificeSize" << int(Qt::Key_Slash) << "/" << true;
    QTest::newRow("slash in the spacing") << true << "cboOrificeSpacing" << int(Qt::Key_Slash) << "/" << false;
    QTest::newRow("letter in the head") << true << "cboResidualHead" << int(Qt::Key_X) << "x" << false;
    // The one row run on a non-pressurized window, which is where the design flow field is shown.
    QTest::newRow("digit in the design flow") << false << "efDesignFlowRate" << int(Qt::Key_4) << "4" << true;
    // clang-format on
}

// The test opens a sample project and focuses the control, puts the caret at the end and clears
// the save flag. It then presses one key and checks both the flag and the text.
void TestWMainParameters::keysAreFilteredAndAcceptedKeysMarkTheProject()
{
    QFETCH(bool, pressurized);
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(QString, typed);
    QFETCH(bool, accepted);
    // The second argument picks the layout, and here it always matches the sample chosen.
    Window win(pressurized ? Samples::usPressurized() : Samples::usNonPressurized(), pressurized);
    QWidget* c = win.focus(control);
    // Kept so that an accepted key can be checked as exactly one appended character. The caret
    // step below goes through the inner line edit of an editable combo box; every other control in
    // these rows is taken as a QLineEdit by the static_cast.
    const QString before = textOf(c);
    // The caret at the end: the key adds to the text, replacing nothing.
    if (auto* box = qobject_cast<QComboBox*>(c))
        box->lineEdit()->end(false);
    else
        static_cast<QLineEdit*>(c)->end(false);
    // Cleared after the window is built, so nothing done while opening can make a refused key look
    // accepted.
    Globals::WeNeedToSaveFlag = false;
    QTest::keyClick(c, Qt::Key(key), Qt::NoModifier);
    QCOMPARE(Globals::WeNeedToSaveFlag, accepted);
    // For an accepted key the expected text is before plus typed. An arrow's typed text is empty,
    // which makes the expectation before again.
    QCOMPARE(textOf(c), accepted ? before + typed : before);
}

// Each row starts focused on one input, presses one key and names the control that must hold the
// focus next. Taken together, the rows walk the whole cycle back to efTransLenPreV.
void TestWMainParameters::returnTabAndKeypadEnterMoveAlongTheInputCycle_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("valve");
    QTest::addColumn<QString>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("keypad");
    QTest::addColumn<QString>("to");
    // clang-format off
    QTest::newRow("length before a valve") << true << "VA-3" << "efTransLenPreV" << int(Qt::Key_Return) << false << "efTransLenPostV";
    // With the valve set to None the after-valve length is disabled, so Tab from the length before
    // the valve skips it and lands on the lift.
    QTest::newRow("past the disabled length") << true << "None" << "efTransLenPreV" << int(Qt::Key_Tab) << false << "efManifoldLift";
    QTest::newRow("lift, pressurized") << true << "VA-3" << "efManifoldLift" << int(Qt::Key_Tab) << false << "efManifoldLength";
    // The non-pressurized layout hides the manifold and lateral rows, so the lift leads straight
    // to the design flow.
    QTest::newRow("lift, non-pressurized") << false << "None" << "efManifoldLift" << int(Qt::Key_Return) << false << "efDesignFlowRate";
    QTest::newRow("laterals count") << true << "VA-3" << "efLateralsPerCell" << int(Qt::Key_Tab) << false << "efLateralLength";
    // The keypad Enter arrives as Key_Enter with the keypad modifier, and it must move the focus
    // on just as Return does.
    QTest::newRow("keypad Enter acts as Return") << true << "VA-3" << "efLateralLength" << int(Qt::Key_Enter) << true << "cboOrificeSize";
    QTest::newRow("orifice size") << true << "VA-3" << "cboOrificeSize" << int(Qt::Key_Tab) << false << "cboOrificeSpacing";
    QTest::newRow("spacing") << true << "VA-3" << "cboOrificeSpacing" << int(Qt::Key_Return) << false << "cboResidualHead";
    // The head is the last pressurized input before the add-on name. The non-pressurized cycle
    // reaches the same name from the design flow.
    QTest::newRow("head") << true << "VA-3" << "cboResidualHead" << int(Qt::Key_Tab) << false << "efAddonLbl";
    QTest::newRow("design flow") << false << "None" << "efDesignFlowRate" << int(Qt::Key_Tab) << false << "efAddonLbl";
    QTest::newRow("add-on name") << true << "VA-3" << "efAddonLbl" << int(Qt::Key_Return) << false << "efAddon";
    // Tab from the add-on length wraps to the first input, which closes the cycle.
    QTest::newRow("back to the top") << true << "VA-3" << "efAddon" << int(Qt::Key_Tab) << false << "efTransLenPreV";
    // clang-format on
}

// The valve model is set on a copy of the sample before the window opens, so the after-valve row
// is already enabled or disabled when the key is pressed.
void TestWMainParameters::returnTabAndKeypadEnterMoveAlongTheInputCycle()
{
    QFETCH(bool, pressurized);
    QFETCH(QString, valve);
    QFETCH(QString, from);
    QFETCH(int, key);
    QFETCH(bool, keypad);
    QFETCH(QString, to);
    SystemType project = pressurized ? Samples::usPressurized() : Samples::usNonPressurized();
    // The rows use None to disable the after-valve length and VA-3 to keep it enabled.
    project.ValveModel = valve;
    Window win(project, pressurized);
    QWidget* c = win.focus(from);
    const QString before = textOf(c);
    QTest::keyClick(c, Qt::Key(key), keypad ? Qt::KeypadModifier : Qt::NoModifier);
    // Guards the dereference on the next line: if a key left no widget focused, the test fails
    // here instead of crashing.
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), to);
    // The key reached neither field: Qt's own chain did not move the focus on.
    QCOMPARE(Globals::WeNeedToSaveFlag, false);
    // Neither a tab nor a carriage return may end up in the field's text, which is what would
    // happen if the key were typed instead of moving the focus on.
    QVERIFY(!textOf(c).contains(QLatin1Char('\t')) && !textOf(c).contains(QLatin1Char('\r')));
}

// Each row types a text into one control and names the field that must take the value. It also
// names a neighbouring field that must keep its value, so a control that writes to the wrong field
// is caught.
void TestWMainParameters::typedValueIsStoredIntoItsFieldAndRecalculated_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("untouched"); // a field that must keep its value
    // clang-format off
    QTest::newRow("length") << true << "efTransLenPreV" << "250" << "TransLengthPreV" << 250.0 << "TransLengthPostV";
    // The same control, efManifoldLift, stores into ManifoldLift when pressurized and into
    // DischargeLift when not, as the next row shows.
    QTest::newRow("lift to the manifold") << true << "efManifoldLift" << "12.5" << "ManifoldLift" << 12.5 << "DischargeLift";
    QTest::newRow("lift to the discharge") << false << "efManifoldLift" << "7" << "DischargeLift" << 7.0 << "ManifoldLift";
    QTest::newRow("laterals count") << true << "efLateralsPerCell" << "9" << "LateralsPerCell" << 9.0 << "LateralLength";
    QTest::newRow("design flow") << false << "efDesignFlowRate" << "45.5" << "DesignFlow" << 45.5 << "Addon";
    // The spacing and the head are editable combo boxes, and their typed text is stored just as a
    // line edit's is.
    QTest::newRow("spacing") << true << "cboOrificeSpacing" << "4" << "OrificeSpacing" << 4.0 << "ResidualHead";
    QTest::newRow("head") << true << "cboResidualHead" << "3.5" << "ResidualHead" << 3.5 << "OrificeSpacing";
    // The expected value is the float nearest 0.1 widened to double, because the field is single
    // precision.
    QTest::newRow("single precision") << true << "efAddon" << "0.1" << "Addon" << double(0.1f) << "TransLengthPreV";
    // clang-format on
}

// The test types into a control of a freshly opened sample, then checks the target field, the
// untouched field, the save flag and the recalculation.
void TestWMainParameters::typedValueIsStoredIntoItsFieldAndRecalculated()
{
    QFETCH(bool, pressurized);
    QFETCH(QString, control);
    QFETCH(QString, text);
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(QString, untouched);
    Window win(pressurized ? Samples::usPressurized() : Samples::usNonPressurized(), pressurized);
    // Read before any typing, so a write into the wrong field shows up as a change of this value.
    const double other = stored(win.sys(), untouched);
    // Called before the typing, so recalculated() at the end speaks only for what the typing
    // caused.
    win.markResults();
    // The control's text is replaced by the row's text, as the user would type it over.
    win.typeOver(control, text);
    QCOMPARE(stored(win.sys(), field), value);
    QCOMPARE(stored(win.sys(), untouched), other);
    // A stored change also marks the project unsaved.
    QVERIFY(Globals::WeNeedToSaveFlag);
    QVERIFY(win.recalculated());
}

// The shown column is the field's text after the focus leaves, and value is what the record then
// holds.
void TestWMainParameters::leavingAFieldKeepsTheTypedNumberAndShowsItsDigits_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("pressurized");
    // The record keeps the number typed; the field shows one decimal at
    // least and every further one that number needs.
    // clang-format off
    QTest::newRow("two decimals kept") << "efLateralLength" << "2.46" << "2.46" << "LateralLength" << double(2.46f) << true;
    // Rounding to one decimal would give 3.0, but the field keeps 2.96.
    QTest::newRow("no carry to 3.0") << "efLateralLength" << "2.96" << "2.96" << "LateralLength" << double(2.96f) << true;
    QTest::newRow("hundredths, not a zero") << "efLateralLength" << "0.04" << "0.04" << "LateralLength" << double(0.04f) << true;
    QTest::newRow("needless zeros dropped") << "efLateralLength" << "2.4600" << "2.46" << "LateralLength" << double(2.46f) << true;
    QTest::newRow("whole number") << "efTransLenPreV" << "12" << "12.0" << "TransLengthPreV" << 12.0 << true;
    QTest::newRow("point alone") << "efTransLenPreV" << "7." << "7.0" << "TransLengthPreV" << 7.0 << true;
    // An emptied field stores 0 and shows ".0" with no digit before the point. The lone-minus rows
    // below show "0.0" instead.
    QTest::newRow("emptied") << "efTransLenPreV" << "" << ".0" << "TransLengthPreV" << 0.0 << true;
    QTest::newRow("negative lift") << "efManifoldLift" << "-1.75" << "-1.75" << "ManifoldLift" << -1.75 << true;
    // A lone minus reads as zero and is rewritten as 0.0.
    QTest::newRow("lone minus is zero") << "efManifoldLift" << "-" << "0.0" << "ManifoldLift" << 0.0 << true;
    // The same lone minus typed in the non-pressurized window, where efManifoldLift stores into
    // DischargeLift.
    QTest::newRow("lone minus, discharge lift") << "efManifoldLift" << "-" << "0.0" << "DischargeLift" << 0.0 << false;
    QTest::newRow("minus and point") << "efManifoldLift" << "-." << "0.0" << "ManifoldLift" << 0.0 << true;
    // A count is shown with no decimals at all.
    QTest::newRow("count kept as typed") << "efLateralsPerCell" << "3" << "3" << "LateralsPerCell" << 3.0 << true;
    QTest::newRow("spacing 1.25 is not 1.3") << "cboOrificeSpacing" << "1.25" << "1.25" << "OrificeSpacing" << 1.25 << true;
    QTest::newRow("head") << "cboResidualHead" << "12" << "12.0" << "ResidualHead" << 12.0 << true;
    // The orifice size is shown with three decimals at least, so 2 becomes 2.000. A fourth decimal
    // is kept when the number needs it, as 0.1875 shows.
    QTest::newRow("orifice to three places") << "cboOrificeSize" << "2" << "2.000" << "OrificeSize" << 2.0 << true;
    QTest::newRow("orifice keeps a fourth") << "cboOrificeSize" << "0.1875" << "0.1875" << "OrificeSize" << 0.1875 << true;
    // A fraction stays as typed, while the record holds its quotient: 3 divided by 16 is 0.1875.
    QTest::newRow("fraction kept") << "cboOrificeSize" << "3/16" << "3/16" << "OrificeSize" << 0.1875 << true;
    // clang-format on
}

// The test types the text, leaves the field, and checks both the shown text and the stored value.
// It then focuses and leaves again to show that the rewrite is stable.
void TestWMainParameters::leavingAFieldKeepsTheTypedNumberAndShowsItsDigits()
{
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, field);
    QFETCH(double, value);
    QFETCH(bool, pressurized);
    Window win(pressurized ? Samples::usPressurized() : Samples::usNonPressurized(), pressurized);
    win.typeOver(control, typed);
    // Moves the focus off the control, which is when the text is rewritten.
    win.leave();
    QCOMPARE(textOf(&win.at(control)), shown);
    QCOMPARE(stored(win.sys(), field), value);
    // For the orifice size, the text shown is also kept in the record's OrificeSizeStr, whether it
    // is a fraction or a decimal.
    if (control == QLatin1String("cboOrificeSize"))
        QCOMPARE(win.sys().OrificeSizeStr, shown);
    // Leaving again changes nothing: the text shown reads as the number stored.
    Globals::WeNeedToSaveFlag = false;
    // The save flag was cleared just before this second focus and leave, so the check below can
    // show that nothing was stored.
    win.focus(control);
    win.leave();
    QCOMPARE(textOf(&win.at(control)), shown);
    QCOMPARE(stored(win.sys(), field), value);
    QVERIFY(!Globals::WeNeedToSaveFlag);
}

// Each row pastes one clipboard text into a field, through the menu or the shortcut. An empty
// shown column means the paste must be refused whole.
void TestWMainParameters::pastedTextIsTakenOnlyAsATypableNumber_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("byMenu"); // Edit > Paste, else the shortcut
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("shown"); // empty: refused, the text stays
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    // clang-format off
    QTest::newRow("thousands by menu") << "efTransLenPreV" << true << "1,200" << "1200" << "TransLengthPreV" << 1200.0;
    // Spaces and the trailing newline are dropped before the text is checked, which leaves
    // 12500.5.
    QTest::newRow("blanks dropped") << "efTransLenPreV" << false << " 12 500.5\n" << "12500.5" << "TransLengthPreV" << 12500.5;
    QTest::newRow("letters refused") << "efLateralLength" << true << "12abc" << "" << "LateralLength" << 0.0;
    // A text with two points is no number, so the whole paste is refused.
    QTest::newRow("two points refused") << "efLateralLength" << false << "18.3.5" << "" << "LateralLength" << 0.0;
    // A group after a comma needs three digits. In 1,5 the group has one digit, so the comma is
    // taken as a decimal comma and the paste is refused.
    QTest::newRow("decimal comma refused") << "efLateralLength" << false << "1,5" << "" << "LateralLength" << 0.0;
    // A leading 0 before a comma is refused even though the group after it has three digits, as in
    // 0,125 here and 00,125 on the next row.
    QTest::newRow("leading zero's comma refused") << "efLateralLength" << true << "0,125" << "" << "LateralLength" << 0.0;
    QTest::newRow("leading zeros' comma refused") << "efTransLenPreV" << false << "00,125" << "" << "TransLengthPreV" << 0.0;
    // The same refusal applies with two groups after the leading zero.
    QTest::newRow("leading zero, two groups refused") << "efAddon" << false << "0,500,000" << "" << "Addon" << 0.0;
    // A two-digit first group followed by a three-digit group is accepted: 12,345 becomes 12345.
    QTest::newRow("five digits grouped") << "efTransLenPreV" << false << "12,345" << "12345" << "TransLengthPreV" << 12345.0;
    QTest::newRow("exponent refused") << "efLateralLength" << false << "1e3" << "" << "LateralLength" << 0.0;
    QTest::newRow("minus in the lift") << "efManifoldLift" << false << "-3.5" << "-3.5" << "ManifoldLift" << -3.5;
    // The minus that the lift takes is refused in a length, just as when it is typed.
    QTest::newRow("minus in a length refused") << "efAddon" << false << "-3" << "" << "Addon" << 0.0;
    QTest::newRow("point in the count refused") << "efLateralsPerCell" << true << "2.5" << "" << "LateralsPerCell" << 0.0;
    // The orifice size takes a fraction: 5 divided by 32 is 0.15625.
    QTest::newRow("fraction in the orifice") << "cboOrificeSize" << false << "5/32" << "5/32" << "OrificeSize" << 0.15625;
    QTest::newRow("spacing by menu") << "cboOrificeSpacing" << true << "1.25" << "1.25" << "OrificeSpacing" << 1.25;
    // A pasted slash is refused in the spacing, just as a typed one is.
    QTest::newRow("slash in the spacing refused") << "cboOrificeSpacing" << false << "1/2" << "" << "OrificeSpacing" << 0.0;
    // clang-format on
}

// Each paste replaces the whole text of a pressurized sample's field. A refused paste must leave
// the text, the stored value and the results exactly as they were.
void TestWMainParameters::pastedTextIsTakenOnlyAsATypableNumber()
{
    QFETCH(QString, control);
    QFETCH(bool, byMenu);
    QFETCH(QString, clipboard);
    QFETCH(QString, shown);
    QFETCH(QString, field);
    QFETCH(double, value);
    Window win(Samples::usPressurized(), true);
    QWidget* c = win.focus(control);
    // The text and value before the paste, which the refused rows must keep.
    const QString before = textOf(c);
    const double storedBefore = stored(win.sys(), field);
    // The row's text goes onto the system clipboard before the paste.
    QGuiApplication::clipboard()->setText(clipboard);
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier); // over the whole text
    // Placed after the select-all, so only the paste counts toward recalculated().
    win.markResults();
    // Either Edit > Paste from the main menu bar, reached by its item name, or the Ctrl+V shortcut
    // in the focused field.
    if (byMenu)
        MB_Main::instance()->item(QStringLiteral("EditPaste"))->trigger();
    else
        QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    // An empty shown column marks a refused paste, which must change neither the text, nor the
    // stored value, nor the results.
    if (shown.isEmpty()) {
        QCOMPARE(textOf(c), before);
        QCOMPARE(stored(win.sys(), field), storedBefore);
        QVERIFY(!win.recalculated());
        return;
    }
    QCOMPARE(textOf(c), shown);
    QCOMPARE(stored(win.sys(), field), value);
    QVERIFY(win.recalculated());
    QVERIFY(Globals::WeNeedToSaveFlag);
}

// A right-click context menu is opened on the field the way a mouse would open it, and its Paste
// entry is triggered. The pasted text must be checked as it is for the shortcut. This runs for a
// parameter field and for efFindPumpGPM.
void TestWMainParameters::contextMenuPasteIsCheckedLikeTheShortcut()
{
    Window win(Samples::usPressurized(), true);
    for (const QString& control : {QStringLiteral("efTransLenPreV"), QStringLiteral("efFindPumpGPM")}) {
        auto* field = static_cast<QLineEdit*>(win.focus(control));
        // Each field starts at 7 with all of it selected, so an accepted paste replaces the whole
        // text.
        field->setText(QStringLiteral("7"));
        field->selectAll();
        const auto pasteFromMenu = [&](const QString& text) {
            QGuiApplication::clipboard()->setText(text);
            // Sent at a point inside the field. The global position comes from mapToGlobal of the
            // same point.
            QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), field->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(field, &event);
            QMenu* menu = nullptr;
            // The context menu opens as a popup. The wait polls until that popup is active and
            // keeps a pointer to it.
            QVERIFY(QTest::qWaitFor([&] { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())); }));
            QAction* paste = nullptr;
            for (QAction* action : menu->actions()) {
                // The Paste entry is found by its text, mnemonic ampersand included. If no entry
                // matches, the check below fails.
                if (action->text().startsWith(QLatin1String("&Paste")))
                    paste = action;
            }
            QVERIFY(paste);
            paste->trigger();
            // Closed so that the next paste opens a fresh menu.
            menu->close();
        };
        // Two points, a decimal comma and a leading zero before a comma are each refused, and each
        // leaves 7.
        pasteFromMenu(QStringLiteral("18.3.5"));
        QCOMPARE(field->text(), QStringLiteral("7"));
        pasteFromMenu(QStringLiteral("90,5"));
        QCOMPARE(field->text(), QStringLiteral("7"));
        pasteFromMenu(QStringLiteral("0,125"));
        QCOMPARE(field->text(), QStringLiteral("7"));
        // A thousands group followed by decimals is accepted: 1,234.5 becomes 1234.5.
        pasteFromMenu(QStringLiteral("1,234.5"));
        QCOMPARE(field->text(), QStringLiteral("1234.5"));
    }
    // Only the first control writes TransLengthPreV. The pastes into efFindPumpGPM leave it at
    // 1234.5.
    QCOMPARE(win.sys().TransLengthPreV, 1234.5f);
}

// Each row types a key sequence into an emptied field, then gives the text and the value expected.
void TestWMainParameters::keypadDecimalKeyTypesThePointWhateverTheLayout_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys"); // typed over the text; # is the keypad's decimal key
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("field");
    QTest::addColumn<double>("value");
    // clang-format off
    QTest::newRow("length") << "efTransLenPreV" << "300#5" << "300.5" << "TransLengthPreV" << 300.5;
    QTest::newRow("negative lift") << "efManifoldLift" << "-1#75" << "-1.75" << "ManifoldLift" << -1.75;
    QTest::newRow("editable combo box") << "cboOrificeSpacing" << "2#25" << "2.25" << "OrificeSpacing" << 2.25;
    QTest::newRow("orifice size") << "cboOrificeSize" << "#25" << ".25" << "OrificeSize" << 0.25;
    // The keypad decimal key types a point, which the laterals count still refuses, so 3#5 gives
    // 35.
    QTest::newRow("still no point in the laterals count") << "efLateralsPerCell" << "3#5" << "35" << "LateralsPerCell" << 35.0;
    // A comma typed on the main keyboard is not turned into a point: 300,5 loses the comma and
    // stores 3005.
    QTest::newRow("main keyboard's comma still refused") << "efAddon" << "300,5" << "3005" << "Addon" << 3005.0;
    // clang-format on
}

// The field is emptied, the keys are typed, and the text, value and save flag are checked. The
// focus then leaves and the stored number is checked again.
void TestWMainParameters::keypadDecimalKeyTypesThePointWhateverTheLayout()
{
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    QFETCH(QString, field);
    QFETCH(double, value);
    Window win(Samples::usPressurized(), true);
    // Typing an empty text empties the control, so the keys build the whole text.
    win.typeOver(control, QString());
    // Cleared after the emptying, so the flag check speaks for the keys alone.
    Globals::WeNeedToSaveFlag = false;
    // Sends the keys one by one, with # standing for the keypad decimal key.
    KeypadTyping::typeKeys(&win.at(control), keys);
    QCOMPARE(textOf(&win.at(control)), shown);
    QCOMPARE(stored(win.sys(), field), value);
    QVERIFY(Globals::WeNeedToSaveFlag);
    // Leaving rewrites the text to the number stored, not another.
    win.leave();
    // The text is compared through Num::parse rather than as a string, because leaving may change
    // the digits shown.
    QCOMPARE(Num::parse(textOf(&win.at(control))), value);
    QCOMPARE(stored(win.sys(), field), value);
}

// Select-all, Home, End, Shift selection, copy, cut and undo must all pass through a filtered
// field and through an editable combo box, and each edit must reach the record.
void TestWMainParameters::editingKeysPassTheKeyFilter()
{
    SystemType project = Samples::usPressurized();
    // A known starting value of 24 for the select-all step.
    project.TransLengthPreV = 24.0f;
    Window win(project, true);
    QWidget* c = win.focus(QStringLiteral("efTransLenPreV"));
    auto* field = static_cast<QLineEdit*>(c);
    // The caret sits inside the text, so if the select-all had no effect the next digit would be
    // inserted rather than replace the text.
    field->setCursorPosition(1);
    // Select all, then a digit: the digit replaces the text ("624" before).
    QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(c, QStringLiteral("6"));
    QCOMPARE(field->text(), QStringLiteral("6"));
    // The replacement reaches the record at once, as 6.
    QCOMPARE(win.sys().TransLengthPreV, 6.0f);
    // Home and End move the caret.
    QTest::keyClick(c, Qt::Key_Home);
    QTest::keyClicks(c, QStringLiteral("1"));
    QTest::keyClick(c, Qt::Key_End);
    QTest::keyClicks(c, QStringLiteral("2"));
    // Home puts 1 before the 6 and End puts 2 after it, which gives 162.
    QCOMPARE(field->text(), QStringLiteral("162"));
    // Shift with Home selects; copy, cut and undo go through.
    QTest::keyClick(c, Qt::Key_Home, Qt::ShiftModifier);
    QTest::keyClick(c, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("162"));
    // Cutting the whole text leaves an empty field, which stores 0.
    QTest::keyClick(c, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(field->text(), QString());
    QCOMPARE(win.sys().TransLengthPreV, 0.0f);
    // Undo restores 162 in both the text and the record, so undo goes through the same storing
    // path as typing.
    QTest::keyClick(c, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("162"));
    QCOMPARE(win.sys().TransLengthPreV, 162.0f);
    // In an editable combo box too.
    QWidget* box = win.focus(QStringLiteral("cboOrificeSpacing"));
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QStringLiteral("5"));
    // The box's current text is read directly, since the box is editable.
    QCOMPARE(win.w->cboOrificeSpacing->currentText(), QStringLiteral("5"));
    QCOMPARE(win.sys().OrificeSpacing, 5.0f);
    // Letters are still refused.
    QTest::keyClicks(box, QStringLiteral("a"));
    // Typing "a" after 5 leaves the text at 5.
    QCOMPARE(win.w->cboOrificeSpacing->currentText(), QStringLiteral("5"));
}

// Each row pairs a result field, the message list or the help view with one way of pasting or
// cutting.
void TestWMainParameters::resultsAreNotChangedByCutOrPaste_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("how");
    QTest::newRow("paste by menu in a loss") << "efDischHL"
                                             << "menu paste";
    QTest::newRow("paste by shortcut in TDH") << "efTDH"
                                              << "shortcut paste";
    QTest::newRow("cut by menu in the flow") << "efTotalFlowRate"
                                             << "menu cut";
    QTest::newRow("cut by shortcut in the flow") << "efTotalFlowRate"
                                                 << "shortcut cut";
    QTest::newRow("paste in the messages") << "efMsgBox"
                                           << "menu paste";
    QTest::newRow("cut in the messages") << "efMsgBox"
                                         << "menu cut";
    QTest::newRow("paste in the help view") << "HTMLViewer1"
                                            << "menu paste";
}

// None of these controls may change through cut or paste, whether by the menu or by a shortcut.
// Copying from them must still work.
void TestWMainParameters::resultsAreNotChangedByCutOrPaste()
{
    QFETCH(QString, control);
    QFETCH(QString, how);
    SystemType project = Samples::usPressurized();
    project.TransLengthPreV = 5000.0f; // long enough for a message in the list
    Window win(project, true);
    QWidget* c = &win.at(control);
    if (control == QLatin1String("HTMLViewer1")) {
        // The tab panel is set to index 0 before the help view is filled.
        win.w->tabMain->setValue(0);
        static_cast<QTextBrowser*>(c)->setPlainText(QStringLiteral("News of the day"));
    }
    // Focused the way a mouse click would focus it. The wait lets the focus change arrive before
    // any key or menu action.
    c->setFocus(Qt::MouseFocusReason);
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == c; }));
    // Reads the text of either kind of control: a line edit, or any other control, which the
    // static_cast takes to be a QTextEdit.
    const auto textNow = [c] {
        if (auto* line = qobject_cast<QLineEdit*>(c))
            return line->text();
        return static_cast<QTextEdit*>(c)->toPlainText();
    };
    if (auto* line = qobject_cast<QLineEdit*>(c))
        line->selectAll();
    else
        static_cast<QTextEdit*>(c)->selectAll();
    const QString before = textNow();
    // A non-empty text makes sure that a cut would show up as a change.
    QVERIFY(!before.isEmpty());
    // The clipboard holds text that differs from every field's, so any paste that got through
    // would change the text.
    QGuiApplication::clipboard()->setText(QStringLiteral("Infinity"));
    if (how == QLatin1String("menu paste"))
        MB_Main::instance()->item(QStringLiteral("EditPaste"))->trigger();
    else if (how == QLatin1String("menu cut"))
        MB_Main::instance()->item(QStringLiteral("EditCut"))->trigger();
    else if (how == QLatin1String("shortcut paste"))
        QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    else
        QTest::keyClick(c, Qt::Key_X, Qt::ControlModifier);
    // Whichever route was taken, the text is unchanged.
    QCOMPARE(textNow(), before);
    // Copy still works from a result.
    MB_Main::instance()->item(QStringLiteral("EditCopy"))->trigger();
    // Copy works with the whole text still selected and puts exactly that text on the clipboard.
    QCOMPARE(QGuiApplication::clipboard()->text(), before);
}

// Three fields get chosen values, and each field is shown and left once. A full Tab round must
// then store nothing, mark nothing and recalculate nothing.
void TestWMainParameters::tabbingThroughUnchangedFieldsStoresNothing()
{
    SystemType project = Samples::usPressurized();
    project.LateralLength = 2.5f;
    project.OrificeSpacing = 2.5f;
    project.TransLengthPreV = 2.3f;
    Window win(project, true);
    // Shown as read, then left once so every field reads as its own rewrite.
    for (const char* name : {"efTransLenPreV", "efLateralLength", "cboOrificeSpacing", "cboOrificeSize"}) {
        // Focusing and leaving lets each field rewrite its text once, the orifice size included,
        // before the record is copied.
        win.focus(QString::fromUtf8(name));
        win.leave();
    }
    // A full copy of the record after the rewrites, compared input by input at the end.
    const SystemType before = win.sys();
    Globals::WeNeedToSaveFlag = false;
    win.markResults();
    QWidget* c = win.focus(QStringLiteral("efTransLenPreV"));
    // Eleven Tab presses bring the focus back to efTransLenPreV, so the cycle here has eleven
    // stops. Each press starts from the widget that the previous press focused.
    for (int i = 0; i < 11; ++i) {
        QTest::keyClick(c, Qt::Key_Tab);
        c = QApplication::focusWidget();
    }
    QCOMPARE(c->objectName(), QStringLiteral("efTransLenPreV"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QVERIFY(!win.recalculated());
    // Both records are turned into lists of their inputs, so any field that changed shows up in
    // the comparison.
    QCOMPARE(inputsOf(win.sys()), inputsOf(before));
}

// While LoadFlag is set, typing, a class choice and leaving must not reach the record, the
// results, the add-on caption or the lateral sizes.
void TestWMainParameters::nothingIsStoredWhileTheProgramFillsControls()
{
    Window win(Samples::usPressurized(), true);
    const QStringList before = inputsOf(win.sys());
    const QString caption = win.w->stAddonHL->text();
    win.markResults();
    // Set directly to the value it holds while the program fills controls.
    win.w->LoadFlag = true;
    win.typeOver(QStringLiteral("efTransLenPreV"), QStringLiteral("999"));
    win.typeOver(QStringLiteral("cboOrificeSize"), QStringLiteral("1/4"));
    win.typeOver(QStringLiteral("efAddonLbl"), QStringLiteral("Filter"));
    // A class choice that would otherwise refill the lateral sizes.
    win.choose(win.w->pmLateralPC, QStringLiteral("80"));
    win.leave();
    QCOMPARE(inputsOf(win.sys()), before);
    QVERIFY(!win.recalculated());
    QCOMPARE(win.w->stAddonHL->text(), caption);
    // The lateral sizes were not refilled for the class shown.
    QCOMPARE(win.w->pmLateralSize->currentText(), QStringLiteral("1.50"));
}

void TestWMainParameters::valueThatIsNoNumberIsNeverStoredButReplacesOne()
{
    SystemType project = Samples::usPressurized();
    // The stored add-on is not a number, and typing 2 must still replace it.
    project.Addon = std::numeric_limits<float>::quiet_NaN();
    Window win(project, true);
    // Typing over the add-on field.
    win.typeOver(QStringLiteral("efAddon"), QStringLiteral("2"));
    QCOMPARE(win.sys().Addon, 2.0f);
    // "0/0" is no number: the stored size stays; "1/0" is the largest size there is.
    win.typeOver(QStringLiteral("cboOrificeSize"), QStringLiteral("0/0"));
    QCOMPARE(win.sys().OrificeSize, 0.0f); // "0" and "0/" on the way were numbers
    win.typeOver(QStringLiteral("cboOrificeSize"), QStringLiteral("1/0"));
    // "1/0" stores the largest finite float, about 3.4e38.
    QCOMPARE(win.sys().OrificeSize, std::numeric_limits<float>::max());
    QVERIFY(win.w->WarningList[5].state == 2); // too large an orifice
    // A count beyond the integers saturates.
    win.typeOver(QStringLiteral("efLateralsPerCell"), QStringLiteral("99999999999999999999999"));
    // The largest 64-bit integer is 9223372036854775807, far below the 23-digit count typed.
    QCOMPARE(win.sys().LateralsPerCell, std::numeric_limits<std::int64_t>::max());
}

// Choosing from the list, typing a decimal and typing a fraction must each store the quotient and
// keep the text as shown. A change of text alone, with the same number, does not mark the project.
void TestWMainParameters::orificeSizeIsAFractionOrADecimal()
{
    Window win(Samples::usPressurized(), true);
    QComboBox* box = win.w->cboOrificeSize;
    // In US units the orifice size list holds seven entries.
    QCOMPARE(box->count(), 7);
    // Chosen from the list: the quotient is stored, the fraction kept as shown.
    win.choose(box, QStringLiteral("3/16"));
    // 3/16 is 0.1875, which a float holds exactly.
    QCOMPARE(win.sys().OrificeSize, 0.1875f);
    QCOMPARE(win.sys().OrificeSizeStr, QStringLiteral("3/16"));
    QVERIFY(Globals::WeNeedToSaveFlag);
    win.leave();
    QCOMPARE(box->currentText(), QStringLiteral("3/16"));
    // The same value as a fraction changes the text, not the number: nothing to save.
    win.typeOver(QStringLiteral("cboOrificeSize"), QStringLiteral(".1875"));
    // The decimal .1875 equals 3/16, and its text replaces the fraction in OrificeSizeStr.
    QCOMPARE(win.sys().OrificeSizeStr, QStringLiteral(".1875"));
    Globals::WeNeedToSaveFlag = false;
    // Choosing 3/16 from the list again brings back the fraction text. The number stays 0.1875, so
    // the flag stays clear.
    win.choose(box, QStringLiteral("3/16"));
    QCOMPARE(win.sys().OrificeSizeStr, QStringLiteral("3/16"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    // Typing a fraction passes through "1/": each step is stored like any change.
    win.typeOver(QStringLiteral("cboOrificeSize"), QStringLiteral("1/8"));
    QCOMPARE(win.sys().OrificeSize, 0.125f);
    QCOMPARE(win.sys().OrificeSizeStr, QStringLiteral("1/8"));
    // The orifice flow result is filled in after the change.
    QCOMPARE(win.w->efOrificeFlowRate->text().isEmpty(), false);
}

// Each row pairs a metric flag and a name with the caption that the add-on's result row must show.
void TestWMainParameters::addOnNameRenamesItsResultRow_data()
{
    QTest::addColumn<int>("metricFlag");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    // clang-format off
    QTest::newRow("US") << 0 << "Filter" << "Filter (feet)";
    QTest::newRow("metric") << 1 << "Filter" << "Filter (m)";
    // A flag of 2 is passed to the window as Units::Metric, and the caption ends in (m).
    QTest::newRow("any other flag is metric") << 2 << "UV unit" << "UV unit (m)";
    // An empty name leaves only the unit, leading space included.
    QTest::newRow("empty name") << 0 << "" << " (feet)";
    // clang-format on
}

// The add-on name is typed, and the stored label and the result caption are checked. The test then
// reloads from the record to see the caption follow again.
void TestWMainParameters::addOnNameRenamesItsResultRow()
{
    QFETCH(int, metricFlag);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    Window win(Samples::usPressurized(), true, metricFlag ? Units::Metric : Units::US);
    // Set after the window opens to the row's raw flag, so 2 is also tried as a flag value.
    Globals::MetricFlag = metricFlag;
    win.markResults();
    // One extra x is typed and then removed by Backspace, so the last change arrives as a key, and
    // the stored name can end up empty, as in the last row.
    win.typeOver(QStringLiteral("efAddonLbl"), name + QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QCOMPARE(win.sys().AddonLbl, name);
    QCOMPARE(win.w->stAddonHL->text(), caption);
    QVERIFY(Globals::WeNeedToSaveFlag);
    // Renaming changes a caption and no input of the calculation, so no recalculation is expected.
    QVERIFY(!win.recalculated());
    // The caption follows the name on the next load and wording as well.
    win.sys().AddonLbl = QStringLiteral("Pond");
    // The record's label was changed directly, bypassing the controls. Only this reload carries it
    // into the caption.
    win.w->Params_LoadInputs();
    QCOMPARE(win.w->stAddonHL->text(),
             QStringLiteral("Pond") + (metricFlag ? QStringLiteral(" (m)") : QStringLiteral(" (feet)")));
}

// Choosing the row a popup already shows stores nothing. Choosing a different row stores its text,
// marks the project and recalculates.
void TestWMainParameters::popupStoresItsRowOnlyWhenItChanges()
{
    Window win(Samples::usPressurized(), true);
    // The sample's discharge size is 1.25, so choosing 1.25 is no change.
    QCOMPARE(win.w->pmDischSize->currentText(), QStringLiteral("1.25"));
    win.markResults();
    win.choose(win.w->pmDischSize, QStringLiteral("1.25"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QVERIFY(!win.recalculated());
    win.choose(win.w->pmDischSize, QStringLiteral("Other"));
    QCOMPARE(win.sys().DischSize, QStringLiteral("Other"));
    QVERIFY(Globals::WeNeedToSaveFlag);
    QVERIFY(win.recalculated());
    QCOMPARE(win.w->WarningList[23].state, 3); // the note about the add-on loss
    // The flowmeter popup stores its row's text in the same way.
    win.choose(win.w->pmFlowmeter, QStringLiteral("0.75"));
    QCOMPARE(win.sys().Flowmeter, QStringLiteral("0.75"));
}

// Each row sets a lateral size, changes the lateral pipe class, and gives the size and the number
// of sizes expected after the refill.
void TestWMainParameters::pipeClassRefillsItsSizesKeepingTheSizeByText_data()
{
    QTest::addColumn<int>("metricFlag");
    QTest::addColumn<QString>("sizeBefore");
    QTest::addColumn<QString>("newClass");
    QTest::addColumn<QString>("sizeAfter");
    QTest::addColumn<int>("rows");
    // clang-format off
    QTest::newRow("class that offers the size keeps it") << 0 << "1.50" << "80" << "1.50" << 15;
    // Class 125 has no 1.00, so its first size, 1.25, is taken, and the list holds 11 sizes.
    QTest::newRow("class without it takes its first") << 0 << "1.00" << "125" << "1.25" << 11;
    // Bare, the user class this test adds with no sizes, leaves both the list and the size empty.
    QTest::newRow("class with no sizes leaves none") << 0 << "1.50" << "Bare" << "" << 0;
    // Metric sizes are millimetre texts. Class 200 offers 40 among its 14 sizes, so 40 is kept.
    QTest::newRow("metric sizes") << 1 << "40" << "200" << "40" << 14;
    // clang-format on
}

// A user class is added, the menus are refilled and the project is shown. A new lateral class is
// then chosen, and its size list and selected size are checked against the record.
void TestWMainParameters::pipeClassRefillsItsSizesKeepingTheSizeByText()
{
    QFETCH(int, metricFlag);
    QFETCH(QString, sizeBefore);
    QFETCH(QString, newClass);
    QFETCH(QString, sizeAfter);
    QFETCH(int, rows);
    const Units units = metricFlag ? Units::Metric : Units::US;
    SystemType project = metricFlag ? Samples::metricPressurized() : Samples::usPressurized();
    project.LateralSize = sizeBefore;
    Window win(project, true, units);
    // Adds a user class named Bare whose lists are empty. The next two calls refill the pipe menus
    // so that they offer it, and show the project again.
    Globals::PipeData->LoadUserClasses({PipeType{QStringLiteral("Bare"), {}, {}}}, units, false);
    win.w->Setup_PopulatePipeMenus();
    win.w->Params_LoadInputs();
    // Confirms that the starting size is shown before the class changes.
    QCOMPARE(win.w->pmLateralSize->currentText(), sizeBefore);
    win.choose(win.w->pmLateralPC, newClass);
    QCOMPARE(win.sys().LateralPC, newClass);
    QCOMPARE(win.w->pmLateralSize->count(), rows);
    QCOMPARE(win.w->pmLateralSize->currentText(), sizeAfter);
    // The record's size follows the popup, so screen and record agree after every refill.
    QCOMPARE(win.sys().LateralSize, sizeAfter); // screen and record agree
    QVERIFY(Globals::WeNeedToSaveFlag);
    // Choosing the stored class again refills nothing.
    win.w->pmLateralSize->clear();
    // The sizes were emptied by hand just before. A refill on choosing the same class would make
    // the count non-zero.
    win.choose(win.w->pmLateralPC, newClass);
    QCOMPARE(win.w->pmLateralSize->count(), 0);
}

// Choosing no valve disables the whole after-valve row, zeroes its length and keeps its class and
// size. A valve brings the row back, and a project read with no valve keeps its stored length.
void TestWMainParameters::valveNoneDisablesTheAfterValveRowAndZeroesItsLength()
{
    Window win(Samples::usPressurized(), true);
    // The captions, inputs and results of the after-valve transport row, twelve controls in all.
    const QStringList afterValve = {"stTransLenPostV", "efTransLenPostV", "pmTransSizePostV", "stTransSizePostV",
                                    "pmTransPCPostV",  "stTransPCPostV",  "stTransHLPostV",   "efTransHLPostV",
                                    "efVolTransPostV", "stVolTransPostV", "stVelocityPostV",  "efVelocityPostV"};
    win.choose(win.w->pmValveModel, QStringLiteral("None"));
    QCOMPARE(win.sys().ValveModel, QStringLiteral("None"));
    for (const QString& name : afterValve)
        QVERIFY2(!win.at(name).isEnabled(), qPrintable(name));
    // The totals and the valve popup itself stay enabled.
    for (const char* name : {"efTotalVolPostV", "stTotalVolPostV", "stValveModel", "pmValveModel"})
        QVERIFY(win.at(QString::fromUtf8(name)).isEnabled());
    QCOMPARE(win.w->efTransLenPostV->text(), QStringLiteral("0"));
    QCOMPARE(win.sys().TransLengthPostV, 0.0f);
    // The class and the size after the valve keep the sample's 40 and 2.00.
    QCOMPARE(win.sys().TransPCPostV, QStringLiteral("40"));
    QCOMPARE(win.sys().TransSizePostV, QStringLiteral("2.00"));
    // The velocity after the valve is zero, shown as .0.
    QCOMPARE(win.w->efVelocityPostV->text(), QStringLiteral(".0"));
    // A valve again: the row comes back with its length still 0, which is an error to mend.
    win.choose(win.w->pmValveModel, QStringLiteral("VB-6"));
    for (const QString& name : afterValve)
        QVERIFY(win.at(name).isEnabled());
    QCOMPARE(win.w->efTransLenPostV->text(), QStringLiteral("0"));
    // Index 24 of the warning list reports the zero length, with state 2.
    QCOMPARE(win.w->WarningList[24].state, 2);
    // A project read with no valve shows the row disabled, its stored length kept.
    SystemType read = Samples::usPressurized();
    // The read record then replaces the global record directly, as a file read would, and
    // Params_LoadInputs shows it.
    read.ValveModel = QStringLiteral("None");
    read.TransLengthPostV = 40;
    *Globals::SysVal = read;
    Globals::WeNeedToSaveFlag = false;
    win.w->Params_LoadInputs();
    QVERIFY(!win.w->efTransLenPostV->isEnabled());
    QCOMPARE(win.w->efTransLenPostV->text(), QStringLiteral("40"));
    QCOMPARE(win.sys().TransLengthPostV, 40.0f);
    // Showing a read project does not mark it unsaved, even with the row disabled.
    QVERIFY(!Globals::WeNeedToSaveFlag);
}

// The unit wording is switched several times. After each switch the test checks every caption, the
// length of each list and the selected rows, and at the end that the record and a field's text are
// unchanged.
void TestWMainParameters::unitWordingSwitchesCaptionsAndListsByPosition()
{
    SystemType project = Samples::usPressurized();
    project.AddonLbl = QStringLiteral("'Add-on' Friction Losses");
    Window win(project, true);
    wMain& w = *win.w;
    // A caption label with its US and metric texts.
    struct Caption {
        FormLabel* label;
        const char* us;
        const char* metric;
    };
    const Caption captions[] = {
        {w.stDischSize, "Discharge Assembly Size (inches)", "Discharge Assembly Size (mm)"},
        {w.stDesignFlowRate, "Design Flow Rate (gpm)", "Design Flow Rate (L/s)"},
        {w.stVelocityPreV, "Transport Pipe Velocity before Valve (f/s)", "Transport Pipe Velocity before Valve (m/s)"},
        {w.stManifoldLift2, "Max Elevation Lift (feet)", "Max Elevation Lift (m)"},
        {w.stVolLat, "Volume of Laterals per zone (gals)", "Volume of Laterals per zone (L)"},
        {w.stAddOn, "(feet)", "(m)"},
        {w.stAddonHL, "'Add-on' Friction Losses (feet)", "'Add-on' Friction Losses (m)"},
        {w.stTotalFlowRate1, "Design Flow Rate (gpm)", "Design Flow Rate (L/s)"},
        {w.stTDH1, "Total Dynamic Head (feet)", "Total Dynamic Head (m)"},
    };
    QCOMPARE(w.pmDischSize->currentText(), QStringLiteral("1.25"));
    // Row 2 of the orifice list and no flowmeter row are chosen, to see the selected positions
    // survive each switch.
    w.cboOrificeSize->setCurrentIndex(2);
    w.pmFlowmeter->setCurrentIndex(-1);
    const QStringList recordBefore = inputsOf(win.sys());
    const QString lengthText = w.efTransLenPreV->text();
    // The sequence repeats a flag, returns to US and passes -1. Any non-zero flag counts as
    // metric, so -1 gives metric wording.
    for (const std::int64_t flag : {1, 1, 0, -1, 0}) {
        Globals::MetricFlag = flag;
        // Set around Setup_USMetric so the refilled lists do not store into the record.
        w.LoadFlag = true;
        w.Setup_USMetric();
        w.LoadFlag = false;
        const bool metric = flag != 0;
        for (const Caption& c : captions)
            QCOMPARE(c.label->text(), QString::fromUtf8(metric ? c.metric : c.us));
        // List lengths stay the same across units: each entry is replaced by its counterpart at
        // the same position.
        QCOMPARE(w.pmDischSize->count(), 6);
        QCOMPARE(w.cboResidualHead->count(), 5);
        QCOMPARE(w.cboOrificeSpacing->count(), 5);
        QCOMPARE(w.cboOrificeSize->count(), 7);
        QCOMPARE(w.pmFlowmeter->count(), 6);
        // The discharge size stays at its position, showing 1.25 in US and 32 in metric.
        QCOMPARE(w.pmDischSize->currentText(), metric ? QStringLiteral("32") : QStringLiteral("1.25"));
        // Row 2 of the orifice list is 1/8 in US and 3.20 in metric.
        QCOMPARE(w.cboOrificeSize->itemText(2), metric ? QStringLiteral("3.20") : QStringLiteral("1/8"));
        QCOMPARE(w.cboOrificeSize->currentIndex(), 2);
        QCOMPARE(w.pmFlowmeter->currentIndex(), -1);
        // Pipe class names read the same in both units.
        QCOMPARE(w.pmTransPCPreV->itemText(0), QStringLiteral("40"));
        QCOMPARE(w.pmTransPCPreV->currentIndex(), -1);
        // Help tags and warning texts follow the wording.
        QCOMPARE(w.helpUnits(), unitsFromFlag(flag));
    }
    // After the final switch back to US, these entries read as they do in US.
    QCOMPARE(w.cboResidualHead->itemText(4), QStringLiteral("5"));
    QCOMPARE(w.pmFlowmeter->itemText(1), QStringLiteral("0.625"));
    QCOMPARE(inputsOf(win.sys()), recordBefore);
    // The transport length text is not converted by the switches.
    QCOMPARE(w.efTransLenPreV->text(), lengthText);
}

// The test runs once from each starting system type.
void TestWMainParameters::pipeClassPopupsHoldTheClassesInEitherSystemType_data()
{
    QTest::addColumn<bool>("startPressurized");
    QTest::newRow("started pressurized") << true;
    QTest::newRow("started non-pressurized") << false;
}

// Whichever system type the window opened with, switching to pressurized must leave the class
// popups filled and set.
void TestWMainParameters::pipeClassPopupsHoldTheClassesInEitherSystemType()
{
    QFETCH(bool, startPressurized);
    Window win(startPressurized ? Samples::usPressurized() : Samples::usNonPressurized(), startPressurized);
    // Whenever the system becomes pressurized, its manifold and lateral classes are there to choose.
    win.w->PressurizedFlag = true;
    // The flag was set directly just above. The layout and the inputs are then redone, as when the
    // system type changes.
    win.w->Setup_Locations();
    win.w->Params_LoadInputs();
    for (QComboBox* box : {win.w->pmManifoldPC, win.w->pmLateralPC, win.w->pmTransPCPostV}) {
        // Each of these class popups holds six classes and shows 40.
        QCOMPARE(box->count(), 6);
        QCOMPARE(box->currentText(), QStringLiteral("40"));
    }
    // The sample's lateral size shows as 1.50 from either start.
    QCOMPARE(win.w->pmLateralSize->currentText(), QStringLiteral("1.50"));
}

// One row per control, named by its object name.
void TestWMainParameters::bothLayoutsPlaceEveryControlExactly_data()
{
    // Window Left and Top in the pressurized layout, then in the
    // non-pressurized one; -1 where the layout leaves a hidden control.
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("pLeft");
    QTest::addColumn<int>("pTop");
    QTest::addColumn<bool>("pShown");
    QTest::addColumn<int>("nLeft");
    QTest::addColumn<int>("nTop");
    QTest::addColumn<bool>("nShown");
    // The group boxes sit at the same place in both layouts, but their contents may move, as the
    // rows below show.
    QTest::newRow("gbParameters") << "gbParameters" << 32 << 44 << true << 32 << 44 << true;
    QTest::newRow("pmDischSize") << "pmDischSize" << 262 << 70 << true << 262 << 70 << true;
    QTest::newRow("stDischSize") << "stDischSize" << 53 << 72 << true << 53 << 72 << true;
    QTest::newRow("efTransLenPreV") << "efTransLenPreV" << 262 << 96 << true << 262 << 96 << true;
    QTest::newRow("stTransLenPreV") << "stTransLenPreV" << 53 << 98 << true << 53 << 98 << true;
    QTest::newRow("pmTransPCPreV") << "pmTransPCPreV" << 262 << 123 << true << 262 << 123 << true;
    QTest::newRow("stTransPCPreV") << "stTransPCPreV" << 53 << 125 << true << 53 << 125 << true;
    QTest::newRow("pmTransSizePreV") << "pmTransSizePreV" << 262 << 150 << true << 262 << 150 << true;
    QTest::newRow("stTransSizePreV") << "stTransSizePreV" << 53 << 152 << true << 53 << 152 << true;
    QTest::newRow("sepParameters1") << "sepParameters1" << 46 << 176 << true << 46 << 176 << true;
    QTest::newRow("pmValveModel") << "pmValveModel" << 262 << 186 << true << 262 << 186 << true;
    QTest::newRow("stValveModel") << "stValveModel" << 53 << 188 << true << 53 << 188 << true;
    QTest::newRow("sepParameters2") << "sepParameters2" << 46 << 211 << true << 46 << 211 << true;
    QTest::newRow("efTransLenPostV") << "efTransLenPostV" << 262 << 222 << true << 262 << 222 << true;
    QTest::newRow("stTransLenPostV") << "stTransLenPostV" << 53 << 224 << true << 53 << 224 << true;
    QTest::newRow("pmTransPCPostV") << "pmTransPCPostV" << 262 << 249 << true << 262 << 249 << true;
    QTest::newRow("stTransPCPostV") << "stTransPCPostV" << 53 << 251 << true << 53 << 251 << true;
    QTest::newRow("pmTransSizePostV") << "pmTransSizePostV" << 262 << 276 << true << 262 << 276 << true;
    QTest::newRow("stTransSizePostV") << "stTransSizePostV" << 53 << 278 << true << 53 << 278 << true;
    QTest::newRow("sepParameters3") << "sepParameters3" << 46 << 303 << true << 46 << 303 << true;
    QTest::newRow("efManifoldLift") << "efManifoldLift" << 262 << 315 << true << 262 << 315 << true;
    QTest::newRow("stManifoldLift") << "stManifoldLift" << 53 << 317 << true << 53 << 317 << true;
    // The design flow shows only in the non-pressurized layout, in the spot where the manifold
    // length stands when pressurized.
    QTest::newRow("efDesignFlowRate") << "efDesignFlowRate" << -1 << -1 << false << 262 << 342 << true;
    QTest::newRow("stDesignFlowRate") << "stDesignFlowRate" << -1 << -1 << false << 53 << 344 << true;
    QTest::newRow("efManifoldLength") << "efManifoldLength" << 262 << 343 << true << -1 << -1 << false;
    QTest::newRow("stManifoldLength") << "stManifoldLength" << 53 << 345 << true << -1 << -1 << false;
    QTest::newRow("pmManifoldPC") << "pmManifoldPC" << 262 << 370 << true << -1 << -1 << false;
    QTest::newRow("stManifoldPC") << "stManifoldPC" << 53 << 372 << true << -1 << -1 << false;
    QTest::newRow("pmManifoldSize") << "pmManifoldSize" << 262 << 397 << true << -1 << -1 << false;
    QTest::newRow("stManifoldSize") << "stManifoldSize" << 53 << 399 << true << -1 << -1 << false;
    QTest::newRow("sepParameters4") << "sepParameters4" << 46 << 423 << true << -1 << -1 << false;
    QTest::newRow("efLateralsPerCell") << "efLateralsPerCell" << 262 << 437 << true << -1 << -1 << false;
    QTest::newRow("stLateralsPerCell") << "stLateralsPerCell" << 53 << 439 << true << -1 << -1 << false;
    QTest::newRow("efLateralLength") << "efLateralLength" << 262 << 464 << true << -1 << -1 << false;
    QTest::newRow("stLateralLength") << "stLateralLength" << 53 << 466 << true << -1 << -1 << false;
    QTest::newRow("pmLateralPC") << "pmLateralPC" << 262 << 491 << true << -1 << -1 << false;
    QTest::newRow("stLateralPC") << "stLateralPC" << 53 << 493 << true << -1 << -1 << false;
    QTest::newRow("pmLateralSize") << "pmLateralSize" << 262 << 518 << true << -1 << -1 << false;
    QTest::newRow("stLateralSize") << "stLateralSize" << 53 << 520 << true << -1 << -1 << false;
    QTest::newRow("cboOrificeSize") << "cboOrificeSize" << 262 << 544 << true << -1 << -1 << false;
    QTest::newRow("stOrificeSize") << "stOrificeSize" << 53 << 546 << true << -1 << -1 << false;
    QTest::newRow("cboOrificeSpacing") << "cboOrificeSpacing" << 262 << 571 << true << -1 << -1 << false;
    QTest::newRow("stOrificeSpacing") << "stOrificeSpacing" << 53 << 573 << true << -1 << -1 << false;
    QTest::newRow("cboResidualHead") << "cboResidualHead" << 262 << 598 << true << -1 << -1 << false;
    QTest::newRow("stResidualHead") << "stResidualHead" << 53 << 600 << true << -1 << -1 << false;
    // Rows below the hidden manifold and lateral inputs move up in the non-pressurized layout,
    // from 624 to 369, which is 255 pixels.
    QTest::newRow("sepParameters5") << "sepParameters5" << 46 << 624 << true << 46 << 369 << true;
    QTest::newRow("pmFlowmeter") << "pmFlowmeter" << 262 << 634 << true << 262 << 379 << true;
    QTest::newRow("stFlowmeter") << "stFlowmeter" << 53 << 636 << true << 53 << 381 << true;
    QTest::newRow("efAddon") << "efAddon" << 262 << 661 << true << 262 << 406 << true;
    QTest::newRow("efAddonLbl") << "efAddonLbl" << 76 << 661 << true << 76 << 406 << true;
    QTest::newRow("stAddOn") << "stAddOn" << 203 << 663 << true << 203 << 408 << true;
    QTest::newRow("gbCalculation") << "gbCalculation" << 376 << 44 << true << 376 << 44 << true;
    // The orifice calculation rows appear only in the pressurized layout. The velocities below
    // them move up in their place, from 205 to 70.
    QTest::newRow("efOrificeFlowRate") << "efOrificeFlowRate" << 618 << 70 << true << -1 << -1 << false;
    QTest::newRow("stOrificeFlowRate") << "stOrificeFlowRate" << 394 << 72 << true << -1 << -1 << false;
    QTest::newRow("efOrificesPerZone") << "efOrificesPerZone" << 618 << 97 << true << -1 << -1 << false;
    QTest::newRow("stOrificesperZone") << "stOrificesperZone" << 394 << 99 << true << -1 << -1 << false;
    QTest::newRow("efActualFlowRate") << "efActualFlowRate" << 618 << 124 << true << -1 << -1 << false;
    QTest::newRow("stActualFlowRate") << "stActualFlowRate" << 394 << 126 << true << -1 << -1 << false;
    QTest::newRow("efLinesPerZone") << "efLinesPerZone" << 618 << 151 << true << -1 << -1 << false;
    QTest::newRow("stLinesPerZone") << "stLinesPerZone" << 394 << 153 << true << -1 << -1 << false;
    QTest::newRow("efPercentDiff") << "efPercentDiff" << 618 << 178 << true << -1 << -1 << false;
    QTest::newRow("stPercentDiff") << "stPercentDiff" << 394 << 180 << true << -1 << -1 << false;
    QTest::newRow("efVelocityPreV") << "efVelocityPreV" << 618 << 205 << true << 618 << 70 << true;
    QTest::newRow("stVelocityPreV") << "stVelocityPreV" << 381 << 207 << true << 381 << 72 << true;
    QTest::newRow("efVelocityPostV") << "efVelocityPostV" << 618 << 232 << true << 618 << 97 << true;
    QTest::newRow("stVelocityPostV") << "stVelocityPostV" << 381 << 234 << true << 381 << 99 << true;
    QTest::newRow("gbFrictionalHeadLoss") << "gbFrictionalHeadLoss" << 376 << 267 << true << 376 << 133 << true;
    QTest::newRow("efDischHL") << "efDischHL" << 618 << 293 << true << 618 << 159 << true;
    QTest::newRow("stDischHL") << "stDischHL" << 389 << 295 << true << 389 << 161 << true;
    QTest::newRow("efTransHLPreV") << "efTransHLPreV" << 618 << 320 << true << 618 << 186 << true;
    QTest::newRow("stTransHLPreV") << "stTransHLPreV" << 389 << 322 << true << 389 << 188 << true;
    QTest::newRow("efValveHL") << "efValveHL" << 618 << 347 << true << 618 << 213 << true;
    QTest::newRow("stValveHL") << "stValveHL" << 389 << 349 << true << 389 << 215 << true;
    QTest::newRow("efTransHLPostV") << "efTransHLPostV" << 618 << 374 << true << 618 << 240 << true;
    QTest::newRow("stTransHLPostV") << "stTransHLPostV" << 389 << 376 << true << 389 << 242 << true;
    QTest::newRow("efManifoldHL") << "efManifoldHL" << 618 << 401 << true << -1 << -1 << false;
    QTest::newRow("stManifoldHL") << "stManifoldHL" << 389 << 403 << true << -1 << -1 << false;
    QTest::newRow("efLateralHL") << "efLateralHL" << 618 << 428 << true << -1 << -1 << false;
    QTest::newRow("stLateralHL") << "stLateralHL" << 389 << 430 << true << -1 << -1 << false;
    QTest::newRow("efFlowmeterHL") << "efFlowmeterHL" << 618 << 455 << true << 618 << 267 << true;
    QTest::newRow("stFlowmeterHL") << "stFlowmeterHL" << 389 << 457 << true << 389 << 269 << true;
    QTest::newRow("efAddonHL") << "efAddonHL" << 618 << 482 << true << 618 << 294 << true;
    QTest::newRow("stAddonHL") << "stAddonHL" << 389 << 484 << true << 389 << 296 << true;
    // The static head group is hidden when non-pressurized, and the volumes group moves to 376,
    // 330.
    QTest::newRow("gbStaticHead") << "gbStaticHead" << 714 << 44 << true << -1 << -1 << false;
    QTest::newRow("efManifoldLift2") << "efManifoldLift2" << 928 << 70 << true << -1 << -1 << false;
    QTest::newRow("efResidualHead2") << "efResidualHead2" << 928 << 97 << true << -1 << -1 << false;
    QTest::newRow("stManifoldLift2") << "stManifoldLift2" << 719 << 72 << true << -1 << -1 << false;
    QTest::newRow("stResidualhead2") << "stResidualhead2" << 719 << 99 << true << -1 << -1 << false;
    QTest::newRow("gbPipeVolumes") << "gbPipeVolumes" << 714 << 133 << true << 376 << 330 << true;
    QTest::newRow("efVolTransPreV") << "efVolTransPreV" << 928 << 159 << true << 633 << 356 << true;
    QTest::newRow("efVolTransPostV") << "efVolTransPostV" << 928 << 186 << true << 633 << 383 << true;
    QTest::newRow("efVolMan") << "efVolMan" << 928 << 213 << true << -1 << -1 << false;
    QTest::newRow("efVolLat") << "efVolLat" << 928 << 240 << true << -1 << -1 << false;
    QTest::newRow("sepVol1") << "sepVol1" << 733 << 266 << true << -1 << -1 << false;
    QTest::newRow("efTotalVolPreV") << "efTotalVolPreV" << 928 << 275 << true << -1 << -1 << false;
    QTest::newRow("efTotalVolPostV") << "efTotalVolPostV" << 928 << 302 << true << -1 << -1 << false;
    QTest::newRow("stVolTransPreV") << "stVolTransPreV" << 719 << 161 << true << 424 << 358 << true;
    QTest::newRow("stVolTransPostV") << "stVolTransPostV" << 719 << 188 << true << 424 << 385 << true;
    QTest::newRow("stVolMan") << "stVolMan" << 719 << 215 << true << -1 << -1 << false;
    QTest::newRow("stVolLat") << "stVolLat" << 719 << 242 << true << -1 << -1 << false;
    QTest::newRow("stTotalVolPreV") << "stTotalVolPreV" << 719 << 277 << true << -1 << -1 << false;
    QTest::newRow("stTotalVolPostV") << "stTotalVolPostV" << 719 << 304 << true << -1 << -1 << false;
    QTest::newRow("gbSizePump") << "gbSizePump" << 714 << 338 << true << 714 << 44 << true;
    // The pump group's contents follow their group into the other layout.
    QTest::newRow("efTotalFlowRate") << "efTotalFlowRate" << 928 << 364 << true << 928 << 70 << true;
    QTest::newRow("efTDH") << "efTDH" << 928 << 391 << true << 928 << 97 << true;
    QTest::newRow("stTotalFlowRate") << "stTotalFlowRate" << 719 << 366 << true << 719 << 72 << true;
    QTest::newRow("stTDH") << "stTDH" << 719 << 393 << true << 719 << 99 << true;
    // When non-pressurized, the message group moves left to the input group's edge at 32.
    QTest::newRow("gbMsgBox") << "gbMsgBox" << 376 << 530 << true << 32 << 456 << true;
    QTest::newRow("efMsgBox") << "efMsgBox" << 384 << 537 << true << 40 << 463 << true;
}

// The test checks the pressurized layout, switches to the other layout twice, then switches back,
// checking the control each time.
void TestWMainParameters::bothLayoutsPlaceEveryControlExactly()
{
    QFETCH(QString, name);
    QFETCH(int, pLeft);
    QFETCH(int, pTop);
    QFETCH(bool, pShown);
    QFETCH(int, nLeft);
    QFETCH(int, nTop);
    QFETCH(bool, nShown);
    Window win(Samples::usPressurized(), true);
    wMain& w = *win.w;
    // Fetches the control by its object name.
    QWidget& c = win.at(name);
    // The hidden state is always checked. The position, taken within the window through the form's
    // coordinate helper, is checked only when the row gives one, since hidden rows carry -1.
    auto check = [&](int left, int top, bool shown) {
        QCOMPARE(c.isHidden(), !shown);
        if (left >= 0)
            QCOMPARE(w.coords().windowRect(&c).topLeft(), QPoint(left, top));
    };
    check(pLeft, pTop, pShown);
    // The size in the pressurized layout, compared after the round trip.
    const QSize size = c.size();
    w.PressurizedFlag = false;
    w.Setup_Locations();
    check(nLeft, nTop, nShown);
    w.Setup_Locations(); // twice gives the same
    check(nLeft, nTop, nShown);
    // Back to pressurized, where every position must return.
    w.PressurizedFlag = true;
    w.Setup_Locations();
    check(pLeft, pTop, pShown);
    // Only the groups and the message list change size between layouts, and every other control
    // keeps its size.
    if (!name.startsWith(QLatin1String("gb")) && name != QLatin1String("efMsgBox"))
        QCOMPARE(c.size(), size);
}

// Each row gives a group's size in the pressurized and in the non-pressurized layout.
void TestWMainParameters::bothLayoutsSizeTheirGroups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("pressurized");
    QTest::addColumn<QSize>("nonPressurized");
    QTest::newRow("input group") << "gbParameters" << QSize(328, 645) << QSize(328, 390);
    QTest::newRow("calculations") << "gbCalculation" << QSize(322, 215) << QSize(322, 81);
    QTest::newRow("head losses") << "gbFrictionalHeadLoss" << QSize(323, 241) << QSize(323, 189);
    // The volumes group becomes wider and shorter, from 279 by 197 to 323 by 104, when it moves to
    // the left column.
    QTest::newRow("volumes") << "gbPipeVolumes" << QSize(279, 197) << QSize(323, 104);
    QTest::newRow("pump") << "gbSizePump" << QSize(279, 81) << QSize(279, 81);
    QTest::newRow("messages") << "gbMsgBox" << QSize(617, 159) << QSize(667, 233);
    QTest::newRow("message list") << "efMsgBox" << QSize(601, 147) << QSize(651, 221);
    // The tab panel keeps the same size in both layouts.
    QTest::newRow("tab panel") << "tabMain" << QSize(984, 685) << QSize(984, 685);
}

// Sizes are checked in the pressurized layout first, and again after switching.
void TestWMainParameters::bothLayoutsSizeTheirGroups()
{
    QFETCH(QString, name);
    QFETCH(QSize, pressurized);
    QFETCH(QSize, nonPressurized);
    Window win(Samples::usPressurized(), true);
    QCOMPARE(win.at(name).size(), pressurized);
    win.w->PressurizedFlag = false;
    win.w->Setup_Locations();
    QCOMPARE(win.at(name).size(), nonPressurized);
    // The form itself stays 1024 by 719 in either layout.
    QCOMPARE(win.w->formRoot()->size(), QSize(1024, 719));
}

// For each system type, a removed control makes Setup_Locations report one error, with its module
// name and a stage number: 0 for the pressurized layout and 1 for the other.
void TestWMainParameters::layoutFailureIsReportedWithTheStageOfItsSystemType()
{
    for (const bool pressurized : {true, false}) {
        // A fresh window for each pass, so the control deleted in the first pass plays no part in
        // the second.
        Window win(Samples::usPressurized(), true);
        // The scripted services are told in advance to expect one error report.
        win.services.expectedErrorReports = 1;
        delete win.w->efAddon; // a control that can no longer be reached
        win.w->PressurizedFlag = pressurized;
        win.w->Setup_Locations();
        QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Setup_Locations"));
        QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, pressurized ? 0 : 1);
        QCOMPARE(win.services.errorReports.size(), 1);
        // The member still holds the deleted widget's address, so it is cleared before the window
        // goes out of scope.
        win.w->efAddon = nullptr;
    }
}

// Each row holds the bytes of a project file and the input names expected to take row 0 of their
// popup, because no row offers their text.
void TestWMainParameters::openingAFileOfEachTypeLeavesTheRecordAsRead_data()
{
    QTest::addColumn<QByteArray>("file");
    // The fields whose text no row of their popup offers: they take row 0.
    QTest::addColumn<QStringList>("firstRow");
    SystemType us = Samples::usPressurized();
    // No popup row offers this manifold class, so manpc is listed for this file.
    us.ManifoldPC = QStringLiteral("Jack's"); // a class the catalogue lacks
    // A name containing an ampersand and angle brackets. It must read back unchanged, since it is
    // not listed as differing.
    us.AddonLbl = QStringLiteral("Filter & <screen>");
    SystemType np = Samples::usNonPressurized();
    // This flowmeter is listed under flowmeter, since its popup takes row 0.
    np.Flowmeter = QStringLiteral("9.9"); // a meter no list offers
    // An empty catalogue object, passed to the file writer.
    const PipeClassType catalogue;
    Project::ProjectSettings pressurized;
    Project::ProjectSettings metric{Units::Metric, true, 140, QString()};
    Project::ProjectSettings nonPressurized{Units::US, false, 150, QString()};
    // Current-format files are written by the project writer from a sample and its settings, then
    // encoded as UTF-8.
    QTest::newRow("current, pressurized, US")
        << Project::projectFileText(us, pressurized, catalogue).toUtf8() << QStringList{"manpc"};
    QTest::newRow("current, pressurized, metric")
        << Project::projectFileText(Samples::metricPressurized(), metric, catalogue).toUtf8() << QStringList();
    QTest::newRow("current, non-pressurized")
        << Project::projectFileText(np, nonPressurized, catalogue).toUtf8() << QStringList{"flowmeter"};
    // The separator placed between a key and its value in the old format: a short byte run between
    // double bars.
    const QByteArray sep("||\xC2\xB0||");
    // An old pressurized file: a header line and a version line, then one key, separator and value
    // per line.
    QTest::newRow("old, pressurized") << QByteArray("Tarvosel\nVersionNum\nTransLength" + sep + "150\nLateralsPerCell" +
                                                    sep + "8\nOrificeSize" + sep + "0.1875\nOrificeSpacing" + sep +
                                                    "2.5\nValveModel" + sep + "VA-4\nLateralPC" + sep + "80\n")
                                      << QStringList();
    // The old non-pressurized file differs in its header line and its keys.
    QTest::newRow("old, non-pressurized") << QByteArray("TarvoselNP\nVersionNum\nDesignFlow" + sep +
                                                        "12.5\nDischargeLift" + sep + "4\nTransLength" + sep + "75\n")
                                          << QStringList();
}

// The file is parsed and applied over the defaults, and the opening steps run in order. Only the
// listed inputs may differ from what was read, and the project must stay saved.
void TestWMainParameters::openingAFileOfEachTypeLeavesTheRecordAsRead()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, firstRow);
    // The bytes are parsed first. On failure the parser's error text is shown.
    const Project::ProjectReadResult read = Project::parseProjectFile(file);
    QVERIFY2(read.ok(), qPrintable(read.error));
    // Opened on an empty record, which the project read replaces below.
    Window win(SystemType(), true);
    SystemType project = Samples::usPressurized(); // the stored defaults, seeded first
    // The file's contents are applied on top of the seeded defaults, together with the global pipe
    // data.
    const Project::AppliedProject applied =
        Project::applyProjectFile(read.contents, Project::ProjectSettings(), project, *Globals::PipeData);
    *Globals::SysVal = project;
    // The applied project has just become the global record. Units and system type are then taken
    // from the settings held in the file.
    Globals::MetricFlag = isMetric(applied.settings.units) ? 1 : 0;
    win.w->PressurizedFlag = applied.settings.pressurized;
    // Runs the same steps as opening, in order: layout, unit wording, help, inputs shown, then
    // parameters checked.
    win.w->Setup_Locations();
    win.w->Setup_USMetric();
    win.w->Setup_Help();
    win.w->Params_LoadInputs();
    win.w->Check_Parameters();
    // Every value as read, but a popup text no row offers: that becomes the
    // row shown, so the project is computed as it is shown.
    const QStringList got = inputsOf(win.sys());
    // Each list holds one name=value entry per input in a fixed order, so the two lists can be
    // compared entry by entry.
    const QStringList asRead = inputsOf(project);
    QCOMPARE(got.size(), asRead.size());
    QStringList differing;
    // The name part before the equals sign is collected for each input that changed.
    for (qsizetype i = 0; i < got.size(); ++i)
        if (got[i] != asRead[i])
            differing << asRead[i].section(QLatin1Char('='), 0, 0);
    QCOMPARE(differing, firstRow);
    // Opening leaves the project saved, even when an input took row 0.
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(win.w->pmTransPCPreV->currentText(), project.TransPCPreV);
    // The flowmeter popup has a row selected, and the record holds that row's text, whether it was
    // read or replaced.
    QVERIFY(win.w->pmFlowmeter->currentIndex() >= 0);
    QCOMPARE(win.w->pmFlowmeter->currentText(), win.sys().Flowmeter);
}

// Writes the tab as a picture for each layout when the environment variable names a directory, and
// is skipped otherwise.
void TestWMainParameters::screenshotOfASampleProject()
{
    const QString out = qEnvironmentVariable("TARVOSEL_SCREENSHOT_DIR");
    if (out.isEmpty())
        QSKIP("set TARVOSEL_SCREENSHOT_DIR to write the Parameters tab as pictures");
    for (const bool pressurized : {true, false}) {
        SystemType project = pressurized ? Samples::usPressurized() : Samples::usNonPressurized();
        project.AddonLbl = QStringLiteral("'Add-on' Friction Losses");
        Window win(project, pressurized);
        // A few values are typed and chosen, so the picture shows edited fields and a discharge
        // size of Other.
        win.typeOver(QStringLiteral("efTransLenPreV"), QStringLiteral("180"));
        win.choose(win.w->pmDischSize, QStringLiteral("Other"));
        if (pressurized)
            win.typeOver(QStringLiteral("cboResidualHead"), QStringLiteral("12"));
        win.leave();
        // grab renders the window into a pixmap, which is saved as a PNG because of the file
        // suffix.
        win.w->grab().save(out + (pressurized ? QStringLiteral("/parameters-pressurized.png")
                                              : QStringLiteral("/parameters-non-pressurized.png")));
    }
}

// Supplies main, creates the application object and runs every test slot of the class.
QTEST_MAIN(TestWMainParameters)
#include "tst_wmainparameters.moc"
