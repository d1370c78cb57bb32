// The Parameters tab laid out by system type.
#include "engine/core/errorreporting.h"
#include "ui/mainwindow/parameterstab.h"
#include "ui/mainwindow/wmain.h"

void wMain::Setup_Locations()
{
    ErrorReportingProperties::guarded(QStringLiteral("Setup_Locations"), [this](std::int64_t& spot) {
        spot = 0;
        m_root->setFixedHeight(719);
        tabMain->resize(tabMain->width(), 685);
        // Before layOut, spot is raised from the 0 used for the fixed sizes to 0 or 1 by system
        // type. A failure inside layOut then leaves a value that shows which system type was being
        // laid out.
        spot = PressurizedFlag ? 0 : 1;
        m_paramsTab->layOut();
    });
}
