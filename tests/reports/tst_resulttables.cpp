// The five value tables: the rows of every system type in both unit systems,
// letter for letter, and the four ways a value becomes text.
#include "engine/core/numbers.h"
#include "engine/reports/resulttables.h"

#include <QtTest>

using namespace Reports;

namespace {

// Joins with commas so a whole label or unit column compares as one string; an empty entry shows
// as two adjacent commas, so "inches,feet,,inches" means the third row has no unit.
QString joined(const QStringList& l) { return l.join(u','); }

// Sets only the add-on label and the valve model and leaves every other field at its default;
// rowsOfEachCase compares titles, labels, units and row counts, never values.
SystemType withAddon(const QString& label)
{
    SystemType s;
    s.AddonLbl = label;
    s.ValveModel = QStringLiteral("VA-3");
    return s;
}

} // namespace

// Each private slot runs as one test; a slot ending in _data supplies the rows for the slot of the
// same name without that suffix.
class TestResultTables : public QObject {
    Q_OBJECT
private slots:
    void rowsOfEachCase_data();
    void rowsOfEachCase();
    void valuesOfAPressurizedProjectWithAValve();
    void valuesOfANonPressurizedProjectWithoutAValve();
    void valueForms_data();
    void valueForms();
    void addOnLabelWithCommasAddsLabelRowsOnly();
};

