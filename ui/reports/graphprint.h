#pragma once
// The pump-selection report: titles, the five value tables stacked by the
// depth each used, the chart with the system curve and operating points, the
// pump descriptions, the legend and the logo, on one page in the printer's
// orientation.

#include "engine/reports/resulttables.h"
#include "ui/reports/chartreport.h"

class GraphPrint : public ChartReport {
public:
    explicit GraphPrint(const ProjectSnapshot& project);

protected:
    void DefineMargins() override;
    void DrawBody() override;

    // Each table at (x, y) in inches with the heights and widths of its three
    // columns; returns the depth it used in inches, 0 after a failure.
    virtual double DrawParameters(double x, double y, double height, double labelWidth, double valueWidth,
                                  double unitWidth);
    virtual double DrawCalculations(double x, double y, double height, double labelWidth, double valueWidth,
                                    double unitWidth);
    virtual double DrawFriction(double x, double y, double height, double labelWidth, double valueWidth,
                                double unitWidth);
    virtual double DrawVolume(double x, double y, double height, double labelWidth, double valueWidth,
                              double unitWidth);
    virtual double DrawPumpSize(double x, double y, double height, double labelWidth, double valueWidth,
                                double unitWidth);
    virtual void DrawPumpData(double x, double y, double width, double height);
    virtual void DrawLegend(double x, double y, double width, double height);
    virtual void DrawTitles(double x, double y);
    bool showsSystemCurve() const override { return true; }

private:
    double drawTable(Reports::ResultTableKind kind, double x, double y, double height, double labelWidth,
                     double valueWidth, double unitWidth);
};
