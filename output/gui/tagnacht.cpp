/*
 * Draws the 24-hour day/night dial as a square image: hour ticks, the labels 24, 6, 12 and 18, and
 * a band of radial lines for day, dawn, dusk and night taken from the sunrise and sunset hours.
 * TagNachtAnzeige stores a drawing through malen and runs it on the image later. The
 * TagNachtZeichnen overloads pick the drawing: times for a normal day, one colour for polar day or
 * night, and a hidden dial when the course of the sun is undetermined. Each drawing repaints the
 * whole frame.
 */
#include "output/gui/tagnacht.h"

#include "base/dateien.h"
#include "base/gui/fenster.h"
#include "base/numbers.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPainter>
#include <QPalette>

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.141592654;
// 2π / 24 ≈ 0.2618 radians, i.e. 15 degrees per hour.
constexpr double kWinkelJeStunde = 360 * kPi / 180 / 24;
constexpr double kSchritt = 0.003;
constexpr int kGroesse = 1575 / TwipsJePixel;

struct Zifferblatt {
    QPainter &maler;
    double cx, cy;

    QPointF punkt(double stunde, double radius) const
    {
        // Hour 12 gives w = 0, straight below the centre (y grows downward). Hour 24 gives π,
        // straight above; hour 6 gives π/2, to the right. This matches the labels of rahmenMalen.
        const double w = (12 - stunde) * kWinkelJeStunde;
        return {cx + radius * std::sin(w), cy + radius * std::cos(w)};
    }
    void strahl(double stunde, double radius, const QColor &farbe) const
    {
        maler.setPen(QPen(farbe, 0));
        maler.drawLine(QPointF(cx, cy), punkt(stunde, radius));
    }
};

// Text at a position given as its top left corner, as the picture prints it.
void schreiben(QPainter &maler, const QFontMetricsF &fm, double x, double y, const QString &text,
               const QColor &farbe)
{
    maler.setPen(farbe);
    maler.drawText(QPointF(x, y + fm.ascent()), text);
}

int gruen(double wert)
{
    return platform::ganzeZahl(wert, 0, 255);
}

// Ticks, labels and the clear picture; returns the band radius.
double rahmenMalen(QPainter &maler, TagNachtBild &bild, Zifferblatt &blatt)
{
    const QFontMetricsF fm(bild.schrift, &bild.bild);
    const double breite = bild.bild.width();
    const double hoehe = bild.bild.height();
    maler.fillRect(bild.bild.rect(), bild.hintergrund);
    maler.setFont(bild.schrift);
    // Ticks reach r1 but bands only r2, one space width less. The later bands cover the inner part
    // of each tick, so only its outer end shows.
    const double r1 = blatt.cx - fm.horizontalAdvance(QStringLiteral("88"));
    const double r2 = blatt.cx - fm.horizontalAdvance(QStringLiteral("88 "));

    // Hours 0, 6, 12 and 18 have labels instead, which leaves 20 ticks.
    for (int h = 0; h < 24; ++h)
        if (h % 6 != 0)
            blatt.strahl(h, r1, Qt::black);

    const double b88 = fm.horizontalAdvance(QStringLiteral("88"));
    const double h88 = fm.height();
    schreiben(maler, fm, (breite - b88) / 2, 0, QStringLiteral("24"), bild.vordergrund);
    schreiben(maler, fm, (breite - b88) / 2, hoehe - h88, QStringLiteral("12"), bild.vordergrund);
    schreiben(maler, fm, 0, (hoehe - h88) / 2, QStringLiteral("18"), bild.vordergrund);
    schreiben(maler, fm, breite - fm.horizontalAdvance(QStringLiteral("8 ")), (hoehe - h88) / 2,
              QStringLiteral("6"), bild.vordergrund);
    return r2;
}

void beschriften(QPainter &maler, TagNachtBild &bild)
{
    const QFontMetricsF fm(bild.schrift, &bild.bild);
    const double breite = bild.bild.width();
    const double hoehe = bild.bild.height();
    schreiben(maler, fm, (breite - fm.horizontalAdvance(QStringLiteral("Nacht"))) / 2, hoehe / 2 - 2 * fm.height(),
              QStringLiteral("Nacht"), NachtSchrift);
    schreiben(maler, fm, (breite - fm.horizontalAdvance(QStringLiteral("Tag"))) / 2, hoehe / 2 + fm.height(),
              QStringLiteral("Tag"), TagSchrift);
    // From the next drawing on, the hour labels take this colour instead of black.
    bild.vordergrund = TagSchrift;
}

template <typename Farbe>
void band(const Zifferblatt &blatt, double von, double bis, double radius, Farbe farbe)
{
    // The counter steps as the drawing always stepped: 8000 lines for a whole day.
    for (double h = von; h <= bis; h += kSchritt)
        blatt.strahl(h, radius, farbe(h));
}

} // namespace

