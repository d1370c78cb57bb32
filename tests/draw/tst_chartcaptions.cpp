// The shipped catalogue's caption boxes as the Chart tab paints them: every
// pump of a chart chosen, measured on the strokes the painter itself makes on
// a picture with the real fonts. Besides the program's own 72 dpi picture, a
// plain picture at 96 dpi sets the same captions a third larger; the
// catalogue's caption places leave room for both.
#include "draw/chart/chartpainter.h"
#include "draw/surface/paintersurface.h"
#include "engine/core/errorreporting.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/planedistance.h"
#include "support/scriptedservices.h"
#include "support/shippedcatalogue.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QtTest>
#include <algorithm>
#include <limits>

namespace {

// The Chart tab's canvas and its caption text size.
constexpr int kCanvasWidth = 423;
constexpr int kCanvasHeight = 581;
constexpr int kScreenTextSize = 9;
// Room between a caption box and another pump's curve or box, outline to outline.
constexpr double kClearance = 3;

enum class Surface { ProgramPicture, Plain96Dpi };

QString surfaceName(Surface surface)
{
    return surface == Surface::ProgramPicture ? QStringLiteral("program's 72 dpi picture")
                                              : QStringLiteral("96 dpi picture");
}

std::shared_ptr<QImage> pictureFor(Surface surface)
{
    if (surface == Surface::ProgramPicture)
        return PainterSurface::makePicture(kCanvasWidth, kCanvasHeight);
    auto image = std::make_shared<QImage>(kCanvasWidth, kCanvasHeight, QImage::Format_ARGB32_Premultiplied);
    image->fill(Qt::transparent);
    // Qt's own resolution for a new image, pinned so the row does not follow
    // the machine's screen.
    const int dotsPerMeter = qRound(96 / 0.0254);
    image->setDotsPerMeterX(dotsPerMeter);
    image->setDotsPerMeterY(dotsPerMeter);
    return image;
}

// A pen stroke: the pen's rectangle swept along the line.
struct Stroke {
    QLineF line;
    QSizeF pen;
};

struct DrawnPump {
    std::vector<Stroke> curve;
    QRectF box; // frame and fill lie inside it
    QStringList lines;
    std::vector<QRectF> textRects; // advance wide, ascent plus descent high, from each baseline
};

// Paints as ever and notes, pump by pump in drawing order, each curve stroke,
// caption frame and caption line. The grid's black lines are two pens wide,
// a pump curve's one.
class MeasuringSurface : public PainterSurface {
public:
    using PainterSurface::PainterSurface;

    std::vector<DrawnPump> pumps;

    void drawLine(double x1, double y1, double x2, double y2) override
    {
        const bool pumpColour = color() == ChartDraw::kInRangeColor || color() == ChartDraw::kOutOfRangeColor;
        if (pumpColour && penWidth() == 1 && penHeight() == 1) {
            if (pumps.empty() || !pumps.back().box.isNull())
                pumps.emplace_back();
            pumps.back().curve.push_back({QLineF(x1, y1, x2, y2), QSizeF(penWidth(), penHeight())});
        }
        PainterSurface::drawLine(x1, y1, x2, y2);
    }

    void drawRect(double x, double y, double w, double h) override
    {
        if (color() == ChartDraw::kCaptionFrameColor && !pumps.empty())
            pumps.back().box = QRectF(x, y, w, h);
        PainterSurface::drawRect(x, y, w, h);
    }

    void drawString(const QString& text, double x, double y, double wrapWidth, bool condense) override
    {
        if (!pumps.empty() && !pumps.back().box.isNull()) {
            const QFontMetricsF fm(currentFont(), &target().device());
            pumps.back().lines << text;
            pumps.back().textRects.emplace_back(x, y - fm.ascent(), fm.horizontalAdvance(text),
                                                fm.ascent() + fm.descent());
        }
        PainterSurface::drawString(text, x, y, wrapWidth, condense);
    }
};

// The pen hangs right of and below the points it is drawn through, so a
// stroke's outline lies as far from a box as its line lies from the box grown
// by the pen to the left and upwards.
double strokeToBox(const Stroke& s, const QRectF& box)
{
    return PlaneDistance::segmentToRect(s.line, box.adjusted(-s.pen.width(), -s.pen.height(), 0, 0));
}

} // namespace

