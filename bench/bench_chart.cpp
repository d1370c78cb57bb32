// Painting the whole chart: scale, grid, system curve, ten smoothed pump
// curves with their operating points and caption boxes, on the screen's
// 423 x 581 canvas at one and two device pixels per point.
#include "draw/chart/chartpainter.h"
#include "draw/surface/paintersurface.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "engine/pumpchart/systemcurve.h"
#include "tests/support/sampleprojects.h"

#include <QGuiApplication>
#include <benchmark/benchmark.h>
#include <pugixml.hpp>

namespace {

// Built once and shared by both benchmarks: the catalogue, a comma-joined list of up to ten pump
// captions, and the sample project after its operating-point calculation.
struct Fixture {
    std::vector<ChartDataType> charts;
    QString tenPumps;
    SystemType project;

    Fixture()
    {
        std::shared_ptr<pugi::xml_document> doc;
        PumpChart::File_LoadPumpData(QStringLiteral(TARVOSEL_SOURCE_DIR "/resources/PumpData.xml"), charts, doc);
        QStringList chosen;
        for (const ChartDataType& c : charts)
            for (const PumpDataType& p : c.Curve)
                if (chosen.size() < 10 && c.Xsize >= 350 && c.Xsize <= 700)
                    chosen << p.Caption;
        tenPumps = chosen.join(u',');
        project = Samples::usPressurized();
        const PipeClassType pipes;
        Hydraulics::Calc_OperatingPoint(project, Units::US, true, 150, pipes);
    }
};

const Fixture& fixture()
{
    // A function-local static builds the fixture on first use, which comes after main has created
    // the QGuiApplication.
    static const Fixture f;
    return f;
}

void paintChart(benchmark::State& state, double pixelRatio)
{
    const Fixture& f = fixture();
    const int w = 423;
    const int h = 581;
    // The image is allocated once, outside the loop; at ratio 2 it holds 846 x 1162 pixels for the
    // same 423 x 581 point canvas.
    auto image = std::make_shared<QImage>(static_cast<int>(w * pixelRatio), static_cast<int>(h * pixelRatio),
                                          QImage::Format_ARGB32_Premultiplied);
    image->setDevicePixelRatio(pixelRatio);
    std::size_t pumps = 0;
    for (auto _ : state) {
        // What a repaint of the screen costs, with the refresh before it.
        const std::optional<PumpChart::Curve> system =
            PumpChart::Chart_CalcSystemCurve(f.project, true, Units::US, 150);
        auto surface = PainterSurface::onImage(image, Qt::white);
        // The canvas is 423 x 581 points whatever the pixels behind them.
        auto canvas = surface->clip(0, 0, w, h);
        ChartDraw::ChartInputs in;
        in.pumpData = &f.charts;
        in.curveList = f.tenPumps;
        // If the system curve can't be calculated, this stays null and the chart is drawn without
        // it.
        in.systemCurve = system ? &*system : nullptr;
        in.designRow = PumpChart::SystemCurveDesignRow;
        in.chartingOK = true;
        in.spec = std::make_pair(20.0f, 30.0f);
        const ChartDraw::ChartDrawn drawn = ChartDraw::Chart_DrawMain(*canvas, in);
        // Counts blank-line separators in the descriptions as the number of pumps described.
        pumps = static_cast<std::size_t>(drawn.descriptions.count(QStringLiteral("\n\n")));
        // Keeps the compiler from discarding the pixel writes as unused.
        benchmark::DoNotOptimize(image->constBits());
    }
    state.counters["pumps"] = static_cast<double>(pumps);
}

void BM_PaintChartTenPumps_1x(benchmark::State& state) { paintChart(state, 1); }
BENCHMARK(BM_PaintChartTenPumps_1x)->Unit(benchmark::kMillisecond);

void BM_PaintChartTenPumps_2x(benchmark::State& state) { paintChart(state, 2); }
BENCHMARK(BM_PaintChartTenPumps_2x)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Set before the application exists, so Qt paints without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
