// The printer and the report run on a real QPrinter writing PDF files, read
// back with poppler's tools: dialogs, page turning, page ranges, failures,
// and a sample page rendered and looked at pixel by pixel.
#include "ui/printing/printer.h"

#include "draw/page/page.h"
#include "draw/page/pcanvas.h"
#include "draw/page/pcolumn.h"
#include "draw/page/pgroupboxclip.h"
#include "draw/page/ptext.h"
#include "engine/core/errorreporting.h"
#include "engine/core/errors.h"
#include "support/runtool.h"
#include "support/scriptedservices.h"
#include "support/scriptedwindowservices.h"
#include "ui/printing/reporttemplate.h"
#include "ui/shell/windowstate.h"

#include <QApplication>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace ErrorReportingProperties;

namespace {

// Reads the page count from pdfinfo's "Pages:" line. It returns −1 when no such line is printed,
// which 1128 relies on for a file that is not yet complete.
int pdfPages(const QString& path)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(runTool(QStringLiteral("pdfinfo"), {path}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

QString pdfText(const QString& path, int page)
{
    // Extracts a single page (first and last page both set to page), keeping the layout, and
    // writes the text to standard output.
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-f"), QString::number(page), QStringLiteral("-l"), QString::number(page),
                    QStringLiteral("-layout"), path, QStringLiteral("-")});
}

// Word boxes in points from the paper's top-left corner.
QMultiHash<QString, QRectF> pdfWords(const QString& path)
{
    // Duplicate words stay as separate entries, which lets later checks tell a word that appears
    // once from one that repeats.
    QMultiHash<QString, QRectF> words;
    const QString html = runTool(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        words.insert(m.captured(5), QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                           QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())));
    }
    return words;
}

// A report that notes which of its events ran, in order.
class EventReport : public ReportTemplate {
public:
    // Each override appends its own name, so the list shows which handlers Run called and in what
    // order.
    QStringList events;
    Page* page() const { return myPage.get(); }

protected:
    void DefineMargins() override { events << QStringLiteral("DefineMargins"); }
    void DefineHeaders() override { events << QStringLiteral("DefineHeaders"); }
    void DefineFooters() override { events << QStringLiteral("DefineFooters"); }
    void DrawTitle() override { events << QStringLiteral("DrawTitle"); }
    void DefineColumns() override { events << QStringLiteral("DefineColumns"); }
    void DrawBody() override { events << QStringLiteral("DrawBody"); }
};

// Overrides nothing, so Run uses only the base class's handlers.
class NoHandlers : public ReportTemplate {};

// Lines flowed down the body under a numbered footer.
class FlowReport : public ReportTemplate {
public:
    // 150 lines is enough for at least three pages, as 1049 requires. Set a different count before
    // calling Run.
    int lines = 150;

protected:
    void DefineFooters() override
    {
        myPage->Footer.TextCenter = QStringLiteral("Page *PageNumber*");
        myPage->Footer.FontName = QStringLiteral("Arial");
        myPage->Footer.FontSize = 10;
    }
    void DrawBody() override
    {
        myPage->setFontName(QStringLiteral("Arial"));
        myPage->setFontSize(11);
        // Each line is drawn and then advanced by one line, leaving the page to turn on its own
        // when the body fills.
        for (int i = 0; i < lines; ++i) {
            myPage->DrawLeft(QStringLiteral("Line%1").arg(i));
            myPage->NextLine(1);
        }
    }
};

class FailingReport : public ReportTemplate {
protected:
    void DrawBody() override
    {
        myPage->DrawLeft(QStringLiteral("BeforeTheFailure"));
        // Throws after drawing, so whatever was drawn before the exception is what the finished
        // page must still show.
        throw KeyNotFoundException(QStringLiteral("no such key"));
    }
};

