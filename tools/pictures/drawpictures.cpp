// Draws the six installed pictures into a folder:
//   tarvosel_pictures <folder>
// The committed files in resources/pictures are this program's output; run
// it again after changing a drawing. Sizes follow the places that show them:
// the splash window (639 x 477), the logo canvas of the Start tab (153 x 154),
// the head-axis caption beside the on-screen chart (21 x 210) and the
// 0.2 x 2.0 inch caption of printed and exported charts, drawn at 600 dpi.

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTextStream>

#include <cmath>

namespace {

const QColor kInk(0x1d, 0x3a, 0x57);   // titles
const QColor kWater(0x2f, 0x7f, 0xc1); // effluent, sprays
const QColor kPipe(0x4a, 0x55, 0x60);  // pipes, tank walls
const QColor kSoil(0xb8, 0x9b, 0x72);
const QColor kGravel(0x9c, 0xa3, 0xa8);

QFont sansFont(qreal pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans")});
    font.setPixelSize(qRound(pixelSize));
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

bool save(const QImage& image, const QString& folder, const QString& name, const char* format, int quality = -1)
{
    const QString path = folder + u'/' + name;
    if (!image.save(path, format, quality)) {
        QTextStream(stderr) << "could not write " << path << '\n';
        return false;
    }
    return true;
}

// One perforated lateral seen from the side: the pipe, its orifices and the
// short jets they throw upward.
void drawLateral(QPainter& p, qreal x0, qreal x1, qreal y)
{
    p.setPen(QPen(kPipe, 5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(x0, y), QPointF(x1, y));
    p.setPen(QPen(kWater, 1.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    for (qreal x = x0 + 14; x < x1 - 4; x += 22) {
        // A small fountain: the jet rises and falls away to both sides.
        QPainterPath jet;
        jet.moveTo(x - 7, y - 5);
        jet.quadTo(x - 5, y - 15, x, y - 15);
        jet.quadTo(x + 5, y - 15, x + 7, y - 5);
        jet.moveTo(x, y - 4);
        jet.lineTo(x, y - 14);
        p.drawPath(jet);
    }
}

QImage drawSplash()
{
    QImage image(639, 477, QImage::Format_RGB32);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(0xf4, 0xf8, 0xfc));
    sky.setColorAt(1, QColor(0xdc, 0xe9, 0xf4));
    p.fillRect(QRect(0, 0, 639, 320), sky);

    // Name and what the program is for, above the two lines the window writes.
    p.setPen(kInk);
    p.setFont(sansFont(66, true));
    p.drawText(QRectF(92, 48, 520, 84), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Tarvosel"));
    p.setFont(sansFont(17, false));
    p.setPen(QColor(0x3d, 0x5a, 0x76));
    p.drawText(QRectF(96, 134, 520, 26), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Pump sizing for dosed distribution systems"));
    p.setPen(QPen(kWater, 3));
    p.drawLine(QPointF(96, 170), QPointF(330, 170));

    // A clear band for the version lines (left 96, tops 202 and 244).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    p.drawRoundedRect(QRectF(84, 194, 360, 84), 10, 10);

    // Ground.
    QLinearGradient soil(0, 320, 0, 477);
    soil.setColorAt(0, kSoil.lighter(112));
    soil.setColorAt(1, kSoil.darker(108));
    p.fillRect(QRect(0, 320, 639, 157), soil);
    p.setPen(QPen(QColor(0x7a, 0x9a, 0x4e), 4));
    p.drawLine(QPointF(0, 321), QPointF(639, 321));

    // Dosing tank with its effluent and the pump standing on the floor.
    const QRectF tank(56, 300, 120, 150);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe9, 0xee, 0xf2));
    p.drawRect(tank);
    p.setBrush(QColor(0x6f, 0xa9, 0xd8));
    p.drawRect(QRectF(tank.left(), 350, tank.width(), tank.bottom() - 350));
    p.setPen(QPen(QColor(0x2a, 0x6d, 0xa8), 1.5, Qt::DashLine));
    p.drawLine(QPointF(tank.left() + 4, 350), QPointF(tank.right() - 4, 350));
    p.setPen(QPen(kPipe, 5));
    p.setBrush(Qt::NoBrush);
    p.drawRect(tank);
    p.setBrush(QColor(0x39, 0x45, 0x52));
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(92, 404, 36, 42), 6, 6);
    p.setBrush(QColor(0x5d, 0x6b, 0x78));
    p.drawRect(QRectF(98, 396, 24, 10));

    // Transport line: up out of the tank, across to the distributing valve,
    // on to the manifold.
    QPainterPath transport;
    transport.moveTo(110, 396);
    transport.lineTo(110, 336);
    transport.lineTo(300, 336);
    p.setPen(QPen(kPipe, 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(transport);
    p.drawLine(QPointF(326, 336), QPointF(406, 336));
    p.drawLine(QPointF(313, 349), QPointF(313, 372));
    // Flow arrows along the line.
    p.setPen(Qt::NoPen);
    p.setBrush(kWater);
    for (qreal x : {180.0, 250.0, 370.0}) {
        QPolygonF arrow;
        arrow << QPointF(x - 6, 330) << QPointF(x + 4, 336) << QPointF(x - 6, 342);
        p.drawPolygon(arrow);
    }
    // Distributing valve: a round body with its zone outlets.
    p.setBrush(QColor(0xf0, 0xf0, 0xee));
    p.setPen(QPen(kPipe, 3));
    p.drawEllipse(QPointF(313, 336), 15, 15);
    p.setBrush(kPipe);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(313, 336), 4, 4);

    // Gravel bed with the manifold and four laterals.
    p.setBrush(kGravel.lighter(118));
    p.drawRoundedRect(QRectF(392, 352, 230, 110), 6, 6);
    p.setBrush(kGravel);
    for (int row = 0; row < 9; ++row) {
        for (int col = 0; col < 19; ++col) {
            const qreal x = 402 + col * 12 + (row % 2) * 6;
            const qreal y = 360 + row * 11.5;
            p.drawEllipse(QPointF(x, y), 2.2, 1.8);
        }
    }
    p.setPen(QPen(kPipe, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(406, 336), QPointF(406, 448));
    for (qreal y : {372.0, 396.0, 420.0, 444.0})
        drawLateral(p, 406, 612, y);

    p.end();
    return image;
}

QImage drawLogo()
{
    QImage image(153, 154, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // A ring with a drop of water falling into three rising lines.
    const QPointF centre(76.5, 62);
    QRadialGradient disc(centre, 50, QPointF(60, 44));
    disc.setColorAt(0, QColor(0x3d, 0x8f, 0xd1));
    disc.setColorAt(1, QColor(0x1a, 0x4f, 0x80));
    p.setPen(Qt::NoPen);
    p.setBrush(disc);
    p.drawEllipse(centre, 50, 50);
    p.setBrush(Qt::white);
    QPainterPath drop;
    drop.moveTo(76.5, 24);
    drop.cubicTo(90, 44, 98, 56, 98, 68);
    drop.arcTo(QRectF(55, 46.5, 43, 43), 0, -180);
    drop.cubicTo(55, 56, 63, 44, 76.5, 24);
    p.drawPath(drop);
    p.setBrush(QColor(0x1a, 0x4f, 0x80));
    p.drawRect(QRectF(66, 70, 21, 3.5));
    p.drawRect(QRectF(69, 76, 15, 3.5));

    p.setPen(kInk);
    p.setFont(sansFont(22, true));
    QFont letters = sansFont(22, true);
    letters.setLetterSpacing(QFont::AbsoluteSpacing, 1.5);
    p.setFont(letters);
    p.drawText(QRectF(0, 116, 153, 26), Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("QUENMAR"));
    p.end();
    return image;
}

// "Total Dynamic Head (unit)", turned to read upward, centred on a
// transparent strip.
QImage drawAxisTitle(int width, int height, qreal pixelSize, const QString& unit)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QString text = QStringLiteral("Total Dynamic Head (%1)").arg(unit);
    QFont font = sansFont(pixelSize, true);
    QFontMetricsF metrics(font);
    // Shrink rather than clip should the font run long.
    while (metrics.horizontalAdvance(text) > height * 0.94 && font.pixelSize() > 6) {
        font.setPixelSize(font.pixelSize() - 1);
        metrics = QFontMetricsF(font);
    }
    p.setFont(font);
    p.setPen(Qt::black);
    p.translate(width / 2.0, height / 2.0);
    p.rotate(-90);
    p.drawText(QRectF(-height / 2.0, -width / 2.0, height, width), Qt::AlignCenter, text);
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: tarvosel_pictures <folder>\n";
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    // clang-format off
    bool ok = save(drawSplash(), folder, QStringLiteral("TZSplash_2018.jpg"), "JPG", 92);
    ok = save(drawLogo(), folder, QStringLiteral("QuenmarLogo_01.jpg"), "JPG", 95) && ok;
    ok = save(drawAxisTitle(21, 210, 12, QStringLiteral("ft")), folder, QStringLiteral("TDH_Mac_Feet.png"), "PNG") && ok;
    ok = save(drawAxisTitle(21, 210, 12, QStringLiteral("m")), folder, QStringLiteral("TDH_Mac_Meters.png"), "PNG") && ok;
    ok = save(drawAxisTitle(120, 1200, 72, QStringLiteral("feet")), folder, QStringLiteral("Print_TDH_Feet.png"), "PNG") && ok;
    ok = save(drawAxisTitle(120, 1200, 72, QStringLiteral("meters")), folder, QStringLiteral("Print_TDH_Meters.png"), "PNG") && ok;
    // clang-format on
    return ok ? 0 : 1;
}
