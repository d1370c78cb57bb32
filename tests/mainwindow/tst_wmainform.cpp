// The main window's form: every control where its row puts it, with its
// caption and kind, in both system types and both unit wordings; the focus
// chain; the control arrays; the start state.
#include "engine/core/errorreporting.h"
#include "support/formcheck.h"
#include "support/scriptedservices.h"
#include "ui/form/formfields.h"
#include "ui/mainwindow/wmain.h"
#include "ui/mainwindow/wmainform.h"
#include "ui/shell/windowstate.h"

#include <QCheckBox>
#include <QTabBar>
#include <QtTest>
#include <map>

namespace {

using FormCheck::captionOf;
using FormCheck::isOfKind;

// Kinds a user can type in, choose from, press or scroll. The overlap check faults a pair only
// when at least one member is one of these. Any kind not listed, Canvas and TabPanel among them,
// returns false.
bool interactive(ControlKind k)
{
    switch (k) {
    case ControlKind::TextField:
    case ControlKind::TextArea:
    case ControlKind::PopupMenu:
    case ControlKind::ComboBox:
    case ControlKind::RadioButton:
    case ControlKind::PushButton:
    case ControlKind::BevelButton:
    case ControlKind::Listbox:
    case ControlKind::HTMLViewer: return true;
    default: return false;
    }
}

// Where a control should sit in window coordinates, and whether it should be shown, once a layout
// is applied. expectedState builds these and the first test compares each widget with them.
struct Expected {
    QRect rect;
    bool visible;
};

// What the tables say each control looks like after the layout of a system
// type: the form's place, then the layout's places in order, a moved group
// carrying the controls inside it.
std::map<QString, Expected> expectedState(const FormControls& controls, bool pressurized)
{
    std::map<QString, Expected> state;
    std::map<QString, QString> parentOf;
    for (const auto& e : controls.entries()) {
        // A row that leaves visibility unset defaults to shown, except a canvas, which defaults to
        // hidden.
        state[e.row.key()] = {e.row.rect, e.row.visible.value_or(e.row.kind != ControlKind::Canvas)};
        // Each control's parent key is kept so that inside() can climb from any control to its
        // outer groups.
        parentOf[e.row.key()] = e.row.parent;
    }
    // Climbs the parent chain until it reaches an empty parent. operator[] inserts an empty string
    // for a key it has not seen, so an unlisted parent ends the walk instead of throwing.
    auto inside = [&](QString key, const QString& group) {
        for (QString p = parentOf[key]; !p.isEmpty(); p = parentOf[p]) {
            if (p == group)
                return true;
        }
        return false;
    };
    // Places are applied in the order the layout returns them. A control moved earlier with its
    // group then has its own place applied to the already shifted rectangle.
    for (const auto& place : wMainForm::parametersLayout(pressurized)) {
        const QString name = QString::fromUtf8(place.name);
        // at() throws if a place names a control that has no row, so a misspelt name fails the
        // test instead of quietly adding an entry.
        Expected& x = state.at(name);
        const QRect r = place.applyTo(x.rect);
        // Only the top-left shift is carried to the contents; a change in the group's size does
        // not move them. For example, a group moved from (10,20) to (15,5) shifts everything
        // inside it by (5,-15).
        const QPoint delta = r.topLeft() - x.rect.topLeft();
        x = {r, place.visible};
        // Descendants at any depth move, not only direct children, because inside() follows the
        // whole chain.
        for (auto& [key, other] : state) {
            if (inside(key, name))
                other.rect.translate(delta);
        }
    }
    return state;
}

// Resets the shared window state first, so each test builds its window from the same globals
// whatever earlier tests left behind.
std::unique_ptr<wMain> newWindow()
{
    Globals::resetWindowStateForTests();
    return std::make_unique<wMain>(nullptr, wMain::Opening::FormOnly);
}

// The page (1 to 3) a control shows on.
int pageOf(const FormControls& controls, const QWidget* w) { return controls.rowOf(w).page; }

} // namespace

