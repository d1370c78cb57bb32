// The Pressurized and Non-Pressurized tabs of the Preferences window: every
// field, combo box and popup storing into the set its tab shows, the orifice
// size kept as text and as a decimal, a pipe class bringing its sizes, the
// unit switches of the two tabs, and the opening on the metric sets.
#include "prefswindowfixture.h"
#include "support/keypadtyping.h"

#include <QClipboard>
#include <QRegularExpression>
#include <QScreen>
#include <QtTest>

namespace {

using namespace PrefsWindowTest;

// Builds a pipe class with one ID per size, numbered from the size's position: two sizes give IDs
// "1.5" and "2.5", and no sizes give no IDs.
PipeType pipe(const char* name, const QStringList& sizes)
{
    PipeType p;
    p.Name = QString::fromUtf8(name);
    p.Size = sizes;
    for (qsizetype i = 0; i < sizes.size(); ++i)
        p.ID << QStringLiteral("%1.5").arg(i + 1);
    return p;
}

// The user's classes of the class-change cases, in both sets.
std::vector<PipeType> userClasses()
{
    // "T1" and "T3" both list "2" and "T2" does not, which the class-change steps rely on. "Bare"
    // has no sizes at all, for the case where a class offers nothing to choose.
    return {pipe("T1", {"1.25", "2"}), pipe("T2", {"3"}), pipe("T3", {"0.5", "2"}), pipe("Bare", {})};
}

// What each typed-into control edits, by the set of its tab.
struct Target {
    // The control's object name, as looked up through the window's formControls().
    const char* control;
    // The member of PrefType that the control's edits must land in, read and written through the
    // pointer-to-member.
    QString PrefType::*field;
    // True for controls on the Pressurized tab. It selects tab 1 or 2 and the Pressurized or
    // Non-Pressurized unit switch.
    bool pressurized;
};

const std::vector<Target>& targets()
{
    // A function-local static, so the references that rowOf returns into it stay valid for the
    // whole test run.
    static const std::vector<Target> all{
        {"efPTransLenPreV", &PrefType::TransLenPreV, true},
        {"efPTransLenPostV", &PrefType::TransLenPostV, true},
        {"efPManifoldLength", &PrefType::ManifoldLength, true},
        {"efPManifoldLift", &PrefType::ManifoldLift, true},
        {"efPLateralsPerCell", &PrefType::LateralsPerCell, true},
        {"efPLateralLength", &PrefType::LateralLength, true},
        {"efPAddon", &PrefType::Addon, true},
        {"efPAddonLbl", &PrefType::AddonLbl, true},
        {"cboPResidualHead", &PrefType::ResidualHead, true},
        {"cboPOrificeSpacing", &PrefType::OrificeSpacing, true},
        {"cboPOrificeSize", &PrefType::OrificeSizeStr, true},
        {"efNPTransLenPreV", &PrefType::NPTransLenPreV, false},
        {"efNPTransLenPostV", &PrefType::NPTransLenPostV, false},
        {"efNPDischargeLift", &PrefType::NPDischargeLift, false},
        {"efNPDesignFlow", &PrefType::NPDesignFlow, false},
        {"efNPAddon", &PrefType::NPAddon, false},
        {"efNPAddonLbl", &PrefType::NPAddonLbl, false},
        {"pmPDischSize", &PrefType::DischSize, true},
        {"pmPTransSizePreV", &PrefType::TransSizePreV, true},
        {"pmPValveModel", &PrefType::ValveModel, true},
        {"pmPTransSizePostV", &PrefType::TransSizePostV, true},
        {"pmPManifoldSize", &PrefType::ManifoldSize, true},
        {"pmPLateralSize", &PrefType::LateralSize, true},
        {"pmPFlowmeter", &PrefType::Flowmeter, true},
        {"pmNPDischSize", &PrefType::NPDischSize, false},
        {"pmNPTransSizePreV", &PrefType::NPTransSizePreV, false},
        {"pmNPValveModel", &PrefType::NPValveModel, false},
        {"pmNPTransSizePostV", &PrefType::NPTransSizePostV, false},
        {"pmNPFlowmeter", &PrefType::NPFlowmeter, false},
    };
    return all;
}

// Pairs a pipe-class popup with the size popup it fills, and names the fields of PrefType that
// each one stores into.
struct ClassLink {
    const char* classPopup;
    const char* sizePopup;
    QString PrefType::*classField;
    QString PrefType::*sizeField;
    bool pressurized;
};

const std::vector<ClassLink>& classLinks()
{
    // Six links: four on the Pressurized tab and two on the Non-Pressurized tab, where only the
    // transport lines have a class.
    static const std::vector<ClassLink> all{
        {"pmPTransPCPreV", "pmPTransSizePreV", &PrefType::TransPCPreV, &PrefType::TransSizePreV, true},
        {"pmPTransPCPostV", "pmPTransSizePostV", &PrefType::TransPCPostV, &PrefType::TransSizePostV, true},
        {"pmPManifoldPC", "pmPManifoldSize", &PrefType::ManifoldPC, &PrefType::ManifoldSize, true},
        {"pmPLateralPC", "pmPLateralSize", &PrefType::LateralPC, &PrefType::LateralSize, true},
        {"pmNPTransPCPreV", "pmNPTransSizePreV", &PrefType::NPTransPCPreV, &PrefType::NPTransSizePreV, false},
        {"pmNPTransPCPostV", "pmNPTransSizePostV", &PrefType::NPTransPCPostV, &PrefType::NPTransSizePostV, false},
    };
    return all;
}

// The row of a table by its control's name.
template <typename Row>
const Row& rowOf(const std::vector<Row>& rows, const char* Row::*name, const QString& control)
{
    // A linear search that compares the control name with the name member of each row.
    for (const Row& row : rows) {
        if (control == QLatin1String(row.*name))
            return row;
    }
    // A name from a data row that is in no table stops the whole run here, rather than letting a
    // test go on with a wrong row.
    qFatal("no row for %s", qPrintable(control));
}

// Looks up the row of targets() for a control name given by a data column.
const Target& targetOf(const QString& control) { return rowOf(targets(), &Target::control, control); }

// Looks up the row of classLinks() by the class popup's name.
const ClassLink& linkOf(const QString& classPopup) { return rowOf(classLinks(), &ClassLink::classPopup, classPopup); }

// The box's item texts in index order; an empty box gives an empty list, as the class without
// sizes expects.
QStringList itemsOf(const QComboBox* box)
{
    QStringList items;
    for (int i = 0; i < box->count(); ++i)
        items << box->itemText(i);
    return items;
}

// The text the user sees: the line edit's text, or otherwise the combo box's current text. It is
// only called with those two kinds of control.
QString shownText(QWidget& control)
{
    if (auto* field = qobject_cast<QLineEdit*>(&control))
        return field->text();
    return qobject_cast<QComboBox*>(&control)->currentText();
}

// The unit set a tab shows, chosen by the user's click on its button.
void showSet(class Preferences* w, bool pressurized, int set)
{
    (pressurized ? w->rbPUSMetric : w->rbNPUSMetric).at(set).click();
}

// Everything the two parameter tabs show: values, lists and captions.
QStringList tabState(class Preferences* w, bool pressurized)
{
    // Collects one entry per control of the tab, in formControls() order, so that two snapshots
    // compare equal only if the same controls show the same things.
    QStringList state;
    // Picks the tab's controls by their name prefix. Only the Pressurized tab has cbo boxes, and
    // st covers the captions.
    const QRegularExpression ofTab(pressurized ? QStringLiteral("^(ef|pm|cbo|st)P[A-Z]")
                                               : QStringLiteral("^(ef|pm|st)NP[A-Z]"));
    // Entries without a widget, and names of the other tab, are skipped.
    for (const FormControls::Entry& e : w->formControls().entries()) {
        const QString& name = e.row.name;
        if (!e.widget || !ofTab.match(name).hasMatch())
            continue;
        // Combo boxes record their current text and their whole list, line edits their text and
        // labels their caption. Widgets of any other type add nothing.
        if (auto* box = qobject_cast<QComboBox*>(e.widget))
            state << name + u'=' + box->currentText() + u'|' + itemsOf(box).join(u',');
        else if (auto* field = qobject_cast<QLineEdit*>(e.widget))
            state << name + u'=' + field->text();
        else if (auto* label = qobject_cast<QLabel*>(e.widget))
            state << name + u'=' + label->text();
    }
    return state;
}

} // namespace

