// Showing the working copy in the controls, the help tags, the unit-set
// buttons at the opening, the pipe-class popups, and the General tab's
// handlers.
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

void Preferences::SetHelpTags()
{
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-SetHelpTags"), [this](std::int64_t&) {
        const QString usButton =
            QStringLiteral("Selecting this radio button will display the defaults for US units (feet/gallons).");
        const QString metricButton =
            QStringLiteral("Selecting this radio button will display the defaults for Metric units (meters/Liters).");
        const QString current = QStringLiteral(
            "This is the currently selected pipe coefficient.  This value will be used in all pipe head loss calculations.");
        // clang-format off
        const std::pair<QWidget*, QString> tags[] = {
            {pbDefaults, QStringLiteral("This button will restore the default selections to current tab.  "
                                        "This will not delete any user entered pipe types, sizes, or coefficients.")},
            {pbCancel, QStringLiteral("This button will close the Preferences window without saving any changes that were made.")},
            {pbOK, QStringLiteral("This button will close the Preferences window and save all changes.")},
            {cbUpdate, QStringLiteral("If you check this box, Tarvosel will automatically check to see if there are any updates.  "
                                      "An Internet connection is required for this to work.")},
            {cbMetricFlag, QStringLiteral("Checking this box change all parameters, calculations and charts to use metric units.")},
            {rbPressurized.lookup(0), QStringLiteral("You may select whether Tarvosel comes up in pressurized or non-pressurized format.")},
            {rbProjectType.lookup(0), QStringLiteral("Select which project type will be the default.")},
            {rbPUSMetric.lookup(0), usButton},
            {rbPUSMetric.lookup(1), metricButton},
            {rbNPUSMetric.lookup(0), usButton},
            {rbNPUSMetric.lookup(1), metricButton},
            {lbPipeType, QStringLiteral("This box displays user-entered pipe types/classes.")},
            {bbPipeTypeAdd, QStringLiteral("Clicking this button will add a new pipe type/class to the above list.")},
            {bbPipeTypeDel, QStringLiteral("Clicking this button will delete the selected pipe type/class from the above list.")},
            {lbPipeSize, QStringLiteral("This box displays user-entered pipe sizes for the selected pipe type/class from the list on the left.")},
            {bbPipeSizeAdd, QStringLiteral("Clicking this button will add a new pipe size to the above list.")},
            {bbPipeSizeDel, QStringLiteral("Clicking this button will delete the selected pipe size from the above list.")},
            {lbPipeCoeff, QStringLiteral("This box displays and allows selecting various pipe coefficients.")},
            {bbPipeCoeffAdd, QStringLiteral("Clicking this button will add a new pipe coefficient to the above list.")},
            {bbPipeCoeffDel, QStringLiteral("Clicking this button will delete the selected pipe coefficient from the above list.")},
            {stCurrentCoeff, current},
            {stCurrentCoefflbl, current},
            {rbUSMetricPipe.lookup(0), QStringLiteral("Selecting this radio button will display the pipe types and sizes for US units (feet/gallons).")},
            {rbUSMetricPipe.lookup(1), QStringLiteral("Selecting this radio button will display the pipe types and sizes for Metric units (meters/Liters).")},
        };
        // clang-format on
        for (const auto& [control, tag] : tags)
            checkedRef(control, "control").setToolTip(tag);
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