// The two flags and the unit system pick one of eight cases; rows, labels and unitTexts hold one
// entry per table in kResultTableKinds order, a table's labels or units joined by commas.
void TestResultTables::rowsOfEachCase_data()
{
    QTest::addColumn<bool>("pressurized");
    QTest::addColumn<bool>("valve");
    QTest::addColumn<Units>("units");
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QStringList>("labels"); // the five label texts, add-on label "Add"
    QTest::addColumn<QStringList>("unitTexts");

    // Used as pvParams for pressurized with valve, pParams pressurized without, nvParams
    // non-pressurized with valve and nParams without; each ends with "Add", the add-on label from
    // withAddon, so pvParams is 20 fixed rows plus that one, 21 in all.
    const QString pvParams =
        "Discharge Assembly Size,Transport Length Before Valve,Transport Pipe Class,Transport Line "
        "Size,Distributing Valve Model,Transport Length After Valve,Transport Pipe Class,Transport "
        "Pipe Size,Max Elevation Lift,Manifold Length,Manifold Pipe Class,Manifold Pipe Size,Number "
        "of Laterals per Cell,Lateral Length,Lateral Pipe Class,Lateral Pipe Size,Orifice "
        "Size,Orifice Spacing,Residual Head,Flow Meter,Add";
    const QString pParams = "Discharge Assembly Size,Transport Length,Transport Pipe Class,Transport Line "
                            "Size,Distributing Valve Model,Max Elevation Lift,Manifold Length,Manifold Pipe "
                            "Class,Manifold Pipe Size,Number of Laterals per Cell,Lateral Length,Lateral Pipe "
                            "Class,Lateral Pipe Size,Orifice Size,Orifice Spacing,Residual Head,Flow Meter,Add";
    const QString nvParams =
        "Discharge Assembly Size,Transport Length Before Valve,Transport Pipe Class,Transport Line "
        "Size,Distributing Valve Model,Transport Length After Valve,Transport Pipe Class,Transport "
        "Pipe Size,Max Elevation Lift,Design Flow Rate,Flow Meter,Add";
    const QString nParams = "Discharge Assembly Size,Transport Length,Transport Pipe Class,Transport Line "
                            "Size,Distributing Valve Model,Max Elevation Lift,Design Flow Rate,Flow Meter,Add";
    const QString pCalc =
        "Minimum Flow Rate per Orifice,Number of Orifices per Zone,Total Flow Rate per Zone,Number of "
        "Laterals per Zone,% Flow Differential 1st/Last Orifice,Transport Velocity";
    // Starts with a space and no comma: appended to a list ending in "Transport Velocity" it turns
    // that entry into "Transport Velocity Before Valve" and adds the after-valve one, so pCalc's 6
    // entries become 7 and a lone "Transport Velocity" becomes 2.
    const QString valveCalc = " Before Valve,Transport Velocity After Valve";
    const QString pump = "Design Flow Rate,Total Dynamic Head";

    // Streams the arguments in the order of the addColumn calls above, which each QTest row must
    // follow.
    auto row = [&](const char* name, bool p, bool v, Units u, QList<int> rows, QStringList labels, QStringList units) {
        QTest::newRow(name) << p << v << u << rows << labels << units;
    };
    // Row counts and texts as the report lists them, case by case.
    row("pressurized, valve, US", true, true, Units::US, {21, 7, 8, 6, 2},
        {pvParams, pCalc + valveCalc,
         "Loss through Discharge,Loss in Transport Before Valve,Loss through Valve,Loss in Transport after Valve,"
         "Loss in Manifold,Loss in Laterals,Loss through Flowmeter,Add",
         "Vol of Transport Line Before Valve,Vol of Transport Line After Valve,Vol of Manifold,Vol of Laterals per "
         "Zone,Total Vol Before Valve,Total Vol After Valve",
         pump},
        {"inches,feet,,inches,,feet,,inches,feet,feet,,inches,,feet,,inches,inches,feet,feet,inches,feet",
         "gpm,,gpm,,%,fps,fps", "feet,feet,feet,feet,feet,feet,feet,feet", "gals,gals,gals,gals,gals,gals",
         "gpm,feet"});
    // Same labels as the US case; only units change, inches to mm, feet to m, gpm to L/s, fps to
    // m/s and gals to L, while "%" and the empty entries stay.
    row("pressurized, valve, metric", true, true, Units::Metric, {21, 7, 8, 6, 2},
        {pvParams, pCalc + valveCalc,
         "Loss through Discharge,Loss in Transport Before Valve,Loss through Valve,Loss in Transport after Valve,"
         "Loss in Manifold,Loss in Laterals,Loss through Flowmeter,Add",
         "Vol of Transport Line Before Valve,Vol of Transport Line After Valve,Vol of Manifold,Vol of Laterals per "
         "Zone,Total Vol Before Valve,Total Vol After Valve",
         pump},
        {"mm,m,,mm,,m,,mm,m,m,,mm,,m,,mm,mm,m,m,mm,m", "L/s,,L/s,,%,m/s,m/s", "m,m,m,m,m,m,m,m", "L,L,L,L,L,L",
         "L/s,m"});
    // Without a valve the three after-valve transport rows leave Parameters (21 to 18), velocity
    // no longer splits (7 to 6), friction loses the after-valve loss (8 to 7) and volumes become
    // three parts plus "Total Volume".
    row("pressurized, no valve, US", true, false, Units::US, {18, 6, 7, 4, 2},
        {pParams, pCalc,
         "Loss through Discharge,Loss in Transport,Loss through Valve,Loss in Manifold,Loss in Laterals,Loss through "
         "Flowmeter,Add",
         "Vol of Transport Line,Vol of Manifold,Vol of Laterals per Zone,Total Volume", pump},
        {"inches,feet,,inches,,feet,feet,,inches,,feet,,inches,inches,feet,feet,inches,feet", "gpm,,gpm,,%,fps",
         "feet,feet,feet,feet,feet,feet,feet", "gals,gals,gals,gals", "gpm,feet"});
    row("pressurized, no valve, metric", true, false, Units::Metric, {18, 6, 7, 4, 2},
        {pParams, pCalc,
         "Loss through Discharge,Loss in Transport,Loss through Valve,Loss in Manifold,Loss in Laterals,Loss through "
         "Flowmeter,Add",
         "Vol of Transport Line,Vol of Manifold,Vol of Laterals per Zone,Total Volume", pump},
        {"mm,m,,mm,,m,m,,mm,,m,,mm,mm,m,m,mm,m", "L/s,,L/s,,%,m/s", "m,m,m,m,m,m,m", "L,L,L,L", "L/s,m"});
    // Non-pressurized cases have no manifold, lateral, orifice or residual head rows; "Design Flow
    // Rate" follows Max Elevation Lift instead, and only transport velocity and transport volume
    // rows remain in those tables.
    row("non-pressurized, valve, US", false, true, Units::US, {12, 2, 6, 2, 2},
        {nvParams, "Transport Velocity" + valveCalc,
         "Loss through Discharge,Loss in Transport Before Valve,Loss through Valve,Loss in Transport after Valve,Loss "
         "through Flowmeter,Add",
         "Vol of Transport Line Before Valve,Vol of Transport Line After Valve", pump},
        {"inches,feet,,inches,,feet,,inches,feet,gpm,inches,feet", "fps,fps", "feet,feet,feet,feet,feet,feet",
         "gals,gals", "gpm,feet"});
    row("non-pressurized, valve, metric", false, true, Units::Metric, {12, 2, 6, 2, 2},
        {nvParams, "Transport Velocity" + valveCalc,
         "Loss through Discharge,Loss in Transport Before Valve,Loss through Valve,Loss in Transport after Valve,Loss "
         "through Flowmeter,Add",
         "Vol of Transport Line Before Valve,Vol of Transport Line After Valve", pump},
        {"mm,m,,mm,,m,,mm,m,L/s,mm,m", "m/s,m/s", "m,m,m,m,m,m", "L,L", "L/s,m"});
    // The smallest case still prints "Loss through Valve" and the valve model row.
    row("non-pressurized, no valve, US", false, false, Units::US, {9, 1, 5, 1, 2},
        {nParams, "Transport Velocity",
         "Loss through Discharge,Loss in Transport,Loss through Valve,Loss through "
         "Flowmeter,Add",
         "Vol of Transport Line", pump},
        {"inches,feet,,inches,,feet,gpm,inches,feet", "fps", "feet,feet,feet,feet,feet", "gals", "gpm,feet"});
    row("non-pressurized, no valve, metric", false, false, Units::Metric, {9, 1, 5, 1, 2},
        {nParams, "Transport Velocity",
         "Loss through Discharge,Loss in Transport,Loss through Valve,Loss through "
         "Flowmeter,Add",
         "Vol of Transport Line", pump},
        {"mm,m,,mm,,m,L/s,mm,m", "m/s", "m,m,m,m,m", "L", "L/s,m"});
}

