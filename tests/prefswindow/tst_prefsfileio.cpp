// The Preferences window and its file: the working copy read at the opening
// (no file, metric flags, stored radio texts, a broken file, a directory in
// the file's place), the help tags, the General tab's handlers, and OK's
// commit and file, checked against golden files.
//
// Golden files: run with TARVOSEL_REGENERATE_GOLDEN=1 to rewrite
// tests/prefswindow/golden/*.plist, then read them before committing.
#include "prefswindowfixture.h"
#include "support/fixtures.h"

#include <QRegularExpression>
#include <QtTest>

namespace {

using namespace PrefsWindowTest;

// Returns the file's bytes, or an empty array when the file cannot be opened, so a missing file
// compares equal to an empty one.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The application's folder differs between machines.
QString withoutAppPath(QString text)
{
    // Replaces the text of each app_path element with APP. The pattern stops at a line break, so
    // it only matches an element that opens and closes on one line.
    return text.replace(QRegularExpression(QStringLiteral("<app_path>[^\n]*</app_path>")),
                        QStringLiteral("<app_path>APP</app_path>"));
}

} // namespace

class TestPrefsFileIO : public QObject {
    Q_OBJECT
private slots:
    void noFileShowsFactoryValuesAndWritesNothing();
    void metricFlagChoosesTheUnitButtons_data();
    void metricFlagChoosesTheUnitButtons();
    void storedRadioTexts_data();
    void storedRadioTexts();
    void helpTags_data();
    void helpTags();
    void generalTabStoresIntoTheUsSetOnly();
    void fileAfterOK_data();
    void fileAfterOK();
    void writtenValuesComeBackOnReopening();
    void cancelLeavesStoredSetsAndFileAlone();
    void fileNotWellFormedIsKeptAndReplaced();
    void directoryInTheFilesPlace();
    void damagedFileThatCannotBeKeptAsideGivesFactoryValues();
    void failedCommitKeepsTheWindowOpen();
    void screenshotsFilledFromAFile();
};

void TestPrefsFileIO::noFileShowsFactoryValuesAndWritesNothing()
{
    // No file is written, so the window must open on the factory sets.
    Fixture f;
    class Preferences* w = f.open();
    const PrefSets factory = factorySets();
    QVERIFY(*w->PrefsTemp[0] == *factory[0]);
    QVERIFY(*w->PrefsTemp[1] == *factory[1]);
    // After the opening, LoadFlag is set and SetupFlag is clear, and a missing file raises no
    // message or report.
    QVERIFY(w->LoadFlag);
    QVERIFY(!w->SetupFlag);
    QVERIFY(f.services.messages.isEmpty());
    QVERIFY(f.services.errorReports.isEmpty());
    // The controls show the US set.
    QCOMPARE(w->efPAddonLbl->text(), factory[0]->AddonLbl);
    QCOMPARE(w->efNPDesignFlow->text(), factory[0]->NPDesignFlow);
    QCOMPARE(w->cboPOrificeSize->currentText(), factory[0]->OrificeSizeStr);
    // The transition list must hold six entries, with the factory choice shown.
    QCOMPARE(w->pmPTransPCPreV->count(), 6);
    QCOMPARE(w->pmPTransPCPreV->currentText(), factory[0]->TransPCPreV);
    QCOMPARE(w->pmPValveModel->currentText(), factory[0]->ValveModel);
    QVERIFY(w->rbPUSMetric.at(0).isChecked());
    QCOMPARE(w->TempPipeData->PipeCoeff_Names, PipeClassType::builtInCoeffNames());
    QTest::mouseClick(w->pbCancel, Qt::LeftButton);
    // After Cancel the file is still absent: opening the window never writes one.
    QVERIFY(!QFileInfo::exists(f.file()));
}

void TestPrefsFileIO::metricFlagChoosesTheUnitButtons_data()
{
    QTest::addColumn<QString>("flag");
    QTest::addColumn<bool>("metric");
    // Only the exact text "1" counts as metric; "0", empty and "yes" all mean US.
    QTest::newRow("1") << "1" << true;
    QTest::newRow("0") << "0" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("yes") << "yes" << false;
}

