// The form factory, tab panel and window-coordinate adaptor that every window
// form is built with: places, parents, arrays, bindings and program fills.
#include "engine/core/errorreporting.h"
#include "engine/core/pipeclass.h"
#include "support/scriptedservices.h"
#include "ui/form/controlarray.h"
#include "ui/form/formpopup.h"
#include "ui/form/formtable.h"
#include "ui/form/formwidgets.h"
#include "ui/form/tabpanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using K = ControlKind;

namespace {

// A small form in the shape of a real one: a tab panel, a group box on its
// second page, controls inside it, a radio array and a canvas array.
struct Fixture {
    QWidget root;
    FormControls controls;
    // The factory is declared after root and controls, so both are built before it, which is the
    // order its constructor needs; moving it above them would hand it unconstructed members.
    FormFactory factory{&root, controls};
    // Each handler that records appends one line of text here, and the tests compare the whole
    // list, so both the order and the count of handler runs are checked.
    QStringList calls;

    Fixture()
    {
        root.resize(400, 300);
        factory.addHandler(QStringLiteral("rb_Action"), [this](const FormEventArgs& a) {
            // Records the member's index within the rb array, so a click on the second button
            // reads "rb 1".
            calls << QStringLiteral("rb %1").arg(ControlArray<QRadioButton>::indexOf(a.control));
            return false;
        });
        factory.addHandler(QStringLiteral("pm_Change"), [this](const FormEventArgs& a) {
            // Records the box's current text at the moment the handler runs, not the row carried
            // by the signal.
            calls << QStringLiteral("pm %1").arg(static_cast<QComboBox*>(a.control)->currentText());
            return false;
        });
        // Always throws, so clicking pb exercises the factory's failure reporting rather than any
        // result.
        factory.addHandler(QStringLiteral("pb_Action"),
                           [](const FormEventArgs&) -> bool { throw KeyNotFoundException(QStringLiteral("boom")); });
        factory.addHandler(QStringLiteral("cv_Paint"), [](const FormEventArgs&) { return false; });
        // Takes digits, consumes everything else (Tab included).
        factory.addHandler(QStringLiteral("cbo_KeyDown"), [this](const FormEventArgs& a) {
            // Logs the first character's code, or 0 for an empty key text: "4" gives 52, "x" gives
            // 120, Tab gives 9.
            calls << QStringLiteral("key %1").arg(a.key.isEmpty() ? 0 : a.key.at(0).unicode());
            // A true result consumes the key, so "x" and Tab never reach the box, while one digit
            // returns false and is typed.
            return !(a.key.size() == 1 && a.key.at(0).isDigit());
        });
        factory.addHandler(QStringLiteral("cbo_LostFocus"), [this](const FormEventArgs&) {
            calls << QStringLiteral("left");
            return false;
        });
        // clang-format off
        factory.createAll({
            FormRow("tab", K::TabPanel).at(10, 10, 380, 280).list("One\rTwo"),
            FormRow("gb", K::GroupBox).on("tab", 2).at(30, 60, 200, 150).text("Group"),
            FormRow("ef", K::TextField).in("gb").at(40, 90, 60, 19).text("0.0").editable(),
            FormRow("efResult", K::TextField).in("gb").at(40, 120, 60, 19).text("1.0"),
            FormRow("pm", K::PopupMenu).in("gb").at(110, 90, 65, 20).list("A\rB\rC").selected(-1).bind(FormEvent::Change, "pm_Change", "pm-Change"),
            FormRow("pmEmpty", K::PopupMenu).in("gb").at(110, 120, 65, 20).selected(3),
            FormRow("rb", K::RadioButton).member(0).in("gb").at(40, 150, 80, 20).text("First").bind(FormEvent::Action, "rb_Action", "rb-Action"),
            FormRow("rb", K::RadioButton).member(1).in("gb").at(40, 175, 80, 20).text("Second").bind(FormEvent::Action, "rb_Action", "rb-Action"),
            FormRow("cv", K::Canvas).member(3).on("tab", 2).at(300, 60, 17, 24).bind(FormEvent::Paint, "cv_Paint", "cv-Paint"),
            FormRow("cv", K::Canvas).member(0).on("tab", 2).at(320, 60, 17, 24).shown(true).bind(FormEvent::Paint, "cv_Paint", "cv-Paint"),
            FormRow("cv", K::Canvas).member(1).on("tab", 2).at(340, 60, 17, 24).bind(FormEvent::Paint, "cv_Paint", "cv-Paint"),
            FormRow("cv", K::Canvas).member(2).on("tab", 2).at(360, 60, 17, 24).bind(FormEvent::Paint, "cv_Paint", "cv-Paint"),
            FormRow("cbo", K::ComboBox).in("gb").at(110, 150, 65, 19).list("1\r2")
                .bind(FormEvent::KeyDown, "cbo_KeyDown", "cbo-KeyDown").bind(FormEvent::LostFocus, "cbo_LostFocus", "cbo-LostFocus"),
            FormRow("pb", K::PushButton).on("tab", 1).at(40, 60, 80, 20).text("Go").bind(FormEvent::Action, "pb_Action", "pb-Action"),
        });
        // clang-format on
    }
};

} // namespace