// For each table k the title, joined labels and units, and all three list sizes must match;
// requiring values, units and labels to share the row count keeps the three lists parallel row by
// row.
void TestResultTables::rowsOfEachCase()
{
    QFETCH(bool, pressurized);
    QFETCH(bool, valve);
    QFETCH(Units, units);
    QFETCH(QList<int>, rows);
    QFETCH(QStringList, labels);
    QFETCH(QStringList, unitTexts);
    const QStringList titles{"Parameters", "Calculations", "Frictional Head Losses", "Pipe Volumes",
                             "Minimum Pump Requirements"};
    const SystemType sys = withAddon(QStringLiteral("Add"));
    for (int k = 0; k < 5; ++k) {
        const ResultTable t =
            resultTable(kResultTableKinds[static_cast<std::size_t>(k)], sys, pressurized, valve, units);
        QCOMPARE(t.title, titles[k]);
        QCOMPARE(joined(t.labels), labels[k]);
        QCOMPARE(joined(t.units), unitTexts[k]);
        QCOMPARE(t.values.size(), rows[k]);
        QCOMPARE(t.units.size(), rows[k]);
        QCOMPARE(t.labels.size(), rows[k]);
    }
}

// Parameters values come back as the stored numbers and strings unchanged under Units::Metric (150
// stays "150", 47.5 stays "47.5"), so the unit system changes unit texts, not values.
void TestResultTables::valuesOfAPressurizedProjectWithAValve()
{
    SystemType s;
    s.DischSize = "1.25";
    s.TransLengthPreV = 150;
    s.TransPCPreV = "40";
    s.TransSizePreV = "2.00";
    s.ValveModel = "VA-3";
    s.TransLengthPostV = 47.5f;
    s.TransPCPostV = "80";
    s.TransSizePostV = "1.50";
    s.ManifoldLift = -4;
    s.ManifoldLength = 20;
    s.ManifoldPC = "40";
    s.ManifoldSize = "2.00";
    s.LateralsPerCell = 6;
    s.LateralLength = 100;
    s.LateralPC = "40";
    s.LateralSize = "1.50";
    s.OrificeSizeStr = "1/8";
    s.OrificeSpacing = 2.5f;
    s.ResidualHead = 5;
    s.Flowmeter = "None";
    s.Addon = 2.96f;
    s.AddonLbl = "Filter";
    s.FlowRatePerOrifice = 1.2345f;
    s.OrificesPerZone = 120;
    s.ActualFlowRate = 0.45f;
    s.LinesPerZone = 2;
    s.PercentDiff = 9.96f;
    s.VelocityTransPreV = 2.25f;
    s.VelocityTransPostV = 0;
    s.DischHL = 1.04f;
    s.TransHLPreV = 10.25f;
    s.ValveHL = 3;
    s.TransHLPostV = 0.05f;
    s.ManifoldHL = 0.004f;
    s.LateralHL = 12.3456f;
    s.FlowmeterHL = 0;
    s.TDH = -3.25f; // a lift far enough down
    s.VolTransPreV = 150;
    s.VolTransPostV = 2.96f;
    s.VolManifold = 0.45f;
    s.VolLaterals = 10.25f;
    s.VolTotalPreV = 150;
    s.VolTotalPostV = 13.66f;

    // In Calculations, 1.2345 keeps two places as "1.23", PercentDiff 9.96 carries to "10.0",
    // velocity 2.25 gives "2.3" and the zero after-valve velocity ".0".
    auto values = [&](ResultTableKind k) { return resultTable(k, s, true, true, Units::Metric).values; };
    // ManifoldLift fills Max Elevation Lift here, and the last entry is Addon, 2.96 printed as
    // given.
    QCOMPARE(values(ResultTableKind::Parameters),
             (QStringList{"1.25", "150", "40",  "2.00", "VA-3", "47.5", "80",  "1.50", "-4",   "20",  "40",
                          "2.00", "6",   "100", "40",   "1.50", "1/8",  "2.5", "5",    "None", "2.96"}));
    // The orifice flow keeps two decimals in metric units too.
    QCOMPARE(values(ResultTableKind::Calculations), (QStringList{"1.23", "120", ".5", "2", "10.0", "2.3", ".0"}));
    // Friction rows use the masked one-decimal form: 1.04 gives "1.0", 0.05 gives ".1", 0.004
    // gives ".0", and the eighth, add-on row is Addon rounded to "3.0".
    QCOMPARE(values(ResultTableKind::Friction), (QStringList{"1.0", "10.3", "3.0", ".1", ".0", "12.3", ".0", "3.0"}));
    // Volumes use the one-decimal plain form, which keeps the leading zero: 0.45 gives "0.5" here
    // but ".5" in the masked tables.
    QCOMPARE(values(ResultTableKind::Volume), (QStringList{"150.0", "3.0", "0.5", "10.3", "150.0", "13.7"}));
    // The flow row shows ActualFlowRate 0.45 as ".5", and TDH -3.25 keeps its sign as "-3.3".
    QCOMPARE(values(ResultTableKind::PumpSize), (QStringList{".5", "-3.3"}));
}

