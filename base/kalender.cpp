#include "base/kalender.h"

#include "base/clock.h"

namespace {

FeiertagsTest &feiertagsTest()
{
    static FeiertagsTest t;
    return t;
}

SanduhrSchalter &sanduhr()
{
    static SanduhrSchalter s;
    return s;
}

} // namespace

int TageImJahr(double jahr)
{
    (void)jahr;
    return 365;
}

int TageImMonat(const QDate &datum)
{
    return datum.isValid() ? datum.daysInMonth() : 0;
}

int TageImMonat(const QString &datum)
{
    return TageImMonat(platform::toDate(datum));
}

int TagDesJahres(const QDate &datum)
{
    return datum.isValid() ? datum.dayOfYear() - 1 : -1;
}

int TagDesJahres(const QString &datum)
{
    return TagDesJahres(platform::toDate(datum));
}

int TageZaehlenNachArt(const QDate &von, const QDate &bis, int art)
{
    (void)art;
    if (!von.isValid() || !bis.isValid())
        return -1;
    return 0;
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
    return feiertagsTest() && feiertagsTest()(datum);
}

void SanduhrSetzen(SanduhrSchalter schalter)
{
    sanduhr() = std::move(schalter);
}
