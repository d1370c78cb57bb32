// The two printed reports on their pages: where each item goes on a recorded
// page, and whole jobs printed to PDF through the scripted print dialog, read
// back with pdfinfo and pdftotext and rendered at 72 dpi for pixel checks.
#include "draw/page/page.h"
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/installedfiles.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/filesizelimit.h"
#include "support/hostilefiles.h"
#include "support/pixelprobe.h"
#include "support/projecttoprint.h"
#include "support/recordingsurface.h"
#include "support/runtool.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "support/scriptedwindowservices.h"
#include "tests/printing/fixedprinter.h"
#include "ui/mainwindow/printcommands.h"
#include "ui/mainwindow/wmain.h"
#include "ui/printing/printer.h"
#include "ui/reports/curveprint.h"
#include "ui/reports/graphprint.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <pugixml.hpp>
#include <cerrno>
#include <cstring>

namespace {

// Three pumps per unit system; their names and descriptions are checked in the printed text, so
// each one must be in the loaded catalogue.
const QString kThreeUs = QStringLiteral("EC20-36,EC40-42,EC70-49");
const QString kThreeMetric = QStringLiteral("EC40-33,EC40-42,EC70-37");

// The page rendered whole at 72 dpi: one pixel per dot.
QImage render(const QString& pdf)
{
    // With -singlefile, pdftoppm writes stem.png with no page-number suffix, and that is the file
    // read back. If the tool fails, the QImage is null.
    const QString stem = pdf + QStringLiteral(".render");
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("72"),
                                         QStringLiteral("-singlefile"), pdf, stem});
    return QImage(stem + QStringLiteral(".png"));
}

// Within a pixel of (x, y): pdftoppm stretches a scaled picture over one
// more pixel column and row than the PDF gives it (the legend box, placed at
// 446..554, is rendered to 446..554 inclusive), so a frame line that ends a
// picture lands one pixel right or below its dot.
bool dark(const QImage& image, int x, int y)
{
    // A pixel is dark when every channel is below 110, anywhere within one pixel of the point.
    return PixelProbe::anyNear(image, x, y, 1,
                               [](QRgb c) { return qRed(c) < 110 && qGreen(c) < 110 && qBlue(c) < 110; });
}

bool light(const QImage& image, int x, int y)
{
    // Unlike dark, this reads only the exact pixel, and every channel must be above 200.
    const QRgb c = image.pixel(x, y);
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) > 200;
}

// Pixels of a colour inside a rectangle.
int count(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    // Both QRect edges are included. Pixels off the image are skipped, so a rectangle reaching
    // past the page counts only what lies on it.
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.rect().contains(x, y) && test(image.pixel(x, y)))
                ++n;
    return n;
}

// gridDark's threshold of 90 is stricter than dark's 110.
bool designRed(QRgb c) { return qRed(c) > 200 && qGreen(c) < 80 && qBlue(c) < 80; }
bool gridDark(QRgb c) { return qRed(c) < 90 && qGreen(c) < 90 && qBlue(c) < 90; }

ProjectToPrint project(bool pressurized, Units units, const QString& curves)
{
    // Builds the project from a sample system. A non-pressurized one loses its valve and the
    // length after it, so valveFitted is false for it. Project type 2 prints " - Commercial
    // Project", and the names and add-on label are text the tests look for. The operating point is
    // computed here with coefficient 150. pumpData points at the global catalogue, so whatever
    // that holds at drawing time decides the curves.
    ProjectToPrint in;
    if (pressurized) {
        in.sys = isMetric(units) ? Samples::metricPressurized() : Samples::usPressurized();
    } else {
        in.sys = isMetric(units) ? Samples::metricNonPressurized() : Samples::usNonPressurized();
        in.sys.ValveModel = QStringLiteral("None");
        in.sys.TransLengthPostV = 0;
    }
    in.sys.ProjectType = 2;
    in.sys.ProjectName = QStringLiteral("Harlow Creek Lodge");
    in.sys.ProjectName2 = QStringLiteral("Lot 7");
    in.sys.AddonLbl = QStringLiteral("Filter & screen");
    in.rest.pressurized = pressurized;
    in.rest.units = units;
    in.rest.coeff = 150;
    Hydraulics::Calc_OperatingPoint(in.sys, units, pressurized, in.rest.coeff, PipeClassType());
    in.rest.curveList = curves;
    in.rest.pumpData = &Globals::PumpData;
    return in;
}

