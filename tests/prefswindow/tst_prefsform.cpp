// The Preferences window's form: every control where its row puts it, with
// its kind, parent, caption, items, state and help tag; the creation order;
// the radio-button sets; the list boxes as created; a clean layout.
#include "support/formcheck.h"
#include "support/scriptedservices.h"
#include "ui/prefswindow/preferences.h"

#include <QHeaderView>
#include <QRegularExpression>
#include <QTabBar>
#include <QtTest>
#include <set>

namespace {

// The window's own kinds: radio members with an index, its list-box wrapper,
// and text fields a user can type into.
bool isOfKind(const QWidget* w, ControlKind kind)
{
    // The shared check must accept the widget first; the cases below only narrow it. A text field
    // must also be editable, so a read-only line edit fails. A radio button must be a RadioMember,
    // and a list box must be the window's PrefsListBox.
    if (!FormCheck::isOfKind(w, kind))
        return false;
    switch (kind) {
    case ControlKind::TextField: return !static_cast<const QLineEdit*>(w)->isReadOnly();
    case ControlKind::RadioButton: return qobject_cast<const RadioMember*>(w);
    case ControlKind::Listbox: return qobject_cast<const PrefsListBox*>(w);
    default: return true;
    }
}

using FormCheck::captionOf;

// Returns combo-box entries, tab captions or tree header texts, in order. Any other widget gives
// an empty list. So a list-box row in the data table names its column headings, such as {"Size",
// "ID"} for lbPipeSize.
QStringList itemsOf(const QWidget* w)
{
    QStringList items;
    if (auto* c = qobject_cast<const QComboBox*>(w)) {
        for (int i = 0; i < c->count(); ++i)
            items << c->itemText(i);
    } else if (auto* t = qobject_cast<const TabPanel*>(w)) {
        for (int i = 0; i < t->count(); ++i)
            items << t->tabBar()->tabText(i);
    } else if (auto* l = qobject_cast<const QTreeWidget*>(w)) {
        for (int i = 0; i < l->columnCount(); ++i)
            items << l->headerItem()->text(i);
    }
    return items;
}

// The tab (from 0) a control shows on, -1 on the window itself.
int tabOf(const Preferences* w, const QWidget* c)
{
    // Starts at the control itself and climbs the parent chain. The first widget that TabPanel1
    // reports as one of its pages gives the index. Window-level controls, and the panel itself,
    // reach formRoot() without a match and give -1.
    for (const QWidget* p = c; p && p != w->formRoot(); p = p->parentWidget()) {
        const int index = w->TabPanel1->indexOf(p);
        if (index >= 0)
            return index;
    }
    return -1;
}

// The container a control lies in, by form name: a group box, "TabPanel1"
// for a page, or "" for the window.
QString parentName(const Preferences* w, const QWidget* c)
{
    // Only the direct parent is examined. A control in a group box on a page reports the group
    // box, not "TabPanel1".
    const QWidget* p = c->parentWidget();
    if (p == w->formRoot())
        return {};
    if (w->TabPanel1->indexOf(p) >= 0)
        return QStringLiteral("TabPanel1");
    return p->objectName();
}

// These controls take input. Any button counts, check boxes and radio buttons included. The
// overlap test holds these to their full rectangles.
bool interactive(const QWidget* w)
{
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QTreeWidget*>(w);
}

// Gives each test its own window on a fresh temporary folder, and deletes the window at the end.
// The destructor body runs before the members are destroyed. So the window goes before the
// services and the folder it was pointed at.
class WindowFixture {
public:
    WindowFixture()
    {
        // No preferences file: the window opens on factory values, and the
        // user's own file is never read.
        Preferences::setLocations({folder.path(), QString()});
        // The window is built only after setLocations, so it reads the temporary folder. With no
        // parent it is a top-level window, and the fixture owns it.
        window = new Preferences(nullptr);
    }
    // If the window was already destroyed elsewhere, the QPointer gives null, and deleting null
    // does nothing.
    ~WindowFixture() { delete window.data(); }
    Preferences* operator->() const { return window.data(); }
    Preferences* get() const { return window.data(); }

    // Constructed before the constructor body runs, so its path is valid when handed to
    // setLocations. It is removed with the fixture.
    QTemporaryDir folder;
    // Holds scripted answers, such as messageAnswers, for dialogs the window raises during a test.
    ScriptedServices services;
    // Guarded pointer, so a window deleted by someone else is not deleted twice.
    QPointer<Preferences> window;
};

} // namespace

// Each test builds its own WindowFixture, so no window state carries over from one test or data
// row to the next.
class TestPrefsForm : public QObject {
    Q_OBJECT
private slots:
    void controlsMatchTheForm_data();
    void controlsMatchTheForm();
    void everyControlIsMadeOnceInTheFormsOrder();
    void eachTabHoldsItsShareOfTheControls();
    void windowIsTheFormsSizeAndKeepsItsControlsWhenResized();
    void buttonsDefaultAndFocus();
    void editableCombosNeitherInsertNorComplete();
    void listBoxesStartEmptyWithTheirSettings_data();
    void listBoxesStartEmptyWithTheirSettings();
    void radioSetsAreExclusiveAndIndependent_data();
    void radioSetsAreExclusiveAndIndependent();
    void radioSetLookupGivesNoControlPastItsMembers_data();
    void radioSetLookupGivesNoControlPastItsMembers();
    void controlsOverTheFrameStayClickable();
    void visibleControlsNeitherOverlapNorLeaveTheirParent();
    void everyLabelShowsItsWholeCaption();
    void bindingsNameExistingControlsAndHandlers();
    void bindingTableIsComplete();
    void screenshotsOfEachTab();
};

