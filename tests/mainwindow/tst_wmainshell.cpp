// The main window's shell: the start-up order over a preferences folder of
// the test's own, the tab timer, closing with and without unsaved changes,
// the menu commands, the Start tab's system type, names, title and recent
// projects, and where the news view's links go.
#include "engine/core/errorreporting.h"
#include "engine/core/installedfiles.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/prefs/prefdefaults.h"
#include "engine/prefs/prefsfile.h"
#include "engine/project/projectfile.h"
#include "engine/project/recents.h"
#include "shellfixture.h"
#include "support/fixtures.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "support/scriptedwindowservices.h"
#include "support/treeclicks.h"
#include "ui/app/mainwindowaccess.h"
#include "ui/form/newsbrowser.h"
#include "ui/mainwindow/newslinks.h"
#include "ui/mainwindow/wmain.h"
#include "ui/printing/printer.h"
#include "ui/shell/menubars.h"
#include "ui/shell/whelp.h"
#include "ui/shell/windowstate.h"
#include "ui/shell/wsplash.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using namespace ShellFixture;

// Qt Test runs each private slot below as a test; a slot ending in _data fills the rows for the
// slot of the same name, which then runs once per row and reads its columns with QFETCH.
class TestWMainShell : public QObject {
    Q_OBJECT
private slots:
    void startUpFollowsTheStoredPreferences_data();
    void startUpFollowsTheStoredPreferences();
    void startUpWithoutCatalogueStillCompletes();
    void loadScopeRestoresTheOuterFlag();
    void tabTimerChoosesTheTab_data();
    void tabTimerChoosesTheTab();
    void tabTimerArmedTwiceFiresOnce();
    void closeAsksAboutUnsavedChanges_data();
    void closeAsksAboutUnsavedChanges();
    void menuCommandsCallTheirOperation();
    void menuCommandFailureIsReportedUnderItsName();
    void pumpCurveCommandsFollowTheChosenPumps();
    void titleFollowsTheProjectNames_data();
    void titleFollowsTheProjectNames();
    void nameLostToAnotherWindowStoresNothing();
    void projectTypeStoresItsIndex();
    void openingAProjectShowsItsOwnSystemType_data();
    void openingAProjectShowsItsOwnSystemType();
    void failedOpenChangesNothingAndStillAsksOnClose();
    void userSwitchOfSystemType_data();
    void userSwitchOfSystemType();
    void recentsOpenDeleteAndMissingFiles();
    void doubleClickOffTheRowsSaysTheFileIsMissing_data();
    void doubleClickOffTheRowsSaysTheFileIsMissing();
    void choosingPumpsIsSavedWork_data();
    void choosingPumpsIsSavedWork();
    void helpWindowOpensCentredOverTheMainWindow();
    void newsLinkDecisions_data();
    void newsLinkDecisions();
    void newsPageLoadsAndLogoReloadsIt();
    void newsWithoutAConnectionSaysSoInAShortText();
    void networkFetcherReadsALocalServer();
};

// Only the corrupt row expects a message. The rows without readable stored preferences expect US
// and pressurized, which is what the defaults must give, so a change to the factory defaults
// breaks these rows.
void TestWMainShell::startUpFollowsTheStoredPreferences_data()
{
    QTest::addColumn<int>("prefs");
    QTest::addColumn<bool>("metric");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("message");
    QTest::newRow("no file: factory defaults") << int(PrefsState::Missing) << false << true << QString();
    QTest::newRow("stored US pressurized") << int(PrefsState::Stored) << false << true << QString();
    QTest::newRow("stored metric non-pressurized") << int(PrefsState::Stored) << true << false << QString();
    QTest::newRow("corrupt file") << int(PrefsState::Corrupt) << false << true
                                  << QStringLiteral("Error reading Preferences file, loading defaults.");
}

