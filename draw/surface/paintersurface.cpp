/*
 * Implements the drawing surface with QPainter on any paint device, images included. A PaintTarget
 * holds the device's one painter and its blank colour; the root surface and every region made by
 * clip share that target and differ only in origin, clip rectangle and drawing state. Because of
 * that sharing, each drawing call first runs prepare, which puts its own transform and clip back
 * on the painter. Lines and outlines are filled shapes built from the pen rectangle rather than
 * strokes, and text is laid out into lines here so that drawing and measuring agree.
 */
#include "draw/surface/paintersurface.h"

#include "engine/core/errors.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainterPath>
#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr double kDefaultTextSize = 12;

// The pen is a rectangle hanging right and down from the drawn point, so a
// line covers the hull of the pen at both ends.
QPolygonF convexHull(std::array<QPointF, 8> pts)
{
    // Monotone chain: with the points sorted by x, then y, the lower and upper chains are built in
    // turn; a cross product of 0 or less drops collinear or repeated points, so a zero-length line
    // leaves only the pen's four corners.
    std::sort(pts.begin(), pts.end(),
              [](const QPointF& a, const QPointF& b) { return a.x() < b.x() || (a.x() == b.x() && a.y() < b.y()); });
    auto cross = [](const QPointF& o, const QPointF& a, const QPointF& b) {
        return (a.x() - o.x()) * (b.y() - o.y()) - (a.y() - o.y()) * (b.x() - o.x());
    };
    // The two chains together push at most twice the eight points, so 16 slots are enough.
    std::array<QPointF, 16> hull;
    int k = 0;
    for (const QPointF& p : pts) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], p) <= 0)
            --k;
        hull[k++] = p;
    }
    // The upper chain walks back from the second-to-last point; lower keeps it from popping points
    // of the finished lower chain.
    for (int i = static_cast<int>(pts.size()) - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0)
            --k;
        hull[k++] = pts[i];
    }
    QPolygonF out;
    // The last pushed point repeats the first, so it is left out.
    for (int i = 0; i < k - 1; ++i)
        out << hull[i];
    return out;
}

bool finitePoints(const QPolygonF& points)
{
    for (const QPointF& pt : points)
        if (!DrawSurface::finite({pt.x(), pt.y()}))
            return false;
    return true;
}

QStringList hardLines(const QString& text)
{
    QString t = text;
    // \r\n is replaced first so it counts as one break, not two; "a\r\nb\rc" gives a, b and c, and
    // empty text gives one empty line.
    t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

} // namespace

