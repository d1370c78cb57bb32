// The numbered warning markers beside the inputs and results.
#include "mainwindow/formfonts.h"
#include "mainwindow/wmain.h"

#include <QPainter>

void wMain::cvAlert_Paint(const FormEventArgs& e)
{
    auto* member = qobject_cast<FormCanvas*>(e.control);
    QPainter& g = checkedRef(e.painter, "graphics");
    // A member made at run time past the colour table is a failure to
    // report, not a read past its end.
    const qint64 k = ControlArray<FormCanvas>::indexOf(member);
    const std::int64_t state = checkedAt(AlertColor, k);
    QColor colour = Qt::black; // no state of its own: the graphics' current colour
    if (state == 1)
        colour = QColor(255, 232, 0);
    else if (state == 2)
        colour = QColor(255, 0, 0);
    else if (state == 3)
        colour = QColor(142, 255, 139);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    if (k <= 9) {
        g.drawRoundedRect(QRectF(0, 0, 15, 15), 7.5, 7.5);
    } else {
        if (member->width() != 24)
            member->resize(24, member->height());
        g.drawRoundedRect(QRectF(0, 0, 22, 15), 7.5, 7.5);
    }
    g.setPen(Qt::black);
    g.setFont(formFont(FormFontName::SmallSystem));
    g.drawText(4, 12, QString::number(k));
}
