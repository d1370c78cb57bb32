// The application frame: escaped exceptions reach the error report, and the
// main window opens and closes cleanly.
#include "app/application.h"
#include "core/errorreporting.h"
#include "mainwindow/wmain.h"
#include "support/scriptedservices.h"

#include <QTimer>
#include <QtTest>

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
    bool after = false;
    QTimer::singleShot(0, qApp, [] { throw KeyNotFoundException(QStringLiteral("boom"), 5); });
    QTimer::singleShot(10, qApp, [&after] { after = true; });
    QTRY_VERIFY(after); // the event loop went on
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrorType(), QStringLiteral("Unknown Exception"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrMess(), QStringLiteral("UnHandled Exception - boom"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrNum(), 5);
}

void TestApplication::mainWindowShowsAndClosesCleanly()
{
    auto* window = new wMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<wMain> guard(window);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Tarvosel"));
    QVERIFY(window->close());
    QTRY_VERIFY(guard.isNull());
}

int main(int argc, char** argv)
{
    TarvoselApplication app(argc, argv);
    TestApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_application.moc"
