// The picture column on a recording surface with fixed metrics (size s:
// ascent s, each character s / 2 wide): title band, body region, line
// advance with its depth, sub-columns and alignment.
#include "draw/page/gcolumn.h"
#include "engine/core/errorreporting.h"
#include "support/recordingsurface.h"
#include "support/scriptedservices.h"

#include <QtTest>

using namespace ErrorReportingProperties;

namespace {

struct Picture {
    RecordingSurface g{1400, 1000};
    QList<RecordedCall> strings() const { return g.callsOf(QStringLiteral("string")); }
};

// A table column as the chart-with-values picture styles it.
void styleAsTable(gColumn& c)
{
    c.Title = QStringLiteral("Parameters");
    c.TextBold = true;
    c.TitleLineSize = 1;
    c.TextSize = 14;
    c.TextFont = QStringLiteral("Arial");
}

} // namespace

class TestGColumn : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        ResetForTests();
        m_services.errorReports.clear();
    }

    void lineHeightIsZeroBeforeTheBody();
    void depthCountsEveryLineAndOneMore_data();
    void depthCountsEveryLineAndOneMore();
    void subColumnsShareTheFirstBaseline();
    void textIsPlacedInItsSubColumn_data();
    void textIsPlacedInItsSubColumn();
    void padLeavesARightAlignedLineBeyondTheBody();
    void titleBandDecidesWhereTheBodyStarts_data();
    void titleBandDecidesWhereTheBodyStarts();
    void aColumnWithoutAContextIsReportedAndDrawsNothing();

private:
    ScriptedServices m_services;
};

void TestGColumn::lineHeightIsZeroBeforeTheBody()
{
    Picture p;
    gColumn c(75, 100, 500, 300, &p.g);
    QCOMPARE(c.LineHeight(), qint64(0));
    QCOMPARE(c.ColumnWidth, qint64(300)); // from the Pad in force then, 0
    // Nothing to advance by, but the depth so far still counts.
    c.TitleDepth = 12;
    c.NextLine(3);
    QCOMPARE(c.CurrentLine, qint64(0));
    QCOMPARE(c.MaxDepth, qint64(12));
    QVERIFY(c.body() == nullptr);
    QVERIFY(m_services.errorReports.isEmpty());
}

void TestGColumn::depthCountsEveryLineAndOneMore_data()
{
    QTest::addColumn<int>("rows");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<qint64>("lineHeight");
    // Body at size 12: ascent 12 + 4. Title at 14 bold: band 18 + 3 + rule 1.
    QTest::newRow("one row") << 1 << 1.0 << qint64(16);
    QTest::newRow("21 rows, the largest table") << 21 << 1.0 << qint64(16);
    QTest::newRow("spacing 1.5 rounds 24") << 4 << 1.5 << qint64(24);
    QTest::newRow("spacing 1.1 rounds 17.6 up") << 3 << 1.1 << qint64(18);
}

void TestGColumn::depthCountsEveryLineAndOneMore()
{
    QFETCH(int, rows);
    QFETCH(double, spacing);
    QFETCH(qint64, lineHeight);
    Picture p;
    gColumn c(75, 100, 500, 300, &p.g);
    styleAsTable(c);
    c.DrawTitle();
    QCOMPARE(c.TitleDepth, qint64(18 + 3 + 1));
    c.ColumnWidth = 200;
    c.TextSize = 12;
    c.TextBold = false;
    c.Spacing = spacing;
    for (int k = 0; k < rows; ++k) {
        c.DrawText(QStringLiteral("label"));
        c.NextLine(1);
    }
    QCOMPARE(c.LineHeight(), lineHeight);
    QCOMPARE(c.MaxDepth, c.TitleDepth + (rows + 1) * lineHeight);
    // A shorter sub-column beside it does not lower the depth.
    c.NextColumn(50);
    c.DrawText(QStringLiteral("1"));
    c.NextLine(1);
    QCOMPARE(c.MaxDepth, c.TitleDepth + (rows + 1) * lineHeight);
    QCOMPARE(c.CurrentDepth(), c.TitleDepth + 2 * lineHeight);
}

void TestGColumn::subColumnsShareTheFirstBaseline()
{
    Picture p;
    gColumn c(75, 100, 500, 300, &p.g);
    styleAsTable(c);
    c.DrawTitle();
    c.ColumnWidth = 200;
    c.TextSize = 12;
    c.TextBold = false;
    c.DrawText(QStringLiteral("Lateral Length"));
    c.NextLine(1);
    c.DrawText(QStringLiteral("Lateral Pipe Class"));
    c.NextLine(1);
    c.NextColumn(50);
    QCOMPARE(c.ColumnLeft, qint64(200));
    QCOMPARE(c.CurrentLine, qint64(0));
    c.DrawText(QStringLiteral("100"));
    const QList<RecordedCall> s = p.strings();
    QCOMPARE(s.size(), 4); // title, two labels, one value
    QCOMPARE(s[3].args[1], s[1].args[1]);
    QCOMPARE(s[3].args[0], 200.0);
    // Body text is drawn in the body region, below the title band and rule.
    QCOMPARE(s[3].origin, QPointF(75, 100 + 22));
    // Wrapped at the whole column's width, not the sub-column's.
    QCOMPARE(s[3].args[2], 300.0);
    QCOMPARE(s[1].state.textSize, 12.0);
    QVERIFY(!s[1].state.bold);
    QVERIFY(s[0].state.bold);
}

