/*
 * Looks up the project record's members by their exact member name. Each entry is a
 * pointer-to-member of one of three types, so callers read or write the field on any SystemType.
 */
#include "mainwindow/projectfields.h"

#include <QHash>

std::optional<ProjectFieldRef> projectField(const QString& name)
{
// Stringizing the member gives a key that always matches the member's spelling.
#define FIELD(member) {QStringLiteral(#member), ProjectFieldRef(&SystemType::member)}
    // The table is built once, on the first call.
    static const QHash<QString, ProjectFieldRef> fields = {
        FIELD(OrificeSize), FIELD(OrificeSizeStr), FIELD(ResidualHead), FIELD(OrificeSpacing), FIELD(LateralsPerCell),
        FIELD(LateralLength), FIELD(LateralSize), FIELD(LateralPC), FIELD(ValveModel), FIELD(ManifoldLength),
        FIELD(ManifoldSize), FIELD(ManifoldPC), FIELD(ManifoldLift), FIELD(TransLengthPreV), FIELD(TransSizePreV),
        FIELD(TransPCPreV), FIELD(DischSize), FIELD(Flowmeter), FIELD(Addon), FIELD(FlowRatePerOrifice),
        FIELD(OrificesPerZone), FIELD(ActualFlowRate), FIELD(LinesPerZone), FIELD(LateralHL), FIELD(ValveHL),
        FIELD(ManifoldHL), FIELD(TransHLPreV), FIELD(DischHL), FIELD(FlowmeterHL), FIELD(TDH), FIELD(PercentDiff),
        FIELD(ProjectName), FIELD(ProjectName2), FIELD(AddonLbl), FIELD(DischargeLift), FIELD(DesignFlow),
        FIELD(TransHLPostV), FIELD(TransLengthPostV), FIELD(TransPCPostV), FIELD(TransSizePostV),
        FIELD(VelocityTransPreV), FIELD(VelocityTransPostV), FIELD(VolTransPreV), FIELD(VolTransPostV),
        FIELD(VolManifold), FIELD(VolLaterals), FIELD(VolTotalPreV), FIELD(VolTotalPostV), FIELD(ProjectType),
    };
#undef FIELD
    const auto it = fields.constFind(name);
    // The lookup is exact and case-sensitive, so any other spelling gives nothing.
    if (it == fields.cend())
        return std::nullopt;
    return *it;
}
