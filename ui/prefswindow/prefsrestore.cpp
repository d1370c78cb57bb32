// Restore Defaults: factory values back into the working copy for the tab
// in front, then every control shows the working copy again.
#include "ui/prefswindow/preferences.h"

#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"

void Preferences::SetDefaults(std::int64_t tab)
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-SetDefaults"), [this, tab](std::int64_t&) {
        switch (tab) {
        case 0: Globals::Setup_PrefDefaults(PrefsTemp, 0, -1); break;
        case 1:
        case 2: {
            const bool metric = (tab == 1 ? P_US_MetricFlag : NP_US_MetricFlag) != 0;
            // Return, Return must never throw the window's edits away.
            const int answer =
                Globals::DisplayMessageWithin(this,
                                              metric ? QStringLiteral("Restore defaults for Metric values, or both?")
                                                     : QStringLiteral("Restore defaults for US values, or both?"),
                                              QStringLiteral("This will restore the default values."),
                                              metric ? QStringLiteral("Metric") : QStringLiteral("US"),
                                              QStringLiteral("Cancel"), QStringLiteral("Both"), 0, true);
            if (answer == 1)
                Globals::Setup_PrefDefaults(PrefsTemp, tab, metric ? 1 : 0);
            else if (answer == 2)
                Globals::Setup_PrefDefaults(PrefsTemp, tab, -1);
            break;
        }
        case 3:
            // Set here, not left to the list: selecting row 0 raises nothing
            // when it is already selected.
            Globals::Setup_PrefDefaults(PrefsTemp, 3, -1);
            checkedRef(lbPipeCoeff, "coefficient list").setListIndex(0);
            break;
        case -1:
            Globals::Setup_PrefDefaults(PrefsTemp, -1, -1);
            if (checkedRef(lbPipeCoeff, "coefficient list").rowCount() > 0)
                lbPipeCoeff->setListIndex(0);
            break;
        default: break;
        }
    });
}

void Preferences::pbDefaults_Action(const FormEventArgs&)
{
    SetDefaults(checkedRef(TabPanel1, "tab panel").value());
    Prefs_Load();
}