// Each slot ending in _data supplies named rows, and Qt Test runs the slot of the same name once
// per row. Every test builds its own window through newWindow.
class TestWMainForm : public QObject {
    Q_OBJECT
private slots:
    void everyControlMatchesItsRowInEachSystemTypeAndWording_data();
    void everyControlMatchesItsRowInEachSystemTypeAndWording();
    void placesGivenForTheWindowMatchTheDesign_data();
    void placesGivenForTheWindowMatchTheDesign();
    void visibleControlsNeitherOverlapNorLeaveTheirParent_data();
    void visibleControlsNeitherOverlapNorLeaveTheirParent();
    void everyLabelShowsItsWholeCaption();
    void focusChainFollowsEachPageInInputOrder();
    void tabSkipsResultsAndTheRowsTheSystemTypeHides_data();
    void tabSkipsResultsAndTheRowsTheSystemTypeHides();
    void newWindowStartsInTheFormsState();
    void controlArraysHaveTheirMembersAndRefuseOthers();
    void runTimeMembersStartFromTheirTemplate();
    void markerPastTheColourTableIsReportedNotRead();
    void handlersAreBoundUnderTheirModuleTexts_data();
    void handlersAreBoundUnderTheirModuleTexts();
    void everyNamedProjectFieldExists();
    void screenshotsOfEachTab();
};

// Four rows cover both system types crossed with both unit wordings, so every control's place,
// visibility, kind and caption is checked in each combination.
void TestWMainForm::everyControlMatchesItsRowInEachSystemTypeAndWording_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<bool>("metric");
    QTest::newRow("pressurized, US") << true << false;
    QTest::newRow("pressurized, metric") << true << true;
    QTest::newRow("non-pressurized, US") << false << false;
    QTest::newRow("non-pressurized, metric") << false << true;
}

