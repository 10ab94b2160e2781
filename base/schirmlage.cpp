/*
 * Turns a window's inner size and frame margins into its outer size (aussen), and from that into
 * the frame's top left. PositionImSchirm clamps a given corner into the area, PositionInEcke
 * anchors the frame to the bottom-right corner, and PositionMittig centres the frame and then
 * clamps it through PositionImSchirm.
 */
#include "base/schirmlage.h"

#include <algorithm>

namespace {
QSize aussen(QSize innen, QMargins rahmen)
{
    return {innen.width() + rahmen.left() + rahmen.right(), innen.height() + rahmen.top() + rahmen.bottom()};
}
} // namespace

QPoint PositionImSchirm(const QRect &flaeche, QPoint ecke, QSize innen, QMargins rahmen)
{
    const QSize a = aussen(innen, rahmen);
    int x = ecke.x(), y = ecke.y();
    // QRect::right() is the last pixel inside the area, so right() + 1 is its edge. With an area
    // at x 0 and width 1920, an outer width of 500 and a corner at x 1600, the sum is 2100 > 1920,
    // so x becomes 1420.
    if (x + a.width() > flaeche.right() + 1)
        x = flaeche.right() + 1 - a.width();
    if (y + a.height() > flaeche.bottom() + 1)
        y = flaeche.bottom() + 1 - a.height();
    return {std::max(x, flaeche.left()), std::max(y, flaeche.top())};
}

QPoint PositionInEcke(const QRect &flaeche, QSize innen, QMargins rahmen, int abstand)
{
    const QSize a = aussen(innen, rahmen);
    return {flaeche.right() + 1 - a.width() - abstand, flaeche.bottom() + 1 - a.height() - abstand};
}

QPoint PositionMittig(const QRect &flaeche, QSize innen, QMargins rahmen)
{
    const QSize a = aussen(innen, rahmen);
    const QPoint ecke(flaeche.x() + (flaeche.width() - a.width()) / 2,
                      flaeche.y() + (flaeche.height() - a.height()) / 2);
    return PositionImSchirm(flaeche, ecke, innen, rahmen);
}
