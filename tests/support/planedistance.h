#pragma once
// Distances in the plane between points, segments and rectangles, for tests
// that measure what a painter drew.

#include <QLineF>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <limits>

namespace PlaneDistance {

inline double pointToSegment(const QPointF& p, const QLineF& s)
{
    const QPointF d = s.p2() - s.p1();
    const double length2 = QPointF::dotProduct(d, d);
    const double t = length2 > 0 ? std::clamp(QPointF::dotProduct(p - s.p1(), d) / length2, 0.0, 1.0) : 0.0;
    const QPointF foot = s.p1() + t * d;
    return std::hypot(p.x() - foot.x(), p.y() - foot.y());
}

// 0 when they touch or overlap.
inline double rectToRect(const QRectF& a, const QRectF& b)
{
    const double dx = std::max({0.0, b.left() - a.right(), a.left() - b.right()});
    const double dy = std::max({0.0, b.top() - a.bottom(), a.top() - b.bottom()});
    return std::hypot(dx, dy);
}

// 0 when the segment touches or crosses the rectangle, edges included.
inline double segmentToRect(const QLineF& s, const QRectF& r)
{
    if (r.contains(s.p1()) || r.contains(s.p2()))
        return 0;
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    double d = std::numeric_limits<double>::infinity();
    for (const QLineF& e : edges) {
        if (s.intersects(e, nullptr) == QLineF::BoundedIntersection)
            return 0;
        d = std::min({d, pointToSegment(e.p1(), s), pointToSegment(s.p1(), e), pointToSegment(s.p2(), e)});
    }
    return d;
}

} // namespace PlaneDistance
