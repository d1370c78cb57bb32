// The chart-with-values picture: its titles, the five tables stacked by the
// depths the font gives them, the legend box and the logo's size, and the
// whole picture with everything in its place.
#include "draw/chart/chartpainter.h"
#include "draw/export/valuespicture.h"
#include "draw/surface/paintersurface.h"
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/installedfiles.h"
#include "exportfixture.h"
#include "support/fixtures.h"
#include "support/pixelprobe.h"
#include "support/recordingsurface.h"
#include "support/scriptedservices.h"

#include <QtTest>
#include <cmath>

using namespace ErrorReportingProperties;

using PixelProbe::darkIn;
using PixelProbe::nonWhiteIn;

// Each private slot is one QtTest case; a slot named with _data fills the table of rows that the
// slot of the same name without the suffix runs once per row.
class TestValuesPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Runs before every test, so that global state and error reports from one test never reach the
    // next one's checks.
    void init()
    {
        ResetForTests();
        m_services.errorReports.clear();
    }

    void titlesFollowEachOtherOnOneBaseline();
    void tablesStackByTheirFontDepths_data();
    void tablesStackByTheirFontDepths();
    void legendSamplesSitOnTheirLabelsRows();
    void logoSizeIsDerivedFromTheLogo_data();
    void logoSizeIsDerivedFromTheLogo();
    void unreadableLogoIsReportedAndDrawsNothing();
    void pictureHoldsEverythingInItsPlace();

private:
    // Forwards to the fixture; curveList is passed through as given, and an empty QString is used
    // where the test needs no curve list.
    ChartExport::ChartSource source(const SystemType& sys, bool pressurized, const QString& curveList) const
    {
        return m_fixture.source(sys, pressurized, curveList);
    }

    // Collects the error reports raised during a test; tests either require it empty or set how
    // many reports they expect.
    ScriptedServices m_services;
    ExportFixture m_fixture;
};

void TestValuesPicture::initTestCase()
{
    // Runs once for the whole run: installed-file lookups point at the resources folder in the
    // source tree, and only then is the Pictures state reset.
    InstalledFiles::setFolder(Fixtures::sourcePath(QStringLiteral("resources")));
    Pictures::resetForTests();
}

void TestValuesPicture::titlesFollowEachOtherOnOneBaseline()
{
    SystemType sys = Samples::usPressurized();
    // ProjectType 2 gives the " - Commercial Project" suffix checked below.
    sys.ProjectType = 2;
    sys.ProjectName = QStringLiteral("Lakeside");
    RecordingSurface p(1400, 1000);
    ChartExport::Export_DrawTitles(p, 50.0, 50, source(sys, true, QString()));
    const QList<RecordedCall> s = p.callsOf(QStringLiteral("string"));
    QCOMPARE(s.size(), 3);
    QCOMPARE(s[0].text, QStringLiteral("Pump Selection for a Pressurized System"));
    QCOMPARE(s[0].args.mid(0, 2), (QVector<double>{50, 50}));
    QCOMPARE(s[0].state.textSize, 16.0);
    QVERIFY(s[0].state.bold);
    // The suffix right after the title's width at 16 (8 per character).
    QCOMPARE(s[1].text, QStringLiteral(" - Commercial Project"));
    // Worked: the title has 39 characters, so at 8 per character the suffix starts at x = 50 + 312
    // = 362 on the same baseline y = 50.
    QCOMPARE(s[1].args.mid(0, 2), (QVector<double>{50 + 8.0 * s[0].text.size(), 50}));
    QCOMPARE(s[1].state.textSize, 12.0);
    QVERIFY(s[1].state.bold);
    // The names 20 lower, plain; no " / " without a second name.
    QCOMPARE(s[2].text, QStringLiteral("Lakeside"));
    QCOMPARE(s[2].args.mid(0, 2), (QVector<double>{50, 70}));
    QVERIFY(!s[2].state.bold);
    QCOMPARE(s[2].state.textFont, QStringLiteral("Arial"));
}

void TestValuesPicture::tablesStackByTheirFontDepths_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("addonLabel");
    QTest::addColumn<QList<int>>("rows");
    // Each list gives the label rows of the five tables in drawing order; the non-pressurized row
    // has fewer rows in every table.
    QTest::newRow("pressurized with a valve") << true << "Filter" << QList<int>{21, 7, 8, 6, 2};
    QTest::newRow("non-pressurized, no valve") << false << "Filter" << QList<int>{9, 1, 5, 1, 2};
    // Two commas: two more label rows in both tables that name the add-on.
    QTest::newRow("add-on label a,b,c") << true << "a,b,c" << QList<int>{23, 7, 10, 6, 2};
    // An empty add-on label gives the same counts as "Filter", so its row is kept rather than
    // dropped.
    QTest::newRow("empty add-on label still has its row") << true << "" << QList<int>{21, 7, 8, 6, 2};
}