void TestPrefsFileIO::metricFlagChoosesTheUnitButtons()
{
    QFETCH(QString, flag);
    QFETCH(bool, metric);
    Fixture f;
    const PrefSets sets = factorySets();
    sets[0]->MetricFlag = flag;
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QCOMPARE(w->cbMetricFlag->isChecked(), metric);
    // The general check box and all three unit button arrays follow the flag, with member 1 the
    // metric button and member 0 the US button. The stored text stays as read, so "yes" is not
    // rewritten.
    for (const ControlArray<RadioMember>* set : {&w->rbPUSMetric, &w->rbNPUSMetric, &w->rbUSMetricPipe}) {
        QCOMPARE(set->at(1).isChecked(), metric);
        QCOMPARE(set->at(0).isChecked(), !metric);
    }
    // The stored text stays as read.
    QCOMPARE(w->PrefsTemp[0]->MetricFlag, flag);
    QVERIFY(f.services.messages.isEmpty());
}

void TestPrefsFileIO::storedRadioTexts_data()
{
    QTest::addColumn<QString>("pressurized");
    QTest::addColumn<QString>("project");
    QTest::addColumn<int>("pressurizedMember");
    QTest::addColumn<int>("projectMember");
    // clang-format off
    QTest::newRow("named members") << "1" << "2" << 1 << 2;
    // Texts are read as numbers cut toward zero, so "1.9" gives 1 and "2.5" gives 2. A member that
    // does not exist, such as 2 of two pressurized buttons or 3 of three project buttons, a
    // negative number or no number at all, falls back to member 0.
    QTest::newRow("past the last member") << "2" << "3" << 0 << 0;
    QTest::newRow("negative") << "-1" << "-2" << 0 << 0;
    QTest::newRow("fraction cut off") << "1.9" << "2.5" << 1 << 2;
    QTest::newRow("no number") << "yes" << "" << 0 << 0;
    // clang-format on
}

void TestPrefsFileIO::storedRadioTexts()
{
    QFETCH(QString, pressurized);
    QFETCH(QString, project);
    QFETCH(int, pressurizedMember);
    QFETCH(int, projectMember);
    Fixture f;
    const PrefSets sets = factorySets();
    sets[0]->PressurizedFlag = pressurized;
    sets[0]->ProjectType = project;
    // A distinctive label on a later tab shows that the load went on past the radio texts.
    sets[0]->NPAddonLbl = QStringLiteral("loaded after the General tab");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QVERIFY(w->rbPressurized.at(pressurizedMember).isChecked());
    QVERIFY(w->rbProjectType.at(projectMember).isChecked());
    // The working copy keeps the raw texts, not the chosen member's index.
    QCOMPARE(w->PrefsTemp[0]->PressurizedFlag, pressurized);
    QCOMPARE(w->PrefsTemp[0]->ProjectType, project);
    // The load went on to the other tabs.
    QCOMPARE(w->efNPAddonLbl->text(), QStringLiteral("loaded after the General tab"));
    QVERIFY(f.services.errorReports.isEmpty());
}