class TestFormFactory : public QObject {
    Q_OBJECT
private slots:
    // Each row names a control by its form name, an array member written as "cv(2)", and gives its
    // expected rectangle in root coordinates and the object name of its parent.
    void controlsStandAtTheirWindowCoordinatesWhateverTheirParent_data();
    void controlsStandAtTheirWindowCoordinatesWhateverTheirParent();
    void movingAGroupCarriesItsChildren();
    void tabPagesKeepOneOriginAndRefuseUnknownTabs();
    void popupsCreatedByTheFormSelectOnlyAnExistingStoredRow();
    void programFillsAndChoicesRunNoHandler();
    void radioHandlerActsOnlyForTheButtonTurnedOn();
    void codeFillsPopupsWithNoRowChosenAndNoSignal_data();
    void codeFillsPopupsWithNoRowChosenAndNoSignal();
    void keyDownSeesEveryKeyAndMayConsumeIt();
    void arrayLookupPastTheLastMemberIsAnExplicitFailure();
    void runTimeMemberCopiesTheTemplateAndTakesTheNextIndex();
    void failingHandlerIsReportedWithItsModuleText();
    void bindingChoosesHowAFailureIsReported_data();
    void bindingChoosesHowAFailureIsReported();
    void unknownHandlerOrParentStopsTheForm();
    void readOnlyFieldsStayOutOfTheTabChain();
    void labelTooNarrowForItsCaptionStillFits();
};

void TestFormFactory::controlsStandAtTheirWindowCoordinatesWhateverTheirParent_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("parent");
    // A control placed straight on the window has root as its parent, and root's object name is
    // empty.
    QTest::newRow("on the window") << "tab" << QRect(10, 10, 380, 280) << "";
    QTest::newRow("on a tab page") << "gb" << QRect(30, 60, 200, 150) << "page:Two";
    QTest::newRow("inside a group box") << "ef" << QRect(40, 90, 60, 19) << "gb";
    QTest::newRow("array member") << "cv(2)" << QRect(360, 60, 17, 24) << "page:Two";
}

void TestFormFactory::controlsStandAtTheirWindowCoordinatesWhateverTheirParent()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QFETCH(QString, parent);
    Fixture f;
    QWidget& w = f.controls.at(name);
    // The same rectangle as in the FormRow is expected whether the widget sits on root, a tab page
    // or a group box, so the adaptor must undo each parent's offset.
    QCOMPARE(f.factory.coords().windowRect(&w), rect);
    QCOMPARE(w.parentWidget()->objectName(), parent);
}

void TestFormFactory::movingAGroupCarriesItsChildren()
{
    Fixture f;
    auto& gb = f.controls.at(QStringLiteral("gb"));
    // The point is in window coordinates. ef sits at (40,90) inside gb at (30,60), an offset of
    // (10,30), so after gb moves to (50,100) ef must stand at (60,130).
    f.factory.coords().move(&gb, QPoint(50, 100));
    QCOMPARE(f.factory.coords().windowRect(&gb).topLeft(), QPoint(50, 100));
    QCOMPARE(f.factory.coords().windowRect(&f.controls.at(QStringLiteral("ef"))).topLeft(), QPoint(60, 130));
    // A stranger to the root is refused, not placed somewhere.
    QWidget stranger;
    // origin needs a widget under root and throws for anything outside it.
    QVERIFY_THROWS_EXCEPTION(InvalidParentException, f.factory.coords().origin(&stranger));
}

