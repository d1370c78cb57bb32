// The warning table: its rows agree with themselves (severity and wording,
// anchors and their kind), texts letter for letter in both unit systems (kept
// typos and double spaces included), and the numbered message list.
#include "engine/core/errors.h"
#include "engine/core/pipeclass.h"
#include "engine/hydraulics/checks.h"
#include "engine/hydraulics/warnings.h"
#include "support/sampleprojects.h"

#include <QHash>
#include <QRegularExpression>
#include <QtTest>

using namespace Hydraulics;

namespace {
// Short names for the unit arguments of warningText and numberedMessage.
constexpr Units US = Units::US;
constexpr Units Metric = Units::Metric;
} // namespace

// The slots check the rows' own consistency, then the exact texts, then the bounds, then the
// numbered message built from marked rows, and last a full validation pass in each unit system.
class TestWarnings : public QObject {
    Q_OBJECT
private slots:
    void rowsAreConsistentInThemselves();
    void textsLetterForLetter_data();
    void textsLetterForLetter();
    void onlyEightRowsHaveMetricWording();
    void rowsOutsideTheTableAreRefused();
    void numberedMessageFollowsRowOrder();
    void numberedMessageIsEmptyWithoutMarks();
    void textsFollowTheUnitSystemOfEachPass();
};

void TestWarnings::rowsAreConsistentInThemselves()
{
    // A control name: a kind prefix, then the role in capitals. Once the form
    // exists, each anchor must also name one of its controls.
    static const QRegularExpression controlName(
        QStringLiteral("^(ef|st|pm|cbo|rb|cb|lb|pb|bb|gb|cv|sep|lbl|tmr|tab)[A-Z][A-Za-z0-9]*$"));
    // Each prefix ends at the colon, so rows written "Error:Values" or "Error:  The" still match
    // their severity.
    const QHash<int, QString> word{
        {Caution, QStringLiteral("Caution:")}, {Error, QStringLiteral("Error:")}, {Note, QStringLiteral("Note:")}};
    for (int row = 0; row < WarningRowCount; ++row) {
        const QByteArray where = "row " + QByteArray::number(row);
        // warningTable() is indexed by std::size_t, hence the cast from the int row.
        const WarningRow& w = warningTable()[static_cast<std::size_t>(row)];
        // The severity is the word the message begins with, in both wordings.
        QVERIFY2(word.contains(w.severity), where.constData());
        QVERIFY2(warningText(row, US).startsWith(word[w.severity]), where.constData());
        QVERIFY2(warningText(row, Metric).startsWith(word[w.severity]), where.constData());
        // The anchors are UTF-16 strings; converting them to QString lets them feed both the regex
        // and the failure message.
        const QString top = QString::fromUtf16(w.topAnchor);
        const QString left = QString::fromUtf16(w.leftAnchor);
        QVERIFY2(controlName.match(top).hasMatch(), (where + " top anchor " + top.toUtf8()).constData());
        QVERIFY2(controlName.match(left).hasMatch(), (where + " left anchor " + left.toUtf8()).constData());
        // A combo box stands taller than an entry field or a popup: its marker sits lower.
        QCOMPARE(w.topOffset, top.startsWith(QLatin1String("cbo")) ? 4 : 2);
        // Marking a row stores its severity.
        WarningMarks marks;
        // A fresh WarningMarks is made for each row, so only this row's slot is set when state is
        // read.
        marks.mark(row);
        // state is indexed by row and holds the severity constant that the table row carries.
        QCOMPARE(marks.state[static_cast<std::size_t>(row)], w.severity);
    }
}

