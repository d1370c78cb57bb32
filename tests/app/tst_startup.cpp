// Start-up: the project record first, the splash as the first window, the
// main window made from the event loop after the splash has closed, and
// documents handed over while the splash is up.
#include "engine/core/errorreporting.h"
#include "engine/core/installedfiles.h"
#include "engine/prefs/prefsfile.h"
#include "engine/project/filetypes.h"
#include "support/fixtures.h"
#include "support/scriptedservices.h"
#include "support/scriptedwindowservices.h"
#include "ui/app/application.h"
#include "ui/app/mainwindowaccess.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"
#include "ui/shell/wsplash.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// Each test starts from init() and ends with cleanup(), so every test gets its own install folder,
// scripted services, timers and record of opened documents.
class TestStartUp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void splashComesFirstAndTheMainWindowAfterIt();
    void catalogueVersionLine_data();
    void catalogueVersionLine();
    void clickOnEitherLabelClosesLikeTheWindow_data();
    void clickOnEitherLabelClosesLikeTheWindow();
    void documentWhileTheSplashIsUpOpensAtOnce();
    void splashClosingDuringTheOpenEventMakesNoSecondWindow();
    void severalDocumentsOpenInTurn();
    void hidingWithoutASplashCreatesNone();
    void nestedAccessorCallsReturnTheWindowBeingMade();
    void escapedExceptionIsReportedWithItsNumber();

private:
    void closeAll();
    // A temporary install folder that holds a copy of the pump catalogue.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedServices> m_services;
    std::unique_ptr<ScriptedWindowServices> m_timers;
    // The paths handed to the document opener, in the order they arrive.
    QStringList m_opened;
};

void TestStartUp::init()
{
    // Each test gets a new folder with the shipped catalogue, so a test that rewrites or deletes
    // it affects no other test.
    m_dir = std::make_unique<QTemporaryDir>();
    InstalledFiles::setFolder(m_dir->path());
    QVERIFY(QFile::copy(Fixtures::sourcePath(QStringLiteral("resources/PumpData.xml")),
                        m_dir->filePath(QStringLiteral("PumpData.xml"))));
    m_services = std::make_unique<ScriptedServices>();
    m_timers = std::make_unique<ScriptedWindowServices>();
    ErrorReportingProperties::ResetForTests();
    m_opened.clear();
    // Documents are recorded rather than opened, so tests can check which paths arrive and when.
    MainWindow::setDocumentOpener([this](wMain&, const QString& path) { m_opened << path; });
}

void TestStartUp::cleanup()
{
    closeAll();
    MainWindow::setDocumentOpener({});
    m_timers.reset();
    m_services.reset();
    InstalledFiles::setFolder({});
    m_dir.reset();
}

// The splash is closed first, and events are processed so its closing can run and possibly create
// the main window. The shared bar is detached before the window closes, since the window would
// otherwise delete it. The test then waits until both deferred deletions have happened.
void TestStartUp::closeAll()
{
    QPointer<wSplash> splash = wSplash::existing();
    if (splash)
        splash->close();
    QCoreApplication::processEvents();
    QPointer<wMain> main = MainWindow::existing();
    if (main) {
        MB_Main::instance()->detachFrom(main); // the bar lives for the run
        main->close();
    }
    QTRY_VERIFY(splash.isNull() && main.isNull());
}

void TestStartUp::splashComesFirstAndTheMainWindowAfterIt()
{
    QFile catalogue(m_dir->filePath(QStringLiteral("PumpData.xml")));
    QVERIFY(catalogue.open(QIODevice::WriteOnly));
    // A catalogue with a known version, so the splash's second line can be checked exactly.
    catalogue.write("<PumpDataFile><Version>2026.12</Version></PumpDataFile>");
    catalogue.close();

    // The project record does not exist until startUp creates it.
    QVERIFY(!Globals::SysVal);
    App::instance()->startUp();
    const std::shared_ptr<SystemType> record = Globals::SysVal;
    QVERIFY(record);
    QPointer<wSplash> splash = wSplash::existing();
    QVERIFY(splash && splash->isVisible());
    QCOMPARE(splash->windowTitle(), QStringLiteral("Splash"));
    QCOMPARE(splash->size(), QSize(639, 477));
    QCOMPARE(splash->lblVersion->text(), QStringLiteral("Tarvosel Version 2.19"));
    QCOMPARE(splash->lblPDV->text(), QStringLiteral("Pump Data File 2026.12"));
    QVERIFY(!MainWindow::existing());
    // One timer of 2000 ms, tied to the splash.
    QCOMPARE(m_timers->timers.size(), 1);
    QCOMPARE(m_timers->timers[0].ms, 2000);
    QCOMPARE(m_timers->timers[0].context.data(), static_cast<QObject*>(splash.data()));

    // Fires the one splash timer. The return value is the count of timers fired.
    QCOMPARE(m_timers->fireTimers(), 1);
    QVERIFY(!wSplash::existing());
    // Not made inside the splash's closing: only once the event loop runs.
    QVERIFY(!MainWindow::existing());
    QTRY_VERIFY(MainWindow::existing());
    QVERIFY(MainWindow::existing()->isVisible());
    QTRY_VERIFY(splash.isNull());
    QCOMPARE(Globals::SysVal, record); // the same record for the whole run
    App::instance()->Event_Open();
    QCOMPARE(Globals::SysVal, record);
    // The main window's Help menu got its name and its help items pass.
    QCOMPARE(MB_Main::instance()->objectName(), QStringLiteral("MB_Main"));
    QVERIFY(m_services->errorReports.isEmpty());
}

