#pragma once
// One plain-text e-mail and its form on the wire: fixed headers, the body
// with CRLF line ends, quoted-printable so that no line is too long and no
// bare CR or LF is sent. Only addresses and the subject reach a header.

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class EmailMessage {
public:
    // Date and Message-ID are fixed here, so a retry sends the same bytes.
    EmailMessage();

    QString sender;
    QStringList recipients;
    QString subject;
    QString bodyPlainText;

    QDateTime date() const { return m_date; }
    // The part before the "@"; the sender's domain follows it.
    QString messageId() const { return m_messageId; }
    void setDateAndId(const QDateTime& date, const QString& messageId);

    // The whole message as handed to the server, ending in CRLF.
    QByteArray toWire() const;

private:
    QDateTime m_date;
    QString m_messageId;
};

namespace EmailText {
// Every CR, LF or CRLF becomes one CRLF.
QByteArray crlfLines(const QByteArray& text);
// Quoted-printable of text whose line ends are CRLF: hard breaks stay, lines
// are cut at 76 characters with soft breaks, trailing blanks are encoded.
QByteArray quotedPrintable(const QByteArray& crlfText);
} // namespace EmailText
