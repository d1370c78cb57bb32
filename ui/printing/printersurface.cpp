#include "ui/printing/printersurface.h"

#include "engine/core/globals.h"
#include "engine/core/savefile.h"
#include "ui/shell/printerlayout.h"

#include <QDir>
#include <QFileInfo>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// A report is a page or two; anything near this is not one of ours.
constexpr qint64 kLargestJob = 512 * ReadLimit::MB;

QString shown(const QString& path) { return u'"' + QDir::toNativeSeparators(path) + u'"'; }

// A printer of its own for one job, with every choice of the setup. Qt's PDF
// writer keeps a failed write's state for the life of its printer: every
// later job on it would write nothing.
std::shared_ptr<QPrinter> jobPrinterFor(const QPrinter& setup)
{
    auto job = std::make_shared<QPrinter>(QPrinter::PrinterResolution);
    job->setOutputFormat(setup.outputFormat());
    if (setup.outputFormat() == QPrinter::NativeFormat) {
        // The printer first: choosing one resets what it does not support.
        job->setPrinterName(setup.printerName());
        const QVariant cups = setup.printEngine()->property(kCupsOptions);
        if (cups.isValid())
            job->printEngine()->setProperty(kCupsOptions, cups);
    }
    givePageLayout(*job, setup.pageLayout());
    job->setResolution(setup.resolution());
    job->setFullPage(setup.fullPage());
    job->setPrintRange(setup.printRange());
    job->setPageRanges(setup.pageRanges());
    job->setCopyCount(setup.copyCount());
    job->setCollateCopies(setup.collateCopies());
    job->setDuplex(setup.duplex());
    job->setColorMode(setup.colorMode());
    job->setPageOrder(setup.pageOrder());
    job->setPaperSource(setup.paperSource());
    job->setDocName(setup.docName());
    job->setCreator(setup.creator());
    job->setPdfVersion(setup.pdfVersion());
    return job;
}

bool isFileJob(const QPrinter& printer) { return printer.outputFormat() == QPrinter::PdfFormat; }

// Said before any page is drawn: a file the job could never write.
QString unwritableTarget(const QString& path)
{
    QString reason = QStringLiteral("The file %1 can't be written.").arg(shown(path));
    if (path.isEmpty())
        return reason;
    const QFileInfo file(path);
    if (file.exists())
        return file.isDir() || !file.isWritable() ? reason : QString();
    const QFileInfo folder(file.absolutePath());
    return folder.isDir() && folder.isWritable() ? QString() : reason;
}

// Qt's PDF writer keeps no reason when its writes stop part-way; one more
// byte at the end of the same file meets the same refusal (a full disk, a
// file-size limit). Empty when that byte goes through.
QString whyWritesStop(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY);
    int code = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (const ssize_t n = ::write(fd, "\n", 1); n != 1)
            code = n < 0 ? errno : EIO;
        ::close(fd);
    }
    return code == 0 ? QString() : QString::fromLocal8Bit(std::strerror(code));
}

// The painter of one job: ending it ends the job, and a file job then writes
// the chosen file from its temporary one.
class JobTarget final : public PaintTarget {
public:
    JobTarget(std::shared_ptr<QPrinter> printer, std::unique_ptr<QTemporaryFile> pages, QString target)
        : PaintTarget(*printer, QColor(Qt::white), printer),
          m_printer(std::move(printer)),
          m_pages(std::move(pages)),
          m_target(std::move(target))
    {}
    ~JobTarget() override
    {
        try {
            finish();
        } catch (...) {
            // Nothing may leave a destructor; the message box reports its own failures.
        }
    }
    JobTarget(const JobTarget&) = delete;
    JobTarget& operator=(const JobTarget&) = delete;

private:
    void finish()
    {
        if (!painter().isActive())
            return;
        const bool ended = painter().end();
        const QPrinter::PrinterState state = m_printer->printerState();
        if (state == QPrinter::Aborted)
            return; // cancelled: nothing is owed
        QString failure;
        if (!ended || state == QPrinter::Error)
            failure = m_pages
                          ? QStringLiteral("The pages for %1 could not be made.").arg(shown(m_target))
                          : QStringLiteral("The printer \"%1\" did not take the job.").arg(m_printer->printerName());
        else if (m_pages)
            failure = deliver();
        if (!failure.isEmpty())
            Globals::DisplayMessage(QStringLiteral("An error occurred in section Printer-EndPrinting"), failure,
                                    QStringLiteral("OK"), {}, {}, 2, true);
    }

    // Writes the chosen file whole from the job's pages; the reason when it can't.
    QString deliver()
    {
        QByteArray pdf;
        QString error;
        if (!readWholeFile(m_pages->fileName(), kLargestJob, pdf, error))
            return error;
        // Qt's PDF writer says nothing when its writes fail; a whole file ends
        // with its end-of-file mark.
        if (!pdf.trimmed().endsWith("%%EOF")) {
            const QString reason = whyWritesStop(m_pages->fileName());
            return QStringLiteral("The pages for %1 could not be written whole to the temporary file %2%3")
                .arg(shown(m_target), shown(m_pages->fileName()),
                     reason.isEmpty() ? QStringLiteral(".") : ": " + reason);
        }
        if (!saveWholeFile(m_target, pdf, error))
            return error;
        return {};
    }

    std::shared_ptr<QPrinter> m_printer;
    std::unique_ptr<QTemporaryFile> m_pages;
    QString m_target;
};

} // namespace

std::shared_ptr<PrinterSurface> PrinterSurface::open(const QPrinter& setup, QString& failure)
{
    std::shared_ptr<QPrinter> printer = jobPrinterFor(setup);
    std::unique_ptr<QTemporaryFile> pages;
    const QString chosen = isFileJob(setup) ? setup.outputFileName() : QString();
    if (isFileJob(setup)) {
        failure = unwritableTarget(chosen);
        if (!failure.isEmpty())
            return nullptr;
        pages = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("tarvosel-print-XXXXXX.pdf")));
        if (!pages->open()) {
            failure = QStringLiteral("The pages for %1 can't be made: %2").arg(shown(chosen), pages->errorString());
            return nullptr;
        }
        pages->close();
        printer->setOutputFileName(pages->fileName());
    }
    auto job = std::make_shared<JobTarget>(printer, std::move(pages), chosen);
    if (!job->active()) {
        failure = isFileJob(setup) ? QStringLiteral("The file %1 can't be written.").arg(shown(chosen))
                                   : QStringLiteral("The printer \"%1\" can't be opened.").arg(setup.printerName());
        return nullptr;
    }
    return std::make_shared<PrinterSurface>(std::move(job), std::move(printer));
}

PrinterSurface::PrinterSurface(std::shared_ptr<PaintTarget> paintTarget, std::shared_ptr<QPrinter> printer)
    : PainterSurface(std::move(paintTarget)), m_printer(std::move(printer))
{
    target().discarding = m_sheet < firstPage();
}

std::int64_t PrinterSurface::firstPage() const { return std::max(1, m_printer->fromPage()); }

std::int64_t PrinterSurface::lastPage() const { return std::max(0, m_printer->toPage()); }

void PrinterSurface::advance()
{
    ++m_sheet;
    target().discarding = m_sheet < firstPage();
}

void PrinterSurface::nextPage()
{
    if (!target().active())
        return;
    // A page before the range was never put on paper: the next one reuses the sheet.
    if (!target().discarding)
        m_printer->newPage();
    advance();
}

void PrinterSurface::skipPage()
{
    if (target().active())
        advance();
}
