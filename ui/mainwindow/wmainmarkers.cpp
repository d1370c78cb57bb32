// The warning table of the window: the Parameters tab clears, shows and
// paints the markers.
#include "ui/mainwindow/parameterstab.h"
#include "ui/mainwindow/wmain.h"

void wMain::markRows(const std::array<int, Hydraulics::WarningRowCount>& state) { m_paramsTab->markRows(state); }

void wMain::Warning_Clear() { m_paramsTab->Warning_Clear(); }

void wMain::Warning_Show() { m_paramsTab->Warning_Show(); }

void wMain::cvAlert_Paint(const FormEventArgs& e) { m_paramsTab->cvAlert_Paint(e); }
