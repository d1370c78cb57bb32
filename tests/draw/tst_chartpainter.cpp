// The chart painter: what lands on a picture, and which calls a whole chart makes.
#include "draw/chart/chartpainter.h"
#include "draw/surface/paintersurface.h"
#include "engine/core/errorreporting.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/fixtures.h"
#include "support/pixelprobe.h"
#include "support/planedistance.h"
#include "support/recordingsurface.h"
#include "support/scriptedservices.h"
#include "support/shippedcatalogue.h"

#include <QGuiApplication>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <limits>

using PixelProbe::colourNear;
using PixelProbe::greyNear;
using PixelProbe::near;
using PumpChart::Curve;

namespace {

// One chart, 40 gpm by 60 ft, majors every 5 gpm and 10 ft; its optimal range 10 to 30 gpm.
// P1 falls from 50 ft at no flow to 10 ft at 40 gpm; P2 runs 10 ft higher.
std::vector<ChartDataType> fixtureCatalogue()
{
    ChartDataType c;
    c.Menu = "Fixture Pumps";
    c.Xsize = 400;
    c.Ysize = 600;
    c.MajorXinc = 50;
    c.MinorXinc = 10;
    c.MajorYinc = 100;
    c.MinorYinc = 20;
    c.CurveLimitLow = 100;
    c.CurveLimitHigh = 300;
    for (int k = 0; k < 2; ++k) {
        PumpDataType p;
        p.Caption = k == 0 ? "P1" : "P2";
        const float lift = 100.0f * k;
        p.Data = {{0, 500 + lift}, {100, 400 + lift}, {200, 300 + lift}, {300, 200 + lift}, {400, 100 + lift}};
        p.CapXloc = 310;
        p.CapYloc = 560 - 60.0f * k;
        p.Description = k == 0 ? "Pump one|first line" : "Pump two";
        c.Curve.push_back(p);
    }
    c.NumCurves = 2;
    return {c};
}

// Rises from 10 ft at no flow, 1 ft per 2 gpm; design point at row 2 (20 gpm, 20 ft).
const Curve kSystem{{0, 10}, {10, 15}, {20, 20}, {30, 25}, {40, 30}, {60, 40}};

struct Picture {
    std::shared_ptr<QImage> image;
    ChartDraw::ChartDrawn drawn;
};

Picture paint(const ChartDraw::ChartInputs& in, int w = 423, int h = 581)
{
    Picture out;
    out.image = PainterSurface::makePicture(w, h);
    {
        auto surface = PainterSurface::onImage(out.image);
        out.drawn = ChartDraw::Chart_DrawMain(*surface, in);
    }
    return out;
}

ChartDraw::ChartInputs inputs(const std::vector<ChartDataType>& charts, const QString& list)
{
    ChartDraw::ChartInputs in;
    in.pumpData = &charts;
    in.curveList = list;
    in.systemCurve = &kSystem;
    in.designRow = 2;
    in.chartingOK = true;
    return in;
}

// Pixel of a chart value on the 423 x 581 picture of the fixture's 400 x 600 tenths.
double px(double flowGpm) { return flowGpm * 10 * (423.0 / 400); }
double py(double headFt) { return (600 - headFt * 10) * (581.0 / 600); }

bool allFinite(const RecordedCall& call)
{
    for (double v : call.args)
        if (!std::isfinite(v))
            return false;
    return true;
}

} // namespace

class TestChartPainter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void chartLandsWhereTheLayoutPutsIt();
    void pumpSegmentsGreyOutsideTheOptimalRange();
    void widerPictureGetsThickerPens();
    void nothingDrawnForForeignCaption();
    void systemCurveOnlyWhenChartingIsAllowed();
    void noSystemCurveStillDrawsPumps();
    void scalesThatAreNotFiniteDrawNothingBroken();
    void captionBoxAroundItsLines();
    void captionsStandOnTheirCurvesClearOfTheOthers_data();
    void captionsStandOnTheirCurvesClearOfTheOthers();
    void captionTextKeepsClearOfItsFrame_data();
    void captionTextKeepsClearOfItsFrame();
    void legendSamplesInTheirColours();
};

void TestChartPainter::init() { ErrorReportingProperties::ResetForTests(); }

