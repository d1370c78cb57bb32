// Printing to real printer queues through Qt's own dialogs, as a user does:
// a private CUPS scheduler (its own folder and socket, never the system's)
// with two queues whose default paper is not the one chosen, each writing
// every job's PDF to a file of its own. Page Setup, Print Chart and Print
// Pump Curve run the program's commands; a timer picks in each dialog and
// presses its OK button. The pages are read back with pdfinfo and pdftotext.
#include "engine/core/errorreporting.h"
#include "engine/core/installedfiles.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/projecttoprint.h"
#include "support/runtool.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "ui/mainwindow/printcommands.h"
#include "ui/printing/printer.h"
#include "ui/shell/printerlayout.h"
#include "ui/shell/qtwindowservices.h"
#include "ui/shell/windowstate.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>
#include <pugixml.hpp>
#include <sys/prctl.h>

namespace {

// Returns false when the file can't be opened or fewer bytes are written than the UTF-8 text
// holds.
bool writeText(const QString& path, const QString& text, QFile::Permissions mode = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(text.toUtf8()) != text.toUtf8().size())
        return false;
    f.close();
    // Permissions are changed only when a non-empty mode is given; otherwise the file keeps those
    // it was created with.
    return mode == QFile::Permissions() || f.setPermissions(mode);
}

// A queue's description: three papers, A4 or Letter by default, a quarter
// inch it can't print on at every edge, and a filter that passes the PDF
// through to the queue's file.
QString ppd(const QString& defaultPaper, const QString& filter)
{
    // @DEFAULT@ and @FILTER@ are placeholders filled in below. The imageable areas leave 18 points
    // on each side, the quarter inch. The cupsFilter line sends PDF jobs to the given filter at
    // cost 0.
    QString text = QStringLiteral(R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TARVOSEL.PPD"
*Manufacturer: "Tarvosel"
*Product: "(Tarvosel test queue)"
*ModelName: "Tarvosel test queue"
*ShortNickName: "Tarvosel test queue"
*NickName: "Tarvosel test queue"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*cupsFilter: "application/pdf 0 @FILTER@"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: @DEFAULT@
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize Legal/US Legal: "<</PageSize[612 1008]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: @DEFAULT@
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion Legal/US Legal: "<</PageSize[612 1008]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: @DEFAULT@
*ImageableArea Letter/US Letter: "18 18 594 774"
*ImageableArea Legal/US Legal: "18 18 594 990"
*ImageableArea A4/A4: "18 18 577 824"
*DefaultPaperDimension: @DEFAULT@
*PaperDimension Letter/US Letter: "612 792"
*PaperDimension Legal/US Legal: "612 1008"
*PaperDimension A4/A4: "595 842"
)ppd");
    // QString::replace changes every occurrence, so all four @DEFAULT@ lines get the same paper.
    return text.replace(QStringLiteral("@DEFAULT@"), defaultPaper).replace(QStringLiteral("@FILTER@"), filter);
}

// A CUPS scheduler of the test's own, in a temporary folder, listening on a
// socket there. Stopped with the object, and by the system if the test dies.
class Scheduler {
public:
    // The name is used for the PPD file, the printers.conf entry and the output file. The default
    // paper must be one of the PPD's page-size keywords: Letter, Legal or A4.
    struct Queue {
        QString name;
        QString defaultPaper;
    };

