/*
 * Implements the form's own label and canvas. FormLabel decides a fit on every paint: fit()
 * chooses among four ways to show the caption, fitFont() and fitScale() turn that choice into a
 * font and a horizontal scale, and paintEvent() and inkRect() follow the same branches so the
 * reported rectangle matches the drawn text. FormCanvas draws its backdrop and then passes
 * painting and clicks to its handlers.
 */
#include "ui/form/formwidgets.h"

#include "ui/form/formfonts.h"

#include <QMouseEvent>
#include <QPainter>

FormLabel::FormLabel(QWidget* parent) : QLabel(parent) {}

void FormLabel::setTextAlign(int align)
{
    m_align = align;
    update();
}

void FormLabel::setMultiline(bool multiline)
{
    m_multiline = multiline;
    update();
}

QFont FormLabel::narrowFont() const
{
    QFont f = font();
    // When narrowFamilyFor gives an empty name the regular font comes back unchanged, so Narrow is
    // then measured in the regular face.
    const QString narrow = narrowFamilyFor(f.family());
    if (!narrow.isEmpty())
        f.setFamily(narrow);
    return f;
}

namespace {
// Compressing the regular face by up to this much keeps it looking like its
// neighbours; beyond it the narrow face reads better.
constexpr qreal kLeastCondensed = 0.9;
} // namespace

FormLabel::Fit FormLabel::fit() const
{
    const QRect box = contentsRect();
    const QFontMetrics regular(font());
    const int oneLine = regular.horizontalAdvance(text());
    // A multi-line caption is Natural when its wrapped text fits the box in both height and width;
    // otherwise it falls through to the one-line fits, measured by its unwrapped width.
    if (m_multiline) {
        const QRect need =
            regular.boundingRect(QRect(0, 0, box.width(), 10000), Qt::AlignLeft | Qt::TextWordWrap, text());
        if (need.height() <= box.height() && need.width() <= box.width())
            return Fit::Natural;
    } else if (oneLine <= box.width()) {
        return Fit::Natural;
    }
    // Example: a 90-pixel box and a 100-pixel caption give 0.9, so Condensed; an 80-pixel box
    // gives 0.8, so the narrow face is tried, and if it is also wider than 80 the result is
    // Squeezed. The oneLine > 0 test keeps an empty caption from dividing by zero.
    if (oneLine > 0 && qreal(box.width()) / oneLine >= kLeastCondensed)
        return Fit::Condensed;
    if (QFontMetrics(narrowFont()).horizontalAdvance(text()) <= box.width())
        return Fit::Narrow;
    return Fit::Squeezed;
}

QFont FormLabel::fitFont(Fit how) const { return how == Fit::Narrow || how == Fit::Squeezed ? narrowFont() : font(); }

qreal FormLabel::fitScale(Fit how) const
{
    if (how != Fit::Condensed && how != Fit::Squeezed)
        return 1.0;
    const int need = QFontMetrics(fitFont(how)).horizontalAdvance(text());
    // The box width over the face's width, capped at 1 so text is never stretched; zero width
    // gives 1.
    return need > 0 ? std::min(1.0, qreal(contentsRect().width()) / need) : 1.0;
}

static Qt::Alignment horizontalOf(int align)
{
    return align == 0 ? Qt::AlignLeft : align == 1 ? Qt::AlignHCenter : Qt::AlignRight;
}

QRect FormLabel::inkRect() const
{
    const QRect box = contentsRect();
    const Fit how = fit();
    const QFontMetrics fm(fitFont(how));
    if (how == Fit::Natural)
        return fm.boundingRect(
            box, int(horizontalOf(m_align) | Qt::AlignTop) | (m_multiline ? int(Qt::TextWordWrap) : 0), text());
    if (how == Fit::Narrow)
        return fm.boundingRect(box, int(horizontalOf(m_align) | Qt::AlignTop | Qt::TextSingleLine), text());
    // Compressed text fills the box's width.
    return QRect(box.left(), box.top(), box.width(), std::min(box.height(), fm.height()));
}

void FormLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect box = contentsRect();
    const Fit how = fit();
    painter.setFont(fitFont(how));
    if (how == Fit::Natural) {
        painter.drawText(box, int(horizontalOf(m_align) | Qt::AlignTop) | (m_multiline ? int(Qt::TextWordWrap) : 0),
                         text());
        return;
    }
    if (how == Fit::Narrow) {
        painter.drawText(box, int(horizontalOf(m_align) | Qt::AlignTop | Qt::TextSingleLine), text());
        return;
    }
    // Rather than lose the caption's end, draw it compressed to the box.
    const qreal scale = fitScale(how);
    const int need = QFontMetrics(painter.font()).horizontalAdvance(text());
    // Only x is translated so box.top() still places the line; text laid out at its full width is
    // then shrunk, e.g. need 120 at scale 0.75 fills 90 pixels.
    painter.translate(box.left(), 0);
    painter.scale(scale, 1.0);
    painter.drawText(QRect(0, box.top(), need, box.height()), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine),
                     text());
}

FormCanvas::FormCanvas(QWidget* parent) : QWidget(parent) {}

void FormCanvas::setBackdrop(const QPixmap& picture)
{
    m_backdrop = picture;
    update();
}

void FormCanvas::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_backdrop.isNull())
        painter.drawPixmap(0, 0, m_backdrop);
    // The backdrop is drawn first, at its own size, so the handler draws over it.
    if (onPaint)
        onPaint(painter, event->rect());
}

void FormCanvas::mousePressEvent(QMouseEvent* event)
{
    // Accepted only when a handler exists and returns true; otherwise QWidget's default handling
    // runs.
    if (onMouseDown && onMouseDown(event->position().toPoint()))
        event->accept();
    else
        QWidget::mousePressEvent(event);
}
