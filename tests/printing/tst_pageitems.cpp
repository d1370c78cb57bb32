// The page items on a recording surface with fixed metrics: inch to dot
// conversions, placement by alignment, column depths, the canvas picture and
// the group box frame.
#include "draw/page/page.h"
#include "draw/page/pcanvas.h"
#include "draw/page/pcolumn.h"
#include "draw/page/pgroupboxclip.h"
#include "draw/page/ptext.h"
#include "draw/surface/paintersurface.h"
#include "engine/core/errorreporting.h"
#include "fixedprinter.h"
#include "support/recordingsurface.h"
#include "support/scriptedservices.h"

#include <QGuiApplication>
#include <QtTest>

using namespace ErrorReportingProperties;

namespace {

// Shared fixture: a 612 by 792 recording surface, a printer with the same fixed resolution on both
// axes, and a page sized 11 by 8.5 inches in dots at that resolution. All three are built fresh
// for each test, so recorded calls never leak between tests.
struct Sheet {
    std::shared_ptr<RecordingSurface> g = std::make_shared<RecordingSurface>(612, 792);
    std::shared_ptr<FixedPrinter> printer;
    std::unique_ptr<Page> page;
    // The printer must exist before the page is made, because the page receives it; the member
    // order and initialiser list keep that sequence.
    explicit Sheet(std::int64_t dpi = 72) : printer(std::make_shared<FixedPrinter>(dpi, dpi))
    {
        page = std::make_unique<Page>(g, 11 * dpi, 8.5 * dpi, printer);
    }
    // The recorded text draws in call order; the tests read args as x, baseline and wrap width.
    QList<RecordedCall> strings() const { return g->callsOf(QStringLiteral("string")); }
};

} // namespace

class TestPageItems : public QObject {
    Q_OBJECT
private slots:
    // QtTest runs this before every test function, so the error-report properties checked below
    // start from ResetForTests' state each time.
    void init() { ResetForTests(); }

    void factoriesConvertInchesByTruncation_data();
    void factoriesConvertInchesByTruncation();
    void inchPropertiesReadAndWriteThroughTheResolution();

    void textIsPlacedByAlignment_data();
    void textIsPlacedByAlignment();
    void textLeavesItsFontOnThePageAndMeasuresWithTheContextsBold();
    void emptyTextHasNoWidth();

    void columnBodyLiesBelowTheTitleBand_data();
    void columnBodyLiesBelowTheTitleBand();
    void columnLinesAdvanceByLineHeights();
    void columnTextIsAlignedInsideThePad_data();
    void columnTextIsAlignedInsideThePad();
    void columnTitleAndRule();

    void canvasPictureIsScaledOntoThePage();
    void canvasPenIsScaled();
    void canvasThatCannotBeMadeIsReported();

    void boxFrameIsBrokenAroundTheTitle_data();
    void boxFrameIsBrokenAroundTheTitle();
    void boxClipIsInsideThePadAndBelowTheTitle();
    void boxRegionStaysWhereItWasCut();
    void boxWithoutAPageContextIsReported();
    void pageRendersIntoAPicture();
};

// kind selects the factory: 0 text, 1 canvas, 2 column, 3 box. At 300 dpi the column's 1.6 inches
// become 480 and its 0.1 inch pad becomes 30. The box's 0.1 inch pad is 7.2, cut to 7. Its third
// argument (1.5 inches, 108 dots) is the height and its fourth (3 inches, 216 dots) the width.
void TestPageItems::factoriesConvertInchesByTruncation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint64>("dpi");
    QTest::addColumn<QList<double>>("inches");
    QTest::addColumn<QList<qint64>>("dots");
    // Text: x, y. Canvas: x, y, width, height. Column: x, y, width, height, pad.
    // Box: x, y, height, width, pad.
    QTest::newRow("text 1.1, 0.5 at 72") << 0 << qint64(72) << QList<double>{1.1, 0.5} << QList<qint64>{79, 36};
    QTest::newRow("canvas 3.75, 1.25, 4 x 5.33 at 72")
        << 1 << qint64(72) << QList<double>{3.75, 1.25, 4, 5.33} << QList<qint64>{270, 90, 288, 383};
    QTest::newRow("column at 300: pad converted across")
        << 2 << qint64(300) << QList<double>{0.5, 1, 1.6, 2, 0.1} << QList<qint64>{150, 300, 480, 600, 30};
    QTest::newRow("column width 0.4 at 72 is 28")
        << 2 << qint64(72) << QList<double>{0, 0, 0.4, 1, 0} << QList<qint64>{0, 0, 28, 72, 0};
    QTest::newRow("box: height before width")
        << 3 << qint64(72) << QList<double>{1.0, 2.0, 1.5, 3.0, 0.1} << QList<qint64>{72, 144, 108, 216, 7};
}

