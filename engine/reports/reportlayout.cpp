/*
 * Builds the plain values the printed selection and pump-curve reports draw from: title texts, the
 * legend's fixed entries, the printed chart's axis set taken from the chosen curves, the axis
 * numbers with their anchors in printer dots, and page boxes in inches. The functions keep no
 * state of their own except the legend vector, which is built on first use and then returned by
 * reference. flowAxisNumbers and headAxisNumbers take a ChartScale such as printedChartScale
 * returns, and both count their ticks through the shared tickCount helper, so both axes obey the
 * same size, increment and grid-line limits.
 */
#include "engine/reports/reportlayout.h"

#include "engine/core/numbers.h"
#include "engine/pumpchart/curvelist.h"
#include "engine/pumpchart/pumpcatalogue.h"

namespace Reports {

QString selectionTitle(bool pressurized)
{
    return pressurized ? QStringLiteral("Pump Selection for a Pressurized System")
                       : QStringLiteral("Pump Selection for a Non-Pressurized System");
}

QString projectTypeSuffix(std::int64_t projectType)
{
    // Any other value, negative ones included, falls to the default case and adds nothing to the
    // title.
    switch (projectType) {
    case 0: return QStringLiteral(" - Single Family Residence Project");
    case 1: return QStringLiteral(" - Multiple Family Residence Project");
    case 2: return QStringLiteral(" - Commercial Project");
    default: return {};
    }
}

QString projectNamesLine(const QString& name, const QString& name2)
{
    return name2.isEmpty() ? name : name + QStringLiteral(" / ") + name2;
}

CurveTitles curvePrintTitles(const QString& curveList, const QString& projectName2)
{
    const QStringList names = PumpChart::curveListFields(curveList);
    const qsizetype count = names.size();
    CurveTitles t;
    t.title = count == 1 ? QStringLiteral("Pump Curve") : QStringLiteral("Pump Curves");
    t.names = QStringLiteral("for ");
    QString separator;
    // Worked cases: three names A, B, C give "for A, B, and C"; two give "for A, and B", because
    // at i == 1 the separator already becomes ", and "; one gives "for A"; none gives just "for "
    // under the title "Pump Curves".
    for (qsizetype i = 1; i <= count; ++i) {
        t.names += separator + names[i - 1];
        separator = QStringLiteral(", ");
        // The break comes before the ", and " switch, so with five or more names the fourth is
        // joined by a plain ", ". For example, six names give "for A, B, C, D, and others".
        if (i == 4)
            break;
        if (i == count - 1)
            separator = QStringLiteral(", and ");
    }
    if (count > 4)
        t.names += QStringLiteral(", and others");
    if (!projectName2.isEmpty())
        t.names += QStringLiteral(" / ") + projectName2;
    return t;
}

// The function-local static is built once and lives to program exit, so callers may keep the
// returned reference.
const std::vector<LegendEntry>& legendEntries()
{
    // clang-format off
    static const std::vector<LegendEntry> entries{
        {QStringLiteral("System Curve:"), false, 10},
        {QStringLiteral("Pump Curve:"), false, 30},
        {QStringLiteral("Pump Optimal Range:"), false, 50},
        {QStringLiteral("Operating Point:"), true, 65},
        {QStringLiteral("Design Point:"), true, 85},
    };
    // clang-format on
    return entries;
}

PumpChart::ChartScale printedChartScale(const std::vector<ChartDataType>& pumpData, const QString& curveList,
                                        Units units)
{
    PumpChart::ChartScale scale;
    // An empty catalogue returns the default-constructed scale before any caption is looked up.
    if (pumpData.empty())
        return scale;
    for (const QString& caption : PumpChart::curveListFields(curveList)) {
        const std::int64_t index = PumpChart::Chart_FindChart(pumpData, caption);
        const PumpChart::ChartScale axes = PumpChart::chartAxes(pumpData.at(static_cast<std::size_t>(index)), units);
        // X and Y are compared separately, so the X size and its increments may come from one
        // chart and the Y size and its increments from another.
        if (scale.Xsize < axes.Xsize) {
            scale.Xsize = axes.Xsize;
            scale.MajorXinc = axes.MajorXinc;
            scale.MinorXinc = axes.MinorXinc;
        }
        if (scale.Ysize < axes.Ysize) {
            scale.Ysize = axes.Ysize;
            scale.MajorYinc = axes.MajorYinc;
            scale.MinorYinc = axes.MinorYinc;
        }
    }
    return scale;
}

namespace {

// Ticks 0, 1, ... while tick <= size / increment, as the grid counts them.
std::int64_t tickCount(std::int64_t size, std::int64_t increment, const PumpChart::ChartScale& scale)
{
    // Both sizes are checked whichever axis is counted, so a chart with no height also gets no
    // flow numbers.
    if (increment <= 0 || scale.Xsize <= 0 || scale.Ysize <= 0)
        return 0;
    // Example: size 100 with increment 20 gives last = 5.0 and six ticks (0 to 5, the end
    // included); size 90 gives 4.5 and five ticks, so 90 itself gets no number.
    const double last = static_cast<double>(size) / static_cast<double>(increment);
    // This caps the loop below at kMaxGridLines + 1 passes.
    if (last > static_cast<double>(PumpChart::kMaxGridLines))
        return 0;
    std::int64_t n = 0;
    while (static_cast<double>(n) <= last)
        ++n;
    return n;
}

QString tickText(std::int64_t tick, std::int64_t increment)
{
    // The printed value is tick times increment over ten; tick 3 at increment 50 prints as 15.
    return Num::text(static_cast<double>(tick) * static_cast<double>(increment) / 10.0);
}

} // namespace

std::vector<AxisNumber> flowAxisNumbers(std::int64_t xZero, std::int64_t yZero, std::int64_t height, std::int64_t width,
                                        const PumpChart::ChartScale& scale, std::int64_t ascent)
{
    std::vector<AxisNumber> out;
    const std::int64_t n = tickCount(scale.Xsize, scale.MajorXinc, scale);
    if (n == 0)
        return out;
    // Dots per axis unit, rounded to float before use. Example: width 1000 over Xsize 200 gives
    // 5.0, so tick 2 at increment 50 sits 500 dots right of xZero, plus 2.
    const float xScale = static_cast<float>(static_cast<double>(width) / static_cast<double>(scale.Xsize));
    for (std::int64_t i = 0; i < n; ++i) {
        const double x = static_cast<double>(xZero) +
                         static_cast<double>(i) * static_cast<double>(scale.MajorXinc) * static_cast<double>(xScale) +
                         2;
        // The baseline lies below the chart's bottom edge by the font ascent plus 2 dots.
        out.push_back({tickText(i, scale.MajorXinc), Num::truncToInt64(x), yZero + height + ascent + 2});
    }
    return out;
}

std::vector<AxisNumber> headAxisNumbers(std::int64_t xZero, std::int64_t yZero, std::int64_t height, std::int64_t width,
                                        const PumpChart::ChartScale& scale, std::int64_t ascent)
{
    (void)width;
    std::vector<AxisNumber> out;
    const std::int64_t n = tickCount(scale.Ysize, scale.MajorYinc, scale);
    if (n == 0)
        return out;
    // Ticks climb from the chart's bottom edge upward. Example: height 800 over Ysize 400 gives
    // 2.0 dots per unit, so tick 1 at increment 100 sits 200 dots above the bottom.
    const float yScale = static_cast<float>(static_cast<double>(height) / static_cast<double>(scale.Ysize));
    for (std::int64_t j = 0; j < n; ++j) {
        // Half the ascent is added to the baseline so that the digits centre vertically on the
        // tick line.
        const double y = static_cast<double>(yZero) + static_cast<double>(height) -
                         static_cast<double>(j) * static_cast<double>(scale.MajorYinc) * static_cast<double>(yScale) +
                         static_cast<double>(ascent) / 2;
        out.push_back({tickText(j, scale.MajorYinc), xZero - 2, Num::truncToInt64(y)});
    }
    return out;
}

SelectionLayout selectionLayout(bool landscape, bool pressurized, bool valve)
{
    SelectionLayout l;
    // Landscape moves the title and tables up and the chart higher; the chart's size is the same
    // in both orientations.
    if (landscape) {
        l.titleY = 0.2;
        l.firstTableY = 0.7;
        l.chart = {3.75, 0.9, 4.0, 5.33};
        l.pumpSizeBeside = pressurized && valve;
    } else {
        l.titleY = 0.5;
        l.firstTableY = 1.0;
        l.chart = {3.75, 1.25, 4.0, 5.33};
    }
    return l;
}

SelectionSideItems selectionSideItems(bool landscape, double chartRightInches, double chartTopInches)
{
    // The portrait boxes ignore both chart arguments.
    if (!landscape)
        return {{3.5, 7.3, 2.2, 3.0}, {6.2, 7.5, 1.5, 1.5}, {0.5, 9.0, 1.1, 1.12}};
    // Example: a chart at x 3.75, 4.0 wide and at top 0.9 gives r = 7.95. The legend then sits at
    // y 1.7, the descriptions at y 3.9, and the logo at x 8.95, y 0.
    const double r = chartRightInches + 0.2;
    const double t = chartTopInches;
    return {{r, t + 3.0, 2.2, 3.0}, {r, t + 0.8, 1.5, 1.5}, {r + 1.0, 0, 1.1, 1.12}};
}

CurveLayout curveLayout(bool landscape)
{
    if (landscape)
        return {0.5, 0.4, {2.0, 1.3, 4.5, 5.94}, {8.0, 0.2, 1.64, 1.68}};
    return {0.5, 0.5, {1.0, 1.25, 5.0, 6.6}, {6.5, 0.3, 1.1, 1.12}};
}

Box headCaptionBox(double chartXInches, double chartYInches, double chartHeightInches)
{
    // Half the box's 2.0 height is taken off the chart's vertical midpoint. Example: chart y 1.25
    // and height 5.33 give a box top of 2.915.
    return {chartXInches - 0.5, chartYInches + chartHeightInches / 2 - 1.0, 0.2, 2.0};
}

} // namespace Reports
