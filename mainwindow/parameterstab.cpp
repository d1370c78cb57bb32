// The Parameters tab's results and warning markers, driven from the form's
// rows and the project record.
#include "mainwindow/parameterstab.h"

#include "app/windowstate.h"
#include "core/errorreporting.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "mainwindow/formfields.h"
#include "mainwindow/formfonts.h"
#include "mainwindow/controlarray.h"
#include "mainwindow/formwidgets.h"

#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTextEdit>
#include <cmath>

namespace {

SystemType& project() { return checkedRef(Globals::SysVal.get(), "project record"); }

// What a result field shows for a value that is no finite number.
const QString kNoValue = QStringLiteral("---");

QString masked(float value, std::int64_t places)
{
    if (!std::isfinite(value))
        return kNoValue;
    return Globals::FormatDecimal(Num::maskText(value), places);
}

// Where markers wait while no row needs them.
const QRect kParked(692, 446, 20, 24);

// A one-digit marker is a disc, a two-digit one a wider rounded box: the
// width goes with the number when the marker is placed.
int markerWidth(qint64 index) { return index > 9 ? 24 : 20; }

} // namespace

ParametersTab::ParametersTab(const ParametersTabControls& controls, const ParametersTabState& state, QObject* parent)
    : QObject(parent), m_c(controls), m_state(state)
{}

ParametersTab::~ParametersTab() = default;

// ---- Results

void ParametersTab::Params_DisplayCalculations()
{
    ErrorReportingProperties::guarded(QStringLiteral("Params_DisplayCalculations"), [this](std::int64_t& spot) {
        spot = 0;
        const SystemType sys = project();
        const bool metric = isMetric(unitsFromFlag(Globals::MetricFlag));
        // No length after the valve, no velocity there.
        const float velocityPostV = sys.TransLengthPostV == 0 ? 0.0f : sys.VelocityTransPostV;
        spot = 1;
        // Every result field, in creation order: its row names the member and the decimals.
        for (const FormControls::Entry& e : checkedRef(m_c.form, "form").entries()) {
            if (e.row.result.isEmpty())
                continue;
            auto& field = checkedRef(qobject_cast<QLineEdit*>(e.widget.data()), "result field");
            const std::optional<ResultMember> member = shownField(e.row.result);
            if (!member)
                throw KeyNotFoundException(QStringLiteral("No result member %1").arg(e.row.result));
            if (const auto* whole = std::get_if<std::int64_t SystemType::*>(&*member)) {
                field.setText(Num::text(sys.**whole));
                continue;
            }
            const auto single = std::get<float SystemType::*>(*member);
            const float value = single == &SystemType::VelocityTransPostV ? velocityPostV : sys.*single;
            field.setText(masked(value, metric ? e.row.placesMetric : e.row.places));
            field.setCursorPosition(0);
        }
        m_c.stGPMChart->setText(m_c.efTotalFlowRate->text());
        m_c.stTDHChart->setText(m_c.efTDH->text());
    });
}

void ParametersTab::clearResults()
{
    for (QWidget* control : m_c.results) {
        if (auto* field = qobject_cast<QLineEdit*>(control))
            field->clear();
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->clear();
    }
}

void ParametersTab::showResultsAsCurrent(bool current)
{
    static const QString stale = QStringLiteral("Results of the last inputs without errors");
    static const char* const kHelpTag = "tarvoselHelpTag";
    for (QWidget* control : m_c.results) {
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(control) ? QPalette::Text : QPalette::WindowText;
        if (current) {
            // Back to the palette it inherits, and to its help tag unless one
            // was set anew meanwhile.
            control->setPalette(QPalette());
            const QVariant tag = control->property(kHelpTag);
            if (tag.isValid() && control->toolTip() == stale)
                control->setToolTip(tag.toString());
            control->setProperty(kHelpTag, QVariant());
            continue;
        }
        QPalette greyed = control->palette();
        const QColor disabled = greyed.color(QPalette::Disabled, role);
        greyed.setColor(QPalette::Active, role, disabled);
        greyed.setColor(QPalette::Inactive, role, disabled);
        control->setPalette(greyed);
        if (control->toolTip() != stale) {
            control->setProperty(kHelpTag, control->toolTip());
            control->setToolTip(stale);
        }
    }
}