void TestPageItems::factoriesConvertInchesByTruncation()
{
    QFETCH(int, kind);
    QFETCH(qint64, dpi);
    QFETCH(QList<double>, inches);
    QFETCH(QList<qint64>, dots);
    Sheet s(dpi);
    const auto& i = inches;
    QList<qint64> got;
    switch (kind) {
    case 0: {
        auto t = s.page->AddText(QStringLiteral("A"), i[0], i[1]);
        got = {t->X, t->Y};
        break;
    }
    case 1: {
        auto c = s.page->AddCanvas(i[0], i[1], i[2], i[3]);
        got = {c->X, c->Y, c->Width, c->Height};
        // The canvas picture is five pixels per dot: 288 × 5 = 1440 and 383 × 5 = 1915.
        QCOMPARE(c->p->size(), QSize(int(c->Width * 5), int(c->Height * 5)));
        break;
    }
    case 2: {
        auto c = s.page->AddColumn(QStringLiteral("T"), i[0], i[1], i[2], i[3], i[4]);
        got = {c->X, c->Y, c->Width, c->Height, c->Pad};
        // The column factory also appends the new column to the page's Column list.
        QCOMPARE(s.page->Column.back(), c);
        break;
    }
    case 3: {
        auto b = s.page->AddBox(QStringLiteral("T"), i[0], i[1], i[2], i[3], i[4]);
        got = {b->X, b->Y, b->Height, b->Width, b->Pad};
        // The box's own graphics context is cut to exactly its dot size.
        QCOMPARE(b->graphicsContext()->width(), double(b->Width));
        QCOMPARE(b->graphicsContext()->height(), double(b->Height));
        break;
    }
    }
    QCOMPARE(got, dots);
}

// Inch getters divide the stored dots by the printer's current resolution, and setters truncate.
// So 1.1 inches read back as 79/72, and 1.12 inches are stored as 80.64 cut to 80. The box's 72
// and 144 dots divide evenly, so they read back exactly.
void TestPageItems::inchPropertiesReadAndWriteThroughTheResolution()
{
    Sheet s72;
    auto t = s72.page->AddText(QStringLiteral("A"), 1.1, 0.5);
    QCOMPARE(t->Xinches(), 79.0 / 72.0); // not 1.1
    t->setYInches(1.12);
    QCOMPARE(t->Y, qint64(80));
    auto b = s72.page->AddBox(QStringLiteral("T"), 1.0, 2.0, 1.5, 3.0, 0.1);
    QCOMPARE(b->Xinches(), 1.0);
    QCOMPARE(b->YInches(), 2.0);

    Sheet s300(300);
    auto c = s300.page->AddCanvas(1, 1, 1, 1);
    c->setYInches(0.5);
    QCOMPARE(c->Y, qint64(150));
    // Halving the vertical resolution after Y was set to 150 makes YInches 150 / 150 = 1.0, so the
    // getter does not cache the resolution.
    s300.printer->v = 150; // read at every access
    QCOMPARE(c->YInches(), 1.0);
}

