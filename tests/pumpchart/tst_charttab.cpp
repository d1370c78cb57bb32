// The Chart tab on screen: the chart of a fixture project and catalogue, its
// axis numbers and captions, the finder, and what painting may not do.
#include "draw/chart/chartpainter.h"
#include "draw/surface/paintersurface.h"
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/installedfiles.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/fixtures.h"
#include "support/pixelprobe.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "ui/chart/chartlist.h"
#include "ui/chart/charttab.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTreeWidget>
#include <QtTest>
#include <cmath>
#include <pugixml.hpp>

using PixelProbe::near;

namespace {

// The fixture catalogue. initTestCase requires it to give five charts, and every test shares them.
const QString kFixture = QStringLiteral(TARVOSEL_TEST_DATA "/charttab.xml");

} // namespace

// Drives a real ChartTab on a shown 1000 by 700 page. The tab reads the project through a callback
// the fixture controls, and it shares the chosen-pump list and the system curve with the fixture.
// Results are checked through its widgets, its scale and grabbed pixels.
class TestChartTab : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void chartOfTheProjectWithChosenPumps();
    void paintingNeverComputesTheSystemCurve();
    void failureBeforePaintingIsReportedOnceQueued();
    void unitCaptionsFollowTheUnits();
    void otherSurfacesLeaveTheWindowLabelsAlone();
    void axisNumbersAreCappedAndEmptiedWhenFewer();
    void finderChoosesTheMatchingPumps_data();
    void finderChoosesTheMatchingPumps();
    void clearResetsOnlyTheEntries();

private:
    void showTab();
    QImage grabChart();

    std::vector<ChartDataType> m_charts;
    std::shared_ptr<pugi::xml_document> m_doc;
    SystemType m_sys;
    // Turned into units by unitsFromFlag inside the project callback. 0 gives the gpm captions and
    // 1 gives the L/s ones.
    std::int64_t m_metricFlag = 0;
    // Counts calls of the project callback, so a test can tell whether painting read the project.
    int m_projectReads = 0;
    // When set, the project callback throws OutOfBoundsException instead of answering.
    bool m_projectFails = false;
    // The tab reads and writes this same string. Tests set it before Chart_Refresh, and the
    // finder's result is read back from it.
    QString m_curveList;
    // Filled by the tab, which gives it 27 points once the tab is first shown.
    PumpChart::Curve m_systemCurve;
    std::unique_ptr<QWidget> m_page;
    ChartTabControls m_controls;
    std::unique_ptr<ChartTab> m_tab;
    ScriptedServices m_services;
};

void TestChartTab::initTestCase()
{
    // Loaded once for all tests. A test that changes m_charts restores the saved copy itself.
    PumpChart::File_LoadPumpData(kFixture, m_charts, m_doc);
    QCOMPARE(m_charts.size(), std::size_t(5));
}

void TestChartTab::init()
{
    // Clears the recorded error state, so ErrorReport_Err and ErrorReport_Module start empty in
    // each test.
    ErrorReportingProperties::ResetForTests();
    // The worked example: 18.27 gpm at 24.89 ft.
    m_sys = Samples::usPressurized();
    const PipeClassType pipes;
    // Computes the operating point of the sample project in US units, giving the design point
    // quoted above.
    Hydraulics::Calc_OperatingPoint(m_sys, Units::US, true, 150, pipes);
    m_metricFlag = 0;
    m_projectReads = 0;
    m_projectFails = false;
    m_services.messages.clear();
    m_curveList.clear();
    m_systemCurve.clear();
    m_page = std::make_unique<QWidget>();
    m_page->resize(1000, 700);
    m_controls = makeChartTabControls(m_page.get());
    // The callback is the tab's only way to the project. Each call is counted; the call throws
    // when m_projectFails is set, and otherwise hands back m_sys with the units that m_metricFlag
    // selects.
    m_tab = std::make_unique<ChartTab>(
        m_controls, ChartTabState{m_curveList, m_systemCurve, m_charts, m_doc, [this] {
                                      ++m_projectReads;
                                      if (m_projectFails)
                                          throw OutOfBoundsException("no project");
                                      return ProjectSnapshot{
                                          &m_sys, true, unitsFromFlag(m_metricFlag), 150, true, &m_charts, m_curveList};
                                  }});
    // Fills lbCharts, so the finder test can expand its first top-level row and read that row's
    // children.
    m_tab->chartList().Chart_LoadChartList();
}