void TestWMainShell::startUpFollowsTheStoredPreferences()
{
    QFETCH(int, prefs);
    QFETCH(bool, metric);
    QFETCH(bool, pressurized);
    QFETCH(QString, message);
    // The pair after the state gives the metric and pressurized flags that the fixture stores. The
    // Missing and Corrupt rows pass the same values they expect, so those rows check the defaults
    // and not what was passed.
    Shell s(PrefsState(prefs), {metric, pressurized});
    wMain& w = *s.w;

    // An empty message column means no message may be shown at all, and the corrupt row expects
    // exactly one message, which is not a warning added to other messages.
    QCOMPARE(s.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(Globals::MetricFlag, metric ? 1 : 0);
    QCOMPARE(w.PressurizedFlag, pressurized);
    // The radio group holds the pressurized button at index 0 and the non-pressurized one at 1, so
    // exactly one of them is checked.
    QVERIFY(w.rbPressurized.at(pressurized ? 0 : 1).isChecked());
    QVERIFY(!w.rbPressurized.at(pressurized ? 1 : 0).isChecked());
    // The layout follows the system type: the design flow is a non-pressurized input.
    QCOMPARE(!w.efDesignFlowRate->isHidden(), !pressurized);
    // The lateral length field is the reverse of the design flow field: it shows only for
    // pressurized systems.
    QCOMPARE(!w.efLateralLength->isHidden(), pressurized);
    // The stored defaults are in the record: the transport line's length.
    const PrefType& set = *Globals::PrefValues[metric ? 1 : 0];
    QCOMPARE(Globals::SysVal->TransLengthPreV, float(Num::parse(pressurized ? set.TransLenPreV : set.NPTransLenPreV)));
    // The pipe popups are filled for the units and show the record's class and size.
    QVERIFY(w.pmTransPCPreV->count() >= 6);
    QCOMPARE(w.pmTransPCPreV->currentText(), Globals::SysVal->TransPCPreV);
    QCOMPARE(w.pmTransSizePreV->currentText(), Globals::SysVal->TransSizePreV);
    QVERIFY(!Globals::SysVal->TransPCPreV.isEmpty());
    // Name, path and title all start as the untitled name, which makes nothing to save.
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    QCOMPARE(Globals::OpenSaveFilePath, Untitled);
    QCOMPARE(w.windowTitle(), Untitled);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QVERIFY(Globals::myPrinter);
    QVERIFY(!Globals::PumpData.empty());
    QVERIFY(ErrorReportingProperties::ErrorReport_Module.isEmpty());
    // The file is written back at once, readable, and a corrupt one is kept beside.
    QFile written(s.locations.currentFile());
    QVERIFY(written.open(QIODevice::ReadOnly));
    PrefType us, met;
    PrefsFile::parseText(written.readAll(), us, met);
    QCOMPARE(us.MetricFlag, metric ? QStringLiteral("1") : QStringLiteral("0"));
    // A ".bak" copy appears only in the corrupt row; missing and good files leave none.
    QCOMPARE(QFileInfo::exists(s.locations.currentFile() + QStringLiteral(".bak")), prefs == int(PrefsState::Corrupt));
    // The Help menu has its help items behind About.
    QVERIFY(MB_Main::instance()->menu(QStringLiteral("HelpMenu"))->actions().size() >= 1);
    QCOMPARE(MB_Main::instance()->objectName(), QStringLiteral("MB_Main"));
    // One tab timer, a second away; it shows the Start tab.
    QCOMPARE(s.windows.timers.size(), 1);
    QCOMPARE(s.windows.timers[0].ms, 1000);
    w.tabMain->setValue(1);
    QCOMPARE(s.windows.fireTimers(), 1);
    QCOMPARE(w.tabMain->value(), 0);
}

void TestWMainShell::startUpWithoutCatalogueStillCompletes()
{
    // The third argument starts the shell without the pump catalogue. The single message must name
    // the catalogue file, and the rest of start-up (printer, untitled name, the tab timer) still
    // happens.
    Shell s(PrefsState::Missing, {}, false);
    QCOMPARE(s.ui.messages.size(), 1);
    QVERIFY(s.ui.messages[0].message.contains(QStringLiteral("PumpData.xml")));
    QVERIFY(Globals::PumpData.empty());
    QVERIFY(Globals::myPrinter);
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    s.windows.fireTimers();
    QCOMPARE(s.w->tabMain->value(), 0);
}

// LoadingScope sets LoadFlag and, when it ends, puts back the value it found, so the scopes can
// nest.
void TestWMainShell::loadScopeRestoresTheOuterFlag()
{
    Shell s;
    wMain& w = *s.w;
    QVERIFY(!w.LoadFlag);
    {
        const wMain::LoadingScope outer(w);
        {
            const wMain::LoadingScope inner(w);
            QVERIFY(w.LoadFlag);
        }
        // A scope that wrote false on exit would clear the flag while the outer fill is still
        // running.
        QVERIFY(w.LoadFlag); // the inner fill did not end the outer one
    }
    QVERIFY(!w.LoadFlag);
    // A throw out of the scope still runs its destructor during unwinding, so a failed fill cannot
    // leave LoadFlag stuck at true.
    try {
        const wMain::LoadingScope failing(w);
        throw RuntimeException(QStringLiteral("fill failed"));
    } catch (const RuntimeException&) {
    }
    QVERIFY(!w.LoadFlag);
}

// Tabs are 0 Start, 1 Parameters and 2 Chart. An untitled or empty file name always gives Start. A
// titled file gives Chart when CurveList has pumps and Parameters when it is empty; for example
// "a.qzi" with "P1,P2" gives 2.
void TestWMainShell::tabTimerChoosesTheTab_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("curves");
    QTest::addColumn<int>("tab");
    QTest::newRow("untitled") << Untitled << QString() << 0;
    QTest::newRow("untitled with pumps: still Start") << Untitled << QStringLiteral("P1") << 0;
    QTest::newRow("no name at all counts as untitled") << QString() << QStringLiteral("P1") << 0;
    QTest::newRow("titled with pumps: Chart") << QStringLiteral("a.qzi") << QStringLiteral("P1,P2") << 2;
    QTest::newRow("titled without pumps: Parameters") << QStringLiteral("a.qzi") << QString() << 1;
}

void TestWMainShell::tabTimerChoosesTheTab()
{
    QFETCH(QString, fileName);
    QFETCH(QString, curves);
    QFETCH(int, tab);
    Shell s;
    // The start-up timer is fired first so that only the arming under test is counted next.
    s.windows.fireTimers();
    Globals::OpenSaveFileName = fileName;
    s.w->CurveList = curves;
    // Starting on a different tab from the expected one keeps a timer that does nothing from
    // passing.
    s.w->tabMain->setValue(tab == 0 ? 1 : 0);
    s.w->armTabTimer();
    QCOMPARE(s.windows.fireTimers(), 1);
    QCOMPARE(s.w->tabMain->value(), tab);
}

void TestWMainShell::tabTimerArmedTwiceFiresOnce()
{
    Shell s;
    // The start-up timer has not fired yet, so this arming overlaps it.
    s.w->armTabTimer(); // armed again before the start-up arming fired
    int runs = 0;
    s.w->tabMain->setValue(2);
    // The counter is connected after the tab is set to 2, so only changes made by the timer are
    // counted; one run means the two armings ran as one.
    connect(s.w->tabMain, &TabPanel::valueChanged, [&runs] { ++runs; });
    s.windows.fireTimers();
    QCOMPARE(s.w->tabMain->value(), 0);
    QCOMPARE(runs, 1);
}

void TestWMainShell::closeAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<bool>("unsaved");
    // The answers column scripts the message boxes: 0 Cancel, 1 Save, 2 Don't Save. An empty name
    // in saveAs scripts a cancelled save dialog.
    QTest::addColumn<QString>("failure"); // "report": the error report was shown; "message": a failed open only
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<QStringList>("saveAs");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("closes");
    // clang-format off
    QTest::newRow("nothing unsaved") << false << QString() << QList<int>{} << QStringList{} << false << true;
    QTest::newRow("Cancel keeps it open") << true << QString() << QList<int>{0} << QStringList{} << true << false;
    QTest::newRow("Don't Save closes") << true << QString() << QList<int>{2} << QStringList{} << true << true;
    QTest::newRow("Save, dialog cancelled, stays") << true << QString() << QList<int>{1} << QStringList{QString()} << true << false;
    QTest::newRow("Save, written, closes") << true << QString() << QList<int>{1} << QStringList{QStringLiteral("saved.qzi")} << true << true;
    QTest::newRow("after an error report: no question") << true << QStringLiteral("report") << QList<int>{} << QStringList{} << false << true;
    QTest::newRow("after a failed open's message: still asked") << true << QStringLiteral("message") << QList<int>{0} << QStringList{} << true << false;
    // clang-format on
}

