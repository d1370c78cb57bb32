// The Preferences window's life: one window at a time through its accessor,
// a new one after Cancel or the close box with its working copy gone,
// Escape ignored, Return restoring defaults, and the menu command returning
// at once with the window on screen.
#include "engine/core/errorreporting.h"
#include "support/scriptedservices.h"
#include "ui/prefswindow/prefsaccess.h"
#include "ui/shell/windowstate.h"

#include <QtTest>

namespace {

// Runs every deletion queued by deleteLater now, because no event loop spins between test steps.
// The window is destroyed that way, so the QPointer and weak_ptr checks only see it gone after
// this call.
void flushDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace

class TestPreferences : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void accessorGivesOneWindowUntilItCloses_data();
    void accessorGivesOneWindowUntilItCloses();
    void workingCopyIsTheWindowsOwn();
    void escapeLeavesTheWindowOpen();
    void returnRestoresDefaults_data();
    void returnRestoresDefaults();
    void preferencesCommandReturnsAtOnceWithTheWindowShown();
    void handlerFailureGoesToTheUnhandledPath();
    void boundHandlerFailureGoesToTheUnhandledPath_data();
    void boundHandlerFailureGoesToTheUnhandledPath();

private:
    // Temporary folder that init hands to Preferences::setLocations, so each test reads and writes
    // its own preference file, which is removed along with the folder.
    std::unique_ptr<QTemporaryDir> m_folder;
    // Scripted message and error services. Destroying them in cleanup is what fails a test whose
    // reports did not match what it set up.
    std::unique_ptr<ScriptedServices> m_services;
};

