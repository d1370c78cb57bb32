// The validation pass, the design point, the results and the help tags are
// the Parameters tab's; the window keeps their names, the chart following
// each pass, and the refusal to print or export over input errors.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/hydraulics/warnings.h"
#include "ui/chart/charttab.h"
#include "ui/mainwindow/parameterstab.h"
#include "ui/mainwindow/wmain.h"

void wMain::Check_Parameters()
{
    m_paramsTab->Check_Parameters();
    // The chart follows every pass, whichever tab is in front.
    if (m_chartTab)
        m_chartTab->Chart_RefreshWhenShown();
}

std::vector<QWidget*> wMain::resultControls() const { return m_paramsTab->resultControls(); }

void wMain::clearResults() { m_paramsTab->clearResults(); }

void wMain::showResultsAsCurrent(bool current) { m_paramsTab->showResultsAsCurrent(current); }

bool wMain::refusedForInputErrors()
{
    if (!m_paramsTab->inputErrorStands())
        return false;
    // Listed with the numbers their markers show on the Parameters tab.
    QString errors;
    qint64 n = 1;
    for (std::size_t row = 0; row < WarningList.size(); ++row) {
        const std::int64_t state = WarningList[row].state;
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

void wMain::Calc_OperatingPoint() { m_paramsTab->Calc_OperatingPoint(); }

void wMain::Check_Calculations() { m_paramsTab->Check_Calculations(); }

void wMain::Params_DisplayCalculations() { m_paramsTab->Params_DisplayCalculations(); }

void wMain::Setup_Help() { m_paramsTab->Setup_Help(); }

Units wMain::helpUnits() const { return m_paramsTab->helpUnits(); }
