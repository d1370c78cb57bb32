/*
 * Smooths a pump curve with cubic interpolation between its points and finds where a pump curve
 * crosses another curve. Chart_CurveSmooth inserts three interpolated points per segment through
 * Calc_CurveSmooth. Chart_FindIntersection converts the pump curve from catalogue tenths to
 * display units and tests segment pairs with Calc_LineIntersection.
 */
#include "engine/pumpchart/curvemath.h"

#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"

#include <cmath>

namespace PumpChart {

float Calc_CurveSmooth(float p0, float p1, float p2, float p3, float t)
{
    const double tt = t;
    const double t2 = tt * tt;
    const double t3 = t2 * tt;
    // The tangents at p1 and p2 are the averages of the neighbouring differences, which gives (p2
    // - p0) / 2 and (p3 - p1) / 2. The result equals p1 at t = 0 and p2 at t = 1.
    const double m1 = (static_cast<double>(p1) - p0) / 2 + (static_cast<double>(p2) - p1) / 2;
    const double m2 = (static_cast<double>(p2) - p1) / 2 + (static_cast<double>(p3) - p2) / 2;
    return Num::toSingle((2 * t3 - 3 * t2 + 1) * p1 + (t3 - 2 * t2 + tt) * m1 + (t3 - t2) * m2 +
                         (-2 * t3 + 3 * t2) * p2);
}

Curve Chart_CurveSmooth(const Curve& curve)
{
    return ErrorReportingProperties::guarded(QStringLiteral("Chart_CurveSmooth"), Curve{}, [&](std::int64_t&) -> Curve {
        Curve out;
        float lastX = 0;
        float lastY = 0;
        // With fewer than two points, the loop is skipped and the result is the single point (0,
        // 0). Otherwise, n points give 4(n - 1) + 1 points.
        if (curve.size() >= 2) {
            out.reserve(4 * (curve.size() - 1) + 1);
            const std::size_t last = curve.size() - 1;
            for (std::size_t i = 0; i < last; ++i) {
                const float x0 = curve[i][0];
                const float y0 = curve[i][1];
                const float x1 = curve[i + 1][0];
                const float y1 = curve[i + 1][1];
                // The slope per flow unit supplies the missing neighbour heads at the ends: y0 -
                // slope before the first point and y1 + slope after the last.
                const double slope = (static_cast<double>(y1) - y0) / (static_cast<double>(x1) - x0);
                // The ends are extended by one flow unit, not by one segment.
                const float yPrev = i == 0 ? Num::toSingle(y0 - slope) : curve[i - 1][1];
                const float yNext = i + 1 == last ? Num::toSingle(y1 + slope) : curve[i + 2][1];
                out.push_back({x0, y0});
                for (int j = 1; j <= 3; ++j) {
                    // Only the heads follow the curve; the flows step linearly at quarters of the
                    // segment.
                    const double t = j / 4.0;
                    out.push_back({Num::toSingle(x0 + (static_cast<double>(x1) - x0) * t),
                                   Calc_CurveSmooth(yPrev, y0, y1, yNext, static_cast<float>(t))});
                }
                lastX = x1;
                lastY = y1;
            }
        }
        // The loop pushes only segment starts, so the final point is added here.
        out.push_back({lastX, lastY});
        return out;
    });
}

std::optional<CurvePtType> Calc_LineIntersection(float Ax, float Ay, float Bx, float By, float Cx, float Cy, float Dx,
                                                 float Dy)
{
    for (const float v : {Ax, Ay, Bx, By, Cx, Cy, Dx, Dy})
        if (!std::isfinite(v))
            return std::nullopt;
    const float s1x = Bx - Ax;
    const float s1y = By - Ay;
    const float s2x = Dx - Cx;
    const float s2y = Dy - Cy;
    // A zero determinant means the segments are parallel or a segment has zero length, so there is
    // no single crossing.
    const float d = s2x * s1y - s2y * s1x;
    if (d == 0)
        return std::nullopt;
    const float sNum = s1x * (Cy - Ay) + s1y * (Ax - Cx);
    const float tNum = s2x * (Ay - Cy) + s2y * (Cx - Ax);
    const float tDen = s2y * s1x - s2x * s1y;
    const float s = Num::toSingle(static_cast<double>(sNum) / static_cast<double>(d));
    const float t = Num::toSingle(static_cast<double>(tNum) / static_cast<double>(tDen));
    // s is the position along CD and t the position along AB; both must lie in [0, 1], ends
    // included. For example, A(0,0), B(2,2), C(0,2) and D(2,0) give d = 8, s = 0.5 and t = 0.5, so
    // the crossing is (1, 1).
    if (!(s >= 0 && s <= 1 && t >= 0 && t <= 1))
        return std::nullopt;
    const CurvePtType crossing{Ax + t * s1x, Ay + t * s1y};
    if (!std::isfinite(crossing.X) || !std::isfinite(crossing.Y))
        return std::nullopt;
    return crossing;
}

std::optional<CurvePtType> Chart_FindIntersection(const Curve& pumpCurve, const Curve& other, Units units)
{
    // i and j are declared outside the try so that the catch can report where the search stopped.
    std::size_t i = 0;
    std::size_t j = 0;
    try {
        if (pumpCurve.size() < 2 || other.size() < 2)
            return std::nullopt;
        // Catalogue tenths to display units, once per point rather than per pair.
        Curve pump;
        pump.reserve(pumpCurve.size());
        for (const auto& row : pumpCurve) {
            // The pump curve is in catalogue tenths and `other` is in display units, so only the
            // pump side is divided by 10.
            float flow = Num::toSingle(row[0] / 10.0);
            float head = Num::toSingle(row[1] / 10.0);
            if (isMetric(units)) {
                flow = Num::toSingle(Globals::UnitConvert(flow, 7, 6) / 60.0);
                head = Globals::UnitConvert(head, 5, 3);
            }
            pump.push_back({flow, head});
        }
        // The outer loop runs over the other curve, so the first crossing returned is the one on
        // the earliest of its segments.
        for (i = 0; i + 1 < other.size(); ++i) {
            for (j = 0; j + 1 < pump.size(); ++j) {
                const std::optional<CurvePtType> crossing =
                    Calc_LineIntersection(pump[j][0], pump[j][1], pump[j + 1][0], pump[j + 1][1], other[i][0],
                                          other[i][1], other[i + 1][0], other[i + 1][1]);
                // Crossings on either axis are passed over, and the search goes on.
                if (crossing && crossing->X != 0 && crossing->Y != 0)
                    return crossing;
            }
        }
        return std::nullopt;
    } catch (...) {
        // The point counts are reported as the last valid indices, size minus 1.
        ErrorReportingProperties::ErrorReport_Add(static_cast<float>(static_cast<double>(pumpCurve.size()) - 1),
                                                  QStringLiteral("Pmax"));
        ErrorReportingProperties::ErrorReport_Add(static_cast<float>(static_cast<double>(other.size()) - 1),
                                                  QStringLiteral("Smax"));
        ErrorReportingProperties::ErrorReport_Add(static_cast<float>(i), QStringLiteral("i"));
        ErrorReportingProperties::ErrorReport_Add(static_cast<float>(j), QStringLiteral("j"));
        ErrorReportingProperties::ErrorReport_Catch(QStringLiteral("Chart_FindIntersection"), 0);
        return std::nullopt;
    }
}

} // namespace PumpChart
