#pragma once
// The base of the printed reports: Run opens a job on the run's printer and
// raises the report's events in a fixed order; the page stays in myPage, and
// is finished (header, footer, end of the job) when the report is released or
// runs again.

#include <memory>

class Page;
class QWidget;

class ReportTemplate {
public:
    ReportTemplate();
    virtual ~ReportTemplate();
    ReportTemplate(const ReportTemplate&) = delete;
    ReportTemplate& operator=(const ReportTemplate&) = delete;

    virtual void Run(bool showDialog, QWidget* parent);

protected:
    std::shared_ptr<Page> myPage;

    // Raised in this order: margins, headers, footers, columns, title, body.
    virtual void DefineMargins() {}
    virtual void DefineHeaders() {}
    virtual void DefineFooters() {}
    virtual void DrawTitle() {}
    virtual void DefineColumns() {}
    virtual void DrawBody() {}
};