// Locations are applied before the wording, and the expected state is built afterwards from the
// same rows. Faults are gathered rather than stopping at the first one, so a single failure
// message lists every mismatching control.
void TestWMainForm::everyControlMatchesItsRowInEachSystemTypeAndWording()
{
    QFETCH(bool, pressurized);
    QFETCH(bool, metric);
    auto w = newWindow();
    w->PressurizedFlag = pressurized;
    w->Setup_Locations();
    const Units units = metric ? Units::Metric : Units::US;
    w->applyUnitWording(units);
    const auto expected = expectedState(w->formControls(), pressurized);
    QStringList faults;
    int checked = 0;
    for (const auto& e : w->formControls().entries()) {
        const Expected& x = expected.at(e.row.key());
        // The coordinate adaptor maps the widget's geometry into window coordinates, the same
        // space the layout tables use.
        const QRect got = w->coords().windowRect(e.widget);
        if (got != x.rect)
            faults << QStringLiteral("%1 at %2,%3 %4x%5")
                          .arg(e.row.key())
                          .arg(got.x())
                          .arg(got.y())
                          .arg(got.width())
                          .arg(got.height());
        // The two are equal exactly when they disagree, e.g. hidden while expected shown. The
        // message names the state the widget is actually in.
        if (e.widget->isHidden() == x.visible)
            faults << QStringLiteral("%1 %2").arg(e.row.key(),
                                                  x.visible ? QStringLiteral("hidden") : QStringLiteral("shown"));
        if (!isOfKind(e.widget, e.row.kind))
            faults << QStringLiteral("%1 is a %2, not a %3")
                          .arg(e.row.key(), QString::fromUtf8(e.widget->metaObject()->className()),
                               kindName(e.row.kind));
        // The tab panel is left out of the caption check. Every other caption must equal the row's
        // text for the wording just applied.
        if (e.row.kind != ControlKind::TabPanel && captionOf(e.widget) != e.row.captionFor(units))
            faults << QStringLiteral("%1 reads \"%2\"").arg(e.row.key(), captionOf(e.widget));
        // Every entry is counted, so a row added to or dropped from the form changes the total and
        // fails the final comparison.
        ++checked;
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    QCOMPARE(checked, 181); // with the tab timer, the form's 182
}

void TestWMainForm::placesGivenForTheWindowMatchTheDesign_data()
{
    // Window rectangles as the design gives them, written out by hand so a
    // slip in a table or in the coordinate adaptor shows.
    QTest::addColumn<int>("layout"); // 0 the form's own, 1 pressurized, 2 non-pressurized
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    // Rows with layout 0 check the window as constructed, without any Setup_Locations call.
    QTest::newRow("news view inside its group") << 0 << "HTMLViewer1" << QRect(39, 79, 350, 595);
    QTest::newRow("last project type") << 0 << "rbProjectType(2)" << QRect(438, 532, 283, 20);
    QTest::newRow("logo") << 0 << "Canvas2" << QRect(824, 75, 153, 154);
    QTest::newRow("axis caption") << 0 << "stNetDisch" << QRect(485, 672, 144, 20);
    QTest::newRow("percent field") << 0 << "efFindPumpTDHPercent" << QRect(918, 556, 35, 19);
    QTest::newRow("template marker") << 0 << "cvAlert(6)" << QRect(855, 495, 17, 24);
    QTest::newRow("add-on name") << 0 << "efAddonLbl" << QRect(76, 661, 144, 19);
    QTest::newRow("message list") << 0 << "efMsgBox" << QRect(384, 539, 602, 141);
    QTest::newRow("pressurized messages") << 1 << "gbMsgBox" << QRect(376, 530, 617, 159);
    // The list keeps an offset of (8,7) from its group's top-left: the group is at (376,530) and
    // the list at (384,537).
    QTest::newRow("pressurized message list keeps its offset") << 1 << "efMsgBox" << QRect(384, 537, 601, 147);
    QTest::newRow("pressurized TDH") << 1 << "efTDH" << QRect(928, 391, 49, 19);
    QTest::newRow("pressurized separator") << 1 << "sepParameters4" << QRect(46, 423, 287, 2);
    QTest::newRow("pressurized add-on unit") << 1 << "stAddOn" << QRect(203, 663, 50, 16);
    QTest::newRow("design flow below the lift") << 2 << "efDesignFlowRate" << QRect(262, 342, 65, 19);
    QTest::newRow("non-pressurized add-on") << 2 << "efAddon" << QRect(262, 406, 65, 19);
    // With its group, the pump field moves from y 391 in the pressurized layout to y 99 here,
    // keeping x 928.
    QTest::newRow("pump group at the top carries its fields") << 2 << "efTDH" << QRect(928, 99, 49, 19);
    QTest::newRow("non-pressurized volumes") << 2 << "stVolTransPostV" << QRect(424, 385, 199, 20);
    QTest::newRow("non-pressurized messages") << 2 << "gbMsgBox" << QRect(32, 456, 667, 233);
    QTest::newRow("non-pressurized input group") << 2 << "gbParameters" << QRect(32, 44, 328, 390);
}

void TestWMainForm::placesGivenForTheWindowMatchTheDesign()
{
    QFETCH(int, layout);
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    auto w = newWindow();
    if (layout > 0) {
        // Layout 1 selects pressurized and layout 2 non-pressurized; both then run
        // Setup_Locations.
        w->PressurizedFlag = layout == 1;
        w->Setup_Locations();
    }
    // at() returns a reference, so its address is what windowRect takes.
    QCOMPARE(w->coords().windowRect(&w->formControls().at(name)), rect);
}

void TestWMainForm::visibleControlsNeitherOverlapNorLeaveTheirParent_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<bool>("metric");
    QTest::newRow("pressurized, US") << true << false;
    QTest::newRow("non-pressurized, metric") << false << true;
}

