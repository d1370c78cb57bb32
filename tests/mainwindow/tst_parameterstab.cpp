// The Parameters tab without the main window: typed values stored into the
// record, results shown from the record with their rows' decimals, warning
// markers placed beside the fields their rows name, the validation pass with
// its design point, and the help tags in the wording of the unit system.
#include "engine/core/errorreporting.h"
#include "engine/core/globals.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/checks.h"
#include "support/sampleprojects.h"
#include "support/scriptedservices.h"
#include "ui/form/formwidgets.h"
#include "ui/mainwindow/parameterstab.h"
#include "ui/mainwindow/wmainform.h"
#include "ui/shell/windowstate.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTextEdit>
#include <QtTest>
#include <cmath>
#include <limits>

// Fixture for the Parameters tab. It builds a page of real controls, registers them in a
// FormControls, and hands the tab both the controls and a ParametersTabState made from this
// class's members. The tests change m_pressurized and m_loadFlag after the tab is built. They also
// read m_calculatingOK, m_chartingOK, m_alertColor and m_warningList after calling the tab, so
// they count on the tab seeing these members rather than values fixed at construction.
class TestParametersTab : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void typedValueIsStoredAndChecked_data();
    void typedValueIsStoredAndChecked();
    void nothingStoredWhileTheProgramFills();
    void keyFilterRefusesLettersAndReturnMovesOn();
    void layoutFollowsTheSystemType();
    void resultsShowTheRecordWithTheirRowsDecimals_data();
    void resultsShowTheRecordWithTheirRowsDecimals();
    void clearedResultsShowNothing();
    void markerPlacedBesideItsFieldAndParkedWhenCleared_data();
    void markerPlacedBesideItsFieldAndParkedWhenCleared();
    void validationPassComputesOrKeepsTheLastResults_data();
    void validationPassComputesOrKeepsTheLastResults();
    void helpTagsFollowTheUnitSystem_data();
    void helpTagsFollowTheUnitSystem();

private:
    // Creates a line edit on the page at the given place and registers it under the row, so that
    // lookups by name find it.
    QLineEdit* addField(const FormRow& row, const QRect& rect);
    // The controls the help tags reach beyond the tab's inputs: captions,
    // the Start tab's radio buttons and the repeated result fields.
    void addHelpTargets();

    // Parent of every control the fixture creates, so resetting it deletes them all.
    std::unique_ptr<QWidget> m_page;
    std::unique_ptr<WindowCoords> m_coords;
    FormControls m_form;
    // The 18 alert canvases, in the order cvAlert hands them out by index.
    std::vector<FormCanvas*> m_markers;
    std::vector<WarningMarker> m_warningList;
    QStringList m_warningText;
    // One colour slot per marker. Its size matches the 18 canvases and the count cvAlert reports.
    std::array<std::int64_t, 18> m_alertColor{};
    QLineEdit* m_orificeFlow = nullptr;
    QLineEdit* m_tdh = nullptr;
    QLineEdit* m_flow = nullptr;
    QLabel* m_gpmChart = nullptr;
    QLabel* m_tdhChart = nullptr;
    QTextEdit* m_msgBox = nullptr;
    ParametersTabControls m_c;
    bool m_loadFlag = false;
    bool m_pressurized = true;
    // Passed to the tab as the current coefficient, and to the engine's own validation pass so
    // both use the same value.
    float m_coeff = 150;
    bool m_calculatingOK = false;
    bool m_chartingOK = false;
    // Counts calls to the checkParameters hook. This is how the tests see whether a stored value
    // started a check.
    int m_checks = 0;
    std::unique_ptr<ParametersTab> m_tab;
    std::unique_ptr<ScriptedServices> m_services;
};

// The field's parent is the page, so the page owns it. Registering it in m_form is what lets the
// tab place markers and help tags by the row's name.
QLineEdit* TestParametersTab::addField(const FormRow& row, const QRect& rect)
{
    auto* field = new QLineEdit(m_page.get());
    field->setGeometry(rect);
    m_form.add(row, field);
    return field;
}