void TestResultTables::valuesOfANonPressurizedProjectWithoutAValve()
{
    SystemType s;
    s.ValveModel = "None";
    s.DischargeLift = 15;
    s.DesignFlow = 30;
    s.ActualFlowRate = 30;
    s.Flowmeter = "1.0";
    s.Addon = 2;
    s.VolTransPreV = 10.25f;
    s.VolTotalPreV = 10.25f;
    s.VolTotalPostV = 20.5f;
    const ResultTable p = resultTable(ResultTableKind::Parameters, s, false, false, Units::US);
    // mid(4) starts at the valve model "None"; Max Elevation Lift then reads DischargeLift (15),
    // not ManifoldLift, followed by the design flow 30, the flowmeter string and Addon 2 as "2".
    QCOMPARE(p.values.mid(4), (QStringList{"None", "15", "30", "1.0", "2"}));
    QCOMPARE(p.units.at(4), QString()); // the valve model has no unit
    // The single non-pressurized volume row is VolTransPreV, 10.25 rounded to "10.3".
    QCOMPARE(resultTable(ResultTableKind::Volume, s, false, false, Units::US).values, QStringList{"10.3"});
    // Without a valve a pressurized project sums both totals in single precision.
    QCOMPARE(resultTable(ResultTableKind::Volume, s, true, false, Units::US).values.last(), QStringLiteral("30.8"));
    // The flow 30 prints as "30.0" and the TDH left unset as ".0".
    QCOMPARE(resultTable(ResultTableKind::PumpSize, s, false, false, Units::US).values, (QStringList{"30.0", ".0"}));
}