void TestFormFactory::tabPagesKeepOneOriginAndRefuseUnknownTabs()
{
    Fixture f;
    auto* tab = f.controls.as<TabPanel>(QStringLiteral("tab"));
    QCOMPARE(tab->count(), 2);
    QCOMPARE(tab->value(), 0);
    QVERIFY(!tab->page(0)->isHidden());
    QVERIFY(tab->page(1)->isHidden());
    // Both pages are checked to share one origin, before and after the switch, so controls on
    // either page map alike.
    const QPoint origin = f.factory.coords().origin(tab->page(0));
    QCOMPARE(f.factory.coords().origin(tab->page(1)), origin);
    // The panel's top is 10, so an origin lower than that shows the pages start under the tab bar.
    QVERIFY(origin.y() > 10); // below the tab bar
    // Only setValue is counted; one call is expected to emit exactly one valueChanged.
    QSignalSpy changed(tab, &TabPanel::valueChanged);
    tab->setValue(1);
    QCOMPARE(changed.size(), 1);
    QVERIFY(tab->page(0)->isHidden());
    QVERIFY(!tab->page(1)->isHidden());
    QCOMPARE(f.factory.coords().origin(tab->page(1)), origin);
    // With two pages, index 2 and page -1 are out of range and throw, and the check below shows
    // the failed call left the value at 1.
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, tab->setValue(2));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, tab->page(-1));
    QCOMPARE(tab->value(), 1);
}

void TestFormFactory::popupsCreatedByTheFormSelectOnlyAnExistingStoredRow()
{
    Fixture f;
    // pm was created with selected(-1), so no row is chosen even though it holds three.
    QCOMPARE(f.controls.as<QComboBox>(QStringLiteral("pm"))->currentIndex(), -1);
    QCOMPARE(f.controls.as<QComboBox>(QStringLiteral("pm"))->count(), 3);
    // pmEmpty asks for stored row 3 but has no rows, so the request is dropped and the box stays
    // at -1.
    QCOMPARE(f.controls.as<QComboBox>(QStringLiteral("pmEmpty"))->currentIndex(), -1);
}

void TestFormFactory::programFillsAndChoicesRunNoHandler()
{
    Fixture f;
    auto* pm = f.controls.as<QComboBox>(QStringLiteral("pm"));
    // Program changes: neither setCurrentIndex nor setChecked may reach the pm or rb handlers.
    pm->setCurrentIndex(1);
    f.controls.as<QRadioButton>(QStringLiteral("rb(1)"))->setChecked(true);
    QVERIFY(f.calls.isEmpty());
    // A user's choice does run it.
    emit pm->activated(2);
    // The handler reads currentText, which is still "B" from row 1 set above, not "C" from the row
    // the signal carries.
    QCOMPARE(f.calls, QStringList{QStringLiteral("pm B")});
}

void TestFormFactory::radioHandlerActsOnlyForTheButtonTurnedOn()
{
    Fixture f;
    f.root.show();
    // The group box lives on the second page, so it is switched in before clicking; hidden widgets
    // would take no click.
    f.controls.as<TabPanel>(QStringLiteral("tab"))->setValue(1);
    QVERIFY(QTest::qWaitForWindowExposed(&f.root));
    auto* first = f.controls.as<QRadioButton>(QStringLiteral("rb(0)"));
    auto* second = f.controls.as<QRadioButton>(QStringLiteral("rb(1)"));
    QTest::mouseClick(first, Qt::LeftButton);
    QTest::mouseClick(second, Qt::LeftButton);
    // Turning on the second button turns the first off, yet only two entries appear: unchecking a
    // button runs no handler.
    QCOMPARE(f.calls, (QStringList{QStringLiteral("rb 0"), QStringLiteral("rb 1")}));
    QVERIFY(!first->isChecked());
}

void TestFormFactory::codeFillsPopupsWithNoRowChosenAndNoSignal_data()
{
    QTest::addColumn<bool>("editable");
    QTest::addColumn<QString>("typed");
    // A plain popup starts empty; the editable row checks that text typed before the fill survives
    // it.
    QTest::newRow("popup menu") << false << "";
    QTest::newRow("combo box keeps what was typed") << true << "3/16";
}