// Runs before each test function and each data row. Every global and member the tab reads or
// writes goes back to a fresh state, so nothing carries over from an earlier row.
void TestParametersTab::init()
{
    ErrorReportingProperties::ResetForTests();
    // A default-built record. nothingStoredWhileTheProgramFills relies on its members starting at
    // zero and empty.
    Globals::SysVal = std::make_shared<SystemType>();
    // Zero is the US flag: the help test's "US, then metric" row starts with 0.
    Globals::MetricFlag = 0;
    m_services = std::make_unique<ScriptedServices>();
    m_form = FormControls();
    m_markers.clear();
    m_warningList.clear();
    m_warningText.clear();
    m_alertColor = {};
    m_loadFlag = false;
    m_pressurized = true;
    m_calculatingOK = false;
    m_chartingOK = false;
    m_checks = 0;
    // Cleared so that tests can see whether the tab sets it.
    Globals::WeNeedToSaveFlag = false;
    Globals::PipeData = std::make_shared<PipeClassType>();

    m_page = std::make_unique<QWidget>();
    // The page is shown at 236 because the tests check isVisible, which stays false for widgets on
    // a hidden page.
    m_page->resize(1024, 719);
    m_coords = std::make_unique<WindowCoords>(m_page.get());
    // Reset before the make lambda writes fresh pointers into it.
    m_c = ParametersTabControls{};
    // The inputs with the form's own rows: the rows name the fields they edit.
    QHash<QString, FormRow> rows;
    // Keyed by row name, so each input can find its own row by the member's name.
    for (const FormRow& row : wMainForm::parametersTab())
        rows.insert(row.key(), row);
    // Creates a control of the member's own type. It is registered only when the form has a row by
    // that name that names a field; other inputs exist but stay out of m_form.
    const auto make = [&]<typename T>(T*& control, const char* name) {
        control = new T(m_page.get());
        if (const auto row = rows.constFind(QString::fromUtf8(name)); row != rows.cend() && !row->field.isEmpty())
            m_form.add(*row, control);
    };
// Each input (Type, name) expands to make(m_c.name, "name"), so the string used for the row lookup
// is always the member's name.
#define X(Type, name) make(m_c.name, #name);
    PARAMETERS_TAB_INPUTS(X)
#undef X
    for (QComboBox* box : {m_c.cboOrificeSize, m_c.cboOrificeSpacing, m_c.cboResidualHead})
        box->setEditable(true);
    // The result fields. The 2 and 3 match the places the results test expects for orifice flow
    // under US and metric. TDH and total flow give none, and the tests expect them with one place.
    m_orificeFlow = addField(FormRow("efOrificeFlowRate", ControlKind::TextField).shows("FlowRatePerOrifice", 2, 3),
                             QRect(613, 69, 49, 19));
    m_tdh = addField(FormRow("efTDH", ControlKind::TextField).shows("TDH"), QRect(928, 404, 49, 19));
    m_flow =
        addField(FormRow("efTotalFlowRate", ControlKind::TextField).shows("ActualFlowRate"), QRect(928, 376, 49, 19));
    // Every control a warning row places its marker by, at a place of its own.
    int n = 0;
    // Each anchor not yet registered gets its own rectangle, growing with n: n=0 gives
    // (20,30,40,19) and n=1 gives (31,47,41,19). Distinct geometries let the marker test notice a
    // marker placed by the wrong anchor.
    for (const Hydraulics::WarningRow& w : Hydraulics::warningTable()) {
        for (const char16_t* anchor : {w.topAnchor, w.leftAnchor}) {
            const QString name = QString::fromUtf16(anchor);
            if (m_form.find(name))
                continue;
            addField(FormRow(name.toUtf8().constData(), ControlKind::TextField),
                     QRect(20 + 11 * n, 30 + 17 * n, 40 + n, 19));
            ++n;
        }
    }
    // Every other control the layouts of both system types place.
    for (const bool pressurized : {true, false}) {
        // Placeholder fields for names the layouts place but no row created. Without them, layOut
        // would find no control for those names in one of the two system types.
        for (const wMainForm::Place& place : wMainForm::parametersLayout(pressurized)) {
            if (!m_form.find(QString::fromUtf8(place.name)))
                addField(FormRow(place.name, ControlKind::TextField), QRect(1, 1, 10, 10));
        }
    }
    m_gpmChart = new QLabel(m_page.get());
    m_tdhChart = new QLabel(m_page.get());
    m_msgBox = new QTextEdit(m_page.get());
    // The Index property numbers each canvas by its position in m_markers.
    for (int i = 0; i < 18; ++i) {
        auto* marker = new FormCanvas(m_page.get());
        marker->setProperty("Index", i);
        m_markers.push_back(marker);
    }

    // Wiring is done through a reference to m_c, so the tab receives the same control pointers the
    // tests later use through m_c.
    ParametersTabControls& c = m_c;
    c.form = &m_form;
    c.coords = m_coords.get();
    c.results = {m_orificeFlow, m_tdh, m_flow, m_gpmChart, m_tdhChart};
    c.efTotalFlowRate = m_flow;
    c.efTDH = m_tdh;
    c.stGPMChart = m_gpmChart;
    c.stTDHChart = m_tdhChart;
    c.efMsgBox = m_msgBox;
    // Indices outside 0..17 get nullptr rather than an out-of-range element.
    c.cvAlert = [this](qint64 i) { return i >= 0 && i < 18 ? m_markers[static_cast<std::size_t>(i)] : nullptr; };
    c.cvAlertCount = [] { return qint64{18}; };
    // The state is built from the fixture's members. checkParameters only counts calls, so no real
    // check runs from a typed value.
    m_tab = std::make_unique<ParametersTab>(c, ParametersTabState{.warningList = m_warningList,
                                                                  .warningText = m_warningText,
                                                                  .alertColor = m_alertColor,
                                                                  .loadFlag = m_loadFlag,
                                                                  .pressurized = m_pressurized,
                                                                  .currentCoeff = m_coeff,
                                                                  .calculatingOK = m_calculatingOK,
                                                                  .chartingOK = m_chartingOK,
                                                                  .checkParameters = [this] { ++m_checks; }});
    m_page->show();
}

