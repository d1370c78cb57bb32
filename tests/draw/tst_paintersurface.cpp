// The QPainter drawing surface: what reaches the picture, regions, text
// layout and the guards against values that can't be drawn.
#include "draw/surface/paintersurface.h"
#include "engine/core/errors.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QtTest>
#include <limits>

namespace {

// Replaces the caller's image with a new transparent picture of w by h and returns a surface that
// paints on it in black. The caller keeps the image so its pixels can still be read after the
// surface is dropped, which each test does before looking at them.
std::shared_ptr<PainterSurface> surfaceOn(std::shared_ptr<QImage>& image, int w = 40, int h = 30)
{
    image = PainterSurface::makePicture(w, h);
    auto s = PainterSurface::onImage(image);
    s->setColor(Qt::black);
    return s;
}

// Counts pixels with any alpha at all, so faint antialiased edges count too; on a picture that
// starts transparent, 0 means nothing was painted.
int inkedPixels(const QImage& image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                ++n;
    return n;
}

// Bounding box of the pixels with ink.
QRect inkBox(const QImage& image)
{
    // Starts as a null rectangle, which the first union replaces, and stays null if nothing is
    // inked; only pixels more than half opaque count, so antialiased fringes don't widen the box.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 127)
                box |= QRect(x, y, 1, 1);
    return box;
}

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

class TestPainterSurface : public QObject {
    Q_OBJECT
private slots:
    void lineCoversThePenHangingRightAndDown();
    void nothingIsDrawn_data();
    void nothingIsDrawn();
    void rectFrameIsInsideItsBox();
    void regionHasItsOriginAtItsCornerAndCutsDrawing();
    void regionOfNegativeSizeIsEmpty_data();
    void regionOfNegativeSizeIsEmpty();
    void regionStartsWithParentStateAndKeepsItsOwn();
    void clearMakesThePictureTransparentAgain();
    void arialIsSetInLiberationSans();
    void condensedTextStaysOnOneLineWithinItsWidth();
    void wrappedTextTakesMoreLines();
    void textSitsOnItsBaseline();
    void ovalStaysInsideItsBox();
    void textSizeIsInPointsOnAPictureOf72Dpi();
    void pictureIsDrawnScaledIntoItsRectangle();
    void canvasPictureKeepsItsSizeAndIsTransparent();
    void pictureThatCannotBeMadeRaises_data();
    void pictureThatCannotBeMadeRaises();
};

// Pen 1 wide and 3 high, line from x 2 to x 12 at y 5: ink spans x 2 to 12 and y 5 to 7, an 11 by
// 3 box, so both end points are covered and the pen hangs right and down from the path.
void TestPainterSurface::lineCoversThePenHangingRightAndDown()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image);
    s->setPenWidth(1);
    s->setPenHeight(3);
    s->drawLine(2, 5, 12, 5);
    s.reset(); // ends the painter
    QCOMPARE(inkBox(*image), QRect(2, 5, 11, 3));
}

// Each row's number selects one case of the switch in nothingIsDrawn.
void TestPainterSurface::nothingIsDrawn_data()
{
    QTest::addColumn<int>("which");
    QTest::newRow("pen width 0 line") << 0;
    QTest::newRow("pen height 0 rect") << 1;
    QTest::newRow("pen 0 oval") << 2;
    QTest::newRow("NaN line end") << 3;
    QTest::newRow("infinite rect width") << 4;
    QTest::newRow("NaN text position") << 5;
    QTest::newRow("infinite polygon point") << 6;
    QTest::newRow("NaN picture destination") << 7;
    QTest::newRow("negative fill size") << 8;
}

// Every case hands the surface a zero pen, a non-finite coordinate or a negative size, and the
// picture must come out with no pixel touched.
void TestPainterSurface::nothingIsDrawn()
{
    QFETCH(int, which);
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image);
    // Only case 7 draws this opaque source, so there the bad destination alone must keep the
    // picture clear.
    QImage source(4, 4, QImage::Format_ARGB32);
    source.fill(Qt::red);
    // clang-format off
    switch (which) {
    case 0: s->setPenWidth(0); s->drawLine(1, 1, 20, 20); break;
    case 1: s->setPenHeight(0); s->drawRect(1, 1, 20, 20); break;
    case 2: s->setPenSize(0); s->drawOval(1, 1, 20, 20); s->drawPolygon(QPolygonF({{1, 1}, {20, 1}, {20, 20}})); break;
    case 3: s->drawLine(1, 1, kNaN, 20); break;
    case 4: s->drawRect(1, 1, kInf, 20); s->fillRect(1, 1, kInf, 20); break;
    case 5: s->drawString(QStringLiteral("Wide text"), kNaN, 20); break;
    case 6: s->fillPolygon(QPolygonF({{1, 1}, {kInf, 1}, {20, 20}})); break;
    case 7: s->drawPicture(source, QRectF(kNaN, 0, 10, 10), QRectF(0, 0, 4, 4)); break;
    // Negative sizes are not turned round into boxes reaching left and up from 20, 20.
    case 8: s->fillRect(20, 20, -10, -10); s->fillOval(20, 20, -10, 5); break;
    }
    // clang-format on
    s.reset();
    QCOMPARE(inkedPixels(*image), 0);
}

