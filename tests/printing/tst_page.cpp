// The page on a recording surface with fixed metrics: geometry, flowing text,
// page turning within a range, header and footer, the table-row column
// operations, and failures reported under the operation's name.
#include "draw/page/page.h"

#include "draw/page/pcolumn.h"
#include "draw/page/ptext.h"
#include "engine/core/errorreporting.h"
#include "fixedprinter.h"
#include "support/recordingsurface.h"
#include "support/scriptedservices.h"

#include <QtTest>

using namespace ErrorReportingProperties;

namespace {

// Opens the protected operations to the tests.
class OpenPage : public Page {
public:
    using Page::Page;
    using Page::ColumnExists;
    using Page::ColumnLeft;
    using Page::LineHeight;
};

// The worked page: letter at 300 dpi, offsets 75, margins 0.5, ascent 30.
struct WorkedPage {
    // Every page call is recorded here, and the surface's log also carries the widths the tests
    // set, the text size and the chosen page range that `first` and `last` fill in.
    std::shared_ptr<RecordingSurface> g = std::make_shared<RecordingSurface>(2400, 3150);
    // At 300 dots per inch, a half-inch margin is 150 dots. The offsets of 75 put it at 75 on the
    // surface, which is why the print area starts at 75 in both directions.
    std::shared_ptr<FixedPrinter> printer = std::make_shared<FixedPrinter>(300, 300, 75, 75);
    std::unique_ptr<OpenPage> page;

    // The defaults, first 1 and last 0, mean that no range was chosen, so page turning never ends
    // the job.
    WorkedPage(std::int64_t first = 1, std::int64_t last = 0)
    {
        g->log().firstPage = first;
        g->log().lastPage = last;
        // The text size is set before the page exists. Size 30 gives the 33-dot line height that
        // every worked number below uses: the first body line is 76 + 33 = 109.
        g->setTextSize(30);
        // Height 3300 and width 2550 are 11 and 8.5 inches at 300 dpi. The print area is 2550 - 2
        // * 150 = 2250 wide, starting at 75.
        page = std::make_unique<OpenPage>(g, 3300, 2550, printer);
        page->LeftMargin = page->TopMargin = page->RightMargin = page->BottomMargin = 0.5;
    }
    // Counts the recorded calls of one operation name, such as "nextPage" or "clear".
    int count(const QString& op) const { return static_cast<int>(g->callsOf(op).size()); }
    // Flows lines until the page number reaches n (or the job ends).
    void flowTo(std::int64_t n)
    {
        int guard = 0;
        // The loop stops once the job has ended, since hasGraphics turns false. The guard bounds
        // the loop when neither the page number nor the job ever changes.
        while (page->Number() < n && page->hasGraphics() && ++guard < 10000) {
            page->DrawLeft(QStringLiteral("line"));
            page->NextLine(1);
        }
    }
};

} // namespace

// Each test builds its own page, so page numbers, lines and columns never carry over from one test
// to the next.
class TestPage : public QObject {
    Q_OBJECT
private slots:
    // Qt runs init before each test function, so the error-report properties read by the failure
    // test start from their reset state.
    void init() { ResetForTests(); }

    void newPageHasItsDefaults();
    void bandsAreComputedAtEveryReading();
    void flowingTextIsPlacedByAlignment_data();
    void flowingTextIsPlacedByAlignment();
    void firstTextGoesOnTheBodysFirstLineAndStays();
    void nextLineOnAFreshPageCountsFromZero();
    void nextLineAtTheBodysEnd_data();
    void nextLineAtTheBodysEnd();
    void nextLineAfterTheJobEndedChangesNothing();
    void pagesFollowTheChosenRange_data();
    void pagesFollowTheChosenRange();
    void headerAndFooterAreDrawnOncePerPage_data();
    void headerAndFooterAreDrawnOncePerPage();
    void pageNumberReplacesItsTokenAsWritten_data();
    void pageNumberReplacesItsTokenAsWritten();
    void headerAndFooterSitOnThePrintAreaAndRestoreTheFont();
    void columnSlotsLieSideBySideFromTheLeftEdge();
    void drawColumnPlacesTextInItsSlot_data();
    void drawColumnPlacesTextInItsSlot();
    void columnRuleRunsFromFirstToLastBodyLine();
    void failuresAreReportedUnderTheOperation_data();
    void failuresAreReportedUnderTheOperation();
};