// The tab goes first, while the controls and coords it was given still exist. The form's entries
// are dropped before the page deletes the widgets they point to.
void TestParametersTab::cleanup()
{
    m_tab.reset();
    m_coords.reset();
    m_form = FormControls();
    m_page.reset();
    m_services.reset();
    Globals::PipeData.reset();
}

// Adds the repeated residual head and lift fields and captions, plus every name a registered row
// lists in tipAlso. Each gets a placeholder field if not yet present, so that Setup_Help finds
// every control it tags.
void TestParametersTab::addHelpTargets()
{
    QStringList names{QStringLiteral("efResidualHead2"), QStringLiteral("stResidualhead2"),
                      QStringLiteral("efManifoldLift2"), QStringLiteral("stManifoldLift2")};
    for (const FormControls::Entry& e : m_form.entries()) {
        if (!e.row.tipAlso.isEmpty())
            names << e.row.tipAlso;
    }
    for (const QString& name : names) {
        if (!m_form.find(name))
            addField(FormRow(name.toUtf8().constData(), ControlKind::TextField), QRect(1, 1, 10, 10));
    }
    // Each radio array gets members 0 and 1, which the help test reads back with m_form.member.
    for (const char* array : {"rbPressurized", "rbProjectType"}) {
        for (int i = 0; i < 2; ++i)
            m_form.add(FormRow(array, ControlKind::RadioButton).member(i), new QRadioButton(m_page.get()));
    }
}

