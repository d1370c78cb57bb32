// The Chart tab: the chart with its axis numbers and captions, the design
// point, the pump list, Find Pumps, pump descriptions and the legend.
#include "ui/mainwindow/wmainform.h"

namespace wMainForm {

using K = ControlKind;
using E = FormEvent;

// Each row names a control of WMAIN_CONTROLS, so its key must match an entry of creationOrder:
// stYAxis and stXaxis are member 0 of their arrays, matching A(stYAxis, 0) and A(stXaxis, 0), and
// Chart_Setup hands ChartTab callbacks to look up or create further members. Each handler name
// given to bind is a wMain method from WMAIN_HANDLERS, so renaming one means renaming both. The
// units captions give the US wording first and the metric second. Each group box's row comes
// before the rows placed in it.
std::vector<FormRow> chartTab()
{
    // clang-format off
    return {
        FormRow("stNetDisch", K::Label).on("tabMain", 3).at(485, 672, 144, 20).text("Net Discharge (gpm)").tab(2)
            .inFont("System").boldAs(true).aligned(0).lines(false),
        FormRow("cvChart", K::Canvas).on("tabMain", 3).at(346, 67, 423, 581).tab(0).shown(true)
            .bind(E::Paint, "cvChart_Paint", "cvChart-Paint"),
        FormRow("stYAxis", K::Label).member(0).on("tabMain", 3).at(312, 635, 30, 20).text("400").tab(3).lines(false),
        FormRow("stXaxis", K::Label).member(0).on("tabMain", 3).at(334, 656, 30, 20).text("0").tab(4).aligned(1).lines(false),
        FormRow("cvTDH", K::Canvas).on("tabMain", 3).at(286, 237, 21, 210).tab(7).shown(true),
        FormRow("GroupBox8", K::GroupBox).on("tabMain", 3).at(789, 67, 202, 333).tab(9).boldAs(false),
        FormRow("efPumpDesc", K::TextArea).in("GroupBox8").at(796, 73, 188, 321).tab(0).readOnlyAs(true),
        FormRow("StaticText19", K::Label).on("tabMain", 3).at(796, 49, 100, 16).text("Pump Descriptions").tab(12)
            .boldAs(true).aligned(0).lines(false),
        FormRow("gbSizePump1", K::GroupBox).on("tabMain", 3).at(50, 53, 217, 70).text("Size Pump For").tab(13).inFont("SmallSystem"),
        // The two captions copy the Parameters tab's stTDH and stTotalFlowRate.
        FormRow("stTDH1", K::Label).in("gbSizePump1").at(61, 100, 150, 16).text("Total Dynamic Head (feet)").tab(0)
            .units("Total Dynamic Head (feet)", "Total Dynamic Head (m)"),
        FormRow("stTotalFlowRate1", K::Label).in("gbSizePump1").at(61, 78, 150, 17).text("Design Flow Rate (gpm)").tab(3)
            .units("Design Flow Rate (gpm)", "Design Flow Rate (L/s)"),
        FormRow("stGPMChart", K::Label).in("gbSizePump1").at(211, 78, 42, 17).text("000.0").tab(4).boldAs(true),
        FormRow("stTDHChart", K::Label).in("gbSizePump1").at(211, 100, 42, 17).text("000.0").tab(5).boldAs(true),
        FormRow("GroupBox10", K::GroupBox).on("tabMain", 3).at(50, 135, 217, 335).text("Choose Pumps").tab(14).inFont("SmallSystem"),
        FormRow("lbCharts", K::Listbox).in("GroupBox10").at(58, 157, 202, 305).tab(0).inFont("SmallSystem")
            .listStyle(1, false, true, true, "")
            .bind(E::CellAction, "lbCharts_CellAction", " lbCharts_CellAction")
            .bind(E::DoubleClick, "lbCharts_DoubleClick", " lbCharts_DoubleClick")
            .bind(E::ExpandRow, "lbCharts_ExpandRow", " lbCharts_ExpandRow")
            .bind(E::CellClick, "lbCharts_CellClick", "lbCharts-CellClick"),
        FormRow("GroupBox11", K::GroupBox).on("tabMain", 3).at(802, 488, 174, 158).text("Find Pumps").tab(15).inFont("SmallSystem"),
        FormRow("StaticText20", K::Label).in("GroupBox11").at(807, 525, 39, 20).text("GPM:").tab(2).lines(false),
        FormRow("StaticText21", K::Label).in("GroupBox11").at(807, 556, 39, 20).text("TDH:").tab(3).lines(false),
        FormRow("bbMarkSpecs1", K::BevelButton).in("GroupBox11").at(893, 597, 60, 22).text("Clear").tab(4)
            .bind(E::Action, "bbMarkSpecs1_Action", "bbMarkSpecs1-Action"),
        FormRow("bbMarkSpecs11", K::BevelButton).in("GroupBox11").at(821, 597, 60, 22).text("Find").tab(5)
            .bind(E::Action, "bbMarkSpecs11_Action", "bbMarkSpecs11-Action"),
        FormRow("StaticText22", K::Label).in("GroupBox11").at(959, 556, 12, 20).text("%").tab(7).aligned(0).lines(false),
        FormRow("efFindPumpGPM", K::TextField).in("GroupBox11").at(854, 523, 48, 19).tab(8).editable().aligned(0),
        FormRow("efFindPumpTDH", K::TextField).in("GroupBox11").at(854, 556, 48, 19).tab(9).editable().aligned(0),
        FormRow("efFindPumpTDHPercent", K::TextField).in("GroupBox11").at(918, 556, 35, 19).tab(10).editable().aligned(0),
        FormRow("StaticText221", K::Label).in("GroupBox11").at(906, 555, 12, 20).text("+").tab(11).aligned(0).lines(false),
        FormRow("GroupBox12", K::GroupBox).on("tabMain", 3).at(50, 479, 217, 165).text("Legend").tab(16).inFont("SmallSystem"),
        FormRow("StaticText1", K::Label).in("GroupBox12").at(73, 585, 120, 20).text("Design Point:").tab(0).lines(false),
        FormRow("StaticText2", K::Label).in("GroupBox12").at(73, 545, 120, 20).text("Pump Optimal Range:").tab(1).lines(false),
        FormRow("StaticText3", K::Label).in("GroupBox12").at(73, 505, 120, 20).text("System Curve:").tab(2).lines(false),
        FormRow("StaticText4", K::Label).in("GroupBox12").at(73, 525, 120, 20).text("Pump Curve:").tab(3).lines(false),
        FormRow("StaticText5", K::Label).in("GroupBox12").at(73, 565, 120, 20).text("Curve Intersection:").tab(4).lines(false),
        FormRow("cvLegend", K::Canvas).in("GroupBox12").at(205, 505, 36, 122).tab(5).shown(true)
            .bind(E::Paint, "cvLegend_Paint", " cvLegend_Paint"),
        FormRow("StaticText23", K::Label).in("GroupBox12").at(73, 605, 120, 20).text("Pump Spec:").tab(6).lines(false),
    };
    // clang-format on
}

} // namespace wMainForm
