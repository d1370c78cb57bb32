/*
 * Turns a stored default set into project values. defaultChoices reads set 0's unit,
 * pressurization, project type and coefficient texts, and forces each into a valid choice.
 * applyDefaultSet walks the project field table, takes each field's default text for the kind of
 * project, and parses it into the project member's type.
 */
#include "engine/prefs/defaultset.h"

#include "engine/core/numbers.h"
#include "engine/project/projectfields.h"

#include <cmath>
#include <variant>

namespace Prefs {

float effectiveCoefficient(const QString& text)
{
    const double c = Num::parse(text);
    // The negated test also catches NaN. Zero, negative, unparsable or infinite text gives 150.
    // Otherwise the text is parsed again at single precision.
    if (!(c > 0.0) || !std::isfinite(c))
        return 150.0f;
    return Num::parseSingle(text);
}

DefaultChoices defaultChoices(const PrefType& set0)
{
    // A choice the program does not offer falls back to the first one.
    const auto choice = [](const QString& text, std::int64_t count) {
        const std::int64_t i = Num::parseInteger(text);
        // With a count of 3, "5" or "-1" gives 0. A PressurizedFlag of "1" gives 1, so pressurized
        // becomes false.
        return i >= 0 && i < count ? i : 0;
    };
    DefaultChoices choices;
    choices.units = unitsFromFlag(Num::parseInteger(set0.MetricFlag));
    choices.pressurized = choice(set0.PressurizedFlag, 2) == 0;
    choices.projectTypeIndex = choice(set0.ProjectType, ProjectTypeCount);
    choices.currentCoeff = effectiveCoefficient(set0.PipeCoeff_CurrentValue);
    return choices;
}

void applyDefaultSet(const PrefType& set, bool pressurized, SystemType& p)
{
    for (const Project::ProjectField& field : Project::projectFields()) {
        QString PrefType::*source = field.defaultText(pressurized);
        // A field with no default text for this kind of project is skipped and keeps the project's
        // value.
        if (!source)
            continue;
        const QString& text = set.*source;
        std::visit(
            [&](auto member) {
                using M = decltype(member);
                // A member of any type other than these three is left untouched.
                if constexpr (std::is_same_v<M, QString SystemType::*>)
                    p.*member = text;
                else if constexpr (std::is_same_v<M, float SystemType::*>)
                    p.*member = Num::parseSingle(text);
                else if constexpr (std::is_same_v<M, std::int64_t SystemType::*>)
                    p.*member = Num::parseInteger(text);
            },
            field.member);
    }
}

} // namespace Prefs