TagNachtBild::TagNachtBild()
    : bild(kGroesse, kGroesse, QImage::Format_RGB32), schrift(QStringLiteral("MS Sans Serif")),
      vordergrund(Qt::black)
{
    schrift.setPointSizeF(8.25);
    // The small dial font is drawn crisp, without blending into the bands.
    schrift.setStyleStrategy(QFont::NoAntialias);
    hintergrund = qGuiApp ? QGuiApplication::palette().color(QPalette::Window) : QColor(240, 240, 240);
    bild.fill(hintergrund);
}

void TagNachtMalen(float &aufgang, float &untergang, TagNachtBild &bild)
{
    // Only one day is taken off: 30 becomes 6, but 48 stays 24.
    if (aufgang >= 24)
        aufgang -= 24;
    if (untergang >= 24)
        untergang -= 24;
    QPainter maler(&bild.bild);
    Zifferblatt blatt{maler, bild.bild.width() / 2.0, bild.bild.height() / 2.0};
    const double r2 = rahmenMalen(maler, bild, blatt);

    const double auf = aufgang;
    const double unter = untergang;
    // Each band is painted over the ones before it. Example: aufgang 6.5 and untergang 20.25 give
    // day 6.5–20.25 and dawn 5.5–6.5, with green rising from 0 to 255. Dusk runs 20.25–21.25,
    // falling back to 0, and night 21.25–29.5, which the angles wrap round to 5.5.
    band(blatt, auf, unter, r2, [](double) { return TagFarbe; });
    band(blatt, auf - 1, auf, r2, [auf](double h) { return QColor(0, gruen(255 * (h - auf + 1)), 255); });
    band(blatt, unter, unter + 1, r2, [unter](double h) { return QColor(0, gruen(255 - 255 * (h - unter)), 255); });
    band(blatt, unter + 1, auf + 24 - 1, r2, [](double) { return NachtFarbe; });

    beschriften(maler, bild);
}

void TagNachtMalenGanz(bool tag, TagNachtBild &bild)
{
    QPainter maler(&bild.bild);
    Zifferblatt blatt{maler, bild.bild.width() / 2.0, bild.bild.height() / 2.0};
    const double r2 = rahmenMalen(maler, bild, blatt);
    const QColor farbe = tag ? TagFarbe : NachtFarbe;
    band(blatt, 0, 24, r2, [&farbe](double) { return farbe; });
    beschriften(maler, bild);
}

TagNachtAnzeige::TagNachtAnzeige(QWidget *parent) : QWidget(parent)
{
    setFixedSize(m_bild.bild.size());
}

void TagNachtAnzeige::malen(std::function<void(TagNachtBild &)> malen)
{
    // A drawing still waiting is run on the image before the new one replaces it, so none is lost.
    malenNachholen();
    m_ausstehend = std::move(malen);
}

void TagNachtAnzeige::malenNachholen()
{
    if (!m_ausstehend)
        return;
    // A moved-from std::function is left in an unspecified state, so it is cleared explicitly
    // before the drawing runs.
    const auto malen = std::move(m_ausstehend);
    m_ausstehend = nullptr;
    malen(m_bild);
}

void TagNachtAnzeige::paintEvent(QPaintEvent *)
{
    QPainter maler(this);
    maler.drawImage(0, 0, bild().bild);
}

void TagNachtAnzeige::mouseDoubleClickEvent(QMouseEvent *)
{
    // The dial stays hidden until the next drawing shows it again.
    hide();
}

namespace {

template <typename Malen>
void anzeigen(TagNachtAnzeige *anzeige, Malen malen)
{
    if (!anzeige)
        return;
    // The previous pointer, not the default one, is restored afterwards.
    const int zeiger = platform::mousePointer();
    platform::setMousePointer(platform::vbHourglass);
    anzeige->show();
    anzeige->malen(malen);
    anzeige->update();
    platform::setMousePointer(zeiger);
}

} // namespace

void TagNachtZeichnen(float &aufgang, float &untergang, TagNachtAnzeige *bild)
{
    // The hours are reduced in the caller's variables at once; the drawing may come later.
    if (aufgang >= 24)
        aufgang -= 24;
    if (untergang >= 24)
        untergang -= 24;
    // The lambda copies the reduced hours, so a later drawing uses this call's values. It is
    // mutable because TagNachtMalen takes them by reference.
    anzeigen(bild, [auf = aufgang, unter = untergang](TagNachtBild &b) mutable { TagNachtMalen(auf, unter, b); });
}

void TagNachtZeichnen(const Sonnenzeiten &sonne, TagNachtAnzeige *bild)
{
    // Local copies, since the drawing reduces its hours in place and sonne is const.
    float auf = sonne.aufgang;
    float unter = sonne.untergang;
    switch (sonne.lauf) {
    case Sonnenlauf::Normal:
        TagNachtZeichnen(auf, unter, bild);
        break;
    case Sonnenlauf::Polartag:
    case Sonnenlauf::Polarnacht:
        anzeigen(bild, [tag = sonne.lauf == Sonnenlauf::Polartag](TagNachtBild &b) { TagNachtMalenGanz(tag, b); });
        break;
    case Sonnenlauf::Unbestimmt:
        // No times to show: the dial of another day would mislead.
        if (bild)
            bild->hide();
        break;
    }
}
