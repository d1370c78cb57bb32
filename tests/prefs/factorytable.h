/*
 * Lists the factory text each of 42 PrefType text fields should hold, one row per field, with a
 * pointer-to-member so a test can read that field from any set as set.*row.field. A test walks
 * rows() and compares element 0 of a factory set with us and element 1 with metric, skipping
 * element 1 where metric is nullptr. The Group tag places a row in its section of the preferences.
 * The table is built once on the first call to rows() and shared by every caller through the
 * returned reference.
 */
#pragma once
// The factory texts, field by field, as the tests expect them.

#include "engine/core/records.h"

#include <array>

namespace FactoryTable {

// All four General rows and both Coefficient rows have a nullptr metric; every Pressurized and
// NonPressurized row has a text for both elements.
enum Group { General, Pressurized, NonPressurized, Coefficient };

struct Row {
    const char* name;
    // Must name a QString member of PrefType; the same pointer reads the field of element 0 and of
    // element 1.
    QString PrefType::*field;
    Group group;
    const char* us;     // element 0
    const char* metric; // element 1; nullptr for fields only element 0 receives
};

// Shared by the Addon label rows of both groups, so both elements expect the same label; being
// inline, it has one definition across every file that includes this header.
inline const char* const addonLabel = "'Add-on' Friction Losses";

// The size must match the entries: fewer entries would leave trailing rows with null pointers
// rather than fail to compile. The current list is 4 General, 23 Pressurized, 13 NonPressurized
// and 2 Coefficient rows.
inline const std::array<Row, 42>& rows()
{
    // A function-local static is initialised once, on first use, even when several threads call at
    // once.
    static const std::array<Row, 42> table{{
        {"Update", &PrefType::Update, General, "1", nullptr},
        {"MetricFlag", &PrefType::MetricFlag, General, "0", nullptr},
        {"PressurizedFlag", &PrefType::PressurizedFlag, General, "0", nullptr},
        {"ProjectType", &PrefType::ProjectType, General, "0", nullptr},
        {"DischSize", &PrefType::DischSize, Pressurized, "2.00", "50"},
        {"TransLenPreV", &PrefType::TransLenPreV, Pressurized, "295", "100"},
        {"TransPCPreV", &PrefType::TransPCPreV, Pressurized, "40", "40"},
        {"TransSizePreV", &PrefType::TransSizePreV, Pressurized, "2.00", "50"},
        {"ValveModel", &PrefType::ValveModel, Pressurized, "None", "None"},
        {"TransLenPostV", &PrefType::TransLenPostV, Pressurized, "0", "0"},
        {"TransPCPostV", &PrefType::TransPCPostV, Pressurized, "40", "40"},
        {"TransSizePostV", &PrefType::TransSizePostV, Pressurized, "2.00", "50"},
        {"ManifoldLength", &PrefType::ManifoldLength, Pressurized, "20", "6"},
        {"ManifoldPC", &PrefType::ManifoldPC, Pressurized, "40", "40"},
        {"ManifoldSize", &PrefType::ManifoldSize, Pressurized, "1.25", "32"},
        {"ManifoldLift", &PrefType::ManifoldLift, Pressurized, "5", "1.5"},
        {"LateralsPerCell", &PrefType::LateralsPerCell, Pressurized, "24", "24"},
        {"LateralLength", &PrefType::LateralLength, Pressurized, "56", "17"},
        {"LateralPC", &PrefType::LateralPC, Pressurized, "40", "40"},
        {"LateralSize", &PrefType::LateralSize, Pressurized, "1.25", "32"},
        {"OrificeSize", &PrefType::OrificeSize, Pressurized, "0.125", "3.20"},
        {"OrificeSizeStr", &PrefType::OrificeSizeStr, Pressurized, "1/8", "3.20"},
        {"ResidualHead", &PrefType::ResidualHead, Pressurized, "5", "1.50"},
        {"OrificeSpacing", &PrefType::OrificeSpacing, Pressurized, "4", "1.20"},
        {"Flowmeter", &PrefType::Flowmeter, Pressurized, "None", "None"},
        {"Addon", &PrefType::Addon, Pressurized, "0", "0"},
        {"AddonLbl", &PrefType::AddonLbl, Pressurized, addonLabel, addonLabel},
        {"NPDischSize", &PrefType::NPDischSize, NonPressurized, "2.00", "50"},
        {"NPTransLenPreV", &PrefType::NPTransLenPreV, NonPressurized, "295", "100"},
        {"NPTransPCPreV", &PrefType::NPTransPCPreV, NonPressurized, "40", "40"},
        {"NPTransSizePreV", &PrefType::NPTransSizePreV, NonPressurized, "2.00", "50"},
        {"NPValveModel", &PrefType::NPValveModel, NonPressurized, "None", "None"},
        {"NPTransLenPostV", &PrefType::NPTransLenPostV, NonPressurized, "0", "0"},
        {"NPTransPCPostV", &PrefType::NPTransPCPostV, NonPressurized, "40", "40"},
        {"NPTransSizePostV", &PrefType::NPTransSizePostV, NonPressurized, "2.00", "50"},
        {"NPDischargeLift", &PrefType::NPDischargeLift, NonPressurized, "5.0", "1.5"},
        {"NPDesignFlow", &PrefType::NPDesignFlow, NonPressurized, "10", "0.63"},
        {"NPFlowmeter", &PrefType::NPFlowmeter, NonPressurized, "None", "None"},
        {"NPAddon", &PrefType::NPAddon, NonPressurized, "0.0", "0.0"},
        {"NPAddonLbl", &PrefType::NPAddonLbl, NonPressurized, addonLabel, addonLabel},
        {"PipeCoeff_CurrentName", &PrefType::PipeCoeff_CurrentName, Coefficient, "Default", nullptr},
        {"PipeCoeff_CurrentValue", &PrefType::PipeCoeff_CurrentValue, Coefficient, "150", nullptr},
    }};
    // The reference stays valid until the program ends because the table is static.
    return table;
}

} // namespace FactoryTable
