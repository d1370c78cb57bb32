// A catalogue edited by hand must never crash or hang the loader, and what it
// loads must be safe for the chart list, the finder and the curve maths.
#include "engine/pumpchart/curvemath.h"
#include "engine/pumpchart/pumpcatalogue.h"
#include "engine/pumpchart/pumpfinder.h"
#include "tests/fuzz/fuzzsupport.h"

#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <pugixml.hpp>
#include <unistd.h>

// Inputs over 200000 bytes are ignored; the others are written to a file, because the loader reads
// from a path.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > 200000)
        return 0;
    {
        // The inner scope closes the QFile, so the bytes are on disk before the loader opens the
        // same path.
        QFile file(Fuzz::scratchFile(QStringLiteral("catalogue.xml")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> document;
    PumpChart::File_LoadPumpData(Fuzz::scratchFile(QStringLiteral("catalogue.xml")), charts, document);

    for (const ChartDataType& chart : charts) {
        // A negative NumCurves counts as zero, so such a chart must hold no curves at all.
        Fuzz::check(static_cast<std::int64_t>(chart.Curve.size()) <= std::max<std::int64_t>(chart.NumCurves, 0),
                    "never more curves than NumCurves");
        Fuzz::check(std::isfinite(chart.CurveLimitLow) && std::isfinite(chart.CurveLimitHigh), "finite curve limits");
        (void)PumpChart::curveNamesOfChart(document.get(), chart.Menu);
        for (const PumpDataType& curve : chart.Curve) {
            for (const auto& row : curve.Data)
                Fuzz::check(std::isfinite(row[0]) && std::isfinite(row[1]), "finite curve points");
            const auto ref = PumpChart::findCurve(charts, curve.Caption);
            // Captions are compared rather than indices, so equal captions may resolve to an
            // earlier curve.
            Fuzz::check(ref.has_value() && charts[ref->chart].Curve[ref->curve].Caption == curve.Caption,
                        "captions resolve");
            const PumpChart::Curve smooth = PumpChart::Chart_CurveSmooth(curve.Data);
            // A fixed three-point system curve, so that every smoothed pump curve has something to
            // cross.
            const PumpChart::Curve system = {{0.5f, 1.0f}, {5.0f, 20.0f}, {50.0f, 200.0f}};
            const auto cross = PumpChart::Chart_FindIntersection(smooth, system, Units::US);
            if (cross)
                Fuzz::check(std::isfinite(cross->X) && std::isfinite(cross->Y), "finite operating point");
        }
    }
    (void)PumpChart::Chart_FindPump(charts, 10.0f, 20.0f, 0.0f, Units::US);
    (void)PumpChart::Chart_FindPump(charts, 0.5f, 3.0f, 25.0f, Units::Metric);
    return 0;
}
