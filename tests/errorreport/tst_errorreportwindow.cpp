// The error-report window: its texts, controls and anchors, the report it
// holds, "View Report Data", "Don't Send", the close box, and keys that must
// do nothing.
#include "reportfixture.h"
#include "support/scriptedservices.h"
#include "ui/errorreport/modetimer.h"
#include "ui/errorreport/werrorreporting.h"

#include <QLabel>
#include <QPushButton>
#include <QtTest>

using namespace ErrorReportingProperties;

// Qt Test calls init before each test function and data row and cleanup after it, so every row
// starts from a fresh fixture, fresh scripted services, one recorded failure and no window.
class TestErrorReportWindow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensWithProductNameAndReport();
    void windowAndControlsMatchTheForm_data();
    void windowAndControlsMatchTheForm();
    void anchorsFollowTheWindowSize_data();
    void anchorsFollowTheWindowSize();
    void accessorKeepsOneWindow();
    void returnAndEscapePressNothing_data();
    void returnAndEscapePressNothing();
    void viewReportDataShowsTheSameTextWithLineBreaks();
    void dontSendQuitsAtOnce();
    void closeBoxClosesWithoutQuittingAndNextReportIsNew();

private:
    wErrorReporting* openWindow();
    // Both are owned here, created in init in this order and reset in cleanup in the reverse
    // order.
    std::unique_ptr<ReportFixture> m_machine;
    std::unique_ptr<ScriptedServices> m_services;
};

void TestErrorReportWindow::init()
{
    m_machine = std::make_unique<ReportFixture>();
    m_services = std::make_unique<ScriptedServices>();
    m_services->expectedErrorReports = 1; // the failure every test starts from
    // The throw and catch happen inside init so that ErrorReport_Catch runs inside a live catch
    // block, from which the report later reads type KeyNotFoundException, message "boom", module
    // Prefs-SetHelpTags and location 3.
    try {
        throw KeyNotFoundException(QStringLiteral("boom"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("Prefs-SetHelpTags"), 3);
    }
}

void TestErrorReportWindow::cleanup()
{
    // existing() gives null when no window is open, and deleting null does nothing; the window is
    // destroyed here, while the services and fixture still exist.
    delete wErrorReporting::existing();
    m_services.reset();
    m_machine.reset();
}

// instance() hands back the single window, creating it when none exists; show() makes it visible
// without blocking, unlike a modal exec, so the test can go on to inspect it.
wErrorReporting* TestErrorReportWindow::openWindow()
{
    wErrorReporting* window = wErrorReporting::instance();
    window->show();
    return window;
}

void TestErrorReportWindow::opensWithProductNameAndReport()
{
    // The window is not shown here: its texts and report already exist once instance() has
    // constructed it.
    wErrorReporting* window = wErrorReporting::instance();
    QCOMPARE(window->stError1()->text(),
             QStringLiteral(
                 "Tarvosel has encountered a problem and needs to shut down.  We are sorry for the inconvenience."));
    QCOMPARE(window->stError2()->text(),
             QStringLiteral("Tarvosel has created an error report that you can send to help us improve Tarvosel.  "
                            "This report is treated as confidential and anonymous."));
    QCOMPARE(window->StaticText2()->text(),
             QStringLiteral("If you were in the middle of something, any unsaved changes have been lost."));
    QCOMPARE(window->StaticText3()->text(), QStringLiteral("Please tell Quenmar Systems, Inc. about this problem."));
    // An empty status line is what the later tests take as proof that nothing was sent.
    QCOMPARE(window->stStatus()->text(), QString());

    // Built once, as the window opened, from the context as it stood.
    const QByteArray expected =
        crLines(reportHead() + QStringList{"ErrorNumber: 5", "ErrorType: KeyNotFoundException", "ErrorMessage: boom",
                                           "ErrorModule: Prefs-SetHelpTags", "ErrorLocation: 3", "", "Variables:"});
    // Comparing UTF-8 bytes against crLines checks that every line ends in CR alone.
    QCOMPARE(window->ReportData.toUtf8(), expected);
    QVERIFY(!window->EmailSent);
    QVERIFY(!window->EmailRetry);

    // Running it again replaces the report rather than appending.
    ErrorReport_Add(QStringLiteral("v"), QStringLiteral("later"));
    // Had CreateReport appended, the whole head would appear twice; the expected text is the first
    // report with only the new pair "later: v" added, name before value.
    window->CreateReport();
    QCOMPARE(window->ReportData.toUtf8(), expected + "later: v\r");
}

void TestErrorReportWindow::windowAndControlsMatchTheForm_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("rect");
    // Canvas1 has -1, which matches neither font branch below, so its font goes unchecked.
    QTest::addColumn<int>("fontKind"); // 0 system, 1 system bold, 2 small system
    QTest::newRow("stError1") << "stError1" << QRect(196, 13, 344, 49) << 1;
    QTest::newRow("StaticText2") << "StaticText2" << QRect(196, 74, 344, 41) << 2;
    QTest::newRow("Canvas1") << "Canvas1" << QRect(15, 13, 156, 218) << -1;
    QTest::newRow("StaticText3") << "StaticText3" << QRect(196, 125, 344, 49) << 1;
    QTest::newRow("stError2") << "stError2" << QRect(196, 169, 344, 41) << 2;
    QTest::newRow("pbSend") << "pbSend" << QRect(298, 259, 115, 20) << 0;
    QTest::newRow("pbNoSend") << "pbNoSend" << QRect(425, 259, 115, 20) << 0;
    QTest::newRow("pbViewData") << "pbViewData" << QRect(20, 259, 151, 20) << 0;
    QTest::newRow("stStatus") << "stStatus" << QRect(200, 227, 340, 20) << 2;
}

