// The warning table: severities, marker anchors, texts letter for letter in
// both unit systems (kept typos and double spaces included), and the
// numbered message list.
#include "core/errors.h"
#include "core/pipeclass.h"
#include "hydraulics/checks.h"
#include "hydraulics/warnings.h"
#include "support/sampleprojects.h"

#include <QtTest>

using namespace Hydraulics;

namespace {
constexpr Units US = Units::US;
constexpr Units Metric = Units::Metric;
} // namespace

class TestWarnings : public QObject {
    Q_OBJECT
private slots:
    void severitiesAndAnchors_data();
    void severitiesAndAnchors();
    void textsLetterForLetter_data();
    void textsLetterForLetter();
    void onlyEightRowsHaveMetricWording();
    void rowsOutsideTheTableAreRefused();
    void numberedMessageFollowsRowOrder();
    void numberedMessageIsEmptyWithoutMarks();
    void textsFollowTheUnitSystemOfEachPass();
};

void TestWarnings::severitiesAndAnchors_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("severity");
    QTest::addColumn<QString>("topAnchor");
    QTest::addColumn<int>("topOffset");
    QTest::addColumn<QString>("leftAnchor");
    QTest::addColumn<bool>("rightOfField");
    const struct {
        int severity;
        const char* top;
        int offset;
        const char* left;
        bool right;
    } rows[WarningRowCount] = {
        {2, "pmValveModel", 2, "pmValveModel", true},
        {2, "efManifoldLift", 2, "efManifoldLift", true},
        {2, "efLateralsPerCell", 2, "efLateralsPerCell", true},
        {2, "efLateralsPerCell", 2, "efLateralsPerCell", true},
        // The orifice-size rows take their left edge from the spacing box.
        {1, "cboOrificeSize", 4, "cboOrificeSpacing", true},
        {2, "cboOrificeSize", 4, "cboOrificeSpacing", true},
        {1, "cboOrificeSpacing", 4, "cboOrificeSpacing", true},
        {2, "cboOrificeSpacing", 4, "cboOrificeSpacing", true},
        {1, "cboResidualHead", 4, "cboResidualHead", true},
        {2, "cboResidualHead", 4, "cboResidualHead", true},
        {2, "efPercentDiff", 2, "efPercentDiff", false},
        {2, "efPercentDiff", 2, "efPercentDiff", false},
        {1, "efDischHL", 2, "efDischHL", false},
        {1, "efTransHLPreV", 2, "efTransHLPreV", false},
        {1, "efValveHL", 2, "efValveHL", false},
        {2, "efValveHL", 2, "efValveHL", false},
        {1, "efManifoldHL", 2, "efManifoldHL", false},
        {1, "efLateralHL", 2, "efLateralHL", false},
        {1, "efFlowmeterHL", 2, "efFlowmeterHL", false},
        {2, "efFlowmeterHL", 2, "efFlowmeterHL", false},
        {1, "efAddonHL", 2, "efAddonHL", false},
        {2, "efDesignFlowRate", 2, "efDesignFlowRate", false},
        {2, "efLateralLength", 2, "efLateralLength", true},
        {3, "efAddon", 2, "efAddon", true},
        {2, "efTransLenPostV", 2, "efTransLenPostV", true},
    };
    for (int r = 0; r < WarningRowCount; ++r)
        QTest::addRow("row %d", r) << r << rows[r].severity << QString(rows[r].top) << rows[r].offset
                                   << QString(rows[r].left) << rows[r].right;
}

void TestWarnings::severitiesAndAnchors()
{
    QFETCH(int, row);
    QFETCH(int, severity);
    QFETCH(QString, topAnchor);
    QFETCH(int, topOffset);
    QFETCH(QString, leftAnchor);
    QFETCH(bool, rightOfField);
    const WarningRow& w = warningTable()[static_cast<std::size_t>(row)];
    QCOMPARE(w.severity, severity);
    QCOMPARE(QString::fromUtf16(w.topAnchor), topAnchor);
    QCOMPARE(w.topOffset, topOffset);
    QCOMPARE(QString::fromUtf16(w.leftAnchor), leftAnchor);
    QCOMPARE(w.left == MarkerLeft::RightOfField, rightOfField);
    WarningMarks marks;
    marks.mark(row);
    QCOMPARE(marks.state[static_cast<std::size_t>(row)], severity);
}

