#pragma once
// The validation pass: input checks that decide whether the design point may
// be computed, result checks that decide whether the system curve may be
// drawn, and the pass that runs both around the design point.

#include "engine/core/records.h"
#include "engine/core/units.h"
#include "engine/hydraulics/warnings.h"

#include <QString>
#include <cstdint>

class PipeClassType;

namespace Hydraulics {

// The current texts of the five fields the input checks read as typed, not as stored.
struct ControlTexts {
    QString LateralLength;  // efLateralLength
    QString OrificeSize;    // cboOrificeSize (read in metric units only)
    QString OrificeSpacing; // cboOrificeSpacing
    QString ResidualHead;   // cboResidualHead
    QString TransLenPostV;  // efTransLenPostV
};

// Limits the checks use that their messages name.
inline constexpr std::int64_t MaxLateralsPerCell = 400;
inline constexpr double MetricOrificeCautionLowMm = 1.5;
inline constexpr double MetricOrificeCautionHighMm = 6.5;
inline constexpr double MetricOrificeErrorMm = 12.5;

struct InputCheck {
    WarningMarks marks;        // input rows 0-9 and 21-24
    bool CalculatingOK = true; // no input error: the design point may be computed
};

// Checks the inputs of sys and the given field texts against their limits
// (in the limits of the unit system given). Every check runs; an error row
// only stops the calculation. A typed text compared with a stored single is
// read as a single first, so a value typed equal to its limit passes.
InputCheck Check_Parameters(const SystemType& sys, const ControlTexts& texts, Units units, bool pressurized);

struct ResultCheck {
    WarningMarks marks;     // result rows 10-20
    bool ChartingOK = true; // the system curve may be drawn
};

// Judges the results of a design point. A TDH or pump flow that is not a
// finite number also keeps the system curve off the chart.
ResultCheck Check_Calculations(const SystemType& sys, Units units, bool pressurized);

struct PassResult {
    WarningMarks marks;         // every row marked in this pass
    bool CalculatingOK = false; // the design point was computed into the record
    bool ChartingOK = false;
};

// One whole pass: input checks, then, when they found no error, the design
// point into sys and the result checks. After an input error sys is untouched
// and charting is off.
PassResult runValidationPass(SystemType& sys, const ControlTexts& texts, Units units, bool pressurized, float coeff,
                             const PipeClassType& pipes);

} // namespace Hydraulics
