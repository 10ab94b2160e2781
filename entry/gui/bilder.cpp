/*
 * Draws the program's small pictures onto transparent pixmaps with QPainter, and draws the product
 * name into the top band of a form. The helper leer supplies the empty square canvas that every
 * picture starts from. The helpers stern and kerze draw a pointed star and a candle for the
 * occasion pictures. EmblemBild draws in a 32-unit grid scaled to the requested size, while the
 * other pictures are always 32 x 32. ProduktNameZeichnen measures the name at a large size and
 * shrinks the point size in proportion to fit the width.
 */
#include "entry/gui/bilder.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace
{

// A new QPixmap's contents are undefined, so the fill gives every picture a transparent
// background.
QPixmap leer(int groesse = 32)
{
    QPixmap bild(groesse, groesse);
    bild.fill(Qt::transparent);
    return bild;
}

// Builds 2 × zacken points that alternate between the outer and inner radius, pi / zacken apart.
// The start angle is -pi/2, so the first outer tip points straight up, since screen y grows
// downward. For example, zacken 5 gives 10 points 36° apart.
void stern(QPainter &p, QPointF mitte, double aussen, double innen, int zacken)
{
    QPolygonF poly;
    for (int i = 0; i < 2 * zacken; ++i) {
        const double r = i % 2 ? innen : aussen;
        const double w = M_PI * i / zacken - M_PI / 2;
        poly << mitte + QPointF(r * std::cos(w), r * std::sin(w));
    }
    p.drawPolygon(poly);
}

// The red body is 5 wide and stands on the baseline y = 30. The flame sits just above it. For
// example, hoehe 12 puts the body from y 18 to 30 and the flame from y 12 to 18.
void kerze(QPainter &p, double x, double hoehe)
{
    p.setBrush(QColor(200, 30, 30));
    p.drawRect(QRectF(x, 30 - hoehe, 5, hoehe));
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(QRectF(x + 0.5, 30 - hoehe - 6, 4, 6));
}

} // namespace

QPixmap EmblemBild(int groesse)
{
    QPixmap bild = leer(groesse);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    // Scaling keeps all the coordinates below in the 0..32 grid. For example, groesse 64 doubles
    // every length.
    p.scale(groesse / 32.0, groesse / 32.0);
    p.setPen(QPen(QColor(80, 80, 80), 1));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 4, 26, 26), 3, 3);
    p.setBrush(QColor(252, 136, 48));
    p.drawRect(QRectF(2, 4, 26, 7));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(230, 180, 0));
    QPainterPath glocke;
    // The curve arches up from (10,26) to (22,26), and closeSubpath shuts it with a straight
    // bottom edge. The small ellipse below is the clapper.
    glocke.moveTo(10, 26);
    glocke.cubicTo(10, 14, 22, 14, 22, 26);
    glocke.closeSubpath();
    p.drawPath(glocke);
    p.drawEllipse(QRectF(14.5, 25, 3, 3));
    return bild;
}

QPixmap AnzeigeBild()
{
    QPixmap bild = leer();
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(60, 60, 60), 1));
    p.setBrush(QColor(255, 236, 120));
    p.drawEllipse(QRectF(4, 2, 24, 24));
    p.setBrush(QColor(180, 180, 180));
    p.drawRect(QRectF(11, 25, 10, 5));
    p.setPen(QPen(QColor(200, 120, 0), 1.5));
    p.drawLine(QPointF(16, 24), QPointF(16, 14));
    return bild;
}

