// Restore Defaults: for each tab and answer, exactly the right fields of the
// right sets get their factory values; the question's wording; the Pipes
// tab's current coefficient; the user's types and coefficient rows kept
// through every later load of the controls.
#include "prefswindowfixture.h"

#include "ui/shell/qtuiservices.h"

#include <QMessageBox>

using namespace PrefsWindowTest;

namespace {

using Field = QString PrefType::*;

// The values of a pressurized and of a non-pressurized system.
const std::vector<Field>& pressurizedFields()
{
    static const std::vector<Field> fields{
        &PrefType::DischSize,       &PrefType::TransLenPreV,   &PrefType::TransPCPreV,  &PrefType::TransSizePreV,
        &PrefType::ValveModel,      &PrefType::TransLenPostV,  &PrefType::TransPCPostV, &PrefType::TransSizePostV,
        &PrefType::ManifoldLength,  &PrefType::ManifoldPC,     &PrefType::ManifoldSize, &PrefType::ManifoldLift,
        &PrefType::LateralsPerCell, &PrefType::LateralLength,  &PrefType::LateralPC,    &PrefType::LateralSize,
        &PrefType::OrificeSize,     &PrefType::OrificeSizeStr, &PrefType::ResidualHead, &PrefType::OrificeSpacing,
        &PrefType::Flowmeter,       &PrefType::Addon,          &PrefType::AddonLbl,
    };
    return fields;
}

const std::vector<Field>& nonPressurizedFields()
{
    static const std::vector<Field> fields{
        &PrefType::NPDischSize,     &PrefType::NPTransLenPreV,  &PrefType::NPTransPCPreV,  &PrefType::NPTransSizePreV,
        &PrefType::NPValveModel,    &PrefType::NPTransLenPostV, &PrefType::NPTransPCPostV, &PrefType::NPTransSizePostV,
        &PrefType::NPDischargeLift, &PrefType::NPDesignFlow,    &PrefType::NPFlowmeter,    &PrefType::NPAddon,
        &PrefType::NPAddonLbl,
    };
    return fields;
}

const std::vector<Field>& generalFields()
{
    static const std::vector<Field> fields{&PrefType::Update, &PrefType::MetricFlag, &PrefType::PressurizedFlag,
                                           &PrefType::ProjectType};
    return fields;
}

// Every text field of both sets holds a marker no factory value has.
void markEverything(const PrefSets& sets)
{
    // The loop writes "mark0" into every field of set 0 (US) and "mark1" into set 1 (Metric),
    // including the flag fields of the general group, so a value copied from one set into the
    // other is not taken for a kept value.
    for (std::size_t s = 0; s < 2; ++s) {
        for (const auto* group : {&pressurizedFields(), &nonPressurizedFields(), &generalFields()}) {
            for (Field f : *group)
                (*sets[s]).*f = QStringLiteral("mark%1").arg(s);
        }
    }
}

// Which fields the restore reset, by group and set, e.g. "P0 NP1 G0".
QString resetGroups(const PrefSets& sets)
{
    // The factory sets are rebuilt here on each call. Each field of the working copy is checked
    // against the factory value of its own set.
    const PrefSets factory = factorySets();
    QStringList groups;
    const std::pair<const char*, const std::vector<Field>*> named[] = {
        {"P", &pressurizedFields()}, {"NP", &nonPressurizedFields()}, {"G", &generalFields()}};
    for (std::size_t s = 0; s < 2; ++s) {
        for (const auto& [name, fields] : named) {
            int reset = 0;
            int kept = 0;
            for (Field f : *fields) {
                // A field counts as kept if it still holds its set's marker, and as reset if it
                // equals the factory value. Any other value counts as neither. For example, if all
                // 23 pressurized fields of set 0 are reset, the result is "P0". If all are kept,
                // nothing is added. If 10 are reset and 13 kept, the result is "P0:mixed".
                if ((*sets[s]).*f == QStringLiteral("mark%1").arg(s))
                    ++kept;
                else if ((*sets[s]).*f == (*factory[s]).*f)
                    ++reset;
            }
            // Only a group in which every field was reset, or one in which no field was kept, is
            // named. A fully kept group adds nothing, so a Cancel gives an empty string.
            if (reset == static_cast<int>(fields->size()))
                groups << QStringLiteral("%1%2").arg(QLatin1String(name)).arg(s);
            else if (kept != static_cast<int>(fields->size()))
                groups << QStringLiteral("%1%2:mixed").arg(QLatin1String(name)).arg(s);
        }
    }
    // Groups are listed set by set, and P, NP, G within each set. So a Both answer on the
    // Pressurized tab reads "P0 P1".
    return groups.join(QLatin1Char(' '));
}

} // namespace