// Reports drawn straight onto a recorded page.
template <typename Report>
class Recorded : public Report {
public:
    using Report::Report;
    // Sets the page and calls DrawBody directly, so the report body is recorded with no print
    // dialog or print job.
    void drawOn(std::shared_ptr<Page> page)
    {
        this->myPage = std::move(page);
        this->DrawBody();
    }
};

// Keeps the surface beside the page, so the recorded calls can be read after drawing.
struct RecordedPage {
    std::shared_ptr<RecordingSurface> surface;
    std::shared_ptr<Page> page;
};

RecordedPage recordedPage(bool landscape)
{
    // A Letter page in points, 612 by 792, swapped for landscape. The page is given the height
    // before the width. The global printer is set to the same orientation as the surface.
    const double w = landscape ? 792 : 612;
    const double h = landscape ? 612 : 792;
    auto surface = std::make_shared<RecordingSurface>(w, h);
    auto page = std::make_shared<Page>(surface, static_cast<std::int64_t>(h), static_cast<std::int64_t>(w),
                                       std::make_shared<FixedPrinter>());
    Globals::myPrinter->setLandscape(landscape);
    return {surface, page};
}

// The first drawn string equal to text: its x and baseline.
std::optional<QPointF> placeOf(RecordingSurface& s, const QString& text)
{
    // A string's first two arguments are offsets from its call origin; adding them gives the
    // absolute x and baseline. Only the first match counts.
    for (const RecordedCall& c : s.callsOf(QStringLiteral("string")))
        if (c.text == text)
            return QPointF(c.origin.x() + c.args[0], c.origin.y() + c.args[1]);
    return std::nullopt;
}

QList<QRectF> pictureDestinations(RecordingSurface& s)
{
    QList<QRectF> out;
    // Arguments 0 to 3 are the destination's x, y, width and height. The list keeps drawing order,
    // which the tests index by.
    for (const RecordedCall& c : s.callsOf(QStringLiteral("picture")))
        out << QRectF(c.args[0], c.args[1], c.args[2], c.args[3]);
    return out;
}

} // namespace

class TestReportPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void selectionItemsByOrientationAndSystem_data();
    void selectionItemsByOrientationAndSystem();
    void titlesAndDescriptionsOfOddInputs();
    void reportPrintsTheRecordItWasGiven();
    void emptyCatalogueStillPrintsTheFrame();
    void missingPicturesAreReportedAndTheRestPrinted();
    void curvePageItemsByOrientation_data();
    void curvePageItemsByOrientation();

    void selectionReportPrintsToPdf_data();
    void selectionReportPrintsToPdf();
    void curvePagePrintsToPdf_data();
    void curvePagePrintsToPdf();
    void cancelledDialogPrintsNothing();
    void failedPrintIsShownAndTheNextPrintsWhole_data();
    void failedPrintIsShownAndTheNextPrintsWhole();
    void printingFromTheWindowLeavesTheChartTabAlone();
    void commandsReportUnderTheirItemNames();
    void menuItemsOfTheWindowPrint();

private:
    QString printTo(const QString& name, bool landscape);

    // Loaded once. init copies it into Globals::PumpData, because some tests empty the global.
    std::vector<ChartDataType> m_catalogue;
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedServices> m_services;
    std::unique_ptr<ScriptedWindowServices> m_windows;
};

void TestReportPages::initTestCase()
{
    std::shared_ptr<pugi::xml_document> xml;
    PumpChart::File_LoadPumpData(QStringLiteral(TARVOSEL_RESOURCES "/PumpData.xml"), m_catalogue, xml);
    // The resource catalogue must hold more than three charts before any test runs.
    QVERIFY(m_catalogue.size() > 3);
}

void TestReportPages::init()
{
    // Each test starts from fresh globals: window state, error reporting, a catalogue copy, the
    // resource folder, an empty picture cache, a printer with an empty name and a new temporary
    // folder. Setting TARVOSEL_KEEP_PDF keeps that folder after the test.
    Globals::resetWindowStateForTests();
    ErrorReportingProperties::ResetForTests();
    Globals::PumpData = m_catalogue;
    InstalledFiles::setFolder(QStringLiteral(TARVOSEL_RESOURCES));
    Pictures::resetForTests();
    Globals::myPrinter = std::make_shared<Printer>(QString());
    m_dir = std::make_unique<QTemporaryDir>();
    if (qEnvironmentVariableIsSet("TARVOSEL_KEEP_PDF"))
        m_dir->setAutoRemove(false);
    m_services = std::make_unique<ScriptedServices>();
    m_windows = std::make_unique<ScriptedWindowServices>();
}

