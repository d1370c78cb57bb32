// The error report text, byte for byte: fixed lines, the failure, the pairs.
#include "reportfixture.h"
#include "support/scriptedservices.h"
#include "ui/app/application.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

using namespace ErrorReportingProperties;

namespace {

// Each value names one scenario that reportIsExactText plays out in its switch before reading the
// report.
enum class Failure {
    HandledKeyNotFound, // KeyNotFoundException "boom" (5) in Prefs-SetHelpTags at 3
    FolderPair,         // the same, after a file pair was added
    EmptyMessage,       // a plain failure with no message
    UnhandledAfterHandled,
    UnhandledOnly,
    TwoFailures,
    ValueBringsLineBreak,
};

// Throwing the copy and catching it with catch(...) puts ErrorReport_Catch inside a live catch
// block, as the engine's own catches would.
template <typename Error>
void handled(const Error& error, const QString& module, std::int64_t spot)
{
    try {
        throw error;
    } catch (...) {
        ErrorReport_Catch(module, spot);
    }
}

} // namespace

// The declaration lets Failure serve as a QTest data column type.
Q_DECLARE_METATYPE(Failure)

class TestReportText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void reportIsExactText_data();
    void reportIsExactText();
    void failingSourcesFallBack();
    void operatingSystemLineNamesTheRunningSystem();

private:
    // The directory lives as long as the test object, so the file placed in it exists throughout
    // every row.
    QTemporaryDir m_dir;
    QString m_file;
};

void TestReportText::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_file = m_dir.filePath(QStringLiteral("Pump Station.qzi"));
    QFile file(m_file);
    // Opening for writing creates the empty file, so the folder row can report it as existing; the
    // file closes when it leaves scope.
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TestReportText::reportIsExactText_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<bool>("hasFolder");
    QTest::addColumn<QByteArray>("expected");

    // Spelled out byte for byte: 14 lines, each ended by CR, never LF.
    QTest::newRow("no pairs") << Failure::HandledKeyNotFound << true
                              << QByteArray("Report Contents:\r"
                                            "\r"
                                            "Application: Tarvosel\r"
                                            "AppVersion: 2.19\r"
                                            "Operating System: Test System 1, kernel 5.0\r"
                                            "ProgramInstallDirectory: /opt/Tarvosel Apps/bin\r"
                                            "\r"
                                            "ErrorNumber: 5\r"
                                            "ErrorType: KeyNotFoundException\r"
                                            "ErrorMessage: boom\r"
                                            "ErrorModule: Prefs-SetHelpTags\r"
                                            "ErrorLocation: 3\r"
                                            "\r"
                                            "Variables:\r");

    // The absolute path is needed because the second pair the QFileInfo adds is its full path.
    const QString path = QFileInfo(m_file).absoluteFilePath();
    // One QFileInfo adds three pairs: the file name, the path, and "f exists:" with True, where
    // the label's own colon plus the ": " separator gives two colons.
    QTest::newRow("folder item pair: name, path, exists with two colons")
        << Failure::FolderPair << true
        << crLines(reportHead() + QStringList{"ErrorNumber: 5", "ErrorType: KeyNotFoundException", "ErrorMessage: boom",
                                              "ErrorModule: Prefs-SetHelpTags", "ErrorLocation: 3", "",
                                              "Variables:", "f: Pump Station.qzi", "f: " + path, "f exists:: True"});

    // A RuntimeException with no message yields number 0, type Unknown Exception and
    // "ErrorMessage: " with nothing after the separator.
    QTest::newRow("empty message keeps the prefix blank")
        << Failure::EmptyMessage << true
        << crLines(reportHead() + QStringList{"ErrorNumber: 0", "ErrorType: Unknown Exception", "ErrorMessage: ",
                                              "ErrorModule: Global-ParseKey", "ErrorLocation: 0", "", "Variables:"});

    // With hasFolder false the fixture gets nullopt, and the install-directory line falls back to
    // its fixed text.
    QTest::newRow("no application folder")
        << Failure::HandledKeyNotFound << false
        << crLines(reportHead(QStringLiteral("Test System 1, kernel 5.0"), QStringLiteral("No Path - f is nil")) +
                   QStringList{"ErrorNumber: 5", "ErrorType: KeyNotFoundException", "ErrorMessage: boom",
                               "ErrorModule: Prefs-SetHelpTags", "ErrorLocation: 3", "", "Variables:"});

    // The catch-all keeps the last handled module and stage, and its own kind is plain.
    QTest::newRow("unhandled failure after a handled one")
        << Failure::UnhandledAfterHandled << true
        << crLines(reportHead() + QStringList{"ErrorNumber: 23", "ErrorType: Unknown Exception",
                                              "ErrorMessage: UnHandled Exception - bad node",
                                              "ErrorModule: Global-UnitConvert", "ErrorLocation: 2", "",
                                              "Variables:", "from: 4", "to: 9"});

    // A std::out_of_range counts as OutOfBoundsException (20); the copy made is plain.
    QTest::newRow("unhandled failure with none handled before")
        << Failure::UnhandledOnly << true
        << crLines(reportHead() + QStringList{"ErrorNumber: 20", "ErrorType: Unknown Exception",
                                              "ErrorMessage: UnHandled Exception - vector::at",
                                              "ErrorModule: ", "ErrorLocation: 0", "", "Variables:"});

    // The second report lists the first failure's pairs, then its own.
    QTest::newRow("two failures in one run: pairs accumulate")
        << Failure::TwoFailures << true
        << crLines(reportHead() + QStringList{"ErrorNumber: 20", "ErrorType: OutOfBoundsException",
                                              "ErrorMessage: row 7", "ErrorModule: MH-FileOpen", "ErrorLocation: 4", "",
                                              "Variables:", "first: 1.5", "name:: tank \u00e9\u00f8", "second: x"});

    // Both the value's CRLF and the message's LF are kept as they are, so this expected text holds
    // LF bytes and the final check skips this row.
    QTest::newRow("a value with a line break continues on the next line")
        << Failure::ValueBringsLineBreak << true
        << crLines(reportHead() + QStringList{"ErrorNumber: 0", "ErrorType: Unknown Exception",
                                              "ErrorMessage: two\nlines", "ErrorModule: Recents_Load",
                                              "ErrorLocation: 1", "", "Variables:", "label: a\r\nb"});
}