void TestStartUp::catalogueVersionLine_data()
{
    // The value "-" means the catalogue file is deleted rather than written.
    QTest::addColumn<QByteArray>("catalogue"); // "-" for no file
    QTest::addColumn<QString>("line");
    // With no file, the line falls back to "Version 2.0". A message box also reports the missing
    // file, and that box is answered with 0.
    QTest::newRow("no catalogue") << QByteArray("-") << "Pump Data File Version 2.0";
    // With no Version element, the line is the prefix followed by nothing.
    QTest::newRow("no Version element") << QByteArray("<PumpDataFile/>") << "Pump Data File ";
    // The first Version in document order wins, even when a nested Version comes later.
    QTest::newRow("first of several") << QByteArray("<P><Version>A1</Version><Chart><Version>B2</Version></Chart></P>")
                                      << "Pump Data File A1";
    // The text is used raw. For example, " 3 &amp; 4" keeps its leading space and its unexpanded
    // entity, which gives two spaces after "File".
    QTest::newRow("taken as it stands") << QByteArray("<P><Version> 3 &amp; 4</Version></P>")
                                        << "Pump Data File  3 &amp; 4";
}

void TestStartUp::catalogueVersionLine()
{
    QFETCH(QByteArray, catalogue);
    QFETCH(QString, line);
    QFile file(m_dir->filePath(QStringLiteral("PumpData.xml")));
    if (catalogue != "-") {
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(catalogue);
        file.close();
    } else {
        QVERIFY(file.remove());
        m_services->messageAnswers = {0}; // the missing catalogue is reported
    }
    // wSplash::instance() creates the splash on demand, and the splash reads the catalogue at that
    // point.
    QCOMPARE(wSplash::instance()->lblPDV->text(), line);
    QVERIFY(m_services->errorReports.isEmpty());
}

void TestStartUp::clickOnEitherLabelClosesLikeTheWindow_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("window") << "";
    QTest::newRow("version line") << "lblVersion";
    QTest::newRow("catalogue line") << "lblPDV";
}

// A click on the window or on either label closes the splash. The main window is then created from
// the event loop.
void TestStartUp::clickOnEitherLabelClosesLikeTheWindow()
{
    QFETCH(QString, target);
    QPointer<wSplash> splash = wSplash::instance();
    QWidget* widget = target.isEmpty() ? static_cast<QWidget*>(splash.data()) : splash->findChild<QLabel*>(target);
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(!wSplash::existing());
    QTRY_VERIFY(MainWindow::existing());
    QTRY_VERIFY(splash.isNull());
}

// A document handed over while the splash is showing makes the main window at once and opens the
// document straight away. The splash stays up until its timer fires.
void TestStartUp::documentWhileTheSplashIsUpOpensAtOnce()
{
    QPointer<wSplash> splash = wSplash::instance();
    App::instance()->Event_OpenDocument(QStringLiteral("/projects/a.qzi"));
    QPointer<wMain> main = MainWindow::existing();
    QVERIFY(main);
    QCOMPARE(m_opened, QStringList{"/projects/a.qzi"});
    QVERIFY(splash && splash->isVisible());
    // The splash closing later only shows the main window that exists.
    m_timers->fireTimers();
    QTRY_VERIFY(splash.isNull());
    QCoreApplication::processEvents();
    QCOMPARE(MainWindow::existing(), main.data());
    QVERIFY(main->isVisible());
}

namespace {
// Scripted services that run a step while a message box is up: the user
// reading it, with the event loop going on.
class ReadingMessages final : public UiServices {
public:
    // Installs itself as the UI services for its lifetime. Every message box first runs
    // whileReading, so events and timers run while the box counts as open, and only then asks the
    // inner services for the answer. All other calls go straight to the inner services.
    ReadingMessages(ScriptedServices& inner, std::function<void()> whileReading)
        : m_inner(inner), m_whileReading(std::move(whileReading))
    {
        UiServices::install(this);
    }
    // Puts the inner services back, so later message boxes no longer run the step.
    ~ReadingMessages() override { UiServices::install(&m_inner); }
    QObject* mainWindow() const override { return m_inner.mainWindow(); }
    int messageBox(const MessageBoxRequest& r) override
    {
        m_whileReading();
        return m_inner.messageBox(r);
    }
    QString openFileDialog(const FileDialogRequest& r) override { return m_inner.openFileDialog(r); }
    QString saveFileDialog(const FileDialogRequest& r) override { return m_inner.saveFileDialog(r); }
    void openLink(const QUrl& url) override { m_inner.openLink(url); }
    void quit() override { m_inner.quit(); }
    void showErrorReport(const QString& t) override { m_inner.showErrorReport(t); }
    void postErrorReport(const QString& t) override { m_inner.postErrorReport(t); }

private:
    ScriptedServices& m_inner;
    std::function<void()> m_whileReading;
};

// Counts top-level widgets that are main windows, to catch a second window being made.
qsizetype mainWindowCount()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    return std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<wMain*>(w) != nullptr; });
}
} // namespace