    // Destroying the object stops the scheduler process.
    ~Scheduler() { stop(); }
    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Empty when the scheduler runs with every queue listed; else why not.
    QString start(const QList<Queue>& queues)
    {
        if (!m_dir.isValid())
            return QStringLiteral("no temporary folder");
        // The scheduler runs filters as another user, who must reach them.
        QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                                QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
        const QString root = m_dir.path();
        // Every path the configuration names lives under this folder, so the scheduler touches
        // nothing of the system's.
        for (const char* sub : {"ppd", "spool", "spool/tmp", "cache", "state", "log", "out", "bin"})
            if (!QDir(root).mkpath(QString::fromLatin1(sub)))
                return QStringLiteral("can't make %1").arg(QString::fromLatin1(sub));
        // The search runs on PATH first, then in the sbin folders, where cupsd usually sits but
        // which PATH may lack.
        QString program = QStandardPaths::findExecutable(QStringLiteral("cupsd"));
        if (program.isEmpty())
            program = QStandardPaths::findExecutable(QStringLiteral("cupsd"),
                                                     {QStringLiteral("/usr/sbin"), QStringLiteral("/usr/local/sbin")});
        if (program.isEmpty())
            return QStringLiteral("cupsd was not found: the package cups-daemon is missing (tools/deps.sh)");
        const QFile::Permissions script = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup |
                                          QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        // The filter receives job, user, title, copies, options and an optional file name. It
        // copies the file, or standard input when there is none, to standard output unchanged.
        const QString filter = root + QStringLiteral("/bin/passthrough");
        bool written =
            writeText(filter,
                      QStringLiteral("#!/bin/sh\n# job user title copies options [file]\n"
                                     "if [ -n \"$6\" ]; then exec cat \"$6\"; else exec cat; fi\n"),
                      script) &&
            writeText(root + QStringLiteral("/cupsd.conf"),
                      QStringLiteral("Listen %1\nLogLevel info\nBrowsing No\nWebInterface No\n"
                                     "DefaultAuthType None\n<Location />\n  Order allow,deny\n  Allow all\n"
                                     "</Location>\n<Policy default>\n  <Limit All>\n    Order allow,deny\n"
                                     "    Allow all\n  </Limit>\n</Policy>\n")
                          .arg(socket())) &&
            writeText(root + QStringLiteral("/cups-files.conf"),
                      QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nTempDir %1/spool/tmp\nCacheDir %1/cache\n"
                                     "StateDir %1/state\nAccessLog %1/log/access_log\nErrorLog %1/log/error_log\n"
                                     "PageLog %1/log/page_log\nPrintcap %1/printcap\nFileDevice Yes\n")
                          .arg(root));
        QString printers;
        for (const Queue& q : queues) {
            written =
                written && writeText(root + QStringLiteral("/ppd/%1.ppd").arg(q.name), ppd(q.defaultPaper, filter));
            // The first queue is the default one.
            const QString tag = printers.isEmpty() ? QStringLiteral("DefaultPrinter") : QStringLiteral("Printer");
            // Each queue is idle, accepting and unshared, and prints to its own out/<name>.pdf.
            printers += QStringLiteral("<%1 %2>\nInfo %2\nDeviceURI file://%3\nState Idle\nAccepting Yes\n"
                                       "Shared No\n</%1>\n")
                            .arg(tag, q.name, output(q.name));
        }
        written = written && writeText(root + QStringLiteral("/printers.conf"), printers);
        if (!written)
            return QStringLiteral("can't write the scheduler's configuration in %1").arg(root);

