/*
 * Paints form captions and canvases on their own terms. FormLabel draws its text itself: fit()
 * picks the regular font, a narrower family of the same font, or the narrow font squeezed
 * sideways, and paintEvent draws with whichever it picked. FormCanvas draws an optional backdrop,
 * then hands painting and mouse presses to the callbacks it holds.
 */
#include "mainwindow/formwidgets.h"

#include "mainwindow/formfonts.h"

#include <QMouseEvent>
#include <QPainter>

FormLabel::FormLabel(QWidget* parent)
    : QLabel(parent)
{
}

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

// If narrowFamilyFor gives an empty name, the font comes back unchanged, so the Narrow test
// measures the regular face again.
QFont FormLabel::narrowFont() const
{
    QFont f = font();
    const QString narrow = narrowFamilyFor(f.family());
    if (!narrow.isEmpty())
        f.setFamily(narrow);
    return f;
}

// Multiline text is wrapped inside a box 10000 high so its height is never cut. The narrow test is
// always single-line. For example, box width 100, regular 120, narrow 95 gives Narrow; narrow 130
// gives Squeezed.
FormLabel::Fit FormLabel::fit() const
{
    const QRect box = contentsRect();
    const QFontMetrics regular(font());
    if (m_multiline) {
        const QRect need = regular.boundingRect(QRect(0, 0, box.width(), 10000), Qt::AlignLeft | Qt::TextWordWrap, text());
        if (need.height() <= box.height() && need.width() <= box.width())
            return Fit::Natural;
    } else if (regular.horizontalAdvance(text()) <= box.width()) {
        return Fit::Natural;
    }
    if (QFontMetrics(narrowFont()).horizontalAdvance(text()) <= box.width())
        return Fit::Narrow;
    return Fit::Squeezed;
}

void FormLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    const QRect box = contentsRect();
    // An m_align of 0 means left, 1 means centred, and any other value means right.
    const Qt::Alignment horizontal = m_align == 0 ? Qt::AlignLeft : m_align == 1 ? Qt::AlignHCenter : Qt::AlignRight;
    const Fit how = fit();
    if (how == Fit::Natural) {
        painter.setFont(font());
        painter.drawText(box, int(horizontal | Qt::AlignTop) | (m_multiline ? int(Qt::TextWordWrap) : 0), text());
        return;
    }
    const QFont narrow = narrowFont();
    painter.setFont(narrow);
    if (how == Fit::Narrow) {
        painter.drawText(box, int(horizontal | Qt::AlignTop | Qt::TextSingleLine), text());
        return;
    }
    // Too long even in the narrow face: compress it to the box rather than
    // lose its end, so the whole caption stays readable.
    const int need = QFontMetrics(narrow).horizontalAdvance(text());
    // The factor shrinks the full narrow width to the box: 130 needed in a box 100 wide scales by
    // about 0.77. The need > 0 guard stops a division by zero on empty text.
    const qreal scale = need > 0 ? qreal(box.width()) / need : 1.0;
    // Translating first makes the scale shrink toward the box's left edge. Scaling first would
    // also shift the text toward the widget's origin.
    painter.translate(box.left(), 0);
    painter.scale(scale, 1.0);
    painter.drawText(QRect(0, box.top(), need, box.height()), int(Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine), text());
}

FormCanvas::FormCanvas(QWidget* parent)
    : QWidget(parent)
{
}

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
    // The callback runs after the backdrop, so whatever it draws lies on top of the picture.
    if (onPaint)
        onPaint(painter, event->rect());
}

void FormCanvas::mousePressEvent(QMouseEvent* event)
{
    // The press is kept only when the callback returns true; otherwise, or with no callback,
    // QWidget's default handling gets it.
    if (onMouseDown && onMouseDown(event->position().toPoint()))
        event->accept();
    else
        QWidget::mousePressEvent(event);
}