void TestReportPages::cleanup()
{
    // Undoes the folder and picture cache, so a test that pointed them elsewhere does not carry
    // that into the next test.
    InstalledFiles::setFolder(QString());
    Pictures::resetForTests();
    Globals::resetWindowStateForTests();
    m_windows.reset();
    m_services.reset();
}

QString TestReportPages::printTo(const QString& name, bool landscape)
{
    // Queues one accepted print dialog and scripts it to write a zero-margin Letter PDF into the
    // temporary folder, so PDF points match layout dots. Nothing prints until the test runs a
    // command.
    const QString path = m_dir->filePath(name);
    m_windows->printAnswers << true;
    m_windows->onPrintDialog = [path, landscape](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
        p.setPageSize(QPageSize(QPageSize::Letter));
        p.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        // Chosen in the dialog: the report follows the orientation at printing time.
        p.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    };
    return path;
}

void TestReportPages::selectionItemsByOrientationAndSystem_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<bool>("valve");
    QTest::addColumn<bool>("pumpSizeBeside");
    QTest::newRow("portrait, pressurized, valve") << false << true << true << false;
    QTest::newRow("portrait, non-pressurized") << false << false << false << false;
    QTest::newRow("landscape, pressurized, valve") << true << true << true << true;
    QTest::newRow("landscape, pressurized, no valve") << true << true << false << false;
    QTest::newRow("landscape, non-pressurized, valve") << true << false << true << false;
}

void TestReportPages::selectionItemsByOrientationAndSystem()
{
    QFETCH(bool, landscape);
    QFETCH(bool, pressurized);
    QFETCH(bool, valve);
    QFETCH(bool, pumpSizeBeside);
    ProjectToPrint in = project(pressurized, Units::US, kThreeUs);
    // Set after project(), overriding the "None" it gives non-pressurized systems, so the valve
    // and the pressure vary independently.
    in.sys.ValveModel = valve ? QStringLiteral("VA-3") : QStringLiteral("None");
    RecordedPage rp = recordedPage(landscape);
    Recorded<GraphPrint> report(in.snapshot());
    report.drawOn(rp.page);
    RecordingSurface& s = *rp.surface;

    const std::optional<QPointF> title = placeOf(s, QStringLiteral("Parameters"));
    QVERIFY(title);
    // 36 dots is the half-inch left margin.
    QCOMPARE(title->x(), 36.0);
    const std::optional<QPointF> volumes = placeOf(s, QStringLiteral("Pipe Volumes"));
    const std::optional<QPointF> pump = placeOf(s, QStringLiteral("Minimum Pump Requirements"));
    QVERIFY(volumes && pump);
    // Beside means at 252 dots, 3.5 inches, on the Pipe Volumes baseline. Otherwise the table is
    // at the margin and lower down.
    if (pumpSizeBeside) {
        QCOMPARE(pump->x(), 252.0);
        QCOMPARE(pump->y(), volumes->y());
    } else {
        QCOMPARE(pump->x(), 36.0);
        QVERIFY(pump->y() > volumes->y());
    }
    // Tables stacked by the depth each used, in order.
    const QStringList order{"Parameters", "Calculations", "Frictional Head Losses", "Pipe Volumes"};
    for (int k = 1; k < order.size(); ++k)
        QVERIFY(placeOf(s, order[k])->y() > placeOf(s, order[k - 1])->y());

    const QList<QRectF> pictures = pictureDestinations(s);
    // The head caption (drawn with the chart's captions), the chart, then the
    // logo and the legend in the layout's order.
    QVERIFY2(pictures.size() == 4, qPrintable(QString::number(pictures.size())));
    // The caption's y is the chart top plus half the 383 height, less 72: 90 + 191.5 − 72 = 209.5,
    // truncated to 209, or 183 from 64 in landscape. The chart tops of 90 and 64 are 1.25 and 0.9
    // inches, with 64.8 truncated.
    QCOMPARE(pictures[0], QRectF(234, landscape ? 183 : 209, 14, 144));
    QCOMPARE(pictures[1], QRectF(270, landscape ? 64 : 90, 288, 383));
    if (landscape) {
        // The legend at 572 is 7.95 inches, and 121 is 64 + 0.8 × 72 = 121.6, truncated.
        QCOMPARE(pictures[2], QRectF(644, 0, 79, 80)); // logo first
        QCOMPARE(pictures[3], QRectF(572, 121, 108, 108));
        QCOMPARE(placeOf(s, QStringLiteral("PumpData"))->x(), 572.0);
    } else {
        // The legend is at 6.2 and 7.5 inches (446.4 and 540), the logo at 9.0 inches (648) and
        // the descriptions at 3.5 inches.
        QCOMPARE(pictures[2], QRectF(446, 540, 108, 108)); // legend, then logo
        QCOMPARE(pictures[3], QRectF(36, 648, 79, 80));
        QCOMPARE(placeOf(s, QStringLiteral("PumpData"))->x(), 252.0);
    }
    QCOMPARE(m_services->errorReports.size(), 0);
}