// A name missing from the table gives null from QHash::value, and the QVERIFY(widget) in the
// caller then fails the row.
static QWidget* controlNamed(wErrorReporting* w, const QString& name)
{
    const QHash<QString, QWidget*> controls = {
        {"stError1", w->stError1()},       {"StaticText2", w->StaticText2()}, {"Canvas1", w->Canvas1()},
        {"StaticText3", w->StaticText3()}, {"stError2", w->stError2()},       {"pbSend", w->pbSend()},
        {"pbNoSend", w->pbNoSend()},       {"pbViewData", w->pbViewData()},   {"stStatus", w->stStatus()},
    };
    return controls.value(name);
}

void TestErrorReportWindow::windowAndControlsMatchTheForm()
{
    QFETCH(QString, control);
    QFETCH(QRect, rect);
    QFETCH(int, fontKind);
    wErrorReporting* window = openWindow();
    // The wait lets geometry and isVisible reflect a window that is actually on screen.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QCOMPARE(window->windowTitle(), QStringLiteral("Error Reporting"));
    QCOMPARE(window->size(), QSize(560, 299));
    // The 64 by 64 minimum is the size the "smallest" anchor row resizes to.
    QCOMPARE(window->minimumSize(), QSize(64, 64));
    const Qt::WindowFlags flags = window->windowFlags();
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));

    QWidget* widget = controlNamed(window, control);
    QVERIFY(widget);
    QCOMPARE(widget->geometry(), rect);
    QVERIFY(widget->isVisible() && widget->isEnabled());
    const QFont system = QApplication::font();
    // Kinds 0 and 1 keep the application's point size and differ only in boldness; kind 2 must be
    // smaller and never bold.
    if (fontKind == 0 || fontKind == 1) {
        QCOMPARE(widget->font().bold(), fontKind == 1);
        QCOMPARE(widget->font().pointSizeF(), system.pointSizeF());
    } else if (fontKind == 2) {
        QVERIFY(!widget->font().bold());
        QVERIFY(widget->font().pointSizeF() < system.pointSizeF());
    }
    // With no button default or autoDefault, Return has no button to press, which
    // returnAndEscapePressNothing relies on.
    if (auto* button = qobject_cast<QPushButton*>(widget))
        QVERIFY(!button->isDefault() && !button->autoDefault());
    if (control == QLatin1String("stStatus"))
        QCOMPARE(widget->palette().color(QPalette::WindowText), QColor(0x0C, 0x53, 0xFF));
    if (control == QLatin1String("Canvas1"))
        QCOMPARE(widget->focusPolicy(), Qt::NoFocus);

    // The timers are off with their periods; the client has no address yet.
    QCOMPARE(window->tQuitDelay()->mode(), 0);
    QCOMPARE(window->tQuitDelay()->period(), 3000);
    QCOMPARE(window->tTimeout()->mode(), 0);
    QCOMPARE(window->tTimeout()->period(), 15000);
    QCOMPARE(window->emailSocket()->port(), 0);
    QVERIFY(window->emailSocket()->address().isEmpty());
}