// Each slot builds its own Fixture and opens its own Preferences window, so no state carries over
// between tests.
class TestPrefsRestore : public QObject {
    Q_OBJECT
private slots:
    void restoreResetsTheTabsFieldsOnly_data();
    void restoreResetsTheTabsFieldsOnly();
    void pipesTabRestoresTheDefaultCoefficient();
    void userTypesAndRowsSurviveEveryLoad();
    void noFileGivesBuiltInRowsWithDefaultCurrent();
    void returnReturnKeepsTheEdits_data();
    void returnReturnKeepsTheEdits();
};

// Both rows open a tab whose unit choice is left as the file gives it. The question therefore
// names US values.
void TestPrefsRestore::returnReturnKeepsTheEdits_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("question");
    QTest::newRow("pressurized") << 1 << "efPTransLenPreV"
                                 << "Restore defaults for US values, or both?";
    QTest::newRow("non-pressurized") << 2 << "efNPAddon"
                                     << "Restore defaults for US values, or both?";
}

void TestPrefsRestore::returnReturnKeepsTheEdits()
{
    QFETCH(int, tab);
    QFETCH(QString, control);
    QFETCH(QString, question);
    Fixture f;
    // The file holds the factory values of both sets, so the edit typed below is the only
    // difference from the defaults.
    f.writeFile(*factorySets()[0], *factorySets()[1]);
    class Preferences* w = f.openOn(tab);
    QVERIFY(w);
    auto* field = w->findChild<QLineEdit*>(control);
    QVERIFY(field);
    field->setFocus(Qt::TabFocusReason);
    // Key clicks go to the focused widget, so the test waits until focus has really moved into the
    // field before typing.
    QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
    // Selecting all first makes the typed text replace the field's value rather than add to it.
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("123.5"));
    // Return in the field presses Restore Defaults; Return again answers its question.
    f.services.messageAnswers = {ScriptedServices::pressReturn};
    QTest::keyClick(field, Qt::Key_Return);
    QCOMPARE(f.services.messages.size(), 1);
    QCOMPARE(f.services.messages[0].message, question);
    // The recorded request must mark Cancel as the default button. The real box built below relies
    // on that flag.
    QVERIFY(f.services.messages[0].cancelIsDefault);
    // The same question as the real box asks it: Return there presses Cancel.
    QMessageBox box;
    // The recorded request is turned into a real QMessageBox. This shows that Return on that box
    // picks Cancel and not the restore action.
    const QtUiServices::MessageButtons buttons = QtUiServices::buildMessageBox(box, f.services.messages[0]);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QTest::keyClick(&box, Qt::Key_Return);
    // Cancel must exist before clickedButton can be compared with it.
    QVERIFY(buttons.cancel);
    QCOMPARE(box.clickedButton(), buttons.cancel);
    QCOMPARE(field->text(), QStringLiteral("123.5"));
    const PrefType& shown = *w->PrefsTemp[0];
    // The edit must also have reached set 0 of the working copy. That is the US set the question
    // named, in the field of the tab under test.
    QCOMPARE(tab == 1 ? shown.TransLenPreV : shown.NPAddon, QStringLiteral("123.5"));
    QVERIFY(f.services.errorReports.isEmpty());
}