void TestChartTab::cleanup()
{
    // The tab was given the page's widgets through m_controls, so it is destroyed before the page
    // that owns them.
    m_tab.reset();
    m_page.reset();
    // Undoes the installed folder and cached pictures that unitCaptionsFollowTheUnits sets, so
    // later tests draw without them.
    InstalledFiles::setFolder({});
    Pictures::resetForTests();
}

void TestChartTab::showTab()
{
    m_page->show();
    // Waits for exposure, so that grabs and label positions come from a laid-out, painted page.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
}

// grab() paints the chart widget into a pixmap, which is how these tests make the tab paint.
QImage TestChartTab::grabChart() { return m_controls.cvChart->grab().toImage(); }

void TestChartTab::chartOfTheProjectWithChosenPumps()
{
    showTab();
    QCOMPARE(m_systemCurve.size(), std::size_t(27));
    // Nothing chosen: 73 gpm and 193.6 ft at the curve's end give 100 gpm by 200 ft.
    QCOMPARE(m_tab->scale(), (PumpChart::ChartScale{1000, 2000, 100, 20, 200, 50}));
    // Flow labels step by the scale's third field, 100 tenths or 10 gpm, so label 10 reads 100.
    QCOMPARE(m_tab->xAxisLabel(10)->text(), QString("100"));

    m_curveList = "E-10,Shared";
    m_tab->chartList().Chart_PumpCheckList();
    m_controls.efFindPumpGPM->setText("30");
    m_controls.efFindPumpTDH->setText("40");
    // With both pumps chosen and the 30 gpm, 40 ft target entered, the scale shrinks to 40 gpm by
    // 60 ft, given in tenths.
    m_tab->Chart_Refresh();
    QCOMPARE(m_tab->scale(), (PumpChart::ChartScale{400, 600, 50, 10, 100, 20}));
    const QImage img = grabChart();
    QCOMPARE(img.size(), QSize(423, 581));
    // Maps gpm and ft onto the grabbed image, with y growing downward. For example, 30 gpm gives
    // 300 x 423 / 400 = 317.25, and 40 ft gives (600 - 400) x 581 / 600 = 193.7.
    const auto px = [](double gpm) { return gpm * 10 * 423.0 / 400; };
    const auto py = [](double ft) { return (600 - ft * 10) * 581.0 / 600; };

    // System curve through (10.01 gpm, 15.20 ft), design point ring left of (18.27, 24.89).
    QVERIFY(PixelProbe::colourNear(img, px(10.0098), py(15.1959), ChartDraw::kSystemCurveColor, 2, 50));
    // The ring is probed 10 pixels to the left of the design point's centre.
    QVERIFY(PixelProbe::colourNear(img, px(18.266) - 10, py(24.886), ChartDraw::kDesignPointColor, 2, 50));
    // E-10 (50 ft falling 0.75 ft per gpm) in its optimal range at 20 gpm is black.
    QVERIFY(PixelProbe::colourNear(img, px(20), py(35), Qt::black, 2, 60));
    // Its operating point ring: ring pixels lie 10 pixels from the crossing.
    const PumpChart::Curve smooth = PumpChart::Chart_CurveSmooth(m_charts[0].Curve[1].Data);
    const std::optional<CurvePtType> op = PumpChart::Chart_FindIntersection(smooth, m_systemCurve, Units::US);
    QVERIFY(op);
    // The ring is probed 10 pixels above the computed crossing.
    QVERIFY(PixelProbe::colourNear(img, px(op->X), py(op->Y) - 10, ChartDraw::kOperatingPointColor, 2, 50));
    // The target point from the finder's entries.
    QVERIFY(PixelProbe::colourNear(img, px(30) + 10, py(40), ChartDraw::kSpecPointColor, 2, 50));
    // Captions of both pumps, the grid frame.
    QVERIFY(near(img.pixel(0, 300), Qt::black, 60));

    // Axis numbers centred under and level with their lines.
    QCOMPARE(m_tab->xAxisLabel(8)->text(), QString("40"));
    // The y position is 67 + 581, the chart's bottom edge, plus a 5-pixel gap. At 5 gpm a step,
    // label 8 carries the last number, 40, so label 9 is left empty.
    QCOMPARE(m_tab->xAxisLabel(8)->pos(), QPoint(756, 67 + 581 + 5));
    // Head labels step by the fifth scale field, 100 tenths or 10 ft, so label 6 reads 60 at the
    // top of the axis.
    QCOMPARE(m_tab->yAxisLabel(6)->text(), QString("60"));
    QCOMPARE(m_tab->yAxisLabel(6)->pos(), QPoint(346 - 35, 57));
    // The 0 ft label sits 638 - 57 = 581 pixels below the 60 ft label, which is the chart's
    // height, so each label is level with its line.
    QCOMPARE(m_tab->yAxisLabel(0)->pos(), QPoint(346 - 35, 638));
    // Labels beyond this scale's numbers are emptied.
    QCOMPARE(m_tab->xAxisLabel(9)->text(), QString());
    // Each chosen pump's description appears in list order, E-10 then Shared, and each is followed
    // by a blank line.
    QCOMPARE(m_controls.efPumpDesc->toPlainText(), QString("Effluent E-10\n\nShared pump\nin two charts\n\n"));
    // Nothing in the drawing recorded an error.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Err, nullptr);
}

