// Chart values to pixels.
#include "engine/pumpchart/chartmapping.h"

#include <QtTest>
#include <limits>

// Checks PumpChart::penUnit and ChartMapping::pixel on a 423 by 581 surface, the same size the
// chart tab test grabs from its chart widget.
class TestChartMapping : public QObject {
    Q_OBJECT
private slots:
    void penUnitGrowsWithTheSurface_data();
    void penUnitGrowsWithTheSurface();
    void valuesCutTowardZeroToPixels_data();
    void valuesCutTowardZeroToPixels();
};

// The rows agree with the width divided by 423, cut to a whole number, with 1 as the floor. For
// example, 4800 / 423 is 11.35, which gives 11, and 845 / 423 falls just short of 2, which gives
// 1. Zero and negative widths also give 1.
void TestChartMapping::penUnitGrowsWithTheSurface_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("unit");
    QTest::newRow("the screen canvas") << 423 << 1;
    QTest::newRow("just below twice") << 845 << 1;
    QTest::newRow("twice the screen") << 846 << 2;
    QTest::newRow("a 600 dpi page") << 4800 << 11;
    QTest::newRow("narrower than the screen") << 100 << 1;
    QTest::newRow("no surface") << 0 << 1;
    QTest::newRow("negative width") << -900 << 1;
}

void TestChartMapping::penUnitGrowsWithTheSurface()
{
    QFETCH(int, width);
    QFETCH(int, unit);
    QCOMPARE(PumpChart::penUnit(width), unit);
    // A mapping built for the same width must report the same unit as the free function.
    QCOMPARE(PumpChart::ChartMapping(width, 581, 1000, 1500).penUnit(), unit);
}

void TestChartMapping::valuesCutTowardZeroToPixels_data()
{
    QTest::addColumn<qint64>("xSize");
    QTest::addColumn<qint64>("ySize");
    QTest::addColumn<double>("flow"); // tenths
    QTest::addColumn<double>("head"); // tenths
    QTest::addColumn<bool>("drawn");
    QTest::addColumn<QPoint>("pixel");
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 40 gpm at 30 ft on the 423 x 581 canvas: 400 x 423 / 1000 and 1200 x 581 / 1500.
    QTest::newRow("worked point") << qint64(1000) << qint64(1500) << 400.0 << 300.0 << true << QPoint(169, 464);
    // Head is measured up from the bottom, so zero head lands on row 581 and full head on row 0.
    QTest::newRow("origin is bottom left") << qint64(1000) << qint64(1500) << 0.0 << 0.0 << true << QPoint(0, 581);
    QTest::newRow("top right") << qint64(1000) << qint64(1500) << 1000.0 << 1500.0 << true << QPoint(423, 0);
    // Flow -5 gives -5 x 423 / 1000 = -2.115, which is cut to -2 rather than floored to -3. Head
    // 1510 gives (1500 - 1510) x 581 / 1500 = -3.87, which is cut to -3.
    QTest::newRow("above the top cuts toward zero")
        << qint64(1000) << qint64(1500) << -5.0 << 1510.0 << true << QPoint(-2, -3);
    // With either axis size zero, no pixel comes back.
    QTest::newRow("no X size") << qint64(0) << qint64(1500) << 400.0 << 300.0 << false << QPoint();
    QTest::newRow("no Y size") << qint64(1000) << qint64(0) << 400.0 << 300.0 << false << QPoint();
    QTest::newRow("head not a number") << qint64(1000) << qint64(1500) << 400.0 << nan << false << QPoint();
    QTest::newRow("infinite flow") << qint64(1000) << qint64(1500) << inf << 300.0 << false << QPoint();
    // 1e12 tenths scale to about 4.2e11 pixels, beyond the int range of QPoint, so no pixel comes
    // back.
    QTest::newRow("beyond the int range") << qint64(1000) << qint64(1500) << 1e12 << 300.0 << false << QPoint();
}

void TestChartMapping::valuesCutTowardZeroToPixels()
{
    QFETCH(qint64, xSize);
    QFETCH(qint64, ySize);
    QFETCH(double, flow);
    QFETCH(double, head);
    QFETCH(bool, drawn);
    QFETCH(QPoint, pixel);
    const PumpChart::ChartMapping map(423, 581, xSize, ySize);
    const std::optional<QPoint> p = map.pixel(flow, head);
    // The expected pixel is compared only when a pixel is returned.
    QCOMPARE(p.has_value(), drawn);
    if (p)
        QCOMPARE(*p, pixel);
}

QTEST_GUILESS_MAIN(TestChartMapping)
#include "tst_chartmapping.moc"