// ---- Warning table and markers

void ParametersTab::buildWarningTable(Units units)
{
    const FormControls& form = checkedRef(m_c.form, "form");
    const WindowCoords& coords = checkedRef(m_c.coords, "window coordinates");
    m_state.warningList.assign(Hydraulics::WarningRowCount + 1, {0, 0, 0, 0});
    m_state.warningText = QStringList(Hydraulics::WarningRowCount + 1, QString());
    const auto& table = Hydraulics::warningTable();
    for (int row = 0; row < Hydraulics::WarningRowCount; ++row) {
        const Hydraulics::WarningRow& w = table[static_cast<std::size_t>(row)];
        const QRect top = coords.windowRect(&form.at(QString::fromUtf16(w.topAnchor)));
        const QRect left = coords.windowRect(&form.at(QString::fromUtf16(w.leftAnchor)));
        auto& entry = m_state.warningList[static_cast<std::size_t>(row)];
        entry[1] = top.top() + w.topOffset;
        entry[2] = w.left == Hydraulics::MarkerLeft::RightOfField ? left.left() + left.width() + 7 : left.left() + 56;
        entry[3] = w.severity;
        m_state.warningText[row] = Hydraulics::warningText(row, units);
    }
}

void ParametersTab::markRows(const std::array<int, Hydraulics::WarningRowCount>& state)
{
    for (std::size_t row = 0; row < state.size(); ++row) {
        if (state[row] != Hydraulics::NotMarked)
            checkedAt(m_state.warningList, static_cast<qint64>(row))[0] = state[row];
    }
}

void ParametersTab::Warning_Clear()
{
    ErrorReportingProperties::guarded(QStringLiteral("Warning_Clear"), [this](std::int64_t&) {
        for (auto& row : m_state.warningList)
            row[0] = 0;
        // Every marker, so none is left showing whatever the count of rows marked before.
        const WindowCoords& coords = checkedRef(m_c.coords, "window coordinates");
        for (qint64 i = 0; i < m_c.cvAlertCount(); ++i) {
            FormCanvas& marker = checkedRef(m_c.cvAlert(i), "warning marker");
            coords.place(&marker, kParked);
            marker.hide();
        }
    });
}

void ParametersTab::Warning_Show()
{
    ErrorReportingProperties::guarded(QStringLiteral("Warning_Show"), [this](std::int64_t&) {
        const WindowCoords& coords = checkedRef(m_c.coords, "window coordinates");
        const auto& list = m_state.warningList;
        QString messages;
        qint64 n = 1;
        for (std::size_t row = 0; row < list.size(); ++row) {
            const std::int64_t state = list[row][0];
            if (state == 0)
                continue;
            const QString text = checkedAt(m_state.warningText, static_cast<qint64>(row));
            // Every message is listed; a row past the last marker only goes without one.
            if (FormCanvas* marker = n < static_cast<qint64>(m_state.alertColor.size()) ? m_c.cvAlert(n) : nullptr) {
                coords.place(marker,
                             QRect(static_cast<int>(list[row][2]), static_cast<int>(list[row][1]), markerWidth(n), 24));
                marker->setToolTip(text);
                m_state.alertColor[static_cast<std::size_t>(n)] = state;
                marker->show();
                marker->raise();
                marker->update();
            }
            messages += QString::number(n) + QStringLiteral(". ") + text + QStringLiteral("\n\n");
            ++n;
        }
        m_c.efMsgBox->setPlainText(messages);
    });
}

void ParametersTab::cvAlert_Paint(const FormEventArgs& e)
{
    auto* member = qobject_cast<FormCanvas*>(e.control);
    QPainter& g = checkedRef(e.painter, "graphics");
    // A member made at run time past the colour table is a failure to
    // report, not a read past its end.
    const qint64 k = ControlArray<FormCanvas>::indexOf(member);
    const std::int64_t state = checkedAt(m_state.alertColor, k);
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