// One row per control checked, named by its form key. A radio member's key carries its index in
// parentheses, as in "rbProjectType(2)". The rect is in window coordinates. Tab -1 means the
// window itself. Caption and items are the form's own values, not the ones the opening fills in.
void TestPrefsForm::controlsMatchTheForm_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("help");

    // Items for controls that have none.
    const QStringList none;
    // Shared item list for the pipe class/schedule popups.
    const QStringList classes{"40", "80", "125", "160", "200", "315"};
    const QStringList sizes{"0.50", "0.75", "1.00", "1.25", "1.50", "2.00", "2.50", "3.00",
                            "3.50", "4.00", "5.00", "6.00", "8.00", "10.0", "12.0"};
    const QStringList valves{"None", "VA-2", "VA-3", "VA-4", "VB-5", "VB-6", "VD-2", "VD-3", "VD-4", "VE-5", "VE-6"};
    const QString unitTip = QStringLiteral(
        "You may set defaults for both Metric and US Units.  Click the radio button to switch between Metric and US Units.");
    // Bundles the six positional columns into a tuple, so each call to add reads like a form row.
    const auto row = [](const char* key, ControlKind kind, const char* parent, int tab, QRect rect,
                        const char* caption) {
        return std::make_tuple(QString::fromUtf8(key), static_cast<int>(kind), QString::fromUtf8(parent), tab, rect,
                               QString::fromUtf8(caption));
    };
    // Unpacks the tuple and streams every value in the order the columns were declared. Changing
    // one order without the other would fetch values into the wrong columns.
    const auto add = [&](auto r, const QStringList& items, bool enabled, bool checked, const QString& help) {
        const auto& [key, kind, parent, tab, rect, caption] = r;
        // clang-format off
        QTest::newRow(qPrintable(key)) << key << kind << parent << tab << rect << caption << items << enabled << checked << help;
        // clang-format on
    };
    using K = ControlKind;
    // Window level.
    // clang-format off
    add(row("TabPanel1", K::TabPanel, "", -1, {19, 14, 662, 430}, ""), {"General", "Pressurized", "Non-Pressurized", "Pipes"}, true, false, {});
    // Window-level buttons: parent "" and tab -1.
    add(row("pbOK", K::PushButton, "", -1, {572, 456, 86, 20}, "OK"), none, true, false,
        QStringLiteral("This button will close the Preferences window and save all changes."));
    add(row("pbCancel", K::PushButton, "", -1, {455, 456, 86, 20}, "Cancel"), none, true, false,
        QStringLiteral("This button will close the Preferences window without saving any changes that were made."));
    add(row("pbDefaults", K::PushButton, "", -1, {43, 456, 126, 20}, "Restore Defaults"), none, true, false,
        QStringLiteral("This button will restore the default selections to current tab.  This will not delete any user entered pipe types, sizes, or coefficients."));
    // General: buttons inside group boxes keep window coordinates.
    add(row("rbProjectType(2)", K::RadioButton, "GroupBox5", 0, {409, 80, 163, 20}, "Commercial"), none, true, false, {});
    // Checked is true only for the members listed in PrefsForm::initiallyOn(). Here that is member
    // 0 of each General set.
    add(row("rbProjectType(0)", K::RadioButton, "GroupBox5", 0, {57, 80, 163, 20}, "Single Family Residence"), none, true, true,
        QStringLiteral("Select which project type will be the default."));
    add(row("rbPressurized(0)", K::RadioButton, "GroupBox6", 0, {56, 138, 97, 20}, "Pressurized"), none, true, true,
        QStringLiteral("You may select whether Tarvosel comes up in pressurized or non-pressurized format."));
    add(row("rbPressurized(1)", K::RadioButton, "GroupBox6", 0, {165, 138, 165, 20}, "Non-Pressurized"), none, true, false, {});
    add(row("cbMetricFlag", K::CheckBox, "GroupBox2", 0, {56, 198, 291, 20}, "Use Metric units"), none, true, false,
        QStringLiteral("Checking this box change all parameters, calculations and charts to use metric units."));
    add(row("cbUpdate", K::CheckBox, "GroupBox1", 0, {56, 257, 291, 20}, "Automatically check for updates on start"), none, true, false,
        QStringLiteral("If you check this box, Tarvosel will automatically check to see if there are any updates.  An Internet connection is required for this to work."));
    // The group box itself sits on the page, so its parent is "TabPanel1" while cbUpdate's parent
    // is "GroupBox1".
    add(row("GroupBox1", K::GroupBox, "TabPanel1", 0, {43, 236, 615, 47}, "Update Checking"), none, true, false, {});
    // Pressurized: frame children, page-owned controls over the frame, 21-high popups.
    add(row("fraParameters", K::GroupBox, "TabPanel1", 1, {43, 59, 615, 328}, "Default Input Parameters"), none, true, false, {});
    // For popups and combo boxes the caption column holds the first item. controlsMatchTheForm
    // compares it with the first entry of the row's items.
    add(row("pmPValveModel", K::PopupMenu, "fraParameters", 1, {260, 196, 60, 21}, "None"), valves, true, false, {});
    // Owned by the page, yet it lies inside the frame's rectangle {43, 59, 615, 328}. It starts at
    // 358, and 358 + 21 = 379, which is within 59 + 328 = 387.
    add(row("pmPManifoldSize", K::PopupMenu, "TabPanel1", 1, {260, 358, 60, 21}, "0.50"), sizes, true, false, {});
    add(row("stPTransLenPreV", K::Label, "TabPanel1", 1, {54, 118, 200, 16}, "Transport Length Before Valve (feet)"), none, true, false, {});
    add(row("stPManifoldPC", K::Label, "TabPanel1", 1, {54, 333, 200, 16}, "Manifold Pipe Class/Schedule"), none, true, false, {});
    add(row("pmPTransPCPreV", K::PopupMenu, "fraParameters", 1, {260, 142, 60, 21}, "40"), classes, true, false, {});
    // An editable combo box. Its caption "1/16" is the first of the seven sizes.
    add(row("cboPOrificeSize", K::ComboBox, "fraParameters", 1, {556, 223, 60, 19}, "1/16"), {"1/16", "3/32", "1/8", "5/32", "3/16", "7/32", "1/4"}, true, false, {});
    add(row("cboPResidualHead", K::ComboBox, "fraParameters", 1, {556, 248, 60, 19}, "1.0"), {"1.0", "2.0", "3.0", "4.0", "5.0"}, true, false, {});
    // For a text field the caption is the form's initial text. The live text is not compared,
    // because the opening fills fields from the working copy.
    add(row("efPLateralsPerCell", K::TextField, "fraParameters", 1, {556, 115, 60, 19}, "0"), none, true, false, {});
    add(row("efPAddonLbl", K::TextField, "fraParameters", 1, {477, 358, 139, 19}, "'Add-On' Friction Losses"), none, true, false, {});
    add(row("stPAddonLbl", K::Label, "fraParameters", 1, {350, 360, 118, 17}, "'Add-on' Label"), none, true, false, {});
    add(row("stPResidualHead", K::Label, "fraParameters", 1, {350, 252, 200, 17}, "Residual Head at Last Orifice (feet)"), none, true, false, {});
    // No caption, but it carries the same help tag as GroupBox4.
    add(row("GroupBox3", K::GroupBox, "TabPanel1", 1, {43, 399, 615, 33}, ""), none, true, false, unitTip);
    add(row("StaticText1", K::Label, "GroupBox3", 1, {54, 405, 254, 20}, "Switch between defaults for US or Metric units:"), none, true, false, {});
    add(row("rbPUSMetric(1)", K::RadioButton, "GroupBox3", 1, {448, 405, 100, 20}, "Metric Units"), none, true, false,
        QStringLiteral("Selecting this radio button will display the defaults for Metric units (meters/Liters)."));
    // Non-Pressurized: 19-high popups, the lower-case v, the lift label.
    add(row("pmNPDischSize", K::PopupMenu, "fraParameters1", 2, {260, 88, 60, 19}, "1.00"), {"1.00", "1.25", "1.50", "2.00"}, true, false, {});
    add(row("pmNPFlowmeter", K::PopupMenu, "fraParameters1", 2, {556, 88, 60, 19}, "None"), {"None", "0.625", "0.75", "1.0", "1.5", "2.0"}, true, false, {});
    // The key is used exactly as written; find(key) must match it character for character.
    add(row("stNPTransLenPostv", K::Label, "fraParameters1", 2, {54, 225, 200, 16}, "Transport Length After Valve (feet)"), none, true, false, {});
    add(row("stNPManifoldLift", K::Label, "fraParameters1", 2, {54, 306, 200, 16}, "Lift to Discharge (feet)"), none, true, false, {});
    add(row("efNPAddonLbl", K::TextField, "fraParameters1", 2, {477, 142, 139, 19}, "'Add-On' Friction Losses"), none, true, false, {});
    add(row("efNPDesignFlow", K::TextField, "fraParameters1", 2, {260, 331, 60, 19}, "0.00"), none, true, false, {});
    add(row("rbNPUSMetric(0)", K::RadioButton, "GroupBox4", 2, {337, 405, 100, 20}, "US Units"), none, true, false,
        QStringLiteral("Selecting this radio button will display the defaults for US units (feet/gallons)."));
    add(row("GroupBox4", K::GroupBox, "TabPanel1", 2, {43, 399, 615, 33}, ""), none, true, false, unitTip);
    // Pipes: everything on the page itself; two add buttons enabled.
    add(row("lbPipeType", K::Listbox, "TabPanel1", 3, {44, 79, 120, 147}, ""), {"Type"}, true, false,
        QStringLiteral("This box displays user-entered pipe types/classes."));
    add(row("lbPipeSize", K::Listbox, "TabPanel1", 3, {189, 79, 120, 147}, ""), {"Size", "ID"}, true, false,
        QStringLiteral("This box displays user-entered pipe sizes for the selected pipe type/class from the list on the left."));
    add(row("lbPipeCoeff", K::Listbox, "TabPanel1", 3, {44, 295, 265, 110}, ""), {"Name", "Coefficient"}, true, false,
        QStringLiteral("This box displays and allows selecting various pipe coefficients."));
    add(row("bbPipeTypeAdd", K::BevelButton, "TabPanel1", 3, {44, 228, 22, 20}, "+"), none, true, false,
        QStringLiteral("Clicking this button will add a new pipe type/class to the above list."));
    // The delete buttons and bbPipeSizeAdd start disabled. Only the two add buttons with something
    // to add to are enabled.
    add(row("bbPipeTypeDel", K::BevelButton, "TabPanel1", 3, {66, 228, 22, 20}, "-"), none, false, false,
        QStringLiteral("Clicking this button will delete the selected pipe type/class from the above list."));
    add(row("bbPipeSizeAdd", K::BevelButton, "TabPanel1", 3, {189, 228, 22, 20}, "+"), none, false, false,
        QStringLiteral("Clicking this button will add a new pipe size to the above list."));
    add(row("bbPipeSizeDel", K::BevelButton, "TabPanel1", 3, {211, 228, 22, 20}, "-"), none, false, false,
        QStringLiteral("Clicking this button will delete the selected pipe size from the above list."));
    add(row("bbPipeCoeffAdd", K::BevelButton, "TabPanel1", 3, {45, 407, 22, 20}, "+"), none, true, false,
        QStringLiteral("Clicking this button will add a new pipe coefficient to the above list."));
    add(row("bbPipeCoeffDel", K::BevelButton, "TabPanel1", 3, {67, 407, 22, 20}, "-"), none, false, false,
        QStringLiteral("Clicking this button will delete the selected pipe coefficient from the above list."));
    // "000" is the form's caption. The live label is not compared, because the opening writes the
    // current coefficient into it.
    add(row("stCurrentCoeff", K::Label, "TabPanel1", 3, {215, 407, 116, 22}, "000"), none, true, false,
        QStringLiteral("This is the currently selected pipe coefficient.  This value will be used in all pipe head loss calculations."));
    add(row("rbUSMetricPipe(1)", K::RadioButton, "TabPanel1", 3, {494, 190, 118, 20}, "Metric Pipe Sizes"), none, true, false,
        QStringLiteral("Selecting this radio button will display the pipe types and sizes for Metric units (meters/Liters)."));
    add(row("Separator1", K::Separator, "TabPanel1", 3, {29, 263, 642, 5}, ""), none, true, false, {});
    // A caption spanning two paragraphs; the ink-overlap test measures it through inkRect.
    add(row("StaticText6", K::Label, "TabPanel1", 3, {351, 79, 302, 85},
            "You may add additional pipe types and sizes that will appear in the pull down menus.\n\n"
            "To edit a value, click on the row, and then click again on the value.  You will need to enter a type before you can add new sizes."),
        none, true, false, {});
    // clang-format on
}