class TestChartCaptions : public QObject {
    Q_OBJECT
private slots:
    void init();
    void captionBoxesKeepClearOfTheOtherPumps_data();
    void captionBoxesKeepClearOfTheOtherPumps();
};

void TestChartCaptions::init() { ErrorReportingProperties::ResetForTests(); }

void TestChartCaptions::captionBoxesKeepClearOfTheOtherPumps_data()
{
    QTest::addColumn<int>("chart");
    QTest::addColumn<Units>("units");
    QTest::addColumn<Surface>("surface");
    const std::vector<ChartDataType> charts = Fixtures::shippedCatalogue();
    for (const Surface surface : {Surface::ProgramPicture, Surface::Plain96Dpi}) {
        const QByteArray on = surfaceName(surface).toUtf8();
        for (std::size_t k = 0; k < charts.size(); ++k) {
            if (charts[k].Curve.empty())
                continue;
            const QByteArray name = charts[k].Menu.toUtf8();
            QTest::addRow("%s, US, %s", name.constData(), on.constData())
                << static_cast<int>(k) << Units::US << surface;
            QTest::addRow("%s, metric, %s", name.constData(), on.constData())
                << static_cast<int>(k) << Units::Metric << surface;
        }
    }
}

// Each caption box stands clear of every other pump's curve and caption box,
// and its lines of text lie inside it.
void TestChartCaptions::captionBoxesKeepClearOfTheOtherPumps()
{
    QFETCH(int, chart);
    QFETCH(Units, units);
    QFETCH(Surface, surface);
    const std::vector<ChartDataType> charts = Fixtures::shippedCatalogue();
    const ChartDataType& shown = charts.at(static_cast<std::size_t>(chart));
    QStringList captions;
    for (const PumpDataType& curve : shown.Curve)
        captions << curve.Caption;

    ChartDraw::ChartInputs in;
    in.pumpData = &charts;
    in.curveList = captions.join(u',');
    in.units = units;
    in.captionTextSize = kScreenTextSize;
    std::vector<DrawnPump> pumps;
    {
        const std::shared_ptr<QImage> image = pictureFor(surface);
        MeasuringSurface g(std::make_shared<PaintTarget>(*image, QColor(Qt::transparent), image));
        ChartDraw::Chart_DrawMain(g, in);
        pumps = g.pumps;
    }
    QCOMPARE(ErrorReportingProperties::ErrorReport_Err, nullptr);
    QCOMPARE(static_cast<qsizetype>(pumps.size()), captions.size());

    const QString where =
        shown.Menu + (isMetric(units) ? QStringLiteral(", metric, ") : QStringLiteral(", US, ")) + surfaceName(surface);
    QStringList faults;
    const auto fault = [&](const QString& what, double distance) {
        faults << QStringLiteral("%1: %2 %3 px apart").arg(where, what).arg(distance, 0, 'f', 2);
    };
    for (qsizetype n = 0; n < captions.size(); ++n) {
        const DrawnPump& pump = pumps[static_cast<std::size_t>(n)];
        QCOMPARE(pump.lines.join(u'|'), captions[n]);
        QVERIFY(!pump.curve.empty());
        for (qsizetype k = 0; k < pump.lines.size(); ++k)
            if (!pump.box.contains(pump.textRects.at(static_cast<std::size_t>(k))))
                faults << QStringLiteral("%1: the text \"%2\" of %3 leaves its box")
                              .arg(where, pump.lines[k], captions[n]);
        for (qsizetype m = 0; m < captions.size(); ++m) {
            if (m == n)
                continue;
            const DrawnPump& other = pumps[static_cast<std::size_t>(m)];
            double toCurve = std::numeric_limits<double>::infinity();
            for (const Stroke& s : other.curve)
                toCurve = std::min(toCurve, strokeToBox(s, pump.box));
            if (toCurve < kClearance)
                fault(QStringLiteral("box of %1 and curve of %2").arg(captions[n], captions[m]), toCurve);
            const double toBox = PlaneDistance::rectToRect(pump.box, other.box);
            if (m > n && toBox < kClearance)
                fault(QStringLiteral("boxes of %1 and %2").arg(captions[n], captions[m]), toBox);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    ScriptedServices services;
    TestChartCaptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_chartcaptions.moc"