// A page built at 72 dpi with the default FixedPrinter, checked only for its starting values.
void TestPage::newPageHasItsDefaults()
{
    auto g = std::make_shared<RecordingSurface>(600, 800);
    Page page(g, 792, 612, std::make_shared<FixedPrinter>());
    QCOMPARE(page.LeftMargin, 1.0);
    QCOMPARE(page.TopMargin, 1.0);
    QCOMPARE(page.RightMargin, 1.0);
    QCOMPARE(page.BottomMargin, 1.0);
    QCOMPARE(page.Spacing, 1.0);
    QCOMPARE(page.Number(), qint64(1));
    QCOMPARE(page.CurrentLine, qint64(0));
    QCOMPARE(page.Column.size(), size_t(1));
    // The one initial slot is empty, so real columns are numbered from 1, as the slot tests rely
    // on.
    QVERIFY(!page.Column[0]);
    QCOMPARE(page.Header.Height, 0.0);
    QCOMPARE(page.Footer.TextCenter, QString());
}

void TestPage::bandsAreComputedAtEveryReading()
{
    WorkedPage w;
    // With a header height of 0, the header band ends where the print area starts.
    QCOMPARE(w.page->HeaderBottom(), qint64(75));
    QCOMPARE(w.page->BodyFirstLine(), qint64(109)); // 76 + 33
    w.page->Header.Height = 0.25;
    // A quarter inch is 75 dots, so 75 + 75 = 150, and the body starts one dot lower at 151.
    QCOMPARE(w.page->HeaderBottom(), qint64(150));
    QCOMPARE(w.page->BodyTop(), qint64(151));
    w.page->TopMargin = 1.0; // 300 - 75
    QCOMPARE(w.page->PrintAreaTop(), qint64(225));
    QCOMPARE(w.page->HeaderBottom(), qint64(300));
    w.g->setTextSize(40);
    // The bands are read again rather than cached: size 40 gives a line of 43 below the new body
    // top of 301.
    QCOMPARE(w.page->BodyFirstLine(), qint64(301 + 43));
}

void TestPage::flowingTextIsPlacedByAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("width");
    QTest::newRow("left: print area") << 0 << 75.0 << 2250.0;
    // The print area's right edge is 75 + 2250 = 2325. Text 300 wide ending 2 dots inside it
    // starts at 2023, and 2325 - 2023 = 302 is left for it.
    QTest::newRow("right: ends 2 dots inside") << 2 << 2023.0 << 302.0;
    // The centre is 75 + 1125 = 1200, and half the text, 150, is taken off, giving 1050. The width
    // is what remains to the right edge, 2325 - 1050.
    QTest::newRow("centre: halves truncated") << 1 << 1050.0 << 1275.0;
}

void TestPage::flowingTextIsPlacedByAlignment()
{
    QFETCH(int, align);
    QFETCH(double, x);
    QFETCH(double, width);
    WorkedPage w;
    const QString text = QStringLiteral("three hundred");
    w.g->log().widths[text] = 300;
    if (align == 0)
        w.page->DrawLeft(text);
    else if (align == 1)
        w.page->DrawCenter(text);
    else
        w.page->DrawRight(text);
    const auto calls = w.g->callsOf(QStringLiteral("string"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].args, (QVector<double>{x, 109, width}));
    // Flowing text is drawn with condensing allowed, so text wider than its width can be squeezed
    // in.
    QVERIFY(calls[0].condense);
}

