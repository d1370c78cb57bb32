/*
 * Gives the names of the main window's form controls in the order they are made, as one list built
 * on first use and shared by every caller. A control-array member carries its index in parentheses
 * after the array's name, as in cvAlert(6). The warning markers come 6 to 16 first and then 5, 3,
 * 4, 2, 1, 0. A member should therefore be found by its name, not by its place in the list.
 */
#include "mainwindow/wmainform.h"

namespace wMainForm {

// The list is a function-local static filled by a lambda, so it is built once, even with calls
// from several threads. The same vector is returned by reference for the life of the program. A
// name added here also moves every name after it one place later.
const std::vector<QString>& creationOrder()
{
    // Seven groups; the tab panel first, the logo last (the timer follows it).
    static const std::vector<QString> order = [] {
        // clang-format off
        const char* const names[] = {
            // 1
            "tabMain", "gbCalculation", "efOrificeFlowRate", "stOrificeFlowRate", "stOrificesperZone", "efOrificesPerZone",
            "stActualFlowRate", "efActualFlowRate", "efLinesPerZone", "stLinesPerZone", "stPercentDiff", "efPercentDiff",
            "efVelocityPreV", "stVelocityPreV", "stVelocityPostV", "efVelocityPostV", "gbStaticHead", "efResidualHead2",
            "efManifoldLift2", "gbFrictionalHeadLoss", "efDischHL", "stDischHL", "efTransHLPreV", "stTransHLPreV",
            "stValveHL", "efValveHL", "efTransHLPostV", "stTransHLPostV", "efManifoldHL", "stManifoldHL",
            // 2
            "efLateralHL", "stLateralHL", "stFlowmeterHL", "stAddonHL", "efAddonHL", "efFlowmeterHL", "gbParameters",
            "stTransLenPreV", "efTransLenPreV", "pmTransPCPreV", "stTransPCPreV", "stTransSizePreV", "pmTransSizePreV",
            "sepParameters1", "pmValveModel", "stValveModel", "stTransLenPostV", "efTransLenPostV", "stTransPCPostV",
            "pmTransPCPostV", "stTransSizePostV", "pmTransSizePostV", "stManifoldSize", "pmManifoldSize", "stManifoldLift",
            "efManifoldLift", "efManifoldLength", "stManifoldLength", "stManifoldPC", "pmManifoldPC",
            // 3
            "sepParameters2", "sepParameters3", "sepParameters4", "efLateralsPerCell", "efLateralLength", "stLateralPC",
            "stLateralLength", "efAddonLbl", "efAddon", "pmFlowmeter", "sepParameters5", "stFlowmeter", "stAddOn",
            "pmLateralSize", "stLateralSize", "pmLateralPC", "cboOrificeSpacing", "stOrificeSpacing", "cboOrificeSize",
            "stOrificeSize", "stDischSize", "pmDischSize", "stDesignFlowRate", "efDesignFlowRate", "cboResidualHead",
            "stResidualHead", "stLateralsPerCell", "gbMsgBox", "efMsgBox", "stNetDisch",
            // 4
            "gbPipeVolumes", "stTotalVolPreV", "efTotalVolPostV", "sepVol1", "stVolLat", "efVolLat", "efVolMan", "stVolMan",
            "efVolTransPostV", "stVolTransPostV", "efVolTransPreV", "stVolTransPreV", "stTotalVolPostV", "efTotalVolPreV",
            "gbSizePump", "efTDH", "efTotalFlowRate", "stTDH", "stTotalFlowRate", "cvAlert(6)", "cvAlert(7)", "cvAlert(8)",
            "cvAlert(9)", "cvAlert(10)", "cvAlert(11)", "cvAlert(12)", "cvAlert(13)", "cvAlert(14)", "cvAlert(15)",
            "cvAlert(16)",
            // 5
            "cvAlert(5)", "cvAlert(3)", "cvAlert(4)", "cvAlert(2)", "cvAlert(1)", "cvAlert(0)", "cvChart", "stYAxis(0)",
            "stXaxis(0)", "GroupBox4", "HTMLViewer1", "cvTDH", "GroupBox8", "efPumpDesc", "StaticText19", "GroupBox3",
            "rbPressurized(0)", "rbPressurized(1)", "GroupBox2", "rbProjectType(0)", "rbProjectType(1)", "rbProjectType(2)",
            "GroupBox1", "efProjectName1", "efProjectName2", "stProjectName2", "stProjectName1", "GroupBox5", "pbNew",
            "pbOpen",
            // 6
            "lbRecents", "pbBrowse", "GroupBox9", "gbSizePump1", "stTDH1", "stTotalFlowRate1", "stGPMChart", "stTDHChart",
            "GroupBox10", "lbCharts", "stManifoldLift2", "stResidualhead2", "GroupBox11", "StaticText20", "StaticText21",
            "bbMarkSpecs1", "bbMarkSpecs11", "StaticText22", "efFindPumpGPM", "efFindPumpTDH", "efFindPumpTDHPercent",
            "StaticText221", "GroupBox12", "StaticText1", "StaticText2", "StaticText3", "StaticText4", "StaticText5",
            "cvLegend", "StaticText23",
            // 7 (and the timer)
            "Canvas2",
        };
        // clang-format on
        std::vector<QString> keys;
        // Each literal is converted from UTF-8 into a QString, in the order written, so the
        // vector's order is the creation order.
        for (const char* n : names)
            keys.push_back(QString::fromUtf8(n));
        return keys;
    }();
    // Callers get a const reference and cannot reorder or change the shared list.
    return order;
}

} // namespace wMainForm
