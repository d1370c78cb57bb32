#pragma once
// A mail client the test drives: it records each send and raises the events
// the test asks for, as the real client would on the UI thread.

#include "ui/errorreport/emailsocket.h"

class ScriptedEmailSocket final : public EmailSocket {
public:
    struct Send {
        int port;
        qsizetype queued;
    };
    QList<Send> sends;
    int stops = 0;

    void sendMail() override { sends.append({port(), m_queue.size()}); }
    void stop() override { ++stops; }

    void greet() { emit connectionEstablished(QStringLiteral("220 test ESMTP")); }
    void progress() { emit sendProgress(10, 100); }
    void sent()
    {
        m_queue.clear();
        emit mailSent();
    }
    // The server refuses the first queued message: it leaves the queue with its error.
    EmailMessagePtr refuse()
    {
        const EmailMessagePtr message = m_queue.isEmpty() ? nullptr : m_queue.takeFirst();
        emit serverError(550, QStringLiteral("550 no such user"), message);
        return message;
    }
    void fail(int code)
    {
        m_lastError = code;
        emit error();
    }
};