void TestReportPages::titlesAndDescriptionsOfOddInputs()
{
    // NoSuchPump is not in the catalogue, and type 7 is outside 0 to 2.
    ProjectToPrint in = project(true, Units::US, QStringLiteral("EC20-36,NoSuchPump"));
    in.sys.ProjectType = 7;
    RecordedPage rp = recordedPage(false);
    Recorded<GraphPrint> report(in.snapshot());
    report.drawOn(rp.page);
    const QStringList texts = rp.surface->texts();
    QCOMPARE(texts.count(QStringLiteral("Pump Selection for a Pressurized System")), 1);
    // With no suffix, no drawn string contains "Project" at all.
    QCOMPARE(texts.filter(QStringLiteral("Project")).size(), 0);
    QVERIFY(texts.contains(QStringLiteral("Harlow Creek Lodge / Lot 7")));
    // The known pump's description, and nothing for the unknown one.
    QVERIFY(texts.contains(QStringLiteral("Orvane EC20-36 effluent pump")));
    QCOMPARE(texts.filter(QStringLiteral("effluent pump")).size(), 1);
    // A failure of no one: the unknown caption draws no curve and reports nothing.
    QCOMPARE(m_services->errorReports.size(), 0);
}

// The snapshot is taken when the command runs: what the project becomes
// afterwards is not printed, and no project is no report.
void TestReportPages::reportPrintsTheRecordItWasGiven()
{
    ProjectToPrint in = project(true, Units::US, kThreeUs);
    RecordedPage rp = recordedPage(false);
    // The report is built before the project changes, so the page must still show the old name and
    // the Commercial suffix.
    Recorded<GraphPrint> report(in.snapshot());
    in.sys.ProjectName = QStringLiteral("Renamed later");
    in.sys.ProjectType = 7;
    report.drawOn(rp.page);
    const QStringList texts = rp.surface->texts();
    QVERIFY(texts.contains(QStringLiteral("Harlow Creek Lodge / Lot 7")));
    QCOMPARE(texts.filter(QStringLiteral("Commercial Project")).size(), 1);
    QCOMPARE(texts.filter(QStringLiteral("Renamed later")).size(), 0);

    ProjectSnapshot none = in.snapshot();
    // A snapshot with no system is refused by the constructor throwing NilObjectException, with no
    // error report filed.
    none.sys = nullptr;
    bool refused = false;
    try {
        GraphPrint refusedReport(none);
    } catch (const NilObjectException&) {
        refused = true;
    }
    QVERIFY(refused);
    QCOMPARE(m_services->errorReports.size(), 0);
}

void TestReportPages::emptyCatalogueStillPrintsTheFrame()
{
    // Cleared before project(), so pumpData points at an empty catalogue. The axis caption and all
    // four pictures must still be drawn.
    Globals::PumpData.clear();
    ProjectToPrint in = project(true, Units::US, kThreeUs);
    RecordedPage rp = recordedPage(false);
    Recorded<GraphPrint> report(in.snapshot());
    report.drawOn(rp.page);
    QVERIFY(rp.surface->texts().contains(QStringLiteral("Net Discharge (gpm)")));
    QCOMPARE(pictureDestinations(*rp.surface).size(), 4);
    QCOMPARE(m_services->errorReports.size(), 0);
}

void TestReportPages::missingPicturesAreReportedAndTheRestPrinted()
{
    QTemporaryDir empty;
    // The installed-files folder is an empty directory and the cache is emptied, so the pictures
    // are looked for there and the failures are reported.
    InstalledFiles::setFolder(empty.path());
    Pictures::resetForTests();
    RecordedPage rp = recordedPage(false);
    Recorded<GraphPrint> report(project(true, Units::US, kThreeUs).snapshot());
    m_services->expectedErrorReports = 2;
    report.drawOn(rp.page);
    QCOMPARE(m_services->errorReports.size(), 2);
    // Holds the module of the last report.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("GraphPrint-DrawLogo"));
    // The chart before and the legend after each failure are on the page.
    const QList<QRectF> pictures = pictureDestinations(*rp.surface);
    QCOMPARE(pictures.size(), 2);
    QCOMPARE(pictures[0], QRectF(270, 90, 288, 383));
    QCOMPARE(pictures[1], QRectF(446, 540, 108, 108));
    // A legend label drawn after the failures still appears.
    QVERIFY(rp.surface->texts().contains(QStringLiteral("Design Point:")));
}