void installFontSubstitutes()
{
    // The function-local static runs the lambda once per process; QFont substitutions are global,
    // so they then apply to every font the process builds.
    static const bool done = [] {
        const QString sans = QStringLiteral("Liberation Sans");
        QFont::insertSubstitution(QStringLiteral("Arial"), sans);
        QFont::insertSubstitution(QStringLiteral("Helvetica"), sans);
        QFont::insertSubstitution(QStringLiteral("Lucida Grande"), sans);
        QFont::insertSubstitution(QStringLiteral("Arial Narrow"), QStringLiteral("Liberation Sans Narrow"));
        QFont::insertSubstitution(QStringLiteral("Times"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif"));
        QFont::insertSubstitution(QStringLiteral("Courier"), QStringLiteral("Liberation Mono"));
        QFont::insertSubstitution(QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"));
        return true;
    }();
    (void)done;
}

QString resolveFontFamily(const QString& name)
{
    // An empty family tells currentFont to leave the family unset, which gives the default face;
    // substitutes are installed when the first named font is resolved.
    if (name.isEmpty() || name.compare(QLatin1String("System"), Qt::CaseInsensitive) == 0)
        return {};
    installFontSubstitutes();
    return name;
}

// keepAlive holds whatever owns the device (onImage passes the image itself) so the device lives
// as long as the painter. If begin fails the painter stays inactive, and prepare then refuses
// every drawing call on the target's surfaces.
PaintTarget::PaintTarget(QPaintDevice& device, QColor blank, std::shared_ptr<void> keepAlive)
    : m_keepAlive(std::move(keepAlive)), m_device(&device), m_blank(blank)
{
    if (m_painter.begin(m_device)) {
        m_painter.setRenderHint(QPainter::Antialiasing);
        m_painter.setRenderHint(QPainter::TextAntialiasing);
        m_painter.setRenderHint(QPainter::SmoothPixmapTransform);
    }
}

PaintTarget::~PaintTarget()
{
    if (m_painter.isActive())
        m_painter.end();
}

PainterSurface::PainterSurface(std::shared_ptr<PaintTarget> target) : m_target(std::move(target))
{
    QPaintDevice& device = m_target->device();
    m_width = device.width();
    m_height = device.height();
    // The root surface: origin at the device's corner, clip the whole device.
    m_clip = QRectF(0, 0, m_width, m_height);
}

PainterSurface::PainterSurface(std::shared_ptr<PaintTarget> target, QPointF origin, QRectF clipRect, double width,
                               double height, bool empty)
    : m_target(std::move(target)), m_origin(origin), m_clip(clipRect), m_width(width), m_height(height), m_empty(empty)
{}

PainterSurface::~PainterSurface() = default;

std::shared_ptr<PainterSurface> PainterSurface::onImage(const std::shared_ptr<QImage>& image, QColor blank)
{
    QImage& device = checkedRef(image.get(), "picture");
    auto target = std::make_shared<PaintTarget>(device, blank, image);
    return std::make_shared<PainterSurface>(std::move(target));
}

std::shared_ptr<QImage> PainterSurface::makePicture(int width, int height, QImage::Format format, QColor fill)
{
    auto image = std::make_shared<QImage>();
    // Beyond 2 GB the allocation would only fail later, or take the machine's memory.
    constexpr double kMaxBytes = 2147483647.0;
    const double bytesPerPixel = QImage::toPixelFormat(format).bitsPerPixel() / 8.0;
    // The product is taken in doubles so large sizes don't overflow int; 30000 x 30000 at 4 bytes
    // is 3.6e9 bytes, so the image stays null and the call throws, as it does for zero or negative
    // sizes.
    if (width > 0 && height > 0 && bytesPerPixel * width * height <= kMaxBytes)
        *image = QImage(width, height, format);
    if (image->isNull())
        throw OutOfMemoryException(QStringLiteral("A picture of %1 x %2 pixels can't be made").arg(width).arg(height));
    // A new picture's memory is whatever was there before.
    image->fill(fill);
    // 72 dots per inch: a point of text is a pixel of the picture.
    const int dotsPerMeter = qRound(72.0 / 0.0254);
    image->setDotsPerMeterX(dotsPerMeter);
    image->setDotsPerMeterY(dotsPerMeter);
    return image;
}

QFont PainterSurface::currentFont() const
{
    QFont font;
    const QString family = resolveFontFamily(state().textFont);
    if (!family.isEmpty())
        font.setFamilies({family});
    double size = state().textSize;
    if (!std::isfinite(size) || size <= 0)
        size = kDefaultTextSize;
    font.setPointSizeF(std::min(size, 2000.0));
    font.setBold(state().bold);
    font.setItalic(state().italic);
    font.setUnderline(state().underline);
    return font;
}

bool PainterSurface::prepare()
{
    if (m_empty || !m_target->active() || m_target->discarding)
        return false;
    QPainter& p = m_target->painter();
    // Every surface of a target shares one painter, so each call resets the transform and sets
    // this surface's own clip and origin over whatever the previous caller left, and blending goes
    // back to normal.
    p.resetTransform();
    p.setClipRect(m_clip);
    p.translate(m_origin);
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    return true;
}

bool PainterSurface::penDraws() const
{
    const double w = state().penWidth;
    const double h = state().penHeight;
    return std::isfinite(w) && std::isfinite(h) && w > 0 && h > 0;
}

void PainterSurface::fillPenPath(double x1, double y1, double x2, double y2)
{
    const double w = state().penWidth;
    const double h = state().penHeight;
    QPolygonF hull = convexHull({QPointF(x1, y1), QPointF(x1 + w, y1), QPointF(x1, y1 + h), QPointF(x1 + w, y1 + h),
                                 QPointF(x2, y2), QPointF(x2 + w, y2), QPointF(x2, y2 + h), QPointF(x2 + w, y2 + h)});
    QPainter& p = m_target->painter();
    // No outline, so the fill alone gives the pen's exact thickness.
    p.setPen(Qt::NoPen);
    p.setBrush(state().color);
    p.drawPolygon(hull);
}

void PainterSurface::drawLine(double x1, double y1, double x2, double y2)
{
    if (!finite({x1, y1, x2, y2}) || !penDraws() || !prepare())
        return;
    fillPenPath(x1, y1, x2, y2);
}

void PainterSurface::drawRect(double x, double y, double w, double h)
{
    if (!finite({x, y, w, h}) || w <= 0 || h <= 0 || !penDraws() || !prepare())
        return;
    // The pen is capped at the box so a thin box fills solid. The four strips don't overlap: a 10
    // x 6 box with a 2 x 2 pen gives top (0,0,10,2), bottom (0,4,10,2) and sides (0,2,2,2) and
    // (8,2,2,2).
    const double pw = std::min(state().penWidth, w);
    const double ph = std::min(state().penHeight, h);
    QPainter& p = m_target->painter();
    const QColor c = state().color;
    p.fillRect(QRectF(x, y, w, ph), c);
    p.fillRect(QRectF(x, y + h - ph, w, ph), c);
    p.fillRect(QRectF(x, y + ph, pw, h - 2 * ph), c);
    p.fillRect(QRectF(x + w - pw, y + ph, pw, h - 2 * ph), c);
}

void PainterSurface::fillRect(double x, double y, double w, double h)
{
    if (!finite({x, y, w, h}) || w <= 0 || h <= 0 || !prepare())
        return;
    m_target->painter().fillRect(QRectF(x, y, w, h), state().color);
}

void PainterSurface::drawOval(double x, double y, double w, double h)
{
    if (!finite({x, y, w, h}) || w <= 0 || h <= 0 || !penDraws() || !prepare())
        return;
    // Capped at half the box so the inner oval never turns inside out; at exactly half it has zero
    // size and the ring fills the whole oval.
    const double pw = std::min(state().penWidth, w / 2);
    const double ph = std::min(state().penHeight, h / 2);
    QPainter& p = m_target->painter();
    // A ring between the outer box and the box inset by the pen.
    QPainterPath ring;
    // Odd-even fill leaves the inner oval, covered twice, unpainted.
    ring.setFillRule(Qt::OddEvenFill);
    ring.addEllipse(QRectF(x, y, w, h));
    ring.addEllipse(QRectF(x + pw, y + ph, w - 2 * pw, h - 2 * ph));
    p.fillPath(ring, state().color);
}

void PainterSurface::fillOval(double x, double y, double w, double h)
{
    if (!finite({x, y, w, h}) || w <= 0 || h <= 0 || !prepare())
        return;
    QPainter& p = m_target->painter();
    p.setPen(Qt::NoPen);
    p.setBrush(state().color);
    p.drawEllipse(QRectF(x, y, w, h));
}

void PainterSurface::drawPolygon(const QPolygonF& points)
{
    if (points.size() < 2 || !penDraws() || !finitePoints(points) || !prepare())
        return;
    for (qsizetype i = 0; i < points.size(); ++i) {
        const QPointF& a = points[i];
        // The modulo adds the closing edge from the last point back to the first.
        const QPointF& b = points[(i + 1) % points.size()];
        fillPenPath(a.x(), a.y(), b.x(), b.y());
    }
}

void PainterSurface::fillPolygon(const QPolygonF& points)
{
    if (points.size() < 3 || !finitePoints(points) || !prepare())
        return;
    QPainter& p = m_target->painter();
    p.setPen(Qt::NoPen);
    p.setBrush(state().color);
    // Winding fill also paints self-crossing parts that odd-even would leave empty.
    p.drawPolygon(points, Qt::WindingFill);
}

void PainterSurface::clearRect(double x, double y, double w, double h)
{
    if (!finite({x, y, w, h}) || w <= 0 || h <= 0 || !prepare())
        return;
    QPainter& p = m_target->painter();
    // On images Source writes the blank colour, transparency included, straight into the pixels,
    // where normal blending would lay a transparent blank over the old pixels and change nothing.
    // Blending is restored after the fill.
    if (m_target->device().devType() == QInternal::Image)
        p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(QRectF(x, y, w, h), m_target->blank());
    p.setCompositionMode(QPainter::CompositionMode_SourceOver);
}

QStringList PainterSurface::layoutLines(const QString& text, double wrapWidth, bool condense) const
{
    const QFontMetricsF fm(currentFont(), &m_target->device());
    if (condense) {
        // Condensing joins the hard lines with spaces and only shortens when a wrap width is
        // given.
        QString line = hardLines(text).join(QLatin1Char(' '));
        if (wrapWidth > 0)
            line = fm.elidedText(line, Qt::ElideRight, wrapWidth);
        return {line};
    }
    QStringList paragraphs = hardLines(text);
    if (!(wrapWidth > 0))
        return paragraphs;
    QStringList lines;
    for (const QString& paragraph : paragraphs) {
        QString line;
        // Greedy wrap at single spaces: a word joins the line while the candidate fits, and the
        // first word of a line is taken even if wider. Example: at 100, if "alpha beta" measures
        // 80 and "alpha beta gamma" 130, the lines are "alpha beta" and "gamma".
        for (const QString& word : paragraph.split(QLatin1Char(' '))) {
            const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (line.isEmpty() || fm.horizontalAdvance(candidate) <= wrapWidth) {
                line = candidate;
            } else {
                lines << line;
                line = word;
            }
        }
        // An empty paragraph still gives an empty line, so blank lines are kept.
        lines << line;
    }
    return lines;
}

void PainterSurface::drawString(const QString& text, double x, double y, double wrapWidth, bool condense)
{
    if (!finite({x, y, wrapWidth}) || text.isEmpty() || !prepare())
        return;
    QPainter& p = m_target->painter();
    const QFont font = currentFont();
    p.setFont(font);
    // QPainter draws text with the pen, so the colour goes there.
    p.setPen(state().color);
    const double spacing = QFontMetricsF(font, &m_target->device()).lineSpacing();
    const QStringList lines = layoutLines(text, wrapWidth, condense);
    for (qsizetype i = 0; i < lines.size(); ++i)
        p.drawText(QPointF(x, y + spacing * static_cast<double>(i)), lines[i]);
}

double PainterSurface::stringWidth(const QString& text)
{
    return QFontMetricsF(currentFont(), &m_target->device()).horizontalAdvance(text);
}

double PainterSurface::stringHeight(const QString& text, double wrapWidth)
{
    const QFontMetricsF fm(currentFont(), &m_target->device());
    // A non-finite wrap counts as unwrapped. The height is line spacing times the number of lines
    // drawString would lay out, and empty text still counts one line.
    const double w = std::isfinite(wrapWidth) ? wrapWidth : 0;
    return fm.lineSpacing() * static_cast<double>(layoutLines(text, w, false).size());
}

double PainterSurface::textAscent() { return QFontMetricsF(currentFont(), &m_target->device()).ascent(); }

void PainterSurface::drawPicture(const QImage& image, const QRectF& dest, const QRectF& source)
{
    if (image.isNull() || !finite({dest.x(), dest.y(), dest.width(), dest.height()}) ||
        !finite({source.x(), source.y(), source.width(), source.height()}) || dest.width() <= 0 || dest.height() <= 0 ||
        source.width() <= 0 || source.height() <= 0 || !prepare())
        return;
    m_target->painter().drawImage(dest, image, source);
}

std::shared_ptr<DrawSurface> PainterSurface::clip(double x, double y, double w, double h)
{
    std::shared_ptr<PainterSurface> region;
    if (!finite({x, y, w, h}) || w < 0 || h < 0 || m_empty) {
        // A bad size or an empty parent gives an empty region that draws nothing.
        region.reset(new PainterSurface(m_target, m_origin, QRectF(), 0, 0, true));
    } else {
        // Origins add up in device dots and the area is cut to the parent's clip, so nested
        // regions never reach past any ancestor. Example: parent origin (100,50) and clip
        // (100,50,300,200); clip(250,10,100,40) gives origin (350,60) and area (350,60,50,40),
        // while the width stays 100.
        const QPointF origin = m_origin + QPointF(x, y);
        const QRectF area = QRectF(origin, QSizeF(w, h)).intersected(m_clip);
        region.reset(new PainterSurface(m_target, origin, area, w, h, area.isEmpty()));
    }
    region->setState(state());
    return region;
}