void TestChartPainter::chartLandsWhereTheLayoutPutsIt()
{
    const std::vector<ChartDataType> charts = fixtureCatalogue();
    ChartDraw::ChartInputs in = inputs(charts, "P1");
    in.spec = std::make_pair(35.0f, 45.0f);
    const Picture pic = paint(in);
    const QImage& img = *pic.image;

    QCOMPARE(pic.drawn.scale, (PumpChart::ChartScale{400, 600, 50, 10, 100, 20}));
    QCOMPARE(pic.drawn.descriptions, QString("Pump one\nfirst line\n\n"));
    // Background white between grid lines; major lines black; minor lines grey.
    QVERIFY(near(img.pixel(int(px(2.5)) + 1, int(py(5)) + 1), Qt::white, 10));
    QVERIFY(colourNear(img, px(5) + 1, py(25), Qt::black, 1, 60));
    QVERIFY(greyNear(img, px(1) + 0.5, py(25), 90, 180));
    QVERIFY(colourNear(img, px(25), py(40) + 0.5, Qt::black, 1, 60)); // major head line at 40 ft
    // Frame on all four edges.
    QVERIFY(near(img.pixel(0, 300), Qt::black, 60));
    QVERIFY(near(img.pixel(422, 300), Qt::black, 60));
    QVERIFY(near(img.pixel(200, 580), Qt::black, 60));
    // System curve in blue between its points (12.5 gpm at 16.25 ft), away from grid lines.
    QVERIFY(colourNear(img, px(12.5), py(16.25), ChartDraw::kSystemCurveColor, 2));
    // Design point ring: 10 pixels left of (20 gpm, 20 ft).
    QVERIFY(colourNear(img, px(20) - 10, py(20), ChartDraw::kDesignPointColor, 2));
    // The pump curve inside its range (20 gpm, 30 ft) is black.
    QVERIFY(colourNear(img, px(21.25), py(28.75), Qt::black, 2, 60));
    // Operating point: P1 meets the system curve at 26.67 gpm, 23.33 ft; its ring 10 pixels above.
    QVERIFY(colourNear(img, px(26.667), py(23.333) - 10, ChartDraw::kOperatingPointColor, 2));
    // Target point ring in purple, 10 pixels right of (35 gpm, 45 ft).
    QVERIFY(colourNear(img, px(35) + 10, py(45), ChartDraw::kSpecPointColor, 2));
    // Caption box: white inside, blue frame on its left edge at 31 gpm.
    bool frame = false;
    for (int dx = -1; dx <= 1; ++dx) {
        const QRgb c = img.pixel(int(px(31)) + dx, int(py(56)) + 4);
        frame |= qBlue(c) - qRed(c) > 80;
    }
    QVERIFY(frame);
    QVERIFY(near(img.pixel(int(px(31)) + 3, int(py(56)) + 2), Qt::white, 10));
    // Numbers for the window: 0 to 40 gpm and 0 to 60 ft.
    QCOMPARE(pic.drawn.grid.xTicks.back().text, QString("40"));
    QCOMPARE(pic.drawn.grid.yTicks.back().text, QString("60"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_Err, nullptr);
}

void TestChartPainter::pumpSegmentsGreyOutsideTheOptimalRange()
{
    const std::vector<ChartDataType> charts = fixtureCatalogue();
    ChartDraw::ChartInputs in = inputs(charts, "P2");
    in.chartingOK = false;
    const QImage img = *paint(in).image;
    // P2 at 3.75 gpm (below 10 gpm) is grey, at 21.25 gpm black, at 36.25 gpm grey again.
    QVERIFY(greyNear(img, px(3.75), py(56.25), 150, 235, 2));
    QVERIFY(!colourNear(img, px(3.75), py(56.25), Qt::black, 2, 80));
    QVERIFY(colourNear(img, px(21.25), py(38.75), Qt::black, 2, 60));
    QVERIFY(greyNear(img, px(36.25), py(23.75), 150, 235, 2));
    QVERIFY(!colourNear(img, px(36.25), py(23.75), Qt::black, 2, 80));
}

void TestChartPainter::widerPictureGetsThickerPens()
{
    const std::vector<ChartDataType> charts = fixtureCatalogue();
    RecordingSurface wide(846, 1162);
    ChartDraw::Chart_DrawMain(wide, inputs(charts, "P1"));
    bool designRing = false;
    for (const RecordedCall& call : wide.callsOf("oval"))
        if (call.state.color == ChartDraw::kDesignPointColor) {
            designRing = true;
            QCOMPARE(call.args[2], 40.0);
            QCOMPARE(call.state.penWidth, 4.0);
        }
    QVERIFY(designRing);
    for (const RecordedCall& call : wide.callsOf("string"))
        QCOMPARE(call.state.textSize, 22.0); // (9 + 2) x 2
}

void TestChartPainter::nothingDrawnForForeignCaption()
{
    const std::vector<ChartDataType> charts = fixtureCatalogue();
    RecordingSurface alone(423, 581);
    ChartDraw::Chart_DrawMain(alone, inputs(charts, ""));
    RecordingSurface withForeign(423, 581);
    const ChartDraw::ChartDrawn drawn = ChartDraw::Chart_DrawMain(withForeign, inputs(charts, "Gone"));
    // A caption the catalogue lacks sizes the chart as chart 0 does...
    QCOMPARE(drawn.scale, (PumpChart::ChartScale{400, 600, 50, 10, 100, 20}));
    // ...and draws nothing of its own. Regression: it was drawn with the first
    // chart's first curve. The grid differs with the scale; everything else is
    // the chart of no pump.
    const auto besidesTheGrid = [](RecordingSurface& s) {
        QStringList out;
        for (const RecordedCall& call : s.calls())
            if (call.op != QLatin1String("line") ||
                (call.state.color != ChartDraw::kGridColor && call.state.color != QColor(Qt::black)))
                out << call.op + call.state.color.name();
        return out;
    };
    QCOMPARE(besidesTheGrid(withForeign), besidesTheGrid(alone));
    QVERIFY(drawn.descriptions.isEmpty());
    QVERIFY(withForeign.texts().isEmpty());
    QCOMPARE(ErrorReportingProperties::ErrorReport_Err, nullptr);
}

void TestChartPainter::systemCurveOnlyWhenChartingIsAllowed()
{
    const std::vector<ChartDataType> charts = fixtureCatalogue();
    for (bool ok : {true, false}) {
        ChartDraw::ChartInputs in = inputs(charts, "P1");
        in.chartingOK = ok;
        RecordingSurface g(423, 581);
        ChartDraw::Chart_DrawMain(g, in);
        int blue = 0;
        int red = 0;
        int green = 0;
        for (const RecordedCall& call : g.calls()) {
            blue += call.state.color == ChartDraw::kSystemCurveColor && call.op == "line";
            red += call.state.color == ChartDraw::kDesignPointColor;
            green += call.state.color == ChartDraw::kOperatingPointColor && call.op == "oval";
        }
        QCOMPARE(blue, ok ? int(kSystem.size()) - 1 : 0);
        QCOMPARE(red > 0, ok);
        QCOMPARE(green, 1); // the operating point is marked either way
    }
}

void TestChartPainter::noSystemCurveStillDrawsPumps()
{
    const std::vector<ChartDataType> charts = fixtureCatalogue();
    ChartDraw::ChartInputs in = inputs(charts, "P1,P2");
    in.systemCurve = nullptr;
    RecordingSurface g(423, 581);
    const ChartDraw::ChartDrawn drawn = ChartDraw::Chart_DrawMain(g, in);
    QCOMPARE(g.texts(), QStringList({"P1", "P2"}));
    QVERIFY(g.callsOf("oval").isEmpty());
    QCOMPARE(drawn.descriptions, QString("Pump one\nfirst line\n\nPump two\n\n"));
}

void TestChartPainter::scalesThatAreNotFiniteDrawNothingBroken()
{
    // Metric units on a chart without metric axes: both sizes 0.
    const std::vector<ChartDataType> charts = fixtureCatalogue();
    ChartDraw::ChartInputs in = inputs(charts, "P1");
    in.units = Units::Metric;
    in.spec = std::make_pair(1.0f, 2.0f);
    const float inf = std::numeric_limits<float>::infinity();
    const Curve broken{{0, 10}, {1, inf}, {2, 30}};
    in.systemCurve = &broken;
    RecordingSurface g(423, 581);
    const ChartDraw::ChartDrawn drawn = ChartDraw::Chart_DrawMain(g, in);
    QCOMPARE(drawn.scale, PumpChart::ChartScale{});
    for (const RecordedCall& call : g.calls())
        QVERIFY2(allFinite(call), qPrintable(call.op));
    QVERIFY(g.callsOf("oval").isEmpty());
    QCOMPARE(ErrorReportingProperties::ErrorReport_Err, nullptr);
}

void TestChartPainter::captionBoxAroundItsLines()
{
    // The recording surface measures 5 x size / 10 per character, lines of 1.25 x size.
    RecordingSurface g(423, 581);
    ChartDraw::Chart_DrawPumpLabels(g, 400, 600, 100, 300, "AB|CDEF", 10);
    const QList<RecordedCall> boxes = g.callsOf("rect");
    QCOMPARE(boxes.size(), 1);
    // Widest line 20, margins 5: 30 wide; line 12 (12.5 cut), descent 2: 2 x 12 + 2 + 1.
    QCOMPARE(boxes[0].args[2], 30.0);
    QCOMPARE(boxes[0].args[3], 27.0);
    QCOMPARE(boxes[0].state.color, ChartDraw::kCaptionFrameColor);
    QCOMPARE(g.texts(), QStringList({"AB", "CDEF"}));
    const QList<RecordedCall> strings = g.callsOf("string");
    QCOMPARE(strings[1].args[1] - strings[0].args[1], 12.0);
    QCOMPARE(strings[0].state.textFont, QString("Helvetica"));
}

void TestChartPainter::captionsStandOnTheirCurvesClearOfTheOthers_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<int>("textSize");
    QTest::addColumn<Units>("units");
    const struct {
        const char* name;
        QSize size;
        int textSize;
    } surfaces[] = {{"screen", QSize(423, 581), 9},
                    // The printed charts at five pixels per dot, and the exported picture.
                    {"selection report", QSize(1440, 1915), 6},
                    {"curve page, portrait", QSize(1800, 2375), 6},
                    {"curve page, landscape", QSize(1620, 2135), 6},
                    {"picture", QSize(600, 800), 9}};
    for (const auto& s : surfaces) {
        QTest::addRow("%s, US", s.name) << s.size << s.textSize << Units::US;
        QTest::addRow("%s, metric", s.name) << s.size << s.textSize << Units::Metric;
    }
}

