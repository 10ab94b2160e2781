/*
 * Places the zoom window, steps its font size and formats its status texts. The font steps use one
 * fixed table, and a stored size is kept in hundredths of a point: ZoomGespeicherteGroesse reads
 * it and ZoomGroesseAlsText writes it.
 */
#include "dialogs/zoomtext.h"

#include "base/numbers.h"
#include "rules/divo.h"

#include <cmath>

namespace {

// Whole-point sizes a screen font shows reliably; the classic steps of font menus.
constexpr double Groessen[] = {6, 7, 8, 9, 10, 11, 12, 13, 14, 16, 18, 20, 22, 24, 26, 28, 32, 36, 40, 48, 56, 64, 72};

} // namespace

QRect ZoomGeometrie(const QRect &hauptfenster, const QSize &schirm)
{
    // 90 % of the main window, centred on it: a window of 1000 x 800 at (100, 50) gives 900 x 720
    // at (150, 90).
    const int breite = int(std::lround(hauptfenster.width() * 0.9));
    const int hoehe = int(std::lround(hauptfenster.height() * 0.9));
    int links = hauptfenster.x() + (hauptfenster.width() - breite) / 2;
    int oben = hauptfenster.y() + (hauptfenster.height() - hoehe) / 2;
    if (links + breite > schirm.width())
        links = schirm.width() - breite;
    if (oben + hoehe > schirm.height())
        oben = schirm.height() - hoehe;
    // After the window is pushed back inside the right and bottom edges, a window larger than the
    // screen starts at 0.
    return QRect(qMax(0, links), qMax(0, oben), breite, hoehe);
}

double ZoomSchriftKleiner(double groesse)
{
    double neu = groesse;
    // The largest step more than 0.05 below: 12 gives 11, 11.5 gives 11, and anything up to 6
    // stays as it is.
    for (double g : Groessen)
        if (g < groesse - 0.05)
            neu = g;
    return neu;
}

double ZoomSchriftGroesser(double groesse)
{
    // The smallest step more than 0.05 above: 11.5 gives 12; 72 and more stay as they are.
    for (double g : Groessen)
        if (g > groesse + 0.05)
            return g;
    return groesse;
}

double ZoomGespeicherteGroesse(const QString &wert)
{
    // "1250" gives 12.5; a non-positive or non-finite value gives 0.
    const double hundertstel = Val(wert);
    if (!(hundertstel > 0) || !std::isfinite(hundertstel))
        return 0;
    // An absurd stored size must not make the editor unusable.
    return qBound(1.0, hundertstel / 100.0, 400.0);
}

QString ZoomGroesseAlsText(double groesse)
{
    return QString::number(qint64(platform::roundHalfAway(groesse * 100.0)));
}

ZoomStatus ZoomStatusTexte(const QString &text, int caret, int maxLaenge)
{
    ZoomStatus s;
    const int n = int(text.size());
    if (n == 0) {
        s.position = s.positionTipp = QStringLiteral("keine Eingaben");
    } else {
        const int c = qBound(0, caret, n);
        const int zeile = 1 + InCount(QStringView(text).left(c + 1), u"\r\n");
        const int pos = qMin(c + 1, n);
        s.position = QStringLiteral(" %1. Zeile,  %2 / %3 Zeichen ").arg(zeile).arg(pos).arg(n);
        s.positionTipp = QStringLiteral("%1. Zeile   %2 / %3 Zeichen").arg(zeile).arg(pos).arg(n);
    }
    if (maxLaenge > 0)
        s.prozent = QString::number(qint64(platform::roundHalfAway(double(n) * 100.0 / maxLaenge))) + QLatin1Char('%');
    return s;
}