void TestChartTab::paintingNeverComputesTheSystemCurve()
{
    showTab();
    const int reads = m_projectReads;
    // Showing the tab has already refreshed it, which reads the project at least once.
    QVERIFY(reads >= 1);
    const PumpChart::Curve before = m_systemCurve;
    // The project now differs from the inputs the curve was built from, so any paint that
    // recomputed the curve would show it here.
    m_sys.ManifoldLift = 100; // changed inputs, not yet refreshed
    // grab() and repaint() paint twice, and neither may read the project or rebuild the system
    // curve.
    grabChart();
    m_controls.cvChart->repaint();
    QCOMPARE(m_projectReads, reads);
    QCOMPARE(m_systemCurve, before);
    // Only Chart_Refresh reads the project again, exactly once, and then the first system point's
    // head follows the new ManifoldLift of 100.
    m_tab->Chart_Refresh();
    QCOMPARE(m_projectReads, reads + 1);
    QCOMPARE(m_systemCurve.front()[1], 100.0f);
}

void TestChartTab::failureBeforePaintingIsReportedOnceQueued()
{
    showTab();
    // Tells the scripted services that one error report is expected in this test.
    m_services.expectedErrorReports = 1;
    m_projectFails = true;
    m_tab->Chart_Refresh();
    // The report is posted but not yet shown, since errorReports stays empty.
    QCOMPARE(m_services.postedErrorReports.size(), 1);
    QVERIFY(m_services.errorReports.isEmpty());
    // The module recorded for the failure is Chart_DrawMain.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QString("Chart_DrawMain"));
    // The paints that follow draw what is there and report nothing more.
    grabChart();
    m_controls.cvChart->repaint();
    // After two more paints the posted count is still 1, so painting does not report the failed
    // refresh again.
    QCOMPARE(m_services.postedErrorReports.size(), 1);
}