// Checks one control from the data table against both the live widget and its static form row.
void TestPrefsForm::controlsMatchTheForm()
{
    QFETCH(QString, key);
    QFETCH(int, kind);
    QFETCH(QString, parent);
    QFETCH(int, tab);
    QFETCH(QRect, rect);
    QFETCH(QString, caption);
    QFETCH(QStringList, items);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    QFETCH(QString, help);
    WindowFixture w;
    // find returns null for an unknown key. QVERIFY2 then stops the test before c is used.
    QWidget* c = w->formControls().find(key);
    QVERIFY2(c, qPrintable(key));
    // Where and what the control is.
    QVERIFY2(isOfKind(c, static_cast<ControlKind>(kind)), c->metaObject()->className());
    QCOMPARE(parentName(w.get(), c), parent);
    QCOMPARE(tabOf(w.get(), c), tab);
    // windowRect maps into window coordinates. A control inside a group box therefore compares
    // directly with the form's numbers.
    QCOMPARE(w->coords().windowRect(c), rect);
    QCOMPARE(c->isEnabled(), enabled);
    // isHidden, not isVisible: the window is never shown here, and isVisible is false for every
    // child of an unshown window.
    QVERIFY(!c->isHidden());
    // The form's values: the opening then fills fields and selections from
    // the working copy.
    const FormRow& row = w->formControls().rowOf(c);
    const bool listOrTabs = row.kind == ControlKind::Listbox || row.kind == ControlKind::TabPanel;
    const bool popup = row.kind == ControlKind::PopupMenu || row.kind == ControlKind::ComboBox;
    // Example: pmPValveModel's items begin "None\rVA-2…", so the part before the first \r must be
    // "None". List boxes and the tab panel expect an empty caption.
    QCOMPARE(popup ? row.items.split(QLatin1Char('\r')).at(0) : row.caption, listOrTabs ? QString() : caption);
    // Skipped when both lists are empty. Splitting an empty string gives {""}, which would not
    // equal an empty expected list.
    if (!row.items.isEmpty() || !items.isEmpty())
        QCOMPARE(row.items.split(QRegularExpression(QStringLiteral("[\r\t]"))), items);
    if (popup)
        QCOMPARE(row.listIndex, 0);
    QCOMPARE(row.helpTag, help);
    // A control counts as checked only when its key appears exactly once in the initially-on list.
    QCOMPARE(std::count(PrefsForm::initiallyOn().begin(), PrefsForm::initiallyOn().end(), key) == 1, checked);
    // Captions, headings and tabs the opening leaves alone; it shows the
    // current coefficient in its label.
    if (!qobject_cast<QLineEdit*>(c) && !popup && key != QLatin1String("stCurrentCoeff"))
        QCOMPARE(captionOf(c), listOrTabs ? QString() : caption);
    // Live items are checked only where the opening leaves them unchanged: tab captions, list
    // headings and PopupMenu entries.
    if (listOrTabs || row.kind == ControlKind::PopupMenu)
        QCOMPARE(itemsOf(c), items);
}

