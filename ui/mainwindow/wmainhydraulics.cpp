// The engine in the window: the validation pass over the record and the
// fields the checks read as typed, the design point and its checks, the
// results shown, and the help tags with the warning table.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/checks.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/hydraulics/warnings.h"
#include "ui/chart/charttab.h"
#include "ui/mainwindow/parameterstab.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/windowstate.h"

#include <QLabel>
#include <QLineEdit>
#include <cmath>

namespace {

SystemType& project() { return checkedRef(Globals::SysVal.get(), "project record"); }

} // namespace

void wMain::Check_Parameters()
{
    ErrorReportingProperties::guarded(QStringLiteral("Check_Parameters"), [this](std::int64_t&) {
        const Units units = unitsFromFlag(Globals::MetricFlag);
        // Warning texts and help tags follow a change of units before any row is shown.
        if (!m_helpBuilt || m_helpUnits != units)
            Setup_Help();
        CalculatingOK = true;
        Warning_Clear();
        const Hydraulics::ControlTexts texts{efLateralLength->text(), cboOrificeSize->currentText(),
                                             cboOrificeSpacing->currentText(), cboResidualHead->currentText(),
                                             efTransLenPostV->text()};
        const Hydraulics::InputCheck inputs = Hydraulics::Check_Parameters(project(), texts, units, PressurizedFlag);
        markRows(inputs.marks.state);
        // A row's message may name why this pass marked it.
        for (int row = 0; row < Hydraulics::WarningRowCount; ++row)
            checkedAt(WarningText, row) = inputs.marks.text(row, units);
        CalculatingOK = inputs.CalculatingOK;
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

std::vector<QWidget*> wMain::resultControls() const { return m_paramsTab->resultControls(); }

void wMain::clearResults() { m_paramsTab->clearResults(); }

void wMain::showResultsAsCurrent(bool current) { m_paramsTab->showResultsAsCurrent(current); }

bool wMain::refusedForInputErrors()
{
    if (!m_inputErrorStands)
        return false;
    // Listed with the numbers their markers show on the Parameters tab.
    QString errors;
    qint64 n = 1;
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
        Check_Calculations();
        Params_DisplayCalculations();
    });
}

void wMain::Check_Calculations()
{
    ErrorReportingProperties::guarded(QStringLiteral("Check_Calculations"), [this](std::int64_t&) {
        ChartingOK = false;
        const Hydraulics::ResultCheck results =
            Hydraulics::Check_Calculations(project(), unitsFromFlag(Globals::MetricFlag), PressurizedFlag);
        markRows(results.marks.state);
        ChartingOK = results.ChartingOK;
    });
}

void wMain::Params_DisplayCalculations() { m_paramsTab->Params_DisplayCalculations(); }

void wMain::Setup_Help()
{
    ErrorReportingProperties::guarded(QStringLiteral("Setup_Help"), [this](std::int64_t&) {
        const Units units = unitsFromFlag(Globals::MetricFlag);
        const bool metric = isMetric(units);

        // Stage 1: the help tags the rows carry; a caption shows its field's.
        for (const FormControls::Entry& e : m_controls.entries()) {
            if (e.row.tipUS.isEmpty())
                continue;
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
        for (QWidget* w : {static_cast<QWidget*>(efResidualHead2), static_cast<QWidget*>(stResidualhead2)})
            w->setToolTip(cboResidualHead->toolTip());
        for (QWidget* w : {static_cast<QWidget*>(efManifoldLift2), static_cast<QWidget*>(stManifoldLift2)})
            w->setToolTip(efManifoldLift->toolTip());

        // Stage 2: the warning table, its markers beside the controls as laid out now.
        m_paramsTab->buildWarningTable(units);
        m_helpUnits = units;
        m_helpBuilt = true;
    });
}