// Each slot opens a fresh Fixture. So no stored set, file or window state carries over from one
// case to the next.
class TestPrefsValues : public QObject {
    Q_OBJECT
private slots:
    void editLandsInTheSetShown_data();
    void editLandsInTheSetShown();
    void orificeSizeKeepsTextAndDecimal_data();
    void orificeSizeKeepsTextAndDecimal();
    void focusThroughTheOrificeSizeKeepsTheFraction();
    void leavingAComboBoxStoresItsText_data();
    void leavingAComboBoxStoresItsText();
    void returnInAFieldRestoresDefaults_data();
    void returnInAFieldRestoresDefaults();
    void classChangeKeepsOrReplacesTheSize_data();
    void classChangeKeepsOrReplacesTheSize();
    void classWithoutSizesLeavesTheSizeAlone();
    void selectionsBeforeTheOpeningEndsStoreNothing();
    void openingShowsTheSizesOfTheStoredClass();
    void pressurizedToMetricAndBack();
    void switchingOneTabLeavesTheOther_data();
    void switchingOneTabLeavesTheOther();
    void metricFileOpensBothTabsOnTheMetricSets();
    void failedSwitchIsReportedAndEditingGoesOn_data();
    void failedSwitchIsReportedAndEditingGoesOn();
    void screenshotsOfTheMetricSets();
    void numericFieldsTakePastedTextOnlyAsANumber();
    void numberFieldsWriteTheNumberTheyShow_data();
    void numberFieldsWriteTheNumberTheyShow();
};

// Builds one row per control, per action (typing or choosing) and per unit set (0 for US, 1 for
// metric).
void TestPrefsValues::editLandsInTheSetShown_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("typed"); // empty: a row chosen instead
    for (const Target& t : targets()) {
        const QString name = QString::fromUtf8(t.control);
        // The orifice size stores a decimal beside its text, so it has its own cases below.
        if (name == QLatin1String("cboPOrificeSize"))
            continue;
        // Line edits and editable combo boxes get typed rows.
        if (!name.startsWith(QLatin1String("pm"))) {
            // Labels take any text; numbers are kept as typed (the count has no point).
            const QString typed =
                name.endsWith(QLatin1String("Lbl")) ? QStringLiteral("Pump & <vault>") : QStringLiteral("125");
            // The same text is typed in both sets, so each row of a pair differs only in the set
            // shown.
            QTest::addRow("%s typed, US", t.control) << name << 0 << typed;
            QTest::addRow("%s typed, metric", t.control) << name << 1 << typed;
        }
        // Popups and editable combo boxes get chosen rows. An editable combo box therefore gets
        // both kinds.
        if (!name.startsWith(QLatin1String("ef"))) {
            QTest::addRow("%s chosen, US", t.control) << name << 0 << QString();
            QTest::addRow("%s chosen, metric", t.control) << name << 1 << QString();
        }
    }
}

// Pastes replace the whole text. A numeric field must refuse text that is not a number, leaving
// both the shown and the stored value as they were.
void TestPrefsValues::numericFieldsTakePastedTextOnlyAsANumber()
{
    Fixture f;
    // Opens on tab 1, the Pressurized tab, with the US set shown, so every paste is read back from
    // set 0.
    class Preferences* w = f.openOn(1);
    QVERIFY(w);
    // Focuses by tab, selects all with Ctrl+A, puts the text on the clipboard and pastes with
    // Ctrl+V. The paste therefore stands for the whole new text.
    const auto paste = [&](const char* control, const QString& text) {
        auto* c = w->findChild<QWidget*>(QString::fromUtf8(control));
        c->setFocus(Qt::TabFocusReason);
        QTest::keyClick(c, Qt::Key_A, Qt::ControlModifier);
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(c, Qt::Key_V, Qt::ControlModifier);
    };
    // A reference into the window's working set. It shows each store as it happens, not a copy
    // made at the start.
    const PrefType& us = *w->PrefsTemp[0];
    // A copy of the value before any paste, compared after each refused paste.
    const QString length = us.TransLenPreV;
    // Letters after digits: refused as a whole, not cut down to "12".
    paste("efPTransLenPreV", QStringLiteral("12abc"));
    QCOMPARE(w->efPTransLenPreV->text(), length);
    QCOMPARE(us.TransLenPreV, length);
    // A comma with one digit after it is refused, and so is one with three digits but a leading
    // zero.
    paste("efPTransLenPreV", QStringLiteral("90,5"));
    QCOMPARE(w->efPTransLenPreV->text(), length);
    QCOMPARE(us.TransLenPreV, length);
    paste("efPTransLenPreV", QStringLiteral("0,125"));
    QCOMPARE(w->efPTransLenPreV->text(), length);
    QCOMPARE(us.TransLenPreV, length);
    // "1,200" is taken, and the stored value has no comma: "1200".
    paste("efPTransLenPreV", QStringLiteral("1,200"));
    QCOMPARE(us.TransLenPreV, QStringLiteral("1200"));
    // The lift field keeps the minus sign and the decimal point.
    paste("efPManifoldLift", QStringLiteral("-2.5"));
    QCOMPARE(us.ManifoldLift, QStringLiteral("-2.5"));
    // The orifice size takes a fraction as pasted.
    paste("cboPOrificeSize", QStringLiteral("5/32"));
    QCOMPARE(us.OrificeSizeStr, QStringLiteral("5/32"));
    // Only checks that what the spacing box shows is what it stored, whatever it kept of "18.3.5".
    paste("cboPOrificeSpacing", QStringLiteral("18.3.5"));
    QCOMPARE(w->cboPOrificeSpacing->currentText(), us.OrificeSpacing);
    // The add-on name is text, not a number.
    paste("efPAddonLbl", QStringLiteral("Filter 2"));
    QCOMPARE(us.AddonLbl, QStringLiteral("Filter 2"));
}

