/*
 * Turns stored preference text into project values. Numeric fields are parsed and then narrowed to
 * float or truncated to a 64-bit integer. The friction coefficient falls back to 150 for unusable
 * text. applyDefaultSet copies one set onto a project and overlays the non-pressurized fields when
 * needed.
 */
#include "core/defaultset.h"

#include "core/numbers.h"

#include <cmath>

namespace {
float single(const QString& text) { return Num::toSingle(Num::parse(text)); }
std::int64_t integer(const QString& text) { return Num::truncToInt64(Num::parse(text)); }
} // namespace

float effectiveCoefficient(const QString& text)
{
    const double c = Num::parse(text);
    // The negated test also catches NaN, since NaN > 0 is false; so "0", "-3" and infinite values
    // all give 150.
    if (!(c > 0.0) || !std::isfinite(c))
        return 150.0f;
    return Num::toSingle(c);
}

DefaultChoices defaultChoices(const PrefType& set0)
{
    DefaultChoices choices;
    choices.metricFlag = integer(set0.MetricFlag);
    choices.pressurizedIndex = integer(set0.PressurizedFlag);
    choices.projectTypeIndex = integer(set0.ProjectType);
    choices.currentCoeff = effectiveCoefficient(set0.PipeCoeff_CurrentValue);
    return choices;
}

void applyDefaultSet(const PrefType& set, bool pressurized, SystemType& p)
{
    p.OrificeSize = single(set.OrificeSize);
    p.OrificeSizeStr = set.OrificeSizeStr;
    p.ResidualHead = single(set.ResidualHead);
    p.OrificeSpacing = single(set.OrificeSpacing);
    p.LateralsPerCell = integer(set.LateralsPerCell);
    p.LateralLength = single(set.LateralLength);
    p.LateralSize = set.LateralSize;
    p.LateralPC = set.LateralPC;
    p.ValveModel = set.ValveModel;
    p.ManifoldLength = single(set.ManifoldLength);
    p.ManifoldSize = set.ManifoldSize;
    p.ManifoldPC = set.ManifoldPC;
    p.ManifoldLift = single(set.ManifoldLift);
    p.TransLengthPreV = single(set.TransLenPreV);
    p.TransSizePreV = set.TransSizePreV;
    p.TransPCPreV = set.TransPCPreV;
    p.DischSize = set.DischSize;
    p.Flowmeter = set.Flowmeter;
    p.Addon = single(set.Addon);
    p.AddonLbl = set.AddonLbl;
    p.TransLengthPostV = single(set.TransLenPostV);
    p.TransPCPostV = set.TransPCPostV;
    p.TransSizePostV = set.TransSizePostV;

    // These overwrite values just copied above, so the NP fields win for a non-pressurized
    // project.
    if (!pressurized) {
        p.DischSize = set.NPDischSize;
        p.TransLengthPreV = single(set.NPTransLenPreV);
        p.TransPCPreV = set.NPTransPCPreV;
        p.TransSizePreV = set.NPTransSizePreV;
        p.ValveModel = set.NPValveModel;
        p.TransLengthPostV = single(set.NPTransLenPostV);
        p.TransPCPostV = set.NPTransPCPostV;
        p.TransSizePostV = set.NPTransSizePostV;
        p.Addon = single(set.NPAddon);
        p.AddonLbl = set.NPAddonLbl;
        p.Flowmeter = set.NPFlowmeter;
    }

    // These two sit outside the pressurized test, so both kinds of project take them from the NP
    // fields.
    p.DischargeLift = single(set.NPDischargeLift);
    p.DesignFlow = single(set.NPDesignFlow);
}
