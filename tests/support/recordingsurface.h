#pragma once
// A drawing surface for tests: records every call with the state it was made
// in, and measures text with fixed metrics so that layouts come out in whole,
// predictable numbers.
//
// Metrics at text size s (0 counts as 12): every character is
// charWidth x s / 10 wide unless widths names the whole text; the ascent is
// ascentPerPoint x s; a line is lineSpacingPerPoint x s high.

#include "draw/surface/drawsurface.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVector>
#include <memory>

struct RecordedCall {
    QString op;           // "line", "rect", "fillRect", "oval", "fillOval", "polygon",
                          // "fillPolygon", "clear", "string", "picture", "nextPage", "skipPage"
    QVector<double> args; // in the calling region's coordinates
    QString text;         // drawString's text
    bool condense = false;
    QPointF origin; // the region's origin on the root surface
    DrawState state;
    QSize pictureSize; // drawPicture's picture
};

class RecordingSurface : public DrawSurface {
public:
    struct Log {
        QList<RecordedCall> calls;
        double charWidth = 5;
        double ascentPerPoint = 1;
        double lineSpacingPerPoint = 1.25;
        QHash<QString, double> widths;
        std::int64_t firstPage = 1;
        std::int64_t lastPage = 0;
    };

    RecordingSurface(double width, double height);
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

    std::int64_t firstPage() const override { return m_log->firstPage; }
    std::int64_t lastPage() const override { return m_log->lastPage; }
    void nextPage() override { record(QStringLiteral("nextPage"), {}); }
    void skipPage() override { record(QStringLiteral("skipPage"), {}); }

    // Shared by the surface and every region cut from it.
    Log& log() { return *m_log; }
    QList<RecordedCall>& calls() { return m_log->calls; }
    // Calls of one kind, in order.
    QList<RecordedCall> callsOf(const QString& op) const;
    // The drawn texts, in order.
    QStringList texts() const;
    bool empty() const { return m_empty; }

private:
    RecordingSurface(std::shared_ptr<Log> log, QPointF origin, double width, double height, bool empty);
    void record(const QString& op, QVector<double> args, const QString& text = {}, bool condense = false,
                QSize pictureSize = {});
    double size() const;

    std::shared_ptr<Log> m_log;
    QPointF m_origin;
    double m_width;
    double m_height;
    bool m_empty = false;
};