void TestReportPages::curvePageItemsByOrientation_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<QRectF>("chart");
    QTest::addColumn<QRectF>("logo");
    QTest::addColumn<double>("titleY");
    // Portrait 72, 90, 360, 475 is 1.0, 1.25, 5.0 and 6.6 inches, with 475.2 truncated. In
    // landscape, 427 is 5.94 × 72 = 427.68 truncated, and the title at 28 is 0.4 inches (28.8).
    QTest::newRow("portrait") << false << QRectF(72, 90, 360, 475) << QRectF(468, 21, 79, 80) << 36.0;
    QTest::newRow("landscape") << true << QRectF(144, 93, 324, 427) << QRectF(576, 14, 118, 120) << 28.0;
}

void TestReportPages::curvePageItemsByOrientation()
{
    QFETCH(bool, landscape);
    QFETCH(QRectF, chart);
    QFETCH(QRectF, logo);
    QFETCH(double, titleY);
    RecordedPage rp = recordedPage(landscape);
    Recorded<CurvePrint> report(project(true, Units::Metric, kThreeMetric).snapshot());
    report.drawOn(rp.page);
    const QList<QRectF> pictures = pictureDestinations(*rp.surface);
    QCOMPARE(pictures.size(), 3);
    QCOMPARE(pictures[1], chart);
    QCOMPARE(pictures[0].x(), chart.x() - 36); // the head caption, half an inch left
    QCOMPARE(pictures[2], logo);
    QCOMPARE(placeOf(*rp.surface, QStringLiteral("Pump Curves"))->y(), titleY);
    QVERIFY(placeOf(*rp.surface, QStringLiteral("for EC40-33, EC40-42, and EC70-37 / Lot 7")));
    QVERIFY(placeOf(*rp.surface, QStringLiteral("Net Discharge (L/s)")));
}

void TestReportPages::selectionReportPrintsToPdf_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<Units>("units");
    QTest::newRow("portrait, pressurized with valve, US") << false << true << Units::US;
    QTest::newRow("landscape, non-pressurized without valve, metric") << true << false << Units::Metric;
    QTest::newRow("landscape, pressurized with valve, metric") << true << true << Units::Metric;
    QTest::newRow("portrait, non-pressurized without valve, US") << false << false << Units::US;
}

void TestReportPages::selectionReportPrintsToPdf()
{
    QFETCH(bool, landscape);
    QFETCH(bool, pressurized);
    QFETCH(Units, units);
    const bool metric = isMetric(units);
    const ProjectToPrint in = project(pressurized, units, metric ? kThreeMetric : kThreeUs);
    // project() removes the valve exactly when the system is non-pressurized.
    QCOMPARE(Reports::valveFitted(in.sys), pressurized);
    const QString path = printTo(QStringLiteral("selection.pdf"), landscape);
    PrintCommands::Print_Main(in.snapshot());
    QCOMPARE(m_windows->printCalls, 1);
    QCOMPARE(m_services->errorReports.size(), 0);

    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    // One page, in the orientation chosen in the dialog.
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY2(info.contains(landscape ? QStringLiteral("792 x 612 pts") : QStringLiteral("612 x 792 pts")),
             qPrintable(info));
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    QStringList expected{pressurized ? "Pump Selection for a Pressurized System"
                                     : "Pump Selection for a Non-Pressurized System",
                         "- Commercial Project",
                         "Harlow Creek Lodge / Lot 7",
                         "Parameters",
                         "Calculations",
                         "Frictional Head Losses",
                         "Pipe Volumes",
                         "Minimum Pump Requirements",
                         "Legend",
                         "System Curve:",
                         "Pump Curve:",
                         "Pump Optimal Range:",
                         "Operating Point:",
                         "Design Point:",
                         "PumpData",
                         metric ? "Net Discharge (L/s)" : "Net Discharge (gpm)",
                         "Filter & screen",
                         metric ? "Orvane EC40-33 effluent pump" : "Orvane EC20-36 effluent pump",
                         "Orvane EC40-42 effluent pump",
                         metric ? "Orvane EC70-37 effluent pump" : "Orvane EC70-49 effluent pump"};
    // The transport-length label depends on whether a valve is fitted, and the flow unit depends
    // on the units.
    expected << (pressurized ? "Transport Length Before Valve" : "Transport Length") << (metric ? "L/s" : "gpm");
    for (const QString& e : expected)
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" missing from:\n") + text));

    const QImage page = render(path);
    QCOMPARE(page.size(), landscape ? QSize(792, 612) : QSize(612, 792));
    // The chart's inside: 2 dots in from its corner and 4 dots smaller than 288 by 383, so the
    // frame lines fall outside and only the grid and curves are counted.
    const QRect chart(272, (landscape ? 64 : 90) + 2, 284, 379);
    QVERIFY(count(page, chart, gridDark) > 1000);
    // The system curve's design point: drawn although no Chart tab was ever painted.
    QVERIFY(count(page, chart, designRed) > 5);
    if (landscape) {
        QVERIFY(dark(page, 270, 64));
        QVERIFY(dark(page, 572, 121));
    } else {
        // The legend frame is dark at its top-left corner and on its right and bottom edges, while
        // a point just inside its lower-right corner stays light.
        QVERIFY(dark(page, 446, 540));
        QVERIFY(dark(page, 553, 600));
        QVERIFY(dark(page, 500, 647));
        QVERIFY(light(page, 546, 640));
    }
}

