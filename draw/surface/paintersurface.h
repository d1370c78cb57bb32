#pragma once
// The drawing surface over a QPainter: a picture in memory, a printer page
// (through the window layer's printer surface) or any other paint device.

#include "draw/surface/drawsurface.h"

#include <QPainter>
#include <QPointF>
#include <functional>

class QPaintDevice;

// One painter on one device, shared by a surface and every region cut from
// it. The painter ends when the last of them lets go: for a printer that
// ends the job.
class PaintTarget {
public:
    // Begins a painter on device. keepAlive holds whatever the device needs
    // (the picture itself, say) until the painter has ended.
    PaintTarget(QPaintDevice& device, QColor blank, std::shared_ptr<void> keepAlive = {});
    virtual ~PaintTarget();
    PaintTarget(const PaintTarget&) = delete;
    PaintTarget& operator=(const PaintTarget&) = delete;

    QPaintDevice& device() { return *m_device; }
    QPainter& painter() { return m_painter; }
    bool active() const { return m_painter.isActive(); }
    // What clearRect paints: transparent on pictures, white on paper.
    QColor blank() const { return m_blank; }
    // While set, drawing calls are dropped (pages before a printed range);
    // measuring still works.
    bool discarding = false;

private:
    std::shared_ptr<void> m_keepAlive;
    QPaintDevice* m_device;
    QColor m_blank;
    QPainter m_painter;
};

class PainterSurface : public DrawSurface {
public:
    // A surface over the whole device of target.
    explicit PainterSurface(std::shared_ptr<PaintTarget> target);
    ~PainterSurface() override;

    // A surface that paints on image and keeps it alive; blank is what
    // clearRect paints (transparent by default).
    static std::shared_ptr<PainterSurface> onImage(const std::shared_ptr<QImage>& image,
                                                   QColor blank = QColor(Qt::transparent));
    // A picture tagged 72 dpi so that a point is a pixel: 32-bit and
    // transparent unless told otherwise; a format without alpha takes a fill
    // that is opaque. Throws OutOfMemoryException when the picture can't be
    // made (too large, zero or negative size).
    static std::shared_ptr<QImage> makePicture(int width, int height,
                                               QImage::Format format = QImage::Format_ARGB32_Premultiplied,
                                               QColor fill = QColor(Qt::transparent));

    double width() const override { return m_width; }
    double height() const override { return m_height; }

    void drawLine(double x1, double y1, double x2, double y2) override;
    void drawRect(double x, double y, double w, double h) override;
    void fillRect(double x, double y, double w, double h) override;
    void drawOval(double x, double y, double w, double h) override;
    void fillOval(double x, double y, double w, double h) override;
    void drawPolygon(const QPolygonF& points) override;
    void fillPolygon(const QPolygonF& points) override;
    void clearRect(double x, double y, double w, double h) override;

    void drawString(const QString& text, double x, double y, double wrapWidth = 0, bool condense = false) override;
    double stringWidth(const QString& text) override;
    double stringHeight(const QString& text, double wrapWidth) override;
    double textAscent() override;

    void drawPicture(const QImage& image, const QRectF& dest, const QRectF& source) override;

    std::shared_ptr<DrawSurface> clip(double x, double y, double w, double h) override;

    // The font the current state selects, as this device measures it.
    QFont currentFont() const;

protected:
    PaintTarget& target() { return *m_target; }

private:
    // A region of target: origin and clip rectangle in device coordinates.
    PainterSurface(std::shared_ptr<PaintTarget> target, QPointF origin, QRectF clipRect, double width, double height,
                   bool empty);
    // Sets the painter up for this region; false when nothing may be drawn.
    bool prepare();
    bool penDraws() const;
    void fillPenPath(double x1, double y1, double x2, double y2);
    // Lines as drawString lays them out.
    QStringList layoutLines(const QString& text, double wrapWidth, bool condense) const;

    std::shared_ptr<PaintTarget> m_target;
    QPointF m_origin;
    QRectF m_clip;
    double m_width = 0;
    double m_height = 0;
    bool m_empty = false;
};

// The face a font name selects: "" and "System" the platform's default. The
// families the program names stand for the Liberation faces of their metrics
// where the machine lacks them (see installFontSubstitutes).
QString resolveFontFamily(const QString& name);

// Registers, once per process, Liberation faces for the families the program
// names ("Arial", "Helvetica", "Times", "Courier", ...) where the machine
// lacks them. Without them fontconfig picks the stand-in, and where
// ghostscript's fonts are installed "Helvetica" is set in Nimbus Sans, wider
// than the boxes the texts were measured for.
void installFontSubstitutes();
