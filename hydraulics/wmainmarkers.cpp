// The warning table of the window: its markers' places, clearing, showing the
// marked rows as numbered markers and a numbered message list, and painting a marker.
#include "app/windowstate.h"
#include "core/errorreporting.h"
#include "hydraulics/warnings.h"
#include "mainwindow/formfonts.h"
#include "mainwindow/wmain.h"

#include <QPainter>

namespace {

// Where markers wait while no row needs them.
const QRect kParked(692, 446, 20, 24);

// A one-digit marker is a disc, a two-digit one a wider rounded box: the
// width goes with the number when the marker is placed.
int markerWidth(qint64 index) { return index > 9 ? 24 : 20; }

} // namespace

void wMain::markRows(const std::array<int, Hydraulics::WarningRowCount>& state)
{
    for (std::size_t row = 0; row < state.size(); ++row) {
        if (state[row] != Hydraulics::NotMarked)
            checkedAt(WarningList, static_cast<qint64>(row))[0] = state[row];
    }
}

void wMain::Warning_Clear()
{
    ErrorReportingProperties::guarded(QStringLiteral("Warning_Clear"), [this](std::int64_t&) {
        for (auto& row : WarningList)
            row[0] = 0;
        // Every marker, so none is left showing whatever the count of rows marked before.
        for (qint64 i = 0; i < cvAlert.count(); ++i) {
            FormCanvas& marker = cvAlert.at(i);
            coords().place(&marker, kParked);
            marker.hide();
        }
    });
}

void wMain::Warning_Show()
{
    ErrorReportingProperties::guarded(QStringLiteral("Warning_Show"), [this](std::int64_t&) {
        QString messages;
        qint64 n = 1;
        for (std::size_t row = 0; row < WarningList.size(); ++row) {
            const std::int64_t state = WarningList[row][0];
            if (state == 0)
                continue;
            const QString text = checkedAt(WarningText, static_cast<qint64>(row));
            // Every message is listed; a row past the last marker only goes without one.
            if (FormCanvas* marker = n < static_cast<qint64>(AlertColor.size()) ? cvAlert.lookup(n) : nullptr) {
                coords().place(marker, QRect(static_cast<int>(WarningList[row][2]),
                                             static_cast<int>(WarningList[row][1]), markerWidth(n), 24));
                marker->setToolTip(text);
                AlertColor[static_cast<std::size_t>(n)] = state;
                marker->show();
                marker->raise();
                marker->update();
            }
            messages += QString::number(n) + QStringLiteral(". ") + text + QStringLiteral("\n\n");
            ++n;
        }
        efMsgBox->setPlainText(messages);
    });
}

void wMain::cvAlert_Paint(const FormEventArgs& e)
{
    auto* member = qobject_cast<FormCanvas*>(e.control);
    QPainter& g = checkedRef(e.painter, "graphics");
    // A member made at run time past the colour table is a failure to
    // report, not a read past its end.
    const qint64 k = ControlArray<FormCanvas>::indexOf(member);
    const std::int64_t state = checkedAt(AlertColor, k);
    QColor colour = Qt::black; // no state of its own: the graphics' current colour
    if (state == Hydraulics::Caution)
        colour = QColor(255, 232, 0);
    else if (state == Hydraulics::Error)
        colour = QColor(255, 0, 0);
    else if (state == Hydraulics::Note)
        colour = QColor(142, 255, 139);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::NoPen);
    g.setBrush(colour);
    g.drawRoundedRect(QRectF(0, 0, k > 9 ? 22 : 15, 15), 7.5, 7.5);
    g.setPen(Qt::black);
    g.setFont(formFont(FormFontName::SmallSystem));
    g.drawText(4, 12, QString::number(k));
}