// Each row types keys over cleared text and expects the shown text. The same text must be in the
// working set and, after OK, in the written file.
void TestPrefsValues::numberFieldsWriteTheNumberTheyShow_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("keys"); // typed over the text; # is the keypad's decimal key
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("length, keypad") << "efPTransLenPreV" << "90#5" << "90.5";
    // The main keyboard's comma is dropped, so "90,5" becomes "905" and not 90.5.
    QTest::newRow("length, main keyboard's comma refused") << "efPTransLenPreV" << "90,5" << "905";
    QTest::newRow("lift takes a minus") << "efPManifoldLift" << "-2#25" << "-2.25";
    // A count takes no decimal point: "4#5" gives "45".
    QTest::newRow("count takes no point") << "efPLateralsPerCell" << "4#5" << "45";
    QTest::newRow("orifice size") << "cboPOrificeSize" << "0#25" << "0.25";
    QTest::newRow("orifice fraction") << "cboPOrificeSize" << "3/16" << "3/16";
    QTest::newRow("spacing, comma refused") << "cboPOrificeSpacing" << "1,75" << "175";
    // The letter is dropped and the rest is kept: "2x#25" shows "2.25".
    QTest::newRow("head, letter refused") << "cboPResidualHead" << "2x#25" << "2.25";
    // The space is dropped: "1 5#5" shows "15.5".
    QTest::newRow("add-on") << "efPAddon" << "1 5#5" << "15.5";
    QTest::newRow("non-pressurized design flow") << "efNPDesignFlow" << "12#5" << "12.5";
    QTest::newRow("non-pressurized lift, comma refused") << "efNPDischargeLift" << "-1,5" << "-15";
    // In a text field the row expects the keypad key to arrive as a comma, and the typed commas
    // and spaces stay.
    QTest::newRow("add-on name takes the comma") << "efPAddonLbl" << "Filter#2, 3" << "Filter,2, 3";
    // clang-format on
}