void TestReportText::reportIsExactText()
{
    QFETCH(Failure, failure);
    QFETCH(bool, hasFolder);
    QFETCH(QByteArray, expected);
    ReportFixture machine(QStringLiteral("Test System 1, kernel 5.0"),
                          hasFolder ? std::optional<QString>(QStringLiteral("/opt/Tarvosel Apps/bin")) : std::nullopt);
    ScriptedServices services;
    // TwoFailures reports two handled failures, and UnhandledAfterHandled a handled then an
    // unhandled one, so both expect two reports; every other scenario expects one.
    services.expectedErrorReports =
        failure == Failure::TwoFailures || failure == Failure::UnhandledAfterHandled ? 2 : 1;

    switch (failure) {
    case Failure::HandledKeyNotFound:
        handled(KeyNotFoundException(QStringLiteral("boom")), QStringLiteral("Prefs-SetHelpTags"), 3);
        break;
    case Failure::FolderPair: {
        const QFileInfo info(m_file);
        ErrorReport_Add(&info, QStringLiteral("f"));
        handled(KeyNotFoundException(QStringLiteral("boom")), QStringLiteral("Prefs-SetHelpTags"), 3);
        break;
    }
    case Failure::EmptyMessage: handled(RuntimeException(), QStringLiteral("Global-ParseKey"), 0); break;
    case Failure::UnhandledAfterHandled:
        // The float 4.0f is written as "from: 4", with no decimal part, as the expected row shows.
        ErrorReport_Add(4.0f, QStringLiteral("from"));
        ErrorReport_Add(QStringLiteral("9"), QStringLiteral("to"));
        handled(RuntimeException(QStringLiteral("no unit")), QStringLiteral("Global-UnitConvert"), 2);
        TarvoselApplication::UnhandledException(std::make_exception_ptr(XmlException(QStringLiteral("bad node"))));
        break;
    case Failure::UnhandledOnly:
        TarvoselApplication::UnhandledException(std::make_exception_ptr(std::out_of_range("vector::at")));
        break;
    case Failure::TwoFailures:
        ErrorReport_Add(1.5f, QStringLiteral("first"));
        // The label already ends in a colon, so the pair reads "name:: tank éø"; UTF-8 comparison
        // checks those letters byte for byte.
        ErrorReport_Add(QStringLiteral("tank \u00e9\u00f8"), QStringLiteral("name:"));
        handled(RuntimeException(QStringLiteral("one")), QStringLiteral("A"), 1);
        ErrorReport_Add(QStringLiteral("x"), QStringLiteral("second"));
        // The second failure keeps the pairs added before the first, then adds "second: x" after
        // them.
        handled(OutOfBoundsException(QStringLiteral("row 7")), QStringLiteral("MH-FileOpen"), 4);
        break;
    case Failure::ValueBringsLineBreak:
        ErrorReport_Add(QStringLiteral("a\r\nb"), QStringLiteral("label"));
        handled(RuntimeException(QStringLiteral("two\nlines")), QStringLiteral("Recents_Load"), 1);
        break;
    }

    // ErrorReport_Text rebuilds the report from the context as it stands after the scenario.
    QCOMPARE(ErrorReport_Text().toUtf8(), expected);
    // What the failure handed to the report is the same text.
    QVERIFY(!services.errorReports.isEmpty());
    // The last text handed to the services must match the rebuilt text exactly.
    QCOMPARE(services.errorReports.last().toUtf8(), expected);
    if (failure != Failure::ValueBringsLineBreak)
        QVERIFY(!expected.contains('\n'));
}

