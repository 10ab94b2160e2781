// Feeds arbitrary bytes (at most 16 KiB) as the lines of an appointment file of the older
// column layout (header version 3.60) to the conversion. Checks: each line is taken exactly
// when columns 1-10 read as a date, and then becomes an appointment line with that date, valid
// codes in "melden ab", "melden bis" and "Zyklus", an addressee and a message that is not
// empty; every refused line gets its warning; a converted line survives the edit-field rules
// unchanged.
#include "base/clock.h"
#include "base/codec.h"
#include "entry/termindatei.h"
#include "entry/terminzeile.h"
#include "rules/datum.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void einrichten()
{
    static QTemporaryDir dir;
    qputenv("QUENDRA_WINDIR", QFile::encodeName(dir.path()));
    qputenv("QUENDRA_APPDIR", QFile::encodeName(dir.path()));
    qputenv("QUENDRA_DIALOGE", "auto");
    platform::setClock([] { return QDateTime(QDate(2001, 5, 16), QTime(9, 0)); });
}

void pruefenIn(bool bedingung, const char *was, int zeile)
{
    if (!bedingung) {
        std::fprintf(stderr, "Pruefung verletzt (Zeile %d): %s\n", zeile, was);
        std::abort();
    }
}
#define pruefen(bedingung) pruefenIn((bedingung), #bedingung, __LINE__)

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool bereit = (einrichten(), true);
    (void)bereit;
    if (size > 16384)
        return 0;
    const QStringList zeilen =
        platform::splitLines(platform::fromCp1252(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size))));

    qsizetype genommen = 0, abgelehnt = 0;
    for (const QString &alt : zeilen) {
        if (alt.isEmpty())
            continue;
        QString zeile, meldung;
        const bool ok = AltzeileWandeln(alt, zeile, &meldung);
        QDate datum;
        pruefen(ok == platform::parseDate(alt.left(10), datum));
        if (!ok) {
            ++abgelehnt;
            continue;
        }
        ++genommen;
        const Termin t = TerminzeileLesen(zeile);
        pruefen(SortierTextDatum(t.terminDatum) == datum);
        pruefen(AbstandGueltig(t.meldenAb) && AbstandGueltig(t.meldenBis) && AbstandGueltig(t.zyklus));
        pruefen(!t.meldenAn.isEmpty() && !t.meldung.isEmpty());
        pruefen(TerminzeileUebernehmen(TermineingabenAusZeile(zeile), zeile) == zeile);
    }

    QStringList datei = zeilen;
    datei.prepend(QStringLiteral("..Dorvelin 3.60"));
    const TermineGelesen g = TermineAuswerten(datei);
    pruefen(g.art == Dateiart::AltesLayout);
    pruefen(g.zeilen.size() == genommen && g.abgelehnt.size() == abgelehnt);
    return 0;
}