void TestPrefsFileIO::helpTags_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("tag");
    // The unit texts are shared between the pressurized and non-pressurized button pairs, and the
    // current-coefficient text between the label and its caption.
    const QString us =
        QStringLiteral("Selecting this radio button will display the defaults for US units (feet/gallons).");
    const QString metric =
        QStringLiteral("Selecting this radio button will display the defaults for Metric units (meters/Liters).");
    const QString current = QStringLiteral(
        "This is the currently selected pipe coefficient.  This value will be used in all pipe head loss calculations.");
    const QString group = QStringLiteral(
        "You may set defaults for both Metric and US Units.  Click the radio button to switch between Metric and US Units.");
    // clang-format off
    QTest::newRow("pbDefaults") << "pbDefaults" << "This button will restore the default selections to current tab.  This will not delete any user entered pipe types, sizes, or coefficients.";
    // Each row pairs a control name from formControls with the tool tip it must carry; an empty
    // tag means none.
    QTest::newRow("pbCancel") << "pbCancel" << "This button will close the Preferences window without saving any changes that were made.";
    QTest::newRow("pbOK") << "pbOK" << "This button will close the Preferences window and save all changes.";
    QTest::newRow("cbUpdate") << "cbUpdate" << "If you check this box, Tarvosel will automatically check to see if there are any updates.  An Internet connection is required for this to work.";
    QTest::newRow("cbMetricFlag") << "cbMetricFlag" << "Checking this box change all parameters, calculations and charts to use metric units.";
    QTest::newRow("rbPressurized(0)") << "rbPressurized(0)" << "You may select whether Tarvosel comes up in pressurized or non-pressurized format.";
    // In rbPressurized and rbProjectType only member 0 carries the group's text, and the other
    // members have none.
    QTest::newRow("rbPressurized(1)") << "rbPressurized(1)" << "";
    QTest::newRow("rbProjectType(0)") << "rbProjectType(0)" << "Select which project type will be the default.";
    QTest::newRow("rbProjectType(1)") << "rbProjectType(1)" << "";
    QTest::newRow("rbProjectType(2)") << "rbProjectType(2)" << "";
    QTest::newRow("rbPUSMetric(0)") << "rbPUSMetric(0)" << us;
    QTest::newRow("rbPUSMetric(1)") << "rbPUSMetric(1)" << metric;
    QTest::newRow("rbNPUSMetric(0)") << "rbNPUSMetric(0)" << us;
    QTest::newRow("rbNPUSMetric(1)") << "rbNPUSMetric(1)" << metric;
    QTest::newRow("lbPipeType") << "lbPipeType" << "This box displays user-entered pipe types/classes.";
    QTest::newRow("bbPipeTypeAdd") << "bbPipeTypeAdd" << "Clicking this button will add a new pipe type/class to the above list.";
    QTest::newRow("bbPipeTypeDel") << "bbPipeTypeDel" << "Clicking this button will delete the selected pipe type/class from the above list.";
    QTest::newRow("lbPipeSize") << "lbPipeSize" << "This box displays user-entered pipe sizes for the selected pipe type/class from the list on the left.";
    QTest::newRow("bbPipeSizeAdd") << "bbPipeSizeAdd" << "Clicking this button will add a new pipe size to the above list.";
    QTest::newRow("bbPipeSizeDel") << "bbPipeSizeDel" << "Clicking this button will delete the selected pipe size from the above list.";
    QTest::newRow("lbPipeCoeff") << "lbPipeCoeff" << "This box displays and allows selecting various pipe coefficients.";
    QTest::newRow("bbPipeCoeffAdd") << "bbPipeCoeffAdd" << "Clicking this button will add a new pipe coefficient to the above list.";
    QTest::newRow("bbPipeCoeffDel") << "bbPipeCoeffDel" << "Clicking this button will delete the selected pipe coefficient from the above list.";
    QTest::newRow("stCurrentCoeff") << "stCurrentCoeff" << current;
    QTest::newRow("stCurrentCoefflbl") << "stCurrentCoefflbl" << current;
    QTest::newRow("rbUSMetricPipe(0)") << "rbUSMetricPipe(0)" << "Selecting this radio button will display the pipe types and sizes for US units (feet/gallons).";
    QTest::newRow("rbUSMetricPipe(1)") << "rbUSMetricPipe(1)" << "Selecting this radio button will display the pipe types and sizes for Metric units (meters/Liters).";
    // Both group boxes carry the same text.
    QTest::newRow("GroupBox3 keeps the form's") << "GroupBox3" << group;
    QTest::newRow("GroupBox4 keeps the form's") << "GroupBox4" << group;
    QTest::newRow("a field has none") << "efPAddon" << "";
    QTest::newRow("the tab panel has none") << "TabPanel1" << "";
    // clang-format on
}

void TestPrefsFileIO::helpTags()
{
    QFETCH(QString, control);
    QFETCH(QString, tag);
    Fixture f;
    class Preferences* w = f.open();
    // at() looks the name up in formControls. A name with a member index in brackets reaches a
    // single radio button.
    QCOMPARE(w->formControls().at(control).toolTip(), tag);
}