// Shown text, working set and saved file must agree. For the orifice size the file's decimal must
// also match PrefsFile::orificeSizeNumber of the shown text.
void TestPrefsValues::numberFieldsWriteTheNumberTheyShow()
{
    QFETCH(QString, control);
    QFETCH(QString, keys);
    QFETCH(QString, shown);
    const Target& target = targetOf(control);
    Fixture f;
    // Tab 1 is the Pressurized tab and tab 2 the Non-Pressurized tab, both opened on the US set,
    // so set 0 is read.
    class Preferences* w = f.openOn(target.pressurized ? 1 : 2);
    QVERIFY(w);
    QWidget& edited = w->formControls().at(control);
    edited.setFocus(Qt::TabFocusReason);
    // Ctrl+A and then Delete empty the control before typing, so the expected text is exactly what
    // the keys produce.
    QTest::keyClick(&edited, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(&edited, Qt::Key_Delete);
    KeypadTyping::typeKeys(&edited, keys);
    QCOMPARE(shownText(edited), shown);
    QCOMPARE((*w->PrefsTemp[0]).*target.field, shown);
    // Clicking OK writes the file. No message may appear, or the save did not go through cleanly.
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QVERIFY(f.services.messages.isEmpty());
    // readFile().first is the US set, which is the one that was edited.
    QCOMPARE(f.readFile().first.*target.field, shown);
    if (control == QLatin1String("cboPOrificeSize"))
        QCOMPARE(f.readFile().first.OrificeSize, PrefsFile::orificeSizeNumber(shown));
}

// An edit must change only the one field of the set that the tab shows. Every other field, and the
// other set, must stay as they were.
void TestPrefsValues::editLandsInTheSetShown()
{
    QFETCH(QString, control);
    QFETCH(int, set);
    QFETCH(QString, typed);
    const Target& target = targetOf(control);
    Fixture f;
    class Preferences* w = f.open();
    // Waits until the window is exposed, so that focus and key events reach the controls.
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(target.pressurized ? 1 : 2);
    // The user's click on the unit button, which makes the tab show set 0 or set 1.
    showSet(w, target.pressurized, set);
    // Snapshots of both sets, taken after the switch, so any change the switch makes is not
    // counted against the edit.
    const PrefType before = *w->PrefsTemp[set];
    const PrefType other = *w->PrefsTemp[1 - set];
    QWidget& edited = w->formControls().at(control);
    edited.setFocus();

    QString shown = typed;
    // An empty typed column means a row is chosen from the list instead.
    if (typed.isEmpty()) {
        auto* box = qobject_cast<QComboBox*>(&edited);
        // At least two rows are needed, or no key could change the choice.
        QVERIFY(box && box->count() > 1);
        // The user's own choice from the keyboard: Down, or Up from the last row.
        const bool last = box->currentIndex() == box->count() - 1;
        // Down from the last row would not move, so Up is used there. Either way the choice really
        // changes.
        QTest::keyClick(box, last ? Qt::Key_Up : Qt::Key_Down);
        shown = box->itemText(box->currentIndex());
        // The new row must differ from the stored value, or a missing store would go unseen.
        QVERIFY(shown != before.*target.field);
    } else {
        // An editable combo box is cleared through its line edit. The Delete must store an empty
        // text at once.
        if (auto* field = qobject_cast<QLineEdit*>(&edited))
            field->selectAll();
        else
            qobject_cast<QComboBox*>(&edited)->lineEdit()->selectAll();
        QTest::keyClick(&edited, Qt::Key_Delete);
        QCOMPARE((*w->PrefsTemp[set]).*target.field, QString());
        // Every keystroke stores the text so far: typing "125" stores "1", then "12", then "125".
        for (qsizetype i = 0; i < typed.size(); ++i) {
            // toLatin1 is enough because both typed texts are plain ASCII.
            QTest::keyClick(&edited, typed.at(i).toLatin1());
            QCOMPARE((*w->PrefsTemp[set]).*target.field, typed.left(i + 1));
        }
    }
    QCOMPARE(shownText(edited), shown);
    // The whole set is compared with the snapshot, changed in the one field, so a stray write to
    // any other field fails.
    PrefType expected = before;
    expected.*target.field = shown;
    QVERIFY(*w->PrefsTemp[set] == expected);
    QVERIFY(*w->PrefsTemp[1 - set] == other);
    QVERIFY(f.services.errorReports.isEmpty());
}

// Each row gives the text typed into the orifice size and the decimal expected in OrificeSize.
void TestPrefsValues::orificeSizeKeepsTextAndDecimal_data()
{
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("decimal");
    // clang-format off
    QTest::newRow("a fraction") << 0 << "1/8" << "0.125";
    // Three thirty-seconds is stored as "0.09375".
    QTest::newRow("a fraction in 32nds") << 0 << "3/32" << "0.09375";
    QTest::newRow("a decimal") << 0 << "0.125" << "0.125";
    // "1/0" stores "0" as its decimal, not an infinite value.
    QTest::newRow("a division by zero stores no infinite size") << 0 << "1/0" << "0";
    // A slash with no numerator also gives "0".
    QTest::newRow("no number before the slash") << 0 << "/8" << "0";
    // The metric text "3.20" keeps its zero, while its decimal is stored as "3.2".
    QTest::newRow("metric millimetres") << 1 << "3.20" << "3.2";
    // clang-format on
}

// Both OrificeSizeStr and OrificeSize must change while typing. Leaving the box and choosing a row
// must keep the two in step.
void TestPrefsValues::orificeSizeKeepsTextAndDecimal()
{
    QFETCH(int, set);
    QFETCH(QString, typed);
    QFETCH(QString, decimal);
    Fixture f;
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(1);
    showSet(w, true, set);
    const PrefType other = *w->PrefsTemp[1 - set];
    QComboBox* box = w->cboPOrificeSize;
    box->setFocus();
    // With all text selected, the first key replaces it. The stored text is then exactly the typed
    // text.
    box->lineEdit()->selectAll();
    QTest::keyClicks(box, typed);
    QCOMPARE(w->PrefsTemp[set]->OrificeSizeStr, typed);
    QCOMPARE(w->PrefsTemp[set]->OrificeSize, decimal);
    // Leaving the box stores the same again.
    w->efPAddon->setFocus(Qt::TabFocusReason);
    QCOMPARE(w->PrefsTemp[set]->OrificeSizeStr, typed);
    QCOMPARE(w->PrefsTemp[set]->OrificeSize, decimal);
    // Neither typing nor leaving may touch the set that is not shown.
    QVERIFY(*w->PrefsTemp[1 - set] == other);

    // Chosen from the list: the row's text and its decimal value.
    box->setFocus();
    // Down moves one row. The decimal is checked against PrefsFile::orificeSizeNumber, the same
    // conversion the file uses.
    QTest::keyClick(box, Qt::Key_Down);
    const QString row = box->itemText(box->currentIndex());
    QCOMPARE(w->PrefsTemp[set]->OrificeSizeStr, row);
    QCOMPARE(w->PrefsTemp[set]->OrificeSize, PrefsFile::orificeSizeNumber(row));
}

// Tabbing into and out of the orifice box stores its shown text. So what it shows after each
// reload must keep the stored fraction, not a decimal form of it.
void TestPrefsValues::focusThroughTheOrificeSizeKeepsTheFraction()
{
    Fixture f;
    PrefSets sets = factorySets(); // "1/8" stored as "0.125" and "1/8"
    // The metric set's text "4.00" is stored with the decimal "4", so the two forms differ in both
    // sets.
    sets[1]->OrificeSize = QStringLiteral("4");
    sets[1]->OrificeSizeStr = QStringLiteral("4.00");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(1);
    // Focus passes in and out of the box without a key. That is the leaving step, which stores the
    // box's text.
    const auto passThrough = [w] {
        w->cboPOrificeSize->setFocus(Qt::TabFocusReason);
        w->cboPResidualHead->setFocus(Qt::TabFocusReason);
    };
    QCOMPARE(w->cboPOrificeSize->currentText(), QStringLiteral("1/8"));
    passThrough();
    QCOMPARE(w->PrefsTemp[0]->OrificeSizeStr, QStringLiteral("1/8"));
    QCOMPARE(w->PrefsTemp[0]->OrificeSize, QStringLiteral("0.125"));
    // The other tab's switch reloads this one with "1/8" chosen already.
    showSet(w, false, 1);
    QCOMPARE(w->cboPOrificeSize->currentText(), QStringLiteral("1/8"));
    passThrough();
    QCOMPARE(w->PrefsTemp[0]->OrificeSizeStr, QStringLiteral("1/8"));
    QCOMPARE(w->PrefsTemp[0]->OrificeSize, QStringLiteral("0.125"));
    // Two rounds of switching between the sets show that the text survives repeated reloads.
    for (int round = 0; round < 2; ++round) {
        showSet(w, true, 1);
        QCOMPARE(w->cboPOrificeSize->currentText(), QStringLiteral("4.00"));
        passThrough();
        QCOMPARE(w->PrefsTemp[1]->OrificeSizeStr, QStringLiteral("4.00"));
        showSet(w, true, 0);
        QCOMPARE(w->cboPOrificeSize->currentText(), QStringLiteral("1/8"));
        passThrough();
        QCOMPARE(w->PrefsTemp[0]->OrificeSizeStr, QStringLiteral("1/8"));
        QCOMPARE(w->PrefsTemp[0]->OrificeSize, QStringLiteral("0.125"));
    }
    // At the end both sets equal what was written, so passing through the box changed nothing.
    QVERIFY(*w->PrefsTemp[0] == *sets[0]);
    QVERIFY(*w->PrefsTemp[1] == *sets[1]);
}

// The three editable combo boxes, each in both unit sets.
void TestPrefsValues::leavingAComboBoxStoresItsText_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("set");
    for (const char* combo : {"cboPOrificeSize", "cboPResidualHead", "cboPOrificeSpacing"}) {
        QTest::addRow("%s US", combo) << combo << 0;
        QTest::addRow("%s metric", combo) << combo << 1;
    }
}

// Text put in a box without any keystroke is stored only when focus leaves the box.
void TestPrefsValues::leavingAComboBoxStoresItsText()
{
    QFETCH(QString, control);
    QFETCH(int, set);
    const Target& target = targetOf(control);
    Fixture f;
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(1);
    showSet(w, true, set);
    auto* box = w->formControls().as<QComboBox>(control);
    box->setFocus(Qt::TabFocusReason);
    // A text no keystroke stored: only leaving the box stores it.
    box->setEditText(QStringLiteral("3/16"));
    // Before leaving, the field must not yet hold the new text.
    QVERIFY((*w->PrefsTemp[set]).*target.field != QStringLiteral("3/16"));
    w->efPAddonLbl->setFocus(Qt::TabFocusReason);
    QCOMPARE((*w->PrefsTemp[set]).*target.field, QStringLiteral("3/16"));
    // 3/16 is stored as the decimal "0.1875".
    if (control == QLatin1String("cboPOrificeSize"))
        QCOMPARE(w->PrefsTemp[set]->OrificeSize, QStringLiteral("0.1875"));
}