void TestErrorReportWindow::anchorsFollowTheWindowSize_data()
{
    // Each row gives the window size and the positions the three buttons and four texts must take
    // after the resize.
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("send");
    QTest::addColumn<QPoint>("noSend");
    QTest::addColumn<QPoint>("viewData");
    QTest::addColumn<int>("textWidth");
    QTest::newRow("form size") << QSize(560, 299) << QPoint(298, 259) << QPoint(425, 259) << QPoint(20, 259) << 344;
    // Worked case: 200 wider and 100 higher moves pbSend from (298, 259) to (498, 359), so the
    // buttons keep their distance to the right and bottom edges, while pbViewData keeps x 20 and
    // moves only down, and the texts widen from 344 to 544.
    QTest::newRow("200 wider, 100 higher")
        << QSize(760, 399) << QPoint(498, 359) << QPoint(625, 359) << QPoint(20, 359) << 544;
    QTest::newRow("narrower") << QSize(500, 280) << QPoint(238, 240) << QPoint(365, 240) << QPoint(20, 240) << 284;
    // At 64 by 64 the width shrinks by 496 and the height by 235, so pbSend lands at (298 - 496,
    // 259 - 235) = (-198, 24), and the text width, 344 - 496, stops at 0.
    QTest::newRow("smallest") << QSize(64, 64) << QPoint(-198, 24) << QPoint(-71, 24) << QPoint(20, 24) << 0;
}

void TestErrorReportWindow::anchorsFollowTheWindowSize()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, send);
    QFETCH(QPoint, noSend);
    QFETCH(QPoint, viewData);
    QFETCH(int, textWidth);
    wErrorReporting* window = openWindow();
    // The resize must take effect exactly, including at the minimum size.
    window->resize(size);
    QCOMPARE(window->size(), size);
    QCOMPARE(window->pbSend()->pos(), send);
    QCOMPARE(window->pbNoSend()->pos(), noSend);
    QCOMPARE(window->pbViewData()->pos(), viewData);
    // The four texts stretch with the width but stay at x 196; the canvas and status line keep the
    // form's geometry.
    for (QWidget* text : {static_cast<QWidget*>(window->stError1()), static_cast<QWidget*>(window->StaticText2()),
                          static_cast<QWidget*>(window->StaticText3()), static_cast<QWidget*>(window->stError2())}) {
        QCOMPARE(text->width(), textWidth);
        QCOMPARE(text->x(), 196);
    }
    QCOMPARE(window->Canvas1()->geometry(), QRect(15, 13, 156, 218));
    QCOMPARE(window->stStatus()->geometry(), QRect(200, 227, 340, 20));
}

void TestErrorReportWindow::accessorKeepsOneWindow()
{
    // The second failure raised below makes two reports in this test.
    m_services->expectedErrorReports = 2;
    wErrorReporting* first = wErrorReporting::instance();
    QCOMPARE(wErrorReporting::instance(), first);
    QCOMPARE(wErrorReporting::existing(), first);
    // A later failure does not rebuild the report of the window that exists.
    const QString report = first->ReportData;
    try {
        throw RuntimeException(QStringLiteral("second"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("Second"), 1);
    }
    QCOMPARE(wErrorReporting::instance(), first);
    QCOMPARE(first->ReportData, report);
}

void TestErrorReportWindow::returnAndEscapePressNothing_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("onButton");
    QTest::newRow("Escape on the window") << int(Qt::Key_Escape) << false;
    QTest::newRow("Return on the window") << int(Qt::Key_Return) << false;
    QTest::newRow("Enter on the window") << int(Qt::Key_Enter) << false;
    QTest::newRow("Return on the focused Send button") << int(Qt::Key_Return) << true;
    QTest::newRow("Escape on the focused Send button") << int(Qt::Key_Escape) << true;
}

