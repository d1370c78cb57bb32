#pragma once
// The pump-curves page: a title naming the chosen curves, their chart
// without system curve or operating points, and the logo.

#include "ui/reports/chartreport.h"

class CurvePrint : public ChartReport {
public:
    explicit CurvePrint(const ProjectSnapshot& project);

protected:
    void DefineMargins() override;
    void DrawBody() override;
    virtual void DrawTitles(double x, double y);
    bool showsSystemCurve() const override { return false; }
};
