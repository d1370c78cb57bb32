#pragma once
// Sample projects shared by the tests and the benchmarks, each valid as it stands.
#include "engine/core/records.h"
#include "engine/hydraulics/checks.h"

namespace Samples {

// The worked example: 6 laterals of 100 ft on a 3-zone valve, 1/8 in orifices
// every 5 ft at 5 ft residual head, schedule 40 pipes.
inline SystemType usPressurized()
{
    SystemType s;
    s.LateralsPerCell = 6;
    s.ValveModel = "VA-3";
    s.LateralLength = 100;
    s.OrificeSpacing = 5;
    s.OrificeSize = 0.125f;
    s.OrificeSizeStr = "1/8";
    s.ResidualHead = 5;
    s.TransLengthPreV = 200;
    s.TransLengthPostV = 50;
    s.ManifoldLength = 20;
    s.DischSize = "1.25";
    s.Flowmeter = "None";
    s.ManifoldLift = 10;
    s.Addon = 0;
    s.LateralPC = "40";
    s.LateralSize = "1.50";
    s.ManifoldPC = "40";
    s.ManifoldSize = "2.00";
    s.TransPCPreV = "40";
    s.TransSizePreV = "2.00";
    s.TransPCPostV = "40";
    s.TransSizePostV = "2.00";
    return s;
}

inline Hydraulics::ControlTexts usPressurizedTexts() { return {"100", "1/8", "5", "5", "50"}; }

// The same layout in metric units: 30 m laterals, 3.2 mm orifices every 1.5 m.
inline SystemType metricPressurized()
{
    SystemType s = usPressurized();
    s.LateralLength = 30;
    s.OrificeSpacing = 1.5f;
    s.OrificeSize = 3.2f;
    s.OrificeSizeStr = "3.2";
    s.ResidualHead = 1.5f;
    s.TransLengthPreV = 60;
    s.TransLengthPostV = 15;
    s.ManifoldLength = 6;
    s.DischSize = "32";
    s.Flowmeter = "25";
    s.ManifoldLift = 3;
    s.Addon = 0.5f;
    s.LateralSize = "40";
    s.ManifoldSize = "50";
    s.TransSizePreV = "50";
    s.TransSizePostV = "50";
    return s;
}

inline Hydraulics::ControlTexts metricPressurizedTexts() { return {"30", "3.2", "1.5", "1.5", "15"}; }

// 30 gpm through 300 ft of 1.5 in pipe, no valve.
inline SystemType usNonPressurized()
{
    SystemType s;
    s.DesignFlow = 30;
    s.DischargeLift = 15;
    s.TransLengthPreV = 300;
    s.TransLengthPostV = 0;
    s.DischSize = "1.50";
    s.Flowmeter = "1.0";
    s.Addon = 2;
    s.ValveModel = "None";
    s.TransPCPreV = "40";
    s.TransSizePreV = "1.50";
    s.TransPCPostV = "40";
    s.TransSizePostV = "1.50";
    s.LateralPC = "40";
    s.LateralSize = "1.50";
    s.ManifoldPC = "40";
    s.ManifoldSize = "1.50";
    return s;
}

inline Hydraulics::ControlTexts usNonPressurizedTexts() { return {"", "", "", "", "0"}; }

// 2 L/s through 100 m of 50 mm and 20 m of 40 mm pipe, with a 2-zone valve.
inline SystemType metricNonPressurized()
{
    SystemType s;
    s.DesignFlow = 2;
    s.DischargeLift = 5;
    s.TransLengthPreV = 100;
    s.TransLengthPostV = 20;
    s.DischSize = "50";
    s.Flowmeter = "40";
    s.Addon = 0;
    s.ValveModel = "VD-2";
    s.TransPCPreV = "40";
    s.TransSizePreV = "50";
    s.TransPCPostV = "40";
    s.TransSizePostV = "40";
    return s;
}

inline Hydraulics::ControlTexts metricNonPressurizedTexts() { return {"", "", "", "", "20"}; }

} // namespace Samples