        // -f keeps cupsd in the foreground, so QProcess owns it and can stop it. -c and -s name
        // the two files written above.
        const QStringList args{QStringLiteral("-f"), QStringLiteral("-c"), root + QStringLiteral("/cupsd.conf"),
                               QStringLiteral("-s"), root + QStringLiteral("/cups-files.conf")};
        // Merging the channels lets the early-exit message below read both output streams in one
        // readAll.
        m_cupsd.setProcessChannelMode(QProcess::MergedChannels);
        // A test that dies takes its scheduler with it.
        m_cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_cupsd.start(program, args);
        if (!m_cupsd.waitForStarted(10000))
            return QStringLiteral("%1 did not start: %2").arg(program, m_cupsd.errorString());
        // Polling continues until the socket exists and Qt lists every queue, or until 15 s pass.
        // An early exit of cupsd is checked on each pass.
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 15000) {
            if (m_cupsd.state() != QProcess::Running)
                return QStringLiteral("cupsd ended at once (exit %1): %2 %3")
                    .arg(m_cupsd.exitCode())
                    .arg(QString::fromUtf8(m_cupsd.readAll()), log());
            if (QFileInfo::exists(socket())) {
                // Qt asks CUPS through the CUPS_SERVER set in initTestCase, so these names come
                // from this scheduler.
                const QStringList listed = QPrinterInfo::availablePrinterNames();
                bool all = true;
                for (const Queue& q : queues)
                    all = all && listed.contains(q.name);
                if (all)
                    return {};
            }
            // qWait keeps the event loop running while waiting.
            QTest::qWait(50);
        }
        return QStringLiteral("cupsd did not list its queues within 15 s: %1").arg(log());
    }

    // Does nothing when cupsd is not running. Otherwise it sends SIGTERM and falls back to kill
    // after 10 s.
    void stop()
    {
        if (m_cupsd.state() == QProcess::NotRunning)
            return;
        m_cupsd.terminate();
        if (!m_cupsd.waitForFinished(10000)) {
            m_cupsd.kill();
            m_cupsd.waitForFinished(5000);
        }
    }

    // This path is also the value given to CUPS_SERVER.
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }
    QString output(const QString& queue) const { return m_dir.filePath(QStringLiteral("out/%1.pdf").arg(queue)); }
    // The jobs the scheduler has taken so far, by its access log.
    int jobsTaken() const
    {
        QFile f(m_dir.filePath(QStringLiteral("log/access_log")));
        if (!f.open(QIODevice::ReadOnly))
            return 0;
        // Counts Create-Job and Print-Job requests in the access log, and returns 0 while the log
        // does not exist.
        return int(
            QString::fromUtf8(f.readAll()).count(QRegularExpression(QStringLiteral("\\b(Create|Print)-Job\\b"))));
    }

    QString log() const
    {
        QFile f(m_dir.filePath(QStringLiteral("log/error_log")));
        // Only the last 3000 bytes of the error log are kept, enough for a failure message.
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll().right(3000)) : QString();
    }

    // The queue's next job, once the scheduler has written it whole.
    bool waitForJob(const QString& queue, int ms = 20000) const
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < ms) {
            QFile f(output(queue));
            // A file still being written fails the %%EOF check and is read again 50 ms later.
            if (f.open(QIODevice::ReadOnly) && f.readAll().trimmed().endsWith("%%EOF"))
                return true;
            QTest::qWait(50);
        }
        return false;
    }

private:
    // QTemporaryDir fills in the XXXXXX and removes the folder when the scheduler is destroyed.
    QTemporaryDir m_dir{QDir::tempPath() + QStringLiteral("/tarvosel-cups-XXXXXX")};
    QProcess m_cupsd;
};

// Acts on the next modal dialog of type D once it is shown, inside the call
// that opens it. When none is shown within 30 s, the open modal window (if
// any) is closed and the miss noted.
template <typename D>
void whenShown(std::function<void(D&)> act, QStringList& problems)
{
    // The timer has no parent and frees itself with deleteLater once it acts or gives up. The
    // shared clock lives as long as the lambda's copies. Problems is held by reference, so the
    // list must outlive the timer, for up to 30 s.
    auto* timer = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, clock, act, &problems] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        const bool shown = dialog && dialog->isVisible();
        // Until then it keeps polling every 20 ms, which runs inside the modal dialog's own event
        // loop.
        if (!shown && clock->elapsed() < 30000)
            return;
        timer->stop();
        timer->deleteLater();
        if (shown) {
            act(*dialog);
            return;
        }
        problems << QStringLiteral("no %1 was shown").arg(QString::fromLatin1(D::staticMetaObject.className()));
        // Closing whatever modal window is open lets the blocking call that opened it return.
        if (QWidget* other = QApplication::activeModalWidget())
            other->close();
    });
    timer->start(20);
}

