// The main window's export commands: the pictures are drawn in the drawing
// layer from the window's project and chosen pumps, then saved where the user
// chooses through the picture-save dialog.
#include "draw/export/valuespicture.h"
#include "draw/surface/pictures.h"
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/project/savename.h"
#include "ui/mainwindow/wmain.h"
#include "ui/shell/menubars.h"
#include "ui/shell/windowservices.h"
#include "ui/shell/windowstate.h"

#include <QFileInfo>

using ErrorReportingProperties::guarded;

namespace {

// Asks where to save the picture and writes it there. A cancel writes nothing
// and says nothing; a failed write names the section and the writer's reason,
// and leaves any old file as it was.
void savePicture(const QImage& picture, const QString& section, QWidget* parent)
{
    PictureSaveRequest request;
    request.title = QStringLiteral("Export");
    request.suggestedName = QFileInfo(Globals::OpenSaveFileName).completeBaseName();
    request.folder = Project::saveDialogFolder(Globals::OpenSaveFileName, Globals::OpenSaveFilePath);
    request.parent = parent;
    const std::optional<PictureSaveChoice> choice = WindowServices::instance().savePictureDialog(request);
    if (!choice || choice->path.isEmpty())
        return;
    const ChartExport::PictureFile file = ChartExport::pictureFile(choice->path, choice->format);
    // The dialog asks no question: only here is the file written known.
    if (!Project::mayReplace(file.path))
        return;
    QString error;
    if (!ChartExport::writePicture(picture, file.path, file.format, error))
        Globals::DisplayMessage(QStringLiteral("An error occurred in section ") + section, error, QStringLiteral("OK"),
                                {}, {}, 2);
}

} // namespace

void wMain::Export_Chart(std::int64_t flag)
{
    guarded(QStringLiteral("Export_Chart"), [&](std::int64_t&) {
        if (refusedForInputErrors())
            return;
        const std::shared_ptr<QImage> picture = ChartExport::chartPicture(projectSnapshot(), flag);
        savePicture(*picture, QStringLiteral("Export_Chart"), this);
    });
}

void wMain::Export_ChartAndValues(std::int64_t flag)
{
    guarded(QStringLiteral("Export_ChartAndValues"), [&](std::int64_t&) {
        if (refusedForInputErrors())
            return;
        const std::shared_ptr<QImage> picture = ChartExport::valuesPicture(projectSnapshot(), flag, QuenmarLogo_01());
        savePicture(*picture, QStringLiteral("Export_ChartAndValues"), this);
    });
}

void wMain::Export_AddMenuHandlers()
{
    MB_Main* bar = MB_Main::instance();
    bar->bind(QStringLiteral("ExportChart"), this, [this] {
        Export_Chart(0);
        return false;
    });
    bar->bind(QStringLiteral("ExportPumpCurve"), this, [this] {
        Export_Chart(1);
        return false;
    });
    bar->bind(QStringLiteral("ExportChartValues"), this, [this] {
        Export_ChartAndValues(0);
        return false;
    });
    bar->updateEnabling();
}
