// Sending the report to real SMTP servers on 127.0.0.1, each started and
// stopped by the test: the statuses of each course, the stored message byte
// for byte, the retry port, time-outs, refused and closed ports, a window
// that keeps running while a server stalls, and a close that joins the worker.
#include "reportfixture.h"
#include "support/scriptedservices.h"
#include "ui/errorreport/modetimer.h"
#include "ui/errorreport/werrorreporting.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QPushButton>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>
#include <curl/curl.h>

using namespace ErrorReportingProperties;

namespace {

// Binds port 0 so the system picks an unused local port and returns it, or 0 if the bind fails.
// The port is free only at that moment: SmtpServer retries when it is taken, and the closed-port
// tests rely on nothing listening there.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort(); // closed again when probe goes
}

// The first interpreter that has aiosmtpd (a pyenv shim may shadow the system one).
QString pythonWithAiosmtpd()
{
    // The lambda runs once per process and the result is cached. If neither candidate imports
    // aiosmtpd within 20 s, the result is an empty string, which SmtpServer turns into its error
    // text.
    static const QString found = [] {
        for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
            QProcess probe;
            probe.start(candidate, {QStringLiteral("-c"), QStringLiteral("import aiosmtpd")});
            // A missing interpreter fails here, because it never finishes or exits non-zero, so
            // the loop moves on to the next candidate.
            if (probe.waitForFinished(20000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
                return candidate;
        }
        return QString();
    }();
    return found;
}

// One message as the handler wrote it: the raw .eml bytes, and the JSON fields the tests read
// (body_hex, mail_from, rcpt_tos, authenticated, subject).
struct StoredMail {
    QByteArray raw;
    QJsonObject envelope;
};

// One aiosmtpd server with the tests' storing handler, stopped by its own process handle.
class SmtpServer {
public:
    // After construction, ready() tells whether "Server is listening" appeared in the merged
    // output within 20 s, on one of up to five picked ports. Otherwise error() holds the last 600
    // bytes of that output.
    explicit SmtpServer(const QString& mode)
    {
        const QString python = pythonWithAiosmtpd();
        if (python.isEmpty()) {
            m_error = QStringLiteral("no python3 with aiosmtpd (tools/deps.sh installs python3-aiosmtpd)");
            return;
        }
        // PYTHONPATH points at the directory of smtp_store.py so that "-c
        // smtp_store.StoringHandler" can import it. The handler is given the temporary directory
        // and the mode as its arguments.
        const QString handlerDir = QFileInfo(QFINDTESTDATA("smtp_store.py")).absolutePath();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PYTHONPATH"), handlerDir);
        env.insert(QStringLiteral("PYTHONDONTWRITEBYTECODE"), QStringLiteral("1"));
        // A port picked free may be taken before the server binds it: try again.
        for (int attempt = 0; attempt < 5 && !m_ready; ++attempt) {
            // Each attempt gets a new QProcess; assigning it destroys the previous one, which
            // stop() has already ended.
            m_process = std::make_unique<QProcess>();
            m_process->setProcessEnvironment(env);
            m_process->setProcessChannelMode(QProcess::MergedChannels);
            m_port = freePort();
            m_process->start(python,
                             {QStringLiteral("-m"), QStringLiteral("aiosmtpd"), QStringLiteral("-n"),
                              QStringLiteral("-d"), QStringLiteral("-l"), QStringLiteral("127.0.0.1:%1").arg(m_port),
                              QStringLiteral("-c"), QStringLiteral("smtp_store.StoringHandler"), m_dir.path(), mode});
            QByteArray output;
            QElapsedTimer clock;
            clock.start();
            // The loop also ends when the process exits, for instance when its bind fails because
            // the port was taken, and that leads to the next attempt.
            while (clock.elapsed() < 20000 && m_process->state() != QProcess::NotRunning) {
                m_process->waitForReadyRead(200);
                output += m_process->readAll();
                if (output.contains("Server is listening")) {
                    m_ready = true;
                    break;
                }
            }
            if (!m_ready) {
                m_error = QString::fromUtf8(output.right(600));
                // Stopped before the next attempt so that a half-started server does not keep
                // running beside the new one.
                stop();
            }
        }
    }
    ~SmtpServer() { stop(); }

    bool ready() const { return m_ready; }
    QString error() const { return m_error; }
    int port() const { return m_port; }

    // Terminates, then kills if the process is still alive after 5 s. It does nothing when the
    // server never started or has already exited, so the destructor can follow an explicit stop.
    void stop()
    {
        if (!m_process || m_process->state() == QProcess::NotRunning)
            return;
        m_process->terminate();
        if (!m_process->waitForFinished(5000)) {
            m_process->kill();
            m_process->waitForFinished(5000);
        }
    }
    bool running() const { return m_process && m_process->state() != QProcess::NotRunning; }

    // Reads the pairs 1.json/1.eml, 2.json/2.eml and so on, and stops at the first number where
    // either file cannot be opened. A directory with no messages therefore gives an empty list,
    // and a gap ends the list.
    QList<StoredMail> stored() const
    {
        QList<StoredMail> mails;
        for (int n = 1;; ++n) {
            QFile meta(m_dir.filePath(QStringLiteral("%1.json").arg(n)));
            QFile raw(m_dir.filePath(QStringLiteral("%1.eml").arg(n)));
            if (!meta.open(QIODevice::ReadOnly) || !raw.open(QIODevice::ReadOnly))
                return mails;
            mails.append({raw.readAll(), QJsonDocument::fromJson(meta.readAll()).object()});
        }
    }

private:
    // The handler stores its messages here; the directory is removed together with the server
    // object.
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    int m_port = 0;
    bool m_ready = false;
    QString m_error;
};

// Accepts connections and never says a word, or only its greeting.
class SilentListener : public QTcpServer {
public:
    // Listens on a free local port. Each accepted socket is kept in held, so tests can count
    // connection attempts, and it receives the greeting if one was given and nothing more.
    explicit SilentListener(QByteArray greeting = {})
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this, greeting] {
            while (QTcpSocket* socket = nextPendingConnection()) {
                held.append(socket);
                if (!greeting.isEmpty())
                    socket->write(greeting);
            }
        });
    }
    // Aborting resets each connection from the server side; held keeps the pointers, so counts
    // taken afterwards stay the same.
    void dropAll()
    {
        for (QTcpSocket* socket : std::as_const(held))
            socket->abort();
    }
    QList<QTcpSocket*> held;
};

