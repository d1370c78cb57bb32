// The engine in the window: a project typed into the Parameters tab is
// validated and computed at each change, its results shown in their formats,
// the warnings marked by numbered, coloured markers beside their controls and
// listed in the message area, and every control carries its help tag.
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/designpoint.h"
#include "engine/hydraulics/warnings.h"
#include "parameterswindow.h"
#include "support/sampleprojects.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QtTest>

namespace {

// Types a project into the tab, field by field and popup by popup.
void typeProject(Window& win, const SystemType& p, bool pressurized)
{
    wMain& w = *win.w;
    // Each float field gets the text Num::text makes of its value and is typed over by its object
    // name, so the form parses the same digits the tests compare.
    auto number = [&](const char* name, double v) { win.typeOver(QString::fromUtf8(name), Num::text(v)); };
    // Popups go through choose and text fields through typeOver, one control at a time, so the
    // window sees each input as a separate change.
    win.choose(w.pmDischSize, p.DischSize);
    number("efTransLenPreV", p.TransLengthPreV);
    win.choose(w.pmTransPCPreV, p.TransPCPreV);
    win.choose(w.pmTransSizePreV, p.TransSizePreV);
    win.choose(w.pmValveModel, p.ValveModel);
    // The post-valve length, class and size are typed only when a valve is chosen; with "None"
    // they keep whatever the starting record held.
    if (p.ValveModel != QLatin1String("None")) {
        number("efTransLenPostV", p.TransLengthPostV);
        win.choose(w.pmTransPCPostV, p.TransPCPostV);
        win.choose(w.pmTransSizePostV, p.TransSizePostV);
    }
    // Pressurized projects take the manifold, lateral and orifice inputs; the other branch puts
    // DischargeLift into the same efManifoldLift field and types the design flow instead.
    if (pressurized) {
        number("efManifoldLift", p.ManifoldLift);
        number("efManifoldLength", p.ManifoldLength);
        win.choose(w.pmManifoldPC, p.ManifoldPC);
        win.choose(w.pmManifoldSize, p.ManifoldSize);
        win.typeOver(QStringLiteral("efLateralsPerCell"), Num::text(p.LateralsPerCell));
        number("efLateralLength", p.LateralLength);
        win.choose(w.pmLateralPC, p.LateralPC);
        win.choose(w.pmLateralSize, p.LateralSize);
        // The orifice size goes in as its stored text, OrificeSizeStr, so a fraction such as 1/4
        // reaches the field unchanged rather than through Num::text.
        win.typeOver(QStringLiteral("cboOrificeSize"), p.OrificeSizeStr);
        number("cboOrificeSpacing", p.OrificeSpacing);
        number("cboResidualHead", p.ResidualHead);
    } else {
        number("efManifoldLift", p.DischargeLift);
        number("efDesignFlowRate", p.DesignFlow);
    }
    // The flowmeter and add-on follow in both branches, so they are the last inputs typed.
    win.choose(w.pmFlowmeter, p.Flowmeter);
    number("efAddon", p.Addon);
}

// The record to start from: something else in every field.
SystemType otherProject(bool pressurized)
{
    // Starts from the US sample of the same kind and changes four fields, so a typed value that
    // never reaches the record fails the record checks in the test.
    SystemType s = pressurized ? Samples::usPressurized() : Samples::usNonPressurized();
    s.TransLengthPreV = 1;
    s.LateralsPerCell = 1;
    s.ValveModel = QStringLiteral("VA-2");
    s.DesignFlow = 1;
    return s;
}

// Renders the marker onto a white image of its own size and reads the pixel at x 3, y 7; a marker
// that paints nothing there reads as white.
QColor painted(FormCanvas& marker)
{
    QImage image(marker.size(), QImage::Format_ARGB32);
    image.fill(Qt::white);
    marker.render(&image);
    return QColor(image.pixel(3, 7));
}

} // namespace