void TestWarnings::textsLetterForLetter_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("text");
    const QString notDivisible =
        "Error: The total number of laterals per cell is not divisible by the number of distributing valve "
        "discharges.  Check the number of laterals, or try a different distributing valve model.";
    QTest::newRow("0") << 0 << US << notDivisible;
    QTest::newRow("3 repeats 0") << 3 << Metric << notDivisible;
    // The limit the check uses, 400, is the one the message names.
    QTest::newRow("2 names 400") << 2 << US
                                 << "Error: The total number of laterals per cell cannot be zero, or greater than 400.";
    QTest::newRow("4 US") << 4 << US << "Caution: Values for orifice size should be 1/16\" to 1/4\".";
    QTest::newRow("4 metric names 6.5mm") << 4 << Metric
                                          << "Caution: Values for orifice diameters should be 1.5mm to 6.5mm.";
    QTest::newRow("5 US, no space after colon")
        << 5 << US << "Error:Values for orifice diameters cannot be zero, or larger than 1/2\".";
    QTest::newRow("5 metric") << 5 << Metric
                              << "Error:Values for orifice diameters cannot be zero, or larger than 12.5mm.";
    QTest::newRow("6 metric") << 6 << Metric
                              << "Caution: The value for the orifice spacing should not be less than 0.3m, or "
                                 "greater than 2.4m.";
    QTest::newRow("8 double space") << 8 << US << "Caution: Residual head is excessive.  Check input value.";
    QTest::newRow("10 US double space after colon")
        << 10 << US
        << "Error:  The difference in flow rate across the distribution lateral is greater than 10%.  Try increasing "
           "the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice "
           "diameter (no less than 1/8\").";
    QTest::newRow("11 metric") << 11 << Metric
                               << "Error: The difference in flow rate across the distribution lateral is greater than "
                                  "15%.  Try increasing the lateral pipe diameter, increasing the orifice spacing (if "
                                  "allowed), or decreasing the orifice diameter (no less than 3mm).";
    QTest::newRow("15 metric") << 15 << Metric
                               << "Error: The flow rate is too high for the distributing valve model selected.  "
                                  "Specify a different model of distributing valve, increase the orifice spacing (if "
                                  "allowed) or decreasing the orifice diameter (no less than 3mm).";
    QTest::newRow("16 keeps THD") << 16 << US
                                  << "Caution: The head loss through the manifold is greater than 40% of the total "
                                     "dynamic head (THD).  To decrease this value try increasing the pipe diameter, "
                                     "changing the pipe class/schedule (if allowed), or reducing the flow rate.";
    QTest::newRow("17 metric") << 17 << Metric
                               << "Caution: The head loss through a distribution lateral is greater than 40% of the "
                                  "total dynamic head (TDH).  To decrease this value try increasing the pipe diameter, "
                                  "changing the pipe class/schedule (if allowed), increasing the orifice spacing (if "
                                  "allowed), or decreasing the orifice diameter (no less than 3mm).";
    QTest::newRow("20 quoted word") << 20 << Metric
                                    << "Caution: The \"Add-on\" friction head loss is greater than 40% of the total "
                                       "dynamic head (TDH).  Check the input value.";
    QTest::newRow("22 US, no full stop") << 22 << US
                                         << "Error: The lateral length cannot be zero, or greater than 500 feet";
    QTest::newRow("22 metric") << 22 << Metric
                               << "Error: The lateral length cannot be zero or greater than 150 meters.";
    QTest::newRow("23 note") << 23 << US
                             << "Note: You have selected \"Other\" for a discharge assembly.  Please input the "
                                "discharge head loss in the \"Add-on\" entry field.";
    QTest::newRow("24") << 24 << Metric
                        << "Error: You have selected a valve, but not specified a length for the transport line "
                           "after the valve.";
}

void TestWarnings::textsLetterForLetter()
{
    QFETCH(int, row);
    QFETCH(Units, metric);
    QFETCH(QString, text);
    QCOMPARE(warningText(row, metric), text);
}

void TestWarnings::onlyEightRowsHaveMetricWording()
{
    const QList<int> metricRows{4, 5, 6, 10, 11, 15, 17, 22};
    for (int row = 0; row < WarningRowCount; ++row) {
        const bool differs = warningText(row, Metric) != warningText(row, US);
        QVERIFY2(differs == metricRows.contains(row), qPrintable(QString::number(row)));
        QVERIFY(!warningText(row, US).isEmpty());
        // The inch wording never reaches metric texts.
        QVERIFY2(!warningText(row, Metric).contains("1/"), qPrintable(QString::number(row)));
    }
}

void TestWarnings::rowsOutsideTheTableAreRefused()
{
    WarningMarks marks;
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, marks.mark(25));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, marks.mark(-1));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, warningText(25, US));
    QVERIFY(!marks.isMarked(25));
    QVERIFY(marks.markedRows().empty());
}

void TestWarnings::numberedMessageFollowsRowOrder()
{
    // Marked in another order than the rows: numbers follow the rows.
    WarningMarks marks;
    marks.mark(23);
    marks.mark(0);
    marks.mark(3);
    marks.mark(1);
    const QString expected = "1. " + warningText(0, US) + "\r\r" + "2. " + warningText(1, US) + "\r\r" + "3. " +
                             warningText(3, US) + "\r\r" + "4. " + warningText(23, US) + "\r\r";
    QCOMPARE(numberedMessage(marks, US), expected);
    QVERIFY(numberedMessage(marks, US).startsWith("1. Error: The total number of laterals per cell is not"));
    QVERIFY(numberedMessage(marks, US).endsWith("entry field.\r\r"));
}

void TestWarnings::numberedMessageIsEmptyWithoutMarks()
{
    QCOMPARE(numberedMessage(WarningMarks{}, US), QString());
    QCOMPARE(numberedMessage(WarningMarks{}, Metric), QString());
}

// The wording is taken from the unit system of the pass that marked the
// rows, never from one that ran before.
void TestWarnings::textsFollowTheUnitSystemOfEachPass()
{
    PipeClassType pipes;
    SystemType metricProject = Samples::metricPressurized();
    ControlTexts metricTexts = Samples::metricPressurizedTexts();
    metricTexts.LateralLength = "151";
    const PassResult metricPass = runValidationPass(metricProject, metricTexts, Metric, true, 150.f, pipes);
    QCOMPARE(numberedMessage(metricPass.marks, Metric),
             "1. Error: The lateral length cannot be zero or greater than 150 meters.\r\r");

    SystemType usProject = Samples::usPressurized();
    ControlTexts usTexts = Samples::usPressurizedTexts();
    usTexts.LateralLength = "501";
    const PassResult usPass = runValidationPass(usProject, usTexts, US, true, 150.f, pipes);
    QCOMPARE(numberedMessage(usPass.marks, US),
             "1. Error: The lateral length cannot be zero, or greater than 500 feet\r\r");
    QCOMPARE(numberedMessage(metricPass.marks, Metric),
             "1. Error: The lateral length cannot be zero or greater than 150 meters.\r\r");
}

QTEST_GUILESS_MAIN(TestWarnings)
#include "tst_warnings.moc"