// Two rows are enough to cover both system types and both wordings once each.
void TestWMainForm::visibleControlsNeitherOverlapNorLeaveTheirParent()
{
    QFETCH(bool, pressurized);
    QFETCH(bool, metric);
    auto w = newWindow();
    w->PressurizedFlag = pressurized;
    w->Setup_Locations();
    w->applyUnitWording(metric ? Units::Metric : Units::US);
    const FormControls& controls = w->formControls();
    // A control counts as showing unless it or an ancestor below tabMain is hidden. Ancestors
    // named "page:…" are the exception, so controls on pages that are not current are still
    // checked in the same pass.
    auto showing = [&](const QWidget* c) {
        for (const QWidget* p = c; p && p != w->tabMain; p = p->parentWidget()) {
            if (p->isHidden() && !p->objectName().startsWith(QLatin1String("page:")))
                return false;
        }
        return true;
    };
    QStringList faults;
    // The area a control actually paints, its page, and whether it is an input. Only entries on
    // the same page are compared.
    struct Ink {
        QString name;
        QRect rect;
        int page;
        bool input;
    };
    std::vector<Ink> ink;
    for (const auto& e : controls.entries()) {
        if (!showing(e.widget) || e.row.kind == ControlKind::TabPanel)
            continue;
        const QRect r = w->coords().windowRect(e.widget);
        // Inside its parent: its group box, or its page.
        const QRect parent = w->coords().windowRect(e.widget->parentWidget());
        if (!parent.contains(r))
            faults << QStringLiteral("%1 leaves %2").arg(e.row.key(), e.widget->parentWidget()->objectName());
        // Inputs use their whole rectangle. A label uses its ink rectangle, which is relative to
        // the label, shifted by the label's top-left, so blank margins around its text may overlap
        // neighbours. Other non-input kinds are not collected.
        if (interactive(e.row.kind))
            ink.push_back({e.row.key(), r, pageOf(controls, e.widget), true});
        else if (auto* label = qobject_cast<FormLabel*>(e.widget))
            ink.push_back({e.row.key(), label->inkRect().translated(r.topLeft()), pageOf(controls, e.widget), false});
    }
    // Every pair is compared once. Pairs on different pages, and pairs where neither member is an
    // input, are passed over, so two labels may overlap.
    for (std::size_t i = 0; i < ink.size(); ++i) {
        for (std::size_t j = i + 1; j < ink.size(); ++j) {
            if (ink[i].page != ink[j].page || !(ink[i].input || ink[j].input))
                continue;
            if (ink[i].rect.intersects(ink[j].rect))
                faults << QStringLiteral("%1 overlaps %2").arg(ink[i].name, ink[j].name);
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// Only a squeezed caption fails the test. Narrowed and condensed ones are merely logged.
void TestWMainForm::everyLabelShowsItsWholeCaption()
{
    // Every caption in both wordings fits its box: in the regular face, a
    // little condensed, or in one line of the narrow face. Those that need
    // care are listed in the test's output.
    auto w = newWindow();
    QStringList narrowed;
    QStringList squeezed;
    // Both wordings are applied in turn to the same window. Identical lines from the two passes
    // are kept only once.
    for (const Units units : {Units::US, Units::Metric}) {
        w->applyUnitWording(units);
        for (const auto& e : w->formControls().entries()) {
            auto* label = qobject_cast<FormLabel*>(e.widget);
            if (!label)
                continue;
            const FormLabel::Fit fit = label->fit();
            const QString line = QStringLiteral("%1 \"%2\" (%3)")
                                     .arg(e.row.key(), label->text(),
                                          fit == FormLabel::Fit::Condensed ? QStringLiteral("condensed")
                                                                           : QStringLiteral("narrow face"));
            // Both the Narrow and Condensed fits land in the logged list.
            if ((fit == FormLabel::Fit::Narrow || fit == FormLabel::Fit::Condensed) && !narrowed.contains(line))
                narrowed << line;
            if (fit == FormLabel::Fit::Squeezed && !squeezed.contains(line))
                squeezed << line;
        }
    }
    qInfo("Captions drawn condensed or in the narrow face: %s", qPrintable(narrowed.join(QStringLiteral(", "))));
    qInfo("Captions compressed: %s", qPrintable(squeezed.join(QStringLiteral(", "))));
    QVERIFY2(squeezed.isEmpty(), qPrintable(squeezed.join(QStringLiteral(", "))));
}

// An array's name appears once per member that can take focus, because members share an object
// name.
void TestWMainForm::focusChainFollowsEachPageInInputOrder()
{
    auto w = newWindow();
    // clang-format off
    const QStringList expected = {
        // Start: news, system type, project type, names, then the recent list and its buttons.
        QStringLiteral("tabBar"), QStringLiteral("HTMLViewer1"), QStringLiteral("rbPressurized"), QStringLiteral("rbPressurized"),
        QStringLiteral("rbProjectType"), QStringLiteral("rbProjectType"), QStringLiteral("rbProjectType"),
        QStringLiteral("efProjectName1"), QStringLiteral("efProjectName2"), QStringLiteral("lbRecents"), QStringLiteral("pbNew"),
        QStringLiteral("pbOpen"), QStringLiteral("pbBrowse"),
        // Parameters: the inputs top to bottom, then the message list.
        QStringLiteral("pmDischSize"), QStringLiteral("efTransLenPreV"), QStringLiteral("pmTransPCPreV"), QStringLiteral("pmTransSizePreV"),
        QStringLiteral("pmValveModel"), QStringLiteral("efTransLenPostV"), QStringLiteral("pmTransPCPostV"), QStringLiteral("pmTransSizePostV"),
        QStringLiteral("efManifoldLift"), QStringLiteral("efDesignFlowRate"), QStringLiteral("efManifoldLength"), QStringLiteral("pmManifoldPC"),
        QStringLiteral("pmManifoldSize"), QStringLiteral("efLateralsPerCell"), QStringLiteral("efLateralLength"), QStringLiteral("pmLateralPC"),
        QStringLiteral("pmLateralSize"), QStringLiteral("cboOrificeSize"), QStringLiteral("cboOrificeSpacing"), QStringLiteral("cboResidualHead"),
        QStringLiteral("pmFlowmeter"), QStringLiteral("efAddonLbl"), QStringLiteral("efAddon"), QStringLiteral("efMsgBox"),
        // Chart: descriptions, the pump list, the three Find Pumps fields.
        QStringLiteral("efPumpDesc"), QStringLiteral("lbCharts"), QStringLiteral("efFindPumpGPM"), QStringLiteral("efFindPumpTDH"),
        QStringLiteral("efFindPumpTDHPercent"),
    };
    // clang-format on
    // Walk Qt's own chain, keeping what Tab can reach.
    QStringList walked;
    // The walk starts at the tab bar and follows nextInFocusChain, which loops back to its start.
    // The 500-entry cap stops a chain that never returns there.
    QWidget* start = w->tabMain->tabBar();
    QWidget* at = start;
    do {
        // A widget is kept when it accepts Tab and is either the tab bar, a form control found by
        // object name, or carries an "Index" property.
        if ((at->focusPolicy() & Qt::TabFocus) &&
            (at == start || w->formControls().find(at->objectName()) || at->property("Index").isValid()))
            walked << (at == start ? QStringLiteral("tabBar") : at->objectName());
        at = at->nextInFocusChain();
    } while (at != start && walked.size() < 500);
    QCOMPARE(walked, expected);
}

void TestWMainForm::tabSkipsResultsAndTheRowsTheSystemTypeHides_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // clang-format off
    QTest::newRow("lift to manifold length") << true << "efManifoldLift" << "efManifoldLength";
    // The pressurized row goes on to manifold length, while the non-pressurized row reaches design
    // flow.
    QTest::newRow("lift to design flow") << false << "efManifoldLift" << "efDesignFlowRate";
    // The inputs' own cycle passes the popups by.
    QTest::newRow("design flow to the add-on name") << false << "efDesignFlowRate" << "efAddonLbl";
    QTest::newRow("add-on past every result") << true << "efAddon" << "efTransLenPreV";
    // clang-format on
}

// The window must be shown and exposed before keyboard focus can move. setValue(1) selects the
// page holding these inputs.
void TestWMainForm::tabSkipsResultsAndTheRowsTheSystemTypeHides()
{
    QFETCH(bool, pressurized);
    QFETCH(QString, from);
    QFETCH(QString, to);
    auto w = newWindow();
    w->PressurizedFlag = pressurized;
    w->Setup_Locations();
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));
    w->tabMain->setValue(1);
    QWidget& start = w->formControls().at(from);
    start.setFocus(Qt::TabFocusReason);
    // Polls until focus has arrived, since setFocus may take effect only after events are
    // processed.
    QTRY_COMPARE(QApplication::focusWidget(), &start);
    QTest::keyClick(&start, Qt::Key_Tab);
    QWidget* now = QApplication::focusWidget();
    // A null focus widget would mean Tab moved focus out of the window altogether.
    QVERIFY(now);
    QCOMPARE(now->objectName(), to);
}

