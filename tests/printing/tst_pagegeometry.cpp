// Page geometry as plain functions: inches to dots, print area and bands.
#include "draw/page/pagegeometry.h"

#include <QtTest>
#include <limits>

using namespace PageGeometry;

// Declared before the first table that holds it: a build with NDEBUG
// instantiates the type's id at its first use.
Q_DECLARE_METATYPE(PageGeometry::Input)

class TestPageGeometry : public QObject {
    Q_OBJECT
private slots:
    void inchesBecomeDotsByTruncation_data();
    void inchesBecomeDotsByTruncation();
    void bandsFollowMarginsResolutionAndHeights_data();
    void bandsFollowMarginsResolutionAndHeights();
    void offsetIsTheNegatedPageEdge_data();
    void offsetIsTheNegatedPageEdge();
    void lineHeightIsAscentPlusThreeTimesSpacingRounded_data();
    void lineHeightIsAscentPlusThreeTimesSpacingRounded();
};

// Each row multiplies inches by dpi and expects the product cut toward zero: 1.1 × 72 = 79.2 gives
// 79, and 1.12 × 72 = 80.64 gives 80. The last two rows fix the non-finite inputs: NaN yields 0
// and infinity saturates at the largest qint64.
void TestPageGeometry::inchesBecomeDotsByTruncation_data()
{
    QTest::addColumn<double>("inches");
    QTest::addColumn<qint64>("dpi");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("0.4 at 72 is 28.8: truncated, not 29") << 0.4 << qint64(72) << qint64(28);
    QTest::newRow("text x 1.1 at 72") << 1.1 << qint64(72) << qint64(79);
    QTest::newRow("canvas height 5.33 at 72") << 5.33 << qint64(72) << qint64(383);
    QTest::newRow("canvas height 5.33 at 300") << 5.33 << qint64(300) << qint64(1599);
    QTest::newRow("YInches 1.12 at 72") << 1.12 << qint64(72) << qint64(80);
    // -0.03 × 72 = -2.16, so truncation gives -2 where flooring would give -3.
    QTest::newRow("negative truncates toward zero") << -0.03 << qint64(72) << qint64(-2);
    QTest::newRow("NaN gives 0") << std::numeric_limits<double>::quiet_NaN() << qint64(72) << qint64(0);
    QTest::newRow("infinite clamps") << std::numeric_limits<double>::infinity() << qint64(72)
                                     << std::numeric_limits<qint64>::max();
}

void TestPageGeometry::inchesBecomeDotsByTruncation()
{
    QFETCH(double, inches);
    QFETCH(qint64, dpi);
    QFETCH(qint64, expected);
    QCOMPARE(inchesToDots(inches, dpi), expected);
}

