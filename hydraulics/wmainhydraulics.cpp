// The engine in the window: the validation pass over the record and the
// fields the checks read as typed, the design point and its checks, the
// results shown, and the help tags with the warning table.
#include "app/windowstate.h"
#include "core/errorreporting.h"
#include "core/globals.h"
#include "core/numbers.h"
#include "core/pipeclass.h"
#include "hydraulics/checks.h"
#include "hydraulics/designpoint.h"
#include "hydraulics/warnings.h"
#include "mainwindow/formfields.h"
#include "mainwindow/wmain.h"
#include "pumpchart/charttab.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

// Every step in this file reads and writes the one global project record through this accessor.
SystemType& project() { return checkedRef(Globals::SysVal.get(), "project record"); }

// What a result field shows for a value that is no finite number.
const QString kNoValue = QStringLiteral("---");

QString masked(float value, std::int64_t places)
{
    // Infinity and NaN show as kNoValue instead of being formatted.
    if (!std::isfinite(value))
        return kNoValue;
    return Globals::FormatDecimal(Num::maskText(value), places);
}

} // namespace

void wMain::Check_Parameters()
{
    ErrorReportingProperties::guarded(QStringLiteral("Check_Parameters"), [this](std::int64_t&) {
        // The steps run in a fixed order: help and warning texts, then clearing, the input checks,
        // the design point and its own checks, and only then the warning display, so that marks
        // from both checks appear.
        const Units units = unitsFromFlag(Globals::MetricFlag);
        // Warning texts and help tags follow a change of units before any row is shown.
        if (!m_helpBuilt || m_helpUnits != units)
            Setup_Help();
        CalculatingOK = true;
        Warning_Clear();
        // The checks read these controls as typed, not as stored in the record.
        const Hydraulics::ControlTexts texts{efLateralLength->text(), cboOrificeSize->currentText(),
                                             cboOrificeSpacing->currentText(), cboResidualHead->currentText(),
                                             efTransLenPostV->text()};
        const Hydraulics::InputCheck inputs = Hydraulics::Check_Parameters(project(), texts, units, PressurizedFlag);
        markRows(inputs.marks.state);
        // A row's message may name why this pass marked it.
        for (int row = 0; row < Hydraulics::WarningRowCount; ++row)
            checkedAt(WarningText, row) = inputs.marks.text(row, units);
        CalculatingOK = inputs.CalculatingOK;
        // This is kept for refusedForInputErrors, which blocks printing and export while it is
        // set.
        m_inputErrorStands = !CalculatingOK;
        if (CalculatingOK)
            Calc_OperatingPoint();
        else
            ChartingOK = false;
        Warning_Show();
        showResultsAsCurrent(CalculatingOK);
    });
    // The chart follows every pass, whichever tab is in front.
    if (m_chartTab)
        m_chartTab->Chart_RefreshWhenShown();
}

// clearResults and showResultsAsCurrent both walk this list, which includes the two chart labels.
std::vector<QWidget*> wMain::resultControls() const
{
    return {efOrificeFlowRate, efOrificesPerZone, efActualFlowRate, efLinesPerZone,  efPercentDiff,
            efVelocityPreV,    efVelocityPostV,   efDischHL,        efTransHLPreV,   efValveHL,
            efTransHLPostV,    efManifoldHL,      efLateralHL,      efFlowmeterHL,   efAddonHL,
            efManifoldLift2,   efResidualHead2,   efVolTransPreV,   efVolTransPostV, efVolMan,
            efVolLat,          efTotalVolPreV,    efTotalVolPostV,  efTotalFlowRate, efTDH,
            stGPMChart,        stTDHChart};
}

void wMain::clearResults()
{
    for (QWidget* control : resultControls()) {
        if (auto* field = qobject_cast<QLineEdit*>(control))
            field->clear();
        else if (auto* label = qobject_cast<QLabel*>(control))
            label->clear();
    }
}