// Walks the created controls in their order. That order must equal creationOrder(), and every
// parent must be made before its children.
void TestPrefsForm::everyControlIsMadeOnceInTheFormsOrder()
{
    WindowFixture w;
    QStringList made;
    for (const auto& e : w->formControls().entries()) {
        made << e.row.key();
        // A container exists before what it holds.
        if (!e.row.parent.isEmpty())
            QVERIFY2(made.contains(e.row.parent), qPrintable(e.row.key()));
    }
    QStringList order;
    for (const QString& key : PrefsForm::creationOrder())
        order << key;
    QCOMPARE(made, order);
    // 114 controls in all.
    QCOMPARE(made.size(), 114);
    // removeDuplicates returns how many it removed, so zero proves each key was made once.
    QCOMPARE(made.removeDuplicates(), 0);
    // Of the unit sets the metric member comes first; of the General sets member 0.
    for (const char* set : {"rbPUSMetric", "rbNPUSMetric", "rbUSMetricPipe"})
        QVERIFY(made.indexOf(QStringLiteral("%1(1)").arg(set)) < made.indexOf(QStringLiteral("%1(0)").arg(set)));
    for (const char* set : {"rbProjectType", "rbPressurized"})
        QVERIFY(made.indexOf(QStringLiteral("%1(0)").arg(set)) < made.indexOf(QStringLiteral("%1(1)").arg(set)));
}

