// Every route of a failure ends in the one error-report window, shown
// modally with the failing place and stage: an engine catch, a guarded menu
// handler, an exception escaping a slot, and a failure during a paint. A
// failure while the window is up opens no second window and no nested loop.
#include "engine/core/pipeclass.h"
#include "reportfixture.h"
#include "ui/app/application.h"
#include "ui/errorreport/werrorreporting.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/qtuiservices.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QtTest>

using namespace ErrorReportingProperties;

namespace {

// The real error-report window; every other dialog is scripted.
class RouteServices final : public UiServices {
public:
    RouteServices() { UiServices::install(this); }
    ~RouteServices() override { UiServices::install(nullptr); }

    struct Opening {
        QString report;
        int loopLevel = 0;
        bool duringPaint = false;
    };
    QList<Opening> openings;
    QList<MessageBoxRequest> messages;
    int quitCalls = 0;
    int raised = 0;
    int posted = 0;
    // Runs inside the modal loop with the open window; closes it by its close box afterwards.
    std::function<void(wErrorReporting*)> whileOpen;

    QObject* mainWindow() const override { return nullptr; }
    int messageBox(const MessageBoxRequest& request) override
    {
        messages.append(request);
        return 0;
    }
    QString openFileDialog(const FileDialogRequest&) override { return {}; }
    QString saveFileDialog(const FileDialogRequest&) override { return {}; }
    void openLink(const QUrl&) override {}
    void quit() override { ++quitCalls; }
    void showErrorReport(const QString& text) override
    {
        QTimer::singleShot(0, qApp, [this] {
            wErrorReporting* window = wErrorReporting::existing();
            QVERIFY(window && window->isVisible() && window->isModal());
            openings.append({window->ReportData, QThread::currentThread()->loopLevel(), InPaint()});
            if (whileOpen)
                whileOpen(window);
            window->close();
        });
        m_real.showErrorReport(text);
    }
    void postErrorReport(const QString& text) override
    {
        ++posted;
        m_real.postErrorReport(text);
    }
    void raiseErrorReport() override
    {
        ++raised;
        m_real.raiseErrorReport();
    }

private:
    QtUiServices m_real;
};

// A canvas whose painting fails, as a chart paint handler would.
class FailingCanvas : public QWidget {
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        PaintScope painting;
        QPainter painter(this);
        guarded(QStringLiteral("cvChart-Paint"), [this](std::int64_t& spot) {
            ++paints;
            spot = 4;
            throw OutOfBoundsException(QStringLiteral("curve point"));
        });
    }
};

bool hasPlace(const QString& report, const QString& module, int spot)
{
    return report.contains(QStringLiteral("\rErrorModule: %1\rErrorLocation: %2\r").arg(module).arg(spot));
}

} // namespace

class TestErrorRoutes : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void engineCatchOpensTheWindow();
    void guardedMenuHandlerOpensTheWindow();
    void exceptionEscapingASlotOpensTheWindow();
    void failureDuringPaintOpensTheWindowAfterThePaint();
    void failureWhileOpenOpensNoSecondWindow();
    void closeBoxLetsTheProgramGoOnAndNextFailureGetsANewWindow();

private:
    std::unique_ptr<ReportFixture> m_machine;
    std::unique_ptr<RouteServices> m_services;
};

void TestErrorRoutes::init()
{
    m_machine = std::make_unique<ReportFixture>();
    m_services = std::make_unique<RouteServices>();
}

void TestErrorRoutes::cleanup()
{
    QVERIFY(!wErrorReporting::existing());
    m_services.reset();
    m_machine.reset();
}

void TestErrorRoutes::engineCatchOpensTheWindow()
{
    PipeClassType catalogue;
    catalogue.SetPCMenu(nullptr, Units::US); // no popup: the catalogue's own catch reports
    QCOMPARE(m_services->openings.size(), 1);
    const QString& report = m_services->openings[0].report;
    QVERIFY(report.contains(QStringLiteral("\rErrorType: NilObjectException\r")));
    QVERIFY(hasPlace(report, QStringLiteral("PipeClass-SetPCMenu"), 0));
}

void TestErrorRoutes::guardedMenuHandlerOpensTheWindow()
{
    wMain window;
    QMenu* file = window.menuBar()->addMenu(QStringLiteral("File"));
    QAction* open = file->addAction(QStringLiteral("Open..."));
    bool after = false;
    connect(open, &QAction::triggered, &window, [&after] {
        guarded(QStringLiteral("MH-FileOpen"), [](std::int64_t& spot) {
            spot = 2;
            throw KeyNotFoundException(QStringLiteral("no such project"));
        });
        after = true; // the handler ends its method once the window has closed
    });
    open->trigger();
    QVERIFY(after);
    QCOMPARE(m_services->openings.size(), 1);
    QVERIFY(hasPlace(m_services->openings[0].report, QStringLiteral("MH-FileOpen"), 2));
    QVERIFY(m_services->openings[0].report.contains(QStringLiteral("\rErrorMessage: no such project\r")));
}