void TestFormFactory::codeFillsPopupsWithNoRowChosenAndNoSignal()
{
    QFETCH(bool, editable);
    QFETCH(QString, typed);
    Fixture f;
    auto* box = f.controls.as<QComboBox>(QStringLiteral("pmEmpty"));
    box->setEditable(editable);
    if (editable)
        box->setEditText(typed);
    QSignalSpy index(box, &QComboBox::currentIndexChanged);
    QSignalSpy text(box, &QComboBox::currentTextChanged);
    // The engine fills the box through this popup wrapper, not through QComboBox directly.
    ComboPopup popup(box);
    PipeClassType().SetPCMenu(&popup, Units::US); // the engine fills it: the pipe classes
    QVERIFY(popup.rowCount() >= 6);
    QCOMPARE(popup.rowText(0), QStringLiteral("40"));
    // After the engine's fill no row is chosen, and an editable box still shows what was typed.
    QCOMPARE(box->currentIndex(), -1);
    QCOMPARE(box->currentText(), typed);
    // Code selection of an existing row moves the index but, as the spies show at the end, emits
    // nothing.
    popup.selectFromCode(2);
    QCOMPARE(box->currentIndex(), 2);
    popup.removeAllRows();
    popup.addRows({QStringLiteral("a"), QStringLiteral("b")});
    // Replacing the rows drops the earlier choice, leaving none.
    QCOMPARE(box->currentIndex(), -1);
    popup.selectFromCode(7); // no such row: none chosen
    QCOMPARE(box->currentIndex(), -1);
    // Neither spy fired across the fill, the selection or the refill, so index and text changes
    // from code stay silent.
    QCOMPARE(index.size(), 0);
    QCOMPARE(text.size(), 0);
    QVERIFY(f.calls.isEmpty());
}

void TestFormFactory::keyDownSeesEveryKeyAndMayConsumeIt()
{
    Fixture f;
    f.root.show();
    f.controls.as<TabPanel>(QStringLiteral("tab"))->setValue(1);
    QVERIFY(QTest::qWaitForWindowExposed(&f.root));
    auto* cbo = f.controls.as<QComboBox>(QStringLiteral("cbo"));
    QCOMPARE(cbo->currentIndex(), 0); // a combo box with items starts on its stored row
    // The edit text is cleared so the typed result below is exactly "42" rather than appended to
    // "1".
    cbo->setEditText(QString());
    cbo->setFocus(Qt::OtherFocusReason);
    // Focus arrives through the event loop, so the check waits for it instead of comparing at
    // once.
    QTRY_COMPARE(QApplication::focusWidget(), cbo);
    // "4" and "2" pass as single digits; "x" is consumed by the handler and never typed.
    QTest::keyClicks(cbo, QStringLiteral("4x2"));
    QCOMPARE(cbo->currentText(), QStringLiteral("42"));
    QTest::keyClick(cbo, Qt::Key_Tab); // consumed: the focus stays
    QCOMPARE(QApplication::focusWidget(), cbo);
    // The consumed keys, x and Tab, are still logged, so the handler sees every key before
    // deciding.
    QCOMPARE(f.calls, (QStringList{QStringLiteral("key 52"), QStringLiteral("key 120"), QStringLiteral("key 50"),
                                   QStringLiteral("key 9")}));
    f.calls.clear();
    // Moving focus to ef makes cbo lose it, which runs its LostFocus handler once.
    f.controls.at(QStringLiteral("ef")).setFocus(Qt::TabFocusReason);
    QCOMPARE(f.calls, QStringList{QStringLiteral("left")});
}

void TestFormFactory::arrayLookupPastTheLastMemberIsAnExplicitFailure()
{
    Fixture f;
    ControlArray<FormCanvas> cv(&f.factory, QStringLiteral("cv"));
    // Members 3, 0, 1 and 2 were made in that order; the count is four whatever order they came
    // in.
    QCOMPARE(cv.count(), 4);
    QVERIFY(cv.lookup(3));
    // lookup answers null for an index out of range, while at below throws for the same index.
    QCOMPARE(cv.lookup(4), nullptr);
    QCOMPARE(cv.lookup(-1), nullptr);
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, cv.at(4));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, cv.at(-1));
    ControlArray<QRadioButton> rb(&f.factory, QStringLiteral("rb"));
    // rb has members 0 and 1 only, so 2 lies past the end.
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, rb.at(2));
    // A member looked up as another class is not handed out.
    ControlArray<QPushButton> wrong(&f.factory, QStringLiteral("rb"));
    QCOMPARE(wrong.lookup(0), nullptr);
}