void TestPrefsFileIO::generalTabStoresIntoTheUsSetOnly()
{
    Fixture f;
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Copy of the metric working set, compared at the end to show that the General tab's clicks
    // never touch it.
    const PrefType metricBefore = *w->PrefsTemp[1];
    click(w->cbMetricFlag);
    // The metric check box writes "1" into the US set, yet the tabs' unit buttons and
    // P_US_MetricFlag stay on US.
    QCOMPARE(w->PrefsTemp[0]->MetricFlag, QStringLiteral("1"));
    // The tabs keep their sets and buttons.
    QVERIFY(w->rbPUSMetric.at(0).isChecked());
    QCOMPARE(w->P_US_MetricFlag, 0);
    click(w->cbMetricFlag);
    QCOMPARE(w->PrefsTemp[0]->MetricFlag, QStringLiteral("0"));
    // The factory value is "1": the click turns it off.
    click(w->cbUpdate);
    QCOMPARE(w->PrefsTemp[0]->Update, QStringLiteral("0"));
    click(w->cbUpdate);
    QCOMPARE(w->PrefsTemp[0]->Update, QStringLiteral("1"));
    // lookup(2) reaches the third project button, and the stored text is its index.
    click(w->rbProjectType.lookup(2));
    QCOMPARE(w->PrefsTemp[0]->ProjectType, QStringLiteral("2"));
    click(w->rbPressurized.lookup(1));
    QCOMPARE(w->PrefsTemp[0]->PressurizedFlag, QStringLiteral("1"));
    QVERIFY(*w->PrefsTemp[1] == metricBefore);
    // Nothing reaches the stored sets before OK.
    QVERIFY(*Globals::PrefValues[0] == *factorySets()[0]);
}

void TestPrefsFileIO::fileAfterOK_data()
{
    QTest::addColumn<QString>("golden");
    // Each row names a golden file under tests/prefswindow/golden.
    QTest::newRow("factory sets") << "factory";
    QTest::newRow("user classes, hostile labels, coefficient rows") << "userdata";
}

void TestPrefsFileIO::fileAfterOK()
{
    QFETCH(QString, golden);
    Fixture f;
    if (golden == QLatin1String("userdata")) {
        const PrefSets sets = factorySets();
        // The labels carry an ampersand, angle brackets, quotes, a closing tag, a non-ASCII letter
        // and a tab, so the golden file shows how the written file escapes them.
        sets[0]->AddonLbl = QStringLiteral("Filter & <pump> 'A' \"B\"");
        sets[1]->NPAddonLbl = QStringLiteral("</npaddonlbl>Ölfilter\ttab");
        sets[0]->OrificeSize = QStringLiteral("5/32");
        sets[0]->OrificeSizeStr = QStringLiteral("5/32");
        sets[0]->PipeType = {PipeType{QStringLiteral("SDR 26 & co"),
                                      {QStringLiteral("1.00"), QStringLiteral("1.50")},
                                      {QStringLiteral("1.195"), QStringLiteral("1.740")}}};
        // A metric type with no sizes or IDs.
        sets[1]->PipeType = {PipeType{QStringLiteral("PN 6"), {}, {}}};
        sets[0]->PipeCoeff_Names = {QStringLiteral("Old <iron>"), QStringLiteral("Lined")};
        sets[0]->PipeCoeff_Values = {QStringLiteral("95"), QStringLiteral("135")};
        sets[0]->PipeCoeff_CurrentName = QStringLiteral("Lined");
        sets[0]->PipeCoeff_CurrentValue = QStringLiteral("135");
        f.writeFile(*sets[0], *sets[1]);
    }
    class Preferences* w = f.open();
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QVERIFY(f.services.messages.isEmpty());
    QCOMPARE(Preferences::current(), nullptr);
    // The application path is masked before the comparison because it differs between machines.
    const QString written = withoutAppPath(QString::fromUtf8(readAll(f.file())));
    const QString goldenPath = Fixtures::sourcePath(QStringLiteral("tests/prefswindow/golden/%1.plist").arg(golden));
    // With the variable set, the golden file is first rewritten from this run, so the comparison
    // below always passes in that mode.
    if (qEnvironmentVariableIsSet("TARVOSEL_REGENERATE_GOLDEN")) {
        QFile out(goldenPath);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(written.toUtf8());
    }
    // After masking, the written text must match the golden file exactly. In both rows the stored
    // set's coefficient names are then expected to be empty, even though the userdata file carried
    // two rows.
    QCOMPARE(written, QString::fromUtf8(readAll(goldenPath)));
    // The stored sets hold the working copy; the coefficient rows stay as stored.
    QCOMPARE(Globals::PrefValues[0]->PipeCoeff_Names, QStringList());
}