// All the pumps of one chart chosen together, on that chart's own axes: each
// caption box hangs from a point of its own curve, inside the chart, and
// keeps a pen clear of every other curve and caption box of the chart.
void TestChartPainter::captionsStandOnTheirCurvesClearOfTheOthers()
{
    QFETCH(QSize, surface);
    QFETCH(int, textSize);
    QFETCH(Units, units);
    const std::vector<ChartDataType> charts = Fixtures::shippedCatalogue();
    QVERIFY(charts.size() >= 13);
    auto image = PainterSurface::makePicture(surface.width(), surface.height());
    auto g = PainterSurface::onImage(image);
    for (const ChartDataType& chart : charts) {
        if (chart.Curve.empty())
            continue;
        const PumpChart::ChartScale scale = PumpChart::chartAxes(chart, units);
        const PumpChart::ChartMapping map(surface.width(), surface.height(), scale.Xsize, scale.Ysize);
        const double pen = map.penUnit();
        std::vector<PumpChart::PumpCurveGeometry> pumps;
        std::vector<QRectF> boxes;
        for (const PumpDataType& curve : chart.Curve) {
            const std::optional<PumpChart::PumpCurveGeometry> pump =
                PumpChart::pumpCurveGeometry(map, charts, curve.Caption, units, nullptr, false);
            QVERIFY(pump && !pump->segments.empty());
            pumps.push_back(*pump);
            boxes.push_back(ChartDraw::Chart_CaptionBox(*g, scale.Xsize, scale.Ysize, pump->captionX, pump->captionY,
                                                        curve.Caption, textSize)
                                .box);
        }
        for (std::size_t n = 0; n < pumps.size(); ++n) {
            const QByteArray what = (chart.Menu + u' ' + pumps[n].caption).toUtf8();
            double onCurve = std::numeric_limits<double>::infinity();
            for (const PumpChart::PumpSegment& s : pumps[n].segments)
                onCurve = std::min(onCurve, PlaneDistance::pointToSegment(pumps[n].captionTopLeft, s.line));
            QVERIFY2(onCurve <= pen, what.constData());
            QVERIFY2(QRectF(0, 0, surface.width(), surface.height()).contains(boxes[n]), what.constData());
            const QRectF around = boxes[n].adjusted(-pen, -pen, pen, pen);
            for (std::size_t m = 0; m < pumps.size(); ++m) {
                if (m == n)
                    continue;
                const QByteArray other = what + " / " + pumps[m].caption.toUtf8();
                QVERIFY2(!around.intersects(boxes[m]), other.constData());
                for (const PumpChart::PumpSegment& s : pumps[m].segments)
                    QVERIFY2(PlaneDistance::segmentToRect(s.line, around) > 0, other.constData());
            }
        }
    }
}