// Only the masked form reads places; plain and plain1 rows carry 0 and 1 to fill the column.
// Masked drops the leading zero and the sign of a result rounding to zero, while plain keeps
// "0.1"; 2.24997 giving "2.3" shows masked does not round once straight to one place.
void TestResultTables::valueForms_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<float>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("expected");
    QTest::newRow("masked 2: 1.2345") << "masked" << 1.2345f << 2 << "1.23";
    QTest::newRow("masked below 1 has no leading digit") << "masked" << 0.45f << 1 << ".5";
    QTest::newRow("masked zero") << "masked" << 0.0f << 1 << ".0";
    QTest::newRow("masked carries: 2.96") << "masked" << 2.96f << 1 << "3.0";
    QTest::newRow("masked carries: 9.96") << "masked" << 9.96f << 1 << "10.0";
    QTest::newRow("masked rounds twice: just below 2.25") << "masked" << 2.24997f << 1 << "2.3";
    QTest::newRow("masked negative keeps its sign") << "masked" << -7.25f << 1 << "-7.3";
    QTest::newRow("masked negative rounding to zero") << "masked" << -0.04f << 1 << ".0";
    QTest::newRow("masked large, no grouping") << "masked" << 12345.678f << 1 << "12345.7";
    QTest::newRow("masked orifice flow .126") << "masked" << 0.126f << 2 << ".13";
    QTest::newRow("plain whole") << "plain" << 150.0f << 0 << "150";
    QTest::newRow("plain fraction") << "plain" << 2.5f << 0 << "2.5";
    QTest::newRow("plain single digits") << "plain" << 0.1f << 0 << "0.1";
    QTest::newRow("plain, 1 decimal: whole volume") << "plain1" << 150.0f << 1 << "150.0";
    QTest::newRow("plain, 1 decimal: carries") << "plain1" << 2.96f << 1 << "3.0";
    QTest::newRow("plain, 1 decimal: 30.75") << "plain1" << 30.75f << 1 << "30.8";
}

// Any form other than "masked" or "plain" goes to plainOneDecimal, which the "plain1" rows rely
// on.
void TestResultTables::valueForms()
{
    QFETCH(QString, form);
    QFETCH(float, value);
    QFETCH(int, places);
    QFETCH(QString, expected);
    if (form == QLatin1String("masked"))
        QCOMPARE(maskedValue(value, places), expected);
    else if (form == QLatin1String("plain"))
        QCOMPARE(plainValue(value), expected);
    else
        QCOMPARE(plainOneDecimal(value), expected);
}

// The add-on label splits at commas into label rows and only the label list grows: this one gives
// three labels, keeping the leading space and & < >, plus an empty last one from the trailing
// comma, while Parameters values and units stay at 21.
void TestResultTables::addOnLabelWithCommasAddsLabelRowsOnly()
{
    const QString hostile = QStringLiteral("Pump vault, filter & <screen>,");
    const SystemType s = withAddon(hostile);
    const ResultTable p = resultTable(ResultTableKind::Parameters, s, true, true, Units::US);
    QCOMPARE(p.labels.size(), 23);
    QCOMPARE(p.labels.mid(20), (QStringList{"Pump vault", " filter & <screen>", ""}));
    QCOMPARE(p.values.size(), 21);
    QCOMPARE(p.units.size(), 21);
    // Without a valve the four fixed friction labels come first and the three add-on pieces
    // follow, while values hold those four plus one add-on row.
    const ResultTable f = resultTable(ResultTableKind::Friction, s, false, false, Units::Metric);
    QCOMPARE(f.labels.mid(4), (QStringList{"Pump vault", " filter & <screen>", ""}));
    QCOMPARE(f.values.size(), 5);
    // An empty add-on label still gives its row.
    const ResultTable e = resultTable(ResultTableKind::Friction, withAddon(QString()), false, false, Units::US);
    // An empty label gives one empty entry, so labels and values keep the same length.
    QCOMPARE(e.labels.last(), QString());
    QCOMPARE(e.labels.size(), e.values.size());
}

// QTEST_APPLESS_MAIN creates no QApplication, so these tests build tables and strings only, never
// widgets.
QTEST_APPLESS_MAIN(TestResultTables)
#include "tst_resulttables.moc"