// Each row names a field and the tab it sits on, where Return must act like the Defaults button.
void TestPrefsValues::returnInAFieldRestoresDefaults_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tab");
    QTest::newRow("orifice size") << "cboPOrificeSize" << 1;
    QTest::newRow("residual head") << "cboPResidualHead" << 1;
    QTest::newRow("orifice spacing") << "cboPOrificeSpacing" << 1;
    QTest::newRow("laterals per cell") << "efPLateralsPerCell" << 1;
    QTest::newRow("design flow") << "efNPDesignFlow" << 2;
}

// Return in the field clicks Defaults. Its question appears, is answered with Cancel, and the
// window stays open rather than Return closing it.
void TestPrefsValues::returnInAFieldRestoresDefaults()
{
    QFETCH(QString, control);
    QFETCH(int, tab);
    Fixture f;
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(tab);
    QWidget& target = w->formControls().at(control);
    target.setFocus();
    // Counts clicked signals of the Defaults button, so a restore started any other way is not
    // counted.
    QSignalSpy restore(w->pbDefaults, &QPushButton::clicked);
    // The restore asks which set first: Cancel.
    f.services.messageAnswers = {0};
    QTest::keyClick(&target, Qt::Key_Return);
    QCOMPARE(restore.count(), 1);
    // Exactly one message, the question, and nothing after Cancel.
    QCOMPARE(f.services.messages.size(), 1);
    QVERIFY(w->isVisible());
}

// Each class popup in both unit sets.
void TestPrefsValues::classChangeKeepsOrReplacesTheSize_data()
{
    QTest::addColumn<QString>("classPopup");
    QTest::addColumn<int>("set");
    for (const ClassLink& l : classLinks()) {
        QTest::addRow("%s US", l.classPopup) << QString::fromUtf8(l.classPopup) << 0;
        QTest::addRow("%s metric", l.classPopup) << QString::fromUtf8(l.classPopup) << 1;
    }
}

// On a class change, the stored size is kept if the new class lists it. Otherwise the class's
// first size is chosen and stored.
void TestPrefsValues::classChangeKeepsOrReplacesTheSize()
{
    QFETCH(QString, classPopup);
    QFETCH(int, set);
    const ClassLink& link = linkOf(classPopup);
    Fixture f;
    PrefSets sets = factorySets();
    for (const auto& s : sets) {
        // Both sets get the same three user classes, and the linked size is set to "2" in each.
        s->PipeType = {pipe("T1", {"1.25", "2"}), pipe("T2", {"3"}), pipe("T3", {"0.5", "2"})};
        (*s).*link.sizeField = QStringLiteral("2");
    }
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(link.pressurized ? 1 : 2);
    showSet(w, link.pressurized, set);
    const PrefType other = *w->PrefsTemp[1 - set];
    auto* classes = w->formControls().as<QComboBox>(classPopup);
    auto* sizes = w->formControls().as<QComboBox>(QString::fromUtf8(link.sizePopup));
    // The built-in classes come first, then the user's classes in their stored order.
    QCOMPARE(itemsOf(classes), (QStringList{"40", "80", "125", "160", "200", "315", "T1", "T2", "T3"}));
    classes->setFocus();

    // One key press on the class popup, and the class, size list and size it must leave shown and
    // stored.
    struct Step {
        Qt::Key key;
        const char* className;
        QStringList sizes;
        const char* size;
    };
    // Traced: End reaches T3, which lists "2", so "2" is kept. Up reaches T2, which lacks "2", so
    // "3" is stored. Up reaches T1, which lacks "3", so its first size, "1.25", is stored,
    // although T1 lists "2".
    const Step steps[] = {
        {Qt::Key_End, "T3", {"0.5", "2"}, "2"}, // lists the stored size: kept
        {Qt::Key_Up, "T2", {"3"}, "3"},         // does not: its first size
        {Qt::Key_Up, "T1", {"1.25", "2"}, "1.25"},
    };
    // Every step checks both the popup and the stored field, for the class and for the size.
    for (const Step& s : steps) {
        QTest::keyClick(classes, s.key);
        QCOMPARE(classes->currentText(), QString::fromUtf8(s.className));
        QCOMPARE((*w->PrefsTemp[set]).*link.classField, QString::fromUtf8(s.className));
        QCOMPARE(itemsOf(sizes), s.sizes);
        QCOMPARE(sizes->currentText(), QString::fromUtf8(s.size));
        QCOMPARE((*w->PrefsTemp[set]).*link.sizeField, QString::fromUtf8(s.size));
    }
    // The set not shown stays untouched through all three changes.
    QVERIFY(*w->PrefsTemp[1 - set] == other);
    QVERIFY(f.services.errorReports.isEmpty());
}

// A class with no sizes empties the size popup but leaves the stored size. Returning to a class
// that lists the size shows it again.
void TestPrefsValues::classWithoutSizesLeavesTheSizeAlone()
{
    Fixture f;
    PrefSets sets = factorySets();
    // Only the US set gets the user classes. The window opens on it.
    sets[0]->PipeType = userClasses();
    sets[0]->ManifoldSize = QStringLiteral("2");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(1);
    w->pmPManifoldPC->setFocus();
    // End selects "Bare", the last class.
    QTest::keyClick(w->pmPManifoldPC, Qt::Key_End);
    QCOMPARE(w->PrefsTemp[0]->ManifoldPC, QStringLiteral("Bare"));
    QCOMPARE(w->pmPManifoldSize->count(), 0);
    // An empty popup has no current row, index -1, and stores nothing.
    QCOMPARE(w->pmPManifoldSize->currentIndex(), -1);
    QCOMPARE(w->PrefsTemp[0]->ManifoldSize, QStringLiteral("2"));
    // Back to a class that lists the size: shown and kept.
    QTest::keyClick(w->pmPManifoldPC, Qt::Key_Up);
    QCOMPARE(w->pmPManifoldSize->currentText(), QStringLiteral("2"));
    QCOMPARE(w->PrefsTemp[0]->ManifoldSize, QStringLiteral("2"));
    QVERIFY(f.services.errorReports.isEmpty());
}

