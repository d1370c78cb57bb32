#pragma once
// The pump catalogue: reading the catalogue file into chart records, and the
// lookups from a pump caption to its chart and curve.

#include "engine/core/records.h"

#include <QString>
#include <QStringList>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace pugi {
class xml_document;
}

namespace PumpChart {

// Reads the catalogue at `path` into `pumpData` (cleared first; one chart per
// Chart element, in file order) and keeps the parsed document in `pumpDataXML`.
// A chart takes the first NumCurves of its own Curve elements, a curve the
// DataPoint elements of its own Data. Values are the text of the first child
// element of their name with a bare start tag and content (one with an
// attribute, or an empty one, reads as missing), references decoded: a name
// written "A &amp; B" reads "A & B". Never throws. A missing file, and one that
// cannot be read (not a regular file, larger than ReadLimit::Catalogue, not
// enough memory), shows a message with the reason and changes nothing. A file
// that is not well-formed, or a chart whose NumCurves exceeds its curves, shows
// "Error reading PumpData file." and keeps what was read up to there; a file
// that failed to parse leaves an empty document. Any other failure goes to the
// error report under "File_LoadPumpData".
void File_LoadPumpData(const QString& path, std::vector<ChartDataType>& pumpData,
                       std::shared_ptr<pugi::xml_document>& pumpDataXML);

// The captions of every curve below the Chart elements whose name attribute
// is `chartName`, in document order, decoded as the loader reads them (the
// document may hold more curves than a chart's NumCurves lets the reader
// take). The name is passed to the query as a value, so any text is safe;
// nothing for no document, and for a name holding a NUL, which no XML name can.
QStringList curveNamesOfChart(const pugi::xml_document* document, const QString& chartName);

// Where a caption lives in the catalogue.
struct CurveRef {
    std::size_t chart = 0;
    std::size_t curve = 0;
};

// The first chart (then first curve) whose caption equals `caption` exactly;
// nothing when no curve has it, also for an empty catalogue.
std::optional<CurveRef> findCurve(const std::vector<ChartDataType>& pumpData, const QString& caption);

// Index of the first chart holding `caption`, 0 when none does (also for an
// empty catalogue, where 0 is no valid index: test with findCurve first).
std::int64_t Chart_FindChart(const std::vector<ChartDataType>& pumpData, const QString& caption);

// True for a chart name that marks the start of the discontinued charts: it
// contains "Discontinued", in any letter case. The chart list and the pump
// finder both use this one test.
bool isDiscontinuedChart(const QString& chartName);

} // namespace PumpChart