// Counts controls by the tab they show on. The five counts sum to 4 + 11 + 49 + 31 + 19 = 114, the
// full creation list.
void TestPrefsForm::eachTabHoldsItsShareOfTheControls()
{
    WindowFixture w;
    std::map<int, int> perTab;
    for (const auto& e : w->formControls().entries())
        ++perTab[tabOf(w.get(), e.widget)];
    // TabPanel1, pbOK, pbCancel and pbDefaults.
    QCOMPARE(perTab[-1], 4);
    QCOMPARE(perTab[0], 11);
    QCOMPARE(perTab[1], 49);
    QCOMPARE(perTab[2], 31);
    QCOMPARE(perTab[3], 19);
    // The panel opens on the General page.
    QCOMPARE(w->TabPanel1->value(), 0);
}

// The window keeps its form size limits. Resizing it moves no control and does not resize the form
// root.
void TestPrefsForm::windowIsTheFormsSizeAndKeepsItsControlsWhenResized()
{
    WindowFixture w;
    QCOMPARE(w->windowTitle(), QStringLiteral("Preferences"));
    QCOMPARE(w->size(), QSize(702, 496));
    QCOMPARE(w->minimumSize(), QSize(64, 64));
    QCOMPARE(w->maximumSize(), QSize(32000, 32000));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Rectangles are stored in entries() order. The loop after each resize walks the same order
    // with index i.
    std::vector<QRect> before;
    for (const auto& e : w->formControls().entries())
        before.push_back(w->coords().windowRect(e.widget));
    for (const QSize size : {QSize(300, 200), QSize(1000, 800)}) {
        w->resize(size);
        QCOMPARE(w->size(), size);
        // Lets the resize events be processed before the positions are read again.
        QTest::qWait(10);
        std::size_t i = 0;
        for (const auto& e : w->formControls().entries())
            QCOMPARE(w->coords().windowRect(e.widget), before[i++]);
        QCOMPARE(w->formRoot()->geometry(), QRect(0, 0, 702, 496));
    }
}

// Restore Defaults is the default button, so Return in a field reaches it;
// editableCombosNeitherInsertNorComplete relies on this.
void TestPrefsForm::buttonsDefaultAndFocus()
{
    WindowFixture w;
    QVERIFY(w->pbDefaults->isDefault());
    QVERIFY(!w->pbOK->isDefault());
    QVERIFY(!w->pbCancel->isDefault());
    // The six bevel buttons take no keyboard focus and draw bold captions.
    for (QPushButton* b : {w->bbPipeTypeAdd, w->bbPipeTypeDel, w->bbPipeSizeAdd, w->bbPipeSizeDel, w->bbPipeCoeffAdd,
                           w->bbPipeCoeffDel}) {
        QCOMPARE(b->focusPolicy(), Qt::NoFocus);
        QVERIFY(b->font().bold());
    }
    // Window-level focus order: OK, Cancel, the tab panel, Restore Defaults.
    const std::vector<QWidget*> chain = w->form().focusChain();
    // Position of a widget in the chain. A widget not in the chain gets chain.size(), one past the
    // end.
    const auto at = [&](QWidget* c) { return std::find(chain.begin(), chain.end(), c) - chain.begin(); };
    QVERIFY(at(w->pbOK) < at(w->pbCancel));
    // The tab panel's tab bar is what takes part in the chain.
    QVERIFY(at(w->pbCancel) < at(w->TabPanel1->tabBar()));
    QVERIFY(at(w->TabPanel1->tabBar()) < at(w->pbDefaults));
    // On the General tab the bottom group comes first.
    QVERIFY(at(w->cbUpdate) < at(w->cbMetricFlag));
    QVERIFY(at(w->cbMetricFlag) < at(w->rbProjectType.lookup(0)));
    QVERIFY(at(w->rbProjectType.lookup(2)) < at(w->rbPressurized.lookup(0)));
}