void TestPrefsRestore::restoreResetsTheTabsFieldsOnly_data()
{
    QTest::addColumn<int>("tab");
    QTest::addColumn<int>("shownSet");
    QTest::addColumn<int>("answer"); // -1: no question
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("reset");
    // The General tab asks nothing. It resets the general fields of set 0 only, and set 1's
    // general group must stay marked.
    QTest::newRow("General") << 0 << 0 << -1 << ""
                             << ""
                             << "G0";
    QTest::newRow("Pressurized, US shown, US") << 1 << 0 << 1 << "Restore defaults for US values, or both?"
                                               << "US"
                                               << "P0";
    QTest::newRow("Pressurized, metric shown, Metric") << 1 << 1 << 1 << "Restore defaults for Metric values, or both?"
                                                       << "Metric"
                                                       << "P1";
    // Both resets the tab's group in both sets. The question and action caption still name the set
    // that is shown.
    QTest::newRow("Pressurized, metric shown, Both") << 1 << 1 << 2 << "Restore defaults for Metric values, or both?"
                                                     << "Metric"
                                                     << "P0 P1";
    // Answer 0 is Cancel: no field of either set may change.
    QTest::newRow("Pressurized, Cancel") << 1 << 0 << 0 << "Restore defaults for US values, or both?"
                                         << "US"
                                         << "";
    QTest::newRow("Non-Pressurized, US shown, US") << 2 << 0 << 1 << "Restore defaults for US values, or both?"
                                                   << "US"
                                                   << "NP0";
    QTest::newRow("Non-Pressurized, metric shown, Metric")
        << 2 << 1 << 1 << "Restore defaults for Metric values, or both?"
        << "Metric"
        << "NP1";
    QTest::newRow("Non-Pressurized, US shown, Both") << 2 << 0 << 2 << "Restore defaults for US values, or both?"
                                                     << "US"
                                                     << "NP0 NP1";
    QTest::newRow("Non-Pressurized, Cancel") << 2 << 1 << 0 << "Restore defaults for Metric values, or both?"
                                             << "Metric"
                                             << "";
}

void TestPrefsRestore::restoreResetsTheTabsFieldsOnly()
{
    QFETCH(int, tab);
    QFETCH(int, shownSet);
    QFETCH(int, answer);
    QFETCH(QString, message);
    QFETCH(QString, action);
    QFETCH(QString, reset);
    Fixture f;
    const PrefSets sets = factorySets();
    // User pipe types and a user coefficient row are put in the file. This makes it possible to
    // check that no tab's restore removes them.
    sets[0]->PipeType = {pipe("PVC", {{"1", "1.049"}})};
    sets[1]->PipeType = {pipe("PE", {{"32", "28"}})};
    sets[0]->PipeCoeff_Names = QStringList{"Mine"};
    sets[0]->PipeCoeff_Values = QStringList{"140"};
    sets[0]->PipeCoeff_CurrentName = QStringLiteral("Mine");
    sets[0]->PipeCoeff_CurrentValue = QStringLiteral("140");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(tab);
    QVERIFY(w);
    // Marks are written into the working copy after opening, not into the file. The restore must
    // reload the controls from this copy.
    markEverything(w->PrefsTemp);
    // Copies are taken now, so the comparisons after the restore check that the pipe types are
    // unchanged.
    const std::vector<PipeType> usTypes = w->PrefsTemp[0]->PipeType;
    const std::vector<PipeType> metricTypes = w->PrefsTemp[1]->PipeType;
    // The tab's own unit buttons choose the set it shows.
    if (tab == 1)
        click(&w->rbPUSMetric.at(shownSet));
    if (tab == 2)
        click(&w->rbNPUSMetric.at(shownSet));
    // Tab 0 has no unit buttons, so 0 is expected there. On tabs 1 and 2, the click must have set
    // that tab's own flag.
    QCOMPARE(tab == 1 ? w->P_US_MetricFlag : tab == 2 ? w->NP_US_MetricFlag : 0, std::int64_t(shownSet));
    // For the General row, no answer is queued, and the check below requires that no question was
    // asked at all.
    if (answer >= 0)
        f.services.messageAnswers = {answer};
    click(w->pbDefaults);
    QCOMPARE(resetGroups(w->PrefsTemp), reset);
    QVERIFY(w->PrefsTemp[0]->PipeType == usTypes);
    QVERIFY(w->PrefsTemp[1]->PipeType == metricTypes);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_Names, QStringList{"Mine"});
    // The first six rows of the pipe data are the built-in coefficients. The user's row must still
    // follow them.
    QCOMPARE(w->TempPipeData->PipeCoeff_Names.mid(6), QStringList{"Mine"});
    // Only the Pipes tab's restore touches the current coefficient.
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Mine"));
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("140"));
    if (answer < 0) {
        QVERIFY(f.services.messages.isEmpty());
    } else {
        QCOMPARE(f.services.messages.size(), 1);
        const MessageBoxRequest& box = f.services.messages[0];
        QCOMPARE(box.message, message);
        QCOMPARE(box.explanation, QStringLiteral("This will restore the default values."));
        QCOMPARE(box.actionCaption, action);
        QCOMPARE(box.cancelCaption, QStringLiteral("Cancel"));
        QCOMPARE(box.alternateCaption, QStringLiteral("Both"));
        // Icon 0 and the window as parent are part of the request the real box is built from.
        QCOMPARE(box.icon, 0);
        QCOMPARE(box.parent, static_cast<QObject*>(w));
    }
    // Every answer ends with the controls showing the working copy.
    QCOMPARE(w->efPAddon->text(), w->PrefsTemp[w->P_US_MetricFlag]->Addon);
    QCOMPARE(w->efNPAddonLbl->text(), w->PrefsTemp[w->NP_US_MetricFlag]->NPAddonLbl);
    QCOMPARE(w->cbUpdate->isChecked(), w->PrefsTemp[0]->Update == QLatin1String("1"));
    QVERIFY(w->isVisible());
    // SetupFlag must be clear again after the restore reloads the controls.
    QVERIFY(!w->SetupFlag);
    QVERIFY(f.services.errorReports.isEmpty());
}