void TestWMainShell::closeAsksAboutUnsavedChanges()
{
    QFETCH(bool, unsaved);
    QFETCH(QString, failure);
    QFETCH(QList<int>, answers);
    QFETCH(QStringList, saveAs);
    QFETCH(bool, asked);
    QFETCH(bool, closes);
    Shell s;
    s.w->show();
    // Throwing inside guarded produces an error report. expectedErrorReports tells the fixture
    // that this one report is wanted and not a test failure.
    if (failure == QLatin1String("report")) {
        s.ui.expectedErrorReports = 1;
        ErrorReportingProperties::guarded(QStringLiteral("Test"),
                                          [](std::int64_t&) { throw RuntimeException(QStringLiteral("x")); });
    }
    // Opening a path that does not exist fails with a message only, and the scripted 0 dismisses
    // it.
    if (failure == QLatin1String("message")) {
        s.ui.messageAnswers = {0};
        s.w->File_Open(s.dir.filePath(QStringLiteral("nowhere.qzi")));
    }
    // Both kinds of failure leave ErrorReport_Err set, so the close code cannot use it alone to
    // tell a shown report from a failed open, and the "message" row must still be asked.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Err != nullptr, !failure.isEmpty());
    // Messages from the set-up are dropped so that the first message counted is the close
    // question.
    s.ui.messages.clear();
    Globals::WeNeedToSaveFlag = unsaved;
    s.ui.messageAnswers = answers;
    for (const QString& name : saveAs)
        s.ui.saveAnswers << (name.isEmpty() ? QString() : s.dir.filePath(name));

    // close() returns whether the close event was accepted; a Cancel, or Save with the dialog
    // cancelled, keeps the window open.
    QCOMPARE(s.w->close(), closes);
    QCOMPARE(!s.ui.messages.isEmpty(), asked);
    if (asked) {
        // The question names "Untitled.qzi" because no file has been opened or saved.
        QCOMPARE(s.ui.messages[0].message, QStringLiteral("Do you want to save the changes to \"Untitled.qzi\"?"));
        QCOMPARE(s.ui.messages[0].explanation, QStringLiteral("Any unsaved changes will be lost."));
        QCOMPARE(s.ui.messages[0].alternateCaption, QStringLiteral("Don't Save"));
    }
    // A quit request follows only when the window really closes.
    QCOMPARE(s.ui.quitCalls, closes ? 1 : 0);
    // A Save that was given a name must have written the file before the window closed.
    for (const QString& name : saveAs) {
        if (!name.isEmpty())
            QVERIFY(QFileInfo::exists(s.dir.filePath(name)));
    }
}

void TestWMainShell::menuCommandsCallTheirOperation()
{
    Shell s;
    wMain& w = *s.w;
    // Open and Save return true whatever the dialogs answer, and report nothing.
    Globals::WeNeedToSaveFlag = true;
    // Two Cancels are scripted because each of the two opens below asks again while the flag is
    // still set.
    s.ui.messageAnswers = {0, 0}; // Cancel the unsaved-changes question, twice
    QVERIFY(w._FileOpen_Action());
    // Cancelling the question stops the open before any file dialog is asked for.
    QCOMPARE(s.ui.openRequests.size(), 0);
    QVERIFY(w._FileOpen_Action() == true && s.ui.openRequests.size() == 0); // asked again, cancelled again
    Globals::WeNeedToSaveFlag = false;
    QVERIFY(w._FileOpen_Action());
    // No path is scripted, so the open dialog returns nothing and the name stays untitled.
    QCOMPARE(s.ui.openRequests.size(), 1); // dialog cancelled: nothing opened
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    QVERIFY(w._FileSave_Action());
    QVERIFY(w._FileSaveAs_Action());
    // Save on an untitled project also goes through the dialog, so Save and Save As ask for one
    // each. The first dialog offers the untitled name.
    QCOMPARE(s.ui.saveRequests.size(), 2);
    QCOMPARE(QFileInfo(s.ui.saveRequests[0].initialPath).fileName(), Untitled);
    // New after an edit asks first, then starts again from the stored defaults.
    Globals::SysVal->ProjectName = QStringLiteral("Edited");
    Globals::WeNeedToSaveFlag = true;
    w.tabMain->setValue(2);
    // Answer 2 is Don't Save: the edit is thrown away and New starts from the defaults on the
    // Start tab with nothing to save.
    s.ui.messageAnswers = {2};
    QVERIFY(w._FileNew_Action());
    QVERIFY(Globals::SysVal->ProjectName.isEmpty());
    QCOMPARE(w.tabMain->value(), 0);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    // Page Setup shows the dialog on the printer the start-up made.
    s.windows.pageSetupAnswers = {true};
    // The item is triggered by its name on the bar, the same path a menu click takes.
    MB_Main::instance()->item(QStringLiteral("FilePageSetup"))->trigger();
    QCOMPARE(s.windows.pageSetupCalls, 1);
    // About shows the splash within the main window, kept open.
    QVERIFY(!w._TarvoselAbout_Action());
    QVERIFY(wSplash::existing());
    QVERIFY(!wSplash::existing()->tmrSplash.Enabled);
    QVERIFY(!w._TarvoselAbout_Action());
    // A second About reuses the open splash: exactly one top-level widget is that splash.
    QCOMPARE(QApplication::topLevelWidgets().count(wSplash::existing()), 1);
    QVERIFY(s.ui.errorReports.isEmpty());
    // Every command is bound on the bar by its item name.
    for (const QString& name : mainWindowCommandNames())
        QVERIFY2(MB_Main::instance()->isBound(name), qPrintable(name));
}

void TestWMainShell::menuCommandFailureIsReportedUnderItsName()
{
    Shell s;
    s.windows.pageSetupAnswers = {true};
    // The page setup dialog is made to throw, so the command's failure goes to the error report.
    s.windows.onPageSetupDialog = [](QPrinter&) { throw RuntimeException(QStringLiteral("no printer")); };
    s.ui.expectedErrorReports = 1;
    MB_Main::instance()->item(QStringLiteral("FilePageSetup"))->trigger();
    QCOMPARE(s.ui.errorReports.size(), 1);
    // The report's module is "MH-" followed by the item's name, and its spot is 0.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("MH-FilePageSetup"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, 0);
}

void TestWMainShell::pumpCurveCommandsFollowTheChosenPumps()
{
    Shell s;
    NamedMenuBar* bar = MB_Main::instance();
    // updateEnabling recomputes the items from the current state. With no pumps chosen, only the
    // pump curve items are off and plain printing stays on.
    bar->updateEnabling();
    QVERIFY(!bar->item(QStringLiteral("FilePrintPumpCurve"))->isEnabled());
    QVERIFY(!bar->item(QStringLiteral("ExportPumpCurve"))->isEnabled());
    QVERIFY(bar->item(QStringLiteral("FilePrint"))->isEnabled());
    s.w->CurveList = QStringLiteral("P1");
    // Setting CurveList does not enable the items by itself; they change only after updateEnabling
    // runs again.
    bar->updateEnabling();
    QVERIFY(bar->item(QStringLiteral("FilePrintPumpCurve"))->isEnabled());
    QVERIFY(bar->item(QStringLiteral("ExportPumpCurve"))->isEnabled());
}