// Alignment codes are 0 left, 1 centre and 2 right; any other code draws at x 0. Centre draws at X
// − width / 2 cut toward zero: 100 − 25.5 = 74.5 gives 74, and 10 − 12.5 = −2.5 gives −2. Right
// draws at X − width: 500 − 120 = 380.
void TestPageItems::textIsPlacedByAlignment_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<qint64>("x");
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("drawnAt");
    QTest::newRow("left at X") << 0 << qint64(100) << 51.0 << 100.0;
    QTest::newRow("centre: 74.5 truncated") << 1 << qint64(100) << 51.0 << 74.0;
    QTest::newRow("centre: -2.5 toward zero, not -3") << 1 << qint64(10) << 25.0 << -2.0;
    QTest::newRow("right ends at X") << 2 << qint64(500) << 120.0 << 380.0;
    QTest::newRow("unknown alignment: x 0") << 3 << qint64(500) << 120.0 << 0.0;
}

void TestPageItems::textIsPlacedByAlignment()
{
    QFETCH(int, align);
    QFETCH(qint64, x);
    QFETCH(double, width);
    QFETCH(double, drawnAt);
    Sheet s;
    auto t = s.page->AddText(QStringLiteral("Label"), 0, 1);
    t->X = x;
    t->TextAlign = align;
    t->Width = 40;
    t->Condensed = true;
    // The recording surface answers width queries from this table, so the alignment arithmetic
    // uses exact, known widths.
    s.g->log().widths[QStringLiteral("Label")] = width;
    t->Draw();
    const auto calls = s.strings();
    QCOMPARE(calls.size(), 1);
    // The baseline is Y at 1 inch, 72 dots, and the text's Width of 40 is passed through as the
    // wrap width.
    QCOMPARE(calls[0].args, (QVector<double>{drawnAt, 72, 40}));
    QVERIFY(calls[0].condense);
}

// Drawing a text leaves its font name, size and bold on the page and its colour on the surface;
// nothing restores them afterward.
void TestPageItems::textLeavesItsFontOnThePageAndMeasuresWithTheContextsBold()
{
    Sheet s;
    auto bold = s.page->AddText(QStringLiteral("Bold"), 1, 1);
    bold->TextBold = true;
    bold->TextFont = QStringLiteral("Arial");
    bold->TextSize = 14;
    bold->TextColor = QColor(0x12, 0x34, 0x56);
    bold->Draw();
    QCOMPARE(s.page->FontName(), QStringLiteral("Arial"));
    QCOMPARE(s.page->FontSize(), qint64(14));
    QVERIFY(s.page->FontBold());
    QCOMPARE(s.g->color(), QColor(0x12, 0x34, 0x56));

    // Outside Draw the width is measured with whatever bold the context holds.
    auto plain = s.page->AddText(QStringLiteral("Plain"), 2, 2);
    plain->TextSize = 10;
    // The context is still bold from the previous Draw. TextWidth measures without touching that
    // state, and only Draw applies this text's own non-bold setting.
    QVERIFY(s.g->bold());
    plain->TextWidth();
    QVERIFY(s.g->bold());
    plain->Draw();
    QVERIFY(!s.g->bold());
    QCOMPARE(s.strings().last().state.bold, false);
    // On this surface the ascent equals the point size, 10.
    QCOMPARE(plain->TextAscent(), qint64(10));
}

void TestPageItems::emptyTextHasNoWidth()
{
    Sheet s;
    auto t = s.page->AddText(QString(), 1, 1);
    QCOMPARE(t->TextWidth(), qint64(0));
    QCOMPARE(t->TextWidthInches(), 0.0);
}

// Title depth is title height 13 + 3 + rule 1 + pad 7 = 24 for size 9 at 72 dpi. An empty title
// leaves only the pad, while a single blank counts as a title. The last row shows the depth is the
// full 24 even when DrawTitle never ran.
void TestPageItems::columnBodyLiesBelowTheTitleBand_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<bool>("drawTitle");
    QTest::addColumn<qint64>("titleDepth");
    // Title size 9: ascent 9, title height 13; rule 1; pad 7 (0.1 at 72).
    QTest::newRow("real title") << "Flow" << true << qint64(13 + 3 + 1 + 7);
    QTest::newRow("a blank is a title") << " " << true << qint64(13 + 3 + 1 + 7);
    QTest::newRow("empty title: body at Y + Pad") << "" << true << qint64(7);
    QTest::newRow("text before the title: body below the undrawn band") << "Flow" << false << qint64(24);
}

