/*
 * Calendar arithmetic on QDate, with text overloads that convert through platform::toDate. The
 * QDate versions reject years outside 100 to 9999. The holiday test is one process-wide
 * std::function, so the holiday kinds of the counter use whichever test FeiertagsTestSetzen set
 * last.
 */
#include "base/kalender.h"

#include "base/clock.h"
#include "base/dateien.h"
#include "base/numbers.h"

#include <QCoreApplication>

#include <cmath>

namespace {

FeiertagsTest &feiertagsTest()
{
    static FeiertagsTest t;
    return t;
}

bool gueltig(const QDate &d)
{
    // Limiting years to 100 and above also means a valid date never meets the two-digit rule of
    // TageImJahr.
    return d.isValid() && d.year() >= 100 && d.year() <= 9999;
}

// Hourglass for the life of the object; the previous pointer comes back on every exit.
struct Sanduhr {
    int vorher = platform::mousePointer();
    Sanduhr() { platform::setMousePointer(platform::vbHourglass); }
    ~Sanduhr() { platform::setMousePointer(vorher); }
    Sanduhr(const Sanduhr &) = delete;
    Sanduhr &operator=(const Sanduhr &) = delete;
};

} // namespace

int TageImJahr(double jahr)
{
    double y = platform::roundHalfEven(jahr);
    // Two-digit years: 96 becomes 1996, which divides by 4 and not by 100, so it has 366 days.
    if (y < 100)
        y += 1900;
    const bool schalt = std::fmod(y, 4) == 0 && (std::fmod(y, 100) != 0 || std::fmod(y, 400) == 0);
    return schalt ? 366 : 365;
}

int TageImMonat(const QDate &datum)
{
    if (!gueltig(datum))
        return 0;
    switch (datum.month()) {
    case 4: case 6: case 9: case 11:
        return 30;
    case 2:
        return TageImJahr(datum.year()) == 366 ? 29 : 28;
    default:
        return 31;
    }
}

int TageImMonat(const QString &datum)
{
    return TageImMonat(platform::toDate(datum));
}

int TagDesJahres(const QDate &datum)
{
    return gueltig(datum) ? int(QDate(datum.year(), 1, 1).daysTo(datum)) : -1;
}

int TagDesJahres(const QString &datum)
{
    return TagDesJahres(platform::toDate(datum));
}

int TageZaehlenNachArt(const QDate &von, const QDate &bis, int art)
{
    // Created before the checks, so the pointer is restored on the early returns too.
    Sanduhr sanduhrAn;
    if (!gueltig(von) || !gueltig(bis))
        return -1;
    QDate a = von, b = bis;
    // Order does not matter: Monday 8 back to Friday 5 January 2024 counts as Werktage Friday and
    // Monday, giving 2.
    if (a > b)
        std::swap(a, b);
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
    if (art != AlleTage && art != Werktage && art != WerktageOhneFeiertage && art != Wochenende &&
        art != WochenendeUndFeiertage)
        return 0;
    int anzahl = 0;
    for (QDate d = a; d <= b; d = d.addDays(1)) {
        const bool wochenende = d.dayOfWeek() >= 6;
        switch (art) {
        case AlleTage:
            ++anzahl;
            break;
        case Werktage:
            anzahl += !wochenende;
            break;
        case WerktageOhneFeiertage:
            anzahl += !wochenende && !IstFeiertag(d);
            break;
        case Wochenende:
            anzahl += wochenende;
            break;
        case WochenendeUndFeiertage:
            anzahl += wochenende || IstFeiertag(d);
            break;
        }
    }
    return anzahl;
}

int TageZaehlenNachArt(const QString &von, const QString &bis, int art)
{
    return TageZaehlenNachArt(platform::toDate(von), platform::toDate(bis), art);
}

void FeiertagsTestSetzen(FeiertagsTest test)
{
    feiertagsTest() = std::move(test);
}

bool IstFeiertag(const QDate &datum)
{
    // An unset (empty) test makes no day a holiday.
    return feiertagsTest() && feiertagsTest()(datum);
}

