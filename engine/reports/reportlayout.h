#pragma once
// What the two printed reports put where, as plain values: the page layouts
// in inches, the title texts, the chart's axis set and its axis numbers in
// printer dots. The report classes draw what these give.

#include "engine/core/records.h"
#include "engine/core/units.h"
#include "engine/pumpchart/chartgeometry.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace Reports {

// ---- Titles
QString selectionTitle(bool pressurized);
// The project type's suffix; none for a type other than 0, 1 or 2.
QString projectTypeSuffix(std::int64_t projectType);
// Line 1, " / " and line 2 when line 2 is set.
QString projectNamesLine(const QString& name, const QString& name2);

// The pump-curves page: "Pump Curve" for one chosen curve, else "Pump
// Curves"; then "for " with at most four names, and the second project line.
struct CurveTitles {
    QString title;
    QString names;
};
CurveTitles curvePrintTitles(const QString& curveList, const QString& projectName2);

// ---- Legend
struct LegendEntry {
    QString label;
    bool circle = false;
    double top = 0; // dots below the box's top: the line's y, or the circle's top
};
// The five entries, top to bottom; their colours are the chart's.
const std::vector<LegendEntry>& legendEntries();

// ---- Chart
// The axis set of the printed chart: for each chosen caption, the chart that
// holds it (the first chart for a caption no chart holds), the largest X size
// and the largest Y size each with their own increments; strictly larger, so
// of equal sizes the first listed keeps its increments. An empty catalogue
// gives nothing to any caption.
PumpChart::ChartScale printedChartScale(const std::vector<ChartDataType>& pumpData, const QString& curveList,
                                        Units units);

// One axis number: its text and anchor in dots (x centred under the tick for
// the flow axis, ending 2 dots left of the chart for the head axis; y the baseline).
struct AxisNumber {
    QString text;
    std::int64_t x = 0;
    std::int64_t y = 0;
};
// Numbers at every major tick from 0 up to the axis end (the end itself only
// when a tick falls on it), for a chart at (xZero, yZero) of width x height
// dots; ascent is the numbers' font ascent in dots. None when the increment
// or either size is not above 0, and none past PumpChart::kMaxGridLines ticks.
std::vector<AxisNumber> flowAxisNumbers(std::int64_t xZero, std::int64_t yZero, std::int64_t height, std::int64_t width,
                                        const PumpChart::ChartScale& scale, std::int64_t ascent);
std::vector<AxisNumber> headAxisNumbers(std::int64_t xZero, std::int64_t yZero, std::int64_t height, std::int64_t width,
                                        const PumpChart::ChartScale& scale, std::int64_t ascent);

// ---- Page layouts, inches from the graphics origin
struct Box {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

struct SelectionLayout {
    double titleX = 0.5;
    double titleY = 0;
    double tablesX = 0.5;
    double firstTableY = 0;
    Box chart;
    // The pump-size table beside "Pipe Volumes" (x 3.5) instead of below it.
    bool pumpSizeBeside = false;
    double pumpSizeBesideX = 3.5;
};
// Portrait, or landscape; the pump-size table moves beside "Pipe Volumes"
// only in landscape for a pressurized system with a valve.
SelectionLayout selectionLayout(bool landscape, bool pressurized, bool valve);

// The items placed after the chart: portrait fixed; landscape in a column
// R = chart right + 0.2 from the chart's top T, both as read back in dots.
struct SelectionSideItems {
    Box descriptions;
    Box legend;
    Box logo;
};
SelectionSideItems selectionSideItems(bool landscape, double chartRightInches, double chartTopInches);

struct CurveLayout {
    double titleX = 0.5;
    double titleY = 0;
    Box chart;
    Box logo;
};
CurveLayout curveLayout(bool landscape);

// The head-axis caption's box beside a chart canvas: 0.5 inch left of it,
// 0.2 wide, 2.0 high, centred on it.
Box headCaptionBox(double chartXInches, double chartYInches, double chartHeightInches);

} // namespace Reports