// Consecutive repeats (one per progress event) folded into one.
QStringList folded(const QStringList& statuses)
{
    // Only adjacent repeats merge: {"A","A","B","A"} becomes {"A","B","A"}.
    QStringList out;
    for (const QString& s : statuses)
        if (out.isEmpty() || out.last() != s)
            out.append(s);
    return out;
}

} // namespace

// When the server could not start, for example because aiosmtpd is not installed, the failure
// message is the server's own output.
#define REQUIRE_SERVER(server) QVERIFY2((server).ready(), qPrintable((server).error()))

class TestErrorMail : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void reportIsSentByteForByteAndTheProgramQuitsAfterTheDelay();
    void refusalsUseTheRetryPortOnce_data();
    void refusalsUseTheRetryPortOnce();
    void silentServerTimesOutAndTheRetryPortIsUsed();
    void serverSilentAfterItsGreetingIsGivenUpOnEachPort();
    void closedPortsOnBothEndInLostConnection();
    void closeBoxStopsTheSendWithinASecond();
    void badPortFailsLaterNotInsideTheCall_data();
    void badPortFailsLaterNotInsideTheCall();
    void transferFailuresMapToSocketErrorCodes_data();
    void transferFailuresMapToSocketErrorCodes();

private:
    // Defaults: a 15 s time-out and a 300 ms quit delay.
    wErrorReporting* window(int firstPort, int retryPort, int timeoutMs = 15000, int quitDelayMs = 300);
    std::unique_ptr<ReportFixture> m_machine;
    std::unique_ptr<ScriptedServices> m_services;
    QPointer<wErrorReporting> m_window;
    QStringList m_statuses;
    QElapsedTimer m_clock;
    // Milliseconds from window() to the last final status shown; -1 until one appears.
    qint64 m_sentAt = -1;
    // Messages the socket reported as accepted, compared against what the server stored.
    QList<EmailMessagePtr> m_accepted;
};