void TestReportPages::curvePagePrintsToPdf_data()
{
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<Units>("units");
    QTest::newRow("portrait, US") << false << Units::US;
    QTest::newRow("landscape, metric") << true << Units::Metric;
}

void TestReportPages::curvePagePrintsToPdf()
{
    QFETCH(bool, landscape);
    QFETCH(Units, units);
    const bool metric = isMetric(units);
    const QString path = printTo(QStringLiteral("curves.pdf"), landscape);
    PrintCommands::FilePrintPumpCurve(project(true, units, metric ? kThreeMetric : kThreeUs).snapshot());
    QCOMPARE(m_services->errorReports.size(), 0);
    const QString info = runTool(QStringLiteral("pdfinfo"), {path});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QVERIFY(info.contains(landscape ? QStringLiteral("792 x 612 pts") : QStringLiteral("612 x 792 pts")));
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), path, QStringLiteral("-")});
    const QString names = metric ? QStringLiteral("for EC40-33, EC40-42, and EC70-37 / Lot 7")
                                 : QStringLiteral("for EC20-36, EC40-42, and EC70-49 / Lot 7");
    for (const QString& e : {QStringLiteral("Pump Curves"), names,
                             metric ? QStringLiteral("Net Discharge (L/s)") : QStringLiteral("Net Discharge (gpm)")})
        QVERIFY2(text.contains(e), qPrintable(e + QStringLiteral(" missing from:\n") + text));
    // The curve page names the pumps and shows the second project line, but not the first project
    // name.
    QVERIFY(!text.contains(QStringLiteral("Harlow Creek Lodge")));

    const QImage page = render(path);
    // The chart rectangles of curvePageItemsByOrientation, inset by 2 dots on each side.
    const QRect chart = landscape ? QRect(146, 95, 320, 423) : QRect(74, 92, 356, 471);
    QVERIFY(count(page, chart, gridDark) > 1000);
    // Neither system curve nor operating points on this page.
    QCOMPARE(count(page, chart, designRed), 0);
    QCOMPARE(count(page, chart, [](QRgb c) { return qGreen(c) > 200 && qRed(c) < 180 && qBlue(c) < 180; }), 0);
}

void TestReportPages::cancelledDialogPrintsNothing()
{
    const QString path = printTo(QStringLiteral("cancelled.pdf"), false);
    // Replaces the answer queued by printTo with two declines, one for each command.
    m_windows->printAnswers = {false, false};
    PrintCommands::Print_Main(project(true, Units::US, kThreeUs).snapshot());
    PrintCommands::FilePrintPumpCurve(project(true, Units::US, kThreeUs).snapshot());
    QCOMPARE(m_windows->printCalls, 2);
    // A declined dialog creates no file and raises no message or report.
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(m_services->errorReports.size(), 0);
    QCOMPARE(m_services->messages.size(), 0);
}

void TestReportPages::failedPrintIsShownAndTheNextPrintsWhole_data()
{
    QTest::addColumn<bool>("pumpCurve");
    QTest::addColumn<bool>("diskFills");
    QTest::newRow("Print Chart, full device") << false << false;
    QTest::newRow("Print Pump Curve, full device") << true << false;
    // The pages themselves can't be written whole: the old file stays.
    QTest::newRow("Print Chart, disk fills") << false << true;
    QTest::newRow("Print Pump Curve, disk fills") << true << true;
}

