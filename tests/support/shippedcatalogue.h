#pragma once
// The pump catalogue the program ships, read as the program reads it.
#include "engine/pumpchart/pumpcatalogue.h"
#include "support/fixtures.h"

#include <pugixml.hpp>
#include <vector>

namespace Fixtures {

inline std::vector<ChartDataType> shippedCatalogue()
{
    std::vector<ChartDataType> charts;
    std::shared_ptr<pugi::xml_document> doc;
    PumpChart::File_LoadPumpData(sourcePath(QStringLiteral("resources/PumpData.xml")), charts, doc);
    return charts;
}

} // namespace Fixtures