// Qt Test runs the private slots in declaration order, feeding each _data slot's rows to the slot
// of the same name without the suffix.
class TestWMainResults : public QObject {
    Q_OBJECT
private slots:
    void typedProjectShowsEveryResult_data();
    void typedProjectShowsEveryResult();
    void resultFormats_data();
    void resultFormats();
    void resultsThatAreNoNumberShowOneText();
    void inputErrorsKeepTheLastResultsAndTheChartOff();
    void markersStandBesideTheirRowsInTheirColours_data();
    void markersStandBesideTheirRowsInTheirColours();
    void resultWarningLetsTheResultsShowButNotTheChart();
    void designFlowMarkerLeavesTheFieldsValueInSight_data();
    void designFlowMarkerLeavesTheFieldsValueInSight();
    void moreMarkedRowsThanMarkersListEveryMessage();
    void helpTagsInEachUnitSystem_data();
    void helpTagsInEachUnitSystem();
    void openingInOtherUnitsRewordsWarningsBeforeThePass();
    void warningAnchorsFollowTheLayout();
};

// Each row pairs a sample index with 27 expected texts: the 25 result fields in the order the test
// reads them, then the Chart tab's flow and TDH labels.
void TestWMainResults::typedProjectShowsEveryResult_data()
{
    QTest::addColumn<int>("sample");        // 0 US pressurized, 1 metric pressurized, 2 US non-pressurized, 3 metric
                                            // non-pressurized
    QTest::addColumn<QStringList>("shown"); // every result field in display order, then the two Chart-tab labels
    // The program's own last known output for the sample projects.
    // clang-format off
    QTest::newRow("US, pressurized") << 0 << QStringList{".43", "42", "18.3", "2", "2.0", "1.8", "1.8", "2.3", "1.2", "5.7", ".3", ".0", ".2", ".0", ".0", "10.0", "5.0", "34.9", "8.7", "3.5", "21.2", "34.9", "33.4", "18.3", "24.9", "18.3", "24.9"};
    // The orifice flow shows three places here, ".028", against two in the US row, ".43"; a
    // leading zero is never shown.
    QTest::newRow("metric, pressurized") << 1 << QStringList{".028", "42", "1.2", "2", "2.0", ".5", ".5", ".7", ".4", "1.8", ".1", ".0", ".1", ".7", ".5", "3.0", "1.5", "129.9", "32.5", "13.0", "78.8", "129.9", "124.3", "1.2", "8.8", "1.2", "8.8"};
    // A non-pressurized project has no orifices, so the orifice flow, counts and lateral rows show
    // ".0" and "0" while the lengths and heads still come out.
    QTest::newRow("US, non-pressurized") << 2 << QStringList{".0", "0", "30.0", "0", ".0", "4.7", ".0", "2.7", "15.7", ".0", ".0", ".0", ".0", "6.3", "2.0", ".0", ".0", "31.7", ".0", ".0", ".0", "31.7", ".0", "30.0", "41.7", "30.0", "41.7"};
    QTest::newRow("metric, non-pressurized") << 3 << QStringList{".0", "0", "2.0", "0", ".0", ".9", "1.5", ".6", "1.7", "2.3", "1.2", ".0", ".0", ".8", ".0", ".0", ".0", "216.5", "26.3", ".0", ".0", "216.5", "26.3", "2.0", "11.6", "2.0", "11.6"};
    // clang-format on
}