void TestReportPages::failedPrintIsShownAndTheNextPrintsWhole()
{
    QFETCH(bool, pumpCurve);
    QFETCH(bool, diskFills);
    const ProjectToPrint in = project(true, Units::US, kThreeUs);
    const auto print = [&] {
        if (pumpCurve)
            PrintCommands::FilePrintPumpCurve(in.snapshot());
        else
            PrintCommands::Print_Main(in.snapshot());
    };
    const QString failing = printTo(QStringLiteral("failing.pdf"), false);
    const QByteArray old = "%PDF-1.4 an older report\n%%EOF\n";
    // In the disk-fills case the file first holds a small older PDF that must survive the failure.
    // Otherwise the path is made a device whose writes fail for lack of space.
    if (diskFills) {
        QFile f(failing);
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(old) == old.size());
    } else {
        QVERIFY(HostileFiles::makeFullDevice(failing));
    }
    // One answer for the single message box expected.
    m_services->messageAnswers = {1};
    {
        // A 4096-byte file-size limit makes larger writes fail with EFBIG; RLIM_INFINITY leaves
        // the device case unlimited. The braces end the limit before the checks and the second
        // print.
        FileSizeLimit limit(diskFills ? 4096 : RLIM_INFINITY);
        print();
    }
    QCOMPARE(m_services->messages.size(), 1);
    const MessageBoxRequest& box = m_services->messages.first();
    // The failure is shown once, naming the file and the system's text for the error, with icon 2
    // and the main window as parent.
    QCOMPARE(box.message, QStringLiteral("An error occurred in section Printer-EndPrinting"));
    QVERIFY2(box.explanation.contains(QLatin1String("failing.pdf")), qPrintable(box.explanation));
    const QString reason = QString::fromLocal8Bit(std::strerror(diskFills ? EFBIG : ENOSPC));
    QVERIFY2(box.explanation.contains(reason), qPrintable(box.explanation));
    QCOMPARE(box.icon, 2);
    QCOMPARE(box.parent, m_services->mainWindow());
    // The older bytes must be unchanged, and the device must still be a character device.
    if (diskFills) {
        QFile f(failing);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), old);
    } else {
        QVERIFY(HostileFiles::isCharacterDevice(failing));
    }
    QVERIFY(!Globals::myPrinter->isPrinting());

    // A failed job leaves nothing behind that spoils the next.
    const QString good = printTo(QStringLiteral("good.pdf"), false);
    print();
    QCOMPARE(m_services->messages.size(), 1);
    QCOMPARE(m_services->errorReports.size(), 0);
    const QString info = runTool(QStringLiteral("pdfinfo"), {good});
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n"))), qPrintable(info));
    QFile f(good);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // A complete PDF ends with the %%EOF marker.
    QVERIFY(f.readAll().trimmed().endsWith("%%EOF"));
    QVERIFY(runTool(QStringLiteral("pdftotext"), {good, QStringLiteral("-")})
                .contains(pumpCurve ? QStringLiteral("Pump Curves") : QStringLiteral("Minimum Pump Requirements")));
}

void TestReportPages::printingFromTheWindowLeavesTheChartTabAlone()
{
    auto sys = std::make_shared<SystemType>(project(true, Units::US, QString()).sys);
    // Set before wMain is built, with an empty curve list; the list is set on the window
    // afterwards.
    Globals::SysVal = sys;
    wMain w(nullptr, wMain::Opening::FormOnly);
    w.CurrentCoeff = 150;
    w.CurveList = kThreeUs;
    w.efPumpDesc->setPlainText(QStringLiteral("as the Chart tab left it"));
    // The Chart tab was never painted: the window holds no system curve.
    QVERIFY(w.SystemCurve.empty());
    // Records each axis label's text and geometry, to compare after printing.
    QList<QPair<QString, QRect>> labels;
    for (qint64 i = 0; i < w.stXaxis.count(); ++i)
        labels << qMakePair(w.stXaxis.at(i).text(), w.stXaxis.at(i).geometry());
    for (qint64 i = 0; i < w.stYAxis.count(); ++i)
        labels << qMakePair(w.stYAxis.at(i).text(), w.stYAxis.at(i).geometry());

    const QString path = printTo(QStringLiteral("window.pdf"), false);
    w.Print_Main();
    QCOMPARE(m_services->errorReports.size(), 0);
    // The printed chart has red design-point pixels, although the window holds no system curve.
    QCOMPARE(count(render(path), QRect(272, 92, 284, 379), designRed) > 5, true);

    QList<QPair<QString, QRect>> after;
    for (qint64 i = 0; i < w.stXaxis.count(); ++i)
        after << qMakePair(w.stXaxis.at(i).text(), w.stXaxis.at(i).geometry());
    for (qint64 i = 0; i < w.stYAxis.count(); ++i)
        after << qMakePair(w.stYAxis.at(i).text(), w.stYAxis.at(i).geometry());
    // Printing must leave the axis labels, pump description and system curve as they were.
    QCOMPARE(after, labels);
    QCOMPARE(w.efPumpDesc->toPlainText(), QStringLiteral("as the Chart tab left it"));
    QVERIFY(w.SystemCurve.empty());
    // The pump-curve command is offered only with a pump chosen.
    QVERIFY(PrintCommands::pumpCurveCommandEnabled(w.CurveList));
    QVERIFY(!PrintCommands::pumpCurveCommandEnabled(QString()));
}

