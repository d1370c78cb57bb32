#pragma once
// The File menu's print commands: Page Setup, Print Chart and Print Pump
// Curve. Each prints from the project snapshot it is given, so the main
// window (or a test) decides where it comes from.

#include "engine/core/projectsnapshot.h"

#include <QString>

class NamedMenuBar;
class QWidget;
class wMain;

namespace PrintCommands {

// The window's project snapshot as it stands now; throws when there is no
// project record.
ProjectSnapshot currentProject(const wMain& window);

// Print Chart: the pump-selection report through the print dialog; nothing
// is printed, and nothing said, when the dialog is cancelled. Failures are
// reported under "Print_Main". The dialogs belong to `parent`, the main
// window where there is one: a parentless dialog's own questions can hang
// under a window manager.
void Print_Main(const ProjectSnapshot& project, QWidget* parent = nullptr);

// The menu handlers, each reporting under "MH-" and its item name; all
// return False, as after a failure.
bool FilePageSetup(QWidget* parent = nullptr);
bool FilePrint(const ProjectSnapshot& project, QWidget* parent = nullptr);
bool FilePrintPumpCurve(const ProjectSnapshot& project, QWidget* parent = nullptr);

// Print Pump Curve is offered only while a pump is chosen.
bool pumpCurveCommandEnabled(const QString& curveList);

// Binds the three items of the bar to the window's state, and enables
// Print Pump Curve (and the picture export's Pump Curve) by its rule at
// every menu update.
void bindPrintCommands(NamedMenuBar& bar, wMain& window);

} // namespace PrintCommands
