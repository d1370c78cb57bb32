// The unit sets of the Pressurized and Non-Pressurized tabs: each tab shows
// and edits the US or the metric set on its own, with that set's fixed lists
// and unit captions. A switch converts nothing; it only shows the other set.
#include "ui/prefswindow/preferences.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "ui/form/formpopup.h"
#include "ui/prefswindow/setupscope.h"

namespace {

// A Preferences combo box reached by member pointer, its name for the null check, and the US and
// metric items installList puts in it.
struct FixedList {
    QComboBox* Preferences::*box;
    const char* name;
    QStringList us;
    QStringList metric;
};

// A label reached by member pointer, its name for the null check, and its US and metric captions.
struct UnitCaption {
    FormLabel* Preferences::*label;
    const char* name;
    const char* us;
    const char* metric;
};

// Shared by the pressurized and non-pressurized discharge popups; both lists hold five items
// matched by position, so "1.25" and "32" stand at the same index.
const QStringList& dischargeSizes(bool metric)
{
    static const QStringList us{"1.00", "1.0FC", "1.25", "1.50", "2.00"};
    static const QStringList mm{"25", "25FC", "32", "40", "50"};
    return metric ? mm : us;
}

// The same number of items in both lists: a position stays valid.
const std::vector<FixedList>& pressurizedLists()
{
    // clang-format off
    static const std::vector<FixedList> lists{
        {&Preferences::pmPDischSize, "pmPDischSize", dischargeSizes(false), dischargeSizes(true)},
        {&Preferences::cboPResidualHead, "cboPResidualHead", {"1", "2", "3", "4", "5"},
         {"0.30", "0.60", "0.90", "1.20", "1.50"}},
        {&Preferences::cboPOrificeSize, "cboPOrificeSize", {"1/16", "3/32", "1/8", "5/32", "3/16", "7/32", "1/4"},
         {"1.60", "2.40", "3.20", "4.00", "4.80", "5.60", "6.40"}},
        {&Preferences::cboPOrificeSpacing, "cboPOrificeSpacing", {"1", "1.5", "2", "2.5", "3", "3.5", "4", "4.5", "5"},
         {"0.30", "0.45", "0.60", "0.75", "0.90", "1.05", "1.20", "1.35", "1.50"}},
    };
    // clang-format on
    return lists;
}

// Each pressurized label whose caption carries a unit; setCaptions picks the US or metric text for
// each.
const std::vector<UnitCaption>& pressurizedCaptions()
{
    // clang-format off
    static const std::vector<UnitCaption> captions{
        {&Preferences::stPDischSize, "stPDischSize", "Discharge Assembly Size (inches)", "Discharge Assembly Size (mm)"},
        {&Preferences::stPTransLenPreV, "stPTransLenPreV", "Transport Length Before Valve (feet)", "Transport Length Before Valve (m)"},
        {&Preferences::stPTransSizePreV, "stPTransSizePreV", "Transport Line Size (inches)", "Transport Line Size (mm)"},
        {&Preferences::stPTransLenPostV, "stPTransLenPostV", "Transport Length After Valve (feet)", "Transport Length After Valve (m)"},
        {&Preferences::stPTransSizePostV, "stPTransSizePostV", "Transport Line Size (inches)", "Transport Line Size (mm)"},
        {&Preferences::stPManifoldLift, "stPManifoldLift", "Lift to Manifold (feet)", "Lift to Manifold (m)"},
        {&Preferences::stPManifoldLength, "stPManifoldLength", "Manifold Length (feet)", "Manifold Length (m)"},
        {&Preferences::stPManifoldSize, "stPManifoldSize", "Manifold Line Size (inches)", "Manifold Line Size (mm)"},
        {&Preferences::stPLateralLength, "stPLateralLength", "Lateral Length (feet)", "Lateral Length (m)"},
        {&Preferences::stPLateralSize, "stPLateralSize", "Lateral Line Size (inches)", "Lateral Line Size (mm)"},
        {&Preferences::stPOrificeSize, "stPOrificeSize", "Orifice Size (inches)", "Orifice Size (mm)"},
        {&Preferences::stPResidualHead, "stPResidualHead", "Residual Head at Last Orifice (feet)", "Residual Head at Last Orifice (m)"},
        {&Preferences::stPOrificeSpacing, "stPOrificeSpacing", "Orifice Spacing (feet)", "Orifice Spacing (m)"},
        {&Preferences::stPFlowmeter, "stPFlowmeter", "Flow Meter (inches)", "Flow Meter (mm)"},
        {&Preferences::stPAddon, "stPAddon", "'Add-on' Friction Losses (feet)", "'Add-on' Friction Losses (m)"},
    };
    // clang-format on
    return captions;
}

// The non-pressurized labels with a unit in their caption, switched the same way.
const std::vector<UnitCaption>& nonPressurizedCaptions()
{
    // clang-format off
    static const std::vector<UnitCaption> captions{
        {&Preferences::stNPDischSize, "stNPDischSize", "Discharge Assembly Size (inches)", "Discharge Assembly Size (mm)"},
        {&Preferences::stNPTransLenPreV, "stNPTransLenPreV", "Transport Length Before Valve (feet)", "Transport Length Before Valve (m)"},
        {&Preferences::stNPTransSizePreV, "stNPTransSizePreV", "Transport Line Size (inches)", "Transport Line Size (mm)"},
        {&Preferences::stNPTransLenPostv, "stNPTransLenPostv", "Transport Length After Valve (feet)", "Transport Length After Valve (m)"},
        {&Preferences::stNPTransSizePostV, "stNPTransSizePostV", "Transport Line Size (inches)", "Transport Line Size (mm)"},
        {&Preferences::stNPFlowmeter, "stNPFlowmeter", "Flow Meter (inches)", "Flow Meter (mm)"},
        {&Preferences::stNPDesignFlowRate, "stNPDesignFlowRate", "Design Flow Rate (gpm)", "Design Flow Rate (L/s)"},
        {&Preferences::stNPManifoldLift, "stNPManifoldLift", "Lift to Discharge (feet)", "Lift to Discharge (m)"},
        {&Preferences::stNPAddon, "stNPAddon", "'Add-on' Friction Losses (feet)", "'Add-on' Friction Losses (m)"},
    };
    // clang-format on
    return captions;
}

// The new list at the position chosen before; nothing looked up or converted.
void installList(QComboBox* box, const char* name, const QStringList& items)
{
    ComboPopup popup(&checkedRef(box, name));
    // The index is read before removeAllRows clears the box; for example "1/8" at index 2 of the
    // orifice list comes back as "3.20" at index 2.
    const int chosen = box->currentIndex();
    popup.removeAllRows();
    popup.addRows(items);
    popup.selectFromCode(chosen);
}

void setCaptions(Preferences& window, const std::vector<UnitCaption>& captions, bool metric)
{
    // A null label fails its check under that label's own name.
    for (const UnitCaption& c : captions)
        checkedRef(window.*c.label, c.name).setText(QString::fromUtf8(metric ? c.metric : c.us));
}

} // namespace

