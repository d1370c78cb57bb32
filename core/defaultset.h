#pragma once
// How a stored default set seeds a project.

#include "core/records.h"

#include <cstdint>

// What the program-wide fields of set 0 choose when the whole set is applied.
struct DefaultChoices {
    std::int64_t metricFlag = 0;      // Globals.MetricFlag
    std::int64_t pressurizedIndex = 0; // 0 pressurized, 1 non-pressurized
    std::int64_t projectTypeIndex = 0;
    float currentCoeff = 150;          // wMain.CurrentCoeff
};

// The friction coefficient a stored text stands for: empty, zero, negative or
// non-numeric text counts as the built-in "Default" (150).
float effectiveCoefficient(const QString& text);

// Reads the program-wide choices of set 0 (steps 1, 2 and 4 of seeding).
DefaultChoices defaultChoices(const PrefType& set0);

// Seeds the project's 25 inputs from one set: every pressurized field, then
// for a non-pressurized project its NP twins over the same fields, and in
// every case DischargeLift and DesignFlow from the NP fields. Names, project
// type and results are left alone.
void applyDefaultSet(const PrefType& set, bool pressurized, SystemType& project);