void pressOk(QDialog& dialog)
{
    // Only direct children are searched. Without an OK button the dialog is rejected, so it still
    // closes.
    auto* buttons = dialog.findChild<QDialogButtonBox*>(QString(), Qt::FindDirectChildrenOnly);
    if (buttons && buttons->button(QDialogButtonBox::Ok))
        buttons->button(QDialogButtonBox::Ok)->click();
    else
        dialog.reject();
}

QPageSize::PageSizeId shownPaper(QDialog& dialog)
{
    auto* papers = dialog.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
    // Custom stands for "no paper combo found".
    return papers ? qvariant_cast<QPageSize>(papers->currentData()).id() : QPageSize::Custom;
}

// What a reopened Page Setup shows.
struct Shown {
    // These defaults mark a value that the dialog did not show.
    QPageSize::PageSizeId paper = QPageSize::Custom;
    bool landscape = false;
    double leftMargin = -1;
};

} // namespace

class TestPrintQueue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pageSetupHoldsForQueuesAndFiles_data();
    void pageSetupHoldsForQueuesAndFiles();
    void pagesWithoutTheReportAreNotOffered_data();
    void pagesWithoutTheReportAreNotOffered();
    void schedulersPageChoiceIsReadAsTheDialogLeavesIt_data();
    void schedulersPageChoiceIsReadAsTheDialogLeavesIt();

private:
    // Page Setup with the paper, orientation and left margin given (none: as shown); what it showed.
    Shown pageSetup(QPageSize::PageSizeId paper, bool landscape, double leftMargin);
    Shown reopenPageSetup();
    // Print Chart or Print Pump Curve to a queue, or to a file when the queue
    // is empty; `choose` picks more in the dialog before its OK.
    void print(bool curves, const QString& queue, const QString& file,
               const std::function<void(QPrintDialog&)>& choose = {});

    // One scheduler serves the whole run. It is started in initTestCase and stopped in
    // cleanupTestCase.
    Scheduler m_cups;
    QStringList m_problems;
    // m_project.rest.pumpData points at this vector, so it has to stay alive as long as the
    // project does.
    std::vector<ChartDataType> m_catalogue;
    ProjectToPrint m_project;
    // The folder and the scripted services are made anew by init for each test.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedServices> m_services;
    // init installs these as the window services, and cleanup uninstalls them.
    QtWindowServices m_dialogs;
};

void TestPrintQueue::initTestCase()
{
    // Before anything asks CUPS: the program sees this scheduler alone, and
    // its own default queue.
    const QString socket = m_cups.socket();
    // The socket path is set before anything queries CUPS. Clearing LPDEST and PRINTER leaves the
    // scheduler's DefaultPrinter as the only default.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    qunsetenv("LPDEST");
    qunsetenv("PRINTER");
    // office, listed first, becomes the default queue with A4 paper. plotter defaults to Letter.
    const QString failure = m_cups.start(
        {{QStringLiteral("office"), QStringLiteral("A4")}, {QStringLiteral("plotter"), QStringLiteral("Letter")}});
    QVERIFY2(failure.isEmpty(), qPrintable(QStringLiteral("the private CUPS scheduler: ") + failure));

    std::shared_ptr<pugi::xml_document> xml;
    PumpChart::File_LoadPumpData(QStringLiteral(TARVOSEL_RESOURCES "/PumpData.xml"), m_catalogue, xml);
    QVERIFY(m_catalogue.size() > 3);
    m_project.sys = Samples::usPressurized();
    m_project.sys.ProjectName = QStringLiteral("Harlow Creek Lodge");
    m_project.rest.pressurized = true;
    m_project.rest.units = Units::US;
    m_project.rest.coeff = 150;
    // The design point is computed once and shared by every print in the run.
    Hydraulics::Calc_OperatingPoint(m_project.sys, Units::US, true, m_project.rest.coeff, PipeClassType());
    m_project.rest.curveList = QStringLiteral("EC20-36,EC40-42");
    m_project.rest.pumpData = &m_catalogue;
}