// Columns, texts in three alignments, a canvas with shapes, a group box and
// a footer: everything the library offers on one page.
class SampleReport : public ReportTemplate {
protected:
    void DefineMargins() override
    {
        myPage->LeftMargin = myPage->RightMargin = myPage->TopMargin = myPage->BottomMargin = 0.5;
    }
    void DefineFooters() override
    {
        myPage->Footer.TextLeft = QStringLiteral("Tarvosel");
        myPage->Footer.TextCenter = QStringLiteral("Page *PageNumber*");
        myPage->Footer.TextRight = QStringLiteral("Sample");
        myPage->Footer.FontName = QStringLiteral("Arial");
        myPage->Footer.FontSize = 9;
    }
    void DrawBody() override
    {
        auto t = myPage->AddText(QStringLiteral("Pump Selection Report"), 4.25, 1.0);
        t->TextFont = QStringLiteral("Arial");
        t->TextSize = 18;
        t->TextBold = true;
        // Centred at 4.25 inches, 306 dots, which is the middle of the 612-dot paper width. The
        // same text object is then reused for three more strings on one baseline at 1.4 inches.
        t->TextAlign = 1;
        t->Draw();
        t->TextSize = 11;
        t->TextBold = false;
        t->Text = QStringLiteral("LeftAligned");
        t->TextAlign = 0;
        t->setXinches(0.75);
        t->setYInches(1.4);
        t->Draw();
        t->Text = QStringLiteral("CentredText");
        t->TextAlign = 1;
        t->setXinches(4.25);
        t->Draw();
        t->Text = QStringLiteral("RightAligned");
        t->TextAlign = 2;
        t->setXinches(7.75);
        t->Draw();

        const QStringList labels{QStringLiteral("Flow"), QStringLiteral("Head"), QStringLiteral("Velocity")};
        const QStringList values{QStringLiteral("12.5"), QStringLiteral("45.2"), QStringLiteral("2.1")};
        const QStringList units{QStringLiteral("gpm"), QStringLiteral("ft"), QStringLiteral("ft/s")};
        const QList<QStringList> cells{labels, values, units};
        const QStringList titles{QStringLiteral("Design"), QStringLiteral(" "), QStringLiteral(" ")};
        for (int i = 0; i < 3; ++i) {
            // Three 1.5 inch columns are placed side by side from 0.75 inches. The blank titles
            // still count as titles, so all three bodies start at the same depth under the same
            // rule.
            auto c = myPage->AddColumn(titles[i], 0.75 + 1.5 * i, 1.7, 1.5, 1.0, 0.05);
            c->TextFont = QStringLiteral("Arial");
            c->TextSize = 11;
            c->TextBold = true;
            c->TitleLineSize = 2;
            c->DrawTitle();
            c->TextSize = 10;
            c->TextBold = false;
            // The middle column is right-aligned, so its values share a right edge, as checked at
            // 1164.
            c->TextAlign = i == 1 ? 2 : 0;
            for (const QString& cell : cells[i]) {
                c->DrawText(cell);
                c->NextLine(1);
            }
        }

        auto canvas = myPage->AddCanvas(0.75, 3.0, 4.0, 3.0);
        auto& g = *canvas->g;
        // The canvas graphics work in picture pixels. Coordinates here are given in dots and
        // multiplied by Scale, while fills and frames use the graphics' own full width and height.
        const double s = static_cast<double>(canvas->Scale);
        g.setColor(QColor(0xDD, 0xEE, 0xFF));
        g.fillRect(0, 0, g.width(), g.height());
        canvas->setPensize(2);
        g.setColor(Qt::black);
        g.drawRect(0, 0, g.width(), g.height());
        g.setColor(QColor(0xCC, 0x22, 0x22));
        g.fillOval(40 * s, 40 * s, 100 * s, 70 * s);
        g.setColor(QColor(0x22, 0x88, 0x22));
        g.fillPolygon(QPolygonF({{170 * s, 170 * s}, {270 * s, 170 * s}, {220 * s, 90 * s}}));
        g.setColor(QColor(0x22, 0x22, 0xCC));
        g.drawLine(20 * s, 200 * s, 270 * s, 20 * s);
        g.setTextFont(QStringLiteral("Arial"));
        g.setTextSize(12 * s);
        g.setColor(Qt::black);
        g.drawString(QStringLiteral("CanvasLabel"), 150 * s, 60 * s);
        canvas->Draw();

        auto box = myPage->AddBox(QStringLiteral("Notes"), 5.0, 3.0, 2.0, 2.75, 0.1);
        box->TextFont = QStringLiteral("Arial");
        box->TextSize = 10;
        box->Draw();
        // Clip can return null, as tst_pageitems shows for a box without a page context, so the
        // drawing is guarded.
        if (auto inside = box->Clip()) {
            inside->setTextFont(QStringLiteral("Arial"));
            inside->setTextSize(10);
            // The string runs past the box's right edge, so its last word must be cut off by the
            // clip; 1166 checks that it never appears.
            inside->drawString(QStringLiteral("InsideTheBox and a long tail that the box cuts off at its edge"), 0, 12);
        }
    }
};

} // namespace