void TestErrorMail::init()
{
    m_machine = std::make_unique<ReportFixture>();
    m_services = std::make_unique<ScriptedServices>();
    m_services->expectedErrorReports = 1; // the failure every test starts from
    m_statuses.clear();
    m_accepted.clear();
    m_sentAt = -1;
    // A line beginning with "." (stuffed on the wire) and a long non-ASCII value.
    ErrorReport_Add(QStringLiteral("leading dot"), QStringLiteral(".hidden"));
    // The earlier entry is expected on the wire as ".hidden: leading dot", so the second argument
    // leads its report line.
    ErrorReport_Add(QStringLiteral("Pump \u00e9t\u00e9 \u6c34 = 1.5 ").repeated(12), QStringLiteral("project"));
    // A real exception is in flight when ErrorReport_Catch runs, so the report records an actual
    // failure.
    try {
        throw KeyNotFoundException(QStringLiteral("boom"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("Prefs-SetHelpTags"), 3);
    }
}

void TestErrorMail::cleanup()
{
    // Deleting through the QPointer does nothing if the window has already deleted itself after a
    // close.
    delete m_window.data();
    m_services.reset();
    m_machine.reset();
}

wErrorReporting* TestErrorMail::window(int firstPort, int retryPort, int timeoutMs, int quitDelayMs)
{
    // The clock starts here, so m_sentAt and the quit times are measured from setup, not from the
    // click.
    m_window = wErrorReporting::instance();
    ErrorMailSettings settings;
    settings.server = QStringLiteral("127.0.0.1");
    settings.firstPort = firstPort;
    settings.retryPort = retryPort;
    settings.timeoutMs = timeoutMs;
    settings.quitDelayMs = quitDelayMs;
    m_window->setMailSettings(settings);
    m_clock.start();
    connect(m_window, &wErrorReporting::statusShown, this, [this](const QString& text) {
        m_statuses.append(text);
        // Final statuses are "Report sent.", any text starting with "Couldn't", and any ending in
        // "Can't send report."; the time of the latest one is kept.
        if (text == QLatin1String("Report sent.") || text.startsWith(QLatin1String("Couldn't")) ||
            text.endsWith(QLatin1String("Can't send report.")))
            m_sentAt = m_clock.elapsed();
    });
    connect(m_window->emailSocket(), &EmailSocket::messageAccepted, this,
            [this](const EmailMessagePtr& message) { m_accepted.append(message); });
    m_window->show();
    return m_window;
}

void TestErrorMail::reportIsSentByteForByteAndTheProgramQuitsAfterTheDelay()
{
    SmtpServer server(QStringLiteral("accept"));
    REQUIRE_SERVER(server);
    wErrorReporting* w = window(server.port(), freePort());
    w->pbSend()->click();
    // A quit call marks the end of the whole sending course.
    QTRY_COMPARE_WITH_TIMEOUT(m_services->quitCalls, 1, 15000);
    const qint64 quitAt = m_clock.elapsed();

    QCOMPARE(folded(m_statuses),
             (QStringList{"Contacting server...", "Connected", "Sending report...", "Report sent."}));
    // The quit comes after the delay, not before and not much later.
    QVERIFY2(quitAt - m_sentAt >= 300 && quitAt - m_sentAt < 2300, qPrintable(QString::number(quitAt - m_sentAt)));

    const QList<StoredMail> mails = server.stored();
    QCOMPARE(mails.size(), 1);
    QCOMPARE(m_accepted.size(), 1);
    // The server's stored bytes equal the socket's own serialisation, so the transfer changed
    // nothing, including the dot-stuffed line.
    QCOMPARE(mails[0].raw, m_accepted[0]->toWire());
    QVERIFY(mails[0].raw.contains("\r\n.hidden: leading dot\r\n"));
    const QByteArray body = QByteArray::fromHex(mails[0].envelope.value("body_hex").toString().toLatin1());
    // The handler stores the body hex-encoded. Bare CRs in ReportData go out as CRLF, so the
    // expected body applies that same replacement.
    QCOMPARE(body, w->ReportData.toUtf8().replace("\r", "\r\n"));
    QCOMPARE(mails[0].envelope.value("mail_from").toString(), QString::fromLatin1(ErrorMail::Sender));
    QCOMPARE(mails[0].envelope.value("rcpt_tos").toArray(), QJsonArray{QString::fromLatin1(ErrorMail::Recipient)});
    // The client sends without logging in.
    QCOMPARE(mails[0].envelope.value("authenticated").toBool(), false);
    QCOMPARE(mails[0].envelope.value("subject").toString(), QStringLiteral("Tarvosel ErrorReport"));

    server.stop();
    QVERIFY(!server.running());
}

void TestErrorMail::refusalsUseTheRetryPortOnce_data()
{
    // Each row gives the mode of each server, the folded statuses expected, and whether the report
    // got through.
    QTest::addColumn<QString>("firstMode");
    QTest::addColumn<QString>("retryMode");
    QTest::addColumn<QStringList>("statuses");
    QTest::addColumn<bool>("sent");
    // RCPT is refused before any data goes out, DATA after it has.
    // clang-format off
    QTest::newRow("recipient refused, then accepted on the retry port")
        << "refuse-rcpt" << "accept"
        << QStringList{"Contacting server...", "Connected", "An error occurred.  Retrying...", "Connected",
                       "Sending report...", "Report sent."}
        << true;
    QTest::newRow("data refused on both ports")
        << "refuse-data" << "refuse-data"
        << QStringList{"Contacting server...", "Connected", "Sending report...", "An error occurred.  Retrying...",
                       "Connected", "Sending report...", "Couldn't send report."}
        << false;
    // clang-format on
}

void TestErrorMail::refusalsUseTheRetryPortOnce()
{
    QFETCH(QString, firstMode);
    QFETCH(QString, retryMode);
    QFETCH(QStringList, statuses);
    QFETCH(bool, sent);
    SmtpServer first(firstMode);
    SmtpServer retry(retryMode);
    REQUIRE_SERVER(first);
    REQUIRE_SERVER(retry);
    wErrorReporting* w = window(first.port(), retry.port());
    w->pbSend()->click();
    // Taken right after the click, before any event is handled, so this is the message first
    // queued.
    const EmailMessagePtr queued = w->emailSocket()->queue().value(0);
    QTRY_COMPARE_WITH_TIMEOUT(m_services->quitCalls, 1, 15000);
    QCOMPARE(folded(m_statuses), statuses);
    // Both rows use up the retry on the first port's refusal.
    QVERIFY(w->EmailRetry);
    QCOMPARE(w->EmailSent, sent);
    // The first server refused before accepting anything, so it stored nothing in either row.
    QVERIFY(first.stored().isEmpty());
    const QList<StoredMail> mails = retry.stored();
    QCOMPARE(mails.size(), sent ? 1 : 0);
    if (sent) {
        // The refused message itself went to the retry port, not a copy.
        QCOMPARE(m_accepted.value(0), queued);
        QCOMPARE(mails[0].raw, queued->toWire());
    }
}

void TestErrorMail::silentServerTimesOutAndTheRetryPortIsUsed()
{
    SilentListener silent;
    SmtpServer accepting(QStringLiteral("accept"));
    REQUIRE_SERVER(accepting);
    QVERIFY(silent.isListening());
    // The silent port gets a 1 s time-out.
    wErrorReporting* w = window(silent.serverPort(), accepting.port(), 1000);

    // The window's own thread keeps running while the server says nothing.
    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    // The ticker only counts while the window's thread runs its event loop: 1000 ms at 50 ms gives
    // about 20 ticks, and the check asks for 12.
    ticker.start(50);
    int ticksAtTimeout = -1;
    connect(w, &wErrorReporting::statusShown, this, [&](const QString& text) {
        if (text == QLatin1String("Timeout, retrying...")) {
            ticksAtTimeout = ticks;
            // The abandoned attempt's connection now fails: that must not count.
            silent.dropAll();
        }
    });
    w->pbSend()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_services->quitCalls, 1, 15000);
    QVERIFY2(ticksAtTimeout >= 12, qPrintable(QString::number(ticksAtTimeout)));
    // A single connection to the silent port: the retry does not go back to it.
    QCOMPARE(silent.held.size(), 1);
    QCOMPARE(folded(m_statuses), (QStringList{"Contacting server...", "Timeout, retrying...", "Connected",
                                              "Sending report...", "Report sent."}));
    QCOMPARE(accepting.stored().size(), 1);
}