void Preferences::rbPUSMetric_Action(const FormEventArgs& e)
{
    // The radio's place in its control array picks the set, 0 for US and any other for metric;
    // clicks before LoadFlag is set are ignored.
    const qint64 index = ControlArray<RadioMember>::indexOf(e.control);
    if (!LoadFlag)
        return;
    Switch_USM_Pressurized(index);
}

void Preferences::rbNPUSMetric_Action(const FormEventArgs& e)
{
    // The same rule holds for the Non-Pressurized tab's radios.
    const qint64 index = ControlArray<RadioMember>::indexOf(e.control);
    if (!LoadFlag)
        return;
    Switch_USM_NonPressurized(index);
}

void Preferences::Switch_USM_Pressurized(std::int64_t value)
{
    const bool metric = value != 0;
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-Switch-USM_Pressurized"), [&](std::int64_t& spot) {
        // The scope object lives until the switch ends, so every refill below and Prefs_Load run
        // inside it.
        const SetupScope setup(*this);
        // The flag indexes the working copy: only 0 or 1 may stand in it.
        P_US_MetricFlag = metric ? 1 : 0;
        // The spot marks differ by unit and by stage: 1 or 2 while the lists are installed, 3 or 4
        // for the captions and what follows.
        spot = metric ? 2 : 1;
        for (const FixedList& list : pressurizedLists())
            installList(this->*list.box, list.name, metric ? list.metric : list.us);
        spot = metric ? 4 : 3;
        setCaptions(*this, pressurizedCaptions(), metric);
        // PopulatePipeMenus and Prefs_Load run only after the flag, the fixed lists and the
        // captions are in place.
        PopulatePipeMenus();
        Prefs_Load();
    });
}

void Preferences::Switch_USM_NonPressurized(std::int64_t value)
{
    const bool metric = value != 0;
    ErrorReportingProperties::guarded(QStringLiteral("Prefs-Switch_USM-NonPressurized"), [&](std::int64_t& spot) {
        const SetupScope setup(*this);
        // As on the pressurized tab, only 0 or 1 is stored, since the flag indexes the working
        // copy.
        NP_US_MetricFlag = metric ? 1 : 0;
        // Here the marks are 0 or 1 for the discharge list and 2 for the captions.
        spot = metric ? 1 : 0;
        // The discharge size is the only fixed list on this tab.
        installList(pmNPDischSize, "pmNPDischSize", dischargeSizes(metric));
        spot = 2;
        setCaptions(*this, nonPressurizedCaptions(), metric);
        PopulatePipeMenus();
        Prefs_Load();
    });
}
