#pragma once
// Printing a list as pages with a heading, on Printer().
#include <QString>
#include <QStringList>

// Prints every entry, one per line at x = links (cm), unchanged (no wrapping, no cutting).
// At the first entry, and whenever the next line would pass the bottom of the printable
// area (ScaleTop() + ScaleHeight(), so a top margin set by moving the origin counts), a
// page begins: from the second page on the job so far is ended first (one job per page);
// the font is set (schrift, "Arial" when empty; groesse when above 4, else 10; not bold,
// not italic); the heading is printed at y = 0.5 cm with "&[Seite]" (page number from 1),
// "&[Datum]" (today "dd.mm.yyyy") and "&[Zeit]" ("hh:mm") replaced, ignoring case, and
// then one empty line. After the last entry the footer (DruckFusszeile at links) and the
// end of the job. The caller has chosen the printer, its orientation and origin, and may
// have started the job. Hourglass pointer meanwhile. A printer error skips the rest of the
// output and is reported once at the end.
void ListeDrucken(const QStringList &liste, const QString &kopf, const QString &schrift, double groesse, double links);

// The heading of one page with its tokens replaced.
QString ListenKopf(const QString &kopf, int seite);