void TestErrorMail::serverSilentAfterItsGreetingIsGivenUpOnEachPort()
{
    // The program's bound; the test runs with a short one.
    QCOMPARE(ErrorMailSettings().attemptTimeoutMs, 30000);
    // A bare EmailSocket carries the same 30 s default as the settings.
    QCOMPARE(EmailSocket().attemptTimeoutMs(), 30000);

    SilentListener first("220 silent.example ESMTP\r\n");
    SilentListener retry("220 silent.example ESMTP\r\n");
    QVERIFY(first.isListening() && retry.isListening());
    wErrorReporting* w = window(first.serverPort(), retry.serverPort());
    ErrorMailSettings settings = w->mailSettings();
    // At 1.5 s per port, the two ports together take about 3 s.
    settings.attemptTimeoutMs = 1500;
    w->setMailSettings(settings);

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&ticks] { ++ticks; });
    ticker.start(50);
    w->pbSend()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_services->quitCalls, 1, 20000);
    QCOMPARE(folded(m_statuses),
             (QStringList{"Contacting server...", "Connected", "Error: Lost Connection. Retrying...", "Connected",
                          "Error: Lost Connection. Can't send report."}));
    // Each port had its bound: about two of them, not libcurl's minutes.
    QVERIFY2(m_sentAt >= 2 * 1500 && m_sentAt < 2 * 1500 + 4000, qPrintable(QString::number(m_sentAt)));
    // The window's own thread kept running meanwhile.
    QVERIFY2(ticks >= m_sentAt / 50 / 2, qPrintable(QString::number(ticks)));
    QCOMPARE(first.held.size(), 1);
    QCOMPARE(retry.held.size(), 1);
}

