/*
 * Picks the title card's occasion picture for a date and decides whether the title card is shown
 * at all. FeierBild first matches fixed yearly days and then lets the dated table kFesteTage
 * override them for the years it lists. TitelAuslassen combines the TitelAus setting with the
 * system uptime that SystemLaufzeitMs reads.
 */
#include "entry/feierbild.h"

#include "base/numbers.h"

#include <QFile>

namespace
{

struct Tag {
    int jahr, monat, tag;
};

// Seasons and Easter of the years the card was made for; they win over the yearly days.
const struct {
    int bild;
    // Rows have room for 18 dates. Shorter lists leave zero entries, and year 0 is no valid QDate
    // year, so these never match.
    Tag tage[18];
} kFesteTage[] = {
    {9,
     {{2000, 4, 23},
      {2000, 4, 24},
      {2001, 4, 15},
      {2001, 4, 16},
      {2002, 3, 31},
      {2002, 4, 1},
      {2003, 4, 20},
      {2003, 4, 21},
      {2004, 4, 11},
      {2004, 4, 12},
      {2005, 3, 27},
      {2005, 3, 28},
      {2006, 4, 16},
      {2006, 4, 17},
      {2007, 4, 8},
      {2007, 4, 9},
      {2008, 3, 23},
      {2008, 3, 24}}},
    {2,
     {{2001, 3, 20},
      {2002, 3, 20},
      {2003, 3, 21},
      {2004, 3, 20},
      {2005, 3, 20},
      {2006, 3, 20},
      {2007, 3, 21},
      {2008, 3, 20}}},
    {4,
     {{2000, 9, 22},
      {2001, 9, 23},
      {2002, 9, 23},
      {2003, 9, 23},
      {2004, 9, 22},
      {2005, 9, 22},
      {2006, 9, 23},
      {2007, 9, 23},
      {2008, 9, 22}}},
    {5,
     {{2000, 12, 21},
      {2001, 12, 21},
      {2002, 12, 22},
      {2003, 12, 22},
      {2004, 12, 21},
      {2005, 12, 21},
      {2006, 12, 22},
      {2007, 12, 22},
      {2008, 12, 21}}},
};

} // namespace

int FeierBild(const QDate &datum)
{
    if (!datum.isValid())
        return -1;
    const int m = datum.month(), t = datum.day();
    int bild = -1;
    if (m == 1 && t == 1)
        bild = 7;
    else if (m == 6 && t == 21)
        bild = 3;
    else if (m == 11 && t == 29)
        bild = 8;
    else if (m == 12 && t == 6)
        bild = 1;
    else if (m == 12 && t >= 9 && t <= 23)
        bild = 6;
    else if (m == 12 && t >= 24 && t <= 26)
        bild = 0;
    else if (m == 12 && t == 31)
        bild = 7;
    // The table is checked after the yearly days, and every match overwrites bild. So 21.12.2004,
    // which is Advent (6) by the yearly rule, gives 5.
    for (const auto &fest : kFesteTage) {
        for (const Tag &tag : fest.tage) {
            if (tag.jahr == datum.year() && tag.monat == m && tag.tag == t)
                bild = fest.bild;
        }
    }
    return bild;
}

bool TitelAuslassen(const QString &titelAus, qint64 systemLaufzeitMs)
{
    // An unknown uptime (-1) never leaves the card out by itself; 39999 ms does, 40000 ms does
    // not.
    return Val(titelAus) == 1 || (systemLaufzeitMs >= 0 && systemLaufzeitMs < 40000);
}

qint64 SystemLaufzeitMs()
{
    QFile f(QStringLiteral("/proc/uptime"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // The first field of /proc/uptime is the uptime in seconds with a fraction: "123.5" gives
    // 123500 ms.
    const double sekunden = f.readLine().split(' ').value(0).toDouble(&ok);
    return ok ? qint64(sekunden * 1000) : -1;
}
