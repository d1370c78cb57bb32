#pragma once
// The five value tables of the pump-selection report and the chart-with-values
// picture: for each, its title and the texts of its three columns (labels,
// values, units), chosen by the system type, the valve and the unit system.
// The values are printed in the units the record holds them in; nothing is
// converted here.

#include "engine/core/records.h"
#include "engine/core/units.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

namespace Reports {

enum class ResultTableKind { Parameters, Calculations, Friction, Volume, PumpSize };

inline constexpr std::array<ResultTableKind, 5> kResultTableKinds{
    ResultTableKind::Parameters, ResultTableKind::Calculations, ResultTableKind::Friction, ResultTableKind::Volume,
    ResultTableKind::PumpSize};

struct ResultTable {
    QString title;
    // The label text split at every ",", empty fields kept: an add-on label
    // holding commas gives further label rows with no value or unit beside them.
    QStringList labels;
    QStringList values;
    QStringList units; // one per value; "" for none
};

// How a table method names itself in the error context ("DrawParameters"
// after its owner and a hyphen) and the stage it reports once its title is
// drawn, once it has gone on to the values and once to the units.
struct ResultTableStages {
    const char* method;
    std::int64_t titled, values, units;
};
ResultTableStages resultTableStages(ResultTableKind kind);

// A distributing valve splits the transport line: any model but "None".
bool valveFitted(const SystemType& sys);

ResultTable resultTable(ResultTableKind kind, const SystemType& sys, bool pressurized, bool valve, Units units);

// The four ways a value becomes text.
// Plain: the general number-to-text form ("150", "2.5").
QString plainValue(float value);
QString plainValue(std::int64_t value);
// Masked: the results' pattern, then cut to `places` decimals (carrying).
QString maskedValue(float value, std::int64_t places);
// Plain, then cut to one decimal: a whole number gains ".0".
QString plainOneDecimal(float value);

} // namespace Reports