void TestParametersTab::typedValueIsStoredAndChecked_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("member");
    QTest::addColumn<float>("stored");
    // Each row gives the field typed into, the system type, the text, the record member expected
    // to change and its float value.
    QTest::newRow("lateral length") << "efLateralLength" << true << "12.5"
                                    << "LateralLength" << 12.5f;
    QTest::newRow("lift to the manifold") << "efManifoldLift" << true << "-3.25"
                                          << "ManifoldLift" << -3.25f;
    // One field, two record members: the lift of each system type.
    QTest::newRow("lift to the discharge point") << "efManifoldLift" << false << "7"
                                                 << "DischargeLift" << 7.0f;
    // Trailing letters are ignored: "4.5ft" is stored as 4.5.
    QTest::newRow("lenient number") << "efAddon" << true << "4.5ft"
                                    << "Addon" << 4.5f;
}

void TestParametersTab::typedValueIsStoredAndChecked()
{
    QFETCH(QString, control);
    QFETCH(bool, pressurized);
    QFETCH(QString, typed);
    QFETCH(QString, member);
    // Maps the data row's member name to a pointer-to-member, so one test body can read whichever
    // float the row names.
    const QHash<QString, float SystemType::*> members{{QStringLiteral("LateralLength"), &SystemType::LateralLength},
                                                      {QStringLiteral("ManifoldLift"), &SystemType::ManifoldLift},
                                                      {QStringLiteral("DischargeLift"), &SystemType::DischargeLift},
                                                      {QStringLiteral("Addon"), &SystemType::Addon}};
    float SystemType::*const storedIn = members.value(member);
    QFETCH(float, stored);
    // Set before typing, because which member efManifoldLift writes depends on the system type.
    m_pressurized = pressurized;
    auto& field = *m_form.as<QLineEdit>(control);
    field.setText(typed);

    // One text change must store the value, mark the project unsaved and call the check hook
    // exactly once.
    m_tab->typedTextChange(FormEventArgs(&field));

    QCOMPARE(Globals::SysVal.get()->*storedIn, stored);
    QVERIFY(Globals::WeNeedToSaveFlag);
    QCOMPARE(m_checks, 1);

    // The same value again changes nothing and checks nothing.
    Globals::WeNeedToSaveFlag = false;
    // Leaving the field with the text just stored: the record is unchanged, the flag stays cleared
    // and m_checks stays at 1.
    m_tab->typedLostFocus(FormEventArgs(&field), true);
    QCOMPARE(Globals::SysVal.get()->*storedIn, stored);
    QVERIFY(!Globals::WeNeedToSaveFlag);
    QCOMPARE(m_checks, 1);
}

void TestParametersTab::nothingStoredWhileTheProgramFills()
{
    // While the program fills the controls, neither the typed-text path nor the orifice size path
    // may store anything or start a check.
    m_loadFlag = true;
    m_c.efLateralLength->setText(QStringLiteral("99"));
    m_tab->typedTextChange(FormEventArgs(m_c.efLateralLength));
    m_c.cboOrificeSize->setEditText(QStringLiteral("1/4"));
    m_tab->storeOrificeSize(true);

    // Still the zeros and empty string from init's fresh record.
    QCOMPARE(Globals::SysVal->LateralLength, 0.0f);
    QCOMPARE(Globals::SysVal->OrificeSize, 0.0f);
    QVERIFY(Globals::SysVal->OrificeSizeStr.isEmpty());
    QCOMPARE(m_checks, 0);

    // Once the fill is over, a fraction is stored as typed, its value the quotient.
    m_loadFlag = false;
    // The edit text "1/4" is still in the box, so only the flag differs from the first call.
    m_tab->storeOrificeSize(true);
    QCOMPARE(Globals::SysVal->OrificeSizeStr, QStringLiteral("1/4"));
    QCOMPARE(Globals::SysVal->OrificeSize, 0.25f);
    QCOMPARE(m_checks, 1);
}