void TestPainterSurface::rectFrameIsInsideItsBox()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image);
    s->setPenSize(2);
    // Pen 2 on the box 5, 6, 10 by 8: the ink box equals the given box, so the frame lies inside
    // it rather than centred on its edges, and (6, 7), one dot in from the corner, is inked.
    s->drawRect(5, 6, 10, 8);
    s.reset();
    QCOMPARE(inkBox(*image), QRect(5, 6, 10, 8));
    QCOMPARE(qAlpha(image->pixel(9, 9)), 0); // hollow
    QVERIFY(qAlpha(image->pixel(6, 7)) > 0); // two dots thick
}

void TestPainterSurface::regionHasItsOriginAtItsCornerAndCutsDrawing()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image);
    // The region is the 8 by 6 area at 10, 5 and reports that size; a fill far larger than the
    // picture, given in the region's own coordinates, reaches only that area.
    auto region = s->clip(10, 5, 8, 6);
    QCOMPARE(region->width(), 8.0);
    QCOMPARE(region->height(), 6.0);
    region->fillRect(-100, -100, 1000, 1000);
    region.reset();
    s.reset();
    QCOMPARE(inkBox(*image), QRect(10, 5, 8, 6));
}

void TestPainterSurface::regionOfNegativeSizeIsEmpty_data()
{
    QTest::addColumn<double>("w");
    QTest::addColumn<double>("h");
    QTest::newRow("negative width") << -1.0 << 10.0;
    QTest::newRow("negative height") << 10.0 << -5.0;
    QTest::newRow("NaN width") << kNaN << 10.0;
}

void TestPainterSurface::regionOfNegativeSizeIsEmpty()
{
    QFETCH(double, w);
    QFETCH(double, h);
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image);
    // A negative or NaN size gives a 0 by 0 region, and neither it nor a region clipped from it
    // paints anything.
    auto region = s->clip(2, 2, w, h);
    QCOMPARE(region->width(), 0.0);
    QCOMPARE(region->height(), 0.0);
    region->fillRect(0, 0, 20, 20);
    region->clip(0, 0, 5, 5)->fillRect(0, 0, 5, 5);
    region.reset();
    s.reset();
    QCOMPARE(inkedPixels(*image), 0);
}

void TestPainterSurface::regionStartsWithParentStateAndKeepsItsOwn()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image);
    s->setTextFont(QStringLiteral("Arial"));
    s->setTextSize(14);
    s->setBold(true);
    // The region takes the font, size and boldness the parent has when it is made; changing the
    // region afterwards leaves the parent's size at 14.
    auto region = s->clip(0, 0, 10, 10);
    QCOMPARE(region->state(), s->state());
    region->setTextSize(20);
    QCOMPARE(s->textSize(), 14.0);
}

void TestPainterSurface::clearMakesThePictureTransparentAgain()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image);
    s->fillRect(0, 0, 40, 30);
    // Clearing sets the filled pixels back to alpha 0 rather than painting over them.
    s->clearRect(0, 0, 40, 30);
    s.reset();
    QCOMPARE(inkedPixels(*image), 0);
}

void TestPainterSurface::arialIsSetInLiberationSans()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image);
    s->setTextFont(QStringLiteral("Arial"));
    // QFontInfo reports the family that was really matched, not the name asked for.
    QCOMPARE(QFontInfo(s->currentFont()).family(), QStringLiteral("Liberation Sans"));
}

void TestPainterSurface::condensedTextStaysOnOneLineWithinItsWidth()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image, 200, 60);
    s->setTextFont(QStringLiteral("Arial"));
    s->setTextSize(12);
    const QString text = QStringLiteral("A long line of text that cannot fit in sixty dots");
    // With width 60 and the last argument true, the text is narrowed to fit instead of wrapped:
    // ink stays between x 10 and 70, and with 20 as the baseline, a bottom under 26 leaves room
    // for descenders but not for a second line.
    s->drawString(text, 10, 20, 60, true);
    s.reset();
    const QRect box = inkBox(*image);
    QVERIFY2(box.right() <= 70, qPrintable(QString::number(box.right())));
    QVERIFY(box.bottom() < 26); // one line only
    QVERIFY(box.left() >= 10);
}

