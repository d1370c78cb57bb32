#pragma once
// How a stored default set seeds a project.

#include "engine/core/records.h"
#include "engine/core/units.h"

#include <cstdint>

namespace Prefs {

// What the program-wide fields of set 0 choose when the whole set is applied.
// Every value is a valid choice: a stored text out of range gives the first.
struct DefaultChoices {
    Units units = Units::US;           // Globals.MetricFlag: 0 US, any other value metric
    bool pressurized = true;           // stored 0 pressurized, 1 non-pressurized
    std::int64_t projectTypeIndex = 0; // 0 to 2
    float currentCoeff = 150;          // wMain.CurrentCoeff

    bool operator==(const DefaultChoices&) const = default;
};

inline constexpr std::int64_t ProjectTypeCount = 3;

// The friction coefficient a stored text stands for: empty, zero, negative or
// non-numeric text counts as the built-in "Default" (150).
float effectiveCoefficient(const QString& text);

// Reads the program-wide choices of set 0 (steps 1, 2 and 4 of seeding).
// Texts read as whole numbers, cut toward zero ("1.9" is 1).
DefaultChoices defaultChoices(const PrefType& set0);

// Seeds the project's inputs from one set, along projectFields(): each field
// with a default text takes it, for a non-pressurized project the NP twin
// where there is one; DischargeLift and DesignFlow always come from the NP
// fields. Numbers follow the lenient rule (a Single beyond range saturates).
// Names, project type and results are left alone.
void applyDefaultSet(const PrefType& set, bool pressurized, SystemType& project);

} // namespace Prefs
