// Showing the working copy in the controls, the unit-set buttons at the
// opening, the pipe-class popups, and the General tab's handlers.
#include "ui/prefswindow/preferences.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "ui/form/formpopup.h"
#include "ui/prefswindow/setupscope.h"

#include <vector>

namespace {

// The member named by the leading number of the stored text; a number that
// names no member selects member 0 and leaves the stored text as it is.
void selectMember(const ControlArray<RadioMember>& set, const QString& stored)
{
    RadioMember* member = set.lookup(Num::truncToInt64(Num::parse(stored)));
    if (!member)
        member = &set.at(0);
    member->setChecked(true);
}

PrefType& setOf(const PrefSets& sets, std::int64_t index)
{
    return checkedRef(checkedAt(sets, index).get(), "default set");
}

} // namespace

void Preferences::Prefs_Load()
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-Pref_Load"), [this](std::int64_t& spot) {
        const SetupScope setup(*this);
        PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
        const PrefType& us = setOf(PrefsTemp, 0);
        catalogue.LoadUserClasses(us.PipeType, Units::US, false);
        catalogue.LoadUserClasses(setOf(PrefsTemp, 1).PipeType, Units::Metric, false);
        PopulatePipeMenus();

        spot = 1;
        cbUpdate->setChecked(us.Update == QLatin1String("1"));
        cbMetricFlag->setChecked(us.MetricFlag == QLatin1String("1"));
        selectMember(rbPressurized, us.PressurizedFlag);
        selectMember(rbProjectType, us.ProjectType);

        spot = 2;
        showValues(true);

        spot = 3;
        showValues(false);

        spot = 4;
        PopulatePipeTypes();
        catalogue.LoadUserCoeff(us.PipeCoeff_Names, us.PipeCoeff_Values);
        PopulatePipeCoeff();
    });
}

void Preferences::SetMetricButtons()
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-SetMetricButtons"), [this](std::int64_t&) {
        for (const ControlArray<RadioMember>* set : {&rbPUSMetric, &rbNPUSMetric, &rbUSMetricPipe})
            set->at(checkedRef(cbMetricFlag, "metric check box").isChecked() ? 1 : 0).setChecked(true);
    });
}

void Preferences::PopulatePipeMenus()
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-PopulatePipeMenus"), [this](std::int64_t&) {
        const PipeClassType& catalogue = checkedRef(TempPipeData.get(), "pipe catalogue");
        const std::pair<QComboBox*, const std::int64_t*> popups[] = {
            {pmPTransPCPreV, &P_US_MetricFlag},   {pmPTransPCPostV, &P_US_MetricFlag},
            {pmPManifoldPC, &P_US_MetricFlag},    {pmPLateralPC, &P_US_MetricFlag},
            {pmNPTransPCPreV, &NP_US_MetricFlag}, {pmNPTransPCPostV, &NP_US_MetricFlag},
        };
        // Filled silently with no row chosen: a refill never stores a class.
        for (const auto& [box, flag] : popups) {
            ComboPopup popup(box);
            catalogue.SetPCMenu(&popup, unitsFromFlag(*flag));
        }
    });
}

// ---- General tab: each stores its choice into the US set, nothing else.

void Preferences::cbUpdate_Action(const FormEventArgs&)
{
    setOf(PrefsTemp, 0).Update = cbUpdate->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void Preferences::cbMetricFlag_Action(const FormEventArgs&)
{
    if (!LoadFlag)
        return;
    setOf(PrefsTemp, 0).MetricFlag = cbMetricFlag->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
}

void Preferences::rbProjectType_Action(const FormEventArgs& e)
{
    const qint64 index = ControlArray<RadioMember>::indexOf(e.control);
    if (!LoadFlag)
        return;
    setOf(PrefsTemp, 0).ProjectType = Num::text(static_cast<std::int64_t>(index));
}

void Preferences::rbPressurized_Action(const FormEventArgs& e)
{
    const qint64 index = ControlArray<RadioMember>::indexOf(e.control);
    if (!LoadFlag)
        return;
    setOf(PrefsTemp, 0).PressurizedFlag = Num::text(static_cast<std::int64_t>(index));
}