void TestPrefsFileIO::writtenValuesComeBackOnReopening()
{
    Fixture f;
    const PrefSets sets = factorySets();
    // A metric type read from the file must come back through OK and a reopening.
    sets[1]->PipeType = {PipeType{QStringLiteral("PN 10"), {QStringLiteral("32")}, {QStringLiteral("28.0")}}};
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Update goes from the factory "1" to "0", the metric flag goes to "1", and project button 1
    // is chosen.
    click(w->cbUpdate);
    click(w->cbMetricFlag);
    click(w->rbProjectType.lookup(1));
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    // The first window is only deleted later, so the flush lets open() build a new one.
    flushDeletes();
    QCOMPARE(Globals::PrefValues[0]->Update, QStringLiteral("0"));
    QCOMPARE(Globals::PrefValues[0]->MetricFlag, QStringLiteral("1"));
    QCOMPARE(Globals::PrefValues[1]->PipeType, sets[1]->PipeType);
    class Preferences* again = f.open();
    QVERIFY(again != nullptr);
    QVERIFY(!again->cbUpdate->isChecked());
    QVERIFY(again->rbProjectType.at(1).isChecked());
    // The metric flag came back as "1", so the pressurized unit buttons start on member 1.
    QVERIFY(again->rbPUSMetric.at(1).isChecked());
    QCOMPARE(again->PrefsTemp[1]->PipeType, sets[1]->PipeType);
    // The metric type's name appears among the catalogue's metric names.
    QVERIFY(again->TempPipeData->MetricPipeNames.contains(QStringLiteral("PN 10")));
}

void TestPrefsFileIO::cancelLeavesStoredSetsAndFileAlone()
{
    Fixture f;
    const PrefSets sets = factorySets();
    sets[0]->Update = QStringLiteral("0");
    f.writeFile(*sets[0], *sets[1]);
    // The file's bytes are taken before opening and compared again after Cancel.
    const QByteArray before = readAll(f.file());
    const PrefType stored0 = *Globals::PrefValues[0];
    const PrefType stored1 = *Globals::PrefValues[1];
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // Two edits that Cancel must discard.
    click(w->cbUpdate);
    click(w->rbPressurized.lookup(1));
    QTest::mouseClick(w->pbCancel, Qt::LeftButton);
    flushDeletes();
    QCOMPARE(readAll(f.file()), before);
    QVERIFY(*Globals::PrefValues[0] == stored0);
    QVERIFY(*Globals::PrefValues[1] == stored1);
}

void TestPrefsFileIO::fileNotWellFormedIsKeptAndReplaced()
{
    Fixture f;
    QVERIFY(QDir().mkpath(QFileInfo(f.file()).path()));
    // The osize element is never closed before its parent closes, so the XML is not well formed.
    const QByteArray broken("<?xml version=\"1.0\"?>\n<TarvoselPrefs><Defaults_US><osize>0.2</Defaults_US>");
    {
        QFile out(f.file());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(broken);
    }
    // The stored sets carry the user's classes and coefficient rows.
    const PipeType own{QStringLiteral("SDR 35"), {QStringLiteral("4.00")}, {QStringLiteral("4.160")}};
    // A user pipe type and coefficient row in the stored sets, which the recovery must keep, and a
    // non-factory Addon, which it must not.
    Globals::PrefValues[0]->PipeType = {own};
    Globals::PrefValues[0]->PipeCoeff_Names = {QStringLiteral("Mine")};
    Globals::PrefValues[0]->PipeCoeff_Values = {QStringLiteral("125")};
    Globals::PrefValues[0]->Addon = QStringLiteral("not a factory value");
    // One queued answer for the one message the opening raises.
    f.services.messageAnswers = {1};
    class Preferences* w = f.open();
    QCOMPARE(f.services.messages.size(), 1);
    const MessageBoxRequest& m = f.services.messages.first();
    QCOMPARE(m.message, QStringLiteral("Error reading Preferences file, loading defaults."));
    QCOMPARE(m.explanation,
             QStringLiteral("Your preference file was corrupt, any user changed defaults have been lost."));
    QCOMPARE(m.actionCaption, QStringLiteral("OK"));
    QCOMPARE(m.icon, 0);
    // The message is parented to the window being opened.
    QCOMPARE(m.parent, static_cast<QObject*>(w));
    // The broken file is kept beside; a readable one stands in its place.
    QCOMPARE(readAll(f.file() + QStringLiteral(".bak")), broken);
    // The broken bytes are kept under ".bak". Parsing the file that now stands in the original's
    // place shows that the user's type and row survived.
    PrefType us;
    PrefType metric;
    PrefsFile::parseText(readAll(f.file()), us, metric);
    QCOMPARE(us.PipeType, std::vector<PipeType>{own});
    QCOMPARE(us.PipeCoeff_Names, QStringList{QStringLiteral("Mine")});
    // Factory values with the user's classes, in the stored sets and the window.
    const PrefSets factory = factorySets();
    // Addon falls back to the factory value in the stored set and in the file.
    QCOMPARE(Globals::PrefValues[0]->Addon, factory[0]->Addon);
    QCOMPARE(us.Addon, factory[0]->Addon);
    // The working copy matches the recovered stored sets exactly. The catalogue includes the
    // user's type, and the user's coefficient row comes last.
    QVERIFY(*w->PrefsTemp[0] == *Globals::PrefValues[0]);
    QVERIFY(*w->PrefsTemp[1] == *Globals::PrefValues[1]);
    QCOMPARE(w->efPAddon->text(), factory[0]->Addon);
    QVERIFY(w->TempPipeData->USPipeNames.contains(QStringLiteral("SDR 35")));
    QCOMPARE(w->TempPipeData->PipeCoeff_Names.last(), QStringLiteral("Mine"));
    QVERIFY(f.services.errorReports.isEmpty());
}