// Checks the constructed window with no locations or wording applied: size, title, tabs, empty
// lists, fonts, markers and read-only fields.
void TestWMainForm::newWindowStartsInTheFormsState()
{
    auto w = newWindow();
    QCOMPARE(w->windowTitle(), QStringLiteral("Untitled"));
    QCOMPARE(w->formRoot()->size(), QSize(1024, 719));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->tabMain->value(), 0);
    QVERIFY(w->tabMain->smallTabs());
    QCOMPARE(w->tabMain->tabBar()->count(), 3);
    QCOMPARE(w->tabMain->tabBar()->tabText(2), QStringLiteral("Chart"));
    // No system type and no project type is selected at the start.
    for (int i = 0; i < 2; ++i)
        QVERIFY(!w->rbPressurized.at(i).isChecked());
    for (int i = 0; i < 3; ++i)
        QVERIFY(!w->rbProjectType.at(i).isChecked());
    QVERIFY(!w->pbOpen->isEnabled());
    QCOMPARE(w->lbRecents->topLevelItemCount(), 0);
    QCOMPARE(w->lbRecents->headerItem()->text(1), QStringLiteral("Project Name"));
    QCOMPARE(w->lbRecents->columnWidth(0), 100);
    QVERIFY(w->lbCharts->isHeaderHidden());
    QCOMPARE(w->lbCharts->selectionMode(), QAbstractItemView::ExtendedSelection);
    // The valve model lists its 11 models with none chosen; every other list is empty.
    QCOMPARE(w->pmValveModel->count(), 11);
    QCOMPARE(w->pmValveModel->itemText(10), QStringLiteral("VE-6"));
    QCOMPARE(w->pmValveModel->currentIndex(), -1);
    for (QComboBox* box : {w->pmDischSize, w->pmTransSizePreV, w->pmManifoldSize, w->pmFlowmeter, w->cboOrificeSize,
                           w->cboResidualHead}) {
        QCOMPARE(box->count(), 0);
        QCOMPARE(box->currentIndex(), -1);
    }
    QVERIFY(w->efTDH->isReadOnly());
    QVERIFY(!w->efAddonLbl->isReadOnly());
    // The comparison is exact, trailing space included.
    QCOMPARE(w->efManifoldLift2->text(), QStringLiteral("0.0 "));
    QVERIFY(w->stDesignFlowRate->isHidden());
    // Markers 0 and 1 start shown, while marker 16, the last member, starts hidden.
    QVERIFY(!w->cvAlert.at(0).isHidden());
    QVERIFY(!w->cvAlert.at(1).isHidden());
    QVERIFY(w->cvAlert.at(16).isHidden());
    QVERIFY(w->gbParameters->font().bold());
    QVERIFY(!w->efTransLenPreV->font().bold()); // not taken from its group's caption
    QVERIFY(!w->GroupBox4->font().bold());
    QCOMPARE(w->gbPipeVolumes->font().pixelSize(), 12);
    // This button takes no focus, so it never appears in the Tab walk.
    QCOMPARE(w->bbMarkSpecs11->focusPolicy(), Qt::NoFocus);
    // Help tags come at run time; the form leaves every one empty.
    for (const auto& e : w->formControls().entries())
        QVERIFY2(e.widget->toolTip().isEmpty(), qPrintable(e.row.key()));
}

