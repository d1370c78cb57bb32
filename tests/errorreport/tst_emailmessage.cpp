// The report's e-mail on the wire: CRLF line ends, quoted-printable with
// lines of at most 76 characters, and headers that only the program writes.
#include "ui/errorreport/emailmessage.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Undoes quoted-printable, independently of the encoder.
QByteArray decodeQuotedPrintable(const QByteArray& text)
{
    // Copies every byte but an equals sign; an equals sign before CR LF is a soft break and is
    // dropped, and any other takes the next two hex digits as one byte, so a=3Db gives a=b.
    QByteArray out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != '=') {
            out += text[i];
        } else if (text.mid(i + 1, 2) == "\r\n") {
            i += 2; // soft break
        } else {
            out += char(QByteArray::fromHex(text.mid(i + 1, 2)).at(0));
            i += 2;
        }
    }
    return out;
}

// Every CR is followed by LF and every LF preceded by CR; no line is longer than max.
QString lineProblem(const QByteArray& wire, int max)
{
    // Returns an empty string when the text keeps the rules, otherwise the first problem found,
    // ready for QVERIFY2 to print.
    for (qsizetype i = 0; i < wire.size(); ++i) {
        if (wire[i] == '\r' && (i + 1 >= wire.size() || wire[i + 1] != '\n'))
            return QStringLiteral("bare CR at %1").arg(i);
        if (wire[i] == '\n' && (i == 0 || wire[i - 1] != '\r'))
            return QStringLiteral("bare LF at %1").arg(i);
    }
    // Splitting at LF leaves each line's CR on its end, which is not counted in its length.
    const QList<QByteArray> lines = wire.split('\n');
    for (const QByteArray& line : lines)
        if (line.size() - (line.endsWith('\r') ? 1 : 0) > max)
            return QStringLiteral("line of %1: %2").arg(line.size()).arg(QString::fromLatin1(line.left(40)));
    return {};
}

} // namespace

class TestEmailMessage : public QObject {
    Q_OBJECT
private slots:
    void lineEndsBecomeCrlf_data();
    void lineEndsBecomeCrlf();
    void quotedPrintable_data();
    void quotedPrintable();
    void quotedPrintableDecodesToItsInput_data();
    void quotedPrintableDecodesToItsInput();
    void wireFormIsExact();
    void reportTextNeverReachesAHeader();
};

void TestEmailMessage::lineEndsBecomeCrlf_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("report lines end in CR") << QByteArray("a\rb\r") << QByteArray("a\r\nb\r\n");
    QTest::newRow("empty lines") << QByteArray("\r\r") << QByteArray("\r\n\r\n");
    QTest::newRow("a value brings LF") << QByteArray("a\nb\r") << QByteArray("a\r\nb\r\n");
    QTest::newRow("a value brings CRLF") << QByteArray("a\r\nb\r") << QByteArray("a\r\nb\r\n");
    // Each lone CR or LF becomes CR LF while an existing CR LF stays one break; LF then CR are two
    // lone breaks, so a, LF, CR, b gives two CR LF pairs.
    QTest::newRow("LF then CR is two breaks") << QByteArray("a\n\rb") << QByteArray("a\r\n\r\nb");
    QTest::newRow("no break") << QByteArray("abc") << QByteArray("abc");
}

void TestEmailMessage::lineEndsBecomeCrlf()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    QCOMPARE(EmailText::crlfLines(text), expected);
}

void TestEmailMessage::quotedPrintable_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("expected");
    // clang-format off
    QTest::newRow("plain text and blanks inside") << QByteArray("Report Contents:\r\n\r\nA b\r\n")
                                                  << QByteArray("Report Contents:\r\n\r\nA b\r\n");
    QTest::newRow("equals sign") << QByteArray("a=b\r\n") << QByteArray("a=3Db\r\n");
    // A blank or tab is encoded only where it ends a line or the text; inside a line it stays
    // literal.
    QTest::newRow("trailing blank and tab") << QByteArray("end \r\ntab\t\r\n") << QByteArray("end=20\r\ntab=09\r\n");
    QTest::newRow("blank ending the text") << QByteArray("x ") << QByteArray("x=20");
    QTest::newRow("non-ASCII as UTF-8 bytes") << QByteArray("caf\xc3\xa9\r\n") << QByteArray("caf=C3=A9\r\n");
    QTest::newRow("control character") << QByteArray("a\x01z\r\n") << QByteArray("a=01z\r\n");
    QTest::newRow("leading dot stays: the transfer stuffs it") << QByteArray(".hidden\r\n") << QByteArray(".hidden\r\n");
    QTest::newRow("76 characters fit") << QByteArray(76, 'x') + "\r\n" << QByteArray(76, 'x') + "\r\n";
    // The soft-break equals sign takes the 76th column, so 77 characters split as 75 plus the
    // equals sign, then 2.
    QTest::newRow("77 characters: soft break after 75")
        << QByteArray(77, 'x') + "\r\n" << QByteArray(75, 'x') + "=\r\n" + QByteArray(2, 'x') + "\r\n";
    // 74 characters plus =C3 would make 77, so the break comes before the encoded byte, whose
    // three characters stay together.
    QTest::newRow("an encoded byte is never split")
        << QByteArray(74, 'x') + "\xc3\xa9" << QByteArray(74, 'x') + "=\r\n=C3=A9";
    // Of 80 blanks, 75 stay literal before the soft break because the equals sign follows them; of
    // the last 5, only the one ending the text is encoded.
    QTest::newRow("long blank run: blanks inside soft lines stay literal")
        << QByteArray(80, ' ') << QByteArray(75, ' ') + "=\r\n" + QByteArray(4, ' ') + "=20";
    // clang-format on
}