void TestPrefsFileIO::directoryInTheFilesPlace()
{
    Fixture f;
    // mkpath on the file's own path puts a directory there, which can be neither read nor written
    // as a file.
    QVERIFY(QDir().mkpath(f.file()));
    // Two answers: one for the read error at the opening and one for the write error at OK.
    f.services.messageAnswers = {1, 1};
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // It cannot be read: factory values, and the user is told.
    QCOMPARE(f.services.messages.size(), 1);
    QCOMPARE(f.services.messages[0].message, QStringLiteral("Error reading Preferences file, loading defaults."));
    QCOMPARE(f.services.messages[0].parent, static_cast<QObject*>(w));
    // Update goes from the factory "1" to "0"; the stored set is checked for it after OK.
    click(w->cbUpdate);
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCOMPARE(f.services.messages.size(), 2);
    const MessageBoxRequest& m = f.services.messages[1];
    QCOMPARE(m.message, QStringLiteral("An error occurred in section Prefs_WriteFile"));
    QVERIFY(!m.explanation.isEmpty());
    // The write error message has no parent, and the window still closes.
    QCOMPARE(m.icon, 2);
    QCOMPARE(m.parent, nullptr);
    QCOMPARE(Preferences::current(), nullptr);
    // The commit into the stored set happened even though the file was not written, and the
    // directory is still in place.
    QCOMPARE(Globals::PrefValues[0]->Update, QStringLiteral("0"));
    QVERIFY(QFileInfo(f.file()).isDir());
}

void TestPrefsFileIO::damagedFileThatCannotBeKeptAsideGivesFactoryValues()
{
    Fixture f;
    QVERIFY(QDir().mkpath(QFileInfo(f.file()).path()));
    // A broken file that closes no elements at all.
    const QByteArray broken("<TarvoselPrefs><Defaults_US><osize>0.2");
    {
        QFile out(f.file());
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(broken);
    }
    // The kept copy's name is taken by a folder that holds something.
    QVERIFY(QDir().mkpath(f.file() + QStringLiteral(".bak/keep")));
    // What the stored sets held before is lost with the file.
    Globals::PrefValues[0]->Addon = QStringLiteral("not a factory value");
    // A non-empty folder holds the ".bak" name, so the damaged file cannot be kept beside. The
    // non-factory Addon set above must not survive: this recovery carries nothing over from the
    // stored sets.
    f.services.messageAnswers = {1};
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(f.services.messages.size(), 1);
    QCOMPARE(f.services.messages[0].message, QStringLiteral("Error reading Preferences file, loading defaults."));
    // The explanation is empty here, whereas the recovery that kept a copy gave one.
    QCOMPARE(f.services.messages[0].explanation, QString());
    // The window holds and shows the factory values, as after a recovery that kept the file.
    const PrefSets factory = factorySets();
    QVERIFY(*w->PrefsTemp[0] == *factory[0]);
    QVERIFY(*w->PrefsTemp[1] == *factory[1]);
    QCOMPARE(w->efPAddon->text(), factory[0]->Addon);
    QCOMPARE(w->efPAddonLbl->text(), factory[0]->AddonLbl);
    QCOMPARE(w->efNPDesignFlow->text(), factory[0]->NPDesignFlow);
    QCOMPARE(w->cboPOrificeSize->currentText(), factory[0]->OrificeSizeStr);
    QCOMPARE(w->pmPValveModel->currentText(), factory[0]->ValveModel);
    // The damaged file stays until OK replaces it.
    QCOMPARE(readAll(f.file()), broken);
    // The damaged bytes stay on disk until OK writes the file.
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    // OK raises no further message, and the window closes.
    QCOMPARE(f.services.messages.size(), 1);
    QCOMPARE(Preferences::current(), nullptr);
    const QString golden = Fixtures::sourcePath(QStringLiteral("tests/prefswindow/golden/factory.plist"));
    // Nothing was edited, so the written file matches the factory golden file.
    QCOMPARE(withoutAppPath(QString::fromUtf8(readAll(f.file()))), QString::fromUtf8(readAll(golden)));
    QVERIFY(f.services.errorReports.isEmpty());
}

