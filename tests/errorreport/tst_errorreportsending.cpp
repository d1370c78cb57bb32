// Sending the report, with a scripted mail client: each row of the state
// table, the three failure handlers, late events, a second press, the two
// timers and the socket-error texts.
#include "reportfixture.h"
#include "scriptedemailsocket.h"
#include "support/scriptedservices.h"
#include "ui/errorreport/modetimer.h"
#include "ui/errorreport/werrorreporting.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace ErrorReportingProperties;

namespace {

// Each input the window can receive during a send, driven through the scripted socket or by firing
// one of its two timers.
enum class Event { Press, Connected, Progress, MailSent, ServerError, SocketError, TimeoutFires, QuitDelayFires };
// The window's flags before the event: neither set, EmailRetry set, or EmailSent set.
enum class State { NoFailureYet, RetryUsed, ReportSent };

// Different from the first port 25, so portAfter shows which port the client was last pointed at.
constexpr int RetryPort = 2600;
// Marks rows where the event must show no status at all.
const QString Unchanged = QStringLiteral("(unchanged)");

} // namespace

// Needed so that QTest data columns can hold the two enums.
Q_DECLARE_METATYPE(Event)
Q_DECLARE_METATYPE(State)

class TestErrorReportSending : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void stateTable_data();
    void stateTable();
    void sendBuildsOneMessageOfTheReport();
    void lateMailSentAfterFinalFailureTurnsToSent();
    void secondPressDuringASendQueuesAnotherCopy();
    void secondTimeoutEndsInCouldntSendAndQuit();
    void greetingStopsTheTimeout();
    void errorText_data();
    void errorText();
    void closeBoxStopsTheClientAndQuitsNothing();

private:
    std::unique_ptr<ReportFixture> m_machine;
    std::unique_ptr<ScriptedServices> m_services;
    QPointer<wErrorReporting> m_window;
    ScriptedEmailSocket* m_socket = nullptr;
    QStringList m_statuses;
};