void TestWMainResults::typedProjectShowsEveryResult()
{
    QFETCH(int, sample);
    QFETCH(QStringList, shown);
    // Indices below 2 are pressurized and odd ones metric: sample 3 gives pressurized false and
    // Units::Metric.
    const bool pressurized = sample < 2;
    const Units units = sample % 2 ? Units::Metric : Units::US;
    const SystemType p = sample == 0   ? Samples::usPressurized()
                         : sample == 1 ? Samples::metricPressurized()
                         : sample == 2 ? Samples::usNonPressurized()
                                       : Samples::metricNonPressurized();
    // The window opens on a record that differs from the sample, so each value compared below must
    // come from typing.
    Window win(otherProject(pressurized), pressurized, units);
    typeProject(win, p, pressurized);
    win.leave();
    wMain& w = *win.w;
    // What was typed is what the record holds.
    SystemType expected = win.sys();
    // Pointers to members let one QCOMPARE check each of the three float lengths against the
    // sample.
    for (float SystemType::*f : {&SystemType::TransLengthPreV, &SystemType::TransLengthPostV, &SystemType::Addon})
        QCOMPARE(expected.*f, p.*f);
    QCOMPARE(expected.ValveModel, p.ValveModel);
    // The record's own design point, computed alone, is what the fields show.
    Hydraulics::Calc_OperatingPoint(expected, units, pressurized, 150, PipeClassType());
    QCOMPARE(win.sys().TDH, expected.TDH);
    QCOMPARE(win.sys().ActualFlowRate, expected.ActualFlowRate);
    // clang-format off
    const QStringList got = {w.efOrificeFlowRate->text(), w.efOrificesPerZone->text(), w.efActualFlowRate->text(),
        w.efLinesPerZone->text(), w.efPercentDiff->text(), w.efVelocityPreV->text(), w.efVelocityPostV->text(),
        w.efDischHL->text(), w.efTransHLPreV->text(), w.efValveHL->text(), w.efTransHLPostV->text(), w.efManifoldHL->text(),
        w.efLateralHL->text(), w.efFlowmeterHL->text(), w.efAddonHL->text(), w.efManifoldLift2->text(),
        w.efResidualHead2->text(), w.efVolTransPreV->text(), w.efVolTransPostV->text(), w.efVolMan->text(),
        w.efVolLat->text(), w.efTotalVolPreV->text(), w.efTotalVolPostV->text(), w.efTotalFlowRate->text(), w.efTDH->text(),
        w.stGPMChart->text(), w.stTDHChart->text()};
    // clang-format on
    QCOMPARE(got, shown);
    // The Chart tab's labels repeat the total flow and TDH texts, e.g. "18.3" and "24.9" for the
    // US pressurized sample.
    QCOMPARE(w.stGPMChart->text(), w.efTotalFlowRate->text());
    QCOMPARE(w.stTDHChart->text(), w.efTDH->text());
    QVERIFY(w.CalculatingOK);
}

// Orifice flow keeps two places in US units and three in metric; TDH keeps one place in both.
void TestWMainResults::resultFormats_data()
{
    QTest::addColumn<int>("metricFlag");
    QTest::addColumn<float>("orificeFlow");
    QTest::addColumn<float>("tdh");
    QTest::addColumn<QString>("orificeShown");
    QTest::addColumn<QString>("tdhShown");
    // Rounded half up with carry at the places each field keeps.
    // clang-format off
    QTest::newRow("small flow, US: two places") << 0 << 0.126f << 9.96f << ".13" << "10.0";
    // The same 0.126 shows all three places as .126, while 0.96 carries to 1.0.
    QTest::newRow("small flow, metric: three places") << 1 << 0.126f << 0.96f << ".126" << "1.0";
    // Zero shows as ".0" in both fields, not ".00".
    QTest::newRow("zero") << 0 << 0.0f << 0.0f << ".0" << ".0";
    // -1.25 rounds away from zero to -1.3, the minus sign kept in front.
    QTest::newRow("negative head keeps its sign") << 0 << 1.5f << -1.25f << "1.5" << "-1.3";
    // Large values keep their full integer part: 1234.5678 shows 1234.568 and 12345.67 shows
    // 12345.7.
    QTest::newRow("large") << 1 << 1234.5678f << 12345.67f << "1234.568" << "12345.7";
    // clang-format on
}

void TestWMainResults::resultFormats()
{
    QFETCH(int, metricFlag);
    QFETCH(float, orificeFlow);
    QFETCH(float, tdh);
    QFETCH(QString, orificeShown);
    QFETCH(QString, tdhShown);
    // Only the record's values are replaced after opening; Params_DisplayCalculations then formats
    // the record as it stands, with no new pass over the inputs.
    Window win(Samples::usPressurized(), true, metricFlag ? Units::Metric : Units::US);
    win.sys().FlowRatePerOrifice = orificeFlow;
    win.sys().TDH = tdh;
    // A zero post-valve length beside a non-zero velocity checks that the velocity field shows .0
    // because of the length, not because of VelocityTransPostV.
    win.sys().TransLengthPostV = 0;
    win.sys().VelocityTransPostV = 3.5f;
    win.w->Params_DisplayCalculations();
    QCOMPARE(win.w->efOrificeFlowRate->text(), orificeShown);
    QCOMPARE(win.w->efTDH->text(), tdhShown);
    QCOMPARE(win.w->stTDHChart->text(), tdhShown);
    // No length after the valve: no velocity there, whatever the record holds.
    QCOMPARE(win.w->efVelocityPostV->text(), QStringLiteral(".0"));
}