void TestParametersTab::keyFilterRefusesLettersAndReturnMovesOn()
{
    using K = ParametersTab::Keys;
    // inputKeyDown returns true for keys the tab takes itself: refused characters and Return. A
    // digit returns false, and a let-through key marks the project unsaved.
    FormEventArgs e(m_c.efLateralsPerCell);
    e.key = QStringLiteral("5");
    QVERIFY(!m_tab->inputKeyDown(e, K::Whole));
    QVERIFY(Globals::WeNeedToSaveFlag);
    e.key = QStringLiteral(".");
    QVERIFY(m_tab->inputKeyDown(e, K::Whole));
    e.key = QStringLiteral("a");
    QVERIFY(m_tab->inputKeyDown(e, K::Decimal));
    // Return leaves for the next input of the cycle.
    m_page->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    m_c.efLateralsPerCell->setFocus();
    // Character 13, carriage return.
    e.key = QString(QChar(13));
    QVERIFY(m_tab->inputKeyDown(e, K::Whole));
    QCOMPARE(QApplication::focusWidget(), m_c.efLateralLength);
}

void TestParametersTab::layoutFollowsTheSystemType()
{
    // The tab reads m_pressurized through its state on each layOut, so flipping the member is
    // enough to switch layouts.
    m_pressurized = false;
    m_tab->layOut();
    // The design flow takes the manifold length's line; the laterals go.
    QVERIFY(m_c.efDesignFlowRate->isVisible());
    // Gravity puts the design flow at y 342, one pixel above where the manifold length sits (343)
    // when pressurized.
    QCOMPARE(m_c.efDesignFlowRate->pos(), QPoint(262, 342));
    QVERIFY(!m_c.efManifoldLength->isVisible());
    QVERIFY(!m_c.cboOrificeSize->isVisible());
    QCOMPARE(m_c.efManifoldLift->pos(), QPoint(262, 315));

    m_pressurized = true;
    m_tab->layOut();
    QVERIFY(!m_c.efDesignFlowRate->isVisible());
    QVERIFY(m_c.efManifoldLength->isVisible());
    QCOMPARE(m_c.efManifoldLength->pos(), QPoint(262, 343));
    QVERIFY(m_c.cboOrificeSize->isVisible());
}

void TestParametersTab::resultsShowTheRecordWithTheirRowsDecimals_data()
{
    // The metric flag, the two record values, then the texts expected in the orifice flow and TDH
    // fields.
    QTest::addColumn<int>("metricFlag");
    QTest::addColumn<float>("orificeFlow");
    QTest::addColumn<float>("tdh");
    QTest::addColumn<QString>("orificeText");
    QTest::addColumn<QString>("tdhText");
    // Rounded half up with carry at the places each row keeps.
    QTest::newRow("US: two places, one place") << 0 << 0.126f << 9.96f << ".13"
                                               << "10.0";
    // Metric keeps three places for orifice flow: 0.126 shows as .126. TDH still keeps one: 0.96
    // rounds up to 1.0.
    QTest::newRow("metric: three places") << 1 << 0.126f << 0.96f << ".126"
                                          << "1.0";
    // Neither NaN nor infinity is printed as a number; both show "---".
    QTest::newRow("no finite number") << 0 << std::numeric_limits<float>::quiet_NaN()
                                      << std::numeric_limits<float>::infinity() << "---"
                                      << "---";
}

void TestParametersTab::resultsShowTheRecordWithTheirRowsDecimals()
{
    QFETCH(int, metricFlag);
    QFETCH(float, orificeFlow);
    QFETCH(float, tdh);
    QFETCH(QString, orificeText);
    QFETCH(QString, tdhText);
    Globals::MetricFlag = metricFlag;
    Globals::SysVal->FlowRatePerOrifice = orificeFlow;
    Globals::SysVal->TDH = tdh;
    // 42.25 is exact in float, so one place rounded half up gives 42.3 under both unit systems,
    // not 42.2.
    Globals::SysVal->ActualFlowRate = 42.25f;

    // Writes the results into their fields and repeats flow and head in the Chart tab's labels.
    m_tab->Params_DisplayCalculations();

    QCOMPARE(m_orificeFlow->text(), orificeText);
    QCOMPARE(m_tdh->text(), tdhText);
    QCOMPARE(m_flow->text(), QStringLiteral("42.3"));
    // The Chart tab's labels repeat the flow and the head as shown.
    QCOMPARE(m_gpmChart->text(), QStringLiteral("42.3"));
    QCOMPARE(m_tdhChart->text(), tdhText);
    QVERIFY(m_services->errorReports.isEmpty());
}