void TestChartPainter::captionTextKeepsClearOfItsFrame_data()
{
    QTest::addColumn<QSize>("surface");
    QTest::addColumn<double>("pixelRatio");
    QTest::addColumn<int>("textSize");
    // The Chart tab's canvas, on an ordinary and on denser screens.
    QTest::newRow("screen") << QSize(423, 581) << 1.0 << 9;
    QTest::newRow("screen at 1.5 x") << QSize(423, 581) << 1.5 << 9;
    QTest::newRow("screen at 2 x") << QSize(423, 581) << 2.0 << 9;
    // The printed charts, five pixels per dot: 4 x 5.33 inches on the
    // selection report, 5 x 6.6 and 4.5 x 5.94 on the curve page (pen 3 or 4).
    QTest::newRow("selection report") << QSize(1440, 1915) << 1.0 << 6;
    QTest::newRow("curve page, portrait") << QSize(1800, 2375) << 1.0 << 6;
    QTest::newRow("curve page, landscape") << QSize(1620, 2135) << 1.0 << 6;
    // The exported picture.
    QTest::newRow("picture") << QSize(600, 800) << 1.0 << 9;
}

// Every caption of the catalogue drawn alone, as the surface's own font and
// resolution lay it out: on each side the frame stays at least two pens away
// from any pixel of text.
void TestChartPainter::captionTextKeepsClearOfItsFrame()
{
    QFETCH(QSize, surface);
    QFETCH(double, pixelRatio);
    QFETCH(int, textSize);
    const std::vector<ChartDataType> charts = Fixtures::shippedCatalogue();
    QVERIFY(!charts.empty());
    const int unit = std::max(1, surface.width() / 423);
    const int pen = qRound(unit * pixelRatio);
    // Where the box hangs from, with room for the longest caption.
    const QRect area = QRect(QPoint(qFloor(0.3003 * surface.width() * pixelRatio) - pen,
                                    qFloor(0.2993 * surface.height() * pixelRatio) - pen),
                             QSize(80, 30) * unit * pixelRatio)
                           .intersected(QRect(QPoint(0, 0), surface * pixelRatio));
    for (const ChartDataType& chart : charts)
        for (const PumpDataType& curve : chart.Curve) {
            auto image =
                PainterSurface::makePicture(qCeil(surface.width() * pixelRatio), qCeil(surface.height() * pixelRatio),
                                            QImage::Format_RGB32, Qt::white);
            image->setDevicePixelRatio(pixelRatio);
            {
                auto whole = PainterSurface::onImage(image, Qt::white);
                auto g = whole->clip(0, 0, surface.width(), surface.height());
                ChartDraw::Chart_DrawPumpLabels(*g, 1000, 1000, 300.3f, 700.7f, curve.Caption, textSize);
            }
            // The frame is blue, its soft edges bluish; the text black and grey.
            QRect frame;
            QRect text;
            for (int y = area.top(); y <= area.bottom(); ++y)
                for (int x = area.left(); x <= area.right(); ++x) {
                    const QRgb c = image->pixel(x, y);
                    if (qBlue(c) - qRed(c) > 24)
                        frame |= QRect(x, y, 1, 1);
                    else if (qGray(c) < 200)
                        text |= QRect(x, y, 1, 1);
                }
            const QByteArray what = curve.Caption.toUtf8();
            QVERIFY2(!text.isEmpty() && frame.contains(text), what.constData());
            const QRect inside = frame.adjusted(pen, pen, -pen, -pen);
            QVERIFY2(text.left() - inside.left() >= 2 * pen, what.constData());
            QVERIFY2(inside.right() - text.right() >= 2 * pen, what.constData());
            QVERIFY2(text.top() - inside.top() >= 2 * pen, what.constData());
            QVERIFY2(inside.bottom() - text.bottom() >= 2 * pen, what.constData());
        }
}

void TestChartPainter::legendSamplesInTheirColours()
{
    auto image = PainterSurface::makePicture(36, 122);
    {
        auto surface = PainterSurface::onImage(image);
        ChartDraw::Chart_DrawLegend(*surface);
    }
    QVERIFY(colourNear(*image, 16, 10, ChartDraw::kSystemCurveColor, 1));
    QVERIFY(colourNear(*image, 16, 30, ChartDraw::kOutOfRangeColor, 1, 20));
    QVERIFY(colourNear(*image, 16, 50, Qt::black, 1, 20));
    QVERIFY(colourNear(*image, 13, 70, ChartDraw::kLegendOperatingPointColor, 1));
    QVERIFY(colourNear(*image, 13, 90, ChartDraw::kDesignPointColor, 1));
    QVERIFY(colourNear(*image, 13, 110, ChartDraw::kSpecPointColor, 1));
    QVERIFY(near(image->pixel(30, 60), Qt::white, 5));
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ScriptedServices services;
    TestChartPainter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chartpainter.moc"