// lookup() answers nullptr for an index past the last member, while at() throws
// OutOfBoundsException. indexOf() recovers a member's index from the widget itself.
void TestWMainForm::controlArraysHaveTheirMembersAndRefuseOthers()
{
    auto w = newWindow();
    QCOMPARE(w->cvAlert.count(), 17);
    QCOMPARE(w->rbPressurized.count(), 2);
    QCOMPARE(w->rbProjectType.count(), 3);
    QCOMPARE(w->stXaxis.count(), 1);
    QCOMPARE(w->stYAxis.count(), 1);
    QCOMPARE(w->cvAlert.lookup(17), nullptr);
    QCOMPARE(w->rbProjectType.lookup(3), nullptr);
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, w->cvAlert.at(17));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, w->rbProjectType.at(3));
    QCOMPARE(ControlArray<QRadioButton>::indexOf(&w->rbPressurized.at(1)), 1);
    QCOMPARE(w->rbProjectType.at(1).text(), QStringLiteral("Multiple Family Residence"));
    // Only the five arrays share a name.
    std::map<QString, int> names;
    // Rows are counted per bare name. stXaxis and stYAxis have a single member each, so only the
    // three listed names may repeat.
    for (const auto& e : w->formControls().entries())
        names[e.row.name] += 1;
    for (const auto& [name, count] : names) {
        if (count > 1)
            QVERIFY2(QStringList({"cvAlert", "rbPressurized", "rbProjectType"}).contains(name), qPrintable(name));
    }
}

