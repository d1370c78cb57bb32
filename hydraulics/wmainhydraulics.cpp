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

#include <QLabel>
#include <QLineEdit>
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

struct HelpRow {
    const char* control;
    const char* us;
    const char* metric;  // nullptr: the US text in both unit systems
    const char* caption; // the caption label that shows the same tag; nullptr: none
};

// Start tab, inputs, then the results by group; each caption after its field.
const std::vector<HelpRow>& helpRows()
{
    // clang-format off
    static const std::vector<HelpRow> rows = {
        {"pbNew", "Clicking this button clears the current project and loads all default settings.", nullptr, nullptr},
        {"pbOpen", "Clicking this button opens a highlighted project from the above list.", nullptr, nullptr},
        {"pbBrowse", "Clicking this button lets you browse for a project file to open.", nullptr, nullptr},
        {"efProjectName1", "You may enter any text here.  This name provides the default filename when you save a project.", nullptr, nullptr},
        {"efProjectName2", "You may enter any text here.", nullptr, nullptr},
        {"HTMLViewer1", "This area provides news and information from Quenmar Systems, Inc.  This requires an internet connection to function.", nullptr, nullptr},
        {"lbRecents", "This is a list of the most recent projects you have opened or saved.  You may double click an entry to open the file.", nullptr, nullptr},
        {"pmDischSize", "The nominal diameter of the pump discharge assembly piping.", nullptr, "stDischSize"},
        {"efTransLenPreV", "The total length of transport pipe from pump discharge assembly to the distribution valve, or to the manifold if no valve is used.", nullptr, "stTransLenPreV"},
        {"pmTransSizePreV", "The nominal diameter of the transport pipe.  Choose from the list of standard sizes.", nullptr, "stTransSizePreV"},
        {"pmTransPCPreV", "Choose from the list of standard pipe classes and schedules.", nullptr, "stTransPCPreV"},
        {"pmValveModel", "Choose from the list of available automatic distributing valve models.  Note: The last digit in the model number indicates the number of zones.", nullptr, "stValveModel"},
        {"efTransLenPostV", "The total length of transport pipe from the distribution valve to the manifold or header pipe.  Enter zero if no valve is used.", nullptr, "stTransLenPostV"},
        {"pmTransSizePostV", "The nominal diameter of the transport pipe.  Choose from the list of standard sizes.", nullptr, "stTransSizePostV"},
        {"pmTransPCPostV", "Choose from the list of standard pipe classes and schedules.", nullptr, "stTransPCPostV"},
        {"efManifoldLength", "Length of header pipe feeding laterals in each zone.", nullptr, "stManifoldLength"},
        {"pmManifoldSize", "Nominal diameter of the header pipe.  Choose from the list of standard sizes.", nullptr, "stManifoldSize"},
        {"pmManifoldPC", "Choose from the list of standard pipe classes and schedules.", nullptr, "stManifoldPC"},
        {"efManifoldLift", "The greatest difference in elevation between the liquid level in the pump tank, and the distribution lateral or discharge point.", nullptr, "stManifoldLift"},
        {"efLateralsPerCell", "Total number of distribution laterals being fed by a pumping unit (single or multiple alternating pumps.)", nullptr, "stLateralsPerCell"},
        {"efLateralLength", "Length of each distribution lateral from first to last orifice.  Check that the correct number of orifices is displayed in the output.", nullptr, "stLateralLength"},
        {"pmLateralSize", "Nominal diameter of distribution laterals.  Choose from the list of standard sizes.", nullptr, "stLateralSize"},
        {"pmLateralPC", "Choose from the list of standard pipe classes and schedules", nullptr, "stLateralPC"},
        {"cboOrificeSize", "Actual diameter of orifices in distribution laterals.  Typical values range from 1/8\" to 1/4\".",
         "Actual diameter of orifices in distribution laterals.  Typical values range from 3mm to 6mm.", "stOrificeSize"},
        {"cboOrificeSpacing", "Distance between orifices in distribution laterals.  Typical values range from 2 feet for sand filters up to 6 feet for pressurized drainfields, depending upon soil types and local regulations.",
         "Distance between orifices in distribution laterals.  Typical values range from 0.60m for sand filters up to 1.8m for pressurized drainfields, depending upon soil types and local regulations.", "stOrificeSpacing"},
        {"cboResidualHead", "Pressure head desired at most distant orifice in distribution lateral.  Typical values range from 1 foot to 5 feet depending upon orifice size.",
         "Pressure head desired at most distant orifice in distribution lateral.  Typical values range from 0.30m to 1.5m depending upon orifice size.", "stResidualHead"},
        {"pmFlowmeter", "The nominal size of the in-line flow meter, if used.", nullptr, "stFlowmeter"},
        {"efAddon", "The total of any losses not already accounted for above.\n\nWhen the Add-on friction head loss is used, the resulting system curve is approximated using a geometric progression.", nullptr, nullptr},
        {"efAddonLbl", "You may put your own description for the Add-on losses in this box (30 char max).", nullptr, nullptr},
        {"efDesignFlowRate", "The approximate pump flow rate required to meet the system's hydraulic needs.", nullptr, "stDesignFlowRate"},
        {"efOrificeFlowRate", "The flow rate that will be delivered to the most distant orifice in a lateral given the Residual Head and Orifice Size specified.", nullptr, "stOrificeFlowRate"},
        {"efOrificesPerZone", "The total number of orifices being dosed simultaneously by a single pump during a pump cycle.", nullptr, "stOrificesperZone"},
        {"efActualFlowRate", "The design flow rate for a zone at the specified Residual Head and Orifice Size.", nullptr, "stActualFlowRate"},
        {"efLinesPerZone", "The total number of laterals being pressurized simultaneously by a single pump during a pump cycle.  Equal to the Number of Laterals per Cell divided by the number of zones per cell.", nullptr, "stLinesPerZone"},
        {"efPercentDiff", "The percent difference in flow rate across the distribution lateral.  This value should not exceed 10 percent.", nullptr, "stPercentDiff"},
        {"efLateralHL", "The reduction in pressure head accross the length of a distribution lateral.", nullptr, "stLateralHL"},
        {"efValveHL", "The reduction in pressure head due to the flow through an automatic distributing valve.", nullptr, "stValveHL"},
        {"efManifoldHL", "The reduction in pressure head across the length of the distribution manifold.", nullptr, "stManifoldHL"},
        {"efTransHLPreV", "The reduction in pressure head across the length of the transport pipe from the pump's discharge assembly to the distribution valve, or to the manifold if no distribution valve is used.", nullptr, "stTransHLPreV"},
        {"efTransHLPostV", "The reduction in pressure head across the length of the transport pipe from the distribution valve to the distribution manifold.", nullptr, "stTransHLPostV"},
        {"efDischHL", "The reduction in pressure head due to the flow through the pump's discharge assembly.", nullptr, "stDischHL"},
        {"efFlowmeterHL", "The reduction in pressure head due to the flow through the flow meter (optional).", nullptr, "stFlowmeterHL"},
        {"efAddonHL", "Any additional head losses which are not already accounted for in the system inputs.", nullptr, "stAddonHL"},
        {"efVolTransPreV", "Volume of the transport line from the pump discharge assembly to the distribution valve, or to the distribution manifold if no valve is used.", nullptr, "stVolTransPreV"},
        {"efVolTransPostV", "Volume of the transport line from the distribution valve to the distribution manifold.  Zero if no valve is used.", nullptr, "stVolTransPostV"},
        {"efVolMan", "Volume of the distribution manifold.", nullptr, "stVolMan"},
        {"efVolLat", "Volume of all of the laterals in a single zone.", nullptr, "stVolLat"},
        {"efTotalVolPreV", "Total volume of the lines before the distribution valve, or total volume off all lines if no distribution valve is used.", nullptr, "stTotalVolPreV"},
        {"efTotalVolPostV", "Total volume of the lines after the distribution valve.  Zero if no valve is used.", nullptr, "stTotalVolPostV"},
        {"efTotalFlowRate", "The flow rate required of the pump to satisfy the input design parameters.", nullptr, "stTotalFlowRate"},
        {"efTDH", "The sum of the static lift, the desired residual head and the system headlosses.", nullptr, "stTDH"},
    };
    // clang-format on
    return rows;
}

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
        Chart_Refresh();
}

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
    for (QWidget* control : resultControls()) {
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

void wMain::Params_DisplayCalculations()
{
    ErrorReportingProperties::guarded(QStringLiteral("Params_DisplayCalculations"), [this](std::int64_t& spot) {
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
        stGPMChart->setText(efTotalFlowRate->text());
        stTDHChart->setText(efTDH->text());
    });
}

void wMain::Setup_Help()
{
    ErrorReportingProperties::guarded(QStringLiteral("Setup_Help"), [this](std::int64_t&) {
        const Units units = unitsFromFlag(Globals::MetricFlag);
        const bool metric = isMetric(units);
        auto tag = [this](const char* name) -> QWidget& { return m_controls.at(QString::fromUtf8(name)); };

        // Stage 1: the help tags; a caption shows its field's.
        for (const HelpRow& row : helpRows()) {
            const QString text = QString::fromUtf8(metric && row.metric ? row.metric : row.us);
            tag(row.control).setToolTip(text);
            if (row.caption)
                tag(row.caption).setToolTip(text);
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
        WarningList.assign(Hydraulics::WarningRowCount + 1, {0, 0, 0, 0});
        WarningText = QStringList(Hydraulics::WarningRowCount + 1, QString());
        const auto& table = Hydraulics::warningTable();
        for (int row = 0; row < Hydraulics::WarningRowCount; ++row) {
            const Hydraulics::WarningRow& w = table[static_cast<std::size_t>(row)];
            const QRect top = coords().windowRect(&m_controls.at(QString::fromUtf16(w.topAnchor)));
            const QRect left = coords().windowRect(&m_controls.at(QString::fromUtf16(w.leftAnchor)));
            auto& entry = WarningList[static_cast<std::size_t>(row)];
            entry[1] = top.top() + w.topOffset;
            entry[2] =
                w.left == Hydraulics::MarkerLeft::RightOfField ? left.left() + left.width() + 7 : left.left() + 56;
            entry[3] = w.severity;
            WarningText[row] = Hydraulics::warningText(row, units);
        }
        m_helpUnits = units;
        m_helpBuilt = true;
    });
}
