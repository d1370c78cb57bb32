/*
 * Resolves the names form rows use into project data. editedField scans the project's field table
 * for an entry of the Field element kind with that tag. shownField looks a name up in a fixed
 * table of SystemType members, each held as a pointer to either a float or a 64-bit integer
 * member.
 */
#include "ui/form/formfields.h"

#include <QHash>

const Project::ProjectField* editedField(const QString& tag)
{
    for (const Project::ProjectField& f : Project::projectFields()) {
        if (f.element == Project::Element::Field && tag == QLatin1String(f.tag))
            return &f;
    }
    return nullptr;
}

std::optional<ResultMember> shownField(const QString& name)
{
// clang-format off
#define RESULT(member) {QStringLiteral(#member), ResultMember(&SystemType::member)}
    // Built once, on the first call. The macro keys each entry by the member's own spelling, so a
    // row must name the member exactly, with matching case; for example "tdh" finds nothing.
    static const QHash<QString, ResultMember> results = {
        RESULT(FlowRatePerOrifice), RESULT(OrificesPerZone), RESULT(ActualFlowRate), RESULT(LinesPerZone),
        RESULT(PercentDiff), RESULT(VelocityTransPreV), RESULT(VelocityTransPostV), RESULT(DischHL),
        RESULT(TransHLPreV), RESULT(ValveHL), RESULT(TransHLPostV), RESULT(ManifoldHL), RESULT(LateralHL),
        RESULT(FlowmeterHL), RESULT(Addon), RESULT(ManifoldLift), RESULT(ResidualHead), RESULT(VolTransPreV),
        RESULT(VolTransPostV), RESULT(VolManifold), RESULT(VolLaterals), RESULT(VolTotalPreV), RESULT(VolTotalPostV),
        RESULT(TDH),
    };
// clang-format on
#undef RESULT
    const auto it = results.constFind(name);
    if (it == results.cend())
        return std::nullopt;
    return *it;
}
