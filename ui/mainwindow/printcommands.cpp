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

ReportInputs currentInputs(const wMain& window) { return reportInputs(window.projectSnapshot()); }

void Print_Main(const ReportInputs& inputs)
{
    guarded(QStringLiteral("Print_Main"), [&](std::int64_t&) {
        GraphPrint report(inputs);
        report.Run(true, nullptr);
    });
}

bool FilePageSetup()
{
    guarded(QStringLiteral("MH-FilePageSetup"),
            [](std::int64_t&) { checkedRef(Globals::myPrinter.get(), "printer").PageSetup(nullptr); });
    return false;
}

bool FilePrint(const ReportInputs& inputs)
{
    guarded(QStringLiteral("MH-FilePrint"), [&](std::int64_t&) { Print_Main(inputs); });
    return false;
}

bool FilePrintPumpCurve(const ReportInputs& inputs)
{
    guarded(QStringLiteral("MH-FilePrintPumpCurve"), [&](std::int64_t&) {
        CurvePrint report(inputs);
        report.Run(true, nullptr);
    });
    return false;
}

bool pumpCurveCommandEnabled(const QString& curveList) { return !PumpChart::curveListFields(curveList).isEmpty(); }

void bindPrintCommands(NamedMenuBar& bar, wMain& window)
{
    wMain* w = &window;
    bar.bind(QStringLiteral("FilePageSetup"), w, [] { return FilePageSetup(); });
    // The inputs are read inside the handler's own guard: a missing record is
    // reported under the item's module text.
    bar.bind(QStringLiteral("FilePrint"), w, [w] {
        if (w->refusedForInputErrors())
            return false;
        std::optional<ReportInputs> in = guarded(QStringLiteral("MH-FilePrint"), std::optional<ReportInputs>(),
                                                 [w](std::int64_t&) { return std::optional(currentInputs(*w)); });
        return in ? FilePrint(*in) : false;
    });
    bar.bind(QStringLiteral("FilePrintPumpCurve"), w, [w] {
        if (w->refusedForInputErrors())
            return false;
        std::optional<ReportInputs> in = guarded(QStringLiteral("MH-FilePrintPumpCurve"), std::optional<ReportInputs>(),
                                                 [w](std::int64_t&) { return std::optional(currentInputs(*w)); });
        return in ? FilePrintPumpCurve(*in) : false;
    });
    // Both pump-curve commands, print and export, follow the one rule.
    bar.setEnablingHook(w, [w](NamedMenuBar& b) {
        const bool enabled = pumpCurveCommandEnabled(w->CurveList);
        for (const char* name : {"FilePrintPumpCurve", "ExportPumpCurve"})
            if (QAction* item = b.item(QLatin1String(name)))
                item->setEnabled(enabled);
    });
    bar.updateEnabling();
}

} // namespace PrintCommands

void wMain::Print_Main()
{
    guarded(QStringLiteral("Print_Main"), [this](std::int64_t&) {
        if (refusedForInputErrors())
            return;
        GraphPrint report(PrintCommands::currentInputs(*this));
        report.Run(true, nullptr);
    });
}
