#pragma once
// What both printed reports share: the inputs they print from, the chart
// drawn into a page canvas with the chart painter, its axis numbers and
// captions as page items, and the maker's logo. Printing reads the inputs it
// was given and nothing else: the Chart tab, its axis labels and its
// description box stay as they were.

#include "engine/core/projectsnapshot.h"
#include "engine/core/records.h"
#include "engine/core/units.h"
#include "ui/printing/reporttemplate.h"

#include <QString>
#include <cstdint>
#include <vector>

class Page;
class pCanvas;

// What a report run prints from: the project snapshot taken when the command
// runs, with its own copy of the project record.
struct ReportInputs {
    SystemType sys;
    bool pressurized = true;
    Units units = Units::US;
    QString curveList; // captions joined by ","
    // The pump catalogue; must outlive the report run. None counts as empty.
    const std::vector<ChartDataType>* pumpData = nullptr;
    float coeff = 0; // friction coefficient of the system curve
};

// The inputs of a run from the snapshot; throws when it has no project.
ReportInputs reportInputs(const ProjectSnapshot& project);

class ChartReport : public ReportTemplate {
public:
    ChartReport(ReportInputs inputs, QString name);
    const ReportInputs& inputs() const { return m_inputs; }

protected:
    // Chart, axis numbers, flow caption and head caption; each method
    // reports its own failure under its class's module text and returns.
    virtual void DrawChart(pCanvas& canvas);
    virtual void DrawChartAxisLabels(std::int64_t XZero, std::int64_t YZero, std::int64_t Height, std::int64_t Width,
                                     std::int64_t Xsize, std::int64_t Ysize, std::int64_t MajorXinc,
                                     std::int64_t MajorYinc);
    virtual void DrawLogo(double x, double y, double width, double height);

    // The selection report recomputes and draws the system curve and marks
    // operating points; the pump-curves page does neither.
    virtual bool showsSystemCurve() const = 0;

    Page& page() const;
    bool landscape() const;
    const std::vector<ChartDataType>& charts() const;
    QString module(const char* method) const;

private:
    ReportInputs m_inputs;
    QString m_name;
};
