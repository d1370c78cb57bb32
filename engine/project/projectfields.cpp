/*
 * Defines the table that ties each project-file element tag to its SystemType member, the system
 * types that use it, its key in the older format and the PrefType fields that seed it. Alongside
 * it come the four pipe runs and lookups over the rows. Rows made by setting carry no member and
 * stand for elements handled by other code. Rows made by field carry a float, integer or text
 * member. The older-format reader finds rows through fieldByOldKey and copies them with copyField,
 * which does nothing for setting rows.
 */
#include "engine/project/projectfields.h"

namespace Project {

namespace {

using S = SystemType;
using P = PrefType;
constexpr UsedBy Both = UsedBy::Both;
constexpr UsedBy Press = UsedBy::Pressurized;
constexpr UsedBy NonPress = UsedBy::NonPressurized;

// Setting rows have no member, older key or defaults, and count for both system types. pipe is
// given only for Diameter rows.
ProjectField setting(const char* tag, Element element, int pipe = -1)
{
    return {tag, element, std::monostate{}, Both, nullptr, nullptr, nullptr, pipe};
}

// The member's type picks the variant alternative that kind() and the visitors later branch on.
// pipe stays -1 for field rows.
template <typename T>
ProjectField field(const char* tag, T S::*member, UsedBy usedBy, const char* oldKey, QString P::*pref = nullptr,
                   QString P::*npPref = nullptr)
{
    return {tag, Element::Field, member, usedBy, oldKey, pref, npPref, -1};
}

} // namespace

const std::array<ProjectField, ProjectFieldCount>& projectFields()
{
    // The Diameter settings carry indices 0 to 3 in the same order as pipeRuns, so transprevid
    // goes with the pre-valve transport run and latid with the lateral run. Rows with a null older
    // key, such as projecttype and osizestr, are never read from an older file.
    static const std::array<ProjectField, ProjectFieldCount> rows{{
        setting("version", Element::Version),
        setting("metricflag", Element::Units),
        field("projectname1", &S::ProjectName, Both, "ProjectName"),
        field("projectname2", &S::ProjectName2, Both, "ProjectName2"),
        field("projecttype", &S::ProjectType, Both, nullptr),
        setting("pressurizedflag", Element::SystemType),
        field("dischsize", &S::DischSize, Both, "DischSize", &P::DischSize, &P::NPDischSize),
        field("translenprev", &S::TransLengthPreV, Both, "TransLength", &P::TransLenPreV, &P::NPTransLenPreV),
        field("transpcprev", &S::TransPCPreV, Both, "TransPC", &P::TransPCPreV, &P::NPTransPCPreV),
        field("transsizeprev", &S::TransSizePreV, Both, "TransSize", &P::TransSizePreV, &P::NPTransSizePreV),
        setting("transprevid", Element::Diameter, 0),
        field("valve", &S::ValveModel, Both, "ValveModel", &P::ValveModel, &P::NPValveModel),
        field("translenpostv", &S::TransLengthPostV, Both, nullptr, &P::TransLenPostV, &P::NPTransLenPostV),
        field("transpcpostv", &S::TransPCPostV, Both, nullptr, &P::TransPCPostV, &P::NPTransPCPostV),
        field("transsizepostv", &S::TransSizePostV, Both, nullptr, &P::TransSizePostV, &P::NPTransSizePostV),
        setting("transpostvid", Element::Diameter, 1),
        field("manlift", &S::ManifoldLift, Press, "ManifoldLift", &P::ManifoldLift),
        field("manlen", &S::ManifoldLength, Press, "ManifoldLength", &P::ManifoldLength),
        field("manpc", &S::ManifoldPC, Press, "ManifoldPC", &P::ManifoldPC),
        field("mansize", &S::ManifoldSize, Press, "ManifoldSize", &P::ManifoldSize),
        setting("manid", Element::Diameter, 2),
        field("latspercell", &S::LateralsPerCell, Press, "LateralsPerCell", &P::LateralsPerCell),
        field("latlen", &S::LateralLength, Press, "LateralLength", &P::LateralLength),
        field("latpc", &S::LateralPC, Press, "LateralPC", &P::LateralPC),
        field("latsize", &S::LateralSize, Press, "LateralSize", &P::LateralSize),
        setting("latid", Element::Diameter, 3),
        field("osize", &S::OrificeSize, Press, "OrificeSize", &P::OrificeSize),
        field("osizestr", &S::OrificeSizeStr, Press, nullptr, &P::OrificeSizeStr),
        field("ospace", &S::OrificeSpacing, Press, "OrificeSpacing", &P::OrificeSpacing),
        field("rhead", &S::ResidualHead, Press, "ResidualHead", &P::ResidualHead),
        field("flowmeter", &S::Flowmeter, Both, "Flowmeter", &P::Flowmeter, &P::NPFlowmeter),
        field("addon", &S::Addon, Both, "Addon", &P::Addon, &P::NPAddon),
        field("addonlbl", &S::AddonLbl, Both, "AddonLbl", &P::AddonLbl, &P::NPAddonLbl),
        // Seeded from the non-pressurized defaults whatever the system type.
        field("designflow", &S::DesignFlow, NonPress, "DesignFlow", nullptr, &P::NPDesignFlow),
        field("dischargelift", &S::DischargeLift, NonPress, "DischargeLift", nullptr, &P::NPDischargeLift),
        setting("currentcoeffvalue", Element::Coefficient),
        setting("tarvoselions", Element::ChosenPumps),
    }};
    return rows;
}

const std::array<PipeRun, 4>& pipeRuns()
{
    // Each run names one pipe's PC, size and inside-diameter members, in the order of the Diameter
    // settings' indices.
    static const std::array<PipeRun, 4> runs{{
        {&S::TransPCPreV, &S::TransSizePreV, &S::TransportPipeIDPreV},
        {&S::TransPCPostV, &S::TransSizePostV, &S::TransportPipeIDPostV},
        {&S::ManifoldPC, &S::ManifoldSize, &S::ManifoldPipeID},
        {&S::LateralPC, &S::LateralSize, &S::LateralPipeID},
    }};
    return runs;
}

FieldKind ProjectField::kind() const
{
    // A setting row's empty member also falls through to Text.
    if (std::holds_alternative<float S::*>(member))
        return FieldKind::Single;
    if (std::holds_alternative<std::int64_t S::*>(member))
        return FieldKind::Integer;
    return FieldKind::Text;
}

QString PrefType::*ProjectField::defaultText(bool pressurized) const
{
    // A pressurized project takes the pressurized default when the row has one. Otherwise the
    // non-pressurized default is used, falling back to the pressurized one. So manlift yields
    // ManifoldLift for either system type, and designflow always yields NPDesignFlow. The result
    // is null when the row has neither.
    if (pressurized && pref)
        return pref;
    return npPref ? npPref : pref;
}

const ProjectField* fieldByOldKey(const QString& key, bool pressurized)
{
    // Only the first row with the key is considered. If that row belongs to the other system type,
    // the result is null and no later row is tried. For example, "ManifoldLift" in a
    // non-pressurized file gives null, so the reader skips that line. The key comparison is
    // case-sensitive.
    for (const ProjectField& f : projectFields()) {
        if (!f.oldKey || key != QLatin1String(f.oldKey))
            continue;
        const bool read = f.usedBy == UsedBy::Both || (f.usedBy == UsedBy::Pressurized) == pressurized;
        return read ? &f : nullptr;
    }
    return nullptr;
}

void copyField(const ProjectField& field, const SystemType& from, SystemType& to)
{
    std::visit(
        [&](auto member) {
            // Setting rows have no member and copy nothing.
            if constexpr (!std::is_same_v<decltype(member), std::monostate>)
                to.*member = from.*member;
        },
        field.member);
}

} // namespace Project

namespace Project {

bool cutToTextField(QString SystemType::*member, QString& text)
{
    // Only the two project names and the add-on label are limited. Any other text member is left
    // whole and reported as not cut.
    const bool textField =
        member == &SystemType::ProjectName || member == &SystemType::ProjectName2 || member == &SystemType::AddonLbl;
    if (!textField || text.size() <= MaxTextFieldLength)
        return false;
    text.truncate(MaxTextFieldLength);
    // A cut that splits a surrogate pair would leave half a character.
    if (text.back().isHighSurrogate())
        text.chop(1);
    return true;
}

} // namespace Project