class TestPrinter : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void offsetsAndResolutionFollowTheSetup_data();
    void offsetsAndResolutionFollowTheSetup();
    void setupStringCarriesPaperOrientationAndMargins();
    void pageSetupHoldsAfterAJobThatChoseOtherwise();
    void cancelledDialogRaisesNothingWritesNothingReportsNothing();
    void eventsRunInTheirOrderAndTheJobEnds();
    void reportWithNoHandlersPrintsOneEmptyPage();
    void flowedLinesTurnPagesUnderANumberedFooter();
    void chosenRangePrintsOnlyItsPages();
    void jobThatCannotOpenIsShownNotRaised();
    void failingHandlerIsReportedAndThePageStillFinished();
    void runningAgainFinishesTheFirstPage();
    void samplePageRendersWhereItWasPlaced();

private:
    QString pdf(const QString& name) const { return m_dir->filePath(name); }
    // Defaults 0 to 0 mean no page range was chosen.
    void printTo(const QString& path, int from = 0, int to = 0);

    // Each member is replaced in init, so every test gets a fresh temporary directory and fresh
    // scripted services.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedServices> m_services;
    std::unique_ptr<ScriptedWindowServices> m_windows;
};

// Window state is reset before the scripted services are made, so each test starts without the
// printer left by an earlier one.
void TestPrinter::init()
{
    Globals::resetWindowStateForTests();
    ResetForTests();
    m_dir = std::make_unique<QTemporaryDir>();
    m_services = std::make_unique<ScriptedServices>();
    m_windows = std::make_unique<ScriptedWindowServices>();
}

void TestPrinter::cleanup()
{
    // m_dir is not released here. The files stay until the next init replaces it, and
    // QTemporaryDir then removes the old directory.
    Globals::resetWindowStateForTests();
    m_windows.reset();
    m_services.reset();
}

void TestPrinter::printTo(const QString& path, int from, int to)
{
    // Queues one accepted print dialog. The callback then plays the user's choices: PDF output to
    // path, Letter paper, the page range, and 600 dpi.
    m_windows->printAnswers << true;
    m_windows->onPrintDialog = [path, from, to](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
        p.setPageSize(QPageSize(QPageSize::Letter));
        p.setFromTo(from, to);
        p.setResolution(600); // the printer's own choice; the program pins 72 again
    };
}

void TestPrinter::offsetsAndResolutionFollowTheSetup_data()
{
    QTest::addColumn<double>("left");
    QTest::addColumn<double>("top");
    QTest::newRow("offsets 18 and 24") << 18.0 << 24.0;
    QTest::newRow("no margins") << 0.0 << 0.0;
}

// The page setup dialog is cancelled, yet the margins it set still become the offsets, while the
// 300 dpi it chose does not replace 72.
void TestPrinter::offsetsAndResolutionFollowTheSetup()
{
    QFETCH(double, left);
    QFETCH(double, top);
    auto printer = std::make_shared<Printer>(QString());
    QCOMPARE(printer->HorizontalResolution(), qint64(72));
    m_windows->pageSetupAnswers << false;
    m_windows->onPageSetupDialog = [&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setPageSize(QPageSize(QPageSize::Letter));
        p.setPageMargins(QMarginsF(left, top, 10, 10), QPageLayout::Point);
        p.setResolution(300);
    };
    printer->PageSetup(nullptr); // cancelled: what it left holds all the same
    QCOMPARE(printer->HorizontalResolution(), qint64(72));
    QCOMPARE(printer->VerticalResolution(), qint64(72));
    QCOMPARE(printer->LeftOffset(), qint64(left));
    QCOMPARE(printer->TopOffset(), qint64(top));

    const QString path = pdf(QStringLiteral("offsets.pdf"));
    printTo(path);
    auto page = printer->StartPrintingWithDialog(nullptr);
    QVERIFY(page);
    QVERIFY(printer->isPrinting());
    // Letter: 612 x 792 dots at 72 dpi; margins of 1 inch from the paper's edges.
    QCOMPARE(page->PrintAreaLeft(), qint64(72 - left));
    QCOMPARE(page->PrintAreaTop(), qint64(72 - top));
    QCOMPARE(page->PrintAreaWidth(), qint64(612 - 144));
    QCOMPARE(page->PrintAreaHeight(), qint64(792 - 144));
    printer->EndPrinting();
    QVERIFY(!printer->isPrinting());
    // EndPrinting runs and the page is released before pdfinfo reads the file.
    page.reset();
    QCOMPARE(pdfPages(path), 1);
}