void TestPreferences::init()
{
    // Clears the shell's window state and replaces both stored sets with fresh PrefType objects,
    // so no test sees another test's edits.
    Globals::resetWindowStateForTests();
    Globals::PrefValues = {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    m_folder = std::make_unique<QTemporaryDir>();
    Preferences::setLocations({m_folder->path(), QString()});
    m_services = std::make_unique<ScriptedServices>();
}

void TestPreferences::cleanup()
{
    // Deletes the current window, null when none is open, and then flushes, so the next test's
    // accessor call builds a new window.
    delete Preferences::current();
    flushDeletes();
    // Strict services fail the test on any report it did not expect.
    m_services.reset();
}

void TestPreferences::accessorGivesOneWindowUntilItCloses_data()
{
    QTest::addColumn<bool>("byCancel");
    QTest::newRow("Cancel") << true;
    QTest::newRow("close box") << false;
}

void TestPreferences::accessorGivesOneWindowUntilItCloses()
{
    QFETCH(bool, byCancel);
    // Preferences() is the accessor function, and it hides the class name, so the type has to be
    // written with the class keyword. The QPointer turns null once the window is destroyed, which
    // the check after flushDeletes relies on.
    QPointer<class Preferences> first = Preferences();
    QVERIFY(first);
    // While the window is alive, a second accessor call must return the very same object.
    QCOMPARE(Preferences(), first.data());
    first->open();
    QVERIFY(QTest::qWaitForWindowExposed(first.data()));
    // An edit in the working copy, then gone with the window.
    first->PrefsTemp[0]->Addon = QStringLiteral("7.5");
    // The weak pointers watch the working copy and the pipe catalogue without holding them. Their
    // expiry after deletion proves that the window held the last references.
    const std::weak_ptr<PrefType> copy = first->PrefsTemp[0];
    const std::weak_ptr<PipeClassType> catalogue = first->TempPipeData;
    if (byCancel)
        QTest::mouseClick(first->pbCancel, Qt::LeftButton);
    else
        QVERIFY(first->close());
    // The window is hidden here, and the accessor must forget it at once, before the deferred
    // deletion has run.
    QVERIFY(!first->isVisible());
    // Gone for the accessor at once, destroyed once Qt deletes it.
    QCOMPARE(Preferences::current(), nullptr);
    flushDeletes();
    QVERIFY(!first);
    QVERIFY(copy.expired());
    QVERIFY(catalogue.expired());
    // The new window starts from the stored sets and the first tab, without the "7.5" edit made in
    // the first one.
    class Preferences* second = Preferences();
    QVERIFY(second);
    QVERIFY(second->PrefsTemp[0]->Addon != QStringLiteral("7.5"));
    QCOMPARE(second->TabPanel1->value(), 0);
    // Nothing was committed.
    QVERIFY(Globals::PrefValues[0]->Addon.isEmpty());
}

// Checks that the window's working sets are separate objects: neither the US copy nor the metric
// copy aliases the other or any stored set, and the catalogue is not Globals::PipeData.
void TestPreferences::workingCopyIsTheWindowsOwn()
{
    // Fresh stored sets and a fresh catalogue, so the pointer comparisons below are against
    // objects made for this test.
    Globals::PrefValues = {std::make_shared<PrefType>(), std::make_shared<PrefType>()};
    Globals::PipeData = std::make_shared<PipeClassType>();
    class Preferences* w = Preferences();
    QVERIFY(w->PrefsTemp[0] && w->PrefsTemp[1]);
    QVERIFY(w->PrefsTemp[0] != w->PrefsTemp[1]);
    for (const auto& stored : Globals::PrefValues) {
        QVERIFY(w->PrefsTemp[0] != stored);
        QVERIFY(w->PrefsTemp[1] != stored);
    }
    QVERIFY(w->TempPipeData);
    QVERIFY(w->TempPipeData != Globals::PipeData);
    // The built-in catalogue, no user classes.
    const QStringList builtIn{"40", "80", "125", "160", "200", "315"};
    QCOMPARE(w->TempPipeData->USPipeNames, builtIn);
    QCOMPARE(w->TempPipeData->MetricPipeNames, builtIn);
    QCOMPARE(w->TempPipeData->PipeCoeff_Names, PipeClassType::builtInCoeffNames());
    // In a new window, all three unit flags and the saved tab position start at zero, and the
    // setup flag starts false.
    QCOMPARE(w->P_US_MetricFlag, 0);
    QCOMPARE(w->NP_US_MetricFlag, 0);
    QCOMPARE(w->Pipe_US_MetricFlag, 0);
    QCOMPARE(w->OldPosition, 0);
    QVERIFY(!w->SetupFlag);
}

void TestPreferences::escapeLeavesTheWindowOpen()
{
    class Preferences* w = Preferences();
    w->open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // finished is emitted whenever a QDialog ends through accept, reject or done, so a count of
    // zero shows that Escape did not close it by any route.
    QSignalSpy finished(w, &QDialog::finished);
    w->TabPanel1->setValue(1);
    w->efPAddon->setFocus();
    // Escape is sent first to the focused field and then to the window itself, covering both
    // receivers.
    QTest::keyClick(w->efPAddon, Qt::Key_Escape);
    QTest::keyClick(w, Qt::Key_Escape);
    QVERIFY(w->isVisible());
    QCOMPARE(finished.count(), 0);
    QCOMPARE(Preferences::current(), w);
}

void TestPreferences::returnRestoresDefaults_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("tab");
    // Each row names a control from formControls and the tab it sits on, so the control is visible
    // and can take focus.
    QTest::newRow("pressurized field") << "efPAddon" << 1;
    QTest::newRow("non-pressurized label field") << "efNPAddonLbl" << 2;
    QTest::newRow("check box") << "cbUpdate" << 0;
}

void TestPreferences::returnRestoresDefaults()
{
    QFETCH(QString, control);
    QFETCH(int, tab);
    class Preferences* w = Preferences();
    w->open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->TabPanel1->setValue(tab);
    QWidget& target = w->formControls().at(control);
    target.setFocus();
    // The two spies count clicks on the defaults button and on OK. Return must produce exactly one
    // defaults click and no OK click.
    QSignalSpy restore(w->pbDefaults, &QPushButton::clicked);
    QSignalSpy ok(w->pbOK, &QPushButton::clicked);
    // The parameter tabs ask which set to restore: Cancel.
    if (tab == 1 || tab == 2)
        m_services->messageAnswers = {0};
    // Only tabs 1 and 2 ask the question, so only they queue an answer. On tab 0 a message would
    // be one the strict services do not expect.
    QTest::keyClick(&target, Qt::Key_Return);
    QCOMPARE(restore.count(), 1);
    QCOMPARE(ok.count(), 0);
    QVERIFY(w->isVisible());
}

