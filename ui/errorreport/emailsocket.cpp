/*
 * Sends queued messages over SMTP with libcurl, one worker thread per sendMail call. sendMail
 * copies the queue into an Attempt holding the URL, timeout, wire bytes and envelope addresses,
 * marks any earlier attempt abandoned, and starts a QThread running runAttempt. The worker reaches
 * the UI thread only through posted closures, and deliver runs each one only if its generation
 * still equals m_generation, so results of superseded or stopped attempts are dropped. The atomic
 * abandoned flag lets the read and progress callbacks abort a transfer in progress; stop sets it
 * for every worker and then waits for them all.
 */
#include "ui/errorreport/emailsocket.h"

#include <QDeadlineTimer>
#include <QThread>
#include <algorithm>
#include <curl/curl.h>
#include <mutex>
#include <new>

// Shared by the UI thread and one worker through shared_ptr. Only abandoned is written while the
// worker runs, which is why it is atomic.
struct EmailSocket::Attempt {
    struct Outgoing {
        EmailMessagePtr message;
        QByteArray wire;
        QByteArray from;
        QList<QByteArray> recipients;
    };
    quint64 generation = 0;
    QByteArray url;
    int timeoutMs = 0;
    std::vector<Outgoing> messages;
    std::atomic<bool> abandoned{false};
};

namespace {

// What the libcurl callbacks of one transfer share; lives on the worker thread.
struct Transfer {
    const QByteArray* body = nullptr;
    qsizetype offset = 0;
    curl_off_t lastUploaded = 0;
    bool greeted = false;
    QByteArray lastReply;
    const std::atomic<bool>* abandoned = nullptr;
    std::function<void(const QString&)> onGreeting;
    std::function<void(qint64, qint64)> onProgress;
};

// Copies up to size*count bytes from offset and returns 0 once the body is used up, which ends the
// upload. Example: a 1000-byte body with 640-byte buffers yields 640, then 360, then 0.
size_t readBody(char* buffer, size_t size, size_t count, void* userdata)
{
    auto* t = static_cast<Transfer*>(userdata);
    if (t->abandoned->load())
        return CURL_READFUNC_ABORT;
    const qsizetype left = t->body->size() - t->offset;
    const qsizetype n = qMin<qsizetype>(left, static_cast<qsizetype>(size * count));
    memcpy(buffer, t->body->constData() + t->offset, static_cast<size_t>(n));
    t->offset += n;
    return static_cast<size_t>(n);
}

// The server's replies pass here; the first "220" line is its greeting.
int watchReplies(CURL*, curl_infotype type, char* data, size_t size, void* userdata)
{
    // Only incoming reply lines are examined; returning 0 lets libcurl carry on.
    if (type != CURLINFO_HEADER_IN)
        return 0;
    auto* t = static_cast<Transfer*>(userdata);
    // One call may carry several lines. Each non-empty trimmed line becomes lastReply, so a
    // rejection quotes the server's latest line.
    const QList<QByteArray> lines = QByteArray(data, static_cast<qsizetype>(size)).split('\n');
    for (QByteArray line : lines) {
        line = line.trimmed();
        if (line.isEmpty())
            continue;
        t->lastReply = line;
        // greeted persists across messages, so connectionEstablished is emitted at most once per
        // attempt.
        if (!t->greeted && line.startsWith("220")) {
            t->greeted = true;
            t->onGreeting(QString::fromUtf8(line));
        }
    }
    return 0;
}

int watchProgress(void* userdata, curl_off_t, curl_off_t, curl_off_t uploadTotal, curl_off_t uploaded)
{
    auto* t = static_cast<Transfer*>(userdata);
    if (t->abandoned->load())
        return 1; // ends the transfer at once
    // Progress is posted only when the byte count grows, so repeated calls at the same count post
    // nothing.
    if (uploaded > t->lastUploaded) {
        t->lastUploaded = uploaded;
        t->onProgress(static_cast<qint64>(uploaded), static_cast<qint64>(uploadTotal));
    }
    return 0;
}

} // namespace