void TestWarnings::textsLetterForLetter_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<Units>("metric");
    QTest::addColumn<QString>("text");
    // This is row 0's text, which row 3 also uses: neither row has metric wording, so both give it
    // in either unit system.
    const QString notDivisible =
        "Error: The total number of laterals per cell is not divisible by the number of distributing valve "
        "discharges.  Check the number of laterals, or try a different distributing valve model.";
    QTest::newRow("0") << 0 << US << notDivisible;
    QTest::newRow("3 repeats 0") << 3 << Metric << notDivisible;
    // The limit the check uses, 400, is the one the message names.
    QTest::newRow("2 names 400") << 2 << US
                                 << "Error: The total number of laterals per cell cannot be zero, or greater than 400.";
    // Row 4 differs by unit in more than its numbers: "orifice size" becomes "orifice diameters"
    // in metric.
    QTest::newRow("4 US") << 4 << US << "Caution: Values for orifice size should be 1/16\" to 1/4\".";
    QTest::newRow("4 metric names 6.5mm")
        << 4 << Metric << "Caution: Values for orifice diameters should be 1.5mm to 6.5mm.";
    // Rows 5 and 10 keep their spacing after "Error:" as it stands; comparing the whole string
    // fails on any added or removed space.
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
    // Row 16 reads "THD" while row 17 reads "TDH"; both spellings are expected exactly as written.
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
    // Row 22 differs between systems in more than its limit: the US text has a comma and no full
    // stop, and the metric text the reverse.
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
    // Exactly these eight rows change wording; every other row must give the same text in both
    // systems, so adding metric wording to another row fails here.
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
    // Row 24 is the last one accepted, so 25 is one past the end and -1 is below the start; both
    // mark and warningText throw OutOfBoundsException for them.
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, marks.mark(25));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, marks.mark(-1));
    QVERIFY_THROWS_EXCEPTION(OutOfBoundsException, warningText(25, US));
    // A refused mark stores nothing, so the marks are still empty after the throws.
    QVERIFY(!marks.isMarked(25));
    QVERIFY(marks.markedRows().empty());
}

void TestWarnings::numberedMessageFollowsRowOrder()
{
    // Marked in another order than the rows: numbers follow the rows.
    WarningMarks marks;
    // Rows are marked in the order 23, 0, 3, 1 but numbered 0, 1, 3, 23, because the message walks
    // the rows in table order.
    marks.mark(23);
    marks.mark(0);
    marks.mark(3);
    marks.mark(1);
    // Each entry is "n. ", the text and two carriage returns, the last entry included.
    const QString expected = "1. " + warningText(0, US) + "\r\r" + "2. " + warningText(1, US) + "\r\r" + "3. " +
                             warningText(3, US) + "\r\r" + "4. " + warningText(23, US) + "\r\r";
    QCOMPARE(numberedMessage(marks, US), expected);
    // These literal checks fix the first and last words, so a change to warningText cannot pass by
    // altering both sides of the comparison above.
    QVERIFY(numberedMessage(marks, US).startsWith("1. Error: The total number of laterals per cell is not"));
    QVERIFY(numberedMessage(marks, US).endsWith("entry field.\r\r"));
}

void TestWarnings::numberedMessageIsEmptyWithoutMarks()
{
    // Without marks the result is an empty string, with no number or separator.
    QCOMPARE(numberedMessage(WarningMarks{}, US), QString());
    QCOMPARE(numberedMessage(WarningMarks{}, Metric), QString());
}

// The wording is taken from the unit system of the pass that marked the
// rows, never from one that ran before.
void TestWarnings::textsFollowTheUnitSystemOfEachPass()
{
    // One default pipe catalogue serves both passes.
    PipeClassType pipes;
    SystemType metricProject = Samples::metricPressurized();
    ControlTexts metricTexts = Samples::metricPressurizedTexts();
    // 151 m is one above the metric limit of 150 m, so row 22 is marked; the expected message has
    // one entry, so the rest of the sample passes validation.
    metricTexts.LateralLength = "151";
    // The pass returns its marks inside the PassResult; numberedMessage is then given the units to
    // word them in.
    const PassResult metricPass = runValidationPass(metricProject, metricTexts, Metric, true, 150.f, pipes);
    QCOMPARE(numberedMessage(metricPass.marks, Metric),
             "1. Error: The lateral length cannot be zero or greater than 150 meters.\r\r");

    SystemType usProject = Samples::usPressurized();
    ControlTexts usTexts = Samples::usPressurizedTexts();
    // 501 ft is one above the US limit of 500 ft.
    usTexts.LateralLength = "501";
    const PassResult usPass = runValidationPass(usProject, usTexts, US, true, 150.f, pipes);
    QCOMPARE(numberedMessage(usPass.marks, US),
             "1. Error: The lateral length cannot be zero, or greater than 500 feet\r\r");
    // The metric pass is read again after the US pass has run and still gives the metric text,
    // because its marks live in its own PassResult.
    QCOMPARE(numberedMessage(metricPass.marks, Metric),
             "1. Error: The lateral length cannot be zero or greater than 150 meters.\r\r");
}

QTEST_GUILESS_MAIN(TestWarnings)
#include "tst_warnings.moc"