void wMain::showResultsAsCurrent(bool current)
{
    static const QString stale = QStringLiteral("Results of the last inputs without errors");
    static const char* const kHelpTag = "tarvoselHelpTag";
    // Stale fields take the Disabled colour for their Active and Inactive roles, so they look
    // disabled while staying enabled.
    for (QWidget* control : resultControls()) {
        const QPalette::ColorRole role = qobject_cast<QLineEdit*>(control) ? QPalette::Text : QPalette::WindowText;
        if (current) {
            // Back to the palette it inherits, and to its help tag unless one
            // was set anew meanwhile.
            control->setPalette(QPalette());
            const QVariant tag = control->property(kHelpTag);
            // The saved tag is restored only while the stale text still shows, so a tag set by
            // Setup_Help in the meantime is kept.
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
        // Skipping controls that already show the stale text keeps a second stale pass from
        // overwriting the saved tag with the stale text.
        if (control->toolTip() != stale) {
            control->setProperty(kHelpTag, control->toolTip());
            control->setToolTip(stale);
        }
    }
}

bool wMain::refusedForInputErrors()
{
    if (!m_inputErrorStands)
        return false;
    // Listed with the numbers their markers show on the Parameters tab.
    QString errors;
    qint64 n = 1;
    // n counts every marked row, warnings included, but only errors are listed. Example: a warning
    // row then an error row list just "2. ..." for the error.
    for (std::size_t row = 0; row < WarningList.size(); ++row) {
        const std::int64_t state = WarningList[row][0];
        if (state == 0)
            continue;
        if (state == Hydraulics::Error)
            errors += QString::number(n) + QStringLiteral(". ") + checkedAt(WarningText, static_cast<qint64>(row)) +
                      QStringLiteral("\n\n");
        ++n;
    }
    Globals::DisplayMessage(QStringLiteral("The project can't be printed or exported while its inputs have errors."),
                            errors.trimmed(), QStringLiteral("OK"), {}, {}, 2, true);
    return true;
}

void wMain::Calc_OperatingPoint()
{
    // A design point that fails leaves the system curve off the chart.
    ChartingOK = false;
    ErrorReportingProperties::guarded(QStringLiteral("Calc_OperatingPoint"), [this](std::int64_t&) {
        Hydraulics::Calc_OperatingPoint(project(), unitsFromFlag(Globals::MetricFlag), PressurizedFlag, CurrentCoeff,
                                        checkedRef(Globals::PipeData.get(), "pipe catalogue"));
        // Check_Calculations reads the figures just computed, so it must follow the hydraulics
        // call, and the display comes last.
        Check_Calculations();
        Params_DisplayCalculations();
    });
}

void wMain::Check_Calculations()
{
    ErrorReportingProperties::guarded(QStringLiteral("Check_Calculations"), [this](std::int64_t&) {
        // This is cleared again inside the block, so a failure in the result checks leaves
        // charting off.
        ChartingOK = false;
        const Hydraulics::ResultCheck results =
            Hydraulics::Check_Calculations(project(), unitsFromFlag(Globals::MetricFlag), PressurizedFlag);
        markRows(results.marks.state);
        ChartingOK = results.ChartingOK;
    });
}

void wMain::Params_DisplayCalculations()
{
    ErrorReportingProperties::guarded(QStringLiteral("Params_DisplayCalculations"), [this](std::int64_t& spot) {
        // spot records how far the block got (0 before reading the record, 1 inside the field
        // loop) for the error report.
        spot = 0;
        const SystemType sys = project();
        const bool metric = isMetric(unitsFromFlag(Globals::MetricFlag));
        // No length after the valve, no velocity there.
        const float velocityPostV = sys.TransLengthPostV == 0 ? 0.0f : sys.VelocityTransPostV;
        spot = 1;
        // Every result field, in creation order: its row names the member and the decimals.
        for (const FormControls::Entry& e : m_controls.entries()) {
            if (e.row.result.isEmpty())
                continue;
            // Every row naming a result member must hold a QLineEdit; any other widget fails
            // checkedRef.
            auto& field = checkedRef(qobject_cast<QLineEdit*>(e.widget.data()), "result field");
            const std::optional<ResultMember> member = shownField(e.row.result);
            if (!member)
                throw KeyNotFoundException(QStringLiteral("No result member %1").arg(e.row.result));
            // The member pointer is either a whole-number field, printed plainly, or a float
            // field, printed masked with the metric or US decimals of its row.
            if (const auto* whole = std::get_if<std::int64_t SystemType::*>(&*member)) {
                field.setText(Num::text(sys.**whole));
                continue;
            }
            const auto single = std::get<float SystemType::*>(*member);
            const float value = single == &SystemType::VelocityTransPostV ? velocityPostV : sys.*single;
            field.setText(masked(value, metric ? e.row.placesMetric : e.row.places));
            // Returns the view to the start of the text, so the first digits of a long value stay
            // visible.
            field.setCursorPosition(0);
        }
        // The chart labels copy the texts just shown, not the raw record values.
        stGPMChart->setText(efTotalFlowRate->text());
        stTDHChart->setText(efTDH->text());
    });
}

void wMain::Setup_Help()
{
    ErrorReportingProperties::guarded(QStringLiteral("Setup_Help"), [this](std::int64_t&) {
        const Units units = unitsFromFlag(Globals::MetricFlag);
        const bool metric = isMetric(units);

        // Stage 1: the help tags the rows carry; a caption shows its field's.
        for (const FormControls::Entry& e : m_controls.entries()) {
            if (e.row.tipUS.isEmpty())
                continue;
            // An empty metric tip falls back to the US tip.
            const QString& text = metric && !e.row.tipMetric.isEmpty() ? e.row.tipMetric : e.row.tipUS;
            e.widget->setToolTip(text);
            if (!e.row.tipAlso.isEmpty())
                m_controls.at(e.row.tipAlso).setToolTip(text);
        }
        for (qint64 i = 0; i < rbPressurized.count(); ++i)
            rbPressurized.at(i).setToolTip(
                QStringLiteral("Select whether you are designing a pressurized or non-pressurized system."));
        for (qint64 i = 0; i < rbProjectType.count(); ++i)
            rbProjectType.at(i).setToolTip(QStringLiteral(
                "The project type only appears on the printout, and does not have any effect on the calcuations."));
        // These copy the tags set in stage 1, so they must run after it.
        for (QWidget* w : {static_cast<QWidget*>(efResidualHead2), static_cast<QWidget*>(stResidualhead2)})
            w->setToolTip(cboResidualHead->toolTip());
        for (QWidget* w : {static_cast<QWidget*>(efManifoldLift2), static_cast<QWidget*>(stManifoldLift2)})
            w->setToolTip(efManifoldLift->toolTip());

        // Stage 2: the warning table, its markers beside the controls as laid out now.
        WarningList.assign(Hydraulics::WarningRowCount + 1, {0, 0, 0, 0});
        WarningText = QStringList(Hydraulics::WarningRowCount + 1, QString());
        const auto& table = Hydraulics::warningTable();
        for (int row = 0; row < Hydraulics::WarningRowCount; ++row) {
            const Hydraulics::WarningRow& w = table[static_cast<std::size_t>(row)];
            const QRect top = coords().windowRect(&m_controls.at(QString::fromUtf16(w.topAnchor)));
            const QRect left = coords().windowRect(&m_controls.at(QString::fromUtf16(w.leftAnchor)));
            auto& entry = WarningList[static_cast<std::size_t>(row)];
            entry[1] = top.top() + w.topOffset;
            // A marker sits either 7 dots right of its anchor field's right edge, or 56 dots in
            // from the anchor's left edge.
            entry[2] =
                w.left == Hydraulics::MarkerLeft::RightOfField ? left.left() + left.width() + 7 : left.left() + 56;
            entry[3] = w.severity;
            WarningText[row] = Hydraulics::warningText(row, units);
        }
        // Check_Parameters compares these against the current units to decide whether to rebuild.
        m_helpUnits = units;
        m_helpBuilt = true;
    });
}
