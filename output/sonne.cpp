#include "output/sonne.h"

#include "base/clock.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "rules/datum.h"
#include "rules/einzug.h"

#include <cfloat>
#include <cmath>

namespace {

// The constants of the approximation, kept as the display has always used them.
constexpr double kPi = 3.141592654;
constexpr double kGrad = kPi / 180;

double lesenZahl(const QString &abschnitt, const char *schluessel, const char *vorgabe)
{
    return Val(IniLesen(QString(), abschnitt, QString::fromUtf8(schluessel), QString::fromUtf8(vorgabe)));
}

// Double to 32-bit float as the stored times are: a value beyond the float range is no
// time at all.
bool alsFloat(double wert, float &ergebnis)
{
    if (!std::isfinite(wert) || std::fabs(wert) > double(FLT_MAX))
        return false;
    ergebnis = static_cast<float>(wert);
    return true;
}

} // namespace

SonnenEinstellungen SonnenEinstellungen::lesen()
{
    const QString dorvel = QStringLiteral("Dorvel");
    SonnenEinstellungen e;
    e.an = lesenZahl(dorvel, "Sonnenzeit", "1") != 0;
    e.sommerzeit = lesenZahl(dorvel, "MESZ", "1") != 0;
    e.ut = lesenZahl(QStringLiteral("Allgemein"), "UT", "1");
    e.nordBreite = lesenZahl(dorvel, "NordBreite", "53.48");
    e.ostLaenge = lesenZahl(dorvel, "OstLänge", "10.25");
    return e;
}

double PositionInGrad(double dmmss)
{
    const double x = std::fabs(dmmss);
    const double p = x * 100;
    const double grad = std::floor(x) + (std::floor(p) / 100 - std::floor(std::floor(p) / 100)) / 0.6 +
                        (p - std::floor(p)) / 36;
    return dmmss < 0 ? -grad : grad;
}

Sonnenzeiten SonnenzeitenRechnen(const SonnenEinstellungen &einstellungen, const QDate &tag)
{
    Sonnenzeiten z;
    double meridian = 15;
    if (einstellungen.sommerzeit) {
        const bool sommer = IstSommerzeit(tag);
        meridian = sommer ? 30 : 15;
        z.zone = sommer ? QStringLiteral("MESZ") : QStringLiteral("MEZ");
    }
    const double u = einstellungen.ut - 1;
    const double breite = PositionInGrad(einstellungen.nordBreite);
    const double laenge = PositionInGrad(einstellungen.ostLaenge);

    const double n = ((tag.month() - 1) * 30.3 + tag.day() - 1) * 0.9863 + 10;
    const double d = 23.5 * std::cos(n * kGrad);
    const double e = 0.123 * std::cos((n + 77) * kGrad) - std::sin(2 * n * kGrad) / 6;
    double c =
        std::sin(breite * kGrad) / (std::cos(d * kGrad) / (std::sin(d * kGrad) / std::cos(breite * kGrad)));
    // At a pole the rounded pi turns the sign of the tangent: there the sun is up all day
    // when the pole leans towards it.
    if (std::fabs(breite) >= 90 && d != 0)
        c = (breite > 0) == (d < 0) ? -1 : 1;
    if (std::isnan(c))
        return z;
    // Beyond the polar circles the hour angle has no value: the sun never crosses the
    // horizon that day.
    if (c <= -1) {
        z.lauf = Sonnenlauf::Polartag;
        return z;
    }
    if (c >= 1) {
        z.lauf = Sonnenlauf::Polarnacht;
        return z;
    }
    const double h0 = (kPi / 2 - std::atan(c / std::sqrt(1 - c * c))) / kGrad;
    const double aufgang = (180 - h0 + meridian - laenge) / 15 - e - 0.08 + u;
    const double untergang = (180 + h0 + meridian - laenge) / 15 - e + 0.08 + u;
    if (!alsFloat(aufgang, z.aufgang) || !alsFloat(untergang, z.untergang))
        return z;
    // The culmination is worked out in single precision from the stored times.
    z.kulmination = z.aufgang + (z.untergang - z.aufgang) / 2.0f;
    // Hours far outside any day (absurd zone settings) cannot be written as a clock time.
    constexpr float kGrenze = 1.0e6f;
    if (!std::isfinite(z.kulmination) || std::fabs(z.aufgang) > kGrenze || std::fabs(z.untergang) > kGrenze)
        return z;
    z.lauf = Sonnenlauf::Normal;
    return z;
}

QString SonnenText(const Sonnenzeiten &zeiten)
{
    const QString crlf = QStringLiteral("\r\n");
    QString text;
    switch (zeiten.lauf) {
    case Sonnenlauf::Normal:
        text = StundenFormat(zeiten.aufgang, 20) + QStringLiteral(" Sonnenaufgang") + crlf +
               StundenFormat(zeiten.untergang, 20) + QStringLiteral(" Sonnenuntergang") + crlf +
               StundenFormat(zeiten.kulmination, 20) + QStringLiteral(" Kulmination");
        if (!zeiten.zone.isEmpty())
            text += QStringLiteral(" (") + zeiten.zone + u')';
        return text;
    case Sonnenlauf::Polartag:
        return QStringLiteral("Sonne geht nicht unter") + crlf + QStringLiteral("(Polartag)");
    case Sonnenlauf::Polarnacht:
        return QStringLiteral("Sonne geht nicht auf") + crlf + QStringLiteral("(Polarnacht)");
    case Sonnenlauf::Unbestimmt:
        break;
    }
    return QStringLiteral("Keine Sonnenzeiten") + crlf + QStringLiteral("(Position prüfen)");
}

QString SonnenTooltip(const QDate &tag)
{
    return QStringLiteral("Tages- und Nachtstunden für den ") + platform::dateText(tag);
}