// While LoadFlag is false, choosing from popups and clicking the unit button store nothing and run
// no switch. Typing still stores.
void TestPrefsValues::selectionsBeforeTheOpeningEndsStoreNothing()
{
    Fixture f;
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(1);
    // Marks the window as still opening.
    w->LoadFlag = false;
    const PrefType before = *w->PrefsTemp[0];
    const QStringList sizes = itemsOf(w->pmPManifoldSize);
    for (QComboBox* box : {w->pmPValveModel, w->pmPManifoldPC, w->cboPResidualHead}) {
        box->setFocus();
        QTest::keyClick(box, Qt::Key_Down);
    }
    // Had the switch run, P_US_MetricFlag would be 1 and the popups would show other lists.
    w->rbPUSMetric.at(1).click();
    QVERIFY(*w->PrefsTemp[0] == before);
    // The class change did not refill the size list either.
    QCOMPARE(itemsOf(w->pmPManifoldSize), sizes);
    QCOMPARE(w->P_US_MetricFlag, 0);
    // Typing stores at any time.
    w->efPAddon->setFocus();
    w->efPAddon->selectAll();
    // A single key after select-all, so the stored value is exactly "7".
    QTest::keyClick(w->efPAddon, '7');
    QCOMPARE(w->PrefsTemp[0]->Addon, QStringLiteral("7"));
}

// On opening, each size popup lists the sizes of its stored class. A stored size the class lacks
// is shown as its first size, but the stored sets are not changed.
void TestPrefsValues::openingShowsTheSizesOfTheStoredClass()
{
    Fixture f;
    PrefSets sets = factorySets();
    sets[0]->PipeType = userClasses();
    // T3 lists "2", so the manifold size shows it.
    sets[0]->ManifoldPC = QStringLiteral("T3");
    sets[0]->ManifoldSize = QStringLiteral("2");
    sets[0]->NPTransPCPostV = QStringLiteral("T2");
    sets[0]->NPTransSizePostV = QStringLiteral("4"); // not a size of T2
    sets[0]->LateralPC = QStringLiteral("Bare");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    // The popup shows T3's own sizes, in order.
    QCOMPARE(itemsOf(w->pmPManifoldSize), (QStringList{"0.5", "2"}));
    QCOMPARE(w->pmPManifoldSize->currentText(), QStringLiteral("2"));
    QCOMPARE(itemsOf(w->pmNPTransSizePostV), QStringList{"3"});
    // "4" is not a size of T2, so T2's only size "3" is shown while "4" stays stored.
    QCOMPARE(w->pmNPTransSizePostV->currentText(), QStringLiteral("3"));
    // "Bare" has no sizes, so the lateral size popup is empty.
    QCOMPARE(w->pmPLateralSize->count(), 0);
    // The built-in class "40" offers its own sizes, not the form's fifteen.
    QCOMPARE(itemsOf(w->pmPTransSizePreV), w->TempPipeData->USPipeClasses.at(0).Size);
    QCOMPARE(w->pmPTransSizePreV->currentText(), QStringLiteral("2.00"));
    // Shown, not stored.
    QVERIFY(*w->PrefsTemp[0] == *sets[0]);
    // SetupFlag is false once opening ends.
    QVERIFY(!w->SetupFlag);
    QVERIFY(f.services.errorReports.isEmpty());
}

// Switching to metric shows metric lists, captions and values. Switching back restores exactly
// what was shown, and neither switch changes a stored set.
void TestPrefsValues::pressurizedToMetricAndBack()
{
    Fixture f;
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(1);
    w->efPManifoldLength->setFocus();
    w->efPManifoldLength->selectAll();
    // A value typed before the switch is in the US set. It must come back unchanged.
    QTest::keyClicks(w->efPManifoldLength, "33");
    const PrefType us = *w->PrefsTemp[0];
    const PrefType metric = *w->PrefsTemp[1];
    // The shown text of every pressurized target, in table order, compared after the round trip.
    QStringList values;
    for (const Target& t : targets()) {
        if (t.pressurized)
            values << shownText(w->formControls().at(QString::fromUtf8(t.control)));
    }

    showSet(w, true, 1);
    // P_US_MetricFlag records the set the tab shows: 1 for metric.
    QCOMPARE(w->P_US_MetricFlag, 1);
    QCOMPARE(itemsOf(w->pmPDischSize), (QStringList{"25", "25FC", "32", "40", "50"}));
    QCOMPARE(itemsOf(w->cboPResidualHead), (QStringList{"0.30", "0.60", "0.90", "1.20", "1.50"}));
    QCOMPARE(itemsOf(w->cboPOrificeSize), (QStringList{"1.60", "2.40", "3.20", "4.00", "4.80", "5.60", "6.40"}));
    QCOMPARE(itemsOf(w->cboPOrificeSpacing),
             (QStringList{"0.30", "0.45", "0.60", "0.75", "0.90", "1.05", "1.20", "1.35", "1.50"}));
    QCOMPARE(itemsOf(w->pmPFlowmeter), (QStringList{"None", "0.625", "0.75", "1.0", "1.5", "2.0"}));
    QCOMPARE(w->stPFlowmeter->text(), QStringLiteral("Flow Meter (mm)"));
    QCOMPARE(w->stPManifoldLength->text(), QStringLiteral("Manifold Length (m)"));
    QCOMPARE(w->stPOrificeSize->text(), QStringLiteral("Orifice Size (mm)"));
    QCOMPARE(w->stPResidualHead->text(), QStringLiteral("Residual Head at Last Orifice (m)"));
    QCOMPARE(w->stPTransLenPreV->text(), QStringLiteral("Transport Length Before Valve (m)"));
    QCOMPARE(w->stPValveModel->text(), QStringLiteral("Distributing Valve Model"));
    // The fields and popups now show the metric set's values.
    QCOMPARE(w->efPManifoldLength->text(), metric.ManifoldLength);
    QCOMPARE(w->pmPDischSize->currentText(), metric.DischSize);
    QCOMPARE(w->cboPOrificeSize->currentText(), metric.OrificeSizeStr);
    QCOMPARE(w->pmPManifoldSize->currentText(), metric.ManifoldSize);
    QVERIFY(w->pmPManifoldSize->count() > 0);
    // The manifold sizes equal those of the first metric pipe class.
    QCOMPARE(itemsOf(w->pmPManifoldSize), w->TempPipeData->MetricPipeClasses.at(0).Size);

    showSet(w, true, 0);
    // Back on the US set, with the US lists and captions.
    QCOMPARE(w->P_US_MetricFlag, 0);
    QCOMPARE(itemsOf(w->pmPDischSize), (QStringList{"1.00", "1.0FC", "1.25", "1.50", "2.00"}));
    QCOMPARE(itemsOf(w->cboPResidualHead), (QStringList{"1", "2", "3", "4", "5"}));
    QCOMPARE(itemsOf(w->cboPOrificeSize), (QStringList{"1/16", "3/32", "1/8", "5/32", "3/16", "7/32", "1/4"}));
    QCOMPARE(itemsOf(w->cboPOrificeSpacing), (QStringList{"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"}));
    QCOMPARE(w->stPFlowmeter->text(), QStringLiteral("Flow Meter (inches)"));
    QCOMPARE(w->stPAddon->text(), QStringLiteral("'Add-on' Friction Losses (feet)"));
    QStringList after;
    for (const Target& t : targets()) {
        if (t.pressurized)
            after << shownText(w->formControls().at(QString::fromUtf8(t.control)));
    }
    // The same table order gives an equal list only if every control shows its old value.
    QCOMPARE(after, values);
    QCOMPARE(w->efPManifoldLength->text(), QStringLiteral("33"));
    QVERIFY(*w->PrefsTemp[0] == us);
    QVERIFY(*w->PrefsTemp[1] == metric);
    QVERIFY(!w->SetupFlag);
    // The member already chosen runs the switch again, to the same end.
    showSet(w, true, 0);
    QCOMPARE(after, values);
    QVERIFY(*w->PrefsTemp[0] == us);
    QVERIFY(f.services.errorReports.isEmpty());
}