void TestGColumn::textIsPlacedInItsSubColumn_data()
{
    QTest::addColumn<qint64>("align");
    QTest::addColumn<double>("x");
    // Text 20 wide in the sub-column at 250, 50 wide.
    QTest::newRow("left at the sub-column's edge") << qint64(0) << 250.0;
    QTest::newRow("centred: 250 + 25 - 10") << qint64(1) << 265.0;
    QTest::newRow("right: 250 + 50 - 20 - 2") << qint64(2) << 278.0;
    QTest::newRow("unknown alignment reads as left") << qint64(7) << 250.0;
}

void TestGColumn::textIsPlacedInItsSubColumn()
{
    QFETCH(qint64, align);
    QFETCH(double, x);
    Picture p;
    p.g.log().widths.insert(QStringLiteral("feet"), 20);
    gColumn c(75, 100, 500, 300, &p.g);
    c.TextAlign = align;
    c.ColumnLeft = 250;
    c.ColumnWidth = 50;
    c.DrawText(QStringLiteral("feet"));
    const QList<RecordedCall> s = p.strings();
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].args[0], x);
    // Without a title, DrawText made the body at the pad, 0; the first line
    // sits one line height (size 9: 13) down.
    QCOMPARE(s[0].origin, QPointF(75, 100));
    QCOMPARE(s[0].args[1], 13.0);
}

void TestGColumn::padLeavesARightAlignedLineBeyondTheBody()
{
    Picture p;
    p.g.log().widths.insert(QStringLiteral("System Curve:"), 60);
    gColumn c(0, 0, 130, 130, &p.g);
    c.Pad = 5;
    c.TitleLineSize = 0;
    c.TextAlign = 2;
    c.DrawTitle();
    QCOMPARE(c.ColumnWidth, qint64(130)); // set before the pad
    QCOMPARE(c.body()->width(), 120.0);
    c.DrawText(QStringLiteral("System Curve:"));
    const RecordedCall s = p.strings().last();
    // Ends at Width - 2 = 128 in the body, 8 beyond its right edge at 120.
    QCOMPARE(s.args[0] + 60, 128.0);
    QCOMPARE(s.args[0] + 60 - c.body()->width(), 8.0);
    // A rule of size 0 draws nothing.
    QVERIFY(p.g.callsOf(QStringLiteral("line")).isEmpty());
}

void TestGColumn::titleBandDecidesWhereTheBodyStarts_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<qint64>("ruleSize");
    QTest::addColumn<qint64>("pad");
    QTest::addColumn<qint64>("bodyTop");
    QTest::addColumn<double>("ruleY");
    // Title size 9: band trunc(9 + 4) = 13; the rule 3 below the baseline.
    // clang-format off
    QTest::newRow("title, rule 1, no pad") << "Legend" << qint64(1) << qint64(0) << qint64(13 + 3 + 1) << 16.0;
    QTest::newRow("one blank is a title") << " " << qint64(1) << qint64(0) << qint64(17) << 16.0;
    QTest::newRow("title, rule 0, pad 5") << "Legend" << qint64(0) << qint64(5) << qint64(13 + 3 + 5) << -1.0;
    QTest::newRow("empty title: the rule at 3, the body at the pad") << "" << qint64(2) << qint64(5) << qint64(5) << 3.0;
    QTest::newRow("empty title, rule 0: the legend") << "" << qint64(0) << qint64(5) << qint64(5) << -1.0;
    // clang-format on
}

void TestGColumn::titleBandDecidesWhereTheBodyStarts()
{
    QFETCH(QString, title);
    QFETCH(qint64, ruleSize);
    QFETCH(qint64, pad);
    QFETCH(qint64, bodyTop);
    QFETCH(double, ruleY);
    Picture p;
    gColumn c(10, 20, 130, 130, &p.g);
    c.Title = title;
    c.TitleLineSize = ruleSize;
    c.Pad = pad;
    c.DrawTitle();
    QCOMPARE(c.TitleDepth, bodyTop);
    QCOMPARE(c.body()->height(), 130.0 - double(bodyTop) - double(pad));
    QCOMPARE(c.body()->width(), 130.0 - 2 * double(pad));
    const QList<RecordedCall> lines = p.g.callsOf(QStringLiteral("line"));
    if (ruleY < 0) {
        QVERIFY(lines.isEmpty());
    } else {
        QCOMPARE(lines.size(), 1);
        QCOMPARE(lines[0].args, (QVector<double>{0, ruleY, 130, ruleY}));
        QCOMPARE(lines[0].origin, QPointF(10, 20));
    }
    const QList<RecordedCall> s = p.strings();
    QCOMPARE(s.size(), 1);
    QCOMPARE(s[0].text, title);
}

void TestGColumn::aColumnWithoutAContextIsReportedAndDrawsNothing()
{
    m_services.expectedErrorReports = 4;
    gColumn c(75, 100, 500, 300, nullptr);
    QCOMPARE(c.X, qint64(75));
    QCOMPARE(c.Width, qint64(300));
    QCOMPARE(ErrorReport_Module, QStringLiteral("gColumn-Constructor"));
    c.Title = QStringLiteral("Calculations");
    c.DrawTitle();
    QCOMPARE(ErrorReport_Module, QStringLiteral("gColumn-DrawTitle"));
    c.DrawText(QStringLiteral("x"));
    QCOMPARE(ErrorReport_Module, QStringLiteral("gColumn-DrawText"));
    QCOMPARE(m_services.errorReports.size(), 4); // the text first tried to make its body: Clip
}

QTEST_MAIN(TestGColumn)
#include "tst_gcolumn.moc"
