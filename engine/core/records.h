#pragma once
// The program's records. Single fields are float, Integer fields int64_t,
// texts QString; a new record has every number 0 and every text empty.

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>
#include <vector>

// The open project: every input of both system types, names, type and results.
struct SystemType {
    float OrificeSize = 0;
    QString OrificeSizeStr;
    float ResidualHead = 0;
    float OrificeSpacing = 0;
    std::int64_t LateralsPerCell = 0;
    float LateralLength = 0;
    QString LateralSize;
    QString LateralPC;
    QString ValveModel;
    float ManifoldLength = 0;
    QString ManifoldSize;
    QString ManifoldPC;
    float ManifoldLift = 0;
    float TransLengthPreV = 0;
    QString TransSizePreV;
    QString TransPCPreV;
    QString DischSize;
    QString Flowmeter;
    float Addon = 0;
    float FlowRatePerOrifice = 0;
    std::int64_t OrificesPerZone = 0;
    float ActualFlowRate = 0;
    std::int64_t LinesPerZone = 0;
    float LateralHL = 0;
    float ValveHL = 0;
    float ManifoldHL = 0;
    float TransHLPreV = 0;
    float DischHL = 0;
    float FlowmeterHL = 0;
    float TDH = 0;
    std::int64_t NumberOfOrifices = 0;
    std::int64_t NumberOfZones = 0;
    float LateralPipeID = 0;
    float ManifoldPipeID = 0;
    float TransportPipeIDPreV = 0;
    float OrificeFlowRate = 0;
    float PercentDiff = 0;
    QString ProjectName;
    QString ProjectName2;
    QString AddonLbl;
    float DischargeLift = 0;
    float DesignFlow = 0;
    float TransHLPostV = 0;
    float TransLengthPostV = 0;
    QString TransPCPostV;
    float TransportPipeIDPostV = 0;
    QString TransSizePostV;
    float VelocityTransPreV = 0;
    float VelocityTransPostV = 0;
    float VolTransPreV = 0;
    float VolTransPostV = 0;
    float VolManifold = 0;
    float VolLaterals = 0;
    float VolTotalPreV = 0;
    float VolTotalPostV = 0;
    std::int64_t ProjectType = 0;

    bool operator==(const SystemType&) const = default;
};

// One pipe class: name, nominal sizes and the inside diameter of each size.
// Size and ID always have the same length.
struct PipeType {
    QString Name;
    QStringList Size;
    QStringList ID;

    bool operator==(const PipeType&) const = default;
};

// One stored set of default inputs. Every scalar is text, converted where used.
struct PrefType {
    QString OrificeSize;
    QString OrificeSpacing;
    QString ResidualHead;
    QString LateralsPerCell;
    QString LateralLength;
    QString LateralPC;
    QString LateralSize;
    QString ValveModel;
    QString ManifoldLength;
    QString ManifoldLift;
    QString DischSize;
    QString Flowmeter;
    QString Addon;
    QString ManifoldPC;
    QString ManifoldSize;
    QString Update;
    QString NPDesignFlow;
    QString NPDischargeLift;
    QString NPTransLenPreV;
    QString NPTransPCPreV;
    QString NPTransSizePreV;
    QString NPDischSize;
    QString NPFlowmeter;
    QString NPAddon;
    QString TransLenPostV;
    QString TransLenPreV;
    QString TransPCPostV;
    QString TransPCPreV;
    QString TransSizePostV;
    QString TransSizePreV;
    QString NPTransLenPostV;
    QString NPTransPCPostV;
    QString NPTransSizePostV;
    QString NPValveModel;
    QString MetricFlag;
    std::vector<::PipeType> PipeType;
    QString PipeCoeff_CurrentName;
    QStringList PipeCoeff_Names;
    QStringList PipeCoeff_Values;
    QString PipeCoeff_CurrentValue;
    QString PressurizedFlag;
    QString ProjectType;
    QString AddonLbl;
    QString NPAddonLbl;
    QString OrificeSizeStr;

    bool operator==(const PrefType&) const = default;
};

// One pump curve. Catalogue values are tenths of gpm and tenths of feet.
struct PumpDataType {
    QString Caption;
    float CapXloc = 0;
    float CapYloc = 0;
    std::int64_t NumPoints = 0;
    std::vector<std::array<float, 2>> Data; // row i: flow, head
    QString Description;
    float CapMYloc = 0;
    float CapMXloc = 0;

    bool operator==(const PumpDataType&) const = default;
};

// One pump chart of the catalogue.
struct ChartDataType {
    QString Menu;
    std::int64_t Xsize = 0;
    std::int64_t Ysize = 0;
    std::int64_t MajorXinc = 0;
    std::int64_t MinorXinc = 0;
    std::int64_t MajorYinc = 0;
    std::int64_t MinorYinc = 0;
    std::int64_t NumCurves = 0;
    float CurveLimitLow = 0;
    std::vector<PumpDataType> Curve;
    float CurveLimitHigh = 0;
    std::int64_t MXsize = 0;
    std::int64_t MYsize = 0;
    std::int64_t MMajorXinc = 0;
    std::int64_t MMajorYinc = 0;
    std::int64_t MMinorXinc = 0;
    std::int64_t MMinorYinc = 0;

    bool operator==(const ChartDataType&) const = default;
};

// A chart point in display units; a zero coordinate stands for no point.
struct CurvePtType {
    float X = 0;
    float Y = 0;

    bool operator==(const CurvePtType&) const = default;
};

// Result of the lateral orifice calculation.
struct OrificeCalcType {
    float OrificeFlowRate = 0;
    float LateralHL = 0;
    float PercentDiff = 0;
};

// One recent project.
struct RecentType {
    QString Name;
    QString Path;
    QString Desc;

    bool operator==(const RecentType&) const = default;
};
