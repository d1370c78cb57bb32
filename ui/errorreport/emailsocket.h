#pragma once
// An SMTP client over libcurl, without credentials or TLS. Each attempt runs
// on a worker thread so the window keeps painting; its outcomes come back to
// the UI thread as signals. The program only appends to the queue: a message
// leaves it when the server has accepted it, or when its server error is
// raised. An attempt ends at its first failure.

#include "ui/errorreport/emailmessage.h"
#include "ui/errorreport/mailsettings.h"

#include <QList>
#include <QObject>
#include <QString>
#include <atomic>
#include <memory>
#include <vector>

class QThread;

using EmailMessagePtr = std::shared_ptr<const EmailMessage>;

class EmailSocket : public QObject {
    Q_OBJECT
public:
    // Socket error codes raised by error().
    enum : int {
        FailedStart = 100,
        LostConnection = 102, // also: cannot connect, timed out
        NameResolution = 103,
        InvalidPort = 107,
        OutOfMemory = 108,
        // Any other failure: this plus libcurl's own code, outside the named ones.
        OtherBase = 1000,
    };

    explicit EmailSocket(QObject* parent = nullptr);
    // Stops the attempt under way and waits for its worker.
    ~EmailSocket() override;

    QString address() const { return m_address; }
    void setAddress(const QString& address) { m_address = address; }
    int port() const { return m_port; }
    void setPort(int port) { m_port = port; }

    // The longest one attempt may take as a whole; past it the attempt ends
    // in a LostConnection error. Taken by each sendMail.
    int attemptTimeoutMs() const { return m_attemptTimeoutMs; }
    void setAttemptTimeoutMs(int ms) { m_attemptTimeoutMs = ms; }

    void appendMessage(const EmailMessagePtr& message) { m_queue.append(message); }
    const QList<EmailMessagePtr>& queue() const { return m_queue; }
    int lastErrorCode() const { return m_lastError; }

    // Connects to address:port and sends the queue. Returns at once. An
    // attempt still under way is abandoned silently: none of its later
    // events is raised.
    virtual void sendMail();
    // Abandons the attempt under way and waits for every worker; returns
    // within about a second.
    virtual void stop();
    // Workers not yet finished, abandoned ones included.
    int runningWorkers() const;

    // The libcurl code of a failed transfer as one of the codes above.
    static int errorCodeFor(int curlCode);

signals:
    void connectionEstablished(const QString& greeting);
    // Bytes of the current message handed to the server so far, and its size.
    void sendProgress(qint64 sent, qint64 total);
    void messageAccepted(const EmailMessagePtr& message);
    void mailSent();
    void serverError(int code, const QString& reply, const EmailMessagePtr& message);
    void error();

protected:
    QList<EmailMessagePtr> m_queue;
    int m_lastError = 0;

private:
    struct Attempt;
    void runAttempt(const std::shared_ptr<Attempt>& attempt);
    void pruneFinishedWorkers();
    // Runs on the UI thread; drops what an abandoned attempt reports.
    void deliver(quint64 generation, std::function<void()> event);

    QString m_address;
    int m_port = 0;
    int m_attemptTimeoutMs = ErrorMail::AttemptTimeoutMs;
    quint64 m_generation = 0;
    std::shared_ptr<Attempt> m_current;
    std::vector<std::pair<std::shared_ptr<Attempt>, QThread*>> m_workers;
};