// create() gives a new member the next index: after the three created in the loop (1 to 3) comes
// 4. The new member takes its text, alignment and place from its template.
void TestWMainForm::runTimeMembersStartFromTheirTemplate()
{
    auto w = newWindow();
    // An axis number made while members 0 to 3 exist is member 4, a copy of member 0.
    for (int i = 0; i < 3; ++i)
        w->stXaxis.create();
    FormLabel& x4 = w->stXaxis.create();
    QCOMPARE(ControlArray<FormLabel>::indexOf(&x4), 4);
    QCOMPARE(w->stXaxis.lookup(4), &x4);
    QCOMPARE(x4.text(), QStringLiteral("0"));
    QCOMPARE(x4.textAlign(), 1);
    QCOMPARE(w->coords().windowRect(&x4), QRect(334, 656, 30, 20));
    // A marker made at run time copies member 6 and joins as 17, painted by the shared handler.
    FormCanvas& m17 = w->cvAlert.create();
    QCOMPARE(ControlArray<FormCanvas>::indexOf(&m17), 17);
    QVERIFY(m17.isHidden());
    QCOMPARE(w->coords().windowRect(&m17), QRect(855, 495, 17, 24));
    QVERIFY(m17.onPaint);
}

// Marker 17 uses the colour table's last entry and marker 18 lies past it. The error-report
// globals are reset first, so what is read at the end comes from this paint alone.
void TestWMainForm::markerPastTheColourTableIsReportedNotRead()
{
    ErrorReportingProperties::ResetForTests();
    ScriptedServices services;
    auto w = newWindow();
    w->cvAlert.create(); // 17: the colour table's last entry
    FormCanvas& m18 = w->cvAlert.create();
    QImage image(24, 24, QImage::Format_ARGB32);
    w->AlertColor[12] = 2;
    w->cvAlert.at(12).render(&image); // two digits, painted red
    // An in-range marker paints without any report, giving a baseline before the out-of-range
    // paint.
    QCOMPARE(QColor(image.pixel(11, 7)), QColor(255, 0, 0));
    QVERIFY(services.errorReports.isEmpty() && services.postedErrorReports.isEmpty());
    services.expectedErrorReports = 1;
    m18.render(&image);
    // Reported after the paint, under the paint handler's module text.
    QCOMPARE(services.postedErrorReports.size() + services.errorReports.size(), 1);
    // The module and error type are read from the global report properties that the failing paint
    // set.
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("cvAlert-Paint"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrorType(), QStringLiteral("OutOfBoundsException"));
}

// Events are stored as ints in the column. Some module texts begin with a space and are compared
// with it.
void TestWMainForm::handlersAreBoundUnderTheirModuleTexts_data()
{
    // The module texts the error report names, letter for letter, including
    // their irregular spellings.
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("event");
    QTest::addColumn<QString>("module");
    QTest::newRow("lateral length") << "efLateralLength" << int(FormEvent::TextChange) << "efLateralsLength-TextChange";
    QTest::newRow("lift") << "efManifoldLift" << int(FormEvent::TextChange) << "EfManifoldLift-TextChange";
    QTest::newRow("laterals per cell") << "efLateralsPerCell" << int(FormEvent::KeyDown) << "efLateralsperCell-KeyDown";
    QTest::newRow("size before valve") << "pmTransSizePreV" << int(FormEvent::Change) << "pmTransSizePrevV-Change";
    QTest::newRow("orifice size") << "cboOrificeSize" << int(FormEvent::Change) << "cbo_OrificeSize_Change";
    QTest::newRow("residual head") << "cboResidualHead" << int(FormEvent::TextChanged) << "cboResidualHead-TextChange";
    QTest::newRow("add-on name") << "efAddonLbl" << int(FormEvent::KeyDown) << "efAddonlbl-KeyDown";
    QTest::newRow("open") << "pbOpen" << int(FormEvent::Action) << " pbOpen_Action";
    QTest::newRow("news link") << "HTMLViewer1" << int(FormEvent::CancelLoad) << " HTMLViewer1_CancelLoad";
    QTest::newRow("chart list") << "lbCharts" << int(FormEvent::CellAction) << " lbCharts_CellAction";
    QTest::newRow("legend") << "cvLegend" << int(FormEvent::Paint) << " cvLegend_Paint";
    QTest::newRow("system type") << "rbPressurized(1)" << int(FormEvent::Action) << "rbPressurized-Action";
}