void TestWMainShell::titleFollowsTheProjectNames_data()
{
    QTest::addColumn<QString>("line1");
    QTest::addColumn<QString>("line2");
    QTest::addColumn<QString>("title");
    // clang-format off
    QTest::newRow("both lines") << "A" << "B" << "Untitled.qzi  -  A/B";
    QTest::newRow("line 1 only") << "A" << "" << "Untitled.qzi  -  A";
    QTest::newRow("line 2 only") << "" << "B" << "Untitled.qzi  -  B";
    QTest::newRow("neither") << "" << "" << "Untitled.qzi";
    QTest::newRow("blanks are kept") << " A " << "" << "Untitled.qzi  -   A ";
    // Markup and entities are shown as typed, not rendered, and the quotes stay in.
    QTest::newRow("markup is text") << "<b>&amp;" << "\"x\"" << "Untitled.qzi  -  <b>&amp;/\"x\"";
    // clang-format on
}

void TestWMainShell::titleFollowsTheProjectNames()
{
    QFETCH(QString, line1);
    QFETCH(QString, line2);
    QFETCH(QString, title);
    Shell s;
    s.w->show();
    // Typing "x" first makes every row a real edit, even the "neither" row whose first line ends
    // up empty, so the save flag must be set in all rows.
    typeInto(s.w->efProjectName1, QStringLiteral("x"));
    typeInto(s.w->efProjectName1, line1);
    typeInto(s.w->efProjectName2, line2);
    // The last text typed replaces the "x" in the record.
    QCOMPARE(Globals::SysVal->ProjectName, line1);
    QCOMPARE(Globals::SysVal->ProjectName2, line2);
    QCOMPARE(s.w->windowTitle(), title);
    QVERIFY(Globals::WeNeedToSaveFlag);
}

void TestWMainShell::nameLostToAnotherWindowStoresNothing()
{
    Shell s;
    s.w->show();
    // Text set by the program differs from the record until the user leaves the field.
    s.w->efProjectName1->setText(QStringLiteral("Set by code"));
    // Losing focus to another window or to a popup menu does not store the field's text.
    QFocusEvent toDialog(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(s.w->efProjectName1, &toDialog);
    QFocusEvent toMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(s.w->efProjectName1, &toMenu);
    QVERIFY(Globals::SysVal->ProjectName.isEmpty());
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QFocusEvent byTab(QEvent::FocusOut, Qt::TabFocusReason);
    {
        // A focus change by Tab stores the text and sets the save flag even inside a loading
        // scope, unlike the type buttons below.
        const wMain::LoadingScope loading(*s.w); // leaving the field counts even while loading
        QApplication::sendEvent(s.w->efProjectName1, &byTab);
    }
    QCOMPARE(Globals::SysVal->ProjectName, QStringLiteral("Set by code"));
    QVERIFY(Globals::WeNeedToSaveFlag);
}

void TestWMainShell::projectTypeStoresItsIndex()
{
    Shell s;
    s.w->show();
    const QString title = s.w->windowTitle();
    {
        const wMain::LoadingScope loading(*s.w);
        // A click made while loading changes neither the stored type nor the save flag; the type
        // stays at 0.
        s.w->rbProjectType.at(2).click();
    }
    QCOMPARE(Globals::SysVal->ProjectType, 0);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    // A user click stores the button's index as the type and marks unsaved work. The title does
    // not include the type, so it stays the same.
    s.w->rbProjectType.at(1).click();
    QCOMPARE(Globals::SysVal->ProjectType, 1);
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(s.w->windowTitle(), title);
}

void TestWMainShell::openingAProjectShowsItsOwnSystemType_data()
{
    QTest::addColumn<bool>("storedPressurized");
    QTest::addColumn<bool>("unsavedBefore");
    QTest::addColumn<bool>("filePressurized");
    QTest::addColumn<bool>("fileMetric");
    // Three nested pairs and a US or metric variant give 16 rows, named for example "stored P,
    // clean, opens NP metric".
    for (bool stored : {true, false}) {
        for (bool unsaved : {false, true}) {
            for (bool file : {true, false}) {
                const QByteArray name = QByteArray(stored ? "stored P" : "stored NP") +
                                        (unsaved ? ", edited" : ", clean") + (file ? ", opens P" : ", opens NP");
                QTest::newRow(name + " US") << stored << unsaved << file << false;
                QTest::newRow(name + " metric") << stored << unsaved << file << true;
            }
        }
    }
}

void TestWMainShell::openingAProjectShowsItsOwnSystemType()
{
    QFETCH(bool, storedPressurized);
    QFETCH(bool, unsavedBefore);
    QFETCH(bool, filePressurized);
    QFETCH(bool, fileMetric);
    // The stored preferences are always US here, so a metric file must switch the units itself.
    Shell s(PrefsState::Stored, {false, storedPressurized});
    wMain& w = *s.w;
    // The start-up timer is fired now so that the count later measures only the arming done by the
    // open.
    s.windows.fireTimers();
    SystemType values = filePressurized ? (fileMetric ? Samples::metricPressurized() : Samples::usPressurized())
                                        : (fileMetric ? Samples::metricNonPressurized() : Samples::usNonPressurized());
    // A value that no default holds shows that the record was loaded from the file and not rebuilt
    // from the preferences.
    values.TransLengthPreV = 123.5f; // no default holds it
    values.ProjectName = QStringLiteral("Job");
    // The project is written with its own system type, units and the one pump "P1".
    const QString path = s.writeProject(QStringLiteral("job.qzi"), values, filePressurized,
                                        fileMetric ? Units::Metric : Units::US, QStringLiteral("P1"));
    if (unsavedBefore) {
        Globals::WeNeedToSaveFlag = true;
        // Answer 2 is Don't Save, which lets the open go ahead after the unsaved-changes question.
        s.ui.messageAnswers = {2}; // Don't Save
    }
    w.File_Open(path);
    // The question is the only message, and it comes only when there was unsaved work.
    QCOMPARE(s.ui.messages.size(), unsavedBefore ? 1 : 0);
    QCOMPARE(w.PressurizedFlag, filePressurized);
    QVERIFY(w.rbPressurized.at(filePressurized ? 0 : 1).isChecked());
    QCOMPARE(!w.efDesignFlowRate->isHidden(), !filePressurized);
    QCOMPARE(Globals::MetricFlag, fileMetric ? 1 : 0);
    // The file's own values, never the stored defaults.
    QCOMPARE(Globals::SysVal->TransLengthPreV, 123.5f);
    QCOMPARE(Globals::SysVal->DesignFlow, values.DesignFlow);
    QCOMPARE(Globals::SysVal->LateralLength, values.LateralLength);
    QCOMPARE(w.efProjectName1->text(), QStringLiteral("Job"));
    QCOMPARE(w.CurveList, QStringLiteral("P1"));
    QVERIFY(!Globals::WeNeedToSaveFlag);
    // The open must leave loading mode when it ends, or later user edits would be ignored.
    QVERIFY(!w.LoadFlag);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("job.qzi"));
    QCOMPARE(w.windowTitle(), QStringLiteral("job.qzi  -  Job"));
    // The recents list stores the absolute path first, and the list's top row shows the file name.
    QCOMPARE(w.Recents.front().Path, QFileInfo(path).absoluteFilePath());
    QCOMPARE(w.lbRecents->topLevelItem(0)->text(0), QStringLiteral("job.qzi"));
    // The tab timer was armed again and shows the chart of the chosen pump.
    QCOMPARE(s.windows.fireTimers(), 1);
    // A titled file with a pump gives the Chart tab, index 2.
    QCOMPARE(w.tabMain->value(), 2);
}