void TestFormFactory::runTimeMemberCopiesTheTemplateAndTakesTheNextIndex()
{
    Fixture f;
    ControlArray<FormCanvas> cv(&f.factory, QStringLiteral("cv"));
    // The new member copies the template and takes the next free index: the largest existing index
    // is 3, so it gets 4.
    FormCanvas& added = cv.create();
    QCOMPARE(ControlArray<FormCanvas>::indexOf(&added), 4);
    QCOMPARE(cv.lookup(4), &added);
    // Member 3 was made first: it is the template, hidden at 300, 60.
    QCOMPARE(f.factory.coords().windowRect(&added), QRect(300, 60, 17, 24));
    QVERIFY(added.isHidden());
    // The copy keeps the template's Paint binding, so the new member draws like the others.
    QVERIFY(added.onPaint); // the template's Paint binding
    // A second create follows the first, so 4 is now taken and the index is 5, read from the
    // "Index" property.
    QCOMPARE(cv.create().property("Index").toLongLong(), 5);
}

void TestFormFactory::failingHandlerIsReportedWithItsModuleText()
{
    // Error state is reset before the test so the module and message compared below come only from
    // this click.
    ErrorReportingProperties::ResetForTests();
    ScriptedServices services;
    // One error report is declared as expected for the failing click.
    services.expectedErrorReports = 1;
    Fixture f;
    // pb_Action throws; the factory reports the failure under the binding's module text instead of
    // letting it escape the click.
    f.controls.as<QPushButton>(QStringLiteral("pb"))->click();
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, QStringLiteral("pb-Action"));
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrMess(), QStringLiteral("boom"));
}

void TestFormFactory::bindingChoosesHowAFailureIsReported_data()
{
    using ErrorReportingProperties::FailurePolicy;
    QTest::addColumn<FailurePolicy>("policy");
    QTest::addColumn<QString>("module");
    QTest::addColumn<QString>("message");
    // Report replaces the recorded module with the binding's text; Unhandled keeps the module and
    // prefixes the message.
    QTest::newRow("report under the row's module") << FailurePolicy::Report << "go-Action"
                                                   << "boom";
    // The place recorded before stays; only the message says what escaped.
    QTest::newRow("unhandled") << FailurePolicy::Unhandled << "Earlier"
                               << "UnHandled Exception - boom";
}

void TestFormFactory::bindingChoosesHowAFailureIsReported()
{
    QFETCH(ErrorReportingProperties::FailurePolicy, policy);
    QFETCH(QString, module);
    QFETCH(QString, message);
    ErrorReportingProperties::ResetForTests();
    // A known earlier module makes the Unhandled row visible: it must still read "Earlier"
    // afterwards.
    ErrorReportingProperties::ErrorReport_Module = QStringLiteral("Earlier");
    ScriptedServices services;
    services.expectedErrorReports = 1;
    QWidget root;
    FormControls controls;
    // A bare factory is built here because the policy differs per row and is passed to bind.
    FormFactory factory{&root, controls};
    factory.addHandler(QStringLiteral("go_Action"),
                       [](const FormEventArgs&) -> bool { throw KeyNotFoundException(QStringLiteral("boom")); });
    factory.createAll({FormRow("go", K::PushButton)
                           .at(10, 10, 80, 20)
                           .text("Go")
                           .bind(FormEvent::Action, "go_Action", "go-Action", policy)});
    controls.as<QPushButton>(QStringLiteral("go"))->click();
    QCOMPARE(services.errorReports.size(), 1);
    QCOMPARE(ErrorReportingProperties::ErrorReport_Module, module);
    QCOMPARE(ErrorReportingProperties::ErrorReport_ErrMess(), message);
}