void TestPrinter::setupStringCarriesPaperOrientationAndMargins()
{
    // The setup string is expected to round-trip paper, orientation and margins through a second
    // Printer, which writes the same string back. The resolution stays 72 whatever was stored.
    Printer first{QString()};
    first.setup().setPageSize(QPageSize(QPageSize::A4));
    first.setLandscape(true);
    first.setup().setPageMargins(QMarginsF(10, 20, 30, 40), QPageLayout::Point);
    const QString text = first.SetupString();
    QVERIFY2(text.contains(QLatin1String("Paper=A4")), qPrintable(text));

    Printer second(text);
    QVERIFY(second.Landscape());
    QCOMPARE(second.setup().pageLayout().pageSize().id(), QPageSize::A4);
    QCOMPARE(second.setup().pageLayout().margins(QPageLayout::Point), QMarginsF(10, 20, 30, 40));
    QCOMPARE(second.HorizontalResolution(), qint64(72));
    QCOMPARE(second.SetupString(), text);

    Printer defaults{QString()};
    QVERIFY(!defaults.Landscape());
    // An unreadable string yields the same setup as an empty one.
    Printer garbage(QStringLiteral("Paper=NoSuchPaper;Margins=1,2;=;Orientation"));
    QCOMPARE(garbage.SetupString(), defaults.SetupString());
}

// The page setup is the run's: a paper and orientation a print dialog chose
// stand for its job alone, and Page Setup shows its own when it reopens.
void TestPrinter::pageSetupHoldsAfterAJobThatChoseOtherwise()
{
    // The accepted page setup is Legal landscape with margins 30, 40, 50 and 60 points.
    auto printer = std::make_shared<Printer>(QString());
    m_windows->pageSetupAnswers << true;
    m_windows->onPageSetupDialog = [](QPrinter& p) {
        p.setPageSize(QPageSize(QPageSize::Legal));
        p.setPageOrientation(QPageLayout::Landscape);
        p.setPageMargins(QMarginsF(30, 40, 50, 60), QPageLayout::Point);
    };
    printer->PageSetup(nullptr);

    const QString letter = pdf(QStringLiteral("letter.pdf"));
    printTo(letter); // the dialog chooses Letter, portrait by default
    // Wraps the callback from printTo so this job also forces portrait on top of its Letter
    // choice.
    m_windows->onPrintDialog = [chosen = m_windows->onPrintDialog](QPrinter& p) {
        chosen(p);
        p.setPageOrientation(QPageLayout::Portrait);
    };
    QVERIFY(printer->StartPrintingWithDialog(nullptr));
    QVERIFY(!printer->Landscape()); // what the report reads while it draws
    printer->EndPrinting();

    const QString legal = pdf(QStringLiteral("legal.pdf"));
    m_windows->printAnswers << true;
    // This dialog sets only the output. The paper, orientation and margins therefore come from the
    // page setup: Legal landscape, with offsets 30 and 40.
    m_windows->onPrintDialog = [legal](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(legal);
    };
    QVERIFY(printer->StartPrintingWithDialog(nullptr));
    QVERIFY(printer->Landscape());
    QCOMPARE(printer->LeftOffset(), qint64(30));
    QCOMPARE(printer->TopOffset(), qint64(40));
    printer->EndPrinting();

    QPageLayout shown;
    // Cancelled, so the dialog only reports the layout it was shown, which must still be the page
    // setup's own.
    m_windows->pageSetupAnswers << false;
    m_windows->onPageSetupDialog = [&shown](QPrinter& p) { shown = p.pageLayout(); };
    printer->PageSetup(nullptr);
    QCOMPARE(shown.pageSize().id(), QPageSize::Legal);
    QCOMPARE(shown.orientation(), QPageLayout::Landscape);
    QCOMPARE(shown.margins(QPageLayout::Point), QMarginsF(30, 40, 50, 60));

    // Letter portrait is 612 by 792 points, and Legal landscape is 1008 by 612.
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {letter}).contains(QLatin1String("612 x 792 pts")));
    QVERIFY(runTool(QStringLiteral("pdfinfo"), {legal}).contains(QLatin1String("1008 x 612 pts")));
}