void TestValuesPicture::tablesStackByTheirFontDepths()
{
    QFETCH(bool, pressurized);
    QFETCH(QString, addonLabel);
    QFETCH(QList<int>, rows);
    SystemType sys =
        ExportFixture::calculated(pressurized ? Samples::usPressurized() : Samples::usNonPressurized(), pressurized);
    sys.AddonLbl = addonLabel;
    // A real image surface is used rather than a recorder, because the expected tops depend on the
    // ascent the installed Arial reports; the test measures it on the same surface that draws.
    auto image = ChartExport::makeExportPicture(1400, 1000);
    auto p = PainterSurface::onImage(image, Qt::white);
    // The depths the font gives: the title band (Arial 14 bold, cut), its rule
    // and 3 pixels; a body line (Arial 12, rounded).
    p->setFont(QStringLiteral("Arial"), 14);
    p->setBold(true);
    // Worked: an ascent of 12.6 gives 16.6, cut to 16, so the block is 20.
    const std::int64_t titleBlock = static_cast<std::int64_t>(p->textAscent() + 4) + 3 + 1;
    p->setTextSize(12);
    p->setBold(false);
    // Worked: an ascent of 11.5 gives 15.5, rounded to 16.
    const std::int64_t line = static_cast<std::int64_t>(std::round(p->textAscent() + 4));
    const std::array<std::int64_t, 5> tops = ChartExport::Export_DrawTables(*p, source(sys, pressurized, QString()));
    // The first table always starts at y = 100.
    std::int64_t top = 100;
    for (int k = 0; k < 5; ++k) {
        QCOMPARE(tops[static_cast<std::size_t>(k)], top);
        // Each table is its title block, one line more than its label rows, and a gap of 5. With a
        // block of 20, lines of 16 and 21 rows, the next top is 100 + 20 + 22 × 16 + 5 = 477.
        top += titleBlock + (rows[k] + 1) * line + 5;
    }
    QVERIFY(m_services.errorReports.isEmpty());
}

void TestValuesPicture::legendSamplesSitOnTheirLabelsRows()
{
    RecordingSurface p(1400, 1000);
    ChartExport::Export_DrawLegend(p, 1150, 770, 130, 130);
    const QList<RecordedCall> fills = p.callsOf(QStringLiteral("fillRect"));
    // One white fill in the box's own coordinates; origin shows the surface was translated to
    // (1150, 770) first.
    QCOMPARE(fills.size(), 1);
    QCOMPARE(fills[0].args, (QVector<double>{0, 0, 130, 130}));
    QCOMPARE(fills[0].origin, QPointF(1150, 770));
    QCOMPARE(fills[0].state.color, QColor(Qt::white));
    const QList<RecordedCall> lines = p.callsOf(QStringLiteral("line"));
    // Four lines for the frame and three for the line samples; the two points are drawn as ovals
    // instead.
    QCOMPARE(lines.size(), 4 + 3);
    // The right and bottom edges sit on 129, the last pixel inside a box of 130.
    QCOMPARE(lines[1].args, (QVector<double>{129, 0, 129, 129}));
    QCOMPARE(lines[2].args, (QVector<double>{129, 129, 0, 129}));
    // Labels Arial 9 from the pad, two lines apart: size 9 gives lines of 13.
    const QList<RecordedCall> s = p.callsOf(QStringLiteral("string"));
    QStringList labels;
    // The first recorded string is skipped; only the five labels after it are compared.
    for (const RecordedCall& c : s.mid(1))
        labels << c.text;
    QCOMPARE(labels,
             (QStringList{"System Curve:", "Pump Curve:", "Pump Optimal Range:", "Operating Point:", "Design Point:"}));
    QCOMPARE(s[1].origin, QPointF(1155, 775));
    QCOMPARE(s[1].args.mid(0, 2), (QVector<double>{0, 13}));
    // Label k sits at 13 + 2k × 13, so the fifth (k = 4) is at 117.
    QCOMPARE(s[5].args.mid(0, 2), (QVector<double>{0, 13 + 8 * 13}));
    QVERIFY(!s[1].state.bold);
    // Samples 28 and less from the right edge, on rows 13 + 2k x 13.
    QCOMPARE(lines[4].args, (QVector<double>{102, 13, 110, 13}));
    QCOMPARE(lines[4].state.color, ChartDraw::kSystemCurveColor);
    QCOMPARE(lines[5].args, (QVector<double>{102, 39, 110, 39}));
    QCOMPARE(lines[6].args, (QVector<double>{102, 65, 110, 65}));
    QCOMPARE(lines[6].state.penWidth, 2.0);
    const QList<RecordedCall> ovals = p.callsOf(QStringLiteral("oval"));
    QCOMPARE(ovals.size(), 2);
    // The oval's top is 5 above row 91 (13 + 6 × 13), so the 10-pixel circle is centred on that
    // row; 117 is row k = 4.
    QCOMPARE(ovals[0].args, (QVector<double>{103, 91 - 5, 10, 10}));
    QCOMPARE(ovals[0].state.color, ChartDraw::kLegendOperatingPointColor);
    QCOMPARE(ovals[1].args, (QVector<double>{103, 117 - 5, 10, 10}));
    QCOMPARE(ovals[1].state.color, ChartDraw::kDesignPointColor);
}