EmailSocket::EmailSocket(QObject* parent) : QObject(parent)
{
    // Not thread-safe: done once, here on the UI thread, before any worker runs.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

EmailSocket::~EmailSocket() { stop(); }

int EmailSocket::errorCodeFor(int curlCode)
{
    // Codes not listed below are offset: libcurl code c becomes OtherBase + c.
    switch (static_cast<CURLcode>(curlCode)) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY: return NameResolution;
    case CURLE_COULDNT_CONNECT:
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT: return LostConnection;
    case CURLE_OUT_OF_MEMORY: return OutOfMemory;
    case CURLE_FAILED_INIT: return FailedStart;
    default: return OtherBase + curlCode;
    }
}

void EmailSocket::sendMail()
{
    // Threads that have already ended are reclaimed before a new one starts.
    pruneFinishedWorkers();
    // The earlier attempt is told to stop but is not waited for; its thread stays in m_workers
    // until it ends.
    if (m_current)
        m_current->abandoned = true;
    auto attempt = std::make_shared<Attempt>();
    // The new generation makes deliver drop anything the older attempt still posts.
    attempt->generation = ++m_generation;
    m_current = attempt;

    if (m_port < 1 || m_port > 65535) {
        // Outcomes always arrive later, never inside the call.
        deliver(attempt->generation, [this] {
            m_lastError = InvalidPort;
            emit error();
        });
        return;
    }
    QString host = m_address;
    if (host.contains(u':') && !host.startsWith(u'['))
        host = u'[' + host + u']';
    attempt->url = "smtp://" + host.toUtf8() + ':' + QByteArray::number(m_port);
    attempt->timeoutMs = m_attemptTimeoutMs;
    for (const EmailMessagePtr& message : std::as_const(m_queue)) {
        Attempt::Outgoing out;
        out.message = message;
        // Wire bytes and envelope addresses are computed now, on the UI thread; the worker never
        // reads the message objects.
        out.wire = message->toWire();
        out.from = '<' + message->sender.toUtf8() + '>';
        for (const QString& to : message->recipients)
            out.recipients.append('<' + to.toUtf8() + '>');
        attempt->messages.push_back(std::move(out));
    }

    // The lambda captures this; the destructor's stop waits for every worker before the socket
    // goes away.
    QThread* worker = QThread::create([this, attempt] { runAttempt(attempt); });
    m_workers.emplace_back(attempt, worker);
    worker->start();
}

void EmailSocket::stop()
{
    // All flags are set before any wait, so the workers wind down together rather than one after
    // another.
    for (auto& [attempt, worker] : m_workers)
        attempt->abandoned = true;
    for (auto& [attempt, worker] : m_workers) {
        worker->wait();
        delete worker;
    }
    m_workers.clear();
    m_current.reset();
    ++m_generation; // whatever they posted before stopping is dropped
}

int EmailSocket::runningWorkers() const
{
    int running = 0;
    for (const auto& [attempt, worker] : m_workers)
        running += worker->isFinished() ? 0 : 1;
    return running;
}

void EmailSocket::pruneFinishedWorkers()
{
    for (auto it = m_workers.begin(); it != m_workers.end();) {
        // Waiting on a finished thread returns at once; the QThread is then deleted.
        if (it->second->isFinished()) {
            it->second->wait();
            delete it->second;
            it = m_workers.erase(it);
        } else {
            ++it;
        }
    }
}

void EmailSocket::deliver(quint64 generation, std::function<void()> event)
{
    QMetaObject::invokeMethod(
        this,
        [this, generation, event = std::move(event)] {
            // The generation is compared when the closure runs on the UI thread, not when it was
            // posted.
            if (generation == m_generation)
                event();
        },
        Qt::QueuedConnection);
}