void TestPrinter::cancelledDialogRaisesNothingWritesNothingReportsNothing()
{
    const QString path = pdf(QStringLiteral("cancelled.pdf"));
    // Refuses the print dialog. Run must then call no handler and make no page, leave the printer
    // idle, and write no file.
    m_windows->printAnswers << false;
    m_windows->onPrintDialog = [path](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(path);
    };
    {
        EventReport report;
        report.Run(true, nullptr);
        QCOMPARE(report.events, QStringList());
        QVERIFY(!report.page());
        QVERIFY(Globals::myPrinter);
        QVERIFY(!Globals::myPrinter->isPrinting());
    }
    QCOMPARE(m_windows->printCalls, 1);
    QVERIFY(!QFileInfo::exists(path));
}

void TestPrinter::eventsRunInTheirOrderAndTheJobEnds()
{
    printTo(pdf(QStringLiteral("events.pdf")));
    EventReport report;
    report.Run(true, nullptr);
    // DefineColumns runs before DrawTitle, which is not the order in which the handlers are
    // declared.
    QCOMPARE(report.events, (QStringList{"DefineMargins", "DefineHeaders", "DefineFooters", "DefineColumns",
                                         "DrawTitle", "DrawBody"}));
    QVERIFY(report.page());
    QVERIFY(report.page()->hasGraphics()); // finished on release
    QVERIFY(!Globals::myPrinter->isPrinting());
}

void TestPrinter::reportWithNoHandlersPrintsOneEmptyPage()
{
    const QString path = pdf(QStringLiteral("empty.pdf"));
    // Even with no handlers, the job produces one page and that page carries no text.
    printTo(path);
    {
        NoHandlers report;
        report.Run(true, nullptr);
    }
    QCOMPARE(pdfPages(path), 1);
    QCOMPARE(pdfText(path, 1).trimmed(), QString());
}

void TestPrinter::flowedLinesTurnPagesUnderANumberedFooter()
{
    const QString path = pdf(QStringLiteral("flowed.pdf"));
    printTo(path); // no range chosen: Qt gives 0 to 0
    {
        FlowReport report;
        report.Run(true, nullptr);
    }
    const int pages = pdfPages(path);
    // Each page must carry exactly one "Page N" matching its own number. \b keeps Line1 from
    // matching inside Line10, so every one of the 150 lines is found once somewhere.
    QVERIFY2(pages >= 3, qPrintable(QString::number(pages)));
    QString all;
    for (int p = 1; p <= pages; ++p) {
        const QString text = pdfText(path, p);
        all += text;
        const auto numbers = QRegularExpression(QStringLiteral("Page (\\d+)")).globalMatch(text);
        QStringList found;
        for (auto it = numbers; it.hasNext();)
            found << it.next().captured(1);
        QCOMPARE(found, QStringList{QString::number(p)});
    }
    for (int i = 0; i < 150; ++i)
        QVERIFY2(all.contains(QRegularExpression(QStringLiteral("\\bLine%1\\b").arg(i))),
                 qPrintable(QString::number(i)));
}