void TestPageItems::columnBodyLiesBelowTheTitleBand()
{
    QFETCH(QString, title);
    QFETCH(bool, drawTitle);
    QFETCH(qint64, titleDepth);
    Sheet s;
    auto c = s.page->AddColumn(title, 1, 1, 2, 3, 0.1);
    if (drawTitle)
        c->DrawTitle();
    c->DrawText(QStringLiteral("row"));
    QCOMPARE(c->TitleDepth, titleDepth);
    // The body geometry at 72 dpi is: top Y 72 + depth, left X 72 + pad 7 = 79, width 144 − 2 × 7,
    // and height 216 − depth − the bottom pad.
    QCOMPARE(c->bodyTop(), 72 + titleDepth);
    QCOMPARE(c->bodyLeft(), qint64(79));
    QCOMPARE(c->bodyWidth(), qint64(144 - 14));
    QCOMPARE(c->bodyHeight(), qint64(216) - titleDepth - 7);
    const auto last = s.strings().last();
    QCOMPARE(last.text, QStringLiteral("row"));
    QCOMPARE(last.args[1], double(72 + titleDepth + 13)); // first line: one line height
    // Without DrawTitle the row is the only string drawn, so the title band is reserved but left
    // blank.
    if (!drawTitle)
        QCOMPARE(s.strings().size(), 1);
}

void TestPageItems::columnLinesAdvanceByLineHeights()
{
    Sheet s;
    auto c = s.page->AddColumn(QStringLiteral("T"), 1, 1, 2, 3, 0);
    QCOMPARE(c->CurrentDepth(), 0.0);
    c->DrawTitle();
    // With pad 0 the depth after the title is 13 + 3 + 1 = 17 dots, reported in inches as 17/72.
    QCOMPARE(c->CurrentDepth(), 17.0 / 72.0);
    c->TextSize = 10; // line height 14
    c->DrawText(QStringLiteral("a"));
    c->DrawText(QStringLiteral("b")); // same baseline
    c->NextLine(1);
    QCOMPARE(c->CurrentDepth(), (17.0 + 2 * 14) / 72.0);
    c->NextLine(2);
    QCOMPARE(c->CurrentLine, qint64(14 * 4));
    c->NextLine(0.5);
    QCOMPARE(c->CurrentLine, qint64(14 * 4 + 7));
    const auto calls = s.strings();
    QCOMPARE(calls[1].args[1], calls[2].args[1]);
}

void TestPageItems::columnTextIsAlignedInsideThePad_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<double>("x");
    // X 72, width 144, pad 7: body 79 to 209 (130 wide); text 31 wide.
    QTest::newRow("left at the body's edge") << 0 << 79.0;
    QTest::newRow("centred: 79 + 65 - 15.5 truncated") << 1 << 128.0;
    QTest::newRow("right: ends pad + 2 inside") << 2 << 176.0;
}

void TestPageItems::columnTextIsAlignedInsideThePad()
{
    QFETCH(int, align);
    QFETCH(double, x);
    Sheet s;
    auto c = s.page->AddColumn(QStringLiteral("T"), 1, 1, 2, 3, 0.1);
    c->TextAlign = align;
    s.g->log().widths[QStringLiteral("value")] = 31;
    c->DrawText(QStringLiteral("value"));
    const auto call = s.strings().last();
    QCOMPARE(call.args[0], x);
    QCOMPARE(call.args[2], 130.0); // wrapped at the body's width
    // Column text is drawn without the condensed flag, unlike a condensed pText.
    QVERIFY(!call.condense);
}