// Each row switches one tab's unit set while the other tab is watched.
void TestPrefsValues::switchingOneTabLeavesTheOther_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::newRow("pressurized switched") << true;
    QTest::newRow("non-pressurized switched") << false;
}

// A unit switch on one tab reloads only that tab. The other tab's values, lists and captions, and
// both stored sets, stay the same.
void TestPrefsValues::switchingOneTabLeavesTheOther()
{
    QFETCH(bool, pressurized);
    Fixture f;
    PrefSets sets = factorySets();
    sets[0]->PipeType = userClasses();
    // Both tabs show user class T1. A switch that wrongly reloaded the other tab would show it.
    sets[0]->TransPCPreV = sets[0]->NPTransPCPreV = QStringLiteral("T1");
    // The two metric discharge sizes differ, so each tab is seen to load its own field.
    sets[1]->NPDischSize = QStringLiteral("40");
    sets[1]->DischSize = QStringLiteral("32");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList untouched = tabState(w, !pressurized);
    // Guards against the prefix filter matching only a few controls, which would make the
    // comparison weak.
    QVERIFY(untouched.size() > 20);
    showSet(w, pressurized, 1);
    QCOMPARE(tabState(w, !pressurized), untouched);
    QCOMPARE(pressurized ? w->NP_US_MetricFlag : w->P_US_MetricFlag, 0);
    QCOMPARE(pressurized ? w->P_US_MetricFlag : w->NP_US_MetricFlag, 1);
    // The switched tab shows its metric set's value: "32" for Pressurized and "40" for
    // Non-Pressurized.
    QCOMPARE(pressurized ? w->pmPDischSize->currentText() : w->pmNPDischSize->currentText(),
             pressurized ? QStringLiteral("32") : QStringLiteral("40"));
    if (!pressurized) {
        QCOMPARE(itemsOf(w->pmNPDischSize), (QStringList{"25", "25FC", "32", "40", "50"}));
        QCOMPARE(w->stNPDesignFlowRate->text(), QStringLiteral("Design Flow Rate (L/s)"));
        QCOMPARE(w->stNPTransLenPostv->text(), QStringLiteral("Transport Length After Valve (m)"));
        QCOMPARE(w->stNPFlowmeter->text(), QStringLiteral("Flow Meter (mm)"));
        QCOMPARE(itemsOf(w->pmNPFlowmeter), (QStringList{"None", "0.625", "0.75", "1.0", "1.5", "2.0"}));
        QCOMPARE(w->stNPManifoldLift->text(), QStringLiteral("Lift to Discharge (m)"));
        // The metric set has no user classes, so only built-in classes are listed.
        QCOMPARE(itemsOf(w->pmNPTransPCPreV), (QStringList{"40", "80", "125", "160", "200", "315"}));
        // Back to US on the Non-Pressurized tab, which shows T1 and its sizes again.
        showSet(w, false, 0);
        QCOMPARE(w->stNPManifoldLift->text(), QStringLiteral("Lift to Discharge (feet)"));
        QCOMPARE(itemsOf(w->pmNPDischSize), (QStringList{"1.00", "1.0FC", "1.25", "1.50", "2.00"}));
        QCOMPARE(w->pmNPTransPCPreV->currentText(), QStringLiteral("T1"));
        QCOMPARE(itemsOf(w->pmNPTransSizePreV), (QStringList{"1.25", "2"}));
    }
    // Neither switch stored anything.
    QVERIFY(*w->PrefsTemp[0] == *sets[0]);
    QVERIFY(*w->PrefsTemp[1] == *sets[1]);
}

// A US set whose MetricFlag is "1" opens both tabs on the metric set. Their lists, captions and
// the metric user classes are loaded, and edits go to set 1.
void TestPrefsValues::metricFileOpensBothTabsOnTheMetricSets()
{
    Fixture f;
    PrefSets sets = factorySets();
    // The flag is read from set 0, the US set.
    sets[0]->MetricFlag = QStringLiteral("1");
    // Only the metric set has user classes, so the popups must be filled from set 1.
    sets[1]->PipeType = {pipe("PE 100", {"40", "63"}), pipe("PVC-U", {"50"})};
    sets[1]->DischSize = QStringLiteral("32");
    sets[1]->TransPCPreV = QStringLiteral("PE 100");
    sets[1]->TransSizePreV = QStringLiteral("63");
    sets[1]->NPTransPCPostV = QStringLiteral("PVC-U");
    sets[1]->NPTransSizePostV = QStringLiteral("50");
    sets[1]->NPDischSize = QStringLiteral("40");
    sets[1]->NPDesignFlow = QStringLiteral("0.75");
    sets[1]->ResidualHead = QStringLiteral("0.90");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QCOMPARE(w->P_US_MetricFlag, 1);
    QCOMPARE(w->NP_US_MetricFlag, 1);
    QVERIFY(w->rbPUSMetric.at(1).isChecked());
    QVERIFY(w->rbNPUSMetric.at(1).isChecked());
    QCOMPARE(itemsOf(w->pmPDischSize), (QStringList{"25", "25FC", "32", "40", "50"}));
    QCOMPARE(w->pmPDischSize->currentText(), QStringLiteral("32"));
    QCOMPARE(w->cboPResidualHead->currentText(), QStringLiteral("0.90"));
    // "0.90" is the third metric head, index 2, so the value chose the matching row.
    QCOMPARE(w->cboPResidualHead->currentIndex(), 2);
    QCOMPARE(w->stPOrificeSpacing->text(), QStringLiteral("Orifice Spacing (m)"));
    QCOMPARE(w->pmPTransPCPreV->currentText(), QStringLiteral("PE 100"));
    QCOMPARE(itemsOf(w->pmPTransSizePreV), (QStringList{"40", "63"}));
    QCOMPARE(w->pmPTransSizePreV->currentText(), QStringLiteral("63"));
    QCOMPARE(itemsOf(w->pmNPDischSize), (QStringList{"25", "25FC", "32", "40", "50"}));
    QCOMPARE(w->pmNPDischSize->currentText(), QStringLiteral("40"));
    QCOMPARE(w->efNPDesignFlow->text(), QStringLiteral("0.75"));
    QCOMPARE(w->stNPDesignFlowRate->text(), QStringLiteral("Design Flow Rate (L/s)"));
    QCOMPARE(w->stNPManifoldLift->text(), QStringLiteral("Lift to Discharge (m)"));
    QCOMPARE(w->pmNPTransPCPostV->currentText(), QStringLiteral("PVC-U"));
    QCOMPARE(itemsOf(w->pmNPTransSizePostV), QStringList{"50"});
    // The open finishes with SetupFlag false and both sets unchanged.
    QVERIFY(!w->SetupFlag);
    QVERIFY(*w->PrefsTemp[0] == *sets[0]);
    QVERIFY(*w->PrefsTemp[1] == *sets[1]);
    // Edits land in the metric sets.
    w->efNPDesignFlow->setFocus();
    w->efNPDesignFlow->selectAll();
    QTest::keyClicks(w->efNPDesignFlow, "0.5");
    QCOMPARE(w->PrefsTemp[1]->NPDesignFlow, QStringLiteral("0.5"));
    // The US set keeps its own design flow.
    QCOMPARE(w->PrefsTemp[0]->NPDesignFlow, sets[0]->NPDesignFlow);
    QVERIFY(f.services.errorReports.isEmpty());
}

