// The exported chart picture: its default axes, the axis numbers' places, the
// picture itself (size, depth, resolution, white ground, the system curve
// only for flag 0) and the picture file, written whole or not at all.
#include "draw/chart/chartpainter.h"
#include "draw/export/chartpicture.h"
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/installedfiles.h"
#include "exportfixture.h"
#include "support/filesizelimit.h"
#include "support/fixtures.h"
#include "support/pixelprobe.h"
#include "support/recordingsurface.h"
#include "support/scriptedservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <cstring>

using namespace ErrorReportingProperties;
using PumpChart::ChartScale;

// Registers ChartScale as a metatype so QTest can hold it in a data column and QFETCH can read it
// back.
Q_DECLARE_METATYPE(PumpChart::ChartScale)

using PixelProbe::countNear;
using PixelProbe::darkIn;

class TestChartPicture : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void defaultAxesFollowTheLastPointOfTheCurve_data();
    void defaultAxesFollowTheLastPointOfTheCurve();
    void chosenPumpsGiveTheirChartsAxes();

    void axisNumbersSitAroundTheChartArea();

    void chartPictureIsWhiteWithTheChartInItsArea();
    void pumpCurveFlagLeavesTheSystemCurveOut();
    void aMissingProjectIsReportedAndTheRestStaysWhite();

    void typedExtensionChoosesTheFormat_data();
    void typedExtensionChoosesTheFormat();
    void pictureFileReadsBackInItsFormat_data();
    void pictureFileReadsBackInItsFormat();
    void failedWriteLeavesTheOldFile();

private:
    // Every source here uses the one pressurized sample, so only the pump list changes from test
    // to test.
    ChartExport::ChartSource source(const QString& curveList) const { return m_fixture.source(m_sys, true, curveList); }

    ScriptedServices m_services;
    ExportFixture m_fixture;
    // Members are initialised in declaration order, so m_fixture has loaded the catalogue before
    // this alias and m_sys are set up.
    const std::vector<ChartDataType>& m_catalogue = m_fixture.catalogue;
    // Calculated once per test object and shared by every test that draws a picture.
    SystemType m_sys = ExportFixture::calculated(Samples::usPressurized(), true);
};

void TestChartPicture::initTestCase()
{
    InstalledFiles::setFolder(Fixtures::sourcePath(QStringLiteral("resources")));
    Pictures::resetForTests();
    // The expected axes below depend on this catalogue, so a catalogue with a different number of
    // charts stops the run here.
    QCOMPARE(m_catalogue.size(), std::size_t(5));
}

void TestChartPicture::init()
{
    // Clears the error-report properties, such as ErrorReport_Module, so each test sees only the
    // report it causes.
    ResetForTests();
    m_services.errorReports.clear();
}

void TestChartPicture::defaultAxesFollowTheLastPointOfTheCurve_data()
{
    QTest::addColumn<bool>("haveCurve");
    QTest::addColumn<float>("flow");
    QTest::addColumn<float>("head");
    QTest::addColumn<ChartScale>("scale");
    // The first two fields are ten times the chosen flow and head entries. For example, 320 gpm
    // picks 400 and 95 ft picks 100, which gives 4000 and 1000.
    QTest::newRow("320 gpm, 95 ft: entries 400 and 100")
        << true << 320.f << 95.f << ChartScale{4000, 1000, 500, 100, 100, 20};
    QTest::newRow("a flow equal to an entry passes to the next")
        << true << 40.f << 11.f << ChartScale{1000, 120, 100, 20, 30, 10};
    QTest::newRow("beyond the last entry stops there")
        << true << 1500.f << 2500.f << ChartScale{10000, 10000, 1000, 200, 1000, 200};
    QTest::newRow("no curve (its calculation failed): the first entry")
        << false << 0.f << 0.f << ChartScale{120, 120, 30, 10, 30, 10};
}