void TestPrinter::chosenRangePrintsOnlyItsPages()
{
    const QString path = pdf(QStringLiteral("range.pdf"));
    // With 300 lines the report runs past page 3, but only pages 2 and 3 reach the file.
    printTo(path, 2, 3);
    {
        FlowReport report;
        report.lines = 300; // more than three pages
        report.Run(true, nullptr);
    }
    QCOMPARE(pdfPages(path), 2);
    const QString first = pdfText(path, 1);
    const QString second = pdfText(path, 2);
    QVERIFY2(first.contains(QLatin1String("Page 2")), qPrintable(first));
    QVERIFY(!first.contains(QRegularExpression(QStringLiteral("\\bLine0\\b"))));
    QVERIFY(second.contains(QLatin1String("Page 3")));
    QVERIFY(!second.contains(QLatin1String("Line299"))); // the job ended after page 3
}

void TestPrinter::jobThatCannotOpenIsShownNotRaised()
{
    // Scripted answer for the message box raised when the job cannot open.
    m_services->messageAnswers = {1};
    // The folder does not exist, so the PDF cannot be opened. The failure must appear as a message
    // box naming the section and the file, with only an OK button and icon 2, and no handler runs.
    const QString path = m_dir->filePath(QStringLiteral("no/such/folder/out.pdf"));
    printTo(path);
    {
        EventReport report;
        report.Run(true, nullptr);
        QCOMPARE(report.events, QStringList());
    }
    QCOMPARE(m_services->messages.size(), 1);
    const MessageBoxRequest& box = m_services->messages.first();
    QCOMPARE(box.message, QStringLiteral("An error occurred in section Printer-StartPrintingWithDialog"));
    QVERIFY2(box.explanation.contains(QLatin1String("out.pdf")), qPrintable(box.explanation));
    QCOMPARE(box.actionCaption, QStringLiteral("OK"));
    QCOMPARE(box.cancelCaption, QString());
    QCOMPARE(box.icon, 2);
    QVERIFY(!Globals::myPrinter->isPrinting());
}

void TestPrinter::failingHandlerIsReportedAndThePageStillFinished()
{
    // One error report is expected, from ReportTemplate-Run at spot 2. The printer is left
    // printing, yet once the report is destroyed the file holds one finished page with the text
    // drawn before the throw.
    m_services->expectedErrorReports = 1;
    const QString path = pdf(QStringLiteral("failing.pdf"));
    printTo(path);
    {
        FailingReport report;
        report.Run(true, nullptr);
        QCOMPARE(ErrorReport_Module, QStringLiteral("ReportTemplate-Run"));
        QCOMPARE(ErrorReport_Spot, qint64(2));
        QVERIFY(Globals::myPrinter->isPrinting()); // EndPrinting was skipped
    }
    QCOMPARE(m_services->errorReports.size(), 1);
    QCOMPARE(pdfPages(path), 1);
    QVERIFY(pdfText(path, 1).contains(QLatin1String("BeforeTheFailure")));
}

void TestPrinter::runningAgainFinishesTheFirstPage()
{
    const QString first = pdf(QStringLiteral("first.pdf"));
    const QString second = pdf(QStringLiteral("second.pdf"));
    FlowReport report;
    report.lines = 3;
    printTo(first);
    report.Run(true, nullptr);
    // After the first Run the file is not yet complete, so pdfinfo prints no page count. Starting
    // a second job completes it as one page with its footer.
    QCOMPARE(pdfPages(first), -1); // still open
    printTo(second);
    report.Run(true, nullptr);
    QCOMPARE(pdfPages(first), 1);
    QVERIFY(pdfText(first, 1).contains(QLatin1String("Page 1")));
}

