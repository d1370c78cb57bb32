#pragma once
// The main window's form as data: one table per tab, the creation order of
// the whole window and the Parameters tab's two layouts by system type.

#include "ui/form/formtable.h"

#include <vector>

// Every control of the main window in creation order, written once: X for
// a single control (its class and name; the window holds a pointer to it), A
// for a member of a control array (its array and index). The tab panel comes
// first, the logo last.
// clang-format off
#define WMAIN_CONTROLS(X, A) \
    X(TabPanel, tabMain) \
    X(QGroupBox, gbCalculation) \
    X(QLineEdit, efOrificeFlowRate) \
    X(FormLabel, stOrificeFlowRate) \
    X(FormLabel, stOrificesperZone) \
    X(QLineEdit, efOrificesPerZone) \
    X(FormLabel, stActualFlowRate) \
    X(QLineEdit, efActualFlowRate) \
    X(QLineEdit, efLinesPerZone) \
    X(FormLabel, stLinesPerZone) \
    X(FormLabel, stPercentDiff) \
    X(QLineEdit, efPercentDiff) \
    X(QLineEdit, efVelocityPreV) \
    X(FormLabel, stVelocityPreV) \
    X(FormLabel, stVelocityPostV) \
    X(QLineEdit, efVelocityPostV) \
    X(QGroupBox, gbStaticHead) \
    X(QLineEdit, efResidualHead2) \
    X(QLineEdit, efManifoldLift2) \
    X(QGroupBox, gbFrictionalHeadLoss) \
    X(QLineEdit, efDischHL) \
    X(FormLabel, stDischHL) \
    X(QLineEdit, efTransHLPreV) \
    X(FormLabel, stTransHLPreV) \
    X(FormLabel, stValveHL) \
    X(QLineEdit, efValveHL) \
    X(QLineEdit, efTransHLPostV) \
    X(FormLabel, stTransHLPostV) \
    X(QLineEdit, efManifoldHL) \
    X(FormLabel, stManifoldHL) \
    X(QLineEdit, efLateralHL) \
    X(FormLabel, stLateralHL) \
    X(FormLabel, stFlowmeterHL) \
    X(FormLabel, stAddonHL) \
    X(QLineEdit, efAddonHL) \
    X(QLineEdit, efFlowmeterHL) \
    X(QGroupBox, gbParameters) \
    X(FormLabel, stTransLenPreV) \
    X(QLineEdit, efTransLenPreV) \
    X(QComboBox, pmTransPCPreV) \
    X(FormLabel, stTransPCPreV) \
    X(FormLabel, stTransSizePreV) \
    X(QComboBox, pmTransSizePreV) \
    X(QFrame, sepParameters1) \
    X(QComboBox, pmValveModel) \
    X(FormLabel, stValveModel) \
    X(FormLabel, stTransLenPostV) \
    X(QLineEdit, efTransLenPostV) \
    X(FormLabel, stTransPCPostV) \
    X(QComboBox, pmTransPCPostV) \
    X(FormLabel, stTransSizePostV) \
    X(QComboBox, pmTransSizePostV) \
    X(FormLabel, stManifoldSize) \
    X(QComboBox, pmManifoldSize) \
    X(FormLabel, stManifoldLift) \
    X(QLineEdit, efManifoldLift) \
    X(QLineEdit, efManifoldLength) \
    X(FormLabel, stManifoldLength) \
    X(FormLabel, stManifoldPC) \
    X(QComboBox, pmManifoldPC) \
    X(QFrame, sepParameters2) \
    X(QFrame, sepParameters3) \
    X(QFrame, sepParameters4) \
    X(QLineEdit, efLateralsPerCell) \
    X(QLineEdit, efLateralLength) \
    X(FormLabel, stLateralPC) \
    X(FormLabel, stLateralLength) \
    X(QLineEdit, efAddonLbl) \
    X(QLineEdit, efAddon) \
    X(QComboBox, pmFlowmeter) \
    X(QFrame, sepParameters5) \
    X(FormLabel, stFlowmeter) \
    X(FormLabel, stAddOn) \
    X(QComboBox, pmLateralSize) \
    X(FormLabel, stLateralSize) \
    X(QComboBox, pmLateralPC) \
    X(QComboBox, cboOrificeSpacing) \
    X(FormLabel, stOrificeSpacing) \
    X(QComboBox, cboOrificeSize) \
    X(FormLabel, stOrificeSize) \
    X(FormLabel, stDischSize) \
    X(QComboBox, pmDischSize) \
    X(FormLabel, stDesignFlowRate) \
    X(QLineEdit, efDesignFlowRate) \
    X(QComboBox, cboResidualHead) \
    X(FormLabel, stResidualHead) \
    X(FormLabel, stLateralsPerCell) \
    X(QGroupBox, gbMsgBox) \
    X(QTextEdit, efMsgBox) \
    X(FormLabel, stNetDisch) \
    X(QGroupBox, gbPipeVolumes) \
    X(FormLabel, stTotalVolPreV) \
    X(QLineEdit, efTotalVolPostV) \
    X(QFrame, sepVol1) \
    X(FormLabel, stVolLat) \
    X(QLineEdit, efVolLat) \
    X(QLineEdit, efVolMan) \
    X(FormLabel, stVolMan) \
    X(QLineEdit, efVolTransPostV) \
    X(FormLabel, stVolTransPostV) \
    X(QLineEdit, efVolTransPreV) \
    X(FormLabel, stVolTransPreV) \
    X(FormLabel, stTotalVolPostV) \
    X(QLineEdit, efTotalVolPreV) \
    X(QGroupBox, gbSizePump) \
    X(QLineEdit, efTDH) \
    X(QLineEdit, efTotalFlowRate) \
    X(FormLabel, stTDH) \
    X(FormLabel, stTotalFlowRate) \
    A(cvAlert, 6) \
    A(cvAlert, 7) \
    A(cvAlert, 8) \
    A(cvAlert, 9) \
    A(cvAlert, 10) \
    A(cvAlert, 11) \
    A(cvAlert, 12) \
    A(cvAlert, 13) \
    A(cvAlert, 14) \
    A(cvAlert, 15) \
    A(cvAlert, 16) \
    A(cvAlert, 5) \
    A(cvAlert, 3) \
    A(cvAlert, 4) \
    A(cvAlert, 2) \
    A(cvAlert, 1) \
    A(cvAlert, 0) \
    X(FormCanvas, cvChart) \
    A(stYAxis, 0) \
    A(stXaxis, 0) \
    X(QGroupBox, GroupBox4) \
    X(QTextBrowser, HTMLViewer1) \
    X(FormCanvas, cvTDH) \
    X(QGroupBox, GroupBox8) \
    X(QTextEdit, efPumpDesc) \
    X(FormLabel, StaticText19) \
    X(QGroupBox, GroupBox3) \
    A(rbPressurized, 0) \
    A(rbPressurized, 1) \
    X(QGroupBox, GroupBox2) \
    A(rbProjectType, 0) \
    A(rbProjectType, 1) \
    A(rbProjectType, 2) \
    X(QGroupBox, GroupBox1) \
    X(QLineEdit, efProjectName1) \
    X(QLineEdit, efProjectName2) \
    X(FormLabel, stProjectName2) \
    X(FormLabel, stProjectName1) \
    X(QGroupBox, GroupBox5) \
    X(QPushButton, pbNew) \
    X(QPushButton, pbOpen) \
    X(QTreeWidget, lbRecents) \
    X(QPushButton, pbBrowse) \
    X(QGroupBox, GroupBox9) \
    X(QGroupBox, gbSizePump1) \
    X(FormLabel, stTDH1) \
    X(FormLabel, stTotalFlowRate1) \
    X(FormLabel, stGPMChart) \
    X(FormLabel, stTDHChart) \
    X(QGroupBox, GroupBox10) \
    X(QTreeWidget, lbCharts) \
    X(FormLabel, stManifoldLift2) \
    X(FormLabel, stResidualhead2) \
    X(QGroupBox, GroupBox11) \
    X(FormLabel, StaticText20) \
    X(FormLabel, StaticText21) \
    X(QPushButton, bbMarkSpecs1) \
    X(QPushButton, bbMarkSpecs11) \
    X(FormLabel, StaticText22) \
    X(QLineEdit, efFindPumpGPM) \
    X(QLineEdit, efFindPumpTDH) \
    X(QLineEdit, efFindPumpTDHPercent) \
    X(FormLabel, StaticText221) \
    X(QGroupBox, GroupBox12) \
    X(FormLabel, StaticText1) \
    X(FormLabel, StaticText2) \
    X(FormLabel, StaticText3) \
    X(FormLabel, StaticText4) \
    X(FormLabel, StaticText5) \
    X(FormCanvas, cvLegend) \
    X(FormLabel, StaticText23) \
    X(FormCanvas, Canvas2)
// clang-format on

namespace wMainForm {

// The tab panel, created first.
FormRow tabMainRow();
std::vector<FormRow> startTab();
std::vector<FormRow> parametersTab(); // inputs, results, messages and warning markers
std::vector<FormRow> chartTab();

// Every control in the order the window creates them (WMAIN_CONTROLS): keys
// as FormRow::key().
const std::vector<QString>& creationOrder();

// One control's place in a layout by system type. -1 keeps a value as it is.
struct Place {
    const char* name;
    int left = -1;
    int top = -1;
    int width = -1;
    int height = -1;
    bool visible = true;

    // A rectangle with this place's values put in.
    QRect applyTo(QRect r) const
    {
        if (left >= 0)
            r.moveLeft(left);
        if (top >= 0)
            r.moveTop(top);
        if (width >= 0)
            r.setWidth(width);
        if (height >= 0)
            r.setHeight(height);
        return r;
    }
};
// In the order they are applied: each group before its children.
const std::vector<Place>& parametersLayout(bool pressurized);

} // namespace wMainForm