// NaN, positive and negative infinity each show as "---" in the fields and in the chart label.
void TestWMainResults::resultsThatAreNoNumberShowOneText()
{
    Window win(Samples::usPressurized(), true);
    win.sys().TDH = std::numeric_limits<float>::quiet_NaN();
    win.sys().ActualFlowRate = std::numeric_limits<float>::infinity();
    win.sys().FlowRatePerOrifice = -std::numeric_limits<float>::infinity();
    win.w->Params_DisplayCalculations();
    QCOMPARE(win.w->efTDH->text(), QStringLiteral("---"));
    QCOMPARE(win.w->efTotalFlowRate->text(), QStringLiteral("---"));
    QCOMPARE(win.w->efActualFlowRate->text(), QStringLiteral("---"));
    QCOMPARE(win.w->efOrificeFlowRate->text(), QStringLiteral("---"));
    QCOMPARE(win.w->stTDHChart->text(), QStringLiteral("---"));
    // Non-numbers are only displayed, never reported: the services' error list stays empty.
    QVERIFY(win.services.errorReports.isEmpty());
    // A pipe the catalogue lacks makes the head no number: shown so, and no curve drawn.
    win.choose(win.w->pmTransPCPreV, QStringLiteral("125"));
    win.sys().TransSizePreV = QStringLiteral("0.50");
    win.w->Check_Parameters();
    QCOMPARE(win.w->efTDH->text(), QStringLiteral("---"));
    QVERIFY(!win.w->ChartingOK);
    QVERIFY(win.services.errorReports.isEmpty());
}

void TestWMainResults::inputErrorsKeepTheLastResultsAndTheChartOff()
{
    Window win(Samples::usPressurized(), true);
    QVERIFY(win.w->ChartingOK);
    const QString tdh = win.w->efTDH->text();
    // A lateral length of 0 is an input error: both flags drop, row 22 takes state 2, and efTDH
    // keeps the text of the last good pass.
    win.typeOver(QStringLiteral("efLateralLength"), QStringLiteral("0"));
    QVERIFY(!win.w->CalculatingOK);
    QVERIFY(!win.w->ChartingOK);
    QCOMPARE(win.w->efTDH->text(), tdh);
    QCOMPARE(win.w->WarningList[22].state, 2);
    // Each message box line starts with its marker number and ". ", here followed by the error
    // text.
    QVERIFY(win.w->efMsgBox->toPlainText().contains(QStringLiteral(". Error: The lateral length cannot be zero")));
    // A valid length of 100 undoes it all: charting returns, the message box empties and every
    // marker, index 0 included, hides.
    win.typeOver(QStringLiteral("efLateralLength"), QStringLiteral("100"));
    QVERIFY(win.w->ChartingOK);
    QCOMPARE(win.w->efMsgBox->toPlainText(), QString());
    for (qint64 i = 0; i < win.w->cvAlert.count(); ++i)
        QVERIFY(win.w->cvAlert.at(i).isHidden());
}

// Markers are numbered from 1 in the order of the marked rows; each is expected 20 by 24 at its
// listed window position.
void TestWMainResults::markersStandBesideTheirRowsInTheirColours_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<QList<int>>("rows");      // marked rows, in number order
    QTest::addColumn<QList<QPoint>>("places"); // each marker's window top-left
    QTest::addColumn<QList<QColor>>("colours");
    const QColor red(255, 0, 0), yellow(255, 232, 0), green(142, 255, 139);
    // Beside the valve (right edge 327 + 7) and the laterals count, the residual head 4 below its top,
    // the add-on field; the number follows the rows' order, not the checks'.
    QTest::newRow("pressurized") << true << QList<int>{0, 3, 8, 23}
                                 << QList<QPoint>{{334, 188}, {334, 439}, {334, 602}, {334, 663}}
                                 << QList<QColor>{red, red, yellow, green};
    // The design flow's marker beside the field, clear of its value, as the other inputs'.
    QTest::newRow("non-pressurized") << false << QList<int>{21, 23} << QList<QPoint>{{334, 344}, {334, 408}}
                                     << QList<QColor>{red, green};
}