void TestChartPicture::defaultAxesFollowTheLastPointOfTheCurve()
{
    QFETCH(bool, haveCurve);
    QFETCH(float, flow);
    QFETCH(float, head);
    QFETCH(ChartScale, scale);
    PumpChart::Curve curve;
    // Only the last point should matter; the middle point shows that earlier points do not pick
    // the entries.
    if (haveCurve)
        curve = {{0, 10}, {flow / 2, head / 2}, {flow, head}};
    QCOMPARE(ChartExport::exportChartScale(m_catalogue, QString(), Units::US, &curve), scale);
    // An empty curve and a null curve pointer must both fall back to the first entry.
    if (!haveCurve)
        QCOMPARE(ChartExport::exportChartScale(m_catalogue, QString(), Units::US, nullptr), scale);
}

void TestChartPicture::chosenPumpsGiveTheirChartsAxes()
{
    // With a pump named, its chart gives the axes and this curve plays no part.
    const PumpChart::Curve curve{{0, 10}, {320, 95}};
    // The chart of E-10, whatever the curve: 40 gpm by 60 ft; metric its M fields.
    QCOMPARE(ChartExport::exportChartScale(m_catalogue, QStringLiteral("E-10"), Units::US, &curve),
             (ChartScale{400, 600, 50, 10, 100, 20}));
    // Metric units give different numbers for the same pump.
    QCOMPARE(ChartExport::exportChartScale(m_catalogue, QStringLiteral("E-10"), Units::Metric, &curve),
             (ChartScale{30, 200, 5, 1, 50, 10}));
}

void TestChartPicture::axisNumbersSitAroundTheChartArea()
{
    RecordingSurface g(800, 1000);
    // Size 10: ascent 10, each character 5 wide.
    ChartExport::Export_DrawAxisLabels(g, 100, 100, 800, 600, 400, 600, 50, 100, 10);
    // Text draws come back in call order: every x number first, then every y number.
    const QList<RecordedCall> s = g.callsOf(QStringLiteral("string"));
    QStringList texts;
    for (const RecordedCall& c : s)
        texts << c.text;
    // There are nine x numbers (400 / 50 steps plus zero, each shown divided by ten) and seven y
    // numbers (600 / 100 plus zero).
    QCOMPARE(texts, (QStringList{"0", "5", "10", "15", "20", "25", "30", "35", "40", "0", "10", "20", "30", "40", "50",
                                 "60"}));
    // x: 100 + i x 50 x 1.5 + 2 - width / 2; baseline 100 + 800 + 10 + 2.
    QCOMPARE(s[0].args[0], 99.0);
    QCOMPARE(s[2].args[0], 100 + 150 + 2 - 5.0);
    QCOMPARE(s[8].args[0], 100 + 600 + 2 - 5.0);
    // The baseline is 912: 100 + 800 + 10 + 2.
    QCOMPARE(s[8].args[1], 912.0);
    // y numbers end 2 left of the area, their middle on the tick: 900 - j x 100 x 4/3 + 5.
    QCOMPARE(s[10].args[0], 100 - 2 - 10.0);
    // For the number 10: 900 − 133.33 + 5 = 771.67, cut to 771.
    QCOMPARE(s[10].args[1], double(qint64(900 - 133.33333 + 5)));
    // The scale is held in single precision: 900 - 6 x 100 x 1.3333334 + 5 cuts to 104.
    QCOMPARE(s[15].args[1], 104.0);
    QCOMPARE(s[0].state.textFont, QStringLiteral("Arial"));
    QCOMPARE(s[0].state.textSize, 10.0);
    QCOMPARE(s[0].state.color, QColor(Qt::black));
    // No increment, no numbers on that axis.
    RecordingSurface none(800, 1000);
    ChartExport::Export_DrawAxisLabels(none, 100, 100, 800, 600, 400, 600, 0, 100, 10);
    // The seven calls left are the y numbers; the zero x increment drops all nine x numbers.
    QCOMPARE(none.callsOf(QStringLiteral("string")).size(), 7);
}

