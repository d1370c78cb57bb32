#pragma once
// Every field of every loaded chart and curve as text, singles as their exact
// bits, so that two loads can be compared letter for letter.
#include "engine/core/records.h"

#include <QByteArray>
#include <bit>
#include <cstdint>
#include <vector>

namespace CatalogueDump {

inline QByteArray single(float value)
{
    return "0x" + QByteArray::number(std::bit_cast<std::uint32_t>(value), 16).rightJustified(8, '0');
}

inline QByteArray text(const QString& value)
{
    // Percent-encoded, so a line break or a tab in a name cannot shift the lines.
    return value.toUtf8().toPercentEncoding(" ,|'\"&<>/()-.");
}

inline QByteArray dump(const std::vector<ChartDataType>& charts)
{
    QByteArray out;
    auto line = [&out](const char* key, const QByteArray& value) { out += key + QByteArray(" ") + value + '\n'; };
    auto integer = [](std::int64_t v) { return QByteArray::number(static_cast<qlonglong>(v)); };
    for (const ChartDataType& c : charts) {
        line("Chart", text(c.Menu));
        line(" Xsize", integer(c.Xsize));
        line(" Ysize", integer(c.Ysize));
        line(" MajorXinc", integer(c.MajorXinc));
        line(" MinorXinc", integer(c.MinorXinc));
        line(" MajorYinc", integer(c.MajorYinc));
        line(" MinorYinc", integer(c.MinorYinc));
        line(" NumCurves", integer(c.NumCurves));
        line(" CurveLimitLow", single(c.CurveLimitLow));
        line(" CurveLimitHigh", single(c.CurveLimitHigh));
        line(" MXsize", integer(c.MXsize));
        line(" MYsize", integer(c.MYsize));
        line(" MMajorXinc", integer(c.MMajorXinc));
        line(" MMajorYinc", integer(c.MMajorYinc));
        line(" MMinorXinc", integer(c.MMinorXinc));
        line(" MMinorYinc", integer(c.MMinorYinc));
        for (const PumpDataType& p : c.Curve) {
            line(" Curve", text(p.Caption));
            line("  CapXloc", single(p.CapXloc));
            line("  CapYloc", single(p.CapYloc));
            line("  CapMXloc", single(p.CapMXloc));
            line("  CapMYloc", single(p.CapMYloc));
            line("  NumPoints", integer(p.NumPoints));
            line("  Description", text(p.Description));
            for (const auto& row : p.Data)
                line("  Point", single(row[0]) + ' ' + single(row[1]));
        }
    }
    return out;
}

} // namespace CatalogueDump
