/*
 * Implements the File menu's print commands and binds them to the main window's menu bar. A bound
 * handler first lets the window refuse when the inputs have errors. It then reads the project
 * snapshot inside a guard that reports under the item's "MH-" name, and passes the snapshot to a
 * handler function. That function builds a GraphPrint or CurvePrint report and runs it with the
 * window as the dialogs' parent. An enabling hook applies the pump-curve rule to both the print
 * item and the export item at each menu update.
 */
#include "ui/mainwindow/printcommands.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/pumpchart/curvelist.h"
#include "ui/mainwindow/wmain.h"
#include "ui/printing/printer.h"
#include "ui/reports/curveprint.h"
#include "ui/reports/graphprint.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowstate.h"

#include <QAction>

using ErrorReportingProperties::guarded;

namespace PrintCommands {

ProjectSnapshot currentProject(const wMain& window)
{
    ProjectSnapshot project = window.projectSnapshot();
    // The result is discarded, so this is only a check: the snapshot is returned as taken, but a
    // null record throws here, inside the caller's guard.
    checkedRef(project.sys, "project record");
    return project;
}

void Print_Main(const ProjectSnapshot& project, QWidget* parent)
{
    guarded(QStringLiteral("Print_Main"), [&](std::int64_t&) {
        GraphPrint report(project);
        report.Run(true, parent);
    });
}

bool FilePageSetup(QWidget* parent)
{
    guarded(QStringLiteral("MH-FilePageSetup"),
            [parent](std::int64_t&) { checkedRef(Globals::myPrinter.get(), "printer").PageSetup(parent); });
    // The result is false whether or not the dialog succeeded; any failure has already been
    // reported inside the guard.
    return false;
}

bool FilePrint(const ProjectSnapshot& project, QWidget* parent)
{
    guarded(QStringLiteral("MH-FilePrint"), [&](std::int64_t&) { Print_Main(project, parent); });
    return false;
}

bool FilePrintPumpCurve(const ProjectSnapshot& project, QWidget* parent)
{
    guarded(QStringLiteral("MH-FilePrintPumpCurve"), [&](std::int64_t&) {
        CurvePrint report(project);
        report.Run(true, parent);
    });
    return false;
}

// Enabled only when curveListFields finds at least one field in the window's curve list.
bool pumpCurveCommandEnabled(const QString& curveList) { return !PumpChart::curveListFields(curveList).isEmpty(); }

void bindPrintCommands(NamedMenuBar& bar, wMain& window)
{
    wMain* w = &window;
    bar.bind(QStringLiteral("FilePageSetup"), w, [w] { return FilePageSetup(w); });
    // The project is read inside the handler's own guard: a missing record is
    // reported under the item's module text.
    bar.bind(QStringLiteral("FilePrint"), w, [w] {
        if (w->refusedForInputErrors())
            return false;
        // The empty optional is the guard's result when reading the project throws, so the handler
        // then returns false without printing.
        std::optional<ProjectSnapshot> in = guarded(QStringLiteral("MH-FilePrint"), std::optional<ProjectSnapshot>(),
                                                    [w](std::int64_t&) { return std::optional(currentProject(*w)); });
        return in ? FilePrint(*in, w) : false;
    });
    bar.bind(QStringLiteral("FilePrintPumpCurve"), w, [w] {
        if (w->refusedForInputErrors())
            return false;
        std::optional<ProjectSnapshot> in =
            guarded(QStringLiteral("MH-FilePrintPumpCurve"), std::optional<ProjectSnapshot>(),
                    [w](std::int64_t&) { return std::optional(currentProject(*w)); });
        return in ? FilePrintPumpCurve(*in, w) : false;
    });
    // Both pump-curve commands, print and export, follow the one rule.
    bar.setEnablingHook(w, [w](NamedMenuBar& b) {
        const bool enabled = pumpCurveCommandEnabled(w->CurveList);
        for (const char* name : {"FilePrintPumpCurve", "ExportPumpCurve"})
            if (QAction* item = b.item(QLatin1String(name)))
                item->setEnabled(enabled);
    });
    // Runs the hook once now, so the two pump-curve items start in the right state before the
    // first menu update.
    bar.updateEnabling();
}

} // namespace PrintCommands

// Unlike the handler path, both the input-error refusal and the snapshot read run inside the one
// "Print_Main" guard, so a missing record is reported under that name.
void wMain::Print_Main()
{
    guarded(QStringLiteral("Print_Main"), [this](std::int64_t&) {
        if (refusedForInputErrors())
            return;
        GraphPrint report(PrintCommands::currentProject(*this));
        report.Run(true, this);
    });
}