void TestChartTab::unitCaptionsFollowTheUnits()
{
    // The head axis' caption is the installed picture of the units.
    InstalledFiles::setFolder(Fixtures::sourcePath(QStringLiteral("resources")));
    // The installed folder now points at the source resources, and the picture cache is emptied so
    // that the caption pictures load from there.
    Pictures::resetForTests();
    const auto headCaptionShows = [this](const QImage& picture) {
        // True only when no pixel of the grabbed head caption differs from the picture.
        return PixelProbe::differingFromPicture(m_controls.cvTDH->grab().toImage(), picture) == 0;
    };
    showTab();
    QCOMPARE(m_controls.stNetDisch->text(), QString("Net Discharge (gpm)"));
    QVERIFY(headCaptionShows(TDH_Mac_Feet()));
    QVERIFY(!headCaptionShows(TDH_Mac_Meters()));
    // Switching to 1 and refreshing must swap both the flow caption's text and the head caption's
    // picture.
    m_metricFlag = 1;
    m_tab->Chart_Refresh();
    QCOMPARE(m_controls.stNetDisch->text(), QString("Net Discharge (L/s)"));
    QVERIFY(headCaptionShows(TDH_Mac_Meters()));
    QVERIFY(!headCaptionShows(TDH_Mac_Feet()));
    m_curveList = "E-1";
    m_tab->Chart_Refresh();
    // The chart's metric axes: 3 L/s by 20 m.
    QCOMPARE(m_tab->scale(), (PumpChart::ChartScale{30, 200, 5, 1, 50, 10}));
    // At 0.5 L/s a step (5 tenths), label 6 reads 3.
    QCOMPARE(m_tab->xAxisLabel(6)->text(), QString("3"));
}

void TestChartTab::otherSurfacesLeaveTheWindowLabelsAlone()
{
    showTab();
    m_curveList = "E-1";
    m_tab->Chart_Refresh();
    // Records the position and text of one window label before the chart is drawn elsewhere.
    const QPoint at = m_tab->xAxisLabel(4)->pos();
    const QString text = m_tab->xAxisLabel(4)->text();
    // A printed page or exported picture draws the chart at its own size.
    auto picture = PainterSurface::makePicture(1500, 2000);
    {
        // The braces end the surface before the labels are checked, so whatever it does on closing
        // has happened by then.
        auto surface = PainterSurface::onImage(picture);
        ChartDraw::ChartInputs in;
        in.pumpData = &m_charts;
        // Draws a different pump on a picture of another size, so labels set from this drawing
        // would not match those recorded.
        in.curveList = "T-5";
        in.systemCurve = &m_systemCurve;
        in.chartingOK = true;
        ChartDraw::Chart_DrawMain(*surface, in);
    }
    // Drawing onto another surface leaves the window's labels where and as they were.
    QCOMPARE(m_tab->xAxisLabel(4)->pos(), at);
    QCOMPARE(m_tab->xAxisLabel(4)->text(), text);
}

void TestChartTab::axisNumbersAreCappedAndEmptiedWhenFewer()
{
    showTab();
    // m_charts is shared by every test, so the changed chart is restored below.
    std::vector<ChartDataType> saved = m_charts;
    // 5000 tenths at 10 a tick is 500 steps, which gives 501 ticks.
    m_charts[0].Xsize = 5000;
    m_charts[0].MajorXinc = 10;
    m_curveList = "E-1";
    m_tab->Chart_Refresh();
    QCOMPARE(m_tab->grid().xTicks.size(), std::size_t(501));
    // Labels exist up to index kMaxAxisLabels - 1 and no further, however many ticks there are.
    QVERIFY(m_tab->xAxisLabel(PumpChart::kMaxAxisLabels - 1));
    QVERIFY(!m_tab->xAxisLabel(PumpChart::kMaxAxisLabels));
    // Restores the normal chart, which has fewer numbers than the wide scale had.
    m_charts = saved;
    m_tab->Chart_Refresh();
    QCOMPARE(m_tab->xAxisLabel(8)->text(), QString("40"));
    QCOMPARE(m_tab->xAxisLabel(9)->text(), QString());
    // Label 100 still exists and is emptied, like label 9, instead of keeping a number from the
    // wide scale.
    QCOMPARE(m_tab->xAxisLabel(100)->text(), QString());
}

