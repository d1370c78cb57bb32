// The error context, the report it produces, and the message box seam.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "support/scriptedservices.h"

#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <stdexcept>

using namespace ErrorReportingProperties;

class TestErrorContext : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each starts from the state ResetForTests leaves; the
    // zero and empty readings in the first test depend on it, and so does every count of reports
    // below.
    void init() { ResetForTests(); }

    void emptyContextReadsZeroAndEmpty();
    void kindTextNamesTheMostDerivedKind_data();
    void kindTextNamesTheMostDerivedKind();
    void catchRecordsStageModuleAndShowsReport();
    void pairsAccumulateAcrossFailures();
    void fileReferencePairs();
    void reportIsNotReenteredWhileOpen();
    void reportDuringPaintIsQueued();
    void guardedReportsModuleAndStageReachedAndReturnsFallback();
    void guardedPassesResultThroughWithoutReport();
    void guardedSwallowsAFailingReport();
    void displayMessageMapsButtons_data();
    void displayMessageMapsButtons();
};

// With nothing caught, the number reads 0, the message is empty, and the type falls back to the
// same Unknown Exception text that a plain runtime error gets in the kind table.
void TestErrorContext::emptyContextReadsZeroAndEmpty()
{
    QCOMPARE(ErrorReport_ErrNum(), 0);
    QCOMPARE(ErrorReport_ErrMess(), QString());
    QCOMPARE(ErrorReport_ErrorType(), QStringLiteral("Unknown Exception"));
}

// Each row's first column picks a case of the switch in the test below; the second is the type
// text expected both from ErrorReport_ErrorType and inside the shown report. Rows 3 and 6 show
// that a plain RuntimeException and an unlisted std exception both read Unknown Exception, while
// std::out_of_range and std::bad_alloc take the engine's own names.
void TestErrorContext::kindTextNamesTheMostDerivedKind_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("expected");
    QTest::newRow("derived listed after base") << 0 << "RegExSearchPatternException";
    QTest::newRow("illegal cast") << 1 << "IllegalCastException";
    QTest::newRow("xml dom text differs from class") << 2 << "XMLDOMException";
    QTest::newRow("plain runtime") << 3 << "Unknown Exception";
    QTest::newRow("std out_of_range") << 4 << "OutOfBoundsException";
    QTest::newRow("std bad_alloc") << 5 << "OutOfMemoryException";
    QTest::newRow("other std exception") << 6 << "Unknown Exception";
}

void TestErrorContext::kindTextNamesTheMostDerivedKind()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    QFETCH(int, which);
    QFETCH(QString, expected);
    try {
        switch (which) {
        case 0: throw RegExSearchPatternException(QStringLiteral("bad pattern"));
        case 1: throw IllegalCastException(QStringLiteral("cast"));
        case 2: throw XmlDomException(QStringLiteral("dom"));
        case 3: throw RuntimeException(QStringLiteral("plain"));
        case 4: throw std::out_of_range("index");
        case 5: throw std::bad_alloc();
        default: throw std::runtime_error("other");
        }
    } catch (...) {
        // No exception is passed, so the type, message and number in the report must come from the
        // exception being handled; the call only works from inside a catch.
        ErrorReport_Catch(QStringLiteral("Test"), 0);
    }
    QCOMPARE(ErrorReport_ErrorType(), expected);
    // The last shown report must hold the same type text after its ErrorType label.
    QVERIFY(services.errorReports.last().contains(QStringLiteral("ErrorType: ") + expected));
}

void TestErrorContext::catchRecordsStageModuleAndShowsReport()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    try {
        // The second argument, 77, comes out as ErrorNumber in the report, and the stage 2 passed
        // to ErrorReport_Catch comes out as ErrorLocation.
        throw KeyNotFoundException(QStringLiteral("no such key"), 77);
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("Global-FormatDecimal"), 2);
    }
    QCOMPARE(services.errorReports.size(), 1);
    // Only the tail is compared: fields joined by carriage returns, a blank line, then the
    // Variables heading with nothing under it because no pairs were added.
    QVERIFY(services.errorReports.first().endsWith(
        QStringLiteral("\rErrorNumber: 77\rErrorType: KeyNotFoundException\rErrorMessage: no such key\r"
                       "ErrorModule: Global-FormatDecimal\rErrorLocation: 2\r\rVariables:\r")));
}

