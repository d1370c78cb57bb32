// The Parameters tab: the input group, the result groups, the message list
// and the numbered warning markers; and its two layouts by system type.
#include "ui/mainwindow/wmainform.h"

namespace wMainForm {

using K = ControlKind;
using E = FormEvent;

namespace {

// An entry field or combo box whose handlers are named after it: KeyDown,
// TextChange (or TextChanged) and LostFocus, with their module texts.
FormRow& typedInput(FormRow& row, const char* keyDown, const char* textChange, const char* lostFocus)
{
    // The row name as UTF-8 bytes; each handler name below is this plus a suffix, so "efAddon"
    // gives "efAddon_KeyDown". Each concatenation is a temporary QByteArray, so the pointer from
    // constData() stays valid only until the end of its own bind statement.
    const QByteArray n = row.name.toUtf8();
    // Combo boxes take the TextChanged event under a "_TextChanged" name; every other kind takes
    // TextChange under "_TextChange", e.g. "efTransLenPreV_TextChange".
    const bool combo = row.kind == K::ComboBox;
    // The three module texts go through as the caller wrote them; only the handler names are built
    // here.
    row.bind(E::KeyDown, (n + "_KeyDown").constData(), keyDown);
    row.bind(combo ? E::TextChanged : E::TextChange, (n + (combo ? "_TextChanged" : "_TextChange")).constData(),
             textChange);
    row.bind(E::LostFocus, (n + "_LostFocus").constData(), lostFocus);
    // Returns the same row it was given, so the call can sit directly inside add(); add takes its
    // argument by value, so the row is copied into the list and the caller's named row stays as it
    // was.
    return row;
}

// A popup menu in the input group with one Change handler tied to the given module text; callers
// chain on the position, tab index, starting selection, item lists and tip.
FormRow popup(const char* name, const char* module)
{
    FormRow row(name, K::PopupMenu);
    // The handler name is built as in typedInput, so "pmFlowmeter" gives "pmFlowmeter_Change".
    row.in("gbParameters").bind(E::Change, (QByteArray(name) + "_Change").constData(), module);
    return row;
}

// An editable text field in the input group with no handlers yet; callers set position, default
// text and tab index, and all of them but efAddonLbl wire their handlers through typedInput.
FormRow input(const char* name)
{
    FormRow row(name, K::TextField);
    // editable() is what sets these apart from result(): no result field calls it.
    row.in("gbParameters").editable();
    return row;
}

// An input-group label of fixed 200 x 16 size, so only its corner, text and tab index vary;
// units() is chained on where the caption has imperial and metric forms.
FormRow caption(const char* name, int left, int top, const char* text, int tabIndex)
{
    FormRow row(name, K::Label);
    row.in("gbParameters").at(left, top, 200, 16).text(text).tab(tabIndex);
    return row;
}

// A 49 x 19 text field in the named result group; it is not marked editable, and its value source
// is chained on with shows().
FormRow result(const char* name, const char* group, int left, int top, const char* text, int tabIndex)
{
    FormRow row(name, K::TextField);
    row.in(group).at(left, top, 49, 19).text(text).tab(tabIndex);
    return row;
}

// A result label whose whole rectangle comes from the caller, since result captions vary in width
// (187 to 228) and height (16 to 20); the QRect is unpacked into the same at(left, top, width,
// height) call the other helpers use.
FormRow resultCaption(const char* name, const char* group, QRect r, const char* text, int tabIndex)
{
    FormRow row(name, K::Label);
    row.in(group).at(r.x(), r.y(), r.width(), r.height()).text(text).tab(tabIndex);
    return row;
}

// One warning marker: every marker is a 17 x 24 canvas named "cvAlert", told apart only by its
// member index, placed on the tabMain page like the group boxes rather than inside a group, and
// drawn by the shared cvAlert_Paint handler.
FormRow marker(int index, int left, int top, bool visible, int tabIndex)
{
    FormRow row("cvAlert", K::Canvas);
    // Visibility is the caller's choice: below, only indices 0 and 1 are passed true.
    row.member(index)
        .on("tabMain", 2)
        .at(left, top, 17, 24)
        .shown(visible)
        .tab(tabIndex)
        .bind(E::Paint, "cvAlert_Paint", "cvAlert-Paint");
    return row;
}

} // namespace

// Builds every control of the tab as a FormRow and returns them in the order they were added; each
// group box is added before the rows it holds. parametersLayout gives its own coordinates for most
// of these names, e.g. 618 instead of 613 for the calculation fields.
std::vector<FormRow> parametersTab()
{
    std::vector<FormRow> rows;
    // Takes each row by value and moves it in, so rows built as temporaries are moved, while named
    // rows returned by typedInput are copied.
    auto add = [&rows](FormRow row) { rows.push_back(std::move(row)); };

    // clang-format off
    // ---- Input Parameters
    add(FormRow("gbParameters", K::GroupBox).on("tabMain", 2).at(32, 44, 328, 645).text("Input Parameters").tab(0));
    // Both unit lists hold six \r-separated items that pair up by position, "1.25" with "32" and
    // "Other" with "Other"; the inches list comes first, the same order the captions' units()
    // pairs use.
    add(popup("pmDischSize", "pmDischSize-Change").at(261, 70, 65, 20).tab(0).selected(3).edits("dischsize")
            .unitItems("1.00\r1.0FC\r1.25\r1.50\r2.00\rOther", "25\r25FC\r32\r40\r50\rOther")
            .tips("The nominal diameter of the pump discharge assembly piping.").tipAlsoOn("stDischSize"));
    // The entry controls carry tab indexes 0 to 21 from top to bottom; captions and separators
    // take numbers outside that run, such as 46 here.
    add(caption("stDischSize", 53, 72, "Discharge Assembly Size (inches)", 46).units("Discharge Assembly Size (inches)", "Discharge Assembly Size (mm)"));
    {
        // The row is built into a named variable because typedInput takes a non-const reference,
        // which a temporary from input() cannot bind to; the braces keep each r in its own block
        // so the next block can reuse the name.
        FormRow r = input("efTransLenPreV")
            .tips("The total length of transport pipe from pump discharge assembly to the distribution valve, or to the manifold if no valve is used.").tipAlsoOn("stTransLenPreV");
        // Tab 1 follows the discharge size at tab 0, and the field starts at "0.00" like the other
        // length inputs.
        add(typedInput(r.at(261, 96, 65, 19).text("0.00").tab(1).edits("translenprev"),
            "efTransLenPreV-KeyDown", "efTransLenPreV-TextChange", "efTransLenPreV-LostFocus"));
    }
    add(caption("stTransLenPreV", 53, 98, "Transport Length Before Valve (feet)", 0).units("Transport Length Before Valve (feet)", "Transport Length Before Valve (m)"));
    // No selected() call here; only the size menus choose a starting item.
    add(popup("pmTransPCPreV", "pmTransPCPreV-Change").at(262, 123, 65, 20).tab(2).edits("transpcprev")
            .tips("Choose from the list of standard pipe classes and schedules.").tipAlsoOn("stTransPCPreV"));
    add(caption("stTransPCPreV", 53, 125, "Transport Pipe Class/Schedule", 3));
    // The two transport size menus start at selected(5), while the discharge, manifold and lateral
    // sizes start at 3.
    add(popup("pmTransSizePreV", "pmTransSizePrevV-Change").at(262, 150, 65, 20).tab(3).selected(5).edits("transsizeprev")
            .tips("The nominal diameter of the transport pipe.  Choose from the list of standard sizes.").tipAlsoOn("stTransSizePreV"));
    add(caption("stTransSizePreV", 53, 152, "Transport Line Size (inches)", 4).units("Transport Line Size (inches)", "Transport Line Size (mm)"));
    // Separators are 287 x 2 at x 47 here; both layouts place them at 46.
    add(FormRow("sepParameters1", K::Separator).in("gbParameters").at(47, 176, 287, 2).tab(6));
    // Model names do not change with units, so one list() stands in for the unitItems pair: eleven
    // items with "None" first, and selected(-1) rather than an index.
    add(popup("pmValveModel", "pmValveModel-Change").at(262, 186, 65, 20).tab(4).selected(-1).edits("valve")
            .list("None\rVA-2\rVA-3\rVA-4\rVB-5\rVB-6\rVD-2\rVD-3\rVD-4\rVE-5\rVE-6")
            .tips("Choose from the list of available automatic distributing valve models.  Note: The last digit in the model number indicates the number of zones.").tipAlsoOn("stValveModel"));
    add(caption("stValveModel", 53, 189, "Distributing Valve Model", 8));
    add(FormRow("sepParameters2", K::Separator).in("gbParameters").at(47, 211, 287, 2).tab(23));
    {
        FormRow r = input("efTransLenPostV")
            .tips("The total length of transport pipe from the distribution valve to the manifold or header pipe.  Enter zero if no valve is used.").tipAlsoOn("stTransLenPostV");
        add(typedInput(r.at(262, 222, 65, 19).text("0.00").tab(5).edits("translenpostv"),
            "efTransLenPostV-KeyDown", "efTransLenPostV-TextChange", "efTransLenPostV-LostFocus"));
    }
    add(caption("stTransLenPostV", 53, 224, "Transport Length After Valve (feet)", 9).units("Transport Length After Valve (feet)", "Transport Length After Valve (m)"));
    add(popup("pmTransPCPostV", "pmTransPCPostV-change").at(262, 249, 65, 20).tab(6).edits("transpcpostv")
            .tips("Choose from the list of standard pipe classes and schedules.").tipAlsoOn("stTransPCPostV"));
    add(caption("stTransPCPostV", 53, 251, "Transport Pipe Class/Schedule", 11));
    add(popup("pmTransSizePostV", "pmTransSizePostV-change").at(262, 276, 65, 20).tab(7).selected(5).edits("transsizepostv")
            .tips("The nominal diameter of the transport pipe.  Choose from the list of standard sizes.").tipAlsoOn("stTransSizePostV"));
    add(caption("stTransSizePostV", 53, 278, "Transport Line Size (inches)", 13).units("Transport Line Size (inches)", "Transport Line Size (mm)"));
    add(FormRow("sepParameters3", K::Separator).in("gbParameters").at(47, 303, 287, 2).tab(24));
    {
        // The lift of a pressurized system is to the manifold, of a
        // non-pressurized one to the discharge point.
        FormRow r = input("efManifoldLift")
            .tips("The greatest difference in elevation between the liquid level in the pump tank, and the distribution lateral or discharge point.").tipAlsoOn("stManifoldLift");
        // The only text field with two edits() keys; cboOrificeSize is the other row that has two.
        add(typedInput(r.at(262, 315, 65, 19).text("0.00").tab(8).edits("manlift", "dischargelift"),
            "efManifoldLift-KeyDown", "EfManifoldLift-TextChange", "efManifoldLift-LostFocus"));
    }
    add(caption("stManifoldLift", 53, 317, "Max Elevation Lift (feet)", 17).units("Max Elevation Lift (feet)", "Max Elevation Lift (m)"));
    {
        FormRow r = input("efManifoldLength")
            .tips("Length of header pipe feeding laterals in each zone.").tipAlsoOn("stManifoldLength");
        add(typedInput(r.at(262, 343, 65, 19).text("0.00").tab(9).edits("manlen"),
            "efManifoldLength-KeyDown", "efManifoldLength-TextChange", "efManifoldLength-LostFocus"));
    }
    add(caption("stManifoldLength", 53, 344, "Manifold Length (feet)", 20).units("Manifold Length (feet)", "Manifold Length (m)"));
    add(popup("pmManifoldPC", "pmManifoldPC-Change").at(262, 370, 65, 20).tab(10).edits("manpc")
            .tips("Choose from the list of standard pipe classes and schedules.").tipAlsoOn("stManifoldPC"));
    add(caption("stManifoldPC", 53, 372, "Manifold Pipe Class/Schedule", 21));
    add(popup("pmManifoldSize", "pmManifoldSize-Change").at(262, 397, 65, 20).tab(11).selected(3).edits("mansize")
            .tips("Nominal diameter of the header pipe.  Choose from the list of standard sizes.").tipAlsoOn("stManifoldSize"));
    add(caption("stManifoldSize", 53, 398, "Manifold Line Size (inches)", 15).units("Manifold Line Size (inches)", "Manifold Line Size (mm)"));
    add(FormRow("sepParameters4", K::Separator).in("gbParameters").at(47, 423, 287, 2).tab(25));
    {
        FormRow r = input("efLateralsPerCell")
            .tips("Total number of distribution laterals being fed by a pumping unit (single or multiple alternating pumps.)").tipAlsoOn("stLateralsPerCell");
        // Defaults to "0" rather than "0.00", the only whole-number default among these text
        // inputs.
        add(typedInput(r.at(262, 437, 65, 19).text("0").tab(12).edits("latspercell"),
            "efLateralsperCell-KeyDown", "efLateralsPerCell-TextChange", "efLateralsPerCell-LostFocus"));
    }
    add(caption("stLateralsPerCell", 53, 438, "Number of Laterals per Cell", 30));
    {
        FormRow r = input("efLateralLength")
            .tips("Length of each distribution lateral from first to last orifice.  Check that the correct number of orifices is displayed in the output.").tipAlsoOn("stLateralLength");
        add(typedInput(r.at(262, 464, 65, 19).text("0.00").tab(13).edits("latlen"),
            "efLateralLength-KeyDown", "efLateralsLength-TextChange", "efLateralLength-LostFocus"));
    }
    add(caption("stLateralLength", 53, 465, "Lateral Length (feet)", 29).units("Lateral Length (feet)", "Lateral Length (m)"));
    add(popup("pmLateralPC", "pmLateralPC-Change").at(262, 491, 65, 20).tab(14).edits("latpc")
            .tips("Choose from the list of standard pipe classes and schedules").tipAlsoOn("stLateralPC"));
    add(caption("stLateralPC", 53, 493, "Lateral Pipe Class/Schedule", 28));
    add(popup("pmLateralSize", "pmLateralSize-Change").at(262, 518, 65, 20).tab(15).selected(3).edits("latsize")
            .tips("Nominal diameter of distribution laterals.  Choose from the list of standard sizes.").tipAlsoOn("stLateralSize"));
    add(caption("stLateralSize", 53, 519, "Lateral Line Size (inches)", 38).units("Lateral Line Size (inches)", "Lateral Line Size (mm)"));
    // The three combo boxes are wired by hand rather than through typedInput: each binds KeyDown,
    // Change, LostFocus and TextChanged, one event more than typedInput gives, and passes tips()
    // an inches text and a metric text. Seven items per list, paired by position, "1/8" with
    // "3.20".
    add(FormRow("cboOrificeSize", K::ComboBox).in("gbParameters").at(262, 544, 65, 19).tab(16).edits("osize", "osizestr")
            .unitItems("1/16\r3/32\r1/8\r5/32\r3/16\r7/32\r1/4", "1.60\r2.40\r3.20\r4.00\r4.80\r5.60\r6.40")
            .bind(E::KeyDown, "cboOrificeSize_KeyDown", "cboOrificeSize-KeyDown")
            .bind(E::Change, "cboOrificeSize_Change", "cbo_OrificeSize_Change")
            .bind(E::LostFocus, "cboOrificeSize_LostFocus", "cboOrificeSize_LostFocus")
            .bind(E::TextChanged, "cboOrificeSize_TextChanged", "cboOrificeSize_TextChanged")
            .tips("Actual diameter of orifices in distribution laterals.  Typical values range from 1/8\" to 1/4\".", "Actual diameter of orifices in distribution laterals.  Typical values range from 3mm to 6mm.").tipAlsoOn("stOrificeSize"));
    add(caption("stOrificeSize", 53, 546, "Orifice Size (inches)", 45).units("Orifice Size (inches)", "Orifice Size (mm)"));
    // Spacing and residual head share one pair of five-item lists, 1 to 5 feet against 0.30 to
    // 1.50 m in steps of 0.30.
    add(FormRow("cboOrificeSpacing", K::ComboBox).in("gbParameters").at(262, 571, 65, 19).tab(17).edits("ospace")
            .unitItems("1\r2\r3\r4\r5", "0.30\r0.60\r0.90\r1.20\r1.50")
            .bind(E::KeyDown, "cboOrificeSpacing_KeyDown", "cboOrificeSpacing-KeyDown")
            .bind(E::TextChanged, "cboOrificeSpacing_TextChanged", "cboOrificeSpacing-TextChanged")
            .bind(E::LostFocus, "cboOrificeSpacing_LostFocus", "cboOrificeSpacing-LostFocus")
            .bind(E::Change, "cboOrificeSpacing_Change", "cboOrificeSpacing-Change")
            .tips("Distance between orifices in distribution laterals.  Typical values range from 2 feet for sand filters up to 6 feet for pressurized drainfields, depending upon soil types and local regulations.", "Distance between orifices in distribution laterals.  Typical values range from 0.60m for sand filters up to 1.8m for pressurized drainfields, depending upon soil types and local regulations.").tipAlsoOn("stOrificeSpacing"));
    add(caption("stOrificeSpacing", 53, 573, "Orifice Spacing (feet)", 41).units("Orifice Spacing (feet)", "Orifice Spacing (m)"));
    // Same four events and the same item lists as cboOrificeSpacing, with its own pair of tips.
    add(FormRow("cboResidualHead", K::ComboBox).in("gbParameters").at(262, 598, 65, 19).tab(18).edits("rhead")
            .unitItems("1\r2\r3\r4\r5", "0.30\r0.60\r0.90\r1.20\r1.50")
            .bind(E::KeyDown, "cboResidualHead_KeyDown", "cboResidualHead-KeyDown")
            .bind(E::TextChanged, "cboResidualHead_TextChanged", "cboResidualHead-TextChange")
            .bind(E::LostFocus, "cboResidualHead_LostFocus", "cboResidualHead-LostFocus")
            .bind(E::Change, "cboResidualHead_Change", "cboResidualHead-Change")
            .tips("Pressure head desired at most distant orifice in distribution lateral.  Typical values range from 1 foot to 5 feet depending upon orifice size.", "Pressure head desired at most distant orifice in distribution lateral.  Typical values range from 0.30m to 1.5m depending upon orifice size.").tipAlsoOn("stResidualHead"));
    add(caption("stResidualHead", 53, 600, "Residual Head at Last Orifice (feet)", 51).units("Residual Head at Last Orifice (feet)", "Residual Head at Last Orifice (m)"));
    // Hidden at first; only the non-pressurized layout shows it, at 53, 344, two below its field.
    add(caption("stDesignFlowRate", 47, 616, "Design Flow Rate (gal)", 48).units("Design Flow Rate (gpm)", "Design Flow Rate (L/s)").shown(false));
    {
        // Its number puts it last; in the focus chain it follows the lift,
        // below which the non-pressurized layout shows it.
        FormRow r = input("efDesignFlowRate")
            .tips("The approximate pump flow rate required to meet the system's hydraulic needs.").tipAlsoOn("stDesignFlowRate");
        // In the non-pressurized layout the field lands at 262, 342, 27 below efManifoldLift at
        // 315, in the slot efManifoldLength has (343) in the other layout.
        add(typedInput(r.at(53, 616, 65, 19).text("0.00").tab(49).after("efManifoldLift").shown(false).edits("designflow"),
            "efDesignFlowRate-KeyDown", "efDesignFlowRate-TextChange", "efDesignFlowRate-LostFocus"));
    }
    add(FormRow("sepParameters5", K::Separator).in("gbParameters").at(47, 624, 287, 2).tab(34));
    // Both lists start with "None" and hold six items, "0.625" pairing with "18".
    add(popup("pmFlowmeter", "pmFlowmeter-Change").at(262, 634, 65, 20).tab(19).edits("flowmeter")
            .unitItems("None\r0.625\r0.75\r1.0\r1.5\r2.0", "None\r18\r20\r25\r40\r50")
            .tips("The nominal size of the in-line flow meter, if used.").tipAlsoOn("stFlowmeter"));
    add(caption("stFlowmeter", 53, 636, "Flow Meter (inches)", 35).units("Flow Meter (inches)", "Flow Meter (mm)"));
    // An editable caption for the Add-on row: its text is the default description, and it binds
    // only TextChange and KeyDown by hand, with no LostFocus handler.
    add(input("efAddonLbl").at(76, 661, 144, 19).text("'Add-on' Friction Losses").tab(20).edits("addonlbl")
            .bind(E::TextChange, "efAddonLbl_TextChange", "efAddonLbl-TextChange")
            .bind(E::KeyDown, "efAddonLbl_KeyDown", "efAddonlbl-KeyDown")
            .tips("You may put your own description for the Add-on losses in this box (30 char max)."));
    {
        FormRow r = input("efAddon")
            .tips("The total of any losses not already accounted for above.\n\nWhen the Add-on friction head loss is used, the resulting system curve is approximated using a geometric progression.");
        // Tab 21 closes the 0 to 21 run of the entry controls.
        add(typedInput(r.at(262, 661, 65, 19).text("0.00").tab(21).edits("addon"),
            "efAddon-KeyDown", "efAddon-TextChange", "efAddon-LostFocus"));
    }
    add(FormRow("stAddOn", K::Label).in("gbParameters").at(203, 662, 50, 16).text("(feet)").tab(36).units("(feet)", "(m)"));

    // ---- Calculations
    add(FormRow("gbCalculation", K::GroupBox).on("tabMain", 2).at(376, 44, 322, 215).text("Calculations").tab(153));
    // Each result group numbers its own tab indexes from 0; this is the only shows() call that
    // passes two extra numbers.
    add(result("efOrificeFlowRate", "gbCalculation", 613, 69, "0.00", 0).takesTabs().shows("FlowRatePerOrifice", 2, 3)
            .tips("The flow rate that will be delivered to the most distant orifice in a lateral given the Residual Head and Orifice Size specified.").tipAlsoOn("stOrificeFlowRate"));
    add(resultCaption("stOrificeFlowRate", "gbCalculation", {389, 70, 215, 17}, "Minimum Flow Rate per Orifice (gpm)", 1)
            .units("Minimum Flow Rate per Orifice (gpm)", "Minimum Flow Rate per Orifice (L/s)"));
    add(resultCaption("stOrificesperZone", "gbCalculation", {389, 97, 215, 17}, "Number of Orifices per Zone", 2));
    add(result("efOrificesPerZone", "gbCalculation", 613, 96, "0", 3).takesTabs().shows("OrificesPerZone")
            .tips("The total number of orifices being dosed simultaneously by a single pump during a pump cycle.").tipAlsoOn("stOrificesperZone"));
    add(resultCaption("stActualFlowRate", "gbCalculation", {389, 124, 215, 17}, "Total Flow Rate per Zone (gpm)", 4)
            .units("Total Flow Rate per Zone (gpm)", "Total Flow Rate per Zone (L/s)"));
    // shows("ActualFlowRate") is also used by efTotalFlowRate in the pump group, so both fields
    // display the same source.
    add(result("efActualFlowRate", "gbCalculation", 613, 123, "0.0", 5).takesTabs().shows("ActualFlowRate")
            .tips("The design flow rate for a zone at the specified Residual Head and Orifice Size.").tipAlsoOn("stActualFlowRate"));
    add(result("efLinesPerZone", "gbCalculation", 613, 150, "0", 6).takesTabs().shows("LinesPerZone")
            .tips("The total number of laterals being pressurized simultaneously by a single pump during a pump cycle.  Equal to the Number of Laterals per Cell divided by the number of zones per cell.").tipAlsoOn("stLinesPerZone"));
    add(resultCaption("stLinesPerZone", "gbCalculation", {389, 151, 215, 17}, "Number of Laterals per Zone", 7));
    add(resultCaption("stPercentDiff", "gbCalculation", {389, 178, 215, 17}, "% Flow Differential 1st and Last Orifice", 8));
    add(result("efPercentDiff", "gbCalculation", 613, 177, "0", 9).takesTabs().shows("PercentDiff")
            .tips("The percent difference in flow rate across the distribution lateral.  This value should not exceed 10 percent.").tipAlsoOn("stPercentDiff"));
    // The two velocity fields have no tips, and their captions are wider (228) and start further
    // left, at x 376.
    add(result("efVelocityPreV", "gbCalculation", 613, 204, "0", 10).takesTabs().shows("VelocityTransPreV"));
    add(resultCaption("stVelocityPreV", "gbCalculation", {376, 205, 228, 17}, "Transport Pipe Velocity Before Valve (m/s)", 11)
            .units("Transport Pipe Velocity before Valve (f/s)", "Transport Pipe Velocity before Valve (m/s)"));
    add(resultCaption("stVelocityPostV", "gbCalculation", {376, 232, 228, 17}, "Transport Pipe Velocity After Valve (f/s)", 12)
            .units("Transport Pipe Velocity after Valve (f/s)", "Transport Pipe Velocity after Valve (m/s)"));
    add(result("efVelocityPostV", "gbCalculation", 613, 231, "0", 13).takesTabs().shows("VelocityTransPostV"));

    // ---- Static Heads; its two captions stand on the tab panel over the group.
    add(FormRow("gbStaticHead", K::GroupBox).on("tabMain", 2).at(714, 44, 279, 81).text("Static Heads").tab(152));
    // The two static-head fields stand 27 apart; their captions are added at the end of the list,
    // after the markers.
    add(result("efResidualHead2", "gbStaticHead", 928, 96, "0.0", 0).takesTabs().shows("ResidualHead"));
    add(result("efManifoldLift2", "gbStaticHead", 928, 69, "0.0 ", 1).takesTabs().shows("ManifoldLift"));

    // ---- Frictional Head Losses
    add(FormRow("gbFrictionalHeadLoss", K::GroupBox).on("tabMain", 2).at(376, 270, 323, 241).text("Frictional Head Losses").tab(151));
    // Field and caption pairs here are not added top to bottom, and their tab indexes follow the
    // order added, not position: efFlowmeterHL at y 456 gets 15 while efAddonHL at 483 gets 14.
    add(result("efDischHL", "gbFrictionalHeadLoss", 613, 297, "0.0", 0).takesTabs().shows("DischHL")
            .tips("The reduction in pressure head due to the flow through the pump's discharge assembly.").tipAlsoOn("stDischHL"));
    add(resultCaption("stDischHL", "gbFrictionalHeadLoss", {384, 300, 220, 17}, "Loss through Discharge (feet)", 1)
            .units("Loss through Discharge (feet)", "Loss through Discharge (m)"));
    add(result("efTransHLPreV", "gbFrictionalHeadLoss", 613, 324, "0.0", 2).takesTabs().shows("TransHLPreV")
            .tips("The reduction in pressure head across the length of the transport pipe from the pump's discharge assembly to the distribution valve, or to the manifold if no distribution valve is used.").tipAlsoOn("stTransHLPreV"));
    add(resultCaption("stTransHLPreV", "gbFrictionalHeadLoss", {384, 326, 220, 17}, "Loss in Transport Pipe before Valve (feet)", 3)
            .units("Loss in Transport Pipe before Valve (feet)", "Loss in Transport Pipe before Valve (m)"));
    add(resultCaption("stValveHL", "gbFrictionalHeadLoss", {384, 352, 220, 17}, "Loss through Distributing Valve (feet)", 4)
            .units("Loss through Distributing Valve (feet)", "Loss through Distributing Valve (m)"));
    add(result("efValveHL", "gbFrictionalHeadLoss", 613, 350, "0.0", 5).takesTabs().shows("ValveHL")
            .tips("The reduction in pressure head due to the flow through an automatic distributing valve.").tipAlsoOn("stValveHL"));
    add(result("efTransHLPostV", "gbFrictionalHeadLoss", 613, 376, "0.0", 6).takesTabs().shows("TransHLPostV")
            .tips("The reduction in pressure head across the length of the transport pipe from the distribution valve to the distribution manifold.").tipAlsoOn("stTransHLPostV"));
    add(resultCaption("stTransHLPostV", "gbFrictionalHeadLoss", {384, 378, 220, 17}, "Loss in transport pipe after valve (feet)", 7)
            .units("Loss in transport pipe after valve (feet)", "Loss in transport pipe after valve (m)"));
    // Manifold and lateral losses are the two rows the non-pressurized layout hides from this
    // group.
    add(result("efManifoldHL", "gbFrictionalHeadLoss", 613, 402, "0.0", 8).takesTabs().shows("ManifoldHL")
            .tips("The reduction in pressure head across the length of the distribution manifold.").tipAlsoOn("stManifoldHL"));
    add(resultCaption("stManifoldHL", "gbFrictionalHeadLoss", {384, 404, 220, 17}, "Loss in Manifold (feet)", 9)
            .units("Loss in Manifold (feet)", "Loss in Manifold (m)"));
    add(result("efLateralHL", "gbFrictionalHeadLoss", 613, 429, "0.0", 10).takesTabs().shows("LateralHL")
            .tips("The reduction in pressure head accross the length of a distribution lateral.").tipAlsoOn("stLateralHL"));
    add(resultCaption("stLateralHL", "gbFrictionalHeadLoss", {384, 431, 220, 17}, "Loss in Laterals (feet)", 11)
            .units("Loss in Laterals (feet)", "Loss in Laterals (m)"));
    // Flow meter and Add-on losses come last in both layouts, at 455 and 482 with the manifold, or
    // 267 and 294 without it.
    add(resultCaption("stFlowmeterHL", "gbFrictionalHeadLoss", {384, 458, 220, 17}, "Losses through Flow Meter (feet)", 12)
            .units("Losses through Flow Meter (feet)", "Losses through Flow Meter (m)"));
    add(resultCaption("stAddonHL", "gbFrictionalHeadLoss", {384, 485, 220, 17}, "'Add-on' Friction Losses (feet)", 13)
            .units("'Add-on' Friction Losses (feet)", "'Add-on' Friction Losses (m)"));
    add(result("efAddonHL", "gbFrictionalHeadLoss", 613, 483, "0.0", 14).takesTabs().shows("Addon")
            .tips("Any additional head losses which are not already accounted for in the system inputs.").tipAlsoOn("stAddonHL"));
    add(result("efFlowmeterHL", "gbFrictionalHeadLoss", 613, 456, "0.0", 15).takesTabs().shows("FlowmeterHL")
            .tips("The reduction in pressure head due to the flow through the flow meter (optional).").tipAlsoOn("stFlowmeterHL"));

    // ---- Message list
    add(FormRow("gbMsgBox", K::GroupBox).on("tabMain", 2).at(376, 532, 617, 156).tab(157));
    // Written by the program only: what stands there belongs to the inputs.
    add(FormRow("efMsgBox", K::TextArea).in("gbMsgBox").at(384, 539, 602, 141).tab(0).readOnlyAs(true));

    // ---- Pipe Volumes: the one group caption with a size of its own.
    add(FormRow("gbPipeVolumes", K::GroupBox).on("tabMain", 2).at(714, 140, 279, 197).text("Pipe Volumes").tab(158).inFont("System", 12));
    // Captions in this group are 199 x 20 and call lines(false), which no other caption does; its
    // result fields also skip takesTabs(), which every other result field calls.
    add(resultCaption("stTotalVolPreV", "gbPipeVolumes", {719, 283, 199, 20}, "Total volume before valve (gals)", 8).lines(false)
            .units("Total volume before valve (gals)", "Total volume before valve (L)"));
    // Rows here are added in no spatial order; the fields stand 27 or 28 apart from 164 down to
    // 309, e.g. efVolTransPreV 164, efVolTransPostV 192, efVolMan 219.
    add(result("efTotalVolPostV", "gbPipeVolumes", 928, 309, "0.0", 10).shows("VolTotalPostV")
            .tips("Total volume of the lines after the distribution valve.  Zero if no valve is used.").tipAlsoOn("stTotalVolPostV"));
    // The separator at y 273 splits the part volumes above it from the two totals below, at 282
    // and 309.
    add(FormRow("sepVol1", K::Separator).in("gbPipeVolumes").at(734, 273, 243, 1).tab(12));
    add(resultCaption("stVolLat", "gbPipeVolumes", {719, 246, 199, 20}, "Volume of Laterals per zone (gals)", 13).lines(false)
            .units("Volume of Laterals per zone (gals)", "Volume of Laterals per zone (L)"));
    add(result("efVolLat", "gbPipeVolumes", 928, 246, "0.0", 14).shows("VolLaterals")
            .tips("Volume of all of the laterals in a single zone.").tipAlsoOn("stVolLat"));
    add(result("efVolMan", "gbPipeVolumes", 928, 219, "0.0", 15).shows("VolManifold")
            .tips("Volume of the distribution manifold.").tipAlsoOn("stVolMan"));
    add(resultCaption("stVolMan", "gbPipeVolumes", {719, 219, 199, 20}, "Volume of Manifold (gals)", 16).lines(false)
            .units("Volume of Manifold (gals)", "Volume of Manifold (L)"));
    // This field and efVolTransPreV are the only volumes the non-pressurized layout keeps, moved
    // to x 633 in a group at 376, 330.
    add(result("efVolTransPostV", "gbPipeVolumes", 928, 192, "0.0", 17).shows("VolTransPostV")
            .tips("Volume of the transport line from the distribution valve to the distribution manifold.  Zero if no valve is used.").tipAlsoOn("stVolTransPostV"));
    add(resultCaption("stVolTransPostV", "gbPipeVolumes", {719, 192, 199, 20}, "Vol of Trans Line After Valve (gals)", 18).lines(false)
            .units("Vol of Trans Line After Valve (gals)", "Vol of Trans Line After Valve (L)"));
    add(result("efVolTransPreV", "gbPipeVolumes", 928, 164, "0.0", 19).shows("VolTransPreV")
            .tips("Volume of the transport line from the pump discharge assembly to the distribution valve, or to the distribution manifold if no valve is used.").tipAlsoOn("stVolTransPreV"));
    add(resultCaption("stVolTransPreV", "gbPipeVolumes", {719, 165, 199, 20}, "Vol of Trans Line Before Valve (gals)", 20).lines(false)
            .units("Vol of Trans Line Before Valve (gals)", "Vol of Trans Line Before Valve (L)"));
    add(resultCaption("stTotalVolPostV", "gbPipeVolumes", {719, 309, 199, 20}, "Total volume after valve (gals)", 21).lines(false)
            .units("Total volume after valve (gals)", "Total volume after valve (L)"));
    // Both totals, the separator and the manifold and lateral volumes are hidden in the
    // non-pressurized layout.
    add(result("efTotalVolPreV", "gbPipeVolumes", 928, 282, "0.0", 22).shows("VolTotalPreV")
            .tips("Total volume of the lines before the distribution valve, or total volume off all lines if no distribution valve is used.").tipAlsoOn("stTotalVolPreV"));

    // ---- Minimum Pump Requirements
    add(FormRow("gbSizePump", K::GroupBox).on("tabMain", 2).at(714, 349, 279, 83).text("Minimum Pump Requirements").tab(159));
    // Numbering in the pump group starts at 1, not 0: the fields take 1 and 2 and their captions 3
    // and 4.
    add(result("efTDH", "gbSizePump", 928, 404, "0.0", 1).takesTabs().shows("TDH")
            .tips("The sum of the static lift, the desired residual head and the system headlosses.").tipAlsoOn("stTDH"));
    // Shares its ActualFlowRate source with efActualFlowRate in the calculation group.
    add(result("efTotalFlowRate", "gbSizePump", 928, 376, "0.0", 2).takesTabs().shows("ActualFlowRate")
            .tips("The flow rate required of the pump to satisfy the input design parameters.").tipAlsoOn("stTotalFlowRate"));
    add(resultCaption("stTDH", "gbSizePump", {719, 408, 187, 16}, "Total Dynamic Head (feet)", 3)
            .units("Total Dynamic Head (feet)", "Total Dynamic Head (m)"));
    add(resultCaption("stTotalFlowRate", "gbSizePump", {719, 379, 187, 17}, "Design Flow Rate (gpm)", 4)
            .units("Design Flow Rate (gpm)", "Design Flow Rate (L/s)"));

    // ---- Warning markers, in the order the form makes them: 6 is the template.
    add(marker(6, 855, 495, false, 160));
    // Seventeen markers, indices 0 to 16, fill two rows with x 30 apart: seven at about y 465 from
    // x 705 to 885, and ten at about y 495 from 705 to 973. Their tab indexes 160 to 176 follow
    // the order added, not the index.
    add(marker(7, 855, 465, false, 161));
    add(marker(8, 705, 464, false, 162));
    add(marker(9, 735, 465, false, 163));
    add(marker(10, 825, 465, false, 164));
    add(marker(11, 885, 465, false, 165));
    add(marker(12, 885, 495, false, 166));
    add(marker(13, 944, 495, false, 167));
    add(marker(14, 914, 495, false, 168));
    add(marker(15, 795, 465, false, 169));
    add(marker(16, 765, 465, false, 170));
    add(marker(5, 973, 495, false, 171));
    add(marker(3, 765, 493, false, 172));
    add(marker(4, 795, 495, false, 173));
    add(marker(2, 735, 495, false, 174));
    // Only markers 1 and 0 start visible; the other fifteen start hidden.
    add(marker(1, 705, 495, true, 175));
    // Neither layout table in parametersLayout names cvAlert, so no marker gets a Place entry in
    // either.
    add(marker(0, 825, 495, true, 176));

    // A label on the tab page itself with tab 177, after the last marker; its units() pair is the
    // same one stManifoldLift uses.
    add(FormRow("stManifoldLift2", K::Label).on("tabMain", 2).at(719, 71, 188, 17).text("Lift to Manifold (feet)").tab(177)
            .units("Max Elevation Lift (feet)", "Max Elevation Lift (m)"));
    // Tab 178; its units() pair is the same one stResidualHead uses.
    add(FormRow("stResidualhead2", K::Label).on("tabMain", 2).at(719, 97, 188, 17).text("Residual Head at Last Orifice (feet)").tab(178)
            .units("Residual Head at Last Orifice (feet)", "Residual Head at Last Orifice (m)"));
    // clang-format on
    return rows;
}

// Returns the Place list for one system type: true gives withManifold, false withoutManifold. Both
// are function-local statics built once on the first call, so the reference stays valid for the
// rest of the program and later calls build nothing. Each list starts with gbParameters, then the
// 21 shared input rows in common, then its own entries.
const std::vector<Place>& parametersLayout(bool pressurized)
{
    // Inputs: separators at the group's left + 14, inputs at + 230, captions
    // at + 21 and two below their input.
    // clang-format off
    static const std::vector<Place> common = {
        {"pmDischSize", 262, 70}, {"stDischSize", 53, 72},
        {"efTransLenPreV", 262, 96}, {"stTransLenPreV", 53, 98},
        {"pmTransPCPreV", 262, 123}, {"stTransPCPreV", 53, 125},
        {"pmTransSizePreV", 262, 150}, {"stTransSizePreV", 53, 152},
        {"sepParameters1", 46, 176},
        {"pmValveModel", 262, 186}, {"stValveModel", 53, 188},
        {"sepParameters2", 46, 211},
        {"efTransLenPostV", 262, 222}, {"stTransLenPostV", 53, 224},
        {"pmTransPCPostV", 262, 249}, {"stTransPCPostV", 53, 251},
        {"pmTransSizePostV", 262, 276}, {"stTransSizePostV", 53, 278},
        {"sepParameters3", 46, 303},
        {"efManifoldLift", 262, 315}, {"stManifoldLift", 53, 317},
    };
    // clang-format on
    static const std::vector<Place> withManifold = [] {
        // gbParameters goes first, ahead of the rows it holds; its third value is -1 in both
        // layouts, and its height is 645 here.
        std::vector<Place> p = {{"gbParameters", 32, 44, -1, 645}};
        // common is declared earlier in this function, so on the first call it is fully built
        // before this initializer copies it.
        p.insert(p.end(), common.begin(), common.end());
        // clang-format off
        const std::vector<Place> rest = {
            {"efManifoldLength", 262, 343}, {"stManifoldLength", 53, 345},
            {"pmManifoldPC", 262, 370}, {"stManifoldPC", 53, 372},
            {"pmManifoldSize", 262, 397}, {"stManifoldSize", 53, 399},
            {"sepParameters4", 46, 423},
            {"efLateralsPerCell", 262, 437}, {"stLateralsPerCell", 53, 439},
            {"efLateralLength", 262, 464}, {"stLateralLength", 53, 466},
            {"pmLateralPC", 262, 491}, {"stLateralPC", 53, 493},
            {"pmLateralSize", 262, 518}, {"stLateralSize", 53, 520},
            {"cboOrificeSize", 262, 544}, {"stOrificeSize", 53, 546},
            {"cboOrificeSpacing", 262, 571}, {"stOrificeSpacing", 53, 573},
            {"cboResidualHead", 262, 598}, {"stResidualHead", 53, 600},
            {"efDesignFlowRate", -1, -1, -1, -1, false}, {"stDesignFlowRate", -1, -1, -1, -1, false},
            {"sepParameters5", 46, 624},
            {"pmFlowmeter", 262, 634}, {"stFlowmeter", 53, 636},
            {"efAddon", 262, 661}, {"efAddonLbl", 76, 661}, {"stAddOn", 203, 663},
            // Results: fields 27 apart, captions 2 below their field.
            {"gbCalculation", 376, 44, 322, 215},
            {"efOrificeFlowRate", 618, 70}, {"stOrificeFlowRate", 394, 72},
            {"efOrificesPerZone", 618, 97}, {"stOrificesperZone", 394, 99},
            {"efActualFlowRate", 618, 124}, {"stActualFlowRate", 394, 126},
            {"efLinesPerZone", 618, 151}, {"stLinesPerZone", 394, 153},
            {"efPercentDiff", 618, 178}, {"stPercentDiff", 394, 180},
            {"efVelocityPreV", 618, 205}, {"stVelocityPreV", 381, 207},
            {"efVelocityPostV", 618, 232}, {"stVelocityPostV", 381, 234},
            {"gbFrictionalHeadLoss", 376, 267, 323, 241},
            {"efDischHL", 618, 293}, {"stDischHL", 389, 295},
            {"efTransHLPreV", 618, 320}, {"stTransHLPreV", 389, 322},
            {"efValveHL", 618, 347}, {"stValveHL", 389, 349},
            {"efTransHLPostV", 618, 374}, {"stTransHLPostV", 389, 376},
            {"efManifoldHL", 618, 401}, {"stManifoldHL", 389, 403},
            {"efLateralHL", 618, 428}, {"stLateralHL", 389, 430},
            {"efFlowmeterHL", 618, 455}, {"stFlowmeterHL", 389, 457},
            {"efAddonHL", 618, 482}, {"stAddonHL", 389, 484},
            {"gbStaticHead", 714, 44, 279, 81},
            {"efManifoldLift2", 928, 70}, {"stManifoldLift2", 719, 72},
            {"efResidualHead2", 928, 97}, {"stResidualhead2", 719, 99},
            {"gbPipeVolumes", 714, 133, 279, 197},
            {"efVolTransPreV", 928, 159}, {"stVolTransPreV", 719, 161},
            {"efVolTransPostV", 928, 186}, {"stVolTransPostV", 719, 188},
            {"efVolMan", 928, 213}, {"stVolMan", 719, 215},
            {"efVolLat", 928, 240}, {"stVolLat", 719, 242},
            {"sepVol1", 733, 266},
            {"efTotalVolPreV", 928, 275}, {"stTotalVolPreV", 719, 277},
            {"efTotalVolPostV", 928, 302}, {"stTotalVolPostV", 719, 304},
            {"gbSizePump", 714, 338, 279, 81},
            {"efTotalFlowRate", 928, 364}, {"stTotalFlowRate", 719, 366},
            {"efTDH", 928, 391}, {"stTDH", 719, 393},
            {"gbMsgBox", 376, 530, 617, 159},
            {"efMsgBox", -1, -1, 601, 147},
        };
        // clang-format on
        p.insert(p.end(), rest.begin(), rest.end());
        // This lambda runs only once, on the first call, and its result fills the static.
        return p;
    }();
    // Shrinks the input group and restacks the result groups. Every row this list hides has
    // coordinates in withManifold, and the only rows it places that withManifold hides are
    // efDesignFlowRate and stDesignFlowRate.
    static const std::vector<Place> withoutManifold = [] {
        // Height 390 instead of 645: the 255 pixels of the hidden block come off, and the rows
        // below move up by the same amount, e.g. sepParameters5 from 624 to 369 and efAddon from
        // 661 to 406.
        std::vector<Place> p = {{"gbParameters", 32, 44, -1, 390}};
        p.insert(p.end(), common.begin(), common.end());
        // The twenty-one manifold, lateral and orifice rows, efManifoldLength to stResidualHead,
        // are pushed hidden with all four numbers at -1, after common and before rest.
        for (const char* hidden :
             {"efManifoldLength", "stManifoldLength", "pmManifoldPC",      "stManifoldPC",      "pmManifoldSize",
              "stManifoldSize",   "sepParameters4",   "efLateralsPerCell", "stLateralsPerCell", "efLateralLength",
              "stLateralLength",  "pmLateralPC",      "stLateralPC",       "pmLateralSize",     "stLateralSize",
              "cboOrificeSize",   "stOrificeSize",    "cboOrificeSpacing", "stOrificeSpacing",  "cboResidualHead",
              "stResidualHead"})
            p.push_back({hidden, -1, -1, -1, -1, false});
        // clang-format off
        const std::vector<Place> rest = {
            {"efDesignFlowRate", 262, 342}, {"stDesignFlowRate", 53, 344},
            {"sepParameters5", 46, 369},
            {"pmFlowmeter", 262, 379}, {"stFlowmeter", 53, 381},
            {"efAddon", 262, 406}, {"efAddonLbl", 76, 406}, {"stAddOn", 203, 408},
            // Results restacked without the orifice, lateral and static-head rows.
            {"gbCalculation", 376, 44, 322, 81},
            {"efOrificeFlowRate", -1, -1, -1, -1, false}, {"stOrificeFlowRate", -1, -1, -1, -1, false},
            {"efOrificesPerZone", -1, -1, -1, -1, false}, {"stOrificesperZone", -1, -1, -1, -1, false},
            {"efActualFlowRate", -1, -1, -1, -1, false}, {"stActualFlowRate", -1, -1, -1, -1, false},
            {"efLinesPerZone", -1, -1, -1, -1, false}, {"stLinesPerZone", -1, -1, -1, -1, false},
            {"efPercentDiff", -1, -1, -1, -1, false}, {"stPercentDiff", -1, -1, -1, -1, false},
            {"efVelocityPreV", 618, 70}, {"stVelocityPreV", 381, 72},
            {"efVelocityPostV", 618, 97}, {"stVelocityPostV", 381, 99},
            {"gbFrictionalHeadLoss", 376, 133, 323, 189},
            {"efDischHL", 618, 159}, {"stDischHL", 389, 161},
            {"efTransHLPreV", 618, 186}, {"stTransHLPreV", 389, 188},
            {"efValveHL", 618, 213}, {"stValveHL", 389, 215},
            {"efTransHLPostV", 618, 240}, {"stTransHLPostV", 389, 242},
            {"efFlowmeterHL", 618, 267}, {"stFlowmeterHL", 389, 269},
            {"efAddonHL", 618, 294}, {"stAddonHL", 389, 296},
            {"efManifoldHL", -1, -1, -1, -1, false}, {"stManifoldHL", -1, -1, -1, -1, false},
            {"efLateralHL", -1, -1, -1, -1, false}, {"stLateralHL", -1, -1, -1, -1, false},
            {"gbStaticHead", -1, -1, -1, -1, false},
            {"efManifoldLift2", -1, -1, -1, -1, false}, {"stManifoldLift2", -1, -1, -1, -1, false},
            {"efResidualHead2", -1, -1, -1, -1, false}, {"stResidualhead2", -1, -1, -1, -1, false},
            {"gbPipeVolumes", 376, 330, 323, 104},
            {"efVolTransPreV", 633, 356}, {"stVolTransPreV", 424, 358},
            {"efVolTransPostV", 633, 383}, {"stVolTransPostV", 424, 385},
            {"sepVol1", -1, -1, -1, -1, false},
            {"efVolMan", -1, -1, -1, -1, false}, {"stVolMan", -1, -1, -1, -1, false},
            {"efVolLat", -1, -1, -1, -1, false}, {"stVolLat", -1, -1, -1, -1, false},
            {"efTotalVolPreV", -1, -1, -1, -1, false}, {"stTotalVolPreV", -1, -1, -1, -1, false},
            {"efTotalVolPostV", -1, -1, -1, -1, false}, {"stTotalVolPostV", -1, -1, -1, -1, false},
            // Moved to the top right; its four controls go with it.
            {"gbSizePump", 714, 44},
            {"gbMsgBox", 32, 456, 667, 233},
            {"efMsgBox", -1, -1, 651, 221},
        };
        // clang-format on
        p.insert(p.end(), rest.begin(), rest.end());
        return p;
    }();
    // Hands back a reference to one of the two const statics, never a copy.
    return pressurized ? withManifold : withoutManifold;
}

} // namespace wMainForm