void TestPage::firstTextGoesOnTheBodysFirstLineAndStays()
{
    WorkedPage w;
    w.page->DrawLeft(QStringLiteral("one"));
    w.page->DrawLeft(QStringLiteral("two"));
    QCOMPARE(w.page->CurrentLine, qint64(109));
    const auto calls = w.g->callsOf(QStringLiteral("string"));
    QCOMPARE(calls[0].args[1], 109.0);
    QCOMPARE(calls[1].args[1], 109.0); // overprinted
}

void TestPage::nextLineOnAFreshPageCountsFromZero()
{
    WorkedPage w;
    w.page->NextLine(1);
    // NextLine from 0 adds one line height to 0, not to the body's first line, and text then draws
    // at 33.
    QCOMPARE(w.page->CurrentLine, qint64(33));
    w.page->DrawLeft(QStringLiteral("x"));
    QCOMPARE(w.g->callsOf(QStringLiteral("string"))[0].args[1], 33.0);
}

void TestPage::nextLineAtTheBodysEnd_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<double>("lines");
    QTest::addColumn<qint64>("line");
    QTest::addColumn<qint64>("number");
    // 3038 + 33 = 3071, which is exactly the last line (FooterBottom 3074 - 3), so the page is
    // kept.
    QTest::newRow("lands on the last line: stays") << qint64(3038) << 1.0 << qint64(3071) << qint64(1);
    // 3039 + 33 = 3072 passes 3071. The page turns, and the line restarts at the first body line
    // of page 2.
    QTest::newRow("one dot further: next page, first line") << qint64(3039) << 1.0 << qint64(109) << qint64(2);
    // Half of 33 is 16.5, truncated to 16, giving 116. A count of -1 moves up by 33 instead.
    QTest::newRow("half a line, truncated") << qint64(100) << 0.5 << qint64(116) << qint64(1);
    QTest::newRow("negative count moves up") << qint64(100) << -1.0 << qint64(67) << qint64(1);
}

void TestPage::nextLineAtTheBodysEnd()
{
    QFETCH(qint64, start);
    QFETCH(double, lines);
    QFETCH(qint64, line);
    QFETCH(qint64, number);
    WorkedPage w;
    w.page->CurrentLine = start;
    w.page->NextLine(lines);
    QCOMPARE(w.page->CurrentLine, line);
    QCOMPARE(w.page->Number(), number);
    // Each page turn records one "nextPage", so the count is the page number minus one.
    QCOMPARE(w.count(QStringLiteral("nextPage")), int(number - 1));
}

void TestPage::nextLineAfterTheJobEndedChangesNothing()
{
    WorkedPage w;
    // After EndPrinting, NextLine neither moves the line nor turns or clears a page, even past the
    // body's end.
    w.printer->EndPrinting();
    w.page->CurrentLine = 3060;
    w.page->NextLine(1);
    QCOMPARE(w.page->CurrentLine, qint64(3060));
    QCOMPARE(w.page->Number(), qint64(1));
    QCOMPARE(w.count(QStringLiteral("nextPage")), 0);
    QCOMPARE(w.count(QStringLiteral("clear")), 0);
}

void TestPage::pagesFollowTheChosenRange_data()
{
    QTest::addColumn<qint64>("first");
    QTest::addColumn<qint64>("last");
    QTest::addColumn<qint64>("flowTo");
    QTest::addColumn<QStringList>("turns");
    QTest::addColumn<bool>("held");
    // With range 2 to 3, page 1 is turned with "skipPage" rather than printed. Finishing page 3
    // ends the job, so flowing toward 6 stops there.
    QTest::newRow("2 to 3: page 1 dropped, 3 ends the job")
        << qint64(2) << qint64(3) << qint64(6) << QStringList{"skipPage", "nextPage"} << false;
    QTest::newRow("no range chosen (0): never ends after page 1")
        << qint64(1) << qint64(0) << qint64(4) << QStringList{"nextPage", "nextPage", "nextPage"} << true;
    // With range 1 to 1, leaving page 1 ends the job without any turn being recorded.
    QTest::newRow("1 to 1: the first page ends the job")
        << qint64(1) << qint64(1) << qint64(3) << QStringList{} << false;
}