void TestPageItems::columnTitleAndRule()
{
    Sheet s;
    auto c = s.page->AddColumn(QStringLiteral("Title"), 1, 1, 2, 3, 0);
    c->TextAlign = 2;
    c->TitleLineSize = 2;
    c->TitleLineColor = QColor(Qt::red);
    c->TextBold = true;
    s.g->log().widths[QStringLiteral("Title")] = 40;
    c->DrawTitle();
    const auto title = s.strings().last();
    // Right-aligned title with pad 0: 72 + 144 − 40 − 1 = 175, baseline one title height 13 below
    // Y, and wrap width 0.
    QCOMPARE(title.args, (QVector<double>{72 + 144 - 40 - 1, 72 + 13, 0})); // ends 1 dot inside
    QVERIFY(title.state.bold);
    const auto rule = s.g->callsOf(QStringLiteral("line")).last();
    // The rule runs from X to X + Width, 16 dots below Y (title height 13 + 3), with the column's
    // rule size and colour.
    QCOMPARE(rule.args, (QVector<double>{72, 72 + 16, 216, 72 + 16}));
    QCOMPARE(rule.state.penWidth, 2.0);
    QCOMPARE(rule.state.color, QColor(Qt::red));
}

void TestPageItems::canvasPictureIsScaledOntoThePage()
{
    Sheet s;
    auto c = s.page->AddCanvas(3.75, 1.25, 4, 5.33);
    // 4 × 72 = 288 and 5.33 × 72 = 383 dots, times five pixels per dot. The picture reports 72
    // logical dpi and starts fully transparent.
    QCOMPARE(c->p->size(), QSize(1440, 1915));
    QCOMPARE(c->p->logicalDpiX(), 72);
    QCOMPARE(qAlpha(c->p->pixel(10, 10)), 0);
    c->g->setColor(Qt::blue);
    c->g->fillRect(0, 0, 100, 100);
    c->Draw();
    const auto pics = s.g->callsOf(QStringLiteral("picture"));
    QCOMPARE(pics.size(), 1);
    // Draw emits one picture call that scales the whole 1440 by 1915 source down onto the 288 by
    // 383 dot rectangle at (270, 90).
    QCOMPARE(pics[0].args, (QVector<double>{270, 90, 288, 383, 0, 0, 1440, 1915}));
    QCOMPARE(pics[0].pictureSize, QSize(1440, 1915));
}

void TestPageItems::canvasPenIsScaled()
{
    Sheet s;
    auto c = s.page->AddCanvas(0, 0, 1, 1);
    c->setPensize(2);
    // The pen size is multiplied by the same factor of five as the picture's pixels, so 2 dots
    // becomes 10 on both axes.
    QCOMPARE(c->g->penWidth(), 10.0);
    QCOMPARE(c->g->penHeight(), 10.0);
}

void TestPageItems::canvasThatCannotBeMadeIsReported()
{
    ScriptedServices services;
    // The scripted services are told to expect one error report, so the report raised by the
    // constructor is counted rather than failing the test.
    services.expectedErrorReports = 1;
    Sheet s;
    // A zero width gives no picture. The factory still returns the canvas, with its picture,
    // graphics and GP all null, and later Draw or setPensize calls throw NilObjectException.
    auto c = s.page->AddCanvas(1, 1, 0, 2); // no width: no picture
    QVERIFY(c);
    QCOMPARE(ErrorReport_Module, QStringLiteral("pCanvas-Constructor"));
    QCOMPARE(services.errorReports.size(), 1);
    QVERIFY(!c->p);
    QVERIFY(!c->g);
    QVERIFY(!c->GP);
    QVERIFY_THROWS_EXCEPTION(NilObjectException, c->Draw());
    QVERIFY_THROWS_EXCEPTION(NilObjectException, c->setPensize(1));
}