void TestWMainResults::markersStandBesideTheirRowsInTheirColours()
{
    QFETCH(bool, pressurized);
    QFETCH(QList<int>, rows);
    QFETCH(QList<QPoint>, places);
    QFETCH(QList<QColor>, colours);
    // Choosing "Other" for the discharge size is done in both cases; the rows it and the typed
    // values mark differ between the two kinds of project.
    Window win(pressurized ? Samples::usPressurized() : Samples::usNonPressurized(), pressurized);
    wMain& w = *win.w;
    win.choose(w.pmDischSize, QStringLiteral("Other"));
    if (pressurized) {
        win.typeOver(QStringLiteral("efLateralsPerCell"), QStringLiteral("7"));
        win.typeOver(QStringLiteral("cboResidualHead"), QStringLiteral("12"));
    } else {
        win.typeOver(QStringLiteral("efDesignFlowRate"), QStringLiteral("0"));
    }
    QStringList lines;
    // Marker n shows row rows[n-1]; its rectangle, colour, tooltip and numbered line in the
    // message box are checked together.
    for (int n = 1; n <= rows.size(); ++n) {
        const int row = rows[n - 1];
        FormCanvas& marker = w.cvAlert.at(n);
        QVERIFY(!marker.isHidden());
        QCOMPARE(w.coords().windowRect(&marker), QRect(places[n - 1], QSize(20, 24)));
        QCOMPARE(painted(marker), colours[n - 1]);
        QCOMPARE(marker.toolTip(), Hydraulics::warningText(row, Units::US));
        lines << QStringLiteral("%1. %2").arg(n).arg(Hydraulics::warningText(row, Units::US));
    }
    // The marker after the last used one and marker 0 stay hidden, so no stale marker remains
    // visible.
    QVERIFY(w.cvAlert.at(rows.size() + 1).isHidden());
    QVERIFY(w.cvAlert.at(0).isHidden());
    // Each message is "n. text" followed by a blank line, the last one too: two rows give "1.
    // A\n\n2. B\n\n".
    QCOMPARE(w.efMsgBox->toPlainText(), lines.join(QStringLiteral("\n\n")) + QStringLiteral("\n\n"));
    QVERIFY(!w.ChartingOK);
}

void TestWMainResults::designFlowMarkerLeavesTheFieldsValueInSight_data()
{
    QTest::addColumn<bool>("metric");
    QTest::newRow("US") << false;
    QTest::newRow("metric") << true;
}

void TestWMainResults::designFlowMarkerLeavesTheFieldsValueInSight()
{
    QFETCH(bool, metric);
    const Units units = metric ? Units::Metric : Units::US;
    Window win(metric ? Samples::metricNonPressurized() : Samples::usNonPressurized(), false, units);
    wMain& w = *win.w;
    win.typeOver(QStringLiteral("efDesignFlowRate"), QStringLiteral("0"));
    FormCanvas* marker = nullptr;
    // The marker is found by its tooltip, not by index, because its number depends on which other
    // rows are marked.
    for (qint64 n = 1; n < w.cvAlert.count() && !marker; ++n) {
        FormCanvas& m = w.cvAlert.at(n);
        if (!m.isHidden() && m.toolTip() == Hydraulics::warningText(21, units))
            marker = &m;
    }
    QVERIFY(marker);
    // Where the field draws its text, in window coordinates.
    QStyleOptionFrame option;
    option.initFrom(w.efDesignFlowRate);
    const QRect text =
        w.efDesignFlowRate->style()->subElementRect(QStyle::SE_LineEditContents, &option, w.efDesignFlowRate);
    const QRect field = w.coords().windowRect(w.efDesignFlowRate);
    const QRect textInWindow = text.translated(field.topLeft());
    const QRect markerInWindow = w.coords().windowRect(marker);
    QVERIFY2(!markerInWindow.intersects(textInWindow), qPrintable(QStringLiteral("marker %1,%2 over the text %3..%4")
                                                                      .arg(markerInWindow.left())
                                                                      .arg(markerInWindow.top())
                                                                      .arg(textInWindow.left())
                                                                      .arg(textInWindow.right())));
    // Stricter than the text check: the marker must clear the whole field, frame included.
    QVERIFY(!markerInWindow.intersects(field));
    // Level with the field, as beside the other inputs.
    QVERIFY(markerInWindow.top() >= field.top() - 4 && markerInWindow.top() <= field.top() + 4);
}