void TestPrinter::samplePageRendersWhereItWasPlaced()
{
    const QString path = pdf(QStringLiteral("sample.pdf"));
    printTo(path);
    {
        SampleReport report;
        report.Run(true, nullptr);
    }
    QCOMPARE(pdfPages(path), 1);
    // The printer's offsets are read to turn page positions into paper positions; the PDF word
    // boxes are measured from the paper's corner.
    const qint64 ox = Globals::myPrinter->LeftOffset();
    const qint64 oy = Globals::myPrinter->TopOffset();

    // Texts where placed: x and baseline from the graphics origin, plus the offsets.
    const auto words = pdfWords(path);
    // Returns a null rectangle unless the word occurs exactly once, so a missing word and a
    // repeated word both fail the isNull checks below.
    auto box = [&](const QString& word) {
        const auto all = words.values(word);
        return all.size() == 1 ? all.first() : QRectF();
    };
    // 0.75 inch = 54, 7.75 inch = 558 and 4.25 inch = 306 dots. Each word's box must lie within
    // 1.5 points of its spot, shifted by the offsets.
    QVERIFY2(qAbs(box("LeftAligned").left() - (54 + ox)) <= 1.5,
             qPrintable(QString::number(box("LeftAligned").left())));
    QVERIFY(qAbs(box("RightAligned").right() - (558 + ox)) <= 1.5);
    QVERIFY(qAbs(box("CentredText").center().x() - (306 + ox)) <= 1.5);
    // For a centred title, the left edge of its first word plus the right edge of its last word
    // equals twice the centre.
    QVERIFY(qAbs(box("Pump").left() + box("Report").right() - 2 * (306 + ox)) <= 3); // title centred
    for (const char* word : {"LeftAligned", "CentredText", "RightAligned"})
        QVERIFY2(box(word).bottom() > 100.8 + oy - 3 && box(word).top() < 100.8 + oy, word);
    for (const char* word : {"Design", "Flow", "Head", "Velocity", "12.5", "45.2", "2.1", "gpm", "ft", "ft/s", "Notes",
                             "InsideTheBox", "Tarvosel", "Page", "1"})
        QVERIFY2(!box(word).isNull(), word);
    // Right-aligned values end at the same edge.
    QVERIFY(qAbs(box("12.5").right() - box("45.2").right()) <= 1);
    // The box cuts its content at its right edge (5 + 2.75 inches).
    QVERIFY(words.values(QStringLiteral("edge")).isEmpty());
    // The footer sits on the print area's last lines.
    QVERIFY2(box("Tarvosel").bottom() <= 792 - 36 + 1 && box("Tarvosel").bottom() > 792 - 36 - 12,
             qPrintable(QStringLiteral("%1 %2 %3").arg(box("Tarvosel").bottom()).arg(ox).arg(oy)));

    // Rendered at 72 dpi: the canvas area carries its drawing.
    const QString png = m_dir->filePath(QStringLiteral("sample"));
    // -singlefile writes one image and adds ".png" to the given name, hence the suffix when
    // loading.
    runTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                         QStringLiteral("-singlefile"), path, png});
    QImage image(png + QStringLiteral(".png"));
    QCOMPARE(image.size(), QSize(612, 792));
    // The canvas sits at 0.75 by 3 inches (54, 216) and measures 4 by 3 inches, 288 by 216,
    // shifted by the offsets.
    const QRect canvas(int(54 + ox), int(216 + oy), 288, 216);
    int painted = 0, red = 0;
    // The scan is inset 3 pixels to skip the frame drawn with the scaled pen. The light fill must
    // cover at least nine tenths of what remains, and the red oval must supply more than 800
    // reddish pixels.
    for (int y = canvas.top() + 3; y < canvas.bottom() - 3; ++y)
        for (int x = canvas.left() + 3; x < canvas.right() - 3; ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c != QColor(Qt::white))
                ++painted;
            if (c.red() > 150 && c.green() < 90 && c.blue() < 90)
                ++red;
        }
    QVERIFY2(painted > canvas.width() * canvas.height() * 9 / 10, qPrintable(QString::number(painted)));
    QVERIFY2(red > 800, qPrintable(QString::number(red))); // the oval: about pi x 10 x 7 square dots x 0.8
    // When the variable is set, its value is used as a file stem, and the PDF and the rendered
    // image are copied there for viewing.
    if (const QByteArray keep = qgetenv("TARVOSEL_KEEP_SAMPLE"); !keep.isEmpty()) {
        QFile::copy(path, QString::fromLocal8Bit(keep) + QStringLiteral(".pdf"));
        image.save(QString::fromLocal8Bit(keep) + QStringLiteral(".png"));
    }
}

int main(int argc, char** argv)
{
    // The printer and its dialogs run under a QApplication rather than a QGuiApplication.
    QApplication app(argc, argv);
    TestPrinter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_printer.moc"