// Checks the three editable orifice and head combos for their settings. Then types an unlisted
// value and presses Return, and expects no item to be added.
void TestPrefsForm::editableCombosNeitherInsertNorComplete()
{
    WindowFixture w;
    for (QComboBox* box : {w->cboPOrificeSize, w->cboPOrificeSpacing, w->cboPResidualHead}) {
        QVERIFY(box->isEditable());
        QCOMPARE(box->insertPolicy(), QComboBox::NoInsert);
        QVERIFY(!box->completer());
    }
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Shows the Pressurized page so the combo can take focus and keys.
    w->TabPanel1->setValue(1);
    QComboBox* box = w->cboPOrificeSize;
    box->lineEdit()->setFocus();
    // Selecting all makes the typed text replace "1/16".
    box->lineEdit()->selectAll();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("9/64"));
    QCOMPARE(box->currentText(), QStringLiteral("9/64"));
    // Return goes on to Restore Defaults, which asks first: Cancel.
    w.services.messageAnswers = {0};
    // Return triggers the default button. The scripted answer then dismisses its question, so
    // defaults are not restored.
    QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    // Still the seven listed sizes; NoInsert kept "9/64" out of the list.
    QCOMPARE(box->count(), 7);
    QCOMPARE(box->findText(QStringLiteral("9/64")), -1);
}

// One row per list box: header resizing, dragging, whether a selection is required, and the rows
// present after an opening with no preferences file.
void TestPrefsForm::listBoxesStartEmptyWithTheirSettings_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<bool>("resizable");
    QTest::addColumn<bool>("drags");
    QTest::addColumn<bool>("required");
    QTest::addColumn<int>("rows"); // after an opening without a file
    QTest::newRow("types") << "lbPipeType" << false << true << true << 0;
    QTest::newRow("sizes") << "lbPipeSize" << true << true << false << 0;
    // The coefficient box opens with six rows even without a file.
    QTest::newRow("coefficients: the built-in rows") << "lbPipeCoeff" << true << false << true << 6;
}

void TestPrefsForm::listBoxesStartEmptyWithTheirSettings()
{
    QFETCH(QString, list);
    QFETCH(bool, resizable);
    QFETCH(bool, drags);
    QFETCH(bool, required);
    QFETCH(int, rows);
    WindowFixture w;
    auto* box = w->formControls().as<PrefsListBox>(list);
    QCOMPARE(box->rowCount(), rows);
    QVERIFY(!box->isHeaderHidden());
    QCOMPARE(box->selectionMode(), QAbstractItemView::SingleSelection);
    // Only the first column's resize mode is checked.
    QCOMPARE(box->header()->sectionResizeMode(0), resizable ? QHeaderView::Interactive : QHeaderView::Fixed);
    QCOMPARE(box->dragEnabled(), drags);
    QCOMPARE(box->settings().selectionRequired, required);
    QVERIFY(!box->isSortingEnabled());
    QVERIFY(!box->showDropIndicator());
    QCOMPARE(box->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    QCOMPARE(box->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    // Without widths the columns share the width.
    if (box->columnCount() == 2)
        QVERIFY(qAbs(box->columnWidth(0) - box->width() / 2) <= 2);
}

// Other is a set on the same tab or with the same captions, so a click leaking between sets would
// show there.
void TestPrefsForm::radioSetsAreExclusiveAndIndependent_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("members");
    QTest::addColumn<QString>("other"); // a set on the same tab or with the same captions
    QTest::newRow("project type") << "rbProjectType" << 3 << "rbPressurized";
    QTest::newRow("pressurization") << "rbPressurized" << 2 << "rbProjectType";
    QTest::newRow("pressurized units") << "rbPUSMetric" << 2 << "rbNPUSMetric";
    QTest::newRow("non-pressurized units") << "rbNPUSMetric" << 2 << "rbPUSMetric";
    QTest::newRow("pipe units") << "rbUSMetricPipe" << 2 << "rbPUSMetric";
}

void TestPrefsForm::radioSetsAreExclusiveAndIndependent()
{
    QFETCH(QString, set);
    QFETCH(int, members);
    QFETCH(QString, other);
    WindowFixture w;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    // Returns null past the last member. That ends the loops over the other set.
    const auto member = [&](const QString& name, int i) {
        return qobject_cast<RadioMember*>(w->formControls().member(name, i));
    };
    // The set's button group must exist, be exclusive and hold exactly the set's members.
    QButtonGroup* group = w->radioGroup(set);
    QVERIFY(group && group->exclusive());
    QCOMPARE(group->buttons().size(), members);
    // The other set's state before the clicks.
    QList<bool> otherState;
    for (int i = 0; member(other, i); ++i)
        otherState << member(other, i)->isChecked();
    for (int i = 0; i < members; ++i) {
        RadioMember* m = member(set, i);
        // The member's index is readable both through Index() and as the "Index" property.
        QCOMPARE(m->Index(), qint64(i));
        QCOMPARE(m->property("Index").toLongLong(), qint64(i));
        // Switches to the member's page so the member is visible and can take the click.
        w->TabPanel1->setValue(tabOf(w.get(), m));
        // Clicks six pixels in from the left, half-way down: the indicator side of the button.
        QTest::mouseClick(m, Qt::LeftButton, {}, QPoint(6, m->height() / 2));
        // After clicking member i, only member i is checked.
        for (int j = 0; j < members; ++j)
            QCOMPARE(member(set, j)->isChecked(), i == j);
    }
    // The other set is unchanged by all of the clicks.
    for (int i = 0; member(other, i); ++i)
        QCOMPARE(member(other, i)->isChecked(), otherState[i]);
}

// Indices at, past and below each set's members.
void TestPrefsForm::radioSetLookupGivesNoControlPastItsMembers_data()
{
    QTest::addColumn<QString>("set");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("exists");
    QTest::newRow("project type 2") << "rbProjectType" << 2 << true;
    QTest::newRow("project type 3") << "rbProjectType" << 3 << false;
    QTest::newRow("pressurization 2") << "rbPressurized" << 2 << false;
    QTest::newRow("pressurized units 1") << "rbPUSMetric" << 1 << true;
    QTest::newRow("pipe units 2") << "rbUSMetricPipe" << 2 << false;
    QTest::newRow("non-pressurized units -1") << "rbNPUSMetric" << -1 << false;
}

void TestPrefsForm::radioSetLookupGivesNoControlPastItsMembers()
{
    QFETCH(QString, set);
    QFETCH(int, index);
    QFETCH(bool, exists);
    WindowFixture w;
    // Looks up each set's ControlArray by the name the data rows use.
    const std::map<QString, const ControlArray<RadioMember>*> sets{{"rbProjectType", &w->rbProjectType},
                                                                   {"rbPressurized", &w->rbPressurized},
                                                                   {"rbPUSMetric", &w->rbPUSMetric},
                                                                   {"rbNPUSMetric", &w->rbNPUSMetric},
                                                                   {"rbUSMetricPipe", &w->rbUSMetricPipe}};
    // lookup gives null outside the members. For those same indices at() must throw
    // OutOfBoundsException.
    RadioMember* m = sets.at(set)->lookup(index);
    QCOMPARE(m != nullptr, exists);
    // A found member must report the index it was looked up by.
    if (m)
        QCOMPARE(m->Index(), qint64(index));
    else
        QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, sets.at(set)->at(index));
}

