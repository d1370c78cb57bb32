#pragma once
// The table of numbered warnings: 25 rows, each with its severity, where its
// marker sits and its message in US and metric wording, and the marks one
// validation pass leaves on them.

#include "engine/core/units.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

namespace Hydraulics {

// The state a check stores for a row; a row's severity is the state it is marked with.
enum Severity : int { NotMarked = 0, Caution = 1, Error = 2, Note = 3 };

inline constexpr int WarningRowCount = 25;

// Where a marker's left edge goes: beside the anchor's right edge (+7) or at the anchor's Left + 56.
enum class MarkerLeft { RightOfField, LeftPlus56 };

struct WarningRow {
    int severity;
    const char16_t* topAnchor; // control whose Top (+ topOffset) places the marker
    int topOffset;
    const char16_t* leftAnchor;
    MarkerLeft left;
    const char16_t* usText;
    const char16_t* metricText; // nullptr: the US text serves both unit systems
};

// Rows 0 to 9 and 21 to 24 are input warnings, 10 to 20 result warnings.
const std::array<WarningRow, WarningRowCount>& warningTable();

// The message of a row in the wording of the unit system given. Throws OutOfBoundsException for a row outside 0..24.
QString warningText(int row, Units units);

// Row 7's message when the spacing itself is usable but gives too many orifices a lateral.
inline constexpr int OrificeSpacingRow = 7;
QString tooManyOrificesText();

// The states of the rows after a pass: 0 or the row's severity.
struct WarningMarks {
    std::array<int, WarningRowCount> state{};
    // Row 7 was marked for the orifice count alone: its message says so.
    bool tooManyOrifices = false;

    // Marks a row with its severity. Throws OutOfBoundsException outside 0..24.
    void mark(int row);
    bool isMarked(int row) const;
    bool hasError() const;
    // Marked rows in row order.
    std::vector<int> markedRows() const;
    // Takes over every row marked in other.
    void add(const WarningMarks& other);
    // The message of a row as this pass marked it, in the wording of the unit system given.
    QString text(int row, Units units) const;

    bool operator==(const WarningMarks&) const = default;
};

// The message list: "1. " + text of the first marked row + two carriage
// returns, "2. " + the next, and so on in row order; empty when nothing is
// marked. The texts follow the unit system given.
QString numberedMessage(const WarningMarks& marks, Units units);

} // namespace Hydraulics