void TestParametersTab::clearedResultsShowNothing()
{
    Globals::SysVal->TDH = 12.5f;
    Globals::SysVal->ActualFlowRate = 30.0f;
    m_tab->Params_DisplayCalculations();
    // Confirms there was text to clear, so the empty checks below prove clearResults removed it.
    QVERIFY(!m_tdhChart->text().isEmpty());

    m_tab->clearResults();

    for (QLineEdit* field : {m_orificeFlow, m_tdh, m_flow})
        QVERIFY(field->text().isEmpty());
    QVERIFY(m_gpmChart->text().isEmpty());
    QVERIFY(m_tdhChart->text().isEmpty());
}

void TestParametersTab::markerPlacedBesideItsFieldAndParkedWhenCleared_data()
{
    QTest::addColumn<int>("row");
    // One data row per warning row, so each row's anchors and offsets are checked.
    for (int row = 0; row < Hydraulics::WarningRowCount; ++row)
        QTest::newRow(qPrintable(QStringLiteral("row %1").arg(row))) << row;
}

void TestParametersTab::markerPlacedBesideItsFieldAndParkedWhenCleared()
{
    QFETCH(int, row);
    const Hydraulics::WarningRow& w = Hydraulics::warningTable()[static_cast<std::size_t>(row)];
    // Fills the warning texts in metric wording, which the tooltip and message box checks compare
    // against.
    m_tab->buildWarningTable(Units::Metric);
    // Only the tested row is marked, so it is the first and only warning shown.
    std::array<int, Hydraulics::WarningRowCount> marks;
    marks.fill(Hydraulics::NotMarked);
    marks[static_cast<std::size_t>(row)] = Hydraulics::Error;
    m_tab->markRows(marks);

    m_tab->Warning_Show();

    const QRect top = m_form.at(QString::fromUtf16(w.topAnchor)).geometry();
    const QRect left = m_form.at(QString::fromUtf16(w.leftAnchor)).geometry();
    // RightOfField places the marker 7 pixels past the anchor's right edge; otherwise 56 pixels
    // right of its left edge. An anchor at (20,30,40,19) gives x 67 or 76.
    const int x = w.left == Hydraulics::MarkerLeft::RightOfField ? left.left() + left.width() + 7 : left.left() + 56;
    // The first shown warning goes to marker index 1, and its mark to m_alertColor[1].
    FormCanvas* marker = m_markers[1];
    QVERIFY(marker->isVisible());
    QCOMPARE(marker->geometry(), QRect(x, top.top() + w.topOffset, 20, 24));
    QCOMPARE(m_alertColor[1], std::int64_t{Hydraulics::Error});
    const QString text = Hydraulics::warningText(row, Units::Metric);
    QCOMPARE(marker->toolTip(), text);
    // The message box numbers warnings from 1, matching the marker.
    QCOMPARE(m_msgBox->toPlainText().trimmed(), QStringLiteral("1. ") + text);

    // Clearing hides the marker, parks it at (692,446) in the same size, and resets the row's
    // state to 0.
    m_tab->Warning_Clear();

    QVERIFY(!marker->isVisible());
    QCOMPARE(marker->geometry(), QRect(692, 446, 20, 24));
    QCOMPARE(m_warningList[static_cast<std::size_t>(row)].state, std::int64_t{0});
}