void TestPage::pagesFollowTheChosenRange()
{
    QFETCH(qint64, first);
    QFETCH(qint64, last);
    QFETCH(qint64, flowTo);
    QFETCH(QStringList, turns);
    QFETCH(bool, held);
    WorkedPage w(first, last);
    w.flowTo(flowTo);
    QStringList got;
    for (const RecordedCall& c : w.g->calls())
        if (c.op == QLatin1String("nextPage") || c.op == QLatin1String("skipPage"))
            got << c.op;
    QCOMPARE(got, turns);
    // `held` is whether the job is still running after flowing.
    QCOMPARE(w.page->hasGraphics(), held);
    if (!held) {
        const auto before = w.g->calls().size();
        w.page->DrawLeft(QStringLiteral("after the end"));
        w.page->NextLine(200);
        w.page->Print();
        // Releasing the page is included too: once the job has ended, no drawing, line move, print
        // or release records a call.
        w.page.reset();
        QCOMPARE(w.g->calls().size(), before);
    }
}

void TestPage::headerAndFooterAreDrawnOncePerPage_data()
{
    QTest::addColumn<qint64>("last");
    QTest::addColumn<QStringList>("footers");
    QTest::newRow("three pages, finished by release") << qint64(0) << QStringList{"Page 1", "Page 2", "Page 3"};
    QTest::newRow("range ends at 2: release adds nothing") << qint64(2) << QStringList{"Page 1", "Page 2"};
}

void TestPage::headerAndFooterAreDrawnOncePerPage()
{
    QFETCH(qint64, last);
    QFETCH(QStringList, footers);
    WorkedPage w(1, last);
    w.page->Footer.TextCenter = QStringLiteral("Page *PageNumber*");
    w.page->Header.TextLeft = QStringLiteral("Head");
    w.flowTo(3);
    // Release draws the header and footer of the page still open. When the range ended at 2, the
    // job is already over and release adds nothing.
    w.page.reset();
    QStringList gotFooters;
    int heads = 0;
    for (const QString& t : w.g->texts()) {
        if (t.startsWith(QLatin1String("Page ")))
            gotFooters << t;
        if (t == QLatin1String("Head"))
            ++heads;
    }
    QCOMPARE(gotFooters, footers);
    // Each page that got a footer also got exactly one header.
    QCOMPARE(heads, footers.size());
}

void TestPage::pageNumberReplacesItsTokenAsWritten_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("printed");
    QTest::newRow("word, blank, token") << "Page *PageNumber*" << 3 << "Page 3";
    QTest::newRow("token twice") << "*PageNumber*-*PageNumber*" << 3 << "3-3";
    QTest::newRow("token alone, two digits") << "*PageNumber*" << 12 << "12";
    // The token is matched with its letter case exactly as written.
    QTest::newRow("other letter case is left") << "*pagenumber*" << 2 << "*pagenumber*";
    QTest::newRow("no token") << "Draft" << 1 << "Draft";
}

void TestPage::pageNumberReplacesItsTokenAsWritten()
{
    QFETCH(QString, text);
    QFETCH(int, page);
    QFETCH(QString, printed);
    WorkedPage w;
    w.page->Footer.TextRight = text;
    // Turning page - 1 times makes the released page carry that number.
    for (int i = 1; i < page; ++i)
        w.page->NextPage();
    w.page.reset();
    QVERIFY2(w.g->texts().contains(printed), qPrintable(w.g->texts().join(QLatin1Char('|'))));
}