// The top edge is split into two segments that leave a gap from titleAt − 3 to titleAt + width + 3
// around the title. Left: the title sits at 4, and the gap runs from 1 to 4 + 40 + 3 = 47. Right:
// 300 − 100 − 5 = 195, and the gap runs from 192 to 298. Centre: (301 − 50) / 2 = 125.5 is cut to
// 125. An unknown code draws at 0, which puts the gap's start at −3.
void TestPageItems::boxFrameIsBrokenAroundTheTitle_data()
{
    QTest::addColumn<int>("align");
    QTest::addColumn<qint64>("boxWidth");
    QTest::addColumn<double>("titleWidth");
    QTest::addColumn<double>("titleAt");
    QTest::addColumn<QVector<double>>("topEdge"); // x1, x2 of both segments
    QTest::newRow("left") << 0 << qint64(300) << 40.0 << 4.0 << QVector<double>{0, 1, 47, 299};
    QTest::newRow("right") << 2 << qint64(300) << 100.0 << 195.0 << QVector<double>{0, 192, 298, 299};
    QTest::newRow("centred drops the half dot")
        << 1 << qint64(301) << 50.0 << 125.0 << QVector<double>{0, 122, 178, 300};
    QTest::newRow("unknown alignment at 0") << 3 << qint64(300) << 40.0 << 0.0 << QVector<double>{0, -3, 43, 299};
    QTest::newRow("empty title leaves 1 to 7 open") << 0 << qint64(300) << 0.0 << 4.0 << QVector<double>{0, 1, 7, 299};
}

void TestPageItems::boxFrameIsBrokenAroundTheTitle()
{
    QFETCH(int, align);
    QFETCH(qint64, boxWidth);
    QFETCH(double, titleWidth);
    QFETCH(double, titleAt);
    QFETCH(QVector<double>, topEdge);
    Sheet s;
    // An empty title is looked up in the width table under the empty string with width 0, so the
    // gap shrinks to 1 to 7.
    const QString title = titleWidth > 0 ? QStringLiteral("Box") : QString();
    s.g->log().widths[title] = titleWidth;
    // Built directly rather than through AddBox so the box has an exact dot position (10, 20), a
    // width and a height of 200.
    auto b = std::make_shared<pGroupBoxClip>(title, 10, 20, 200, boxWidth, s.g, s.printer);
    b->TextAlign = align;
    b->Border = 3;
    b->BorderColor = QColor(Qt::darkGreen);
    b->Draw();
    const double t = 11; // title height: 1.25 x 9 truncated
    const auto text = s.strings().last();
    QCOMPARE(text.args, (QVector<double>{titleAt, t, 0}));
    QCOMPARE(text.origin, QPointF(10, 20));
    const auto lines = s.g->callsOf(QStringLiteral("line"));
    QCOMPARE(lines.size(), 5);
    // The frame is five lines: two top segments at the title height, then the right edge at width
    // − 1, the bottom at 200 − 1, and the left edge at 0. Every line uses the Border pen and
    // colour, and all are drawn relative to the box's origin.
    const double r = double(boxWidth) - 1, bottom = 199;
    QCOMPARE(lines[0].args, (QVector<double>{topEdge[0], t, topEdge[1], t}));
    QCOMPARE(lines[1].args, (QVector<double>{topEdge[2], t, topEdge[3], t}));
    QCOMPARE(lines[2].args, (QVector<double>{r, t, r, bottom}));
    QCOMPARE(lines[3].args, (QVector<double>{r, bottom, 0, bottom}));
    QCOMPARE(lines[4].args, (QVector<double>{0, bottom, 0, t}));
    for (const auto& l : lines) {
        QCOMPARE(l.state.penWidth, 3.0);
        QCOMPARE(l.state.penHeight, 3.0);
        QCOMPARE(l.state.color, QColor(Qt::darkGreen));
        QCOMPARE(l.origin, QPointF(10, 20));
    }
}