void TestChartPicture::chartPictureIsWhiteWithTheChartInItsArea()
{
    const std::shared_ptr<QImage> img = ChartExport::chartPicture(source(QStringLiteral("E-10")), 0);
    QCOMPARE(img->size(), QSize(800, 1000));
    QCOMPARE(img->format(), QImage::Format_RGB16);
    // Dots per metre × 0.0254 gives dots per inch, which must come to 72.
    QCOMPARE(qRound(img->dotsPerMeterX() * 0.0254), 72);
    QVERIFY(m_services.errorReports.isEmpty());
    // Outside the chart area and its captions, white.
    for (const QPoint& p : {QPoint(2, 2), QPoint(797, 2), QPoint(2, 997), QPoint(797, 997), QPoint(750, 500)})
        QCOMPARE(img->pixel(p), qRgb(255, 255, 255));
    // The frame on the area's edges.
    QVERIFY(PixelProbe::colourNear(*img, 101, 500, Qt::black, 1, 60));
    QVERIFY(PixelProbe::colourNear(*img, 698, 500, Qt::black, 1, 60));
    // The design point, 18.3 gpm at 24.9 ft, on a 40 gpm by 60 ft chart.
    QVERIFY(PixelProbe::colourNear(*img, 100 + 183 * 1.5, 100 + (600 - 249) * 800 / 600.0, ChartDraw::kDesignPointColor,
                                   7, 60));
    QVERIFY(countNear(*img, QRect(100, 100, 600, 800), ChartDraw::kSystemCurveColor, 30) > 100);
    QVERIFY(countNear(*img, QRect(100, 100, 600, 800), ChartDraw::kOperatingPointColor, 40) > 10);
    // The numbers under the area, the caption below them, the head caption to the left.
    QVERIFY(darkIn(*img, QRect(90, 902, 630, 12)) > 20);
    QVERIFY(darkIn(*img, QRect(250, 918, 300, 20)) > 100);
    // The band below the flow caption must stay empty.
    QCOMPARE(darkIn(*img, QRect(0, 940, 800, 60)), 0);
    QVERIFY(darkIn(*img, QRect(50, 375, 25, 250)) > 50);
    // The head caption is centred vertically, so the upper part of the left band is empty.
    QCOMPARE(darkIn(*img, QRect(50, 100, 25, 270)), 0);
}

void TestChartPicture::pumpCurveFlagLeavesTheSystemCurveOut()
{
    const std::shared_ptr<QImage> img = ChartExport::chartPicture(source(QStringLiteral("E-10")), 1);
    const std::shared_ptr<QImage> withCurve = ChartExport::chartPicture(source(QStringLiteral("E-10")), 0);
    const QRect area(100, 100, 600, 800);
    // Flag 1 draws no design point at all.
    QCOMPARE(countNear(*img, area, ChartDraw::kDesignPointColor, 30), 0);
    // Only the pump's caption frame is left in the curve's blue.
    QVERIFY(countNear(*img, area, ChartDraw::kSystemCurveColor, 30) + 500 <
            countNear(*withCurve, area, ChartDraw::kSystemCurveColor, 30));
    // The operating point still marks where the pump meets the recomputed curve.
    QVERIFY(countNear(*img, QRect(100, 100, 600, 800), ChartDraw::kOperatingPointColor, 40) > 10);
}

void TestChartPicture::aMissingProjectIsReportedAndTheRestStaysWhite()
{
    // A null system stands for a missing project; the scripted services are told to expect exactly
    // one report.
    ChartExport::ChartSource s = source(QString());
    m_services.expectedErrorReports = 1;
    s.sys = nullptr;
    const std::shared_ptr<QImage> img = ChartExport::chartPicture(s, 0);
    QCOMPARE(img->size(), QSize(800, 1000));
    QCOMPARE(m_services.errorReports.size(), 1);
    // The module and spot properties record where the report was raised.
    QCOMPARE(ErrorReport_Module, QStringLiteral("Export_Chart"));
    QCOMPARE(ErrorReport_Spot, qint64(1));
    // Not one dark pixel: nothing of the chart is drawn.
    QCOMPARE(darkIn(*img, img->rect()), 0);
}

