/*
 * Holds the fixed table of 25 warning rows (severity, marker anchors and offsets, US text and an
 * optional metric text) and the marks that one validation pass leaves on it. A check calls mark,
 * which copies the row's severity from kTable into the state array, and passes are merged with
 * add. When the messages are shown, text picks each row's wording for the unit system, and
 * numberedMessage walks markedRows in row order to build the numbered list. Row 7 has a second
 * message, used when tooManyOrifices is set. mark and warningText throw for a row outside the
 * table, but isMarked returns false for one.
 */
#include "engine/hydraulics/warnings.h"

#include "engine/core/errors.h"

namespace Hydraulics {

namespace {

// Rows 0 and 3 point at this one constant, so a change to the wording reaches both rows.
constexpr const char16_t* kNotDivisible =
    u"Error: The total number of laterals per cell is not divisible by the number of distributing valve discharges.  Check the number of laterals, or try a different distributing valve model.";

// Rows 0 and 3 share one message: the same fault shows at the valve and at the laterals count.
// clang-format off
constexpr std::array<WarningRow, WarningRowCount> kTable = {{
    /*  0 */ {2, u"pmValveModel", 2, u"pmValveModel", MarkerLeft::RightOfField,
             kNotDivisible,
             nullptr},
    /*  1 */ {2, u"efManifoldLift", 2, u"efManifoldLift", MarkerLeft::RightOfField,
             u"Error: The lift to the manifold cannot be greater than the total transport pipe length.",
             nullptr},
    /*  2 */ {2, u"efLateralsPerCell", 2, u"efLateralsPerCell", MarkerLeft::RightOfField,
             u"Error: The total number of laterals per cell cannot be zero, or greater than 400.",
             nullptr},
    /*  3 */ {2, u"efLateralsPerCell", 2, u"efLateralsPerCell", MarkerLeft::RightOfField,
             kNotDivisible,
             nullptr},
    /*  4 */ {1, u"cboOrificeSize", 4, u"cboOrificeSpacing", MarkerLeft::RightOfField,
             u"Caution: Values for orifice size should be 1/16\" to 1/4\".",
             u"Caution: Values for orifice diameters should be 1.5mm to 6.5mm."},
    /*  5 */ {2, u"cboOrificeSize", 4, u"cboOrificeSpacing", MarkerLeft::RightOfField,
             u"Error:Values for orifice diameters cannot be zero, or larger than 1/2\".",
             u"Error:Values for orifice diameters cannot be zero, or larger than 12.5mm."},
    /*  6 */ {1, u"cboOrificeSpacing", 4, u"cboOrificeSpacing", MarkerLeft::RightOfField,
             u"Caution: The value for the orifice spacing should not be less than 1 foot, or greater than 8 feet.",
             u"Caution: The value for the orifice spacing should not be less than 0.3m, or greater than 2.4m."},
    /*  7 */ {2, u"cboOrificeSpacing", 4, u"cboOrificeSpacing", MarkerLeft::RightOfField,
             u"Error: The value for the orifice spacing cannot be zero, nor greater than the length of the laterals.",
             nullptr},
    /*  8 */ {1, u"cboResidualHead", 4, u"cboResidualHead", MarkerLeft::RightOfField,
             u"Caution: Residual head is excessive.  Check input value.",
             nullptr},
    /*  9 */ {2, u"cboResidualHead", 4, u"cboResidualHead", MarkerLeft::RightOfField,
             u"Error: The value for the residual head cannot be zero.",
             nullptr},
    /* 10 */ {2, u"efPercentDiff", 2, u"efPercentDiff", MarkerLeft::LeftPlus56,
             u"Error:  The difference in flow rate across the distribution lateral is greater than 10%.  Try increasing the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less than 1/8\").",
             u"Error:  The difference in flow rate across the distribution lateral is greater than 10%.  Try increasing the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less than 3mm)."},
    /* 11 */ {2, u"efPercentDiff", 2, u"efPercentDiff", MarkerLeft::LeftPlus56,
             u"Error: The difference in flow rate across the distribution lateral is greater than 15%.  Try increasing the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less than 1/8\").",
             u"Error: The difference in flow rate across the distribution lateral is greater than 15%.  Try increasing the lateral pipe diameter, increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less than 3mm)."},
    /* 12 */ {1, u"efDischHL", 2, u"efDischHL", MarkerLeft::LeftPlus56,
             u"Caution: The head loss through the discharge assembly is greater than 40% of the total dynamic head (TDH).  To decrease this value try increasing the diameter of the discharge assembly, or reducing the flow rate.",
             nullptr},
    /* 13 */ {1, u"efTransHLPreV", 2, u"efTransHLPreV", MarkerLeft::LeftPlus56,
             u"Caution: The head loss through the transport pipe is greater than 40% of the total dynamic head (TDH).  To decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if allowed), or reducing the flow rate.",
             nullptr},
    /* 14 */ {1, u"efValveHL", 2, u"efValveHL", MarkerLeft::LeftPlus56,
             u"Caution: The head loss through the distributing valve is greater than 40% of the total dynamic head (TDH).  To decrease this value try reducing the flow rate, or choose a different valve model.",
             nullptr},
    /* 15 */ {2, u"efValveHL", 2, u"efValveHL", MarkerLeft::LeftPlus56,
             u"Error: The flow rate is too high for the distributing valve model selected.  Specify a different model of distributing valve, increase the orifice spacing (if allowed) or decreasing the orifice diameter (no less than 1/8\").",
             u"Error: The flow rate is too high for the distributing valve model selected.  Specify a different model of distributing valve, increase the orifice spacing (if allowed) or decreasing the orifice diameter (no less than 3mm)."},
    /* 16 */ {1, u"efManifoldHL", 2, u"efManifoldHL", MarkerLeft::LeftPlus56,
             u"Caution: The head loss through the manifold is greater than 40% of the total dynamic head (THD).  To decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if allowed), or reducing the flow rate.",
             nullptr},
    /* 17 */ {1, u"efLateralHL", 2, u"efLateralHL", MarkerLeft::LeftPlus56,
             u"Caution: The head loss through a distribution lateral is greater than 40% of the total dynamic head (TDH).  To decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if allowed), increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less than 1/8\").",
             u"Caution: The head loss through a distribution lateral is greater than 40% of the total dynamic head (TDH).  To decrease this value try increasing the pipe diameter, changing the pipe class/schedule (if allowed), increasing the orifice spacing (if allowed), or decreasing the orifice diameter (no less than 3mm)."},
    /* 18 */ {1, u"efFlowmeterHL", 2, u"efFlowmeterHL", MarkerLeft::LeftPlus56,
             u"Caution: The head loss through the flow meter is greater than 40% of the total dynamic head (TDH).  To decrease this value try increasing the size of the flow meter, or reducing the flow rate.",
             nullptr},
    /* 19 */ {2, u"efFlowmeterHL", 2, u"efFlowmeterHL", MarkerLeft::LeftPlus56,
             u"Error: The flow rate through the flow meter exceeds its specifications.  You must either select a larger flow meter, or reduce the flow rate.",
             nullptr},
    /* 20 */ {1, u"efAddonHL", 2, u"efAddonHL", MarkerLeft::LeftPlus56,
             u"Caution: The \"Add-on\" friction head loss is greater than 40% of the total dynamic head (TDH).  Check the input value.",
             nullptr},
    /* 21 */ {2, u"efDesignFlowRate", 2, u"efDesignFlowRate", MarkerLeft::RightOfField,
             u"Error: The design flow rate must be greater than zero.",
             nullptr},
    /* 22 */ {2, u"efLateralLength", 2, u"efLateralLength", MarkerLeft::RightOfField,
             u"Error: The lateral length cannot be zero, or greater than 500 feet",
             u"Error: The lateral length cannot be zero or greater than 150 meters."},
    /* 23 */ {3, u"efAddon", 2, u"efAddon", MarkerLeft::RightOfField,
             u"Note: You have selected \"Other\" for a discharge assembly.  Please input the discharge head loss in the \"Add-on\" entry field.",
             nullptr},
    /* 24 */ {2, u"efTransLenPostV", 2, u"efTransLenPostV", MarkerLeft::RightOfField,
             u"Error: You have selected a valve, but not specified a length for the transport line after the valve.",
             nullptr},
}};
// clang-format on

void checkRow(int row)
{
    // Row 25 or -1 throws here, so mark and warningText can cast to size_t and index kTable
    // without a further check.
    if (row < 0 || row >= WarningRowCount)
        throw OutOfBoundsException(QStringLiteral("Warning row %1 is outside the table").arg(row));
}

} // namespace

// Returns the static table itself, so every caller reads the same rows.
const std::array<WarningRow, WarningRowCount>& warningTable() { return kTable; }

QString tooManyOrificesText()
{
    // There is no metric wording for this message: it is the same whatever the unit system.
    return QStringLiteral("Error: The orifice spacing gives more than 10,000 orifices on a lateral.");
}

QString warningText(int row, Units units)
{
    checkRow(row);
    const WarningRow& r = kTable[static_cast<std::size_t>(row)];
    // The metric text is used only when the units are metric and the row has one. For example, row
    // 4 in metric gives the millimetre caution, while row 7 in metric falls back to its US text
    // because its metricText is nullptr.
    return QString::fromUtf16(isMetric(units) && r.metricText ? r.metricText : r.usText);
}

void WarningMarks::mark(int row)
{
    checkRow(row);
    // Stores the row's severity rather than a flag, so hasError can later tell Error rows from
    // Caution and Note rows. Marking a row twice leaves the same state. tooManyOrifices is not set
    // here: callers set it themselves.
    state[static_cast<std::size_t>(row)] = kTable[static_cast<std::size_t>(row)].severity;
}

bool WarningMarks::isMarked(int row) const
{
    // Unlike mark, an out-of-range row gives false instead of throwing.
    return row >= 0 && row < WarningRowCount && state[static_cast<std::size_t>(row)] != NotMarked;
}

bool WarningMarks::hasError() const
{
    // Only state 2 counts. A pass that marks only row 23 (severity 3) or cautions such as row 8
    // gives false.
    for (const int s : state)
        if (s == Error)
            return true;
    return false;
}

std::vector<int> WarningMarks::markedRows() const
{
    std::vector<int> rows;
    // Goes in ascending row order, which fixes the order of the numbered message.
    for (int row = 0; row < WarningRowCount; ++row)
        if (state[static_cast<std::size_t>(row)] != NotMarked)
            rows.push_back(row);
    return rows;
}

void WarningMarks::add(const WarningMarks& other)
{
    // A row marked in other overwrites this one's state. A row left unmarked in other keeps its
    // state here, so add never clears a mark.
    for (std::size_t row = 0; row < state.size(); ++row)
        if (other.state[row] != NotMarked)
            state[row] = other.state[row];
    // Once either pass has set the orifice-count flag, the merged marks keep it.
    tooManyOrifices = tooManyOrifices || other.tooManyOrifices;
}

QString WarningMarks::text(int row, Units units) const
{
    // All three conditions are needed. If the flag is set but row 7 is not marked, the row falls
    // through to warningText. A row outside the table still throws there.
    if (row == OrificeSpacingRow && tooManyOrifices && isMarked(row))
        return tooManyOrificesText();
    return warningText(row, units);
}

// Entries are numbered by position in the list, not by row. With rows 2 and 9 marked, the result
// is "1. " + row 2's text + "\r\r" + "2. " + row 9's text + "\r\r". The separator also follows the
// last entry.
QString numberedMessage(const WarningMarks& marks, Units units)
{
    QString text;
    int number = 1;
    for (const int row : marks.markedRows()) {
        text += QString::number(number) + QStringLiteral(". ") + marks.text(row, units) + QStringLiteral("\r\r");
        ++number;
    }
    return text;
}

} // namespace Hydraulics