// Finds the control's first binding for the event, checks its module text letter for letter, then
// checks that the form knows the bound handler.
void TestWMainForm::handlersAreBoundUnderTheirModuleTexts()
{
    QFETCH(QString, control);
    QFETCH(int, event);
    QFETCH(QString, module);
    auto w = newWindow();
    QWidget& c = w->formControls().at(control);
    const FormRow& row = w->formControls().rowOf(&c);
    const auto b =
        std::find_if(row.events.begin(), row.events.end(), [&](const FormBinding& x) { return int(x.event) == event; });
    QVERIFY(b != row.events.end());
    QCOMPARE(b->module, module);
    QVERIFY(w->form().hasHandler(b->handler));
}

// Each tag an input names must resolve through editedField, and each result tag through
// shownField. Names are recorded once per tag, so members of one array count as a single editor.
void TestWMainForm::everyNamedProjectFieldExists()
{
    // Inputs name their field by the project's field table; each saved field
    // of a project has exactly one control that edits it, so the form, the
    // file and the defaults cannot drift apart.
    auto w = newWindow();
    std::map<QString, QStringList> editors;
    for (const auto& e : w->formControls().entries()) {
        for (const QString& tag : {e.row.field, e.row.otherField}) {
            if (tag.isEmpty())
                continue;
            QVERIFY2(editedField(tag), qPrintable(e.row.key() + QStringLiteral(" edits ") + tag));
            if (!editors[tag].contains(e.row.name))
                editors[tag] << e.row.name;
        }
        if (!e.row.result.isEmpty())
            QVERIFY2(shownField(e.row.result).has_value(),
                     qPrintable(e.row.key() + QStringLiteral(" shows ") + e.row.result));
    }
    // Only field elements of the project need an editor. operator[] yields an empty list for a tag
    // no control names, so both a missing editor and a duplicate fail.
    for (const Project::ProjectField& f : Project::projectFields()) {
        if (f.element != Project::Element::Field)
            continue;
        const QStringList& by = editors[QString::fromUtf8(f.tag)];
        QVERIFY2(
            by.size() == 1,
            qPrintable(QStringLiteral("%1 edited by %2").arg(QString::fromUtf8(f.tag), by.join(QLatin1Char(',')))));
    }
    // The lift edits one field or the other by system type.
    const FormRow& lift = w->formControls().rowOf(w->efManifoldLift);
    // std::get throws if the variant holds another alternative, which fails the test.
    QCOMPARE(std::get<float SystemType::*>(editedField(lift.field)->member), &SystemType::ManifoldLift);
    QCOMPARE(std::get<float SystemType::*>(editedField(lift.otherField)->member), &SystemType::DischargeLift);
    QCOMPARE(std::get<float SystemType::*>(*shownField(w->formControls().rowOf(w->efTotalFlowRate).result)),
             &SystemType::ActualFlowRate);
}

// Skipped unless the variable names a folder. Pressurized with US wording saves all three tabs;
// non-pressurized with metric wording saves only the parameters tab, with a suffix.
void TestWMainForm::screenshotsOfEachTab()
{
    // Pictures for looking at the window: set TARVOSEL_FORM_SHOTS to a folder.
    const QString folder = qEnvironmentVariable("TARVOSEL_FORM_SHOTS");
    if (folder.isEmpty())
        QSKIP("TARVOSEL_FORM_SHOTS not set");
    for (const bool pressurized : {true, false}) {
        auto w = newWindow();
        w->PressurizedFlag = pressurized;
        w->Setup_Locations();
        w->applyUnitWording(pressurized ? Units::US : Units::Metric);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const QStringList tabs = {QStringLiteral("start"), QStringLiteral("parameters"), QStringLiteral("chart")};
        for (int t = 0; t < 3; ++t) {
            if (!pressurized && t != 1)
                continue;
            w->tabMain->setValue(t);
            // The short wait lets the newly selected page paint before the grab.
            QTest::qWait(50);
            const QString file =
                QStringLiteral("%1/%2%3.png")
                    .arg(folder, tabs[t], pressurized ? QString() : QStringLiteral("-nonpressurized-metric"));
            QVERIFY(w->grab().save(file));
        }
    }
}

// QTEST_MAIN supplies main() and runs every private slot. The moc include is needed because the
// Q_OBJECT class is declared in this source file.
QTEST_MAIN(TestWMainForm)
#include "tst_wmainform.moc"
