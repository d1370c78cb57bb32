/*
 * Writes built-in default values, all held as text, into the preference sets, where entry 0 is the
 * US set and entry 1 the metric set. Setup_PrefDefaults picks the parts by section (-1 for all, 0
 * general, 1 pressurized, 2 non-pressurized, 3 pipe coefficient) and by units (-1 for both, 0 US,
 * 1 metric). General and coefficient values live only in set 0, so units never limit them: section
 * 0 with units 1 still writes set 0. For example, section 2 with units 1 runs only
 * setNonPressurizedMetric on set 1. A throw stops the remaining steps and is reported.
 */
#include "prefs/prefdefaults.h"

#include "core/errorreporting.h"
#include "core/errors.h"

namespace {

// One label text shared by both units of both system types.
const QString addonLabel = QStringLiteral("'Add-on' Friction Losses");

void setGeneral(PrefType& p)
{
    p.Update = QStringLiteral("1");
    p.MetricFlag = QStringLiteral("0");
    p.PressurizedFlag = QStringLiteral("0");
    p.ProjectType = QStringLiteral("0");
}

void setPressurizedUS(PrefType& p)
{
    p.DischSize = QStringLiteral("2.00");
    p.TransLenPreV = QStringLiteral("295");
    p.TransPCPreV = QStringLiteral("40");
    p.TransSizePreV = QStringLiteral("2.00");
    p.ValveModel = QStringLiteral("None");
    p.TransLenPostV = QStringLiteral("0");
    p.TransPCPostV = QStringLiteral("40");
    p.TransSizePostV = QStringLiteral("2.00");
    p.ManifoldLength = QStringLiteral("20");
    p.ManifoldPC = QStringLiteral("40");
    p.ManifoldSize = QStringLiteral("1.25");
    p.ManifoldLift = QStringLiteral("5");
    p.LateralsPerCell = QStringLiteral("24");
    p.LateralLength = QStringLiteral("56");
    p.LateralPC = QStringLiteral("40");
    p.LateralSize = QStringLiteral("1.25");
    // OrificeSize holds the number and OrificeSizeStr the text shown, here 0.125 and the equal
    // fraction 1/8; the metric set uses 3.20 for both.
    p.OrificeSize = QStringLiteral("0.125");
    p.OrificeSizeStr = QStringLiteral("1/8");
    p.ResidualHead = QStringLiteral("5");
    p.OrificeSpacing = QStringLiteral("4");
    p.Flowmeter = QStringLiteral("None");
    p.Addon = QStringLiteral("0");
    p.AddonLbl = addonLabel;
}

void setPressurizedMetric(PrefType& p)
{
    p.DischSize = QStringLiteral("50");
    p.TransLenPreV = QStringLiteral("100");
    p.TransPCPreV = QStringLiteral("40");
    p.TransSizePreV = QStringLiteral("50");
    p.ValveModel = QStringLiteral("None");
    p.TransLenPostV = QStringLiteral("0");
    p.TransPCPostV = QStringLiteral("40");
    p.TransSizePostV = QStringLiteral("50");
    p.ManifoldLength = QStringLiteral("6");
    p.ManifoldPC = QStringLiteral("40");
    p.ManifoldSize = QStringLiteral("32");
    p.ManifoldLift = QStringLiteral("1.5");
    p.LateralsPerCell = QStringLiteral("24");
    p.LateralLength = QStringLiteral("17");
    p.LateralPC = QStringLiteral("40");
    p.LateralSize = QStringLiteral("32");
    p.OrificeSize = QStringLiteral("3.20");
    p.OrificeSizeStr = QStringLiteral("3.20");
    p.ResidualHead = QStringLiteral("1.50");
    p.OrificeSpacing = QStringLiteral("1.20");
    p.Flowmeter = QStringLiteral("None");
    p.Addon = QStringLiteral("0");
    p.AddonLbl = addonLabel;
}

void setNonPressurizedUS(PrefType& p)
{
    p.NPDischSize = QStringLiteral("2.00");
    p.NPTransLenPreV = QStringLiteral("295");
    p.NPTransPCPreV = QStringLiteral("40");
    p.NPTransSizePreV = QStringLiteral("2.00");
    p.NPValveModel = QStringLiteral("None");
    p.NPTransLenPostV = QStringLiteral("0");
    p.NPTransPCPostV = QStringLiteral("40");
    p.NPTransSizePostV = QStringLiteral("2.00");
    p.NPDischargeLift = QStringLiteral("5.0");
    p.NPDesignFlow = QStringLiteral("10");
    p.NPFlowmeter = QStringLiteral("None");
    p.NPAddon = QStringLiteral("0.0");
    p.NPAddonLbl = addonLabel;
}

void setNonPressurizedMetric(PrefType& p)
{
    p.NPDischSize = QStringLiteral("50");
    p.NPTransLenPreV = QStringLiteral("100");
    p.NPTransPCPreV = QStringLiteral("40");
    p.NPTransSizePreV = QStringLiteral("50");
    p.NPValveModel = QStringLiteral("None");
    p.NPTransLenPostV = QStringLiteral("0");
    p.NPTransPCPostV = QStringLiteral("40");
    p.NPTransSizePostV = QStringLiteral("50");
    p.NPDischargeLift = QStringLiteral("1.5");
    p.NPDesignFlow = QStringLiteral("0.63");
    p.NPFlowmeter = QStringLiteral("None");
    p.NPAddon = QStringLiteral("0.0");
    p.NPAddonLbl = addonLabel;
}

void setCoefficient(PrefType& p)
{
    // Only the US set carries the current pipe coefficient name and value.
    p.PipeCoeff_CurrentName = QStringLiteral("Default");
    p.PipeCoeff_CurrentValue = QStringLiteral("150");
}

PrefType& set(const PrefSets& prefs, std::size_t index)
{
    // Index 0 is labelled as the US set and any other index as the metric set.
    return checkedRef(prefs[index].get(), index == 0 ? "US default set" : "metric default set");
}

} // namespace

namespace Globals {

void Setup_PrefDefaults(const PrefSets& prefs, std::int64_t section, std::int64_t units)
{
    try {
        // -1 takes both units; any units value other than -1, 0 or 1 writes no unit-specific
        // defaults.
        const bool us = units == -1 || units == 0;
        const bool metric = units == -1 || units == 1;
        // A section outside -1 to 3 matches no branch and changes nothing.
        if (section == -1 || section == 0)
            setGeneral(set(prefs, 0));
        if (section == -1 || section == 1) {
            if (us)
                setPressurizedUS(set(prefs, 0));
            if (metric)
                setPressurizedMetric(set(prefs, 1));
        }
        if (section == -1 || section == 2) {
            if (us)
                setNonPressurizedUS(set(prefs, 0));
            if (metric)
                setNonPressurizedMetric(set(prefs, 1));
        }
        if (section == -1 || section == 3)
            setCoefficient(set(prefs, 0));
    } catch (...) {
        // Anything thrown above ends the run with the earlier steps kept, and is reported under
        // this module name.
        ErrorReportingProperties::ErrorReport_Catch(QStringLiteral("Global-Setup_PrefDefaults"), 0);
    }
}

} // namespace Globals