void TestEmailMessage::quotedPrintable()
{
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, expected);
    const QByteArray encoded = EmailText::quotedPrintable(text);
    QCOMPARE(encoded, expected);
    QVERIFY2(lineProblem(encoded, 76).isEmpty(), qPrintable(lineProblem(encoded, 76)));
}

void TestEmailMessage::quotedPrintableDecodesToItsInput_data()
{
    QTest::addColumn<QByteArray>("text");
    // Forty repeats of non-ASCII characters make one long UTF-8 line that needs many soft breaks.
    QTest::newRow("long non-ASCII value") << EmailText::crlfLines(
        QStringLiteral("name: %1\r").arg(QString(QStringLiteral("\u00e9t\u00e9 \u6c34 ")).repeated(40)).toUtf8());
    QTest::newRow("every byte") << [] {
        QByteArray all;
        for (int b = 0; b < 256; ++b)
            if (b != '\r' && b != '\n')
                all += char(b);
        return all + "\r\n" + all;
    }();
    QByteArray random(5000, '\0');
    QRandomGenerator generator(7);
    for (char& c : random)
        c = char(generator.bounded(256));
    // Random bytes from a fixed seed repeat on each run; crlfLines turns their stray CR and LF
    // into CR LF, so the input holds only breaks the encoder passes through.
    QTest::newRow("random bytes, seed 7") << EmailText::crlfLines(random);
}

void TestEmailMessage::quotedPrintableDecodesToItsInput()
{
    QFETCH(QByteArray, text);
    const QByteArray encoded = EmailText::quotedPrintable(text);
    QVERIFY2(lineProblem(encoded, 76).isEmpty(), qPrintable(lineProblem(encoded, 76)));
    // The independent decoder must give back exactly the input, after the encoding has kept the
    // line rules.
    QCOMPARE(decodeQuotedPrintable(encoded), text);
}

void TestEmailMessage::wireFormIsExact()
{
    EmailMessage message;
    // A fixed date and id make the bytes exact; the Message-ID joins the id to the part of the
    // sender after the @.
    message.setDateAndId(QDateTime(QDate(2026, 12, 12), QTime(14, 2, 49), QTimeZone::utc()), QStringLiteral("id-1"));
    message.sender = QStringLiteral("tarvosel@quenmar.example");
    message.recipients = {QStringLiteral("errorreports@quenmar.example")};
    message.subject = QStringLiteral("Tarvosel ErrorReport");
    // The body's CR ends become CR LF, the leading dot stays, = becomes =3D and the blank before
    // the line end becomes =20.
    message.bodyPlainText = QStringLiteral("Report Contents:\r\r.dot: a=b \r");
    QCOMPARE(message.toWire(), QByteArray("From: tarvosel@quenmar.example\r\n"
                                          "To: errorreports@quenmar.example\r\n"
                                          "Subject: Tarvosel ErrorReport\r\n"
                                          "Date: 12 Dec 2026 14:02:49 +0000\r\n"
                                          "Message-ID: <id-1@quenmar.example>\r\n"
                                          "MIME-Version: 1.0\r\n"
                                          "Content-Type: text/plain; charset=UTF-8\r\n"
                                          "Content-Transfer-Encoding: quoted-printable\r\n"
                                          "\r\n"
                                          "Report Contents:\r\n"
                                          "\r\n"
                                          ".dot: a=3Db=20\r\n"));
    // The same object gives the same bytes on a retry.
    QCOMPARE(message.toWire(), message.toWire());

    // A body not ending in a line break still ends the message with one, adding no text.
    message.bodyPlainText = QStringLiteral("no end");
    // The body is closed by a soft break, = then CR LF, so the message ends in CR LF yet decodes
    // to no added text.
    QVERIFY(message.toWire().endsWith("\r\n\r\nno end=\r\n"));
}

void TestEmailMessage::reportTextNeverReachesAHeader()
{
    EmailMessage message;
    // CR and LF in the sender become one blank each, so the Bcc text stays on the From line.
    message.sender = QStringLiteral("a@b.example\r\nBcc: x@y.example");
    message.recipients = {QStringLiteral("c@d.example")};
    message.subject = QStringLiteral("Tarvosel ErrorReport");
    // Lines shaped like headers and 3000 é characters, 6000 UTF-8 bytes encoded as 18000
    // characters, all belong in the body after the blank line.
    message.bodyPlainText = QStringLiteral("\rSubject: forged\rBcc: someone@else.example\r") + QString(3000, u'\u00e9');
    const QByteArray wire = message.toWire();
    // 998 characters is the mail line limit for the whole message; the body, checked below, must
    // also keep to 76.
    QVERIFY2(lineProblem(wire, 998).isEmpty(), qPrintable(lineProblem(wire, 998)));
    // The first empty line ends the head; head keeps the last header's CR LF, so 8 CR LF pairs
    // mean eight one-line headers, and body starts after the blank line.
    const qsizetype blank = wire.indexOf("\r\n\r\n");
    const QByteArray head = wire.left(blank + 2);
    const QByteArray body = wire.mid(blank + 4);
    QVERIFY(!head.contains("forged"));
    QCOMPARE(head.count("\r\n"), 8); // eight headers, one line each
    QVERIFY(head.startsWith("From: a@b.example  Bcc: x@y.example\r\n"));
    QVERIFY2(lineProblem(body, 76).isEmpty(), qPrintable(lineProblem(body, 76)));
}

QTEST_GUILESS_MAIN(TestEmailMessage)
#include "tst_emailmessage.moc"
