#pragma once
// The state the windows share for the whole run: the open project, the stored
// default sets, the catalogues and the printer. Engine code takes what it needs
// as parameters and never includes this header.

#ifndef TARVOSEL_WINDOW_LAYER
#error "ui/shell/windowstate.h belongs to the window layer; engine code takes its inputs as parameters"
#endif

#include "engine/core/records.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class PipeClassType;
class Printer;
namespace pugi {
class xml_document;
}

namespace Globals {

inline std::shared_ptr<SystemType> SysVal;
// Index 0 US, 1 metric; the general flags and coefficients live in 0 only.
inline std::array<std::shared_ptr<PrefType>, 2> PrefValues;
inline std::shared_ptr<PipeClassType> PipeData;
inline std::vector<ChartDataType> PumpData;
inline std::shared_ptr<pugi::xml_document> PumpDataXML;
// The stored flag: 0 US, anything else metric (see unitsFromFlag).
inline std::int64_t MetricFlag = 0;
inline bool WeNeedToSaveFlag = false;
inline QString OpenSaveFileName;
inline QString OpenSaveFilePath;
inline std::int64_t OpPointLoc = 0;
inline std::shared_ptr<Printer> myPrinter;
// Help menu rows: item name and page file; the last row of a name decides.
inline std::vector<std::array<QString, 2>> HelpMenuFiles;

// Puts every value back to its start, so that tests don't depend on their order.
void resetWindowStateForTests();

} // namespace Globals