void TestPrintQueue::init()
{
    Globals::resetWindowStateForTests();
    ErrorReportingProperties::ResetForTests();
    InstalledFiles::setFolder(QStringLiteral(TARVOSEL_RESOURCES));
    m_problems.clear();
    m_dir = std::make_unique<QTemporaryDir>();
    m_services = std::make_unique<ScriptedServices>();
    WindowServices::install(&m_dialogs);
    // A new run: its printer starts on the default queue's default paper.
    Globals::myPrinter = std::make_shared<Printer>(QString());
}

void TestPrintQueue::cleanup()
{
    WindowServices::install(nullptr);
    InstalledFiles::setFolder(QString());
    Globals::resetWindowStateForTests();
    m_services.reset();
}

void TestPrintQueue::cleanupTestCase() { m_cups.stop(); }

// The watcher is armed before FilePageSetup because the call blocks until the modal dialog closes.
// The dialog's state is read before any change, so the result is what it opened with.
Shown TestPrintQueue::pageSetup(QPageSize::PageSizeId paper, bool landscape, double leftMargin)
{
    Shown shown;
    whenShown<QPageSetupDialog>(
        [&](QPageSetupDialog& d) {
            shown.paper = shownPaper(d);
            if (auto* b = d.findChild<QRadioButton*>(QStringLiteral("landscape")))
                shown.landscape = b->isChecked();
            if (auto* m = d.findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin")))
                shown.leftMargin = m->value();
            // QPageSize::Custom means "change nothing": read and press OK.
            if (paper != QPageSize::Custom) {
                auto* papers = d.findChild<QComboBox*>(QStringLiteral("pageSizeCombo"));
                int index = -1;
                for (int i = 0; papers && i < papers->count(); ++i)
                    if (qvariant_cast<QPageSize>(papers->itemData(i)).id() == paper)
                        index = i;
                if (index < 0)
                    m_problems << QStringLiteral("Page Setup offers no %1").arg(QPageSize::name(paper));
                else
                    papers->setCurrentIndex(index);
                if (auto* b = d.findChild<QRadioButton*>(landscape ? QStringLiteral("landscape")
                                                                   : QStringLiteral("portrait")))
                    b->click();
                // A negative margin leaves the dialog's value as shown.
                if (auto* m = d.findChild<QDoubleSpinBox*>(QStringLiteral("leftMargin")); m && leftMargin >= 0)
                    m->setValue(leftMargin);
            }
            pressOk(d);
        },
        m_problems);
    PrintCommands::FilePageSetup();
    return shown;
}

// Passing Custom makes this a read-only visit that just presses OK.
Shown TestPrintQueue::reopenPageSetup() { return pageSetup(QPageSize::Custom, false, -1); }

void TestPrintQueue::print(bool curves, const QString& queue, const QString& file,
                           const std::function<void(QPrintDialog&)>& choose)
{
    if (!queue.isEmpty())
        QFile::remove(m_cups.output(queue)); // the queue's file takes the next job alone
    whenShown<QPrintDialog>(
        [&](QPrintDialog& d) {
            auto* printers = d.findChild<QComboBox*>(QStringLiteral("printers"));
            if (!printers) {
                m_problems << QStringLiteral("the print dialog lists no printers");
                d.reject();
                return;
            }
            if (queue.isEmpty()) {
                printers->setCurrentIndex(printers->count() - 1); // Print to File (PDF)
                if (auto* name = d.findChild<QLineEdit*>(QStringLiteral("filename")))
                    name->setText(file);
            } else {
                // findText returns -1 for a missing queue, which leaves nothing selected, so the
                // check below reports it.
                printers->setCurrentIndex(printers->findText(queue));
            }
            if (printers->currentText() != (queue.isEmpty() ? printers->itemText(printers->count() - 1) : queue))
                m_problems << QStringLiteral("the print dialog does not offer %1").arg(queue);
            if (choose)
                choose(d);
            pressOk(d);
        },
        m_problems);
    // Each print takes a fresh snapshot of the project.
    if (curves)
        PrintCommands::FilePrintPumpCurve(m_project.snapshot());
    else
        PrintCommands::Print_Main(m_project.snapshot());
}

void TestPrintQueue::pageSetupHoldsForQueuesAndFiles_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<double>("leftMargin"); // in the dialog's units; negative: left as shown
    QTest::newRow("US Legal, portrait") << false << -1.0;
    QTest::newRow("US Legal, landscape, a wider left margin") << true << 30.0;
}