void TestPage::headerAndFooterSitOnThePrintAreaAndRestoreTheFont()
{
    WorkedPage w;
    w.g->setTextFont(QStringLiteral("Body"));
    w.g->setTextSize(10.7);
    w.g->setItalic(true);
    w.page->CurrentLine = 500;
    w.page->Header.Height = 0.5; // moves the body, not the header line
    w.page->Header.TextLeft = QStringLiteral("H");
    w.page->Header.FontName = QStringLiteral("Arial");
    w.page->Header.FontSize = 8;
    w.page->Header.FontBold = true;
    w.page->Footer.TextLeft = QStringLiteral("F");
    w.page->Footer.FontSize = 6;
    // Print draws the header and footer without moving the body line, and puts the caller's font
    // settings back afterwards.
    w.page->Print();

    QList<RecordedCall> h, f;
    for (const RecordedCall& c : w.g->callsOf(QStringLiteral("string"))) {
        if (c.text == QLatin1String("H"))
            h << c;
        if (c.text == QLatin1String("F"))
            f << c;
    }
    QCOMPARE(h.size(), 1);
    QCOMPARE(h[0].args[1], 83.0); // HeaderTop 75 + ascent 8
    QCOMPARE(h[0].state.textFont, QStringLiteral("Arial"));
    QVERIFY(h[0].state.bold);
    QCOMPARE(f.size(), 1);
    QCOMPARE(f[0].args[1], 3071.0); // FooterBottom 3074 - 3
    QCOMPARE(f[0].state.textSize, 6.0);
    // Empty texts are drawn too, and leave no mark.
    QCOMPARE(w.g->callsOf(QStringLiteral("string")).size(), 6);

    QCOMPARE(w.page->CurrentLine, qint64(500));
    QCOMPARE(w.page->FontName(), QStringLiteral("Body"));
    QCOMPARE(w.page->FontSize(), qint64(10)); // the whole part comes back
    QVERIFY(w.page->FontItalic());
    QVERIFY(!w.page->FontBold());
}

void TestPage::columnSlotsLieSideBySideFromTheLeftEdge()
{
    WorkedPage w;
    for (double width : {1.0, 1.5, 2.0})
        QVERIFY(w.page->AddColumn(QStringLiteral("c"), 4.0, 4.0, width, 1.0, 0.1));
    QVERIFY(!w.page->ColumnExists(0));
    QVERIFY(w.page->ColumnExists(1));
    QVERIFY(w.page->ColumnExists(3));
    QVERIFY(!w.page->ColumnExists(4));
    QCOMPARE(w.page->ColumnLeft(1), qint64(75));
    // Slot 0, the empty placeholder, reads as the left edge as well.
    QCOMPARE(w.page->ColumnLeft(0), qint64(75));
    QCOMPARE(w.page->ColumnLeft(3), qint64(75 + 300 + 450)); // the columns' own X play no part
    // One past the last column gives the right edge of the last slot, not an error.
    QCOMPARE(w.page->ColumnLeft(4), qint64(75 + 300 + 450 + 600));
    const auto second = w.page->Column[2];
    w.page->RemoveColumn(1);
    QCOMPARE(w.page->Column.size(), size_t(3));
    QCOMPARE(w.page->Column[1], second);
    // After removal, the slots close up. The old third column, 450 wide, now starts right after
    // the 300-wide second one.
    QCOMPARE(w.page->ColumnLeft(2), qint64(75 + 450));
    w.page->RemoveColumn(7); // silently nothing
    QCOMPARE(w.page->Column.size(), size_t(3));
}

void TestPage::drawColumnPlacesTextInItsSlot_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("x");
    // Column 2 of widths 300 and 131 with pad 15: left 75+300+15 = 390, right 491, inner 101.
    QTest::newRow("left") << 0 << 40.6 << 390.0;
    QTest::newRow("centre drops the half dots: 390 + 50 - 20") << 1 << 40.6 << 420.0;
    QTest::newRow("right: 2 dots inside the pad") << 2 << 40.6 << 448.0; // trunc(491 - 40.6 - 2)
}