void TestWMainShell::failedOpenChangesNothingAndStillAsksOnClose()
{
    Shell s;
    wMain& w = *s.w;
    const QString path = s.dir.filePath(QStringLiteral("broken.qzi"));
    QFile broken(path);
    QVERIFY(broken.open(QIODevice::WriteOnly));
    // The file is XML that the open rejects, as the unchanged record and the single message below
    // show.
    broken.write("<?xml version=\"1.0\"?>\n<Tarvosel>\n\t<projecttype>7</projecttype>\n</Tarvosel>\n");
    broken.close();
    const SystemType before = *Globals::SysVal;
    s.ui.messageAnswers = {0};
    w.File_Open(path);
    // The whole record is compared, so a partial load before the failure would break this check.
    QCOMPARE(*Globals::SysVal, before);
    QCOMPARE(Globals::OpenSaveFileName, Untitled);
    QCOMPARE(s.ui.messages.size(), 1);
    // The failure is a message, not an error report, and it arms no new tab timer.
    QVERIFY(s.ui.errorReports.isEmpty());
    QCOMPARE(s.windows.timers.size(), 1); // only the start-up arming
    // An edit after the failed open is not lost on closing.
    Globals::WeNeedToSaveFlag = true;
    s.ui.messages.clear();
    s.ui.messageAnswers = {0};
    // Cancelling the question keeps the window open, so the failed open did not clear the unsaved
    // state.
    QVERIFY(!w.close());
    QCOMPARE(s.ui.messages.size(), 1);
}

void TestWMainShell::userSwitchOfSystemType_data()
{
    QTest::addColumn<bool>("unsaved");
    // The fixture's default preferences are US, which is why the US record PrefValues[0] holds the
    // expected default.
    QTest::newRow("nothing unsaved: the stored defaults") << false;
    QTest::newRow("unsaved: the inputs stay") << true;
}

void TestWMainShell::userSwitchOfSystemType()
{
    QFETCH(bool, unsaved);
    Shell s;
    wMain& w = *s.w;
    w.show();
    Globals::SysVal->TransLengthPreV = 77;
    Globals::WeNeedToSaveFlag = unsaved;
    // Index 1 is non-pressurized. Switching by itself never sets the save flag; it keeps whatever
    // was there.
    w.rbPressurized.at(1).click();
    QVERIFY(!w.PressurizedFlag);
    QVERIFY(!w.efDesignFlowRate->isHidden());
    QCOMPARE(Globals::WeNeedToSaveFlag, unsaved);
    const float npDefault = float(Num::parse(Globals::PrefValues[0]->NPTransLenPreV));
    // With nothing unsaved, the switch reloads the non-pressurized default and overwrites 77; with
    // unsaved work, the typed value stays.
    QCOMPARE(Globals::SysVal->TransLengthPreV, unsaved ? 77.0f : npDefault);
    w.rbPressurized.at(0).click();
    QVERIFY(w.PressurizedFlag);
    QVERIFY(w.efDesignFlowRate->isHidden());
}

void TestWMainShell::recentsOpenDeleteAndMissingFiles()
{
    Shell s;
    const QString a = s.writeProject(QStringLiteral("a.qzi"), Samples::usPressurized(), true, Units::US);
    const QString b = s.writeProject(QStringLiteral("b.qzi"), Samples::usPressurized(), true, Units::US);
    const QString c = s.writeProject(QStringLiteral("c.qzi"), Samples::usNonPressurized(), false, Units::US);
    std::vector<RecentType> entries;
    // Three entries are stored in the order c, b, a and then loaded into the list.
    for (const QString& p : {c, b, a})
        Project::addRecent(entries, p, QStringLiteral("d"));
    QVERIFY(Project::writeRecentsFile(s.w->recentsFile(), entries));
    wMain& w = *s.w;
    w.show();
    w.Recents_LoadList();
    QCOMPARE(w.lbRecents->topLevelItemCount(), 3);
    // Open stays disabled until a row is chosen.
    QVERIFY(!w.pbOpen->isEnabled());

    // Rows shown in another order still name their own entry.
    QTreeWidgetItem* moved = w.lbRecents->takeTopLevelItem(0);
    w.lbRecents->addTopLevelItem(moved);
    QTreeWidgetItem* rowB = rowShowing(w.lbRecents, QStringLiteral("b.qzi"));
    w.lbRecents->setCurrentItem(rowB);
    QVERIFY(w.pbOpen->isEnabled());
    w.lbRecents->setFocus();
    QTest::keyClick(w.lbRecents, Qt::Key_Backspace);
    // Backspace removes the entry from memory and rewrites the recents file, so both counts drop
    // to 2.
    QCOMPARE(w.Recents.size(), std::size_t(2));
    QVERIFY(!rowShowing(w.lbRecents, QStringLiteral("b.qzi")));
    QCOMPARE(Project::loadRecentsFile(w.recentsFile()).size(), std::size_t(2));
    // Backspace with nothing chosen, and other keys, remove nothing.
    QTest::keyClick(w.lbRecents, Qt::Key_Backspace);
    QTest::keyClick(w.lbRecents, Qt::Key_Delete);
    QCOMPARE(w.Recents.size(), std::size_t(2));

    // A moved file: "File Missing"; Cancel leaves the list; Browse asks for the file.
    QVERIFY(QFile::rename(c, c + QStringLiteral(".moved")));
    w.lbRecents->setCurrentItem(rowShowing(w.lbRecents, QStringLiteral("c.qzi")));
    // Cancel (0) leaves the list alone; Browse (1) asks for a file, and the unanswered dialog
    // opens nothing.
    s.ui.messageAnswers = {0};
    QTest::mouseClick(w.pbOpen, Qt::LeftButton);
    QCOMPARE(s.ui.messages.last().message, QStringLiteral("File Missing"));
    QCOMPARE(s.ui.messages.last().actionCaption, QStringLiteral("Browse..."));
    QCOMPARE(w.Recents.size(), std::size_t(2));
    s.ui.messageAnswers = {1};
    QTest::mouseClick(w.pbOpen, Qt::LeftButton);
    QCOMPARE(s.ui.openRequests.size(), 1);
    QCOMPARE(Globals::OpenSaveFileName, Untitled);

    // Opening an entry whose file is there puts it first.
    w.lbRecents->setCurrentItem(rowShowing(w.lbRecents, QStringLiteral("a.qzi")));
    // An entry whose file exists opens directly and moves to the top after the list is refilled.
    QTest::mouseClick(w.pbOpen, Qt::LeftButton);
    QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("a.qzi"));
    QCOMPARE(w.lbRecents->topLevelItem(0)->text(0), QStringLiteral("a.qzi"));
    QVERIFY(!w.pbOpen->isEnabled()); // the refill chose nothing

    // A double click with no row chosen reloads the list (the moved file goes) and says so.
    const int messages = s.ui.messages.size();
    // Event arguments without a row stand for a double click off the rows. The list is reloaded,
    // dropping the moved c (two entries become one), and "File Missing" is shown.
    FormEventArgs none(w.lbRecents);
    s.ui.messageAnswers = {0};
    w.lbRecents_DoubleClick(none);
    QCOMPARE(s.ui.messages.size(), messages + 1);
    QCOMPARE(s.ui.messages.last().message, QStringLiteral("File Missing"));
    QCOMPARE(w.Recents.size(), std::size_t(1));
    // Sorting stays off, so the rows keep the order of Recents.
    QVERIFY(!w.lbRecents->isSortingEnabled());
}

