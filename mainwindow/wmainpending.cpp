// Handlers whose behaviour comes with the subsystems they belong to. Each is
// bound already, guarded under its module text, and does nothing yet.
#include "mainwindow/wmain.h"

// Does nothing, so the record is not updated from this popup.
void wMain::pmDischSize_Change(const FormEventArgs&) {}
// Returning false lets every key through unfiltered, and Return and Tab do not move focus.
bool wMain::efTransLenPreV_KeyDown(const FormEventArgs&) { return false; }
// Typed text is not stored into the record.
void wMain::efTransLenPreV_TextChange(const FormEventArgs&) {}
void wMain::efTransLenPreV_LostFocus(const FormEventArgs&) {}
void wMain::pmTransPCPreV_Change(const FormEventArgs&) {}
void wMain::pmTransSizePreV_Change(const FormEventArgs&) {}
// The valve popup neither stores nor enables or disables the post-valve controls.
void wMain::pmValveModel_Change(const FormEventArgs&) {}
bool wMain::efTransLenPostV_KeyDown(const FormEventArgs&) { return false; }
void wMain::efTransLenPostV_TextChange(const FormEventArgs&) {}
void wMain::efTransLenPostV_LostFocus(const FormEventArgs&) {}
void wMain::pmTransPCPostV_Change(const FormEventArgs&) {}
void wMain::pmTransSizePostV_Change(const FormEventArgs&) {}
bool wMain::efManifoldLift_KeyDown(const FormEventArgs&) { return false; }
void wMain::efManifoldLift_TextChange(const FormEventArgs&) {}
void wMain::efManifoldLift_LostFocus(const FormEventArgs&) {}
bool wMain::efManifoldLength_KeyDown(const FormEventArgs&) { return false; }
void wMain::efManifoldLength_TextChange(const FormEventArgs&) {}
void wMain::efManifoldLength_LostFocus(const FormEventArgs&) {}
void wMain::pmManifoldPC_Change(const FormEventArgs&) {}
void wMain::pmManifoldSize_Change(const FormEventArgs&) {}
bool wMain::efLateralsPerCell_KeyDown(const FormEventArgs&) { return false; }
void wMain::efLateralsPerCell_TextChange(const FormEventArgs&) {}
void wMain::efLateralsPerCell_LostFocus(const FormEventArgs&) {}
bool wMain::efLateralLength_KeyDown(const FormEventArgs&) { return false; }
void wMain::efLateralLength_TextChange(const FormEventArgs&) {}
void wMain::efLateralLength_LostFocus(const FormEventArgs&) {}
void wMain::pmLateralPC_Change(const FormEventArgs&) {}
void wMain::pmLateralSize_Change(const FormEventArgs&) {}
// The orifice size takes any key and stores neither its text nor its quotient.
bool wMain::cboOrificeSize_KeyDown(const FormEventArgs&) { return false; }
void wMain::cboOrificeSize_Change(const FormEventArgs&) {}
void wMain::cboOrificeSize_LostFocus(const FormEventArgs&) {}
void wMain::cboOrificeSize_TextChanged(const FormEventArgs&) {}
bool wMain::cboOrificeSpacing_KeyDown(const FormEventArgs&) { return false; }
void wMain::cboOrificeSpacing_TextChanged(const FormEventArgs&) {}
void wMain::cboOrificeSpacing_LostFocus(const FormEventArgs&) {}
void wMain::cboOrificeSpacing_Change(const FormEventArgs&) {}
bool wMain::cboResidualHead_KeyDown(const FormEventArgs&) { return false; }
void wMain::cboResidualHead_TextChanged(const FormEventArgs&) {}
void wMain::cboResidualHead_LostFocus(const FormEventArgs&) {}
void wMain::cboResidualHead_Change(const FormEventArgs&) {}
bool wMain::efDesignFlowRate_KeyDown(const FormEventArgs&) { return false; }
void wMain::efDesignFlowRate_TextChange(const FormEventArgs&) {}
void wMain::efDesignFlowRate_LostFocus(const FormEventArgs&) {}
void wMain::pmFlowmeter_Change(const FormEventArgs&) {}
// The addon label's caption and stored text stay as they were.
void wMain::efAddonLbl_TextChange(const FormEventArgs&) {}
bool wMain::efAddonLbl_KeyDown(const FormEventArgs&) { return false; }
bool wMain::efAddon_KeyDown(const FormEventArgs&) { return false; }
void wMain::efAddon_TextChange(const FormEventArgs&) {}
void wMain::efAddon_LostFocus(const FormEventArgs&) {}

// Methods of other subsystems the shell calls. Until they come, each does
// nothing: no help tags or warning rows, no validation pass, no printing or export, no Preferences window.
void wMain::Setup_Help() {}
// Empty, so the stores and loads that call it after a change run no validation and show no
// warnings.
void wMain::Check_Parameters() {}
void wMain::Print_Main() {}
void wMain::printPumpCurves() {}
// The index argument is ignored and nothing is exported.
void wMain::Export_Chart(std::int64_t) {}
void wMain::Export_ChartAndValues(std::int64_t) {}
// Opens no window.
void wMain::showPreferences() {}