void TestPage::drawColumnPlacesTextInItsSlot()
{
    QFETCH(int, align);
    QFETCH(double, width);
    QFETCH(double, x);
    WorkedPage w;
    w.page->AddColumn(QString(), 0, 0, 1.0, 1.0, 0.05);
    // 131 / 300 times 300 may come out just under 131 and truncate to 130. The tiny addition keeps
    // the column at exactly 131 dots.
    auto c = w.page->AddColumn(QString(), 0, 0, 131.0 / 300.0 + 1e-9, 1.0, 0.05);
    QCOMPARE(c->Width, qint64(131));
    c->TextAlign = align;
    w.g->log().widths[QStringLiteral("cell")] = width;
    w.page->DrawColumn(2, QStringLiteral("cell"));
    // Only slots 1 and 2 exist, so text sent to 3 draws nothing, and exactly one string is
    // recorded.
    w.page->DrawColumn(3, QStringLiteral("no such column"));
    const auto calls = w.g->callsOf(QStringLiteral("string"));
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].args, (QVector<double>{x, 109, 101}));
    QVERIFY(calls[0].condense);
}

void TestPage::columnRuleRunsFromFirstToLastBodyLine()
{
    WorkedPage w;
    w.page->AddColumn(QStringLiteral("c"), 0, 0, 1.0, 1.0, 0);
    w.page->DrawColumnLine(1, 2);
    const auto lines = w.g->callsOf(QStringLiteral("line"));
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines[0].args, (QVector<double>{375, 109, 375, 3071}));
    QCOMPARE(lines[0].state.penWidth, 2.0);
    QCOMPARE(lines[0].state.penHeight, 2.0);
}

void TestPage::failuresAreReportedUnderTheOperation_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("module");
    // Slot 0 is the placeholder and 3 is past the two added columns, so neither has a rule.
    QTest::newRow("rule of column 0") << 0 << "Page-DrawColumnLine";
    QTest::newRow("rule of a column past the list") << 1 << "Page-DrawColumnLine";
    QTest::newRow("slot past the list") << 2 << "Page-ColumnLeft";
    QTest::newRow("text item without a printer") << 3 << "Page-AddText";
    QTest::newRow("release without a printer") << 4 << "Page-DrawHeaderandFooter";
    QTest::newRow("right text without a printer") << 5 << "Page-Right";
    QTest::newRow("rule after the job ended") << 6 << "Page-DrawColumnLine";
}

void TestPage::failuresAreReportedUnderTheOperation()
{
    QFETCH(int, which);
    QFETCH(QString, module);
    ScriptedServices services;
    // The failure, and for all but the release itself one more as the page
    // without a printer is released at the end.
    services.expectedErrorReports = which == 4 ? 1 : 2;
    WorkedPage w;
    w.page->AddColumn(QStringLiteral("a"), 0, 0, 1, 1, 0);
    w.page->AddColumn(QStringLiteral("b"), 0, 0, 1, 1, 0);
    // Passing no printer makes text, right-aligned drawing and release fail with a report.
    auto noPrinter = std::make_unique<OpenPage>(w.g, 3300, 2550, nullptr);
    switch (which) {
    case 0: w.page->DrawColumnLine(0, 1); break;
    case 1: w.page->DrawColumnLine(3, 1); break;
    case 2: w.page->ColumnLeft(5); break;
    case 3: QVERIFY(!noPrinter->AddText(QStringLiteral("t"), 1, 1)); break;
    case 4: noPrinter.reset(); break;
    case 5: noPrinter->DrawRight(QStringLiteral("t")); break;
    case 6:
        w.page->Footer.TextLeft = QStringLiteral("end");
        w.page->CurrentLine = 3070;
        w.g->log().lastPage = 1;
        w.page->NextLine(1); // prints the last page of the range
        QVERIFY(!w.page->hasGraphics());
        w.page->DrawColumnLine(1, 1);
        break;
    }
    QCOMPARE(ErrorReport_Module, module);
    QCOMPARE(ErrorReport_Spot, qint64(0));
    // This is counted before the page without a printer goes out of scope, so only the failure
    // under test is in the list.
    QCOMPARE(services.errorReports.size(), 1);
    // No case draws a rule: each failure is reported instead of drawn.
    QCOMPARE(w.g->callsOf(QStringLiteral("line")).size(), 0);
}

// This test needs no QApplication, so the main function that Qt's macro provides creates none.
QTEST_APPLESS_MAIN(TestPage)
#include "tst_page.moc"