void TestWMainShell::doubleClickOffTheRowsSaysTheFileIsMissing_data()
{
    QTest::addColumn<int>("entries");
    // The rows cover a double click in an empty list, one below the last row while a row is
    // chosen, and one on the first row.
    QTest::addColumn<QString>("where"); // "row": on the first row; "below": under the last row, the first chosen
    QTest::addColumn<bool>("missing");
    // clang-format off
    QTest::newRow("in the empty list") << 0 << "below" << true;
    QTest::newRow("below the last row, a row chosen") << 2 << "below" << true;
    QTest::newRow("on a row: opens it, once") << 2 << "row" << false;
    // clang-format on
}

void TestWMainShell::doubleClickOffTheRowsSaysTheFileIsMissing()
{
    QFETCH(int, entries);
    QFETCH(QString, where);
    QFETCH(bool, missing);
    Shell s;
    std::vector<RecentType> stored;
    // The files are p0.qzi, p1.qzi and so on. The "row" case expects p1.qzi from the first row, so
    // the entry added last is shown first.
    for (int k = 0; k < entries; ++k)
        Project::addRecent(stored,
                           s.writeProject(QStringLiteral("p%1.qzi").arg(k), Samples::usPressurized(), true, Units::US),
                           QStringLiteral("d"));
    QVERIFY(Project::writeRecentsFile(s.w->recentsFile(), stored));
    wMain& w = *s.w;
    w.show();
    w.Recents_LoadList();
    QCOMPARE(w.lbRecents->topLevelItemCount(), entries);
    // With no rows, the default point is used. Otherwise the first row is chosen by a click, and
    // the point is either that row's centre or 15 px below the last row.
    QPoint at(30, 15);
    if (entries > 0) {
        QTreeWidgetItem* first = w.lbRecents->topLevelItem(0);
        w.lbRecents->setCurrentItem(first);
        const QRect last = w.lbRecents->visualItemRect(w.lbRecents->topLevelItem(entries - 1));
        at = where == QLatin1String("row") ? w.lbRecents->visualItemRect(first).center()
                                           : QPoint(30, last.bottom() + 15);
        QTest::mouseClick(w.lbRecents->viewport(), Qt::LeftButton, {}, at);
    }
    // The point must lie inside the viewport, or the double click would miss the list and prove
    // nothing.
    QVERIFY(w.lbRecents->viewport()->rect().contains(at));
    // Browse is scripted only for the missing case; in the row case no message may appear.
    s.ui.messageAnswers = missing ? QList<int>{1} : QList<int>{}; // "Browse..."
    QTest::mouseDClick(w.lbRecents->viewport(), Qt::LeftButton, {}, at);
    if (missing) {
        // Below the rows, the chosen row is ignored and "File Missing" is shown, even though a row
        // was chosen.
        QCOMPARE(s.messageTexts(), QStringList{QStringLiteral("File Missing")});
        QCOMPARE(s.ui.messages[0].explanation, QStringLiteral("The chosen file is either missing or has been moved.  "
                                                              "You may cancel or browse for the file."));
        QCOMPARE(s.ui.openRequests.size(), 1); // the open dialog, cancelled
        QCOMPARE(Globals::OpenSaveFileName, Untitled);
    } else {
        QVERIFY(s.ui.messages.isEmpty());
        QCOMPARE(Globals::OpenSaveFileName, QStringLiteral("p1.qzi"));
    }
    // None of the rows removes an entry, and the row case opens its file exactly once.
    QCOMPARE(w.Recents.size(), std::size_t(entries));
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainShell::choosingPumpsIsSavedWork_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<bool>("asked");
    // clang-format off
    QTest::newRow("nothing chosen: no question") << "none" << false;
    QTest::newRow("a pump checked") << "check pump" << true;
    QTest::newRow("a chart checked") << "check chart" << true;
    QTest::newRow("a stored pump unchecked") << "uncheck pump" << true;
    QTest::newRow("Find") << "find" << true;
    QTest::newRow("Clear") << "clear" << true;
    // clang-format on
}