void TestErrorReportWindow::returnAndEscapePressNothing()
{
    QFETCH(int, key);
    QFETCH(bool, onButton);
    wErrorReporting* window = openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // The guard turns null if the window is deleted, so the check below catches deletion as well
    // as hiding.
    QPointer<wErrorReporting> guard(window);
    QWidget* target = window;
    if (onButton) {
        // Activating the window first lets setFocus take effect, so the key goes to the focused
        // Send button.
        window->activateWindow();
        window->pbSend()->setFocus();
        target = window->pbSend();
    }
    // Escape normally rejects a QDialog; zero signals on both spies show that this window
    // overrides that.
    QSignalSpy rejected(window, &QDialog::rejected);
    QSignalSpy accepted(window, &QDialog::accepted);
    QTest::keyClick(target, Qt::Key(key));
    // Any reaction queued by the key runs here, before the checks.
    QCoreApplication::processEvents();
    QVERIFY(guard && window->isVisible());
    QCOMPARE(rejected.count(), 0);
    QCOMPARE(accepted.count(), 0);
    QCOMPARE(window->stStatus()->text(), QString()); // nothing was sent
    QCOMPARE(m_services->quitCalls, 0);
}

void TestErrorReportWindow::viewReportDataShowsTheSameTextWithLineBreaks()
{
    // One scripted answer is given for each of the two message boxes the clicks open.
    m_services->messageAnswers = {1, 1};
    wErrorReporting* window = openWindow();
    const QString report = window->ReportData;
    QTest::mouseClick(window->pbViewData(), Qt::LeftButton);
    // A second click must show the same text as the first, so viewing the report leaves it
    // unchanged.
    QTest::mouseClick(window->pbViewData(), Qt::LeftButton);
    QCOMPARE(m_services->messages.size(), 2);
    QCOMPARE(m_services->messages[0].message, m_services->messages[1].message);
    QString shown = report;
    // The text shown is the report with each CR turned into LF.
    shown.replace(u'\r', u'\n');
    QCOMPARE(m_services->messages[0].message, shown);
    QVERIFY(m_services->messages[0].message.startsWith(QStringLiteral("Report Contents:\n\nApplication: Tarvosel\n")));
    QCOMPARE(m_services->messages[0].parent, static_cast<QObject*>(window));
    // The report itself keeps its CRs, and the window stays open.
    QCOMPARE(window->ReportData, report);
    // With no LF in the stored report, every line end in the shown text came from a CR.
    QVERIFY(!report.contains(u'\n'));
    QVERIFY(window->isVisible());
    QCOMPARE(m_services->quitCalls, 0);
}

void TestErrorReportWindow::dontSendQuitsAtOnce()
{
    wErrorReporting* window = openWindow();
    QTest::mouseClick(window->pbNoSend(), Qt::LeftButton);
    // quit is counted right after the click, with no wait for the quit-delay timer.
    QCOMPARE(m_services->quitCalls, 1);
    QCOMPARE(window->stStatus()->text(), QString());
}

void TestErrorReportWindow::closeBoxClosesWithoutQuittingAndNextReportIsNew()
{
    m_services->expectedErrorReports = 2;
    QPointer<wErrorReporting> first = openWindow();
    // Setting EmailRetry on the first window lets the check on the second window show that it is a
    // new object rather than the old one reused.
    first->EmailRetry = true;
    QVERIFY(first->close());
    QCOMPARE(m_services->quitCalls, 0);
    // Gone once closed: the accessor builds a new window and a new report.
    QVERIFY(!wErrorReporting::existing());
    QTRY_VERIFY(first.isNull());

    // The added pair appears in the new report as "row: 7", name first.
    ErrorReport_Add(QStringLiteral("7"), QStringLiteral("row"));
    try {
        throw OutOfBoundsException(QStringLiteral("again"));
    } catch (...) {
        ErrorReport_Catch(QStringLiteral("MH-FileOpen"), 2);
    }
    wErrorReporting* second = wErrorReporting::instance();
    QVERIFY(!second->EmailRetry);
    QVERIFY(second->ReportData.contains(
        QStringLiteral("\rErrorMessage: again\rErrorModule: MH-FileOpen\rErrorLocation: 2\r")));
    QVERIFY(second->ReportData.endsWith(QStringLiteral("Variables:\rrow: 7\r")));
}

// QTEST_MAIN starts a GUI application, which the widgets in these tests need.
QTEST_MAIN(TestErrorReportWindow)
#include "tst_errorreportwindow.moc"
