/*
 * Each drawing call is checked, then appended as a RecordedCall, with the current DrawState and
 * the region's origin, to a Log shared by the root surface and every region clipped from it. Calls
 * whose coordinates fail `finite` are dropped, and outline calls are also dropped when the pen
 * draws nothing. Text is measured only from the Log's metric factors and the text size, so tests
 * can set the numbers a layout will see. A region from `clip` writes into the same log, so the
 * root sees every call in order.
 */
#include "support/recordingsurface.h"

#include <cmath>

RecordingSurface::RecordingSurface(double width, double height)
    : m_log(std::make_shared<Log>()), m_width(width), m_height(height)
{}

RecordingSurface::RecordingSurface(std::shared_ptr<Log> log, QPointF origin, double width, double height, bool empty)
    : m_log(std::move(log)), m_origin(origin), m_width(width), m_height(height), m_empty(empty)
{}

void RecordingSurface::record(const QString& op, QVector<double> args, const QString& text, bool condense,
                              QSize pictureSize)
{
    // An empty region swallows every call, nextPage and skipPage included.
    if (m_empty)
        return;
    m_log->calls.append(RecordedCall{op, std::move(args), text, condense, m_origin, state(), pictureSize});
}

// A text size that is zero, negative, infinite or NaN counts as 12.
double RecordingSurface::size() const
{
    const double s = state().textSize;
    return std::isfinite(s) && s > 0 ? s : 12;
}

// Outlines need both pen dimensions above zero; fills ignore the pen.
static bool penDraws(const DrawState& s) { return s.penWidth > 0 && s.penHeight > 0; }

void RecordingSurface::drawLine(double x1, double y1, double x2, double y2)
{
    if (finite({x1, y1, x2, y2}) && penDraws(state()))
        record(QStringLiteral("line"), {x1, y1, x2, y2});
}

void RecordingSurface::drawRect(double x, double y, double w, double h)
{
    if (finite({x, y, w, h}) && penDraws(state()))
        record(QStringLiteral("rect"), {x, y, w, h});
}

void RecordingSurface::fillRect(double x, double y, double w, double h)
{
    if (finite({x, y, w, h}))
        record(QStringLiteral("fillRect"), {x, y, w, h});
}

void RecordingSurface::drawOval(double x, double y, double w, double h)
{
    if (finite({x, y, w, h}) && penDraws(state()))
        record(QStringLiteral("oval"), {x, y, w, h});
}

void RecordingSurface::fillOval(double x, double y, double w, double h)
{
    if (finite({x, y, w, h}))
        record(QStringLiteral("fillOval"), {x, y, w, h});
}

// The points are flattened into x, y pairs; no finite check is made here.
void RecordingSurface::drawPolygon(const QPolygonF& points)
{
    QVector<double> args;
    for (const QPointF& p : points)
        args << p.x() << p.y();
    if (penDraws(state()))
        record(QStringLiteral("polygon"), args);
}

void RecordingSurface::fillPolygon(const QPolygonF& points)
{
    QVector<double> args;
    for (const QPointF& p : points)
        args << p.x() << p.y();
    record(QStringLiteral("fillPolygon"), args);
}

void RecordingSurface::clearRect(double x, double y, double w, double h)
{
    if (finite({x, y, w, h}))
        record(QStringLiteral("clear"), {x, y, w, h});
}

void RecordingSurface::drawString(const QString& text, double x, double y, double wrapWidth, bool condense)
{
    if (finite({x, y, wrapWidth}))
        record(QStringLiteral("string"), {x, y, wrapWidth}, text, condense);
}

// A width set in widths for this exact text wins. Otherwise each character is charWidth × size /
// 10, so with the defaults at size 12 "abc" is 5 × 1.2 × 3 = 18.
double RecordingSurface::stringWidth(const QString& text)
{
    const auto it = m_log->widths.constFind(text);
    if (it != m_log->widths.constEnd())
        return *it;
    return m_log->charWidth * size() / 10.0 * static_cast<double>(text.size());
}

// One line when wrapWidth is not positive (NaN included) or the text fits. Otherwise the line
// count is ceil(width / wrapWidth): 18 wide in 10 gives 2 lines, 2 × 15 = 30 at size 12.
double RecordingSurface::stringHeight(const QString& text, double wrapWidth)
{
    const double line = m_log->lineSpacingPerPoint * size();
    const double w = stringWidth(text);
    if (!(wrapWidth > 0) || w <= wrapWidth)
        return line;
    return line * std::ceil(w / wrapWidth);
}

double RecordingSurface::textAscent() { return m_log->ascentPerPoint * size(); }

// The destination rectangle comes first, then the source, eight numbers in all.
void RecordingSurface::drawPicture(const QImage& image, const QRectF& dest, const QRectF& source)
{
    record(QStringLiteral("picture"),
           {dest.x(), dest.y(), dest.width(), dest.height(), source.x(), source.y(), source.width(), source.height()},
           {}, false, image.size());
}

// A non-finite or negative size, or an empty parent, gives an empty 0 × 0 region at the parent's
// origin. Otherwise the region's origin is offset by (x, y) and it starts with the parent's
// drawing state.
std::shared_ptr<DrawSurface> RecordingSurface::clip(double x, double y, double w, double h)
{
    const bool empty = m_empty || !finite({x, y, w, h}) || w < 0 || h < 0;
    std::shared_ptr<RecordingSurface> region(
        new RecordingSurface(m_log, empty ? m_origin : m_origin + QPointF(x, y), empty ? 0 : w, empty ? 0 : h, empty));
    region->setState(state());
    return region;
}

// The scan runs over the shared log, so calls made through any region count.
QList<RecordedCall> RecordingSurface::callsOf(const QString& op) const
{
    QList<RecordedCall> out;
    for (const RecordedCall& c : m_log->calls)
        if (c.op == op)
            out << c;
    return out;
}

QStringList RecordingSurface::texts() const
{
    QStringList out;
    for (const RecordedCall& c : m_log->calls)
        if (c.op == QLatin1String("string"))
            out << c.text;
    return out;
}