void TestParametersTab::validationPassComputesOrKeepsTheLastResults_data()
{
    // "100" lets the sample compute; "0" is an input error.
    QTest::addColumn<QString>("lateralLength"); // as typed; the record holds the same
    QTest::addColumn<bool>("calculates");
    QTest::newRow("inputs hold: the design point is computed and shown") << "100" << true;
    // Zero length is an input error: no design point, the last results stay, greyed.
    QTest::newRow("input error: the last results stay") << "0" << false;
}

void TestParametersTab::validationPassComputesOrKeepsTheLastResults()
{
    QFETCH(QString, lateralLength);
    QFETCH(bool, calculates);
    // A complete US pressurized sample. Only the lateral length varies between the data rows.
    SystemType sys = Samples::usPressurized();
    sys.LateralLength = lateralLength.toFloat();
    sys.TDH = 77.5f; // the last results, left from an earlier pass
    *Globals::SysVal = sys;
    // Shows the earlier TDH, so the test can tell whether the pass rewrote it.
    m_c.efTDH->setText(QStringLiteral("77.5"));
    // The pass reads the controls' texts as well as the record, so the texts and the controls must
    // agree with the record.
    Hydraulics::ControlTexts texts = Samples::usPressurizedTexts();
    texts.LateralLength = lateralLength;
    m_c.efLateralLength->setText(texts.LateralLength);
    m_c.cboOrificeSize->setEditText(texts.OrificeSize);
    m_c.cboOrificeSpacing->setEditText(texts.OrificeSpacing);
    m_c.cboResidualHead->setEditText(texts.ResidualHead);
    m_c.efTransLenPostV->setText(texts.TransLenPostV);
    // The same pass run by the engine alone on a copy of the record.
    SystemType expected = sys;
    // The engine's pass on a copy gives the expected record and marks: US units, pressurized, the
    // fixture's coefficient and a default-built pipe table.
    const Hydraulics::PassResult pass =
        Hydraulics::runValidationPass(expected, texts, Units::US, true, m_coeff, PipeClassType());
    // Guards the data row itself: the sample must really calculate, or really fail, as the row
    // says.
    QCOMPARE(pass.CalculatingOK, calculates);

    m_tab->Check_Parameters();

    QVERIFY(m_services->errorReports.isEmpty());
    QCOMPARE(m_calculatingOK, calculates);
    // After a failed pass, the tab keeps standing for the input error.
    QCOMPARE(m_tab->inputErrorStands(), !calculates);
    QCOMPARE(m_chartingOK, pass.ChartingOK);
    QCOMPARE(Globals::SysVal->TDH, expected.TDH);
    QCOMPARE(Globals::SysVal->ActualFlowRate, expected.ActualFlowRate);
    const QString stale = QStringLiteral("Results of the last inputs without errors");
    if (calculates) {
        QVERIFY(m_tdh->text() != QStringLiteral("77.5"));
        QCOMPARE(m_tdhChart->text(), m_tdh->text());
        QVERIFY(m_tdh->toolTip() != stale);
    } else {
        QCOMPARE(m_tdh->text(), QStringLiteral("77.5"));
        QCOMPARE(m_tdh->toolTip(), stale);
    }
    // Every row the pass marked is listed, numbered as its marker.
    QString messages;
    // Each marked row in order, numbered from 1, with a blank line after each, as the tab writes
    // the message box.
    const std::vector<int> marked = pass.marks.markedRows();
    for (std::size_t n = 0; n < marked.size(); ++n)
        messages += QString::number(n + 1) + QStringLiteral(". ") + pass.marks.text(marked[n], Units::US) +
                    QStringLiteral("\n\n");
    QCOMPARE(m_msgBox->toPlainText(), messages);
    // The first marker shows exactly when the pass marked any row.
    QCOMPARE(m_markers[1]->isVisible(), !marked.empty());
    // The warning table was built for the units in force on the way.
    QVERIFY(m_tab->helpBuilt());
    QCOMPARE(m_tab->helpUnits(), Units::US);
}