void TestErrorContext::pairsAccumulateAcrossFailures()
{
    ScriptedServices services;
    services.expectedErrorReports = 2;
    // Pairs added before one failure are still there for the next: the second report lists 'first'
    // added before failure A and 'second' added before failure B, and 1.5f prints as 1.5.
    ErrorReport_Add(1.5f, QStringLiteral("first"));
    try {
        throw RuntimeException(QStringLiteral("one"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("A"), 0);
    }
    ErrorReport_Add(QStringLiteral("x"), QStringLiteral("second"));
    try {
        throw RuntimeException(QStringLiteral("two"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("B"), 1);
    }
    QCOMPARE(services.errorReports.size(), 2);
    QVERIFY(services.errorReports[1].endsWith(QStringLiteral("Variables:\rfirst: 1.5\rsecond: x\r")));
}

void TestErrorContext::fileReferencePairs()
{
    // A null file reference still adds one pair, with the value Nil.
    ErrorReport_Add(static_cast<const QFileInfo*>(nullptr), QStringLiteral("f"));
    QCOMPARE(ErrorReport_ExtraName, QStringList{QStringLiteral("f")});
    QCOMPARE(ErrorReport_Extra, QStringList{QStringLiteral("Nil")});

    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("p.qzi")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    const QFileInfo info(file.fileName());
    // A real file adds three pairs under its name: the bare file name, its absolute path, and
    // under 'g exists:' the text True.
    ErrorReport_Add(&info, QStringLiteral("g"));
    QCOMPARE(ErrorReport_ExtraName.mid(1),
             (QStringList{QStringLiteral("g"), QStringLiteral("g"), QStringLiteral("g exists:")}));
    QCOMPARE(ErrorReport_Extra.mid(1),
             (QStringList{QStringLiteral("p.qzi"), info.absoluteFilePath(), QStringLiteral("True")}));
}

void TestErrorContext::reportIsNotReenteredWhileOpen()
{
    ScriptedServices services;
    services.expectedErrorReports = 2;
    // Runs while the outer report is being shown, so the inner catch happens with a report open.
    services.duringErrorReport = [] {
        try {
            throw RuntimeException(QStringLiteral("inner"));
        } catch (...) {
            ErrorReport_Catch(QStringLiteral("Inner"), 0);
        }
    };
    try {
        throw RuntimeException(QStringLiteral("outer"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("Outer"), 0);
    }
    // Only one report is shown: a failure caught while a report is open is recorded but not shown
    // on top of it.
    QCOMPARE(services.errorReports.size(), 1);
    // The inner failure was still recorded.
    QCOMPARE(ErrorReport_Module, QStringLiteral("Inner"));
    // Once closed, a later failure is shown again.
    services.duringErrorReport = nullptr;
    try {
        throw RuntimeException(QStringLiteral("later"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("Later"), 0);
    }
    QCOMPARE(services.errorReports.size(), 2);
}

void TestErrorContext::reportDuringPaintIsQueued()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    {
        // PaintScope marks a paint in progress for as long as it lives; a failure caught inside is
        // posted to postedErrorReports instead of being shown, and InPaint reads false again once
        // the scope ends.
        PaintScope painting;
        try {
            throw RuntimeException(QStringLiteral("in paint"));
        } catch (...) {
            ErrorReport_Catch(QStringLiteral("cvChart-Paint"), 0);
        }
    }
    // Posted for later, not shown inside the paint.
    QVERIFY(services.errorReports.isEmpty());
    QCOMPARE(services.postedErrorReports.size(), 1);
    QVERIFY(!InPaint());
}

void TestErrorContext::displayMessageMapsButtons_data()
{
    // Button numbers as the rows use them: 1 the action, 0 cancel, 2 the alternate, -1 the box
    // closed without a button. An empty alternate caption hides that button, so a 2 from the box
    // then answers 0, the same as a close.
    QTest::addColumn<QString>("cancel");
    QTest::addColumn<QString>("alternate");
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("expected");
    // clang-format off
    QTest::newRow("action only") << "" << "" << 1 << 1;
    QTest::newRow("three buttons action") << "Cancel" << "Don't Save" << 1 << 1;
    QTest::newRow("three buttons cancel") << "Cancel" << "Don't Save" << 0 << 0;
    QTest::newRow("three buttons alternate") << "Cancel" << "Don't Save" << 2 << 2;
    QTest::newRow("no cancel, alternate") << "" << "Other" << 2 << 2;
    QTest::newRow("hidden alternate cannot answer") << "Cancel" << "" << 2 << 0;
    QTest::newRow("closed otherwise") << "Cancel" << "" << -1 << 0;
    // clang-format on
}

void TestErrorContext::displayMessageMapsButtons()
{
    ScriptedServices services;
    QFETCH(QString, cancel);
    QFETCH(QString, alternate);
    QFETCH(int, pressed);
    QFETCH(int, expected);
    // One scripted answer, which the fake box returns for the one message shown.
    services.messageAnswers = {pressed};
    QCOMPARE(Globals::DisplayMessage(QStringLiteral("Save changes?"), QStringLiteral("x"), QStringLiteral("Save"),
                                     cancel, alternate, 3, true),
             expected);
    QCOMPARE(services.messages.size(), 1);
    const MessageBoxRequest& shown = services.messages.first();
    QCOMPARE(shown.icon, 3);
    QCOMPARE(shown.cancelCaption, cancel);
    QCOMPARE(shown.alternateCaption, alternate);
    // The request must carry the icon number 3 and both captions unchanged, and the box is
    // parented to the main window.
    QCOMPARE(shown.parent, services.mainWindow());
}

void TestErrorContext::guardedReportsModuleAndStageReachedAndReturnsFallback()
{
    ScriptedServices services;
    services.expectedErrorReports = 2;
    // guarded passes the lambda a stage value by reference; the value it holds at the throw
    // becomes ErrorReport_Spot, the first argument becomes the module, and -1 is returned in place
    // of a result.
    const int result = guarded(QStringLiteral("MH-FileSave"), -1, [](std::int64_t& spot) -> int {
        spot = 3;
        throw OutOfBoundsException(QStringLiteral("past the end"), 9);
    });
    QCOMPARE(result, -1);
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReport_Module, QStringLiteral("MH-FileSave"));
    QCOMPARE(ErrorReport_Spot, std::int64_t(3));
    QCOMPARE(ErrorReport_ErrorType(), QStringLiteral("OutOfBoundsException"));

    // The void form: a standard exception is wrapped the same way.
    guarded(QStringLiteral("pbOK-Action"), [](std::int64_t& spot) {
        spot = 1;
        // A std::out_of_range reports as OutOfBoundsException here as well, the same mapping as in
        // the kind table.
        throw std::out_of_range("index");
    });
    QCOMPARE(services.errorReports.size(), 2);
    QCOMPARE(ErrorReport_Module, QStringLiteral("pbOK-Action"));
    QCOMPARE(ErrorReport_Spot, std::int64_t(1));
    QCOMPARE(ErrorReport_ErrorType(), QStringLiteral("OutOfBoundsException"));
}

void TestErrorContext::guardedPassesResultThroughWithoutReport()
{
    ScriptedServices services;
    const QString text = guarded(QStringLiteral("X"), QString(), [](std::int64_t& spot) {
        spot = 2;
        return QStringLiteral("done");
    });
    QCOMPARE(text, QStringLiteral("done"));
    // With no failure the lambda's own value comes back and ErrorReport_Err stays false, so no
    // report was made.
    QVERIFY(!ErrorReport_Err);
}

void TestErrorContext::guardedSwallowsAFailingReport()
{
    ScriptedServices services;
    services.expectedErrorReports = 1;
    // The report itself throws; guarded must not let that escape, so control reaches the next
    // line, and the report is still counted once.
    services.duringErrorReport = [] { throw std::runtime_error("the report window failed"); };
    bool returned = false;
    guarded(QStringLiteral("X"), [](std::int64_t&) { throw RuntimeException(QStringLiteral("first")); });
    returned = true;
    QVERIFY(returned);
    QCOMPARE(services.errorReports.size(), 1);
}

QTEST_GUILESS_MAIN(TestErrorContext)
#include "tst_errorcontext.moc"
