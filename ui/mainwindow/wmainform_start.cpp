// The Start tab: news, recent projects, project name and type, system type, logo.
#include "ui/mainwindow/wmainform.h"

namespace wMainForm {

using K = ControlKind;
using E = FormEvent;

// Builds the row for the main tab panel. Its page captions arrive as one string split by carriage
// returns, which gives three pages: Start, Parameters and Chart. The panel takes tab order 0 on
// the form, ahead of everything placed on its pages.
FormRow tabMainRow()
{
    // Adding or renaming a page means editing this caption string. Keep the carriage-return
    // separators, because rows elsewhere name a page by its number, such as on("tabMain", 1).
    return FormRow("tabMain", K::TabPanel).at(20, 14, 984, 685).list("Start\rParameters\rChart").tab(0);
}

// Lists the Start page's controls as rows. Each group box is put on tabMain with page number 1,
// and every other control names its box with in(). The children's at() values fall inside their
// box's rectangle in the same coordinates; for example, HTMLViewer1 at 39,79 sits within GroupBox4
// at 32,56. Moving a box therefore means moving its children's coordinates too. Rows that share a
// name and differ by member() index form one radio group with one shared handler, as rbPressurized
// and rbProjectType do. A row with edits() names the project field it changes.
std::vector<FormRow> startTab()
{
    // clang-format off
    return {
        FormRow("GroupBox4", K::GroupBox).on("tabMain", 1).at(32, 56, 363, 625).text("News").tab(7).boldAs(false),
        FormRow("HTMLViewer1", K::HTMLViewer).in("GroupBox4").at(39, 79, 350, 595).tab(0)
            .bind(E::Open, "HTMLViewer1_Open", "HTMLViewer1-Open")
            .bind(E::CancelLoad, "HTMLViewer1_CancelLoad", " HTMLViewer1_CancelLoad")
            .tips("This area provides news and information from Quenmar Systems, Inc.  This requires an internet connection to function."),
        FormRow("GroupBox3", K::GroupBox).on("tabMain", 1).at(422, 583, 368, 91).text("System Type").tab(8),
        FormRow("rbPressurized", K::RadioButton).member(0).in("GroupBox3").at(438, 612, 283, 20).text("Pressurized").tab(0)
            .bind(E::Action, "rbPressurized_Action", "rbPressurized-Action"),
        FormRow("rbPressurized", K::RadioButton).member(1).in("GroupBox3").at(438, 636, 283, 20).text("Non-Pressurized").tab(1)
            .bind(E::Action, "rbPressurized_Action", "rbPressurized-Action"),
        FormRow("GroupBox2", K::GroupBox).on("tabMain", 1).at(422, 455, 368, 111).text("Project Type").tab(9),
        FormRow("rbProjectType", K::RadioButton).member(0).in("GroupBox2").at(438, 487, 283, 20).text("Single Family Residence").tab(0)
            .edits("projecttype").bind(E::Action, "rbProjectType_Action", "rbProjectType-Action"),
        FormRow("rbProjectType", K::RadioButton).member(1).in("GroupBox2").at(438, 510, 283, 20).text("Multiple Family Residence").tab(1)
            .edits("projecttype").bind(E::Action, "rbProjectType_Action", "rbProjectType-Action"),
        FormRow("rbProjectType", K::RadioButton).member(2).in("GroupBox2").at(438, 532, 283, 20).text("Commercial").tab(2)
            .edits("projecttype").bind(E::Action, "rbProjectType_Action", "rbProjectType-Action"),
        FormRow("GroupBox1", K::GroupBox).on("tabMain", 1).at(422, 358, 368, 85).text("Project Name").tab(10),
        FormRow("efProjectName1", K::TextField).in("GroupBox1").at(510, 384, 236, 19).tab(0).editable().aligned(1).edits("projectname1")
            .bind(E::LostFocus, "efProjectName1_LostFocus", "efProjectName1-LostFocus")
            .bind(E::TextChange, "efProjectName1_TextChange", "efProjectName1-TextChange")
            .tips("You may enter any text here.  This name provides the default filename when you save a project."),
        FormRow("efProjectName2", K::TextField).in("GroupBox1").at(510, 415, 236, 19).tab(1).editable().aligned(1).edits("projectname2")
            .bind(E::LostFocus, "efProjectName2_LostFocus", "efProjectName2-LostFocus")
            .bind(E::TextChange, "efProjectName2_TextChange", "efProjectName2-TextChange")
            .tips("You may enter any text here."),
        FormRow("stProjectName2", K::Label).in("GroupBox1").at(432, 417, 66, 16).text("Line 2").tab(2),
        FormRow("stProjectName1", K::Label).in("GroupBox1").at(432, 387, 66, 16).text("Line 1").tab(3),
        FormRow("GroupBox5", K::GroupBox).on("tabMain", 1).at(422, 56, 368, 290).text("Recent Projects").tab(11).boldAs(false),
        FormRow("pbNew", K::PushButton).in("GroupBox5").at(462, 310, 80, 20).text("New").tab(1)
            .bind(E::Action, "pbNew_Action", "pbNew-Action")
            .tips("Clicking this button clears the current project and loads all default settings."),
        FormRow("pbOpen", K::PushButton).in("GroupBox5").at(566, 310, 80, 20).text("Open").tab(2).enabledAs(false)
            .bind(E::Action, "pbOpen_Action", " pbOpen_Action")
            .tips("Clicking this button opens a highlighted project from the above list."),
        FormRow("lbRecents", K::Listbox).in("GroupBox5").at(429, 80, 354, 206).list("File\tProject Name").tab(0)
            .bind(E::Open, "lbRecents_Open", "lbRecents-Open")
            .bind(E::Change, "lbRecents_Change", "lbRecents-Change")
            .bind(E::KeyDown, "lbRecents_KeyDown", "lbRecents-KeyDown")
            .bind(E::DoubleClick, "lbRecents_DoubleClick", " lbRecents_DoubleClick")
            .tips("This is a list of the most recent projects you have opened or saved.  You may double click an entry to open the file."),
        FormRow("pbBrowse", K::PushButton).in("GroupBox5").at(672, 310, 80, 20).text("Browse").tab(3)
            .bind(E::Action, "pbBrowse_Action", "pbBrowse-Action")
            .tips("Clicking this button lets you browse for a project file to open."),
        FormRow("GroupBox9", K::GroupBox).on("tabMain", 1).at(816, 66, 168, 172).tab(13).boldAs(false),
        FormRow("Canvas2", K::Canvas).on("tabMain", 1).at(824, 75, 153, 154).tab(14).shown(true)
            .bind(E::MouseDown, "Canvas2_MouseDown", "Canvas2_MouseDown"),
    };
    // clang-format on
}

} // namespace wMainForm