void TestValuesPicture::logoSizeIsDerivedFromTheLogo_data()
{
    QTest::addColumn<QSize>("logo");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("drawn");
    QTest::newRow("both 0: its own size") << QSize(200, 100) << 0 << 0 << QSize(200, 100);
    QTest::newRow("width from the height") << QSize(200, 100) << 0 << 50 << QSize(100, 50);
    QTest::newRow("height from the width") << QSize(200, 100) << 150 << 0 << QSize(150, 75);
    QTest::newRow("both given: stretched") << QSize(200, 100) << 60 << 60 << QSize(60, 60);
    // A logo with a zero side gives a zero size, whatever width and height are asked for.
    QTest::newRow("a logo without height: nothing") << QSize(200, 0) << 0 << 50 << QSize(0, 0);
    QTest::newRow("a logo without width: nothing") << QSize(0, 100) << 150 << 0 << QSize(0, 0);
}

void TestValuesPicture::logoSizeIsDerivedFromTheLogo()
{
    QFETCH(QSize, logo);
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QSize, drawn);
    QCOMPARE(ChartExport::logoSize(logo, width, height), drawn);
    // Zero-sided logos are only checked through logoSize; no picture is drawn for them here.
    if (logo.isEmpty())
        return;
    QImage picture(logo, QImage::Format_RGB32);
    picture.fill(Qt::red);
    RecordingSurface p(1400, 1000);
    ChartExport::Export_DrawLogo(p, picture, 1170, 20, width, height);
    const QList<RecordedCall> pictures = p.callsOf(QStringLiteral("picture"));
    QCOMPARE(pictures.size(), 1);
    // The destination rectangle at (1170, 20) with the derived size, then the whole logo as the
    // source rectangle.
    QCOMPARE(pictures[0].args, (QVector<double>{1170, 20, double(drawn.width()), double(drawn.height()), 0, 0,
                                                double(logo.width()), double(logo.height())}));
}

void TestValuesPicture::unreadableLogoIsReportedAndDrawsNothing()
{
    RecordingSurface p(1400, 1000);
    // One error report is expected, because a null image is passed below.
    m_services.expectedErrorReports = 1;
    ChartExport::Export_DrawLogo(p, QImage(), 1170, 20, 0, 0);
    QVERIFY(p.calls().isEmpty());
    QCOMPARE(m_services.errorReports.size(), 1);
    // ErrorReport_Module names the routine that raised the report.
    QCOMPARE(ErrorReport_Module, QStringLiteral("Export-DrawLogo"));
}

void TestValuesPicture::pictureHoldsEverythingInItsPlace()
{
    const SystemType sys = ExportFixture::calculated(Samples::usPressurized(), true);
    const std::shared_ptr<QImage> img =
        ChartExport::valuesPicture(source(sys, true, QStringLiteral("E-1,E-10,Shared")), 0, QuenmarLogo_01());
    QCOMPARE(img->size(), QSize(1400, 1000));
    // RGB16 keeps fewer bits per channel, which is why the colour checks below allow a tolerance
    // and the dark checks use a grey threshold.
    QCOMPARE(img->format(), QImage::Format_RGB16);
    QVERIFY(m_services.errorReports.isEmpty());
    // The legend's frame on its first and last pixel column and row, white inside.
    QVERIFY(qGray(img->pixel(1150, 770)) < 64);
    // 1150 + 129 and 770 + 129: the frame's last column and row, matching the legend test.
    QVERIFY(qGray(img->pixel(1279, 899)) < 64);
    QCOMPARE(img->pixel(1278, 835), qRgb(255, 255, 255));
    // x = 1256 lies inside the system-curve sample (102 to 110 from the box's left), on its row
    // 13.
    QVERIFY(PixelProbe::colourNear(*img, 1150 + 106, 770 + 13, ChartDraw::kSystemCurveColor, 1, 40));
    // The tables end left of the chart's head caption; nothing between them.
    QVERIFY(darkIn(*img, QRect(75, 100, 300, 800)) > 1000);
    // Columns 376 to 448 must stay blank from y = 80 down to the bottom.
    QCOMPARE(darkIn(*img, QRect(376, 80, 73, 920)), 0);
    // The titles at the top left; the logo at its own size at the top right.
    QVERIFY(darkIn(*img, QRect(50, 34, 400, 18)) > 100);
    QVERIFY(darkIn(*img, QRect(50, 58, 100, 14)) == 0); // no project name
    const QSize logo = QuenmarLogo_01().size();
    QVERIFY(nonWhiteIn(*img, QRect(QPoint(1170, 20), logo)) > logo.width() * logo.height() / 10);
    // Covers everything right of the logo up to x = 1399, over the logo's height.
    QCOMPARE(nonWhiteIn(*img, QRect(1170 + logo.width() + 1, 20, 1400 - 1171 - logo.width(), logo.height())), 0);
    // The chart at (500, 100), 600 x 800, with its system curve.
    QVERIFY(PixelProbe::colourNear(*img, 501, 500, Qt::black, 1, 60));
    QVERIFY(PixelProbe::colourNear(*img, 1098, 500, Qt::black, 1, 60));
}

QTEST_MAIN(TestValuesPicture)
#include "tst_valuespicture.moc"