// Worker thread. Touches the socket only by posting to the UI thread.
void EmailSocket::runAttempt(const std::shared_ptr<Attempt>& attempt)
{
    const quint64 generation = attempt->generation;
    auto socketError = [this, generation](int code) {
        deliver(generation, [this, code] {
            m_lastError = code;
            emit error();
        });
    };

    try {
        // libcurl's low-speed limit does not end an exchange in which the
        // server has gone quiet, and its reply wait is two minutes: the
        // attempt gets one deadline, shared by all its messages.
        const QDeadlineTimer deadline(std::max(attempt->timeoutMs, 1));
        CURL* curl = curl_easy_init();
        if (!curl) {
            socketError(FailedStart);
            return;
        }
        // Frees the recipient list and the handle on every exit path, including the exception
        // paths.
        struct Cleanup {
            CURL* curl;
            curl_slist* recipients = nullptr;
            ~Cleanup()
            {
                curl_slist_free_all(recipients);
                curl_easy_cleanup(curl);
            }
        } cleanup{curl};

        Transfer transfer;
        transfer.abandoned = &attempt->abandoned;
        transfer.onGreeting = [this, generation](const QString& greeting) {
            deliver(generation, [this, greeting] { emit connectionEstablished(greeting); });
        };
        transfer.onProgress = [this, generation](qint64 sent, qint64 total) {
            deliver(generation, [this, sent, total] { emit sendProgress(sent, total); });
        };

        curl_easy_setopt(curl, CURLOPT_URL, attempt->url.constData());
        // Plain SMTP only, with no TLS. NOSIGNAL keeps libcurl from using signals on this worker
        // thread.
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "smtp");
        curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_NONE));
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L); // feeds the reply watcher; nothing is printed
        curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, &watchReplies);
        curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &watchProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &transfer);
        curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(curl, CURLOPT_READFUNCTION, &readBody);
        curl_easy_setopt(curl, CURLOPT_READDATA, &transfer);

        // One handle serves every message, and the recipient list is rebuilt for each.
        for (const Attempt::Outgoing& out : attempt->messages) {
            curl_slist_free_all(cleanup.recipients);
            cleanup.recipients = nullptr;
            for (const QByteArray& to : out.recipients)
                cleanup.recipients = curl_slist_append(cleanup.recipients, to.constData());
            curl_easy_setopt(curl, CURLOPT_MAIL_FROM, out.from.constData());
            curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, cleanup.recipients);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(out.wire.size()));
            transfer.body = &out.wire;
            transfer.offset = 0;
            transfer.lastUploaded = 0;
            // Example: with 30000 ms allowed and the first message taking 12000, the second gets
            // 18000. When no time is left, a LostConnection error is posted without trying.
            const qint64 leftMs = deadline.remainingTime();
            if (leftMs <= 0) {
                socketError(LostConnection);
                return;
            }
            curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(leftMs));

            const CURLcode result = curl_easy_perform(curl);
            // An abandoned attempt posts nothing more, not even a success.
            if (attempt->abandoned.load())
                return;
            if (result == CURLE_OK) {
                const EmailMessagePtr message = out.message;
                // Accepted is accepted, even by an attempt given up since.
                QMetaObject::invokeMethod(
                    this,
                    [this, generation, message] {
                        // The message leaves the queue whatever the generation, but only the
                        // current attempt announces it.
                        m_queue.removeOne(message);
                        if (generation == m_generation)
                            emit messageAccepted(message);
                    },
                    Qt::QueuedConnection);
                continue;
            }
            long reply = 0;
            curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &reply);
            // A reply of 400 or above is a server rejection: the message is dropped from the queue
            // and reported with the server's line. A transport failure leaves the message queued.
            // In both cases the remaining messages are not tried.
            if (reply >= 400) {
                const EmailMessagePtr message = out.message;
                const QString line = QString::fromUtf8(transfer.lastReply);
                deliver(generation, [this, reply, line, message] {
                    m_queue.removeOne(message);
                    emit serverError(static_cast<int>(reply), line, message);
                });
            } else {
                socketError(errorCodeFor(result));
            }
            return;
        }
        // mailSent is posted only after every message has been accepted.
        deliver(generation, [this] { emit mailSent(); });
    } catch (const std::bad_alloc&) {
        socketError(OutOfMemory);
    } catch (...) {
        socketError(FailedStart);
    }
}