void TestErrorReportSending::init()
{
    m_machine = std::make_unique<ReportFixture>();
    m_services = std::make_unique<ScriptedServices>();
    m_services->expectedErrorReports = 1; // the failure every test starts from
    // A thrown exception is recorded as the failure whose report the tests send.
    try {
        throw RuntimeException(QStringLiteral("boom"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("Test"), 0);
    }
    m_window = wErrorReporting::instance();
    // Only the server and the retry port are set. The first port, time-out and quit delay keep
    // their defaults, which sendBuildsOneMessageOfTheReport checks as port 25 and over 14 s.
    ErrorMailSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.retryPort = RetryPort;
    m_window->setMailSettings(settings);
    m_socket = new ScriptedEmailSocket;
    m_window->setEmailSocket(m_socket);
    m_statuses.clear();
    connect(m_window, &wErrorReporting::statusShown, this, [this](const QString& text) { m_statuses.append(text); });
    m_window->show();
}

void TestErrorReportSending::cleanup()
{
    delete m_window.data();
    m_services.reset();
    m_machine.reset();
}

// Builds three states times eight events, giving 24 rows.
void TestErrorReportSending::stateTable_data()
{
    QTest::addColumn<State>("state");
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("retryAfter");
    QTest::addColumn<bool>("sentAfter");
    QTest::addColumn<int>("newSends");     // sends started by the event
    QTest::addColumn<int>("portAfter");    // the client's port after it
    QTest::addColumn<int>("queuedAfter");  // messages queued after it (one before)
    QTest::addColumn<int>("timeoutAfter"); // 0 off, 1 counting, 2 mode 1 but fired
    QTest::addColumn<bool>("quitDelayArmed");
    QTest::addColumn<int>("quits");

    const struct {
        State state;
        const char* name;
        bool retry;
        bool sent;
    } states[] = {
        {State::NoFailureYet, "no failure yet", false, false},
        {State::RetryUsed, "retry used", true, false},
        {State::ReportSent, "report sent", false, true},
    };
    for (const auto& s : states) {
        // Row names read "state: event", for example "retry used: time-out".
        auto row = [&](const char* event) -> QTestData& { return QTest::addRow("%s: %s", s.name, event); };
        // With neither flag set, a failure may still move to the retry port.
        const bool first = !s.retry && !s.sent;
        // Before each event: one message queued on port 25, the time-out counting.
        row("press") << s.state << Event::Press << "Contacting server..." << s.retry << s.sent << 1 << 25 << 2 << 1
                     << false << 0;
        // The greeting turns the time-out off (mode 0).
        row("connected") << s.state << Event::Connected << "Connected" << s.retry << s.sent << 0 << 25 << 1 << 0
                         << false << 0;
        row("progress") << s.state << Event::Progress << (s.sent ? Unchanged : QStringLiteral("Sending report..."))
                        << s.retry << s.sent << 0 << 25 << 1 << 1 << false << 0;
        // Success in any state sets EmailSent, empties the queue, turns the time-out off and arms
        // the quit delay.
        row("mail sent") << s.state << Event::MailSent << "Report sent." << s.retry << true << 0 << 25 << 0 << 0 << true
                         << 0;
        // After a success, later errors show nothing and change nothing.
        if (s.sent)
            row("server error") << s.state << Event::ServerError << Unchanged << s.retry << true << 0 << 25 << 0 << 1
                                << false << 0;
        else if (first) // the refused message goes back into the queue for the retry port
            row("server error") << s.state << Event::ServerError << "An error occurred.  Retrying..." << true << false
                                << 1 << RetryPort << 1 << 1 << false << 0;
        else
            row("server error") << s.state << Event::ServerError << "Couldn't send report." << true << false << 0 << 25
                                << 0 << 0 << true << 0;
        // Unlike a refusal, a final socket error leaves the message queued (1) and turns the
        // time-out off.
        if (s.sent)
            row("socket error") << s.state << Event::SocketError << Unchanged << s.retry << true << 0 << 25 << 1 << 1
                                << false << 0;
        else if (first)
            row("socket error") << s.state << Event::SocketError << "Error: Name Resolution Error. Retrying..." << true
                                << false << 1 << RetryPort << 1 << 1 << false << 0;
        else
            row("socket error") << s.state << Event::SocketError << "Error: Name Resolution Error. Can't send report."
                                << true << false << 0 << 25 << 1 << 0 << true << 0;
        // The time-out looks at the retry flag alone; its own reset arms it again.
        if (s.retry)
            row("time-out") << s.state << Event::TimeoutFires << "Couldn't send report." << true << s.sent << 0 << 25
                            << 1 << 2 << true << 0;
        else
            row("time-out") << s.state << Event::TimeoutFires << "Timeout, retrying..." << true << s.sent << 1
                            << RetryPort << 1 << 1 << false << 0;
        // The quit delay only calls quit, once; no flag or status changes.
        row("quit delay") << s.state << Event::QuitDelayFires << Unchanged << s.retry << s.sent << 0 << 25 << 1 << 1
                          << false << 1;
    }
}

void TestErrorReportSending::stateTable()
{
    QFETCH(State, state);
    QFETCH(Event, event);
    QFETCH(QString, status);
    QFETCH(bool, retryAfter);
    QFETCH(bool, sentAfter);
    QFETCH(int, newSends);
    QFETCH(int, portAfter);
    QFETCH(int, queuedAfter);
    QFETCH(int, timeoutAfter);
    QFETCH(bool, quitDelayArmed);
    QFETCH(int, quits);

    // One message queued on port 25 with the time-out counting, then the state's flags.
    m_window->pbSend()->click();
    // The flags are forced after the setup press, so that press itself always runs from the
    // no-failure state.
    m_window->EmailRetry = state == State::RetryUsed;
    m_window->EmailSent = state == State::ReportSent;
    m_statuses.clear();
    // Kept to check that a refused message is requeued as the same object.
    const EmailMessagePtr queued = m_socket->queue().value(0);
    const int sendsBefore = int(m_socket->sends.size());

    switch (event) {
    case Event::Press: m_window->pbSend()->click(); break;
    case Event::Connected: m_socket->greet(); break;
    case Event::Progress: m_socket->progress(); break;
    case Event::MailSent: m_socket->sent(); break;
    case Event::ServerError: m_socket->refuse(); break;
    case Event::SocketError: m_socket->fail(103); break;
    case Event::TimeoutFires: {
        // The handler's own reset comes after its status text: re-arm it with a long period.
        const auto longAgain =
            connect(m_window, &wErrorReporting::statusShown, this, [this] { m_window->tTimeout()->setPeriod(60000); });
        m_window->tTimeout()->setPeriod(1);
        // A 1 ms period and a reset make the time-out fire on an early turn of the event loop.
        m_window->tTimeout()->reset();
        QTRY_VERIFY(!m_statuses.isEmpty());
        disconnect(longAgain);
        break;
    }
    case Event::QuitDelayFires: {
        m_window->tQuitDelay()->setPeriod(1);
        // Arming with a 1 ms period makes the quit arrive almost at once.
        m_window->tQuitDelay()->arm();
        QTRY_COMPARE(m_services->quitCalls, 1);
        break;
    }
    }

    // An Unchanged row requires that no status at all was shown.
    if (status == Unchanged)
        QVERIFY2(m_statuses.isEmpty(), qPrintable(m_statuses.join(u'|')));
    else
        QCOMPARE(m_statuses, QStringList{status});
    QCOMPARE(m_window->EmailRetry, retryAfter);
    QCOMPARE(m_window->EmailSent, sentAfter);
    QCOMPARE(int(m_socket->sends.size()) - sendsBefore, newSends);
    QCOMPARE(m_socket->port(), portAfter);
    QCOMPARE(int(m_socket->queue().size()), queuedAfter);
    // Only the first-failure server-error row requeues the message.
    if (event == Event::ServerError && newSends == 1)
        QCOMPARE(m_socket->queue().first(), queued); // the same message object, not a copy
    const ModeTimer* timeout = m_window->tTimeout();
    // For example, timeoutAfter 2 expects mode 1 with isCounting false.
    QCOMPARE(timeout->mode(), timeoutAfter == 0 ? 0 : 1);
    QCOMPARE(timeout->isCounting(), timeoutAfter == 1);
    // Skipped for the quit-delay row, whose timer has just fired.
    if (event != Event::QuitDelayFires)
        QCOMPARE(m_window->tQuitDelay()->isCounting(), quitDelayArmed);
    QCOMPARE(m_services->quitCalls, quits);
    // No handler ever disables a button.
    QVERIFY(m_window->pbSend()->isEnabled() && m_window->pbNoSend()->isEnabled());
}

void TestErrorReportSending::sendBuildsOneMessageOfTheReport()
{
    m_window->pbSend()->click();
    QCOMPARE(m_socket->sends.size(), 1);
    QCOMPARE(m_socket->sends[0].port, 25);
    QCOMPARE(m_socket->address(), QStringLiteral("127.0.0.1"));
    const EmailMessagePtr message = m_socket->queue().value(0);
    QVERIFY(message);
    QCOMPARE(message->sender, QString::fromLatin1(ErrorMail::Sender));
    QCOMPARE(message->recipients, QStringList{QString::fromLatin1(ErrorMail::Recipient)});
    QCOMPARE(message->subject, QStringLiteral("Tarvosel ErrorReport"));
    QCOMPARE(message->bodyPlainText, m_window->ReportData);
    // The time-out is counting from the press with over 14 s left.
    QCOMPARE(m_window->tTimeout()->remainingTimeForTests() > 14000, true);
}

void TestErrorReportSending::lateMailSentAfterFinalFailureTurnsToSent()
{
    m_window->pbSend()->click();
    // The socket error uses the retry; the refusal on the retry port is then final and arms the
    // quit delay.
    m_socket->fail(102);
    m_socket->refuse();
    QCOMPARE(m_statuses,
             (QStringList{"Contacting server...", "Error: Lost Connection. Retrying...", "Couldn't send report."}));
    QVERIFY(m_window->tQuitDelay()->isCounting());
    m_window->tQuitDelay()->setPeriod(200);
    // The delay restarts at 200 ms. After 120 ms only about 80 ms would be left, so more than 150
    // ms shows that the late success restarted it.
    m_window->tQuitDelay()->reset();
    QTest::qWait(120);
    m_socket->sent();
    QCOMPARE(m_statuses.last(), QStringLiteral("Report sent."));
    QVERIFY(m_window->EmailSent);
    // The 3 s (here 200 ms) start again from the late success.
    QVERIFY(m_window->tQuitDelay()->remainingTimeForTests() > 150);
    QCOMPARE(m_services->quitCalls, 0);
    // The quit still comes, exactly once.
    QTRY_COMPARE(m_services->quitCalls, 1);
}

void TestErrorReportSending::secondPressDuringASendQueuesAnotherCopy()
{
    m_window->pbSend()->click();
    m_socket->fail(102); // retry used, now on the retry port
    QCOMPARE(m_socket->port(), RetryPort);
    // The time-out is partly run down and the period is restored without a reset, so only the
    // second press can bring it back above 14 s.
    m_window->tTimeout()->setPeriod(500);
    m_window->tTimeout()->reset();
    QTest::qWait(100);
    m_window->tTimeout()->setPeriod(15000);
    m_window->pbSend()->click();
    // Three sends: the first press, the retry after the failure, and the second press, which goes
    // back to port 25 with two messages queued.
    QCOMPARE(m_socket->sends.size(), 3);
    QCOMPARE(m_socket->sends.last().port, 25);
    QCOMPARE(m_socket->sends.last().queued, 2);
    QVERIFY(m_socket->queue()[0] != m_socket->queue()[1]);
    QCOMPARE(m_socket->queue()[0]->bodyPlainText, m_socket->queue()[1]->bodyPlainText);
    QVERIFY(m_window->tTimeout()->remainingTimeForTests() > 14000); // restarted
    QVERIFY(m_window->EmailRetry); // the flags keep their values: the next failure is final
    // EmailRetry is still set, so this failure is final.
    m_socket->fail(102);
    QCOMPARE(m_statuses.last(), QStringLiteral("Error: Lost Connection. Can't send report."));
}

void TestErrorReportSending::secondTimeoutEndsInCouldntSendAndQuit()
{
    ErrorMailSettings settings = m_window->mailSettings();
    // At 30 ms both time-outs and the quit delay fire quickly, giving two sends: port 25, then the
    // retry port.
    settings.timeoutMs = 30;
    settings.quitDelayMs = 30;
    m_window->setMailSettings(settings);
    m_window->pbSend()->click();
    QTRY_COMPARE(m_services->quitCalls, 1);
    QCOMPARE(m_statuses, (QStringList{"Contacting server...", "Timeout, retrying...", "Couldn't send report."}));
    QCOMPARE(m_socket->sends.size(), 2);
    QCOMPARE(m_socket->sends[1].port, RetryPort);
}

void TestErrorReportSending::greetingStopsTheTimeout()
{
    ErrorMailSettings settings = m_window->mailSettings();
    settings.timeoutMs = 30;
    m_window->setMailSettings(settings);
    m_window->pbSend()->click();
    m_socket->greet();
    // 100 ms is more than three time-out periods, so a time-out still active would have shown a
    // status.
    QTest::qWait(100);
    // A server that greets and then says nothing: no time-out fires.
    QCOMPARE(m_statuses, (QStringList{"Contacting server...", "Connected"}));
    QCOMPARE(m_socket->sends.size(), 1);
}

void TestErrorReportSending::errorText_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    // Only 100, 102, 103, 105, 106, 107 and 108 have their own texts; 101, 104 and any other code
    // read "Unknown Error.".
    QTest::newRow("0") << 0 << "Unknown Error.";
    QTest::newRow("100") << 100 << "Open Driver Error.";
    QTest::newRow("101") << 101 << "Unknown Error.";
    QTest::newRow("102") << 102 << "Lost Connection.";
    QTest::newRow("103") << 103 << "Name Resolution Error.";
    QTest::newRow("104") << 104 << "Unknown Error.";
    QTest::newRow("105") << 105 << "Address In Use Error.";
    QTest::newRow("106") << 106 << "Invalid State Error.";
    QTest::newRow("107") << 107 << "Invalid Port Error.";
    QTest::newRow("108") << 108 << "Out Of Memory Error.";
    QTest::newRow("999") << 999 << "Unknown Error.";
}

void TestErrorReportSending::errorText()
{
    QFETCH(int, code);
    QFETCH(QString, text);
    QCOMPARE(wErrorReporting::GetErrorText(code), text);
}

void TestErrorReportSending::closeBoxStopsTheClientAndQuitsNothing()
{
    m_window->pbSend()->click();
    QVERIFY(m_window->close());
    // The scripted socket counts stop requests; closing mid-send must stop it at least once, quit
    // nothing, and end with the window deleted.
    QVERIFY(m_socket->stops >= 1);
    QCOMPARE(m_services->quitCalls, 0);
    QTRY_VERIFY(m_window.isNull());
}

QTEST_MAIN(TestErrorReportSending)
#include "tst_errorreportsending.moc"