// Each row names the tab and set switched to, the control removed before the switch, and the
// module and stage number the single error report must carry.
void TestPrefsValues::failedSwitchIsReportedAndEditingGoesOn_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<int>("set");
    QTest::addColumn<QString>("missing");
    QTest::addColumn<QString>("module");
    QTest::addColumn<int>("spot");
    const QString p = QStringLiteral("Prefs-Switch-USM_Pressurized");
    const QString np = QStringLiteral("Prefs-Switch_USM-NonPressurized");
    QTest::newRow("P, US lists") << true << 0 << "cboPOrificeSpacing" << p << 1;
    QTest::newRow("P, metric lists") << true << 1 << "cboPOrificeSpacing" << p << 2;
    QTest::newRow("P, US captions") << true << 0 << "stPAddon" << p << 3;
    QTest::newRow("P, metric captions") << true << 1 << "stPAddon" << p << 4;
    QTest::newRow("NP, US list") << false << 0 << "pmNPDischSize" << np << 0;
    QTest::newRow("NP, metric list") << false << 1 << "pmNPDischSize" << np << 1;
    QTest::newRow("NP, US captions") << false << 0 << "stNPAddon" << np << 2;
    QTest::newRow("NP, metric captions") << false << 1 << "stNPAddon" << np << 2;
}

// Switching with a control removed sends one error report, tagged with module and stage, and
// leaves the window taking edits.
void TestPrefsValues::failedSwitchIsReportedAndEditingGoesOn()
{
    QFETCH(bool, pressurized);
    QFETCH(int, set);
    QFETCH(QString, missing);
    QFETCH(QString, module);
    QFETCH(int, spot);
    Fixture f;
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The fixture is told one report is expected, so that report does not count as a failure.
    f.services.expectedErrorReports = 1;
    // A control gone from the window makes the switch fail at that stage.
    delete &w->formControls().at(missing);
    // clang-format off
#define FORGET(Type, name) if (missing == QLatin1String(#name)) w->name = nullptr;
    // clang-format on
    FORGET(QComboBox, cboPOrificeSpacing)
    FORGET(FormLabel, stPAddon)
    FORGET(QComboBox, pmNPDischSize)
    FORGET(FormLabel, stNPAddon)
#undef FORGET
    showSet(w, pressurized, set);
    // The failed switch reports once, not once per control it could not fill.
    QCOMPARE(f.services.errorReports.size(), 1);
    // Module and stage are read from the static report properties that the report left behind.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, module);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, spot);
    // The window still takes edits, into the set the tab now names.
    QVERIFY(!w->SetupFlag);
    // The tab's add-on label field and its member, chosen by the tab that was switched.
    QLineEdit* field = pressurized ? w->efPAddonLbl : w->efNPAddonLbl;
    QString PrefType::*label = pressurized ? &PrefType::AddonLbl : &PrefType::NPAddonLbl;
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "after");
    // The edit lands in the set the switch named, although the switch did not finish.
    QCOMPARE((*w->PrefsTemp[set]).*label, QStringLiteral("after"));
}

// Saves pictures of both tabs on the metric sets, with user classes, and of the open class popup.
// It runs only when the folder variable is set.
void TestPrefsValues::screenshotsOfTheMetricSets()
{
    // Pictures for looking at the window: set TARVOSEL_FORM_SHOTS to a folder.
    const QString folder = qEnvironmentVariable("TARVOSEL_FORM_SHOTS");
    // Without a folder the case is skipped, not failed.
    if (folder.isEmpty())
        QSKIP("TARVOSEL_FORM_SHOTS not set");
    Fixture f;
    PrefSets sets = factorySets();
    // Opens on the metric sets, with user classes chosen on several popups so they show in the
    // pictures.
    sets[0]->MetricFlag = QStringLiteral("1");
    sets[1]->PipeType = {pipe("PE 100", {"40", "63", "90"}), pipe("PVC-U", {"50", "75"})};
    sets[1]->TransPCPreV = QStringLiteral("PE 100");
    sets[1]->TransSizePreV = QStringLiteral("63");
    sets[1]->ManifoldPC = QStringLiteral("PVC-U");
    sets[1]->ManifoldSize = QStringLiteral("75");
    sets[1]->NPTransPCPreV = QStringLiteral("PE 100");
    sets[1]->NPTransSizePreV = QStringLiteral("90");
    sets[1]->DischSize = QStringLiteral("32");
    sets[1]->NPDesignFlow = QStringLiteral("0.75");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList tabs{"pressurized", "nonpressurized"};
    // Tabs 1 and 2 are the two parameter tabs. Each is grabbed as a PNG named after the tab.
    for (int t = 0; t < 2; ++t) {
        w->TabPanel1->setValue(t + 1);
        // A short wait lets the new tab paint before the grab.
        QTest::qWait(50);
        QVERIFY(w->grab().save(QStringLiteral("%1/prefs-metric-%2.png").arg(folder, tabs[t])));
    }
    // The class popup open, as the user sees the user's types in it.
    w->TabPanel1->setValue(1);
    // The popup list is a separate window, so the whole screen is grabbed rather than the dialog.
    w->pmPManifoldPC->showPopup();
    // A longer wait lets the popup appear on screen.
    QTest::qWait(200);
    QVERIFY(w->screen()->grabWindow(0).save(QStringLiteral("%1/prefs-metric-classes.png").arg(folder)));
    // Closes the popup so the fixture's teardown does not meet an open list.
    w->pmPManifoldPC->hidePopup();
}

// Creates the application object that the window tests need, and runs all slots of the class.
QTEST_MAIN(TestPrefsValues)
#include "tst_prefsvalues.moc"
