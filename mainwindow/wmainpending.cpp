// Handlers whose behaviour comes with the subsystems they belong to. Each is
// bound already, guarded under its module text, and does nothing yet.
#include "mainwindow/wmain.h"

void wMain::HTMLViewer1_Open(const FormEventArgs&) {}
bool wMain::HTMLViewer1_CancelLoad(const FormEventArgs&) { return false; }
void wMain::rbPressurized_Action(const FormEventArgs&) {}
void wMain::rbProjectType_Action(const FormEventArgs&) {}
void wMain::efProjectName1_LostFocus(const FormEventArgs&) {}
void wMain::efProjectName1_TextChange(const FormEventArgs&) {}
void wMain::efProjectName2_LostFocus(const FormEventArgs&) {}
void wMain::efProjectName2_TextChange(const FormEventArgs&) {}
void wMain::pbNew_Action(const FormEventArgs&) {}
void wMain::pbOpen_Action(const FormEventArgs&) {}
void wMain::lbRecents_Open(const FormEventArgs&) {}
void wMain::lbRecents_Change(const FormEventArgs&) {}
bool wMain::lbRecents_KeyDown(const FormEventArgs&) { return false; }
void wMain::lbRecents_DoubleClick(const FormEventArgs&) {}
void wMain::pbBrowse_Action(const FormEventArgs&) {}
bool wMain::Canvas2_MouseDown(const FormEventArgs&) { return false; }
void wMain::Timer1_Action() {}