void TestWMainResults::resultWarningLetsTheResultsShowButNotTheChart()
{
    SystemType p = Samples::usPressurized();
    // A 0.50 lateral with 1/4 orifices at spacing 2 pushes the percent difference above 15, which
    // marks row 11 with state 2 while the calculation still succeeds.
    p.LateralSize = QStringLiteral("0.50");
    p.OrificeSizeStr = QStringLiteral("1/4");
    p.OrificeSpacing = 2;
    Window win(p, true);
    wMain& w = *win.w;
    QVERIFY(w.CalculatingOK);
    QVERIFY(!w.ChartingOK);
    QCOMPARE(w.WarningList[11].state, 2);
    QVERIFY(w.efPercentDiff->text().toDouble() > 15);
    // Marked at the percentage field's Left + 56, two below its top.
    bool found = false;
    // The loop stops at the first visible marker carrying row 11's text and checks its position
    // only then.
    for (qint64 n = 1; n < w.cvAlert.count() && !found; ++n) {
        FormCanvas& m = w.cvAlert.at(n);
        found = !m.isHidden() && m.toolTip() == Hydraulics::warningText(11, Units::US);
        if (found)
            QCOMPARE(w.coords().windowRect(&m).topLeft(), QPoint(618 + 56, 178 + 2));
    }
    QVERIFY(found);
}

void TestWMainResults::moreMarkedRowsThanMarkersListEveryMessage()
{
    Window win(Samples::usPressurized(), true);
    wMain& w = *win.w;
    // Every row but the last is marked, more rows than there are markers; the list still numbers
    // each message, row 24 as "25. ".
    for (auto& row : w.WarningList)
        row.state = 1;
    w.WarningList.back().state = 0; // the spare row stays unmarked
    w.Warning_Show();
    QVERIFY(win.services.errorReports.isEmpty());
    const QString list = w.efMsgBox->toPlainText();
    QVERIFY(list.contains(QStringLiteral("25. ") + w.WarningText[24]));
    QVERIFY(list.contains(QStringLiteral("17. ")));
    // Markers 1 to 16; the two-digit ones set to their width when placed, never by their paint.
    QVERIFY(w.cvAlert.at(0).isHidden());
    for (qint64 n = 1; n < w.cvAlert.count(); ++n) {
        FormCanvas& m = w.cvAlert.at(n);
        QVERIFY(!m.isHidden());
        // Markers 1 to 9 are 20 wide and 10 and up 24 wide; checked before and after painting, so
        // painting must not change the width.
        QCOMPARE(m.width(), n > 9 ? 24 : 20);
        QCOMPARE(painted(m), QColor(255, 232, 0));
        QCOMPARE(m.width(), n > 9 ? 24 : 20);
    }
    // Two digits fit their wider shape: yellow at its right end too.
    QImage image(24, 24, QImage::Format_ARGB32);
    image.fill(Qt::white);
    // Marker 16 drawn into a 24-wide image must still be yellow at x 20, beyond a single-digit
    // marker's 20-pixel width.
    w.cvAlert.at(16).render(&image);
    QCOMPARE(QColor(image.pixel(20, 7)), QColor(255, 232, 0));
    // After clearing, each marker is hidden and parked at 692, 446 with the 20 by 24 size.
    w.Warning_Clear();
    for (qint64 n = 0; n < w.cvAlert.count(); ++n) {
        QVERIFY(w.cvAlert.at(n).isHidden());
        QCOMPARE(w.coords().windowRect(&w.cvAlert.at(n)), QRect(692, 446, 20, 24));
    }
}

void TestWMainResults::helpTagsInEachUnitSystem_data()
{
    QTest::addColumn<int>("metricFlag");
    QTest::addColumn<QString>("orifice");
    QTest::addColumn<QString>("head");
    // clang-format off
    QTest::newRow("US") << 0 << "Actual diameter of orifices in distribution laterals.  Typical values range from 1/8\" to 1/4\"."
                        << "Pressure head desired at most distant orifice in distribution lateral.  Typical values range from 1 foot to 5 feet depending upon orifice size.";
    QTest::newRow("metric") << 1 << "Actual diameter of orifices in distribution laterals.  Typical values range from 3mm to 6mm."
                            << "Pressure head desired at most distant orifice in distribution lateral.  Typical values range from 0.30m to 1.5m depending upon orifice size.";
    // clang-format on
}

