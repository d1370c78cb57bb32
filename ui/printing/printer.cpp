#include "ui/printing/printer.h"

#include "draw/page/page.h"
#include "draw/page/pagegeometry.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "engine/core/globals.h"
#include "engine/core/numbers.h"
#include "ui/printing/printersurface.h"
#include "ui/shell/printerlayout.h"
#include "ui/shell/windowservices.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QUrl>

using ErrorReportingProperties::guarded;

namespace {

constexpr int kDotsPerInch = 72;

QString encode(const QString& value) { return QString::fromLatin1(QUrl::toPercentEncoding(value)); }
QString decode(const QString& value) { return QUrl::fromPercentEncoding(value.toLatin1()); }

// The layout on Qt's own paper of its size: a queue names its papers its own
// way ("US Legal"), and Qt's page-setup dialog finds a paper by Qt's name
// alone (it showed another, the first of its list, for one it did not know).
QPageLayout onQtPaper(const QPageLayout& layout)
{
    if (!layout.isValid())
        return layout;
    const QPageSize::PageSizeId id = layout.pageSize().id();
    QPageLayout out(id == QPageSize::Custom ? layout.pageSize() : QPageSize(id), layout.orientation(), layout.margins(),
                    layout.units());
    out.setMode(layout.mode());
    return out;
}

} // namespace

namespace PrinterSetupExtensions {

std::int64_t TopMargin(const QPrinter& setup)
{
    const double pageTop = setup.paperRect(QPrinter::DevicePixel).top() - setup.pageRect(QPrinter::DevicePixel).top();
    return PageGeometry::offsetFromPageEdge(pageTop);
}

std::int64_t LeftMargin(const QPrinter& setup)
{
    const double pageLeft =
        setup.paperRect(QPrinter::DevicePixel).left() - setup.pageRect(QPrinter::DevicePixel).left();
    return PageGeometry::offsetFromPageEdge(pageLeft);
}

} // namespace PrinterSetupExtensions

Printer::Printer(const QString& setupText)
{
    guarded(QStringLiteral(" Printer-Constructor"), [&](std::int64_t&) {
        mPrinterSetup = std::make_shared<QPrinter>(QPrinter::PrinterResolution);
        pinResolution();
        mPageSetup = onQtPaper(mPrinterSetup->pageLayout());
        if (!setupText.isEmpty())
            setSetupString(setupText);
    });
}

Printer::~Printer() = default;

void Printer::pinResolution()
{
    // A dot is a point, whatever a dialog or the printer chose.
    checkedRef(mPrinterSetup.get(), "printer setup").setResolution(kDotsPerInch);
}

void Printer::restorePageSetup()
{
    givePageLayout(checkedRef(mPrinterSetup.get(), "printer setup"), mPageSetup);
    pinResolution();
}

void Printer::PageSetup(QWidget* parent)
{
    checkedRef(mPrinterSetup.get(), "printer setup");
    // The dialog edits the run's page setup on a printer of no queue. On a
    // queue, Qt's page-setup dialog shows the queue's default paper without
    // margins, whatever the printer holds, and the queue then refuses the
    // layout it is given (its margins reach into the edge the queue can't
    // print on): the paper chosen was lost and the orientation alone kept.
    QPrinter sheet(QPrinter::PrinterResolution);
    sheet.setOutputFormat(QPrinter::PdfFormat);
    sheet.setResolution(kDotsPerInch);
    givePageLayout(sheet, mPageSetup);
    WindowServices::instance().pageSetupDialog(sheet, parent);
    mPageSetup = onQtPaper(sheet.pageLayout());
    restorePageSetup();
}

std::shared_ptr<Page> Printer::open(const QString& section)
{
    pinResolution();
    QString failure;
    std::shared_ptr<PrinterSurface> surface =
        PrinterSurface::open(checkedRef(mPrinterSetup.get(), "printer setup"), failure);
    if (!surface) {
        Globals::DisplayMessage(QStringLiteral("An error occurred in section %1").arg(section), failure,
                                QStringLiteral("OK"), QString(), QString(), 2, true);
        return nullptr;
    }
    mJob = surface->jobPrinter();
    const QRectF paper = surface->jobPrinter()->paperRect(QPrinter::DevicePixel);
    auto page = std::make_shared<Page>(surface, PageGeometry::dots(paper.height()), PageGeometry::dots(paper.width()),
                                       shared_from_this());
    mFinished = false;
    return page;
}