void TestWMainShell::choosingPumpsIsSavedWork()
{
    QFETCH(QString, edit);
    QFETCH(bool, asked);
    Shell s;
    wMain& w = *s.w;
    w.show();
    QTreeWidget* list = w.lbCharts;
    QTreeWidgetItem* chart = list->topLevelItem(0);
    // The names of the first two pumps under the first chart are read and stored in a project
    // file. After opening it both pumps are chosen, and the flag is clear before the uncheck.
    if (edit == QLatin1String("uncheck pump")) {
        // Two pumps stored in the file: opened, nothing is unsaved yet.
        chart->setExpanded(true);
        QVERIFY(chart->childCount() >= 2);
        const QString curves = chart->child(0)->text(0) + QLatin1Char(',') + chart->child(1)->text(0);
        chart->setExpanded(false);
        w.File_Open(s.writeProject(QStringLiteral("pumps.qzi"), Samples::usPressurized(), true, Units::US, curves));
        QCOMPARE(w.CurveList, curves);
        QVERIFY(!Globals::WeNeedToSaveFlag);
    }
    w.tabMain->setValue(2);
    chart->setExpanded(true);
    QVERIFY(chart->childCount() >= 2);
    if (edit == QLatin1String("check pump")) {
        TreeClicks::clickCheckBox(list, chart->child(0));
        TreeClicks::clickCheckBox(list, chart->child(1));
    } else if (edit == QLatin1String("check chart")) {
        TreeClicks::clickCheckBox(list, chart);
    } else if (edit == QLatin1String("uncheck pump")) {
        TreeClicks::clickCheckBox(list, chart->child(1));
    } else if (edit == QLatin1String("find")) {
        // The search values are typed first, and the button at bbMarkSpecs11 must then choose at
        // least one pump.
        typeInto(w.efFindPumpGPM, QStringLiteral("10"));
        typeInto(w.efFindPumpTDH, QStringLiteral("20"));
        QTest::mouseClick(w.bbMarkSpecs11, Qt::LeftButton);
        QVERIFY(!w.CurveList.isEmpty());
    } else if (edit == QLatin1String("clear")) {
        // Clear counts as an edit even though no pump was chosen before.
        QTest::mouseClick(w.bbMarkSpecs1, Qt::LeftButton);
    }
    const QString chosen = w.CurveList;
    QCOMPARE(Globals::WeNeedToSaveFlag, asked);

    // Quit, then New: each asks while the choice is unsaved; Cancel keeps it.
    s.ui.messageAnswers = asked ? QList<int>{0, 0} : QList<int>{};
    MB_Main::instance()->item(QStringLiteral("FileQuit"))->trigger();
    QCOMPARE(s.ui.quitCalls, asked ? 0 : 1);
    if (!asked) {
        QVERIFY(s.ui.messages.isEmpty());
        return;
    }
    QVERIFY(w.isVisible());
    // The window is still visible, so Cancel stopped the quit. New, cancelled as well, keeps the
    // chosen pumps.
    w.File_New();
    QCOMPARE(s.ui.messages.size(), 2);
    for (const MessageBoxRequest& m : s.ui.messages)
        QVERIFY(m.message.startsWith(QStringLiteral("Do you want to save the changes to ")));
    QCOMPARE(w.CurveList, chosen);
    // "Don't Save" lets the program end.
    s.ui.messageAnswers = {2};
    // Don't Save (2) clears the way, and exactly one quit follows.
    MB_Main::instance()->item(QStringLiteral("FileQuit"))->trigger();
    QCOMPARE(s.ui.quitCalls, 1);
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainShell::helpWindowOpensCentredOverTheMainWindow()
{
    Shell s;
    // The fixture's window is dropped so that MainWindow::get gives the program's own main window,
    // the one the help window is placed over.
    s.w.reset();
    // The shipped help folder beside the program, so that the Help menu has its pages.
    const QDir shipped(Fixtures::sourcePath(QStringLiteral("resources/Tarvosel_Help")));
    const QDir installed(s.filePath(QStringLiteral("app/Tarvosel_Help")));
    // The shipped help pages are copied into the fixture's app folder, so the Help menu finds its
    // pages there.
    QVERIFY(installed.mkpath(QStringLiteral(".")));
    for (const QString& name : shipped.entryList(QDir::Files))
        QVERIFY(QFile::copy(shipped.filePath(name), installed.filePath(name)));
    // The program's own main window, the one the help window goes over.
    QPointer<wMain> main = MainWindow::get();
    main->move(40, 30);
    // Opened from the Help menu as a user does, and looked at once it has
    // been shown and the events after showing it have run.
    const auto openFromTheMenu = [] {
        QMenu* helpMenu = MB_Main::instance()->menu(QStringLiteral("HelpMenu"));
        QAction* page = MB_Main::instance()->item(QStringLiteral("HM1"));
        if (!helpMenu || !page)
            return QPointer<wHelp>();
        MB_Main::instance()->setActiveAction(helpMenu->menuAction());
        if (!QTest::qWaitForWindowExposed(helpMenu))
            return QPointer<wHelp>();
        helpMenu->setActiveAction(page);
        QTest::keyClick(helpMenu, Qt::Key_Return);
        QPointer<wHelp> help = wHelp::existing();
        if (!help || !QTest::qWaitForWindowExposed(help.data()))
            return QPointer<wHelp>();
        QTest::qWait(50);
        return help;
    };
    QPointer<wHelp> help = openFromTheMenu();
    QVERIFY(help && help->isVisible());
    QVERIFY(help->HTMLViewer1->source().path().endsWith(QLatin1String("/start.html")));
    // Frame centres within 2 px (Manhattan distance) count as centred; the message prints the
    // offset when they are not.
    const QPoint offset = help->frameGeometry().center() - main->frameGeometry().center();
    QVERIFY2(offset.manhattanLength() <= 2,
             qPrintable(QStringLiteral("help at %1,%2 from the main window's centre").arg(offset.x()).arg(offset.y())));
    // Moved by the user, it stays where it was put when asked for again.
    help->move(help->pos() + QPoint(40, 30));
    QTest::qWait(50);
    const QPoint moved = help->pos();
    // A second request returns the same window and does not move it back to the centre.
    QCOMPARE(openFromTheMenu(), help.data());
    QCOMPARE(help->pos(), moved);
    delete help.data();
    // With the main window mostly off the screen's top-left, the help window's corner stays on the screen.
    const QRect room = main->screen()->availableGeometry();
    // The main window is pushed 700 px left and 500 px above the available area, so centring would
    // put the help window off screen.
    main->move(room.topLeft() - QPoint(700, 500));
    help = openFromTheMenu();
    QVERIFY(help);
    QVERIFY(room.contains(help->geometry().topLeft()));
    // The help window's top-left is clamped to the screen's corner, allowing 4 px for the frame.
    QVERIFY((help->frameGeometry().topLeft() - room.topLeft()).manhattanLength() <= 4);
    delete help.data();
    // The program's main window is deleted here, since the fixture no longer owns it.
    delete main.data();
    QVERIFY(s.ui.errorReports.isEmpty());
}

void TestWMainShell::newsLinkDecisions_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("programLoading");
    QTest::addColumn<int>("decision");
    const int view = int(NewsLinks::Decision::ShowInView);
    const int browser = int(NewsLinks::Decision::OpenInBrowser);
    const int drop = int(NewsLinks::Decision::Drop);
    // clang-format off
    QTest::newRow("another news page") << "http://www.quenmar.example/directlinks/DIRedi/news2.html" << false << view;
    QTest::newRow("other capitals") << "HTTP://WWW.Quenmar.Example/DirectLinks/diredi/x.html" << false << view;
    QTest::newRow("secure scheme") << "https://www.quenmar.example/directlinks/DIRedi/x.html" << false << view;
    QTest::newRow("another folder of the host") << "http://www.quenmar.example/products/Pumps.html" << false << browser;
    QTest::newRow("another site") << "https://example.org/Page?A=B" << false << browser;
    // The match is on the URL's text, so the folder's text inside another site's query still
    // counts as a news page.
    QTest::newRow("the folder text in another site's query") << "http://other.example/?u=www.quenmar.example/directlinks/diredi/" << false << view;
    QTest::newRow("mail") << "mailto:info@quenmar.example" << false << browser;
    // File and script URLs are dropped even when their text names the news folder.
    QTest::newRow("a local file is dropped") << "file:///etc/passwd" << false << drop;
    QTest::newRow("a local file naming the folder is dropped") << "file:///www.quenmar.example/directlinks/diredi/x" << false << drop;
    QTest::newRow("a script is dropped") << "javascript:alert(1)" << false << drop;
    // While the program itself is loading, any URL is shown in the view.
    QTest::newRow("the program's own load") << "http://anything.example/" << true << view;
    // clang-format on
}