// The rows agree with a band from the TDH up to TDH x (1 + percent / 100). For example, 25 ft at
// 20% allows 25 to 30 ft, so only Shared at 27.5 passes. 30 ft at 10% allows 30 to 33 ft, which
// falls between Shared and E-10. An empty percent acts as 1000%.
void TestChartTab::finderChoosesTheMatchingPumps_data()
{
    QTest::addColumn<QString>("flow");
    QTest::addColumn<QString>("tdh");
    QTest::addColumn<QString>("percent");
    QTest::addColumn<QString>("found");
    // Heads at 20 gpm: E-1 20 ft, E-10 35 ft, Shared 27.5 ft, T-5 56.7 ft; Old-1 lies behind the heading.
    // clang-format off
    QTest::newRow("empty percent reaches 11 x TDH; twin listed twice") << "20" << "20" << "" << "E-1,E-10,Shared,T-5,Shared";
    QTest::newRow("a band only Shared passes") << "20" << "25" << "20" << "Shared,Shared";
    QTest::newRow("nothing passes: choice emptied") << "20" << "30" << "10" << "";
    QTest::newRow("no flow finds nothing") << "" << "20" << "100" << "";
    // Only the number at the start of each entry is read.
    QTest::newRow("text after the number is ignored") << "20 gpm" << "25ft" << "20%" << "Shared,Shared";
    // clang-format on
}

void TestChartTab::finderChoosesTheMatchingPumps()
{
    QFETCH(QString, flow);
    QFETCH(QString, tdh);
    QFETCH(QString, percent);
    QFETCH(QString, found);
    showTab();
    // Old-1 is chosen beforehand, so the result shows that the finder replaces the choice rather
    // than adding to it.
    m_curveList = "Old-1";
    QTreeWidgetItem* effluent = m_controls.lbCharts->topLevelItem(0);
    // Expands the first top-level row, whose third child is the Shared row checked below.
    effluent->setExpanded(true);
    m_controls.efFindPumpGPM->setText(flow);
    m_controls.efFindPumpTDH->setText(tdh);
    m_controls.efFindPumpTDHPercent->setText(percent);
    // Nothing found is said, over the tab's window.
    if (found.isEmpty())
        m_services.messageAnswers = {1};
    // bbMarkSpecs11 runs the search.
    QTest::mouseClick(m_controls.bbMarkSpecs11, Qt::LeftButton);
    QCOMPARE(m_curveList, found);
    QCOMPARE(m_services.messages.size(), found.isEmpty() ? 1 : 0);
    if (found.isEmpty()) {
        QCOMPARE(m_services.messages[0].message, QStringLiteral("No pump in the catalogue meets these values."));
        QCOMPARE(m_services.messages[0].actionCaption, QStringLiteral("OK"));
        // The message is parented to the page that holds the tab.
        QCOMPARE(m_services.messages[0].parent, static_cast<QObject*>(m_page.get()));
    }
    // The list's boxes and the chart follow.
    const bool shared = found.contains("Shared");
    // The Shared row is checked, and its description appears in efPumpDesc, only when Shared was
    // found.
    QCOMPARE(effluent->child(2)->checkState(0), shared ? Qt::Checked : Qt::Unchecked);
    QCOMPARE(m_controls.efPumpDesc->toPlainText().contains("Shared pump"), shared);
}

void TestChartTab::clearResetsOnlyTheEntries()
{
    showTab();
    m_curveList = "E-1";
    m_controls.efFindPumpGPM->setText("20");
    m_controls.efFindPumpTDH->setText("20");
    m_controls.efFindPumpTDHPercent->setText("5");
    // bbMarkSpecs1 empties the flow and TDH entries, puts the percent back to 100, and leaves the
    // chosen pumps as they were.
    QTest::mouseClick(m_controls.bbMarkSpecs1, Qt::LeftButton);
    QCOMPARE(m_controls.efFindPumpGPM->text(), QString());
    QCOMPARE(m_controls.efFindPumpTDH->text(), QString());
    QCOMPARE(m_controls.efFindPumpTDHPercent->text(), QString("100"));
    QCOMPARE(m_curveList, QString("E-1"));
}

QTEST_MAIN(TestChartTab)
#include "tst_charttab.moc"