void TestErrorMail::closedPortsOnBothEndInLostConnection()
{
    // Nothing listens on either port, so both connects are refused. The statuses are compared
    // unfolded, so each appears exactly once.
    wErrorReporting* w = window(freePort(), freePort());
    w->pbSend()->click();
    QTRY_COMPARE_WITH_TIMEOUT(m_services->quitCalls, 1, 15000);
    QCOMPARE(m_statuses, (QStringList{"Contacting server...", "Error: Lost Connection. Retrying...",
                                      "Error: Lost Connection. Can't send report."}));
    // A refused connection counts as LostConnection (102), matching the CURLE_COULDNT_CONNECT row
    // below.
    QCOMPARE(w->emailSocket()->lastErrorCode(), int(EmailSocket::LostConnection));
}

void TestErrorMail::closeBoxStopsTheSendWithinASecond()
{
    SilentListener silent;
    wErrorReporting* w = window(silent.serverPort(), freePort());
    w->pbSend()->click();
    // Waiting for the connection ensures the close happens while the worker is mid-send.
    QTRY_COMPARE(silent.held.size(), 1); // connected, waiting for a greeting
    EmailSocket* socket = w->emailSocket();
    QCOMPARE(socket->runningWorkers(), 1);
    QElapsedTimer clock;
    clock.start();
    // The close must stop and join the worker even though the server never speaks, and it must do
    // so in under 1.5 s.
    QVERIFY(w->close());
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QCOMPARE(socket->runningWorkers(), 0);
    // The QPointer turns null once the window has been deleted after closing.
    QTRY_VERIFY(m_window.isNull());
    QTest::qWait(200);
    // Closing is not the quit path: after 200 ms there is still no quit and no further status.
    QCOMPARE(m_services->quitCalls, 0);
    QCOMPARE(m_statuses, QStringList{"Contacting server..."});
}