void TestPageGeometry::bandsFollowMarginsResolutionAndHeights_data()
{
    QTest::addColumn<Input>("in");
    QTest::addColumn<QList<qint64>>("expected");
    // Order: left, top, width, height, right, bottom, headerTop, headerBottom,
    // bodyTop, bodyBottom, bodyLastLine, footerTop, footerBottom.
    Input worked;
    // Worked trace: a 0.5 inch margin is 150 dots, so left = 150 − 75 = 75, width = 2550 − 300 =
    // 2250, height = 3300 − 300 = 3000, right = 75 + 2250 and bottom = 75 + 3000. With no header
    // or footer height, the header band collapses onto the top edge. The body starts one dot below
    // it and ends one dot above the footer, and its last line sits three dots above the body's
    // end.
    worked.horizontalResolution = worked.verticalResolution = 300;
    worked.leftOffset = worked.topOffset = 75;
    worked.paperWidth = 2550;
    worked.paperHeight = 3300;
    worked.leftMargin = worked.topMargin = worked.rightMargin = worked.bottomMargin = 0.5;
    QTest::newRow("worked page at 300 dpi, offsets 75")
        << worked << QList<qint64>{75, 75, 2250, 3000, 2325, 3075, 75, 75, 76, 3074, 3071, 3075, 3074};

    Input header = worked;
    // 0.25 × 300 = 75 dots of header, so headerBottom is 75 + 75 = 150 and the body starts at 151,
    // while every other value stays as in the worked row.
    header.headerHeight = 0.25;
    QTest::newRow("header of 0.25 inch") << header << QList<qint64>{75,  75,  2250, 3000, 2325, 3075, 75,
                                                                    150, 151, 3074, 3071, 3075, 3074};
    Input halfHeader = worked;
    // Both bands take 150 dots: headerBottom is 225, footerTop is 3075 − 150 = 2925, so bodyBottom
    // is 2924 and bodyLastLine 2921.
    halfHeader.headerHeight = 0.5;
    halfHeader.footerHeight = 0.5;
    QTest::newRow("header and footer of 0.5 inch")
        << halfHeader << QList<qint64>{75, 75, 2250, 3000, 2325, 3075, 75, 225, 226, 2924, 2921, 2925, 3074};

    // Letter trace: left 72 − 18 = 54, top 72 − 24 = 48, width 612 − 144 = 468, height 792 − 144 =
    // 648.
    Input letter; // 72 dpi, margins 1 inch, offsets 18 and 24
    letter.leftOffset = 18;
    letter.topOffset = 24;
    letter.paperWidth = 612;
    letter.paperHeight = 792;
    QTest::newRow("letter at 72 dpi, offsets 18 and 24")
        << letter << QList<qint64>{54, 48, 468, 648, 522, 696, 48, 48, 49, 695, 692, 696, 695};

    Input fractional = letter;
    fractional.leftMargin = 0.3; // 21.6 - 18 = 3.6
    fractional.topMargin = 0.35; // 25.2 - 24 = 1.2
    // Width is 612 − 21.6 − 72 = 518.4 and height 792 − 25.2 − 72 = 694.8, cut to 518 and 694 only
    // after the subtraction.
    QTest::newRow("fractional margins truncate once, at the end")
        << fractional << QList<qint64>{3, 1, 518, 694, 521, 695, 1, 1, 2, 694, 691, 695, 694};
}

void TestPageGeometry::bandsFollowMarginsResolutionAndHeights()
{
    QFETCH(Input, in);
    QFETCH(QList<qint64>, expected);
    const Bands b = bands(in);
    // The fields are packed in the table's order, so one QCOMPARE covers every band and a mismatch
    // is reported by its index in that order.
    const QList<qint64> got{b.printAreaLeft,   b.printAreaTop, b.printAreaWidth, b.printAreaHeight, b.printAreaRight,
                            b.printAreaBottom, b.headerTop,    b.headerBottom,   b.bodyTop,         b.bodyBottom,
                            b.bodyLastLine,    b.footerTop,    b.footerBottom};
    QCOMPARE(got, expected);
}

// The offset is the negated edge cut toward zero: −18.7 gives 18, and an edge at 0 gives 0.
void TestPageGeometry::offsetIsTheNegatedPageEdge_data()
{
    QTest::addColumn<double>("edge");
    QTest::addColumn<qint64>("offset");
    QTest::newRow("page left -18") << -18.0 << qint64(18);
    QTest::newRow("page top -24") << -24.0 << qint64(24);
    QTest::newRow("edge at the origin") << 0.0 << qint64(0);
    QTest::newRow("fraction truncates") << -18.7 << qint64(18);
}

void TestPageGeometry::offsetIsTheNegatedPageEdge()
{
    QFETCH(double, edge);
    QFETCH(qint64, offset);
    QCOMPARE(offsetFromPageEdge(edge), offset);
}

void TestPageGeometry::lineHeightIsAscentPlusThreeTimesSpacingRounded_data()
{
    // The rows fit (ascent + 3) × spacing rounded half up: 33 × 2 = 66, 7.5 + 3 = 10.5 gives 11,
    // and 7.4 + 3 = 10.4 gives 10.
    QTest::addColumn<double>("ascent");
    QTest::addColumn<double>("spacing");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("worked: ascent 30") << 30.0 << 1.0 << qint64(33);
    QTest::newRow("double spacing") << 30.0 << 2.0 << qint64(66);
    QTest::newRow("rounds up from .5") << 7.5 << 1.0 << qint64(11);
    QTest::newRow("rounds down below .5") << 7.4 << 1.0 << qint64(10);
}

void TestPageGeometry::lineHeightIsAscentPlusThreeTimesSpacingRounded()
{
    QFETCH(double, ascent);
    QFETCH(double, spacing);
    QFETCH(qint64, expected);
    QCOMPARE(lineHeight(ascent, spacing), expected);
}

// The functions under test need no application object, so the generated main creates none.
QTEST_APPLESS_MAIN(TestPageGeometry)
#include "tst_pagegeometry.moc"