void TestPrefsFileIO::failedCommitKeepsTheWindowOpen()
{
    Fixture f;
    // The failed commit must send exactly one error report.
    f.services.expectedErrorReports = 1;
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const PrefType stored0 = *Globals::PrefValues[0];
    click(w->cbUpdate);
    // A metric type with two sizes but only one ID; the commit fails on this set.
    w->PrefsTemp[1]->PipeType = {
        PipeType{QStringLiteral("short"), {QStringLiteral("1"), QStringLiteral("2")}, {QStringLiteral("0.9")}}};
    QTest::mouseClick(w->pbOK, Qt::LeftButton);
    QCOMPARE(f.services.errorReports.size(), 1);
    // The report names the commit routine and stage 2.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("Prefs-Prefs_TempToPerm"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, 2);
    // The window stays current and visible and keeps its edit. The stored set is unchanged, and no
    // file is written.
    QCOMPARE(Preferences::current(), w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->PrefsTemp[0]->Update, QStringLiteral("0"));
    QVERIFY(*Globals::PrefValues[0] == stored0);
    QVERIFY(!QFileInfo::exists(f.file()));
}

void TestPrefsFileIO::screenshotsFilledFromAFile()
{
    // Pictures for looking at the window: set TARVOSEL_FORM_SHOTS to a folder.
    const QString folder = qEnvironmentVariable("TARVOSEL_FORM_SHOTS");
    // The test is skipped unless a folder is given.
    if (folder.isEmpty())
        QSKIP("TARVOSEL_FORM_SHOTS not set");
    Fixture f;
    // Non-factory values on the General, pressurized and non-pressurized tabs, so the pictures
    // show filled controls.
    const PrefSets sets = factorySets();
    sets[0]->Update = QStringLiteral("0");
    sets[0]->PressurizedFlag = QStringLiteral("1");
    sets[0]->ProjectType = QStringLiteral("2");
    sets[0]->PipeType = {PipeType{QStringLiteral("SDR 35"), {QStringLiteral("2.00")}, {QStringLiteral("2.10")}}};
    sets[0]->TransPCPreV = QStringLiteral("SDR 35");
    sets[0]->ValveModel = QStringLiteral("VA-4");
    sets[0]->AddonLbl = QStringLiteral("Filter & <screen>");
    sets[0]->OrificeSize = QStringLiteral("0.1875");
    sets[0]->OrificeSizeStr = QStringLiteral("3/16");
    sets[0]->NPFlowmeter = QStringLiteral("1.5");
    sets[0]->NPDesignFlow = QStringLiteral("12.5");
    f.writeFile(*sets[0], *sets[1]);
    class Preferences* w = f.open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList tabs{"general", "pressurized", "nonpressurized"};
    for (int t = 0; t < 3; ++t) {
        w->TabPanel1->setValue(t);
        // A short wait lets the tab switch repaint before the grab.
        QTest::qWait(50);
        // One PNG per tab, named after the tab.
        QVERIFY(w->grab().save(QStringLiteral("%1/prefs-filled-%2.png").arg(folder, tabs[t])));
    }
}

QTEST_MAIN(TestPrefsFileIO)
#include "tst_prefsfileio.moc"