void TestErrorRoutes::exceptionEscapingASlotOpensTheWindow()
{
    // The last handled failure gives the module and stage.
    guarded(QStringLiteral("Global-UnitConvert"), [](std::int64_t& spot) {
        spot = 3;
        throw RuntimeException(QStringLiteral("handled"));
    });
    QCOMPARE(m_services->openings.size(), 1);

    bool later = false;
    QTimer::singleShot(0, qApp, [] { throw XmlException(QStringLiteral("escaped")); });
    QTimer::singleShot(20, qApp, [&later] { later = true; });
    QTRY_VERIFY(later); // the program went on
    QCOMPARE(m_services->openings.size(), 2);
    const QString& report = m_services->openings[1].report;
    QVERIFY(report.contains(QStringLiteral("\rErrorNumber: 23\rErrorType: Unknown Exception\r"
                                           "ErrorMessage: UnHandled Exception - escaped\r")));
    QVERIFY(hasPlace(report, QStringLiteral("Global-UnitConvert"), 3));
}

void TestErrorRoutes::failureDuringPaintOpensTheWindowAfterThePaint()
{
    FailingCanvas canvas;
    canvas.resize(200, 100);
    canvas.show();
    QVERIFY(QTest::qWaitForWindowExposed(&canvas));
    // Several failing paints before the queued report runs still give one window.
    canvas.repaint();
    canvas.repaint();
    QVERIFY(canvas.paints >= 2);
    QVERIFY(m_services->openings.isEmpty()); // never from inside the paint
    QTRY_COMPARE(m_services->openings.size(), 1);
    QVERIFY(!m_services->openings[0].duringPaint);
    QVERIFY(hasPlace(m_services->openings[0].report, QStringLiteral("cvChart-Paint"), 4));
    canvas.hide();
}

void TestErrorRoutes::failureWhileOpenOpensNoSecondWindow()
{
    int levelInside = -1;
    int levelAfterShowModal = -1;
    QPointer<wErrorReporting> seen;
    QString reportAfter;
    m_services->whileOpen = [&](wErrorReporting* window) {
        seen = window;
        levelInside = QThread::currentThread()->loopLevel();
        // A handled failure, an escaped one, and a direct request to show.
        guarded(QStringLiteral("Second"), [](std::int64_t& spot) {
            spot = 9;
            throw RuntimeException(QStringLiteral("second"));
        });
        try {
            throw RuntimeException(QStringLiteral("third"));
        } catch (...) {
            TarvoselApplication::UnhandledException(std::current_exception());
        }
        wErrorReporting::showModal();
        levelAfterShowModal = QThread::currentThread()->loopLevel();
        QCOMPARE(wErrorReporting::existing(), window);
        reportAfter = window->ReportData;
    };
    guarded(QStringLiteral("First"), [](std::int64_t& spot) {
        spot = 1;
        throw RuntimeException(QStringLiteral("first"));
    });
    QCOMPARE(m_services->openings.size(), 1);
    QCOMPARE(m_services->raised, 2);
    QCOMPARE(levelAfterShowModal, levelInside); // returned at once, no nested loop
    // The window keeps its first report; the context holds the latest failure.
    QVERIFY(hasPlace(reportAfter, QStringLiteral("First"), 1));
    QCOMPARE(ErrorReport_Module, QStringLiteral("Second"));
    QCOMPARE(ErrorReport_ErrMess(), QStringLiteral("UnHandled Exception - third"));
    QTRY_VERIFY(seen.isNull());
}

void TestErrorRoutes::closeBoxLetsTheProgramGoOnAndNextFailureGetsANewWindow()
{
    auto* main = new wMain;
    main->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<wMain> mainGuard(main);
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main));
    m_services->messages.clear(); // what the start-up had to say

    QList<wErrorReporting*> windows;
    m_services->whileOpen = [&windows](wErrorReporting* window) {
        QVERIFY(!window->EmailRetry && !window->EmailSent);
        window->EmailRetry = true; // gone with this window
        windows.append(window);
    };
    ErrorReport_Add(QStringLiteral("a"), QStringLiteral("first"));
    guarded(QStringLiteral("A"), [](std::int64_t&) { throw RuntimeException(QStringLiteral("one")); });
    ErrorReport_Add(QStringLiteral("b"), QStringLiteral("second"));
    guarded(QStringLiteral("B"), [](std::int64_t&) { throw RuntimeException(QStringLiteral("two")); });

    QCOMPARE(m_services->openings.size(), 2);
    QCOMPARE(m_services->quitCalls, 0);
    QVERIFY(m_services->openings[0].report.endsWith(QStringLiteral("Variables:\rfirst: a\r")));
    QVERIFY(m_services->openings[1].report.endsWith(QStringLiteral("Variables:\rfirst: a\rsecond: b\r")));
    QVERIFY(hasPlace(m_services->openings[1].report, QStringLiteral("B"), 0));

    // Once a report was shown, the main window closes without asking.
    QVERIFY(main->close());
    QTRY_VERIFY(mainGuard.isNull());
    QVERIFY(m_services->messages.isEmpty());
}

int main(int argc, char** argv)
{
    TarvoselApplication app(argc, argv);
    TestErrorRoutes test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_errorroutes.moc"