void TestFormFactory::unknownHandlerOrParentStopsTheForm()
{
    QWidget root;
    FormControls controls;
    FormFactory factory(&root, controls);
    QVERIFY_THROWS_EXCEPTION(
        KeyNotFoundException,
        factory.create(FormRow("pb", K::PushButton).at(0, 0, 10, 10).bind(FormEvent::Action, "nowhere", "pb-Action")));
    // A parent name that no control holds is refused the same way.
    QVERIFY_THROWS_EXCEPTION(KeyNotFoundException, factory.create(FormRow("ef", K::TextField).in("gbMissing")));
    factory.create(FormRow("ef2", K::TextField));
    // The first ef2 was created without a position; a second control under the same name is
    // refused with RuntimeException.
    QVERIFY_THROWS_EXCEPTION(RuntimeException, factory.create(FormRow("ef2", K::TextField)));
}

void TestFormFactory::readOnlyFieldsStayOutOfTheTabChain()
{
    Fixture f;
    // The focus chain is built only by applyFocusOrder, so it is called before the chain is read.
    f.factory.applyFocusOrder();
    const auto chain = f.factory.focusChain();
    QWidget* input = &f.controls.at(QStringLiteral("ef"));
    QWidget* result = &f.controls.at(QStringLiteral("efResult"));
    QVERIFY(std::find(chain.begin(), chain.end(), input) != chain.end());
    QVERIFY(std::find(chain.begin(), chain.end(), result) == chain.end());
    // efResult was made without editable(), and besides leaving the chain it must refuse Tab focus
    // altogether.
    QVERIFY(!(result->focusPolicy() & Qt::TabFocus));
}

void TestFormFactory::labelTooNarrowForItsCaptionStillFits()
{
    QWidget root;
    FormControls controls;
    FormFactory factory(&root, controls);
    const char* caption = "Transport Pipe Velocity before Valve (f/s)";
    factory.create(FormRow("probe", K::Label).at(0, 0, 400, 16).text(caption));
    auto* probe = controls.as<FormLabel>(QStringLiteral("probe"));
    // At 400 pixels wide the caption fits in the label's own font.
    QCOMPARE(probe->fit(), FormLabel::Fit::Natural);
    // regular is the caption's width in the label's font and is the yardstick for every later
    // size.
    const int regular = QFontMetrics(probe->font()).horizontalAdvance(QString::fromUtf8(caption));
    // A box a little too short for the regular face would wrap into a second
    // line the 16-pixel box cuts off: the label draws one line a little
    // narrower instead, or in the narrow face when it is much too short.
    probe->resize(regular - 4, 16);
    // Four pixels short calls for a slightly narrower single line rather than a wrap the 16-pixel
    // height would cut.
    QCOMPARE(probe->fit(), FormLabel::Fit::Condensed);
    QFont narrowFace = probe->font();
    narrowFace.setFamily(QStringLiteral("Liberation Sans Narrow"));
    const int narrow = QFontMetrics(narrowFace).horizontalAdvance(QString::fromUtf8(caption));
    // If the named family were missing, a substitute font would measure close to regular and this
    // check would fail, so it confirms the narrow face is really present.
    QVERIFY(narrow < regular * 0.88); // the narrow face is installed
    probe->resize(narrow + 1, 16);
    // One pixel wider than the narrow face needs, the label picks the narrow face.
    QCOMPARE(probe->fit(), FormLabel::Fit::Narrow);
    // Far too short even for that: the caption is compressed, never cut.
    probe->resize(regular / 3, 16);
    QCOMPARE(probe->fit(), FormLabel::Fit::Squeezed);
    // The label is rendered onto a white image so drawn text can be found as dark pixels.
    QImage image(probe->size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    probe->render(&image);
    // Ink reaches the last few pixels of the box: the end of the text is drawn.
    bool inkAtEnd = false;
    // Only the last four columns are scanned, every row, and a pixel counts as ink when its gray
    // value is under 160.
    for (int x = image.width() - 4; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            inkAtEnd = inkAtEnd || qGray(image.pixel(x, y)) < 160;
    QVERIFY(inkAtEnd);
}

// A class declared with Q_OBJECT inside a .cpp needs its moc output included below for its slots
// to run.
QTEST_MAIN(TestFormFactory)
#include "tst_formfactory.moc"