// Controls owned by the Pressurized page but lying over fraParameters must be what a click at
// their centre reaches. The frame must not cover them.
void TestPrefsForm::controlsOverTheFrameStayClickable()
{
    WindowFixture w;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->TabPanel1->setValue(1);
    for (QWidget* c : std::initializer_list<QWidget*>{w->pmPManifoldSize, w->stPManifoldSize, w->stPManifoldPC,
                                                      w->stPTransLenPreV, w->stPTransSizePreV, w->stPTransLenPostV}) {
        const QPoint centre = w->coords().windowRect(c).center();
        // childAt returns the deepest widget under the point, in form-root coordinates.
        QWidget* hit = w->formRoot()->childAt(centre);
        // Climbs until it reaches c or a direct child of the form root. Reaching c means the click
        // lands on the control; anything else means another widget covers it.
        while (hit && hit != c && hit->parentWidget() != w->formRoot())
            hit = hit->parentWidget() == c ? c : hit->parentWidget();
        QVERIFY2(hit == c, qPrintable(c->objectName()));
    }
}

// Every control must lie inside its parent. On one tab, no input control may overlap another
// control's rectangle.
void TestPrefsForm::visibleControlsNeitherOverlapNorLeaveTheirParent()
{
    WindowFixture w;
    QStringList faults;
    struct Ink {
        QString name;
        QRect rect;
        int tab;
        bool input;
    };
    std::vector<Ink> ink;
    for (const auto& e : w->formControls().entries()) {
        // The tab panel is the pages' container and is left out.
        if (e.row.kind == ControlKind::TabPanel)
            continue;
        const QRect r = w->coords().windowRect(e.widget);
        // The parent's rectangle is also taken in window coordinates, so the two compare directly.
        const QRect parent = w->coords().windowRect(e.widget->parentWidget());
        if (!parent.contains(r))
            faults << QStringLiteral("%1 leaves %2").arg(e.row.key(), e.widget->parentWidget()->objectName());
        // Input controls count with their whole rectangle. Labels count only with the area their
        // text covers, moved to window coordinates. Other kinds are left out of the overlap check.
        if (interactive(e.widget))
            ink.push_back({e.row.key(), r, tabOf(w.get(), e.widget), true});
        else if (auto* label = qobject_cast<FormLabel*>(e.widget))
            ink.push_back({e.row.key(), label->inkRect().translated(r.topLeft()), tabOf(w.get(), e.widget), false});
    }
    for (std::size_t i = 0; i < ink.size(); ++i) {
        for (std::size_t j = i + 1; j < ink.size(); ++j) {
            // Two labels may overlap each other. A pair counts only on the same tab and with at
            // least one input control. Window-level controls share tab -1 and meet only each
            // other.
            if (ink[i].tab == ink[j].tab && (ink[i].input || ink[j].input) && ink[i].rect.intersects(ink[j].rect))
                faults << QStringLiteral("%1 overlaps %2").arg(ink[i].name, ink[j].name);
        }
    }
    // All faults are gathered first and reported together.
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// No label may have to squeeze its caption. Labels drawn condensed or narrow are only logged.
void TestPrefsForm::everyLabelShowsItsWholeCaption()
{
    WindowFixture w;
    QStringList squeezed;
    QStringList narrowed;
    for (const auto& e : w->formControls().entries()) {
        auto* label = qobject_cast<FormLabel*>(e.widget);
        if (!label)
            continue;
        // Any fit other than Natural or Squeezed is listed, not failed.
        if (label->fit() == FormLabel::Fit::Squeezed)
            squeezed << e.row.key();
        else if (label->fit() != FormLabel::Fit::Natural)
            narrowed << e.row.key();
    }
    qInfo("Captions drawn condensed or narrow: %s", qPrintable(narrowed.join(QStringLiteral(", "))));
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join(QStringLiteral(", "))));
    // Buttons and check boxes: the caption's width fits the box.
    for (const auto& e : w->formControls().entries()) {
        auto* button = qobject_cast<QAbstractButton*>(e.widget);
        if (!button || button->text().isEmpty())
            continue;
        const int text = button->fontMetrics().horizontalAdvance(button->text());
        // Push buttons leave 4 pixels for margins, other buttons 20 for the indicator. For
        // example, the 22-wide bevel buttons have 18 for "+", and cbUpdate, 291 wide, has 271.
        const int room = qobject_cast<QPushButton*>(button) ? button->width() - 4 : button->width() - 20;
        QVERIFY2(text <= room, qPrintable(QStringLiteral("%1: %2 > %3").arg(e.row.key()).arg(text).arg(room)));
    }
}