// Page Setup's paper, orientation and margins hold for every later print of
// the run: to the default queue (A4), to a PDF file, to another queue
// (Letter), and Page Setup shows them when it reopens.
void TestPrintQueue::pageSetupHoldsForQueuesAndFiles()
{
    QFETCH(bool, landscape);
    QFETCH(double, leftMargin);
    // The check confirms that Qt's default printer is the private scheduler's first queue.
    QCOMPARE(QPrinterInfo::defaultPrinterName(), QStringLiteral("office"));

    const Shown first = pageSetup(QPageSize::Legal, landscape, leftMargin);
    QCOMPARE(first.paper, QPageSize::A4); // the run starts on the queue's paper
    const Shown chosen = reopenPageSetup();

    const QString file = m_dir->filePath(QStringLiteral("chart.pdf"));
    struct Job {
        QString what;
        QString pdf;
        QString text;
    };
    QList<Job> jobs;
    print(false, QStringLiteral("office"), QString());
    // The test waits for each queue's job before the next print, since the page count and text are
    // read from these files afterwards.
    QVERIFY2(m_cups.waitForJob(QStringLiteral("office")), qPrintable(m_cups.log()));
    jobs.append({QStringLiteral("Print Chart to the A4 queue"), m_cups.output(QStringLiteral("office")),
                 QStringLiteral("Pump Selection for a Pressurized System")});
    print(false, QString(), file);
    jobs.append(
        {QStringLiteral("Print Chart to a file"), file, QStringLiteral("Pump Selection for a Pressurized System")});
    print(true, QStringLiteral("plotter"), QString());
    QVERIFY2(m_cups.waitForJob(QStringLiteral("plotter")), qPrintable(m_cups.log()));
    jobs.append({QStringLiteral("Print Pump Curve to the Letter queue"), m_cups.output(QStringLiteral("plotter")),
                 QStringLiteral("Pump Curves")});
    const Shown after = reopenPageSetup();

    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1Char('\n'))));
    QCOMPARE(m_services->messages.size(), 0);
    QCOMPARE(m_services->errorReports.size(), 0);
    // Legal is 612 × 1008 points. pdfinfo reports the two numbers swapped for landscape.
    const QString legal = landscape ? QStringLiteral("1008 x 612 pts") : QStringLiteral("612 x 1008 pts");
    QStringList wrong;
    for (const Job& job : jobs) {
        const QString info = runTool(QStringLiteral("pdfinfo"), {job.pdf});
        const QString size = QRegularExpression(QStringLiteral("Page size:\\s+([^\\n]*)")).match(info).captured(1);
        // The newline after 1 keeps a count such as 10 from matching.
        if (!info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))) || !info.contains(legal))
            wrong << QStringLiteral("%1: %2 instead of one page of %3").arg(job.what, size, legal);
        if (!runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), job.pdf, QStringLiteral("-")})
                 .contains(job.text))
            wrong << QStringLiteral("%1: no \"%2\" on its page").arg(job.what, job.text);
    }
    const QList<std::pair<QString, Shown>> reopened{{QStringLiteral("Page Setup right after OK"), chosen},
                                                    {QStringLiteral("Page Setup after the prints"), after}};
    // Both reopened dialogs must show Legal and the chosen orientation. The left margin is checked
    // only when the row set one.
    for (const auto& [when, shown] : reopened) {
        if (shown.paper != QPageSize::Legal || shown.landscape != landscape ||
            (leftMargin >= 0 && !qFuzzyCompare(shown.leftMargin, leftMargin)))
            wrong << QStringLiteral("%1 shows %2, %3, left margin %4")
                         .arg(when, QPageSize::name(shown.paper),
                              shown.landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"))
                         .arg(shown.leftMargin);
    }
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QLatin1Char('\n'))));
}