void TestWMainShell::newsLinkDecisions()
{
    QFETCH(QString, url);
    QFETCH(bool, programLoading);
    QFETCH(int, decision);
    // decide takes the clicked URL, the news address as the base, and whether the program is
    // loading.
    QCOMPARE(int(NewsLinks::decide(QUrl(url), QUrl(wMain::NewsAddress), programLoading)), decision);

    // Through the view's handler: the browser gets the link as it came.
    Shell s;
    FormEventArgs link(s.w->HTMLViewer1);
    link.url = QUrl(url);
    s.w->URLLoadFlag = programLoading;
    // The handler returns true, cancelling the load, for every decision except ShowInView. Only
    // OpenInBrowser hands the link, unchanged, to the browser.
    const bool cancelled = s.w->HTMLViewer1_CancelLoad(link);
    QCOMPARE(cancelled, decision != int(NewsLinks::Decision::ShowInView));
    QCOMPARE(s.ui.links, decision == int(NewsLinks::Decision::OpenInBrowser) ? QList<QUrl>{QUrl(url)} : QList<QUrl>{});
}

void TestWMainShell::newsPageLoadsAndLogoReloadsIt()
{
    Shell s;
    wMain& w = *s.w;
    const QUrl news(wMain::NewsAddress);
    // The fake fetcher records every URL it was asked for; start-up asks for the news page once.
    QCOMPARE(s.fetcher.asked, QList<QUrl>{news});
    QVERIFY(w.HTMLViewer1->toPlainText().contains(QStringLiteral("News of the day")));
    QVERIFY(!w.URLLoadFlag);
    // A link into the news folder shows in the view, relative to the page.
    const QUrl second(QStringLiteral("http://www.quenmar.example/directlinks/DIRedi/second.html"));
    s.fetcher.pages.insert(second, "<p>Second page</p>");
    // The index page is given new text so that the reload below can be seen.
    s.fetcher.pages[news] = "<p>Fresh news</p>";
    emit w.HTMLViewer1->anchorClicked(second);
    QVERIFY(w.HTMLViewer1->toPlainText().contains(QStringLiteral("Second page")));
    // A link elsewhere goes to the browser and the page stays.
    emit w.HTMLViewer1->anchorClicked(QUrl(QStringLiteral("http://example.org/")));
    QVERIFY(w.HTMLViewer1->toPlainText().contains(QStringLiteral("Second page")));
    // The outside link reaches the browser once, and the view keeps the second page.
    QCOMPARE(s.ui.links.size(), 1);
    // The logo loads the index page again, whatever page is shown.
    QVERIFY(!w.Canvas2_MouseDown(FormEventArgs(w.Canvas2)));
    QVERIFY(w.HTMLViewer1->toPlainText().contains(QStringLiteral("Fresh news")));
    QVERIFY(!w.Canvas2_MouseDown(FormEventArgs(w.Canvas2)));
    // Start-up and the two logo clicks make three fetches of the index page; the link to the
    // second page is not one of them.
    QCOMPARE(s.fetcher.asked.count(news), 3);
    QVERIFY(!w.URLLoadFlag);
    // An unreachable page is the view's own business: nothing is reported.
    s.fetcher.pages.remove(news);
    QVERIFY(!w.Canvas2_MouseDown(FormEventArgs(w.Canvas2)));
    QVERIFY(s.ui.messages.isEmpty() && s.ui.errorReports.isEmpty());
}

void TestWMainShell::newsWithoutAConnectionSaysSoInAShortText()
{
    Shell s;
    wMain& w = *s.w;
    // With no pages, every fetch fails, and the view shows one fixed sentence instead of the
    // error's details.
    s.fetcher.pages.clear(); // every fetch fails as the network layer says: "Host not found"
    QVERIFY(!w.Canvas2_MouseDown(FormEventArgs(w.Canvas2)));
    QCOMPARE(w.HTMLViewer1->toPlainText(), QStringLiteral("News is not available: no connection to the news page."));
    QVERIFY(s.ui.messages.isEmpty() && s.ui.errorReports.isEmpty());
}

void TestWMainShell::networkFetcherReadsALocalServer()
{
    // A local server answers each request with a fixed HTTP/1.1 reply. Content-Length and
    // "Connection: close" mark where the body ends, and the server then disconnects.
    QTcpServer server;
    QVERIFY(server.listen(QHostAddress::LocalHost));
    connect(&server, &QTcpServer::newConnection, [&server] {
        QTcpSocket* socket = server.nextPendingConnection();
        connect(socket, &QTcpSocket::readyRead, socket, [socket] {
            socket->readAll();
            const QByteArray body = "<p>Served here</p>";
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nConnection: close\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body);
            socket->disconnectFromHost();
        });
    });
    // The network fetcher calls back with the bytes and an error string. An empty error means
    // success, so "not yet" marks that no callback has come.
    NetworkPageFetcher fetcher;
    QByteArray got;
    QString error = QStringLiteral("not yet");
    QObject context;
    fetcher.fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/directlinks/DIRedi/index.html").arg(server.serverPort())),
                  &context, [&](const QByteArray& bytes, const QString& e) {
                      got = bytes;
                      error = e;
                  });
    // QTRY_VERIFY keeps running the event loop until the callback has come or the wait times out.
    QTRY_VERIFY(error != QStringLiteral("not yet"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QCOMPARE(got, QByteArray("<p>Served here</p>"));
    // A closed port is an error, not a hang.
    server.close();
    error = QStringLiteral("not yet");
    fetcher.fetch(QUrl(QStringLiteral("http://127.0.0.1:%1/").arg(server.serverPort())), &context,
                  [&](const QByteArray&, const QString& e) { error = e; });
    QTRY_VERIFY(error != QStringLiteral("not yet"));
    QVERIFY(!error.isEmpty());
}

// QTEST_MAIN makes the application object and runs every test slot. The moc include is needed
// because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestWMainShell)
#include "tst_wmainshell.moc"