void TestErrorMail::badPortFailsLaterNotInsideTheCall_data()
{
    QTest::addColumn<int>("port");
    // Each row is outside 1 to 65535.
    QTest::newRow("port 0, as the client starts") << 0;
    QTest::newRow("past the last port") << 65536;
    QTest::newRow("negative") << -25;
}

void TestErrorMail::badPortFailsLaterNotInsideTheCall()
{
    QFETCH(int, port);
    // A bare socket with an empty message, so only the port check decides the outcome.
    EmailSocket socket;
    socket.setAddress(QStringLiteral("127.0.0.1"));
    socket.setPort(port);
    socket.appendMessage(std::make_shared<EmailMessage>());
    QSignalSpy errors(&socket, &EmailSocket::error);
    socket.sendMail();
    QCOMPARE(errors.count(), 0); // outcomes never arrive inside the call
    // The error arrives later, through the event loop.
    QTRY_COMPARE(errors.count(), 1);
    QCOMPARE(socket.lastErrorCode(), int(EmailSocket::InvalidPort));
    QCOMPARE(wErrorReporting::GetErrorText(socket.lastErrorCode()), QStringLiteral("Invalid Port Error."));
    QCOMPARE(socket.queue().size(), 1); // a socket error leaves the message queued
}

void TestErrorMail::transferFailuresMapToSocketErrorCodes_data()
{
    QTest::addColumn<int>("curlCode");
    QTest::addColumn<int>("code");
    // Resolution failures give 103, connection problems including time-outs give 102, memory gives
    // 108 and failed start gives 100.
    QTest::newRow("cannot resolve") << int(CURLE_COULDNT_RESOLVE_HOST) << 103;
    QTest::newRow("cannot connect") << int(CURLE_COULDNT_CONNECT) << 102;
    QTest::newRow("connection lost while sending") << int(CURLE_SEND_ERROR) << 102;
    QTest::newRow("connection lost while reading") << int(CURLE_RECV_ERROR) << 102;
    QTest::newRow("closed without a word") << int(CURLE_GOT_NOTHING) << 102;
    QTest::newRow("timed out") << int(CURLE_OPERATION_TIMEDOUT) << 102;
    QTest::newRow("out of memory") << int(CURLE_OUT_OF_MEMORY) << 108;
    QTest::newRow("failed start") << int(CURLE_FAILED_INIT) << 100;
    // Anything else stays outside the named codes, so it reads "Unknown Error.".
    QTest::newRow("protocol confusion") << int(CURLE_WEIRD_SERVER_REPLY) << 1000 + int(CURLE_WEIRD_SERVER_REPLY);
}

void TestErrorMail::transferFailuresMapToSocketErrorCodes()
{
    QFETCH(int, curlCode);
    QFETCH(int, code);
    // errorCodeFor is static, so no socket or server is needed.
    QCOMPARE(EmailSocket::errorCodeFor(curlCode), code);
}

QTEST_MAIN(TestErrorMail)
#include "tst_errormail.moc"
