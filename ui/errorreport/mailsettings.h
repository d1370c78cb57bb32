#pragma once
// Where and how the error report is mailed. The window takes these as one
// value, so tests hand it their own server, ports and times.

#include <QString>

namespace ErrorMail {
inline constexpr const char* Server = "mail.quenmar.example";
inline constexpr const char* Sender = "tarvosel@quenmar.example";
inline constexpr const char* Recipient = "errorreports@quenmar.example";
inline constexpr int FirstPort = 25;
inline constexpr int RetryPort = 2500;
inline constexpr int TimeoutMs = 15000;
// Each delivery attempt as a whole, greeting to last reply: a server that
// greets and then says nothing more is given up after this.
inline constexpr int AttemptTimeoutMs = 30000;
inline constexpr int QuitDelayMs = 3000;
} // namespace ErrorMail

struct ErrorMailSettings {
    QString server = QString::fromLatin1(ErrorMail::Server);
    QString sender = QString::fromLatin1(ErrorMail::Sender);
    QString recipient = QString::fromLatin1(ErrorMail::Recipient);
    int firstPort = ErrorMail::FirstPort;
    int retryPort = ErrorMail::RetryPort;
    int timeoutMs = ErrorMail::TimeoutMs;
    int attemptTimeoutMs = ErrorMail::AttemptTimeoutMs;
    int quitDelayMs = ErrorMail::QuitDelayMs;
};
