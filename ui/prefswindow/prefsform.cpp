/*
 * Describes the Preferences window as data: rows() lists each control with its kind, parent group
 * or tab page, geometry, text or items, font, tab order and help, and the helpers in the anonymous
 * namespace build the kinds of row that repeat. creationOrder() keeps the keys of those rows once,
 * in the same order, and listSettings and initiallyOn give the three list boxes' column setup and
 * the radio members checked at start. bindings() joins a hand-written table of control events with
 * the events each value field's kind gets from PrefsValues, naming each handler control_event.
 * formEventFor and listEventFor turn such an event name into the form or list event enum, and
 * answer false for a name they do not hold.
 */
#include "ui/prefswindow/prefsform.h"

#include "engine/core/errors.h"
#include "ui/prefswindow/prefsvalues.h"

#include <QHash>

namespace PrefsForm {

namespace {

using K = ControlKind;

// Each item list is one string with its items separated by carriage returns, the same separator
// the TabPanel1 row uses for its four page names. These 15 line sizes feed every line size popup
// on the two parameter tabs, the manifold size popup included.
const char* const kLineSizes =
    "0.50\r0.75\r1.00\r1.25\r1.50\r2.00\r2.50\r3.00\r3.50\r4.00\r5.00\r6.00\r8.00\r10.0\r12.0";
// Six pipe classes, shared by every pipe class popup of both parameter tabs.
const char* const kPipeClasses = "40\r80\r125\r160\r200\r315";
// This list and kFlowmeters both start with "None", and popup() selects item 0, so the valve model
// and flow meter popups are built showing "None".
const char* const kValveModels = "None\rVA-2\rVA-3\rVA-4\rVB-5\rVB-6\rVD-2\rVD-3\rVD-4\rVE-5\rVE-6";
const char* const kFlowmeters = "None\r0.625\r0.75\r1.0\r1.5\r2.0";
const char* const kDischSizes = "1.00\r1.25\r1.50\r2.00";
// The group boxes round the unit-set radios on both parameter tabs share this tip, as the US and
// Metric radios of both tabs share kUSTip and kMetricTip.
const char* const kUnitSetTip =
    "You may set defaults for both Metric and US Units.  Click the radio button to switch between Metric and US Units.";
const char* const kUSTip = "Selecting this radio button will display the defaults for US units (feet/gallons).";
const char* const kMetricTip =
    "Selecting this radio button will display the defaults for Metric units (meters/Liters).";
// Both the "Current Coefficient:" caption and the label that shows the coefficient carry this tip.
const char* const kCurrentCoeffTip =
    "This is the currently selected pipe coefficient.  This value will be used in all pipe head loss calculations.";

// Labels on the two parameter tabs: right-aligned and wrapping; the
// unit-set captions left-aligned on one line.
// clang-format off
FormRow label(const char* name, const char* parent, int l, int t, int w, int h, const char* text, int tab)
{
    // aligned(2) is the right alignment named above, so a caption at x 54 with width 200 ends at
    // 254, just left of a field at 260, and one at 350 ends at 550, left of a field at 556.
    return FormRow(name, K::Label).in(parent).at(l, t, w, h).text(text).tab(tab).aligned(2);
}
// An editable text field holding its initial text: "0.00" for most numeric fields, "0" for the
// laterals-per-cell count, a caption for the add-on label fields.
FormRow field(const char* name, const char* parent, int l, int t, int w, int h, const char* text, int tab)
{
    return FormRow(name, K::TextField).in(parent).at(l, t, w, h).text(text).tab(tab).editable().aligned(1);
}
// A popup with its items and item 0 selected; unlike the other helpers it sets no text and no
// alignment.
FormRow popup(const char* name, const char* parent, int l, int t, int w, int h, const char* items, int tab)
{
    return FormRow(name, K::PopupMenu).in(parent).at(l, t, w, h).list(items).selected(0).tab(tab);
}
// A combo box takes both its items and a shown text; in rows() each combo's shown text is its
// first item, as "1/16" for the orifice sizes, so the shown text and the selected item 0 agree.
FormRow combo(const char* name, const char* parent, int l, int t, int w, int h, const char* items, const char* shown, int tab)
{
    return FormRow(name, K::ComboBox).in(parent).at(l, t, w, h).list(items).selected(0).text(shown).tab(tab).aligned(1);
}
// Members of one radio set share a name and differ by member number, which Binding::key and
// initiallyOn write as name(member), such as rbProjectType(0). Every radio gets the SmallSystem
// font.
FormRow radio(const char* set, int member, const char* parent, int l, int t, int w, int h, const char* text, int tab)
{
    return FormRow(set, K::RadioButton).member(member).in(parent).at(l, t, w, h).text(text).tab(tab).inFont("SmallSystem");
}
// The small + and - buttons of the Pipes tab, page 4 of TabPanel1: each 22 by 20, bold 12-point
// System, tab 40. In rows() only bbPipeCoeffAdd and bbPipeTypeAdd start enabled; both delete
// buttons and bbPipeSizeAdd start disabled.
FormRow bevel(const char* name, int l, int t, const char* text, bool enabled)
{
    return FormRow(name, K::BevelButton).on("TabPanel1", 4).at(l, t, 22, 20).text(text).inFont("System", 12).boldAs(true)
        .enabledAs(enabled).tab(40);
}
// Captions on the Pipes tab, left-aligned and all at tab 50; bold and wrapping are chosen per
// caption, so the headings stay on one line and the two help texts wrap.
FormRow pipesLabel(const char* name, int l, int t, int w, int h, const char* text, bool bold, bool wraps)
{
    return FormRow(name, K::Label).on("TabPanel1", 4).at(l, t, w, h).text(text).boldAs(bold).aligned(0).lines(wraps).tab(50);
}
// clang-format on

} // namespace

// on("TabPanel1", n) picks a tab page counted from 1 in the order of the panel's list: 1 General,
// 2 Pressurized, 3 Non-Pressurized, 4 Pipes, while in() names a parent group box. Coordinates stay
// in the window's frame even inside a group: cbUpdate at (56, 257) lies within GroupBox1 at (43,
// 236), 615 by 47. Tab numbers repeat across parents, as GroupBox1 and cbUpdate both use 0. The
// three push buttons have no parent and sit below the panel.
std::vector<FormRow> rows()
{
    // The window creates its controls in this order, which is also the order
    // their overlaps stack in; a container comes before what it holds.
    // clang-format off
    return {
        FormRow("TabPanel1", K::TabPanel).at(19, 14, 662, 430).list("General\rPressurized\rNon-Pressurized\rPipes").selected(0).tab(7),
        FormRow("GroupBox1", K::GroupBox).on("TabPanel1", 1).at(43, 236, 615, 47).text("Update Checking").inFont("SmallSystem").boldAs(true).tab(0),
        FormRow("cbUpdate", K::CheckBox).in("GroupBox1").at(56, 257, 291, 20).text("Automatically check for updates on start").inFont("System", 10).tab(0)
            .help("If you check this box, Tarvosel will automatically check to see if there are any updates.  "
                  "An Internet connection is required for this to work."),
        FormRow("fraParameters", K::GroupBox).on("TabPanel1", 2).at(43, 59, 615, 328).text("Default Input Parameters").boldAs(true).tab(0),
        field("efPManifoldLength", "fraParameters", 260, 304, 60, 19, "0.00", 0),
        field("efPManifoldLift", "fraParameters", 556, 88, 60, 19, "0.00", 1),
        field("efPAddon", "fraParameters", 556, 331, 60, 19, "0.00", 3),
        popup("pmPLateralSize", "fraParameters", 556, 196, 60, 21, kLineSizes, 4),
        popup("pmPFlowmeter", "fraParameters", 556, 304, 60, 21, kFlowmeters, 5),
        popup("pmPTransSizePreV", "fraParameters", 260, 169, 60, 21, kLineSizes, 7),
        popup("pmPManifoldPC", "fraParameters", 260, 331, 60, 21, kPipeClasses, 8),
        popup("pmPValveModel", "fraParameters", 260, 196, 60, 21, kValveModels, 9),
        popup("pmPLateralPC", "fraParameters", 556, 169, 60, 21, kPipeClasses, 10),
        label("stPManifoldLength", "fraParameters", 54, 306, 200, 16, "Manifold Length (feet)", 35),
        label("stPManifoldLift", "fraParameters", 350, 90, 200, 17, "Lift to Manifold (feet)", 36),
        label("stPValveModel", "fraParameters", 54, 198, 200, 16, "Distributing Valve Model", 32),
        label("stPLateralPC", "fraParameters", 350, 171, 200, 17, "Lateral Pipe Class/Schedule", 39),
        label("stPLateralSize", "fraParameters", 350, 198, 200, 17, "Lateral Line Size (inches)", 40),
        label("stPAddon", "fraParameters", 350, 333, 200, 17, "'Add-on' Friction Losses (feet)", 45),
        label("stPFlowmeter", "fraParameters", 350, 306, 200, 17, "Flow Meter (inches)", 44),
        label("stPDischSize", "fraParameters", 54, 90, 200, 16, "Discharge Assembly Size (inches)", 30),
        popup("pmPDischSize", "fraParameters", 260, 88, 60, 21, kDischSizes, 6),
        combo("cboPOrificeSize", "fraParameters", 556, 223, 60, 19, "1/16\r3/32\r1/8\r5/32\r3/16\r7/32\r1/4", "1/16", 11),
        combo("cboPOrificeSpacing", "fraParameters", 556, 275, 60, 19, "1.0\r1.5\r2.0\r2.5\r3.0\r3.5\r4.0", "1.0", 12),
        label("stPOrificeSpacing", "fraParameters", 350, 279, 200, 17, "Orifice Spacing (feet)", 43),
        combo("cboPResidualHead", "fraParameters", 556, 248, 60, 19, "1.0\r2.0\r3.0\r4.0\r5.0", "1.0", 13),
        label("stPResidualHead", "fraParameters", 350, 252, 200, 17, "Residual Head at Last Orifice (feet)", 42),
        field("efPTransLenPreV", "fraParameters", 260, 115, 60, 19, "0.00", 14),
        label("stPLateralLength", "fraParameters", 350, 146, 200, 17, "Lateral Length (feet)", 38),
        field("efPLateralLength", "fraParameters", 556, 142, 60, 19, "0.00", 2),
        popup("pmPTransPCPostV", "fraParameters", 260, 250, 60, 21, kPipeClasses, 15),
        field("efPTransLenPostV", "fraParameters", 260, 223, 60, 19, "0.00", 16),
        field("efPLateralsPerCell", "fraParameters", 556, 115, 60, 19, "0", 17),
        label("stPLateralsPerCell", "fraParameters", 350, 119, 200, 17, "Number of Laterals per Cell", 37),
        popup("pmPTransPCPreV", "fraParameters", 260, 142, 60, 21, kPipeClasses, 18),
        label("stPTransPCPreV", "fraParameters", 54, 144, 200, 16, "Transport Pipe Class/Schedule", 31),
        label("stPTransPCPostV", "fraParameters", 54, 252, 200, 16, "Transport Pipe Class/Schedule", 33),
        label("stPTransSizePostV", "fraParameters", 54, 279, 200, 16, "Transport Line Size (inches)", 34),
        popup("pmPTransSizePostV", "fraParameters", 260, 277, 60, 21, kLineSizes, 19),
        label("stPOrificeSize", "fraParameters", 350, 227, 200, 17, "Orifice Size (inches)", 41),
        field("efPAddonLbl", "fraParameters", 477, 358, 139, 19, "'Add-On' Friction Losses", 20),
        label("stPAddonLbl", "fraParameters", 350, 360, 118, 17, "'Add-on' Label", 46),
        FormRow("fraParameters1", K::GroupBox).on("TabPanel1", 3).at(43, 59, 615, 328).text("Default Input Parameters").boldAs(true).tab(0),
        field("efNPTransLenPreV", "fraParameters1", 260, 115, 60, 19, "0.00", 0),
        field("efNPAddon", "fraParameters1", 556, 115, 60, 19, "0.00", 3),
        popup("pmNPFlowmeter", "fraParameters1", 556, 88, 60, 19, kFlowmeters, 4),
        popup("pmNPDischSize", "fraParameters1", 260, 88, 60, 19, kDischSizes, 5),
        popup("pmNPTransPCPreV", "fraParameters1", 260, 142, 60, 19, kPipeClasses, 6),
        popup("pmNPTransSizePreV", "fraParameters1", 260, 169, 60, 19, kLineSizes, 7),
        popup("pmNPValveModel", "fraParameters1", 260, 196, 60, 19, kValveModels, 8),
        label("stNPTransPCPreV", "fraParameters1", 54, 144, 200, 16, "Transport Pipe Class/Schedule", 52),
        label("stNPTransSizePreV", "fraParameters1", 54, 171, 200, 16, "Transport Line Size (inches)", 53),
        label("stNPTransLenPreV", "fraParameters1", 54, 118, 200, 16, "Transport Length Before Valve (feet)", 51),
        label("stNPValveModel", "fraParameters1", 54, 198, 200, 16, "Distributing Valve Model", 54),
        label("stNPAddon", "fraParameters1", 350, 117, 200, 16, "'Add-on' Friction Losses (feet)", 61),
        label("stNPFlowmeter", "fraParameters1", 350, 90, 200, 16, "Flow Meter (inches)", 60),
        label("stNPDischSize", "fraParameters1", 54, 90, 200, 16, "Discharge Assembly Size (inches)", 50),
        label("stNPTransLenPostv", "fraParameters1", 54, 225, 200, 16, "Transport Length After Valve (feet)", 55),
        field("efNPTransLenPostV", "fraParameters1", 260, 223, 60, 19, "0.00", 26),
        label("stNPTransPCPostV", "fraParameters1", 54, 252, 200, 16, "Transport Pipe Class/Schedule", 56),
        popup("pmNPTransPCPostV", "fraParameters1", 260, 250, 60, 19, kPipeClasses, 29),
        label("stNPTransSizePostV", "fraParameters1", 54, 279, 200, 16, "Transport Line Size (inches)", 57),
        popup("pmNPTransSizePostV", "fraParameters1", 260, 277, 60, 19, kLineSizes, 31),
        field("efNPDischargeLift", "fraParameters1", 260, 304, 60, 19, "0.00", 34),
        label("stNPManifoldLift", "fraParameters1", 54, 306, 200, 16, "Lift to Discharge (feet)", 58),
        field("efNPDesignFlow", "fraParameters1", 260, 331, 60, 19, "0.00", 37),
        label("stNPDesignFlowRate", "fraParameters1", 54, 333, 200, 16, "Design Flow Rate (gpm)", 59),
        label("stNPAddonLbl", "fraParameters1", 350, 144, 118, 17, "'Add-on' Label", 62),
        field("efNPAddonLbl", "fraParameters1", 477, 142, 139, 19, "'Add-On' Friction Losses", 40),
        FormRow("GroupBox2", K::GroupBox).on("TabPanel1", 1).at(43, 177, 615, 47).text("Metric Units").inFont("SmallSystem").boldAs(true).tab(2),
        FormRow("cbMetricFlag", K::CheckBox).in("GroupBox2").at(56, 198, 291, 20).text("Use Metric units").inFont("System", 10).tab(0)
            .help("Checking this box change all parameters, calculations and charts to use metric units."),
        FormRow("GroupBox4", K::GroupBox).on("TabPanel1", 3).at(43, 399, 615, 33).inFont("System").boldAs(false).help(kUnitSetTip).tab(1),
        radio("rbNPUSMetric", 1, "GroupBox4", 448, 405, 100, 20, "Metric Units", 0).help(kMetricTip),
        radio("rbNPUSMetric", 0, "GroupBox4", 337, 405, 100, 20, "US Units", 1).help(kUSTip),
        FormRow("StaticText2", K::Label).in("GroupBox4").at(54, 405, 254, 20).text("Switch between defaults for US or Metric units:")
            .aligned(0).lines(false).tab(2),
        pipesLabel("StaticText3", 44, 62, 100, 20, "Pipe Types", true, false),
        pipesLabel("StaticText4", 189, 62, 100, 20, "Pipe Sizes", true, false),
        pipesLabel("StaticText6", 351, 79, 302, 85,
                   "You may add additional pipe types and sizes that will appear in the pull down menus.\n\n"
                   "To edit a value, click on the row, and then click again on the value.  "
                   "You will need to enter a type before you can add new sizes.",
                   false, true),
        radio("rbUSMetricPipe", 1, "TabPanel1", 494, 190, 118, 20, "Metric Pipe Sizes", 27).on("TabPanel1", 4)
            .help("Selecting this radio button will display the pipe types and sizes for Metric units (meters/Liters)."),
        FormRow("Separator1", K::Separator).on("TabPanel1", 4).at(29, 263, 642, 5).tab(50),
        pipesLabel("StaticText7", 351, 305, 288, 83,
                   "You may select a different pipe coefficient to use in the head loss calculations, or add your own.\n\n"
                   "To edit a value, click on the row, and then click again on the value. You may only edit your own added values.",
                   false, true)
            // Five lines in the small face's default size need a pixel more than the box.
            .inFont("SmallSystem", 11),
        radio("rbUSMetricPipe", 0, "TabPanel1", 379, 190, 100, 20, "US Pipe Sizes", 30).on("TabPanel1", 4)
            .help("Selecting this radio button will display the pipe types and sizes for US units (feet/gallons)."),
        FormRow("lbPipeCoeff", K::Listbox).on("TabPanel1", 4).at(44, 295, 265, 110).list("Name\tCoefficient").listStyle(2, true, false, false, "0").tab(31)
            .help("This box displays and allows selecting various pipe coefficients."),
        bevel("bbPipeCoeffAdd", 45, 407, "+", true).help("Clicking this button will add a new pipe coefficient to the above list."),
        bevel("bbPipeCoeffDel", 67, 407, "-", false).help("Clicking this button will delete the selected pipe coefficient from the above list."),
        pipesLabel("StaticText8", 44, 276, 100, 20, "Pipe Coefficients:", true, false),
        pipesLabel("stCurrentCoefflbl", 104, 407, 111, 22, "Current Coefficient:", false, false).help(kCurrentCoeffTip),
        pipesLabel("stCurrentCoeff", 215, 407, 116, 22, "000", true, false).help(kCurrentCoeffTip),
        bevel("bbPipeSizeAdd", 189, 228, "+", false).help("Clicking this button will add a new pipe size to the above list."),
        bevel("bbPipeSizeDel", 211, 228, "-", false).help("Clicking this button will delete the selected pipe size from the above list."),
        bevel("bbPipeTypeAdd", 44, 228, "+", true).help("Clicking this button will add a new pipe type/class to the above list."),
        bevel("bbPipeTypeDel", 66, 228, "-", false).help("Clicking this button will delete the selected pipe type/class from the above list."),
        FormRow("lbPipeType", K::Listbox).on("TabPanel1", 4).at(44, 79, 120, 147).list("Type").listStyle(1, true, false, false, "0").tab(0)
            .help("This box displays user-entered pipe types/classes."),
        FormRow("lbPipeSize", K::Listbox).on("TabPanel1", 4).at(189, 79, 120, 147).list("Size\tID").listStyle(2, true, false, false, "0").tab(1)
            .help("This box displays user-entered pipe sizes for the selected pipe type/class from the list on the left."),
        FormRow("pmPManifoldSize", K::PopupMenu).on("TabPanel1", 2).at(260, 358, 60, 21).list(kLineSizes).selected(0).tab(1),
        FormRow("stPManifoldSize", K::Label).on("TabPanel1", 2).at(54, 360, 200, 16).text("Manifold Line Size (inches)").aligned(2).tab(14),
        FormRow("stPManifoldPC", K::Label).on("TabPanel1", 2).at(54, 333, 200, 16).text("Manifold Pipe Class/Schedule").aligned(2).tab(13),
        FormRow("GroupBox3", K::GroupBox).on("TabPanel1", 2).at(43, 399, 615, 33).inFont("System").boldAs(false).help(kUnitSetTip).tab(2),
        radio("rbPUSMetric", 1, "GroupBox3", 448, 405, 100, 20, "Metric Units", 0).help(kMetricTip),
        radio("rbPUSMetric", 0, "GroupBox3", 337, 405, 100, 20, "US Units", 1).help(kUSTip),
        FormRow("StaticText1", K::Label).in("GroupBox3").at(54, 405, 254, 20).text("Switch between defaults for US or Metric units:")
            .aligned(0).lines(false).tab(2),
        FormRow("stPTransLenPreV", K::Label).on("TabPanel1", 2).at(54, 118, 200, 16).text("Transport Length Before Valve (feet)").aligned(2).tab(10),
        FormRow("stPTransSizePreV", K::Label).on("TabPanel1", 2).at(54, 171, 200, 16).text("Transport Line Size (inches)").aligned(2).tab(11),
        FormRow("stPTransLenPostV", K::Label).on("TabPanel1", 2).at(54, 225, 200, 16).text("Transport Length After Valve (feet)").aligned(2).tab(12),
        FormRow("GroupBox5", K::GroupBox).on("TabPanel1", 1).at(43, 59, 615, 47).text("Project Type").inFont("SmallSystem").boldAs(true).tab(3),
        radio("rbProjectType", 0, "GroupBox5", 57, 80, 163, 20, "Single Family Residence", 0).help("Select which project type will be the default."),
        radio("rbProjectType", 1, "GroupBox5", 232, 80, 163, 20, "Multiple Family Residence", 1),
        radio("rbProjectType", 2, "GroupBox5", 409, 80, 163, 20, "Commercial", 2),
        FormRow("GroupBox6", K::GroupBox).on("TabPanel1", 1).at(43, 118, 615, 47).text("Pressurization").inFont("SmallSystem").boldAs(true).tab(4),
        radio("rbPressurized", 0, "GroupBox6", 56, 138, 97, 20, "Pressurized", 0).help("You may select whether Tarvosel comes up in pressurized or non-pressurized format."),
        radio("rbPressurized", 1, "GroupBox6", 165, 138, 165, 20, "Non-Pressurized", 1),
        FormRow("pbOK", K::PushButton).at(572, 456, 86, 20).text("OK").inFont("System", 12).tab(2)
            .help("This button will close the Preferences window and save all changes."),
        FormRow("pbCancel", K::PushButton).at(455, 456, 86, 20).text("Cancel").inFont("System", 12).tab(3)
            .help("This button will close the Preferences window without saving any changes that were made."),
        FormRow("pbDefaults", K::PushButton).at(43, 456, 126, 20).text("Restore Defaults").inFont("System", 12).tab(8)
            .help("This button will restore the default selections to current tab.  "
                  "This will not delete any user entered pipe types, sizes, or coefficients."),
    };
    // clang-format on
}

// The row keys in creation order, built from rows() on the first call only and kept for the
// program's life, so the whole control table is built just once here and every caller gets the
// same vector.
const std::vector<QString>& creationOrder()
{
    static const std::vector<QString> order = [] {
        std::vector<QString> keys;
        for (const FormRow& row : rows())
            keys.push_back(row.key());
        return keys;
    }();
    return order;
}

// The three list boxes' settings, in the field order the comment above the table gives.
// lbPipeCoeff has two resizable columns, no row dragging, a required selection and its numbers in
// column 1, the column whose cells get the warning fill. lbPipeType gives four values only, so its
// numbers column keeps Settings' own default.
PrefsListBox::Settings listSettings(const QString& list)
{
    // headings, user may resize columns, rows dragged, selection required, the column of numbers
    static const QHash<QString, PrefsListBox::Settings> lists{
        {QStringLiteral("lbPipeType"), {{QStringLiteral("Type")}, false, true, true}},
        {QStringLiteral("lbPipeSize"), {{QStringLiteral("Size"), QStringLiteral("ID")}, true, true, false, 1}},
        {QStringLiteral("lbPipeCoeff"),
         {{QStringLiteral("Name"), QStringLiteral("Coefficient")}, true, false, true, 1}},
    };
    const auto it = lists.constFind(list);
    // Any other name, a control that is not a list box included, throws KeyNotFoundException
    // naming it instead of answering empty settings.
    if (it == lists.cend())
        throw KeyNotFoundException(QStringLiteral("No list box named %1").arg(list));
    return *it;
}

const std::vector<QString>& initiallyOn()
{
    // Keys of the radio members checked when the window is built: the first project type and
    // Pressurized. No unit-set radio is listed here.
    static const std::vector<QString> on{QStringLiteral("rbProjectType(0)"), QStringLiteral("rbPressurized(0)")};
    return on;
}

// The handler table, built on the first call. Entries of the hand-written table come first, in its
// order, then each value field's events. An entry's handler name is control, underscore, event:
// lbPipeCoeff with CellKeyDown names lbPipeCoeff_CellKeyDown.
const std::vector<Binding>& bindings()
{
    static const std::vector<Binding> table = [] {
        // member is -1 for a control outside a radio set; each radio member is listed on its own,
        // so rbProjectType has three entries.
        struct Own {
            const char* control;
            int member;
            const char* event;
        };
        // The controls other than the two tabs' value controls, which bind
        // the events of their kind from the field map.
        // clang-format off
        const Own own[] = {
            {"cbUpdate", -1, "Action"},
            {"rbNPUSMetric", 0, "Action"},
            {"rbNPUSMetric", 1, "Action"},
            {"rbPUSMetric", 0, "Action"},
            {"rbPUSMetric", 1, "Action"},
            {"cbMetricFlag", -1, "Action"},
            {"rbProjectType", 0, "Action"},
            {"rbProjectType", 1, "Action"},
            {"rbProjectType", 2, "Action"},
            {"rbPressurized", 0, "Action"},
            {"rbPressurized", 1, "Action"},
            {"pbOK", -1, "Action"},
            {"pbCancel", -1, "Action"},
            {"pbDefaults", -1, "Action"},
            // Pipes tab
            {"rbUSMetricPipe", 0, "Action"},
            {"rbUSMetricPipe", 1, "Action"},
            {"lbPipeCoeff", -1, "Change"},
            {"lbPipeCoeff", -1, "CellClick"},
            {"lbPipeCoeff", -1, "Open"},
            {"lbPipeCoeff", -1, "CellTextChange"},
            {"lbPipeCoeff", -1, "CellBackgroundPaint"},
            {"lbPipeCoeff", -1, "CellKeyDown"},
            {"bbPipeCoeffAdd", -1, "Action"},
            {"bbPipeCoeffDel", -1, "Action"},
            {"bbPipeSizeAdd", -1, "Action"},
            {"bbPipeSizeDel", -1, "Action"},
            {"bbPipeTypeAdd", -1, "Action"},
            {"bbPipeTypeDel", -1, "Action"},
            {"lbPipeType", -1, "Open"},
            {"lbPipeType", -1, "Change"},
            {"lbPipeType", -1, "CellTextChange"},
            {"lbPipeType", -1, "DragRow"},
            {"lbPipeType", -1, "DragReorderRows"},
            {"lbPipeType", -1, "SortColumn"},
            {"lbPipeSize", -1, "Open"},
            {"lbPipeSize", -1, "CellClick"},
            {"lbPipeSize", -1, "Change"},
            {"lbPipeSize", -1, "CellTextChange"},
            {"lbPipeSize", -1, "SortColumn"},
            {"lbPipeSize", -1, "DragRow"},
            {"lbPipeSize", -1, "DragReorderRows"},
            {"lbPipeSize", -1, "CellBackgroundPaint"},
            {"lbPipeSize", -1, "CellKeyDown"},
        };
        // clang-format on
        std::vector<Binding> all;
        // The member number is left out of the handler name, so the three rbProjectType entries
        // all name rbProjectType_Action and differ only in the entry's member field.
        const auto add = [&all](const char* control, int member, const char* event) {
            all.push_back({control, member, event, QByteArray(control) + '_' + event});
        };
        for (const Own& b : own)
            add(b.control, b.member, b.event);
        // Value fields come from PrefsValues::fields() and bind every event that eventsOf gives
        // their kind, each with member -1 and the same control_event naming.
        for (const PrefsValueField& f : PrefsValues::fields()) {
            for (const PrefsValues::EventName& e : PrefsValues::eventsOf(f.kind))
                add(f.control, -1, e.name);
        }
        return all;
    }();
    return table;
}

// A control outside a radio set keys as its bare name, a member as name(member): rbPUSMetric
// member 1 gives "rbPUSMetric(1)", the form initiallyOn uses.
QString Binding::key() const
{
    const QString name = QString::fromUtf8(control);
    return member < 0 ? name : QStringLiteral("%1(%2)").arg(name).arg(member);
}

// Looks the name up, case-sensitively, among the eight form-level events. This table and
// listEventFor's share no name, so a name maps to at most one of the two enums; CellClick counts
// as a form event here even for list boxes, and TextChange and TextChanged are distinct entries.
bool formEventFor(const QString& event, FormEvent& out)
{
    static const QHash<QString, FormEvent> events{
        {QStringLiteral("Action"), FormEvent::Action},
        {QStringLiteral("Change"), FormEvent::Change},
        {QStringLiteral("TextChange"), FormEvent::TextChange},
        {QStringLiteral("TextChanged"), FormEvent::TextChanged},
        {QStringLiteral("LostFocus"), FormEvent::LostFocus},
        {QStringLiteral("KeyDown"), FormEvent::KeyDown},
        {QStringLiteral("Open"), FormEvent::Open},
        {QStringLiteral("CellClick"), FormEvent::CellClick},
    };
    const auto it = events.constFind(event);
    // An unknown name answers false and leaves out as it was.
    if (it == events.cend())
        return false;
    out = *it;
    return true;
}

// The six list-only events: cell text, cell painting, cell keys, dragging, reordering and sorting.
// Every event named in bindings()' hand-written table is found either here or in formEventFor.
bool listEventFor(const QString& event, ListEvent& out)
{
    static const QHash<QString, ListEvent> events{
        {QStringLiteral("CellTextChange"), ListEvent::CellTextChange},
        {QStringLiteral("CellBackgroundPaint"), ListEvent::CellBackgroundPaint},
        {QStringLiteral("CellKeyDown"), ListEvent::CellKeyDown},
        {QStringLiteral("DragRow"), ListEvent::DragRow},
        {QStringLiteral("DragReorderRows"), ListEvent::DragReorderRows},
        {QStringLiteral("SortColumn"), ListEvent::SortColumn},
    };
    const auto it = events.constFind(event);
    // As in formEventFor, a miss answers false without writing out.
    if (it == events.cend())
        return false;
    out = *it;
    return true;
}

} // namespace PrefsForm