void TestChartPicture::typedExtensionChoosesTheFormat_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QByteArray>("chosen");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("format");
    // clang-format off
    QTest::newRow("none: the chosen format's") << "/tmp/plan" << QByteArray("png") << "/tmp/plan.png" << QByteArray("png");
    QTest::newRow("none, JPEG chosen") << "/tmp/plan" << QByteArray("jpg") << "/tmp/plan.jpg" << QByteArray("jpg");
    QTest::newRow("its own") << "/tmp/plan.png" << QByteArray("png") << "/tmp/plan.png" << QByteArray("png");
    QTest::newRow("its own in capitals") << "/tmp/plan.JPG" << QByteArray("jpg") << "/tmp/plan.JPG" << QByteArray("jpg");
    QTest::newRow("jpeg for jpg") << "/tmp/plan.jpeg" << QByteArray("jpg") << "/tmp/plan.jpeg" << QByteArray("jpg");
    // Was written as "co.jpg.png", a file the dialog never asked about.
    QTest::newRow("another offered format's") << "/tmp/co.jpg" << QByteArray("png") << "/tmp/co.jpg" << QByteArray("jpg");
    QTest::newRow("BMP typed in capitals") << "/tmp/plan.BMP" << QByteArray("jpg") << "/tmp/plan.BMP" << QByteArray("bmp");
    // A project named "site.v2" offers "site.v2": no picture extension yet.
    QTest::newRow("an extension no format has") << "/tmp/site.v2" << QByteArray("png") << "/tmp/site.v2.png" << QByteArray("png");
    QTest::newRow("a dot in the folder only") << "/tmp/v1.2/plan" << QByteArray("bmp") << "/tmp/v1.2/plan.bmp" << QByteArray("bmp");
    // clang-format on
}

void TestChartPicture::typedExtensionChoosesTheFormat()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, chosen);
    QFETCH(QString, written);
    QFETCH(QByteArray, format);
    const ChartExport::PictureFile file = ChartExport::pictureFile(path, chosen);
    QCOMPARE(file.path, written);
    QCOMPARE(file.format, format);
}

void TestChartPicture::pictureFileReadsBackInItsFormat_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::newRow("PNG") << QByteArray("png");
    QTest::newRow("JPEG") << QByteArray("jpg");
    QTest::newRow("BMP") << QByteArray("bmp");
}

void TestChartPicture::pictureFileReadsBackInItsFormat()
{
    QFETCH(QByteArray, format);
    QTemporaryDir dir;
    const std::shared_ptr<QImage> img = ChartExport::chartPicture(source(QStringLiteral("E-10")), 0);
    // The file is named with the format's own extension, so pictureFile keeps the path as given.
    const QString path = dir.filePath(QStringLiteral("chart.") + QString::fromLatin1(format));
    QString error;
    QVERIFY2(ChartExport::writePicture(*img, path, format, error), qPrintable(error));
    QImageReader reader(path);
    // Qt's reader reports JPEG as "jpeg", not "jpg".
    QCOMPARE(reader.format(), format == "jpg" ? QByteArray("jpeg") : format);
    const QImage back = reader.read();
    QCOMPARE(back.size(), QSize(800, 1000));
    // Only PNG is checked for the 72 dpi resolution.
    if (format == "png")
        QCOMPARE(qRound(back.dotsPerMeterX() * 0.0254), 72);
    // The white ground survives every format.
    QVERIFY(PixelProbe::near(back.pixel(5, 5), Qt::white, 8));
    // The folder must hold only the picture, with no leftover temporary file.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
}

void TestChartPicture::failedWriteLeavesTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("chart.png"));
    QFile old(path);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("the old picture");
    old.close();
    const std::shared_ptr<QImage> img = ChartExport::chartPicture(source(QStringLiteral("E-10")), 0);
    QString error;
    {
        // A disk that fills part-way through the picture.
        FileSizeLimit limit(2000);
        // The test checks that the limit is really in force; otherwise the write could succeed and
        // the test would prove nothing.
        QVERIFY(limit.active());
        QVERIFY(!ChartExport::writePicture(*img, path, "png", error));
    }
    // The error text has to carry the system's message for EFBIG.
    QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("the old picture"));
    // After the failed write, no part-written or extra file remains beside the old one.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"chart.png"});
    // A folder that isn't there.
    error.clear();
    // A missing folder must fail with some message, not an empty one.
    QVERIFY(!ChartExport::writePicture(*img, dir.filePath(QStringLiteral("gone/chart.png")), "png", error));
    QVERIFY(!error.isEmpty());
}

QTEST_MAIN(TestChartPicture)
#include "tst_chartpicture.moc"
