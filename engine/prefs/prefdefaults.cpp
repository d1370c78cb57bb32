/*
 * Writes the factory texts into the US and metric preference sets. kFactory lists each PrefType
 * member with its section and its US and metric texts. Setup_PrefDefaults keeps the rows of the
 * chosen sections and assigns their texts into set 0, set 1 or both. General and coefficient rows
 * always go to set 0, whatever the units. The whole write runs inside an error-reporting guard, so
 * a failure is reported under the guard's name.
 */
#include "engine/prefs/prefdefaults.h"

#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"

namespace {

// The values match the section codes callers pass. The "all sections" code -1 is not a member: it
// is handled by the filter in the loop.
enum Section : std::int64_t { General = 0, Pressurized = 1, NonPressurized = 2, Coefficient = 3 };

struct FactoryRow {
    QString PrefType::*field;
    Section section;
    const char* us;     // element 0
    const char* metric; // element 1; nullptr: only element 0 holds the field
};

// The same label is used in the pressurized and non-pressurized sections of both unit systems.
constexpr const char* addonLabel = "'Add-on' Friction Losses";

// Within a section, US and metric sets are filled in this order.
constexpr FactoryRow kFactory[] = {
    {&PrefType::Update, General, "1", nullptr},
    {&PrefType::MetricFlag, General, "0", nullptr},
    {&PrefType::PressurizedFlag, General, "0", nullptr},
    {&PrefType::ProjectType, General, "0", nullptr},
    {&PrefType::DischSize, Pressurized, "2.00", "50"},
    {&PrefType::TransLenPreV, Pressurized, "295", "100"},
    {&PrefType::TransPCPreV, Pressurized, "40", "40"},
    {&PrefType::TransSizePreV, Pressurized, "2.00", "50"},
    {&PrefType::ValveModel, Pressurized, "None", "None"},
    {&PrefType::TransLenPostV, Pressurized, "0", "0"},
    {&PrefType::TransPCPostV, Pressurized, "40", "40"},
    {&PrefType::TransSizePostV, Pressurized, "2.00", "50"},
    {&PrefType::ManifoldLength, Pressurized, "20", "6"},
    {&PrefType::ManifoldPC, Pressurized, "40", "40"},
    {&PrefType::ManifoldSize, Pressurized, "1.25", "32"},
    {&PrefType::ManifoldLift, Pressurized, "5", "1.5"},
    {&PrefType::LateralsPerCell, Pressurized, "24", "24"},
    {&PrefType::LateralLength, Pressurized, "56", "17"},
    {&PrefType::LateralPC, Pressurized, "40", "40"},
    {&PrefType::LateralSize, Pressurized, "1.25", "32"},
    {&PrefType::OrificeSize, Pressurized, "0.125", "3.20"},
    {&PrefType::OrificeSizeStr, Pressurized, "1/8", "3.20"},
    {&PrefType::ResidualHead, Pressurized, "5", "1.50"},
    {&PrefType::OrificeSpacing, Pressurized, "4", "1.20"},
    {&PrefType::Flowmeter, Pressurized, "None", "None"},
    {&PrefType::Addon, Pressurized, "0", "0"},
    {&PrefType::AddonLbl, Pressurized, addonLabel, addonLabel},
    {&PrefType::NPDischSize, NonPressurized, "2.00", "50"},
    {&PrefType::NPTransLenPreV, NonPressurized, "295", "100"},
    {&PrefType::NPTransPCPreV, NonPressurized, "40", "40"},
    {&PrefType::NPTransSizePreV, NonPressurized, "2.00", "50"},
    {&PrefType::NPValveModel, NonPressurized, "None", "None"},
    {&PrefType::NPTransLenPostV, NonPressurized, "0", "0"},
    {&PrefType::NPTransPCPostV, NonPressurized, "40", "40"},
    {&PrefType::NPTransSizePostV, NonPressurized, "2.00", "50"},
    {&PrefType::NPDischargeLift, NonPressurized, "5.0", "1.5"},
    {&PrefType::NPDesignFlow, NonPressurized, "10", "0.63"},
    {&PrefType::NPFlowmeter, NonPressurized, "None", "None"},
    {&PrefType::NPAddon, NonPressurized, "0.0", "0.0"},
    {&PrefType::NPAddonLbl, NonPressurized, addonLabel, addonLabel},
    {&PrefType::PipeCoeff_CurrentName, Coefficient, "Default", nullptr},
    {&PrefType::PipeCoeff_CurrentValue, Coefficient, "150", nullptr},
};

PrefType& set(const PrefSets& prefs, std::size_t index)
{
    // Only indices 0 and 1 are used. The name given here identifies which set was missing when
    // checkedRef meets a null pointer.
    return checkedRef(prefs[index].get(), index == 0 ? "US default set" : "metric default set");
}

} // namespace

namespace Globals {

void Setup_PrefDefaults(const PrefSets& prefs, std::int64_t section, std::int64_t units)
{
    ErrorReportingProperties::guarded(QStringLiteral("Global-Setup_PrefDefaults"), [&](std::int64_t&) {
        // Units -1 sets both flags, 0 only us and 1 only metric. Any other code leaves both false,
        // so only the general and coefficient sections are written: with units 2 and section -1,
        // set 0 gets those two sections and the pressurized sections are skipped.
        const bool us = units == -1 || units == 0;
        const bool metric = units == -1 || units == 1;
        for (const Section s : {General, Pressurized, NonPressurized, Coefficient}) {
            // Section -1 takes all four in turn. Section 2, for example, writes only the
            // non-pressurized rows.
            if (section != -1 && section != s)
                continue;
            // The general flags and the coefficient live in the US set and ignore the units.
            const bool perUnits = s == Pressurized || s == NonPressurized;
            if (us || !perUnits) {
                // The set is fetched inside the section loop. A missing set is therefore found
                // only when a write to it is reached, and the sections written before that keep
                // their new texts.
                PrefType& target = set(prefs, 0);
                for (const FactoryRow& row : kFactory)
                    if (row.section == s)
                        target.*row.field = QString::fromUtf8(row.us);
            }
            // Every row with a null metric text is a General or Coefficient row, and perUnits
            // excludes those here, so fromUtf8 never receives nullptr.
            if (metric && perUnits) {
                PrefType& target = set(prefs, 1);
                for (const FactoryRow& row : kFactory)
                    if (row.section == s)
                        target.*row.field = QString::fromUtf8(row.metric);
            }
        }
    });
}

} // namespace Globals
