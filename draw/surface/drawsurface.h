#pragma once
// A graphics context: the one thing the chart, the printed pages and the
// exported pictures draw on. The screen canvas, a QImage, a printer page and
// the tests' recording surface all implement it.
//
// Units are the surface's own dots (printer dots, picture pixels). x grows to
// the right, y downwards, from the surface's origin. Coordinates are doubles;
// a call with a non-finite coordinate or size draws nothing.
//
// The surface keeps its own drawing state (font, size, styles, colour, pen).
// Everyone holding the same surface shares that state: a setting left by one
// caller is seen by the next. A region made by clip() starts with a copy of
// its parent's state and keeps its own from then on.

#include <QColor>
#include <QImage>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <memory>

struct DrawState {
    // "" and "System" select the platform's default face; "Arial" is set
    // in Liberation Sans where Arial itself is missing.
    QString textFont = QStringLiteral("System");
    // Points; 0 (or less) selects the default size, 12.
    double textSize = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QColor color = QColor(0, 0, 0);
    // The pen is a penWidth x penHeight rectangle hanging right and down from
    // the point it is drawn at. A pen with either size 0 draws nothing.
    double penWidth = 1;
    double penHeight = 1;

    bool operator==(const DrawState&) const = default;
};

class DrawSurface {
public:
    DrawSurface() = default;
    virtual ~DrawSurface();
    DrawSurface(const DrawSurface&) = delete;
    DrawSurface& operator=(const DrawSurface&) = delete;

    // ---- State
    const DrawState& state() const { return m_state; }
    void setState(const DrawState& state) { m_state = state; }
    QString textFont() const { return m_state.textFont; }
    void setTextFont(const QString& name) { m_state.textFont = name; }
    double textSize() const { return m_state.textSize; }
    void setTextSize(double points) { m_state.textSize = points; }
    bool bold() const { return m_state.bold; }
    void setBold(bool on) { m_state.bold = on; }
    bool italic() const { return m_state.italic; }
    void setItalic(bool on) { m_state.italic = on; }
    bool underline() const { return m_state.underline; }
    void setUnderline(bool on) { m_state.underline = on; }
    QColor color() const { return m_state.color; }
    void setColor(const QColor& color) { m_state.color = color; }
    double penWidth() const { return m_state.penWidth; }
    void setPenWidth(double dots) { m_state.penWidth = dots; }
    double penHeight() const { return m_state.penHeight; }
    void setPenHeight(double dots) { m_state.penHeight = dots; }
    // Font name and size at once.
    void setFont(const QString& name, double points)
    {
        m_state.textFont = name;
        m_state.textSize = points;
    }
    // Both pen sizes at once.
    void setPenSize(double dots) { m_state.penWidth = m_state.penHeight = dots; }

    // ---- Size of the drawable area, in dots.
    virtual double width() const = 0;
    virtual double height() const = 0;

    // ---- Shapes in the current colour. Outlines use the pen; fills don't.
    virtual void drawLine(double x1, double y1, double x2, double y2) = 0;
    // Frame inside the box (x, y, w, h): pen width thick at the sides, pen
    // height at top and bottom.
    virtual void drawRect(double x, double y, double w, double h) = 0;
    virtual void fillRect(double x, double y, double w, double h) = 0;
    // Ovals inside their bounding box.
    virtual void drawOval(double x, double y, double w, double h) = 0;
    virtual void fillOval(double x, double y, double w, double h) = 0;
    // Closed polygon through the points.
    virtual void drawPolygon(const QPolygonF& points) = 0;
    virtual void fillPolygon(const QPolygonF& points) = 0;
    // Back to the surface's blank (transparent for pictures, white on paper).
    virtual void clearRect(double x, double y, double w, double h) = 0;

    // ---- Text in the current font, size, styles and colour.
    // Draws text with its first baseline at y. wrapWidth > 0 wraps at word
    // breaks into lines of at most that width (0 draws one line, unwrapped).
    // condense keeps it on one line, shortened with an ellipsis to wrapWidth.
    virtual void drawString(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false) = 0;
    virtual double stringWidth(const QString& text) = 0;
    // Height of the text as drawString would lay it out at wrapWidth
    // (0: one line per hard line break).
    virtual double stringHeight(const QString& text, double wrapWidth) = 0;
    // Ascent of the current font: baseline to the top of the tallest letters.
    virtual double textAscent() = 0;

    // Draws the part source of image, scaled into dest.
    virtual void drawPicture(const QImage& image, const QRectF& dest, const QRectF& source) = 0;

    // ---- Regions
    // A context for the rectangle (x, y, w, h) of this one: its origin at the
    // rectangle's corner, its size the rectangle's, and nothing drawn on it
    // leaves the rectangle (nor this surface's own region). A negative or
    // non-finite size gives an empty region that draws nothing.
    virtual std::shared_ptr<DrawSurface> clip(double x, double y, double w, double h) = 0;

    // ---- Pages of a print job. A surface that is no printer page has one
    // page and no page range.
    // First and last page of the chosen range; lastPage 0 means no last page.
    virtual std::int64_t firstPage() const { return 1; }
    virtual std::int64_t lastPage() const { return 0; }
    // Emits the drawn page and gives a fresh one.
    virtual void nextPage() { clearRect(0, 0, width(), height()); }
    // Drops the drawn page unprinted (a page before the chosen range); the
    // next page is drawn on the same sheet.
    virtual void skipPage() { clearRect(0, 0, width(), height()); }

    // True when every value is finite; drawing calls skip the others.
    static bool finite(std::initializer_list<double> values);

private:
    DrawState m_state;
};
