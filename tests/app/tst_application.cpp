// The application frame: escaped exceptions reach the error report, and the
// main window opens and closes cleanly.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/pipeclass.h"
#include "support/scriptedservices.h"
#include "ui/app/application.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/windowstate.h"

#include <QTimer>
#include <QtTest>

// Runs two Qt Test slots inside one TarvoselApplication that main opens before any test runs. The
// first slot throws from a zero-delay timer, then checks that the event loop keeps going and that
// the error report records the type, message and number. The second slot builds the main window
// and checks the globals its constructor fills. It then closes the window and waits for it to be
// deleted. main returns 1 without running any test if the project record is not empty after Open.
class TestApplication : public QObject {
    Q_OBJECT
private slots:
    void exceptionInSlotReachesErrorReport();
    void mainWindowShowsAndClosesCleanly();
};

void TestApplication::exceptionInSlotReachesErrorReport()
{
    ErrorReportingProperties::ResetForTests();
    ScriptedServices services;
    services.expectedErrorReports = 1;
    bool after = false;
    QTimer::singleShot(0, qApp, [] { throw KeyNotFoundException(QStringLiteral("boom"), 5); });
    // The 10 ms timer fires after the throwing one, so after only turns true if the loop lived
    // through the exception.
    QTimer::singleShot(10, qApp, [&after] { after = true; });
    QTRY_VERIFY(after); // the event loop went on
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrorType(), QStringLiteral("Unknown Exception"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrMess(), QStringLiteral("UnHandled Exception - boom"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrNum(), 5);
}

void TestApplication::mainWindowShowsAndClosesCleanly()
{
    Globals::resetWindowStateForTests();
    QVERIFY(!Globals::PipeData);
    // Both preference slots and PipeData are empty after the reset, so the checks after
    // construction show that wMain creates them.
    QVERIFY(!Globals::PrefValues[0] && !Globals::PrefValues[1]);
    auto* window = new wMain;
    QVERIFY(Globals::PrefValues[0] && Globals::PrefValues[1]);
    QVERIFY(Globals::PipeData);
    QCOMPARE(Globals::PipeData->USPipeNames.size(), 6);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // WA_DeleteOnClose makes close schedule deletion, and the QPointer clears once that runs;
    // QTRY_VERIFY below spins the loop until it does.
    QPointer<wMain> guard(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Untitled.qzi"));
    QVERIFY(window->close());
    QTRY_VERIFY(guard.isNull());
}

int main(int argc, char** argv)
{
    TarvoselApplication app(argc, argv);
    app.Open();
    if (!Globals::SysVal || *Globals::SysVal != SystemType{})
        return 1; // the project record starts empty
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