void TestPreferences::preferencesCommandReturnsAtOnceWithTheWindowShown()
{
    // open(), not exec(): a blocking show would not return here.
    QVERIFY(Prefs_Show());
    // Prefs_Show has already returned true with the window shown: a window-modal dialog shown with
    // open() hands control back to the caller.
    class Preferences* w = Preferences::current();
    QVERIFY(w);
    QVERIFY(w->isVisible());
    QCOMPARE(w->windowModality(), Qt::WindowModal);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The command again brings the same window forward.
    w->PrefsTemp[0]->Update = QStringLiteral("1");
    // The edit made before this call must survive it, which shows that the command reuses the
    // existing window instead of building a new one.
    QVERIFY(Prefs_Show());
    QCOMPARE(Preferences::current(), w);
    QCOMPARE(w->PrefsTemp[0]->Update, QStringLiteral("1"));
}

void TestPreferences::handlerFailureGoesToTheUnhandledPath()
{
    // runBound must catch the handler's exception, send exactly one error report and return false.
    // The report's message carries the "UnHandled Exception - " prefix followed by the exception's
    // text.
    m_services->expectedErrorReports = 1;
    const bool answer =
        Preferences::runBound([]() -> bool { throw OutOfBoundsException(QStringLiteral("no member 3")); });
    QVERIFY(!answer);
    QCOMPARE(m_services->errorReports.size(), 1);
    QVERIFY(ErrorReportingProperties::ErrorReport_ErrMess().startsWith(QStringLiteral("UnHandled Exception - ")));
    QVERIFY(ErrorReportingProperties::ErrorReport_ErrMess().contains(QStringLiteral("no member 3")));
    // Clears the error properties so the second call is checked from a blank state.
    ErrorReportingProperties::ResetForTests();
    // A handler that returns normally passes its answer on.
    QVERIFY(Preferences::runBound([] { return true; }));
    // The report count stays at one, so a normal return sends no report.
    QCOMPARE(m_services->errorReports.size(), 1);
}

void TestPreferences::boundHandlerFailureGoesToTheUnhandledPath_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("check box action") << "cbUpdate";
    QTest::newRow("value field text") << "efPAddon";
}

void TestPreferences::boundHandlerFailureGoesToTheUnhandledPath()
{
    QFETCH(QString, control);
    class Preferences* w = Preferences();
    w->open();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    // The check box sits on tab 0 and the value field on tab 1. The tab is chosen so that the
    // control can be clicked or typed into.
    w->TabPanel1->setValue(control == QLatin1String("cbUpdate") ? 0 : 1);
    // Both handlers store into the US set, which is gone.
    w->PrefsTemp[0].reset();
    using namespace ErrorReportingProperties;
    // Resetting the US working set makes each handler fail as it stores. Module and spot are set
    // beforehand so the checks afterwards show that the failure's route left them as they were.
    ErrorReport_Module = QStringLiteral("earlier module");
    ErrorReport_Spot = 7;
    m_services->expectedErrorReports = 1;
    QWidget& c = w->formControls().at(control);
    if (auto* box = qobject_cast<QCheckBox*>(&c)) {
        box->click();
    } else {
        c.setFocus();
        // Typing a digit changes the field's text, which runs its text handler.
        QTest::keyClick(&c, Qt::Key_5);
    }
    QCOMPARE(m_services->errorReports.size(), 1);
    QVERIFY2(ErrorReport_ErrMess().startsWith(QStringLiteral("UnHandled Exception - ")),
             qPrintable(ErrorReport_ErrMess()));
    // The escaped route leaves module and stage as they were.
    QCOMPARE(ErrorReport_Module, QStringLiteral("earlier module"));
    QCOMPARE(ErrorReport_Spot, 7);
    // The window stays open after the failure.
    QVERIFY(w->isVisible());
}

QTEST_MAIN(TestPreferences)
#include "tst_preferences.moc"