void TestReportPages::commandsReportUnderTheirItemNames()
{
    // With no printer, FilePageSetup returns false and files one report under MH-FilePageSetup at
    // spot 0.
    Globals::myPrinter.reset();
    m_services->expectedErrorReports = 1;
    QCOMPARE(PrintCommands::FilePageSetup(), false);
    QCOMPARE(m_services->errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("MH-FilePageSetup"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Spot, std::int64_t(0));

    // With a printer the dialog edits its setup; a later print follows it.
    Globals::myPrinter = std::make_shared<Printer>(QString());
    // The dialog is accepted and set to landscape. The printer keeps that, and no new report is
    // filed.
    m_windows->pageSetupAnswers << true;
    m_windows->onPageSetupDialog = [](QPrinter& p) { p.setPageOrientation(QPageLayout::Landscape); };
    QCOMPARE(PrintCommands::FilePageSetup(), false);
    QCOMPARE(m_windows->pageSetupCalls, 1);
    QVERIFY(Globals::myPrinter->Landscape());
    QCOMPARE(m_services->errorReports.size(), 1);
}

void TestReportPages::menuItemsOfTheWindowPrint()
{
    Globals::SysVal = std::make_shared<SystemType>(project(false, Units::US, QString()).sys);
    wMain w(nullptr, wMain::Opening::FormOnly);
    w.PressurizedFlag = false;
    w.CurrentCoeff = 150;
    MB_Main& bar = *MB_Main::instance();
    QAction* pumpCurve = bar.item(QStringLiteral("FilePrintPumpCurve"));
    QVERIFY(pumpCurve);
    // Enabling is recomputed by updateEnabling, which is called after each change to the curve
    // list.
    bar.updateEnabling();
    QVERIFY(!pumpCurve->isEnabled());
    QVERIFY(!bar.item(QStringLiteral("ExportPumpCurve"))->isEnabled());
    w.CurveList = QStringLiteral("EC20-36");
    bar.updateEnabling();
    QVERIFY(pumpCurve->isEnabled());
    QVERIFY(bar.item(QStringLiteral("FilePrint"))->isEnabled());

    const QString chart = printTo(QStringLiteral("menu-chart.pdf"), false);
    bar.item(QStringLiteral("FilePrint"))->trigger();
    const QString text = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), chart, QStringLiteral("-")});
    QVERIFY2(text.contains(QStringLiteral("Pump Selection for a Non-Pressurized System")), qPrintable(text));
    const QString curves = printTo(QStringLiteral("menu-curves.pdf"), true);
    // A single pump gives "for EC20-36", with no "and".
    pumpCurve->trigger();
    QVERIFY(
        runTool(QStringLiteral("pdftotext"), {curves, QStringLiteral("-")}).contains(QStringLiteral("for EC20-36")));
    QCOMPARE(m_windows->printCalls, 2);
    QCOMPARE(m_services->errorReports.size(), 0);
    // The dialogs belong to the window: a parentless one's own questions
    // (Qt's overwrite question) can hang under a window manager.
    m_windows->pageSetupAnswers << false;
    bar.item(QStringLiteral("FilePageSetup"))->trigger();
    // Both print dialogs and the one page-setup dialog must have the window as parent;
    // window.mid(1) is the one-entry list.
    const QList<QPointer<QWidget>> window{&w, &w};
    QCOMPARE(m_windows->printParents, window);
    QCOMPARE(m_windows->pageSetupParents, window.mid(1));
}

// Creates an application object, which the window, its widgets and the menu bar need.
QTEST_MAIN(TestReportPages)
#include "tst_reportpages.moc"