void TestReportText::failingSourcesFallBack()
{
    ReportFixture machine;
    // env is a reference, so the assignments below replace the live sources the report reads.
    auto& env = ErrorReport_Environment();
    // Each source throws, one of them a std::runtime_error: the report still builds, with an empty
    // AppVersion, "Unknown" for the system and the no-path text for the folder.
    env.osName = []() -> QString { throw NilObjectException(QStringLiteral("no system")); };
    env.appVersion = []() -> QString { throw NilObjectException(QStringLiteral("no App")); };
    env.appFolder = []() -> std::optional<QString> { throw std::runtime_error("no folder"); };
    // Nothing stored either: the getters have their own fallbacks.
    const QByteArray expected =
        crLines({"Report Contents:", "", "Application: Tarvosel", "AppVersion: ", "Operating System: Unknown",
                 "ProgramInstallDirectory: No Path - f is nil", "", "ErrorNumber: 0", "ErrorType: Unknown Exception",
                 "ErrorMessage: ", "ErrorModule: ", "ErrorLocation: 0", "", "Variables:"});
    QCOMPARE(ErrorReport_Text().toUtf8(), expected);
}

void TestReportText::operatingSystemLineNamesTheRunningSystem()
{
    // The real source, in its place under its label: the system this runs on.
    ErrorReport_Environment() = DefaultReportEnvironment();
    const QStringList lines = ErrorReport_Lines(ErrorReport_OSVersion());
    QCOMPARE(lines.at(3).left(12), QStringLiteral("AppVersion: "));
    const QString line = lines.at(4);
    QVERIFY2(line.startsWith(QLatin1String("Operating System: ") + QSysInfo::prettyProductName()), qPrintable(line));
    QVERIFY2(line.endsWith(QLatin1String(", kernel ") + QSysInfo::kernelVersion()), qPrintable(line));
    // The line may mention Mac OS only when the running system is macOS.
    QVERIFY2(!line.contains(QLatin1String("Mac OS")) || QSysInfo::productType() == QLatin1String("macos"),
             qPrintable(line));
    QCOMPARE(lines.at(5).left(25), QStringLiteral("ProgramInstallDirectory: "));
}

// No widget is used here, so a GUI-less application is enough.
QTEST_GUILESS_MAIN(TestReportText)
#include "tst_reporttext.moc"
