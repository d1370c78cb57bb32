#pragma once
// What both printed reports share: the project they print from, the chart
// drawn into a page canvas with the chart painter, its axis numbers and
// captions as page items, and the maker's logo. Printing reads the project
// snapshot it was given and nothing else: the Chart tab, its axis labels and
// its description box stay as they were.

#include "engine/core/projectsnapshot.h"
#include "engine/core/records.h"
#include "engine/core/units.h"
#include "ui/printing/reporttemplate.h"

#include <QString>
#include <cstdint>
#include <vector>

class Page;
class pCanvas;

class ChartReport : public ReportTemplate {
public:
    // Prints from the snapshot taken when the command ran, with its own copy
    // of the project record; throws when the snapshot has no project. The
    // pump catalogue must outlive the report run.
    ChartReport(const ProjectSnapshot& project, QString name);
    const ProjectSnapshot& project() const { return m_project; }
    const SystemType& sys() const { return m_sys; }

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
    SystemType m_sys;
    ProjectSnapshot m_project; // its record is m_sys
    QString m_name;
};