void TestWMainResults::helpTagsInEachUnitSystem()
{
    QFETCH(int, metricFlag);
    QFETCH(QString, orifice);
    QFETCH(QString, head);
    // Both kinds of project are opened in the row's unit system, so the tags must not depend on
    // the pressurized choice.
    for (const bool pressurized : {true, false}) {
        Window win(pressurized ? Samples::usPressurized() : Samples::usNonPressurized(), pressurized,
                   metricFlag ? Units::Metric : Units::US);
        wMain& w = *win.w;
        QCOMPARE(w.cboOrificeSize->toolTip(), orifice);
        QCOMPARE(w.stOrificeSize->toolTip(), orifice);
        // All four residual head controls, inputs, result and captions, carry the same tag.
        for (QWidget* c : {static_cast<QWidget*>(w.cboResidualHead), static_cast<QWidget*>(w.stResidualHead),
                           static_cast<QWidget*>(w.efResidualHead2), static_cast<QWidget*>(w.stResidualhead2)})
            QCOMPARE(c->toolTip(), head);
        QCOMPARE(w.stManifoldLift2->toolTip(), w.efManifoldLift->toolTip());
        QCOMPARE(w.rbProjectType.at(2).toolTip(), w.rbProjectType.at(0).toolTip());
        QCOMPARE(w.rbPressurized.at(1).toolTip(),
                 QStringLiteral("Select whether you are designing a pressurized or non-pressurized system."));
        QVERIFY(w.efAddon->toolTip().contains(QStringLiteral("above.\n\nWhen")));
        QCOMPARE(w.stAddonHL->toolTip(), w.efAddonHL->toolTip());
        // The add-on's caption stAddOn has no tag, while the add-on loss caption shares its
        // field's.
        QVERIFY(w.stAddOn->toolTip().isEmpty());
        // Every input and result, their captions and the Start tab's controls.
        int tagged = 0;
        // Counts entries with a non-empty tooltip, leaving out cvAlert markers, whose tooltips are
        // warning texts; 102 is expected for each project kind and unit system.
        for (const auto& e : w.formControls().entries())
            tagged += !e.widget->toolTip().isEmpty() && e.row.name != QLatin1String("cvAlert");
        QCOMPARE(tagged, 102);
    }
}

void TestWMainResults::openingInOtherUnitsRewordsWarningsBeforeThePass()
{
    Window win(Samples::usPressurized(), true);
    wMain& w = *win.w;
    *Globals::SysVal = Samples::metricPressurized();
    Globals::MetricFlag = 1;
    w.Params_LoadInputs();
    win.typeOver(QStringLiteral("efLateralLength"), QStringLiteral("0"));
    // The first pass after loading already words row 22 in meters, and the orifice spacing tag in
    // metric units.
    QCOMPARE(w.WarningText[22], QStringLiteral("Error: The lateral length cannot be zero or greater than 150 meters."));
    QVERIFY(w.efMsgBox->toPlainText().contains(QStringLiteral("150 meters")));
    QVERIFY(w.cboOrificeSpacing->toolTip().contains(QStringLiteral("0.60m")));
}

void TestWMainResults::warningAnchorsFollowTheLayout()
{
    Window win(Samples::usNonPressurized(), false);
    wMain& w = *win.w;
    // Built for the layout in force: the design flow below the lift, the add-on 406 high.
    QCOMPARE(w.WarningList[21].top, 344);
    QCOMPARE(w.WarningList[23].top, 408);
    QCOMPARE(w.WarningList[12].left, 618 + 56);
    QCOMPARE(w.WarningList[12].top, 159 + 2);
    // Switching the flag alone is not enough; Setup_Locations and Setup_Help rebuild the anchors,
    // moving the add-on to 663 and row 12 from 161 to 295.
    w.PressurizedFlag = true;
    w.Setup_Locations();
    w.Setup_Help();
    QCOMPARE(w.WarningList[23].top, 663);
    QCOMPARE(w.WarningList[12].top, 293 + 2);
    // Row 4's left is 262 + 65 + 7 = 334, the same x as the input markers in the marker test.
    QCOMPARE(w.WarningList[4].left, 262 + 65 + 7);
}

// QTEST_MAIN supplies main and runs the slots; the moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_MAIN(TestWMainResults)
#include "tst_wmainresults.moc"