void TestParametersTab::helpTagsFollowTheUnitSystem_data()
{
    // The first metric flag, then the expected orifice size hint under it, and the orifice and
    // residual head hints after switching.
    QTest::addColumn<int>("firstFlag");
    QTest::addColumn<QString>("firstOrificeHint"); // in the orifice size's tag under firstFlag
    QTest::addColumn<QString>("thenOrificeHint");  // after the pass under the other unit system
    QTest::addColumn<QString>("thenResidualHint");
    QTest::newRow("US, then metric") << 0 << "1/8\" to 1/4\""
                                     << "3mm to 6mm"
                                     << "0.30m to 1.5m";
    QTest::newRow("metric, then US") << 1 << "3mm to 6mm"
                                     << "1/8\" to 1/4\""
                                     << "1 foot to 5 feet";
}

void TestParametersTab::helpTagsFollowTheUnitSystem()
{
    QFETCH(int, firstFlag);
    QFETCH(QString, firstOrificeHint);
    QFETCH(QString, thenOrificeHint);
    QFETCH(QString, thenResidualHint);
    // Must come before Setup_Help, or the captions, radio buttons and repeated fields would not
    // exist to be tagged.
    addHelpTargets();
    Globals::MetricFlag = firstFlag;

    m_tab->Setup_Help();

    QVERIFY(m_services->errorReports.isEmpty());
    QVERIFY(m_c.cboOrificeSize->toolTip().contains(firstOrificeHint));
    // A caption shows its field's tag.
    QCOMPARE(m_form.at(QStringLiteral("stOrificeSize")).toolTip(), m_c.cboOrificeSize->toolTip());
    // A row with one wording keeps it in both unit systems.
    QVERIFY(m_c.efLateralLength->toolTip().startsWith(QStringLiteral("Length of each distribution lateral")));
    for (int i = 0; i < 2; ++i) {
        QVERIFY(m_form.member(QStringLiteral("rbPressurized"), i)->toolTip().contains(QStringLiteral("pressurized")));
        QVERIFY(m_form.member(QStringLiteral("rbProjectType"), i)
                    ->toolTip()
                    .startsWith(QStringLiteral("The project type")));
    }
    // Flag 0 gives US units and 1 metric, as in the data rows.
    const Units first = unitsFromFlag(firstFlag);
    QCOMPARE(m_tab->helpUnits(), first);
    // The warning texts are rebuilt together with the tags, in the same units.
    QCOMPARE(m_warningText.value(0), Hydraulics::warningText(0, first));

    // A pass under the other unit system rewords the tags and the warnings first.
    Globals::MetricFlag = firstFlag == 0 ? 1 : 0;
    m_tab->Check_Parameters();

    const Units then = unitsFromFlag(Globals::MetricFlag);
    QCOMPARE(m_tab->helpUnits(), then);
    QVERIFY(m_c.cboOrificeSize->toolTip().contains(thenOrificeHint));
    QCOMPARE(m_form.at(QStringLiteral("stOrificeSize")).toolTip(), m_c.cboOrificeSize->toolTip());
    // The repeated residual head and lift fields carry their inputs' tags.
    QVERIFY(m_c.cboResidualHead->toolTip().contains(thenResidualHint));
    for (const char* name : {"efResidualHead2", "stResidualhead2"})
        QCOMPARE(m_form.at(QString::fromUtf8(name)).toolTip(), m_c.cboResidualHead->toolTip());
    for (const char* name : {"efManifoldLift2", "stManifoldLift2"})
        QCOMPARE(m_form.at(QString::fromUtf8(name)).toolTip(), m_c.efManifoldLift->toolTip());
    // Without this, the lift equality at 582 could hold with both tags empty.
    QVERIFY(!m_c.efManifoldLift->toolTip().isEmpty());
    QVERIFY(m_services->errorReports.isEmpty());
}

QTEST_MAIN(TestParametersTab)
#include "tst_parameterstab.moc"