void TestPainterSurface::wrappedTextTakesMoreLines()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image, 200, 200);
    s->setTextFont(QStringLiteral("Arial"));
    s->setTextSize(12);
    const QString text = QStringLiteral("one two three four five six seven");
    // The height at width 0 serves as one line; at width 40 the seven words need more than two
    // such lines.
    const double oneLine = s->stringHeight(text, 0);
    QVERIFY(oneLine > 0);
    QCOMPARE(s->stringHeight(text, 40) > 2 * oneLine, true);
    s->drawString(text, 0, 15, 40);
    s.reset();
    // Drawn at width 40 from y 15, the ink must reach past two lines, less 5 dots of slack, and
    // stay within 5 dots of the width.
    QVERIFY(inkBox(*image).bottom() > 15 + 2 * oneLine - 5);
    QVERIFY(inkBox(*image).right() <= 45);
}

void TestPainterSurface::textSitsOnItsBaseline()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image, 100, 60);
    s->setTextFont(QStringLiteral("Arial"));
    s->setTextSize(20);
    // The y given is the baseline: the letters' bottom row is 39, one above it, and their top lies
    // near 40 − 20 × 0.729 ≈ 25.4.
    s->drawString(QStringLiteral("HH"), 10, 40);
    s.reset();
    const QRect box = inkBox(*image);
    QVERIFY2(qAbs(box.bottom() - 39) <= 1, qPrintable(QString::number(box.bottom())));
    // Capital height of Liberation Sans: 0.729 of the size.
    QVERIFY2(qAbs(box.top() - (40 - 14.6)) <= 1.5, qPrintable(QString::number(box.top())));
    QVERIFY(qAbs(box.left() - 10) <= 2);
}

void TestPainterSurface::ovalStaysInsideItsBox()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image, 60, 60);
    s->setPenSize(3);
    // Pen 3 on the box 10, 12, 30 by 20: the ink box is exactly that box, as for rectangles, and
    // the centre 25, 22 stays empty.
    s->drawOval(10, 12, 30, 20);
    s.reset();
    QCOMPARE(inkBox(*image), QRect(10, 12, 30, 20));
    QCOMPARE(qAlpha(image->pixel(25, 22)), 0); // an outline only
}

void TestPainterSurface::textSizeIsInPointsOnAPictureOf72Dpi()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image, 100, 100);
    s->setTextFont(QStringLiteral("Arial"));
    // At 72 dpi a point is one pixel, so size 50 gives an ascent of 50 × 0.905 = 45.25 pixels;
    // size 0 must give the ascent of size 12, about 10.9.
    s->setTextSize(50);
    // Liberation Sans: ascent 0.905 of the size.
    QVERIFY2(qAbs(s->textAscent() - 45.25) < 1.0, qPrintable(QString::number(s->textAscent())));
    s->setTextSize(0); // the default size
    QVERIFY(qAbs(s->textAscent() - 12 * 0.905) < 1.0);
}

void TestPainterSurface::pictureIsDrawnScaledIntoItsRectangle()
{
    std::shared_ptr<QImage> image;
    auto s = surfaceOn(image, 40, 40);
    QImage source(50, 50, QImage::Format_ARGB32);
    source.fill(Qt::blue);
    // A 50 by 50 source squeezed into 10 by 5 at 10, 20: the ink box equals the destination, so
    // the source's proportions are not kept.
    s->drawPicture(source, QRectF(10, 20, 10, 5), QRectF(0, 0, 50, 50));
    s.reset();
    QCOMPARE(inkBox(*image), QRect(10, 20, 10, 5));
}

void TestPainterSurface::canvasPictureKeepsItsSizeAndIsTransparent()
{
    // A large picture keeps its exact size, has alpha and starts transparent; its 72 dpi is what
    // makes text sizes in points equal pixels.
    auto image = PainterSurface::makePicture(1440, 1915);
    QCOMPARE(image->size(), QSize(1440, 1915));
    QVERIFY(image->hasAlphaChannel());
    QCOMPARE(qAlpha(image->pixel(700, 900)), 0);
    QCOMPARE(image->logicalDpiX(), 72);
    QCOMPARE(image->logicalDpiY(), 72);
}

// Zero and negative sizes must raise the same exception as 10^10 pixels that can't be allocated.
void TestPainterSurface::pictureThatCannotBeMadeRaises_data()
{
    QTest::addColumn<int>("w");
    QTest::addColumn<int>("h");
    QTest::newRow("zero width") << 0 << 10;
    QTest::newRow("negative height") << 10 << -3;
    QTest::newRow("beyond memory") << 100000 << 100000;
}

void TestPainterSurface::pictureThatCannotBeMadeRaises()
{
    QFETCH(int, w);
    QFETCH(int, h);
    QVERIFY_THROWS_EXCEPTION(OutOfMemoryException, PainterSurface::makePicture(w, h));
}

int main(int argc, char** argv)
{
    // Fonts and text layout need a QGuiApplication, so the tests run under one.
    QGuiApplication app(argc, argv);
    TestPainterSurface test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_paintersurface.moc"