void TestPrefsRestore::pipesTabRestoresTheDefaultCoefficient()
{
    Fixture f;
    const PrefSets sets = factorySets();
    // A second type with no sizes gives the list a row 1 to move to, so the check below can show
    // that the restore returns to row 0.
    sets[0]->PipeType = {pipe("PVC", {{"1", "1.049"}}), pipe("Steel")};
    sets[0]->PipeCoeff_Names = QStringList{"Cast&Iron"};
    sets[0]->PipeCoeff_Values = QStringList{"135"};
    sets[0]->PipeCoeff_CurrentName = QStringLiteral("Cast&Iron");
    sets[0]->PipeCoeff_CurrentValue = QStringLiteral("135");
    sets[0]->Addon = QStringLiteral("2.5");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // Row 6 is the first row after the six built-in ones. It is selected because the file names
    // the user's row as current.
    QCOMPARE(w->lbPipeCoeff->listIndex(), 6);
    clickRow(w->lbPipeType, 1);
    click(w->pbDefaults);
    // The Pipes tab's restore asks no question.
    QVERIFY(f.services.messages.isEmpty());
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Default"));
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("150"));
    QCOMPARE(w->lbPipeCoeff->listIndex(), 0);
    QCOMPARE(w->stCurrentCoeff->text(), QStringLiteral("Default / 150"));
    // Delete is disabled once the selection is on a built-in row.
    QVERIFY(!w->bbPipeCoeffDel->isEnabled());
    // Nothing else of the working copy moved; the type list starts at row 0 again.
    QCOMPARE(names(w->PrefsTemp[0]->PipeType), (QStringList{"PVC", "Steel"}));
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_Names, QStringList{"Cast&Iron"});
    QCOMPARE(w->PrefsTemp[0]->Addon, QStringLiteral("2.5"));
    QCOMPARE(w->lbPipeType->listIndex(), 0);
    // The size list shows the sizes of PVC, the type at row 0, so the size list was reloaded along
    // with the type list.
    QCOMPARE(column(w->lbPipeSize, 0), QStringList{"1"});

    // Already on row 0: the restore still makes Default current.
    clickRow(w->lbPipeCoeff, 6);
    w->lbPipeCoeff->setListIndex(0);
    w->PrefsTemp[0]->PipeCoeff_CurrentName = QStringLiteral("Cast&Iron");
    click(w->pbDefaults);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Default"));
}

