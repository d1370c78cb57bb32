#pragma once
// What the chart tab, the printed reports and the exported pictures are drawn
// from: the open project and the chosen pumps, read from the window in one
// place (wMain::projectSnapshot) each time one of them runs.

#include "engine/core/records.h"
#include "engine/core/units.h"

#include <QString>
#include <vector>

struct ProjectSnapshot {
    const SystemType* sys = nullptr; // the project; a missing one fails the chart
    bool pressurized = true;
    Units units = Units::US;
    float coeff = 0;         // the pipes' Hazen-Williams C, for the system curve
    bool chartingOK = false; // the inputs passed their checks: the chart tab may draw the system
    // The pump catalogue; must outlive every use. None counts as empty.
    const std::vector<ChartDataType>* pumpData = nullptr;
    QString curveList; // the chosen pumps, comma-separated
};