std::shared_ptr<Page> Printer::StartPrinting()
{
    return guarded(QStringLiteral(" Printer-StartPrinting"), std::shared_ptr<Page>(), [&](std::int64_t&) {
        restorePageSetup();
        return open(QStringLiteral("Printer-StartPrinting"));
    });
}

std::shared_ptr<Page> Printer::StartPrintingWithDialog(QWidget* parent)
{
    return guarded(QStringLiteral(" Printer-StartPrintingWithDialog"), std::shared_ptr<Page>(), [&](std::int64_t&) {
        // The job prints on Page Setup's paper, orientation and margins: the
        // print dialog's Properties open on the queue's default paper, and a
        // paper chosen there is not used (the dialog gives the setup back).
        restorePageSetup();
        QPrinter& s = checkedRef(mPrinterSetup.get(), "printer setup");
        const bool accepted = WindowServices::instance().printDialog(s, parent);
        pinResolution();
        if (!accepted) {
            restorePageSetup();
            return std::shared_ptr<Page>();
        }
        return open(QStringLiteral("Printer-StartPrintingWithDialog"));
    });
}

void Printer::EndPrinting() { mFinished = true; }

bool Printer::isPrinting()
{
    const std::shared_ptr<QPrinter> job = mJob.lock();
    if (job && job->printerState() == QPrinter::Aborted)
        EndPrinting();
    return !mFinished;
}

std::int64_t Printer::HorizontalResolution() const
{
    return checkedRef(mPrinterSetup.get(), "printer setup").resolution();
}

std::int64_t Printer::VerticalResolution() const
{
    return checkedRef(mPrinterSetup.get(), "printer setup").resolution();
}

std::int64_t Printer::LeftOffset() const
{
    return PrinterSetupExtensions::LeftMargin(checkedRef(mPrinterSetup.get(), "printer setup"));
}

std::int64_t Printer::TopOffset() const
{
    return PrinterSetupExtensions::TopMargin(checkedRef(mPrinterSetup.get(), "printer setup"));
}

bool Printer::Landscape() const
{
    return checkedRef(mPrinterSetup.get(), "printer setup").pageLayout().orientation() == QPageLayout::Landscape;
}

void Printer::setLandscape(bool landscape)
{
    mPageSetup.setOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    restorePageSetup();
}

QString Printer::SetupString() const
{
    const QPrinter& s = checkedRef(mPrinterSetup.get(), "printer setup");
    const QPageLayout layout = s.pageLayout();
    const QMarginsF m = layout.margins(QPageLayout::Point);
    return QStringLiteral("Paper=%1;Orientation=%2;Margins=%3,%4,%5,%6;Printer=%7")
        .arg(encode(layout.pageSize().key()),
             layout.orientation() == QPageLayout::Landscape ? QStringLiteral("Landscape") : QStringLiteral("Portrait"),
             Num::text(m.left()), Num::text(m.top()), Num::text(m.right()), Num::text(m.bottom()),
             encode(s.printerName()));
}

void Printer::setSetupString(const QString& setupText)
{
    QPrinter& s = checkedRef(mPrinterSetup.get(), "printer setup");
    QPageLayout layout = mPageSetup;
    for (const QString& field : setupText.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const qsizetype eq = field.indexOf(QLatin1Char('='));
        if (eq < 0)
            continue;
        const QString key = field.left(eq).trimmed();
        const QString value = decode(field.mid(eq + 1));
        if (key == QLatin1String("Printer")) {
            if (!value.isEmpty())
                s.setPrinterName(value);
        } else if (key == QLatin1String("Paper")) {
            for (int id = 0; id <= QPageSize::LastPageSize; ++id) {
                const auto pageId = static_cast<QPageSize::PageSizeId>(id);
                if (QPageSize::key(pageId) == value) {
                    layout.setPageSize(QPageSize(pageId));
                    break;
                }
            }
        } else if (key == QLatin1String("Orientation")) {
            layout.setOrientation(value == QLatin1String("Landscape") ? QPageLayout::Landscape : QPageLayout::Portrait);
        } else if (key == QLatin1String("Margins")) {
            const QStringList parts = value.split(QLatin1Char(','));
            QPageLayout inPoints = layout;
            inPoints.setUnits(QPageLayout::Point);
            if (parts.size() == 4 && inPoints.setMargins(QMarginsF(Num::parse(parts[0]), Num::parse(parts[1]),
                                                                   Num::parse(parts[2]), Num::parse(parts[3]))))
                layout = inPoints;
        }
    }
    mPageSetup = layout;
    restorePageSetup();
}