// Each binding's control must exist, its handler must be named control_event, and each key and
// event pair must occur once.
void TestPrefsForm::bindingsNameExistingControlsAndHandlers()
{
    // Every binding is made when the window is built: an unknown control or
    // handler would stop the build with an exception.
    WindowFixture w;
    QStringList keys;
    for (const PrefsForm::Binding& b : PrefsForm::bindings()) {
        QVERIFY2(w->formControls().find(b.key()), qPrintable(b.key()));
        // For example, pbCancel with event Action must name the handler "pbCancel_Action".
        QCOMPARE(QString::fromUtf8(b.handler),
                 QStringLiteral("%1_%2").arg(QString::fromUtf8(b.control), QString::fromUtf8(b.event)));
        // The key joined with the event, such as "pbCancel.Action", must not repeat.
        const QString key = b.key() + QLatin1Char('.') + QString::fromUtf8(b.event);
        QVERIFY2(!keys.contains(key), qPrintable(key));
        keys << key;
    }
    QVERIFY(keys.contains(QStringLiteral("pbCancel.Action")));
}

// Counts all bindings and their distinct handlers. For each radio set it collects the member
// indices bound.
void TestPrefsForm::bindingTableIsComplete()
{
    // Every handler of the window is bound, the radio-button sets once per member.
    std::set<QByteArray> handlers;
    QHash<QString, std::set<int>> members;
    for (const PrefsForm::Binding& b : PrefsForm::bindings()) {
        handlers.insert(QByteArray(b.handler));
        // Only bindings to a set member carry an index of zero or more.
        if (b.member >= 0)
            members[QString::fromUtf8(b.control)].insert(b.member);
    }
    QCOMPARE(PrefsForm::bindings().size(), std::size_t(101));
    // 101 bindings against 95 handlers leaves six bindings sharing a handler. Eleven members
    // across five sets, each set under one handler, would account for 11 − 5 = 6.
    QCOMPARE(handlers.size(), std::size_t(95));
    WindowFixture w;
    for (const QString& set : {"rbNPUSMetric", "rbUSMetricPipe", "rbPUSMetric", "rbProjectType", "rbPressurized"})
        QCOMPARE(static_cast<qint64>(members.value(set).size()), w->formControls().nextIndex(set));
}

// Saves one picture per tab into the folder given by TARVOSEL_FORM_SHOTS, and is skipped without
// it.
void TestPrefsForm::screenshotsOfEachTab()
{
    // Pictures for looking at the window: set TARVOSEL_FORM_SHOTS to a folder.
    const QString folder = qEnvironmentVariable("TARVOSEL_FORM_SHOTS");
    if (folder.isEmpty())
        QSKIP("TARVOSEL_FORM_SHOTS not set");
    WindowFixture w;
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    const QStringList tabs{"general", "pressurized", "nonpressurized", "pipes"};
    for (int t = 0; t < 4; ++t) {
        w->TabPanel1->setValue(t);
        // Gives the newly selected page time to paint before the window is grabbed.
        QTest::qWait(50);
        QVERIFY(w->grab().save(QStringLiteral("%1/prefs-%2.png").arg(folder, tabs[t])));
    }
}

// Builds the application object and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this file.
QTEST_MAIN(TestPrefsForm)
#include "tst_prefsform.moc"
