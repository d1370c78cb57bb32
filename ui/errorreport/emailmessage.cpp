/*
 * Builds the wire form of an EmailMessage: header values with line breaks blanked, an RFC 2822
 * date, and a Message-ID made of the stored id and the sender's domain. The body is then
 * normalised to CRLF and quoted-printable encoded. crlfLines must run before quotedPrintable,
 * because the encoder splits on LF and expects each hard break to be CRLF.
 */
#include "ui/errorreport/emailmessage.h"

#include <QUuid>

namespace {

// Header values come from the program's settings, but a stray line break
// would still start a header of its own.
QByteArray headerValue(const QString& value)
{
    QByteArray out = value.toUtf8();
    // Example: "a\r\nBcc: x" becomes "a  Bcc: x", which stays within one header.
    out.replace('\r', ' ').replace('\n', ' ');
    return out;
}

QString domainOf(const QString& address)
{
    // The last "@" is used, so "a@b@host" gives "host"; an address without "@", or with nothing
    // after it, gives "localhost".
    const qsizetype at = address.lastIndexOf(u'@');
    const QString domain = at >= 0 ? address.mid(at + 1).trimmed() : QString();
    return domain.isEmpty() ? QStringLiteral("localhost") : domain;
}

} // namespace

EmailMessage::EmailMessage()
    : m_date(QDateTime::currentDateTime()), m_messageId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{}

void EmailMessage::setDateAndId(const QDateTime& date, const QString& messageId)
{
    m_date = date;
    m_messageId = messageId;
}

QByteArray EmailMessage::toWire() const
{
    QByteArray out;
    out += "From: " + headerValue(sender) + "\r\n";
    out += "To: " + headerValue(recipients.join(QStringLiteral(", "))) + "\r\n";
    out += "Subject: " + headerValue(subject) + "\r\n";
    // The date string is plain ASCII, so Latin-1 conversion loses nothing.
    out += "Date: " + m_date.toString(Qt::RFC2822Date).toLatin1() + "\r\n";
    out += "Message-ID: <" + headerValue(m_messageId + u'@' + domainOf(sender)) + ">\r\n";
    out += "MIME-Version: 1.0\r\n";
    out += "Content-Type: text/plain; charset=UTF-8\r\n";
    out += "Content-Transfer-Encoding: quoted-printable\r\n";
    out += "\r\n";
    QByteArray body = EmailText::quotedPrintable(EmailText::crlfLines(bodyPlainText.toUtf8()));
    // The end-of-data mark must follow a line end; a soft break adds none to the text.
    if (!body.endsWith("\r\n"))
        body += "=\r\n";
    out += body;
    return out;
}

namespace EmailText {

QByteArray crlfLines(const QByteArray& text)
{
    QByteArray out;
    // Reserves about one extra byte per 16 for the CRs that bare LFs gain.
    out.reserve(text.size() + text.size() / 16);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A CR directly followed by LF is consumed as one break, so "a\r\rb" still yields two
        // breaks.
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

QByteArray quotedPrintable(const QByteArray& crlfText)
{
    static constexpr int MaxLine = 76;
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    // The element after the final LF gets no hard break; it is empty when the text ends in CRLF.
    const QList<QByteArray> lines = crlfText.split('\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        QByteArray line = lines[n];
        const bool hardBreak = n + 1 < lines.size();
        if (hardBreak && line.endsWith('\r'))
            line.chop(1);
        int column = 0;
        for (qsizetype i = 0; i < line.size(); ++i) {
            const auto byte = static_cast<unsigned char>(line[i]);
            const bool last = i + 1 == line.size();
            const bool blank = byte == ' ' || byte == '\t';
            // Printable ASCII other than "=" passes through, as do blanks that are not last on the
            // line; "a " therefore encodes as "a=20".
            const bool literal = (byte >= 33 && byte <= 126 && byte != '=') || (blank && !last);
            const char encoded[] = {'=', hex[byte >> 4], hex[byte & 0xF]};
            const QByteArray chunk = literal ? QByteArray(1, static_cast<char>(byte)) : QByteArray(encoded, 3);
            // Room for the chunk and, unless it ends the line, a soft break "=".
            const int room = last ? MaxLine : MaxLine - 1;
            if (column + chunk.size() > room) {
                out += "=\r\n";
                column = 0;
            }
            out += chunk;
            column += static_cast<int>(chunk.size());
        }
        if (hardBreak)
            out += "\r\n";
    }
    return out;
}

} // namespace EmailText