void TestPageItems::boxClipIsInsideThePadAndBelowTheTitle()
{
    Sheet s;
    // Title height is the line spacing per point times the size: 1.5 × 8 = 12.
    s.g->log().lineSpacingPerPoint = 1.5;
    auto b = std::make_shared<pGroupBoxClip>(QStringLiteral("Box"), 30, 40, 200, 300, s.g, s.printer);
    b->TextSize = 8; // title height 12
    b->Pad = 10;
    QCOMPARE(b->TitleHeight(), qint64(12));
    auto inside = b->Clip();
    QVERIFY(inside);
    // Clip area: width 300 − 2 × 10 = 280, height 200 − 12 − 2 × 10 = 168. Its origin is (30 + 10,
    // 40 + 12 + 10) = (40, 62), as the fill at its corner shows.
    QCOMPARE(inside->width(), 280.0);
    QCOMPARE(inside->height(), 168.0);
    inside->fillRect(0, 0, 1, 1);
    QCOMPARE(s.g->callsOf(QStringLiteral("fillRect")).last().origin, QPointF(40, 62));
}

void TestPageItems::boxRegionStaysWhereItWasCut()
{
    Sheet s;
    auto b = s.page->AddBox(QStringLiteral("Box"), 1, 1, 1, 2, 0);
    // Widening to 288 after construction does not re-cut the region: the frame's right edge is
    // still drawn at 144 − 1.
    b->setWidthInches(4);
    QCOMPARE(b->Width, qint64(288));
    b->Draw();
    const auto lines = s.g->callsOf(QStringLiteral("line"));
    QCOMPARE(lines[2].args[0], 143.0); // right edge of the 144-dot region
}

// On a page with no surface, AddBox still returns a box, but it reports from its constructor.
// After that, Draw reports and does nothing, and Clip reports and returns null, for three reports
// in all.
void TestPageItems::boxWithoutAPageContextIsReported()
{
    ScriptedServices services;
    services.expectedErrorReports = 3;
    auto printer = std::make_shared<FixedPrinter>();
    Page page(nullptr, 792, 612, printer);
    auto b = page.AddBox(QStringLiteral("Box"), 1, 1, 1, 1, 0);
    QCOMPARE(ErrorReport_Module, QStringLiteral("pGroupBoxClip-Constructor"));
    QVERIFY(b);
    b->Draw();
    QCOMPARE(ErrorReport_Module, QStringLiteral("pGroupBoxClip-Draw"));
    QVERIFY(!b->Clip());
    QCOMPARE(ErrorReport_Module, QStringLiteral("pGroupBoxClip-Clip"));
    QCOMPARE(services.errorReports.size(), 3);
}

void TestPageItems::pageRendersIntoAPicture()
{
    // This test draws on a real 612 by 792 image. The page is destroyed at the end of the inner
    // block, before any pixel is examined.
    auto image = PainterSurface::makePicture(612, 792);
    image->fill(Qt::white);
    auto g = PainterSurface::onImage(image, QColor(Qt::white));
    auto printer = std::make_shared<FixedPrinter>();
    {
        Page page(g, 792, 612, printer);
        g.reset(); // the page and its items hold the surface now
        page.Footer.TextCenter = QStringLiteral("Page *PageNumber*");
        page.setFontName(QStringLiteral("Arial"));
        page.setFontSize(12);
        page.DrawLeft(QStringLiteral("Flowing"));
        auto t = page.AddText(QStringLiteral("Anchored"), 4.0, 5.0);
        t->TextFont = QStringLiteral("Arial");
        t->TextSize = 14;
        t->Draw();
    }
    // Counts pixels darker than lightness 128 in r, with right and bottom inclusive as QRect
    // defines them.
    auto inkIn = [&](const QRect& r) {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                if (image->pixelColor(x, y).lightness() < 128)
                    ++n;
        return n;
    };
    QVERIFY(inkIn(QRect(72, 72, 60, 30)) > 20);   // first body line at the print area's corner
    QVERIFY(inkIn(QRect(288, 345, 80, 16)) > 20); // baseline 360 at x 288
    QVERIFY(inkIn(QRect(270, 700, 80, 20)) > 20); // the footer, centred, above the bottom margin
    QCOMPARE(inkIn(QRect(0, 0, 612, 60)), 0);     // nothing above the top margin
}

int main(int argc, char** argv)
{
    // A QGuiApplication is created because the text drawn in these tests needs fonts.
    QGuiApplication app(argc, argv);
    TestPageItems test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_pageitems.moc"
