// A plain connection through connectGuarded: a failing slot ends in the
// error report, under its module text or as unhandled as the connection
// chose, and the event loop that delivered the signal goes on.
#include "engine/core/connectguarded.h"
#include "support/scriptedservices.h"

#include <QtTest>
#include <stdexcept>

using namespace ErrorReportingProperties;

namespace {

class Sender : public QObject {
    Q_OBJECT
signals:
    void fired(int value);
};

} // namespace

class TestConnectGuarded : public QObject {
    Q_OBJECT
private slots:
    void init() { ResetForTests(); }

    void failingSlotIsReportedPerPolicy_data();
    void failingSlotIsReportedPerPolicy();
    void slotGetsTheSignalsArgumentsOrNone();
    void connectionEndsWithItsContext();
};

void TestConnectGuarded::failingSlotIsReportedPerPolicy_data()
{
    QTest::addColumn<FailurePolicy>("policy");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("message");
    // Reported: the handler's own place; the stage it reached stays 0.
    QTest::newRow("report under module") << FailurePolicy::Report << "pbSend_Action"
                                         << "slot failed";
    // Unhandled: the place recorded before stays, the message says so.
    QTest::newRow("unhandled") << FailurePolicy::Unhandled << "Earlier"
                               << "UnHandled Exception - slot failed";
}

void TestConnectGuarded::failingSlotIsReportedPerPolicy()
{
    QFETCH(FailurePolicy, policy);
    QFETCH(QString, module);
    QFETCH(QString, message);
    ScriptedServices services;
    services.expectedErrorReports = 1;
    ErrorReport_Module = QStringLiteral("Earlier");

    Sender sender;
    QObject context;
    int after = 0;
    connectGuarded(
        &sender, &Sender::fired, &context, QStringLiteral("pbSend_Action"),
        [](int) { throw std::runtime_error("slot failed"); }, policy);
    // Delivered by the event loop, as a user's click is: the failure must
    // stop at the slot, so the loop runs the next event too.
    QMetaObject::invokeMethod(
        &sender, [&sender] { emit sender.fired(1); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(
        &context, [&after] { ++after; }, Qt::QueuedConnection);
    QTRY_COMPARE(after, 1);

    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReport_ErrMess(), message);
    QCOMPARE(ErrorReport_Module, module);
}

void TestConnectGuarded::slotGetsTheSignalsArgumentsOrNone()
{
    ScriptedServices services;
    Sender sender;
    QObject context;
    int seen = 0;
    int bare = 0;
    connectGuarded(&sender, &Sender::fired, &context, QStringLiteral("with"), [&seen](int v) { seen = v; });
    connectGuarded(&sender, &Sender::fired, &context, QStringLiteral("without"), [&bare] { ++bare; });
    emit sender.fired(7);
    QCOMPARE(seen, 7);
    QCOMPARE(bare, 1);
    QVERIFY(services.errorReports.isEmpty());
}

void TestConnectGuarded::connectionEndsWithItsContext()
{
    ScriptedServices services;
    Sender sender;
    int calls = 0;
    {
        QObject context;
        connectGuarded(&sender, &Sender::fired, &context, QStringLiteral("gone"), [&calls] { ++calls; });
        emit sender.fired(1);
    }
    emit sender.fired(2);
    QCOMPARE(calls, 1);
}

QTEST_GUILESS_MAIN(TestConnectGuarded)
#include "tst_connectguarded.moc"