// Any index outside 0..9 takes the default case and returns the empty transparent picture.
QPixmap FeierBildMalen(int index)
{
    QPixmap bild = leer();
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    switch (index) {
    case 0: // Christmas: a tree with a star
        p.setBrush(QColor(20, 120, 40));
        p.drawPolygon(QPolygonF{QPointF(16, 4), QPointF(28, 26), QPointF(4, 26)});
        p.setBrush(QColor(110, 70, 30));
        p.drawRect(QRectF(13, 26, 6, 5));
        p.setBrush(QColor(255, 210, 0));
        // A five-point star whose top tip reaches y 0, above the tree's apex.
        stern(p, QPointF(16, 5), 5, 2, 5);
        break;
    case 1: // St Nicholas: a red boot
        p.setBrush(QColor(200, 20, 20));
        p.drawPolygon(QPolygonF{QPointF(10, 4), QPointF(20, 4), QPointF(20, 20), QPointF(28, 22), QPointF(28, 28),
                                QPointF(10, 28)});
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 3, 12, 4));
        break;
    case 2: // spring: a flower
        p.setBrush(QColor(40, 150, 40));
        p.drawRect(QRectF(15, 16, 2, 14));
        p.setBrush(QColor(240, 110, 170));
        for (int i = 0; i < 5; ++i) {
            const double w = 2 * M_PI * i / 5;
            p.drawEllipse(QPointF(16 + 6 * std::cos(w), 11 + 6 * std::sin(w)), 4, 4);
        }
        p.setBrush(QColor(255, 220, 0));
        p.drawEllipse(QPointF(16, 11), 3, 3);
        break;
    case 3: // midsummer: the sun
        p.setBrush(QColor(255, 190, 0));
        // Twelve rays, outer radius 15 and inner radius 9, around a disc of radius 8.
        stern(p, QPointF(16, 16), 15, 9, 12);
        p.drawEllipse(QPointF(16, 16), 8, 8);
        break;
    case 4: // autumn: a falling leaf
        p.setBrush(QColor(210, 100, 20));
        p.drawEllipse(QRectF(6, 6, 20, 14));
        p.setPen(QPen(QColor(120, 60, 10), 1.5));
        p.drawLine(QPointF(6, 13), QPointF(28, 28));
        break;
    case 5: // winter: a snow crystal
        p.setPen(QPen(QColor(60, 120, 220), 2));
        // Three lines through the centre, 60° apart, give the six arms.
        for (int i = 0; i < 3; ++i) {
            const double w = M_PI * i / 3;
            p.drawLine(QPointF(16 - 13 * std::cos(w), 16 - 13 * std::sin(w)),
                       QPointF(16 + 13 * std::cos(w), 16 + 13 * std::sin(w)));
        }
        break;
    case 6: // Advent: candles on a wreath
        p.setBrush(QColor(20, 110, 40));
        p.drawEllipse(QRectF(2, 24, 28, 7));
        kerze(p, 6, 12);
        kerze(p, 13.5, 16);
        kerze(p, 21, 12);
        break;
    case 7: // turn of the year: fireworks
        p.setPen(QPen(QColor(230, 40, 120), 1.5));
        // Eight rays every 45°, running from radius 4 to radius 11 around (16,12).
        for (int i = 0; i < 8; ++i) {
            const double w = M_PI * i / 4;
            p.drawLine(QPointF(16 + 4 * std::cos(w), 12 + 4 * std::sin(w)),
                       QPointF(16 + 11 * std::cos(w), 12 + 11 * std::sin(w)));
        }
        p.setPen(QPen(QColor(240, 180, 0), 1.5));
        p.drawLine(QPointF(16, 31), QPointF(16, 20));
        break;
    case 8: // end of November: an evergreen wreath
        p.setPen(QPen(QColor(20, 110, 40), 5));
        p.drawEllipse(QRectF(5, 5, 22, 22));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(200, 20, 20));
        p.drawEllipse(QPointF(16, 27), 3, 3);
        break;
    case 9: // Easter: a painted egg
        p.setBrush(QColor(120, 190, 250));
        p.drawEllipse(QRectF(7, 3, 18, 26));
        p.setPen(QPen(QColor(250, 220, 60), 2.5));
        p.drawLine(QPointF(8, 14), QPointF(24, 14));
        p.drawLine(QPointF(8, 20), QPointF(24, 20));
        break;
    default:
        break;
    }
    return bild;
}

void ProduktNameZeichnen(QPainter &p, int breite)
{
    const QString name = QStringLiteral("Quendras-Dorvel");
    QFont f(QStringLiteral("Arial"), 1);
    f.setPointSizeF(39.75);
    f.setBold(true);
    // Fit into the width less 900 twips (60 pixels), never above 36 points.
    const double weite = QFontMetricsF(f, p.device()).horizontalAdvance(name);
    // The size scales linearly with the measured width: (breite − 60) × 39.75 / weite. For
    // example, breite 600 and a measured 800 px give 540 × 39.75 / 800 ≈ 26.8 points. When nothing
    // is measured (weite 0), the size is 36.
    double groesse = weite > 0 ? (breite - 60) * f.pointSizeF() / weite : 36.0;
    if (groesse > 36)
        groesse = 36;
    // A width of 60 or less makes groesse zero or negative, so the font keeps 39.75 points.
    if (groesse > 0)
        f.setPointSizeF(groesse);
    // save and restore hand the caller's font and pen back unchanged.
    p.save();
    p.setFont(f);
    const QFontMetricsF m(f, p.device());
    const double x0 = (breite - m.horizontalAdvance(name)) / 2;
    // Centres one text line in the 80-pixel band: its top is at (80 − height) / 2, and the
    // baseline lies one ascent below that.
    const double y0 = (80 - m.height()) / 2 + m.ascent();
    p.setPen(QColor(0x50, 0x50, 0x50));
    p.drawText(QPointF(x0, y0), name);
    p.setPen(QColor(252, 136, 48));
    // The orange text is drawn second so it lies over the grey shadow, offset 2 px up and left.
    p.drawText(QPointF(x0 - 2, y0 - 2), name);
    p.restore();
}