void TestPrintQueue::pagesWithoutTheReportAreNotOffered_data()
{
    QTest::addColumn<QString>("queue"); // empty: Print to File (PDF)
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QString>("leftOut"); // what the message names; empty: printed
    // clang-format off
    QTest::newRow("range from page 2, to a file") << "" << "from 2 to 2" << "";
    QTest::newRow("range from page 2, to a queue") << "office" << "from 2 to 2" << "";
    QTest::newRow("the scheduler's even pages") << "office" << "even" << "even pages";
    QTest::newRow("the scheduler's odd pages") << "office" << "odd" << "";
    // clang-format on
}

// The one-page report is never sent as a blank sheet for a page it does not
// have: the range boxes offer page 1 alone, and a page choice of the
// scheduler's that leaves it out is refused with a message, no job sent.
void TestPrintQueue::pagesWithoutTheReportAreNotOffered()
{
    QFETCH(QString, queue);
    QFETCH(QString, choice);
    QFETCH(QString, leftOut);
    const QString file = m_dir->filePath(QStringLiteral("chart.pdf"));
    // The count taken before printing lets the refused case prove that no job reached the
    // scheduler.
    const int jobsBefore = m_cups.jobsTaken();
    if (!leftOut.isEmpty())
        m_services->messageAnswers << 1;
    print(false, queue, file, [&](QPrintDialog& d) {
        auto* from = d.findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = d.findChild<QSpinBox*>(QStringLiteral("to"));
        auto* range = d.findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* set = d.findChild<QComboBox*>(QStringLiteral("pageSetCombo"));
        if (!from || !to || !range || !set) {
            m_problems << QStringLiteral("the print dialog has no page range or page set");
        } else if (choice == QLatin1String("from 2 to 2")) {
            range->click();
            to->setValue(2);
            from->setValue(2);
            // Both maxima are expected to be 1, so each setValue(2) should be clamped to 1.
            // Reading the values back shows whether it was.
            if (from->maximum() != 1 || to->maximum() != 1 || from->value() != 1 || to->value() != 1)
                m_problems << QStringLiteral("the range offers pages up to %1, shows %2 to %3")
                                  .arg(from->maximum())
                                  .arg(from->value())
                                  .arg(to->value());
        } else {
            const int index = set->findText(choice, Qt::MatchStartsWith); // "Even Pages"
            if (index < 0 || !set->isEnabled())
                m_problems << QStringLiteral("the print dialog offers no %1 pages").arg(choice);
            else
                set->setCurrentIndex(index);
        }
    });
    QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(QLatin1Char('\n'))));
    QCOMPARE(m_services->errorReports.size(), 0);

    if (!leftOut.isEmpty()) {
        QCOMPARE(m_services->messages.size(), 1);
        const MessageBoxRequest& said = m_services->messages.constFirst();
        QCOMPARE(said.message, QStringLiteral("The report was not printed."));
        QVERIFY2(said.explanation.contains(QStringLiteral("(%1)").arg(leftOut)), qPrintable(said.explanation));
        // Whatever the scheduler is still doing for the job it never got.
        QTest::qWait(500);
        QCOMPARE(m_cups.jobsTaken(), jobsBefore);
        // print removed this file before opening the dialog, so its absence means nothing was
        // printed.
        QVERIFY(!QFileInfo::exists(m_cups.output(queue)));
        return;
    }
    QCOMPARE(m_services->messages.size(), 0);
    // When printing to a file, the PDF is read straight from the path typed into the dialog.
    QString pdf = file;
    if (!queue.isEmpty()) {
        QVERIFY2(m_cups.waitForJob(queue), qPrintable(m_cups.log()));
        pdf = m_cups.output(queue);
    }
    const QString info = runTool(QStringLiteral("pdfinfo"), {pdf});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY(runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")})
                .contains(QLatin1String("Pump Selection for a Pressurized System")));
}

