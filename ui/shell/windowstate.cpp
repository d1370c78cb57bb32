/*
 * Clears the shared window state: pointers released, containers emptied, flags and counters
 * zeroed.
 */
#include "ui/shell/windowstate.h"

#include "engine/core/pipeclass.h"

#include <pugixml.hpp>

namespace Globals {

void resetWindowStateForTests()
{
    SysVal.reset();
    // Assigning {} releases both unit sets, US and metric.
    PrefValues = {};
    PipeData.reset();
    PumpData.clear();
    PumpDataXML.reset();
    MetricFlag = 0;
    WeNeedToSaveFlag = false;
    OpenSaveFileName.clear();
    OpenSaveFilePath.clear();
    OpPointLoc = 0;
    myPrinter.reset();
    HelpMenuFiles.clear();
}

} // namespace Globals
