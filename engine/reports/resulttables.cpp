/*
 * Builds the five report tables, each as a title with parallel label, value and unit lists, and
 * gives the method name and stage numbers a table drawer reports, plus the text forms values print
 * in. resultTable dispatches on the kind to one builder per table. Each builder grows a
 * comma-joined label string and a value list in step, chooses unit texts by the pressurized and
 * valve case and by the unit system, and splits the strings at commas only at the end. valveFitted
 * derives the valve flag from the record's model text.
 */
#include "engine/reports/resulttables.h"

#include "engine/core/globals.h"
#include "engine/core/numbers.h"

namespace Reports {

namespace {

// QString::split keeps empty parts by default, so ",," gives a blank unit cell and a label string
// ending in "," gives a trailing empty label.
QStringList fields(const QString& text) { return text.split(u','); }

QString pick(Units units, const char* us, const char* metric)
{
    // Both arguments must be Latin-1 literals; the US text is used whenever the units are not
    // metric.
    return QString::fromLatin1(isMetric(units) ? metric : us);
}

ResultTable parameters(const SystemType& s, bool pressurized, bool valve, Units units)
{
    // Each fixed label string ends in a comma so that the next piece, up to the add-on label,
    // appends without a separator.
    QString labels = valve
                         ? QStringLiteral("Discharge Assembly Size,Transport Length Before Valve,Transport Pipe Class,"
                                          "Transport Line Size,Distributing Valve Model,Transport Length After Valve,"
                                          "Transport Pipe Class,Transport Pipe Size,")
                         : QStringLiteral("Discharge Assembly Size,Transport Length,Transport Pipe Class,"
                                          "Transport Line Size,Distributing Valve Model,");
    // The value order must match the labels one for one; TransSizePreV fills the "Transport Line
    // Size" row.
    QStringList values{s.DischSize, plainValue(s.TransLengthPreV), s.TransPCPreV, s.TransSizePreV, s.ValveModel};
    if (valve)
        values << plainValue(s.TransLengthPostV) << s.TransPCPostV << s.TransSizePostV;
    if (pressurized) {
        // "Flow Meter" closes this block, but its value, s.Flowmeter, is appended after the branch
        // together with the add-on value.
        labels += QStringLiteral("Max Elevation Lift,Manifold Length,Manifold Pipe Class,Manifold Pipe Size,"
                                 "Number of Laterals per Cell,Lateral Length,Lateral Pipe Class,Lateral Pipe Size,"
                                 "Orifice Size,Orifice Spacing,Residual Head,Flow Meter,");
        values << plainValue(s.ManifoldLift) << plainValue(s.ManifoldLength) << s.ManifoldPC << s.ManifoldSize
               << plainValue(s.LateralsPerCell) << plainValue(s.LateralLength) << s.LateralPC << s.LateralSize
               << s.OrificeSizeStr << plainValue(s.OrificeSpacing) << plainValue(s.ResidualHead);
    } else {
        labels += QStringLiteral("Max Elevation Lift,Design Flow Rate,Flow Meter,");
        values << plainValue(s.DischargeLift) << plainValue(s.DesignFlow);
    }
    labels += s.AddonLbl;
    values << s.Flowmeter << plainValue(s.Addon);

    // Each unit string holds one entry per value, in value order, with empty entries for text
    // values. Example: pressurized with a valve gives 21 entries, for 8 transport rows, 11
    // pressurized rows, the flow meter and the add-on.
    QString unitText;
    if (pressurized && valve)
        unitText = pick(
            units, "inches,feet,,inches,,feet,,inches,feet,feet,,inches,,feet,,inches,inches,feet,feet,inches,feet",
            "mm,m,,mm,,m,,mm,m,m,,mm,,m,,mm,mm,m,m,mm,m");
    else if (pressurized)
        unitText = pick(units, "inches,feet,,inches,,feet,feet,,inches,,feet,,inches,inches,feet,feet,inches,feet",
                        "mm,m,,mm,,m,m,,mm,,m,,mm,mm,m,m,mm,m");
    else if (valve)
        unitText = pick(units, "inches,feet,,inches,,feet,,inches,feet,gpm,inches,feet", "mm,m,,mm,,m,,mm,m,L/s,mm,m");
    else
        unitText = pick(units, "inches,feet,,inches,,feet,gpm,inches,feet", "mm,m,,mm,,m,L/s,mm,m");
    return {QStringLiteral("Parameters"), fields(labels), values, fields(unitText)};
}

ResultTable calculations(const SystemType& s, bool pressurized, bool valve, Units units)
{
    QString labels;
    QString unitText;
    QStringList values;
    if (pressurized) {
        labels = QStringLiteral("Minimum Flow Rate per Orifice,Number of Orifices per Zone,Total Flow Rate per Zone,"
                                "Number of Laterals per Zone,% Flow Differential 1st/Last Orifice,Transport Velocity");
        unitText = pick(units, "gpm,,gpm,,%,fps", "L/s,,L/s,,%,m/s");
        // Only five values are added here; the sixth, transport velocity, is appended after the
        // branch for both cases.
        values << maskedValue(s.FlowRatePerOrifice, 2) << plainValue(s.OrificesPerZone)
               << maskedValue(s.ActualFlowRate, 1) << plainValue(s.LinesPerZone) << maskedValue(s.PercentDiff, 1);
    } else {
        labels = QStringLiteral("Transport Velocity");
        unitText = pick(units, "fps", "m/s");
    }
    values << maskedValue(s.VelocityTransPreV, 1);
    if (valve) {
        // Runs on from "Transport Velocity" into one label.
        labels += QStringLiteral(" Before Valve,Transport Velocity After Valve");
        unitText += pick(units, ",fps", ",m/s");
        values << maskedValue(s.VelocityTransPostV, 1);
    }
    return {QStringLiteral("Calculations"), fields(labels), values, fields(unitText)};
}

ResultTable friction(const SystemType& s, bool pressurized, bool valve, Units units)
{
    QString labels = valve ? QStringLiteral("Loss through Discharge,Loss in Transport Before Valve,Loss through Valve,"
                                            "Loss in Transport after Valve,")
                           : QStringLiteral("Loss through Discharge,Loss in Transport,Loss through Valve,");
    // "Loss through Valve" and ValveHL are present even when no valve is fitted.
    QStringList values{maskedValue(s.DischHL, 1), maskedValue(s.TransHLPreV, 1), maskedValue(s.ValveHL, 1)};
    if (valve)
        values << maskedValue(s.TransHLPostV, 1);
    if (pressurized) {
        labels += QStringLiteral("Loss in Manifold,Loss in Laterals,");
        values << maskedValue(s.ManifoldHL, 1) << maskedValue(s.LateralHL, 1);
    }
    labels += QStringLiteral("Loss through Flowmeter,") + s.AddonLbl;
    values << maskedValue(s.FlowmeterHL, 1) << maskedValue(s.Addon, 1);
    // Units are counted from the values, not the labels, so add-on label fields beyond the value
    // count get no unit.
    QStringList unitList;
    for (qsizetype i = 0; i < values.size(); ++i)
        unitList << pick(units, "feet", "m");
    return {QStringLiteral("Frictional Head Losses"), fields(labels), values, unitList};
}

ResultTable volume(const SystemType& s, bool pressurized, bool valve, Units units)
{
    QString labels;
    // Every case starts with the volume before the valve, which is the only value when the system
    // is neither pressurized nor valved.
    QStringList values{plainOneDecimal(s.VolTransPreV)};
    if (pressurized && valve) {
        labels = QStringLiteral("Vol of Transport Line Before Valve,Vol of Transport Line After Valve,Vol of Manifold,"
                                "Vol of Laterals per Zone,Total Vol Before Valve,Total Vol After Valve");
        values << plainOneDecimal(s.VolTransPostV) << plainOneDecimal(s.VolManifold) << plainOneDecimal(s.VolLaterals)
               << plainOneDecimal(s.VolTotalPreV) << plainOneDecimal(s.VolTotalPostV);
    } else if (pressurized) {
        labels = QStringLiteral("Vol of Transport Line,Vol of Manifold,Vol of Laterals per Zone,Total Volume");
        // Without a valve, the single total shown is the sum of both record totals, added in
        // double precision before Num::toSingle.
        const float total = Num::toSingle(static_cast<double>(s.VolTotalPreV) + static_cast<double>(s.VolTotalPostV));
        values << plainOneDecimal(s.VolManifold) << plainOneDecimal(s.VolLaterals) << plainOneDecimal(total);
    } else if (valve) {
        labels = QStringLiteral("Vol of Transport Line Before Valve,Vol of Transport Line After Valve");
        values << plainOneDecimal(s.VolTransPostV);
    } else {
        labels = QStringLiteral("Vol of Transport Line");
    }
    QStringList unitList;
    for (qsizetype i = 0; i < values.size(); ++i)
        unitList << pick(units, "gals", "L");
    return {QStringLiteral("Pipe Volumes"), fields(labels), values, unitList};
}

ResultTable pumpSize(const SystemType& s, Units units)
{
    // ActualFlowRate prints under the label "Design Flow Rate".
    return {QStringLiteral("Minimum Pump Requirements"),
            fields(QStringLiteral("Design Flow Rate,Total Dynamic Head")),
            {maskedValue(s.ActualFlowRate, 1), maskedValue(s.TDH, 1)},
            fields(pick(units, "gpm,feet", "L/s,m"))};
}

} // namespace

ResultTableStages resultTableStages(ResultTableKind kind)
{
    switch (kind) {
    case ResultTableKind::Parameters: return {"DrawParameters", 1, 2, 3};
    case ResultTableKind::Calculations: return {"DrawCalculations", 1, 1, 1};
    case ResultTableKind::Friction: return {"DrawFriction", 1, 2, 3};
    case ResultTableKind::Volume: return {"DrawVolume", 1, 2, 3};
    case ResultTableKind::PumpSize: return {"DrawPumpSize", 0, 1, 2};
    }
    // Reached only for a value outside the five enumerators.
    return {"DrawTable", 0, 0, 0};
}

// The comparison is exact and case-sensitive, so an empty model or "none" counts as fitted.
bool valveFitted(const SystemType& sys) { return sys.ValveModel != QLatin1String("None"); }

ResultTable resultTable(ResultTableKind kind, const SystemType& sys, bool pressurized, bool valve, Units units)
{
    switch (kind) {
    case ResultTableKind::Parameters: return parameters(sys, pressurized, valve, units);
    case ResultTableKind::Calculations: return calculations(sys, pressurized, valve, units);
    case ResultTableKind::Friction: return friction(sys, pressurized, valve, units);
    case ResultTableKind::Volume: return volume(sys, pressurized, valve, units);
    case ResultTableKind::PumpSize: return pumpSize(sys, units);
    }
    // A kind outside the enumerators gives a table with no title and no rows.
    return {};
}

QString plainValue(float value) { return Num::text(value); }
QString plainValue(std::int64_t value) { return Num::text(value); }

QString maskedValue(float value, std::int64_t places)
{
    // The sign check below parses this formatted text, not the value itself, so only what the cut
    // to places leaves decides whether the sign is dropped.
    QString text = Globals::FormatDecimal(Num::patternText(static_cast<double>(value)), places);
    // A negative value cut to nothing prints as zero, without a sign.
    if (text.startsWith(u'-') && Num::parse(text) == 0)
        text.remove(0, 1);
    return text;
}

QString plainOneDecimal(float value) { return Globals::FormatDecimal(Num::text(value), 1); }

} // namespace Reports
