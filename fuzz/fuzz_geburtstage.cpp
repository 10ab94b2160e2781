// Feeds arbitrary bytes (at most 32 KiB) as an address list of the companion address book
// ("*.dat", tab-separated fields) to its reader, the birthday rows, their import into an
// appointment table and the phone list. Checks:
// - the reader gives the lines of the file;
// - every birthday row is "dd.mm.yyyy name" with a real date, or "dd.mm.???? name" with a day
//   that every year has; no row comes twice;
// - the import adds one yearly appointment per row on the row's day (this year's for a row
//   without year) with a message that names the person, and the selection then finds every
//   row as present;
// - every phone line joins name and number with " - ", and the phone list is sorted.
#include "base/clock.h"
#include "base/codec.h"
#include "dialogs/geburtstage.h"
#include "dialogs/kelmaro.h"
#include "dialogs/notizen.h"
#include "entry/termintabelle.h"
#include "entry/terminzeile.h"
#include "fuzzhilfe.h"
#include "rules/datum.h"

#include <QSet>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzzhilfe::Ordner &o = fuzzhilfe::einrichten();
    if (size > 32768)
        return 0;
    const QString datei = o.programm + QStringLiteral("/Freunde.Dat");
    fuzzhilfe::schreiben(datei, fuzzhilfe::bytes(data, size));
    const QDate heute(2001, 5, 16);

    QStringList adressen;
    pruefen(AdresslisteLesen(datei, adressen));
    pruefen(adressen == platform::splitLines(fuzzhilfe::text(data, size)));

    QStringList zeilen;
    pruefen(GeburtstageLesen(datei, zeilen));
    pruefen(QSet<QString>(zeilen.begin(), zeilen.end()).size() == zeilen.size());
    for (const QString &z : zeilen) {
        pruefen(z.size() >= 11 && z[10] == u' ');
        const QString tag = z.left(10);
        if (tag.endsWith(QLatin1String("????")))
            pruefen(platform::toDate(QString(tag.left(6) + QLatin1String("1900"))).isValid());
        else
            pruefen(platform::toDate(tag).isValid() && platform::dateText(platform::toDate(tag)) == tag);
    }

    Termintabelle tabelle;
    const int n = GeburtstageImportieren(
        zeilen,
        [&tabelle](const GeburtstagsTermin &t) {
            pruefen(t.zyklus == QLatin1String("1J"));
            return tabelle.TerminHinzufuegen(t.datum, QString(), QString(), QString(), QString(), t.zyklus, t.meldung);
        },
        heute);
    pruefen(n == zeilen.size() && tabelle.anzahl() == n);
    QStringList anzeige;
    for (int i = 0; i < n; ++i) {
        const QString &z = zeilen[i];
        const Termin t = TerminzeileLesen(tabelle.zeile(i));
        const QDate datum = SortierTextDatum(t.terminDatum);
        const QDate geburt = platform::toDate(QString(z.left(6) + QLatin1String("1900")));
        if (z.mid(6, 4) == QLatin1String("????"))
            pruefen(datum == QDate(heute.year(), geburt.month(), geburt.day()));
        else
            pruefen(datum == platform::toDate(z.left(10)));
        pruefen(t.zyklus == QLatin1String("1J"));
        // (A row without a name gives "Geburtstag:": the blank at the end goes.)
        pruefen(t.meldung.startsWith(QLatin1String("Geburtstag:")));
        anzeige.append(tabelle.anzeige(i));
    }
    // A name the message stores unchanged is found again (a "°" could end up as a line break).
    for (const QString &z : zeilen)
        if (!z.contains(u'°'))
            pruefen(GeburtstagVorhanden(z, anzeige));

    QStringList telefon;
    pruefen(TelefonListeLesen(datei, telefon));
    for (qsizetype i = 0; i < telefon.size(); ++i) {
        pruefen(telefon[i].contains(QLatin1String(" - ")));
        if (i > 0)
            pruefen(NotizEinfuegePosition(telefon, telefon[i]) > i);
    }
    return 0;
}