void TestPrintQueue::schedulersPageChoiceIsReadAsTheDialogLeavesIt_data()
{
    // The dialog's "Pages" field writes these ranges (Qt 6.4 refuses every
    // text typed there, a later Qt may not); its Page Set writes odd or even.
    QTest::addColumn<QString>("ranges");
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("leftOut");
    // clang-format off
    QTest::newRow("nothing chosen") << "" << "" << 1 << "";
    QTest::newRow("all pages") << "" << "all" << 1 << "";
    QTest::newRow("page 1") << "1" << "" << 1 << "";
    QTest::newRow("pages 1-3") << "1-3" << "" << 1 << "";
    // Rows name the pages each choice would leave out of a report of the given length. Page 2 or
    // even pages are refused for a one-page report but accepted for a two-page one.
    QTest::newRow("page 2") << "2" << "" << 1 << "pages 2";
    QTest::newRow("pages 2-3,5") << "2-3,5" << "" << 1 << "pages 2-3,5";
    QTest::newRow("page 2 of two") << "2" << "" << 2 << "";
    QTest::newRow("even pages") << "" << "even" << 1 << "even pages";
    QTest::newRow("odd pages") << "" << "odd" << 1 << "";
    QTest::newRow("page 1, even pages") << "1" << "even" << 1 << "pages 1, even pages";
    QTest::newRow("even pages of two") << "" << "even" << 2 << "";
    // Text that can't be read as ranges is expected to leave nothing out.
    QTest::newRow("text Qt would not write") << "two" << "" << 1 << "";
    // clang-format on
}

void TestPrintQueue::schedulersPageChoiceIsReadAsTheDialogLeavesIt()
{
    QFETCH(QString, ranges);
    QFETCH(QString, set);
    QFETCH(int, pages);
    QFETCH(QString, leftOut);
    QPrinter printer;
    printer.setPrinterName(QStringLiteral("office"));
    // NativeFormat means the printer goes through CUPS, so its options property is the one the
    // program reads.
    QCOMPARE(printer.outputFormat(), QPrinter::NativeFormat);
    // These unrelated options must survive forgetSchedulerPageChoice.
    const QStringList others{QStringLiteral("number-up"), QStringLiteral("2")};
    QStringList options = others;
    if (!ranges.isEmpty())
        options << QStringLiteral("page-ranges") << ranges;
    if (!set.isEmpty())
        options << QStringLiteral("page-set") << set;
    // The options are a flat list of name and value pairs.
    printer.printEngine()->setProperty(kCupsOptions, options);
    QCOMPARE(pagesTheSchedulerLeavesOut(printer, pages), leftOut);
    // Only page-ranges and page-set are expected to go. Afterwards nothing is left out.
    forgetSchedulerPageChoice(printer);
    QCOMPARE(printer.printEngine()->property(kCupsOptions).toStringList(), others);
    QCOMPARE(pagesTheSchedulerLeavesOut(printer, pages), QString());
}

int main(int argc, char** argv)
{
    // A full QApplication is made, not a guiless one, because the tests show real dialogs.
    QApplication app(argc, argv);
    TestPrintQueue test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printqueue.moc"