// The damaged preferences file makes the main window's Open event show a message. While that
// message is up, the splash's timer fires and events run. Through all of this, exactly one main
// window must exist, and the handed document must open only after the Open event finishes.
void TestStartUp::splashClosingDuringTheOpenEventMakesNoSecondWindow()
{
    // A damaged preferences file: the main window's Open event says so, and
    // the user reads the message past the splash's two seconds.
    QTemporaryDir prefs;
    // The second location is left empty; only the first is used for the current file.
    const PrefsFile::Locations locations{prefs.path(), QString()};
    QVERIFY(QDir().mkpath(QFileInfo(locations.currentFile()).path()));
    QFile damaged(locations.currentFile());
    QVERIFY(damaged.open(QIODevice::WriteOnly));
    damaged.write("<plist><dict><key>osize");
    damaged.close();
    wMain::setPreferencesLocations(locations);

    qsizetype windowsWhileReading = -1;
    QStringList openedWhileReading;
    ReadingMessages reading(*m_services, [&] {
        m_timers->fireTimers(); // the splash's timer
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        windowsWhileReading = mainWindowCount();
        openedWhileReading = m_opened;
    });
    // Answers the preferences message with button 1.
    m_services->messageAnswers = {1};
    App::instance()->startUp({QStringLiteral("/p/handed.qzi")});
    QTRY_COMPARE(m_opened, QStringList{"/p/handed.qzi"});
    // Returns the main window to its default preferences location.
    wMain::setPreferencesLocations(std::nullopt);

    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(windowsWhileReading, 1);
    // The document opens once the window has finished its opening.
    QVERIFY(openedWhileReading.isEmpty());
    QVERIFY(!wSplash::existing());
    QCOMPARE(mainWindowCount(), 1);
    QVERIFY(MainWindow::existing()->isVisible());
    QVERIFY(m_services->errorReports.isEmpty());
}

// startUp queues the handed documents instead of opening them right away, and the event loop then
// opens them in the given order. A QFileOpenEvent sent straight to the App is handled during
// sendEvent.
void TestStartUp::severalDocumentsOpenInTurn()
{
    App::instance()->startUp({QStringLiteral("/p/one.qzi"), QStringLiteral("/p/two.qzi")});
    QVERIFY(m_opened.isEmpty()); // from the event loop
    QTRY_COMPARE(m_opened, QStringList({"/p/one.qzi", "/p/two.qzi"}));
    QFileOpenEvent desktop(QStringLiteral("/p/three.qzi"));
    QCoreApplication::sendEvent(App::instance(), &desktop);
    QCOMPARE(m_opened.last(), QStringLiteral("/p/three.qzi"));
}

// HideIfOpen must not create a splash when none exists. A splash it hides still closes when its
// timer fires.
void TestStartUp::hidingWithoutASplashCreatesNone()
{
    wSplash::HideIfOpen();
    QVERIFY(!wSplash::existing());
    QPointer<wSplash> splash = wSplash::instance();
    wSplash::HideIfOpen();
    QVERIFY(splash && !splash->isVisible());
    // Hidden, its timer still closes it, and the main window follows.
    m_timers->fireTimers();
    QTRY_VERIFY(MainWindow::existing());
}

// The created hook runs while MainWindow::get() is still building the window. A nested get() must
// return that same window rather than make a second one.
void TestStartUp::nestedAccessorCallsReturnTheWindowBeingMade()
{
    // An Open event that asks for its own window gets the one being made.
    QPointer<wMain> seen;
    MainWindow::setCreatedHook([&seen](wMain&) { seen = MainWindow::get(); });
    wMain* main = MainWindow::get();
    MainWindow::setCreatedHook({});
    QCOMPARE(seen.data(), main);
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(
        std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<wMain*>(w) != nullptr; }),
        1);
}

void TestStartUp::escapedExceptionIsReportedWithItsNumber()
{
    // Called with no exception, the handler returns false.
    QVERIFY(!App::Event_UnhandledException(nullptr));
    m_services->expectedErrorReports = 1;
    bool after = false;
    // The exception escapes a timer callback into the event loop. The later timer shows the loop
    // keeps running afterwards, with one report that carries the number 5.
    QTimer::singleShot(0, qApp, [] { throw KeyNotFoundException(QString(), 5); });
    QTimer::singleShot(10, qApp, [&after] { after = true; });
    QTRY_VERIFY(after);
    QCOMPARE(m_services->errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrMess(), QStringLiteral("UnHandled Exception - "));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrNum(), 5);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrorType(), QStringLiteral("Unknown Exception"));
}

int main(int argc, char** argv)
{
    // File types are set up before the application is created.
    FileTypes::_Initialize();
    App app(argc, argv);
    TestStartUp test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_startup.moc"