void TestPrefsRestore::userTypesAndRowsSurviveEveryLoad()
{
    Fixture f;
    const PrefSets sets = factorySets();
    // Two user rows follow the six built-in ones, at rows 6 and 7.
    sets[0]->PipeCoeff_Names = QStringList{"FromFile", "Dropped"};
    sets[0]->PipeCoeff_Values = QStringList{"120", "125"};
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    // Rows changed since the opening: one deleted, one added and made current, then renamed.
    clickRow(w->lbPipeCoeff, 7);
    click(w->bbPipeCoeffDel);
    click(w->bbPipeCoeffAdd);
    clickRow(w->lbPipeCoeff, 7);
    // typeInto returns whether the edit was accepted, so a refused edit fails here rather than at
    // the later comparisons.
    QVERIFY(typeInto(w->lbPipeCoeff, 7, 0, QStringLiteral("Added")));
    leaveEditing(w->lbPipeCoeff);
    // A type added here must survive the restores below. The type list then holds only NewType.
    click(w->bbPipeTypeAdd);
    const QStringList rows = PipeClassType::builtInCoeffNames() + QStringList{"FromFile", "Added"};
    QCOMPARE(column(w->lbPipeCoeff, 0), rows);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Added"));

    // Loads after the opening: Restore Defaults on the General and the Pressurized tab.
    w->TabPanel1->setValue(0);
    click(w->pbDefaults);
    w->TabPanel1->setValue(1);
    f.services.messageAnswers = {2};
    click(w->pbDefaults);
    QCOMPARE(column(w->lbPipeCoeff, 0), rows);
    // After the restores, the value column must still show 120 for FromFile and 0 for the newly
    // added row.
    QCOMPARE(column(w->lbPipeCoeff, 1).mid(6), (QStringList{"120", "0"}));
    QCOMPARE(w->lbPipeCoeff->listIndex(), 7);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Added"));
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("0"));
    QCOMPARE(w->stCurrentCoeff->text(), QStringLiteral("Added / 0"));
    // The value cell of a user row stays editable after the reload.
    QVERIFY(w->lbPipeCoeff->cellEditable(7, 1));
    QCOMPARE(column(w->lbPipeType, 0), QStringList{"NewType"});
    // The added type must also remain the last choice in the lateral pipe class menu.
    QCOMPARE(items(w->pmPLateralPC).last(), QStringLiteral("NewType"));

    // OK saves, and the saved file is read back to confirm that the working copy was written as
    // checked above.
    click(w->pbOK);
    const auto [us, metric] = f.readFile();
    QCOMPARE(us.PipeCoeff_Names, (QStringList{"FromFile", "Added"}));
    QCOMPARE(us.PipeCoeff_CurrentName, QStringLiteral("Added"));
    QCOMPARE(names(us.PipeType), QStringList{"NewType"});
}

void TestPrefsRestore::noFileGivesBuiltInRowsWithDefaultCurrent()
{
    Fixture f;
    // No file is written, so the window starts from built-in values only.
    class Preferences* w = f.openOn(3);
    QVERIFY(w);
    QCOMPARE(column(w->lbPipeCoeff, 0), PipeClassType::builtInCoeffNames());
    QCOMPARE(w->lbPipeCoeff->listIndex(), 0);
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentName, QStringLiteral("Default"));
    QCOMPARE(w->PrefsTemp[0]->PipeCoeff_CurrentValue, QStringLiteral("150"));
    QCOMPARE(w->stCurrentCoeff->text(), QStringLiteral("Default / 150"));
    // With no file, both working sets must equal the factory sets field for field.
    QVERIFY(*w->PrefsTemp[0] == *factorySets()[0]);
    QVERIFY(*w->PrefsTemp[1] == *factorySets()[1]);
}

// QTEST_MAIN provides main, creates the application object that the widget tests need, and runs
// every private slot in order.
QTEST_MAIN(TestPrefsRestore)
#include "tst_prefsrestore.moc"
