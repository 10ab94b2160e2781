// Feeds arbitrary bytes (at most 16 KiB) as the places list "Orte.Lst" of the program folder
// to its reader, puts each place into the list entry the settings dialog shows and takes it
// back as a pick does, and computes the sun times for the place. Checks:
// - every place has four fields, none of them empty, and a place read back from its list entry
//   is the place itself (each field cut to 20 characters, the zone as a plain number);
// - the sun times of the place give a text without "inf" or "nan" on any day.
#include "base/numbers.h"
#include "dialogs/einstellungen.h"
#include "fuzzhilfe.h"
#include "output/sonne.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzzhilfe::Ordner &o = fuzzhilfe::einrichten();
    if (size > 16384)
        return 0;
    const QString datei = o.programm + QStringLiteral("/Orte.Lst");
    fuzzhilfe::schreiben(datei, fuzzhilfe::bytes(data, size));

    const QList<Ort> orte = OrteLesen(datei);
    for (const Ort &ort : orte) {
        pruefen(!ort.name.isEmpty() && !ort.breite.isEmpty() && !ort.laenge.isEmpty() && !ort.zone.isEmpty());
        const Ort zurueck = OrtAusEintrag(OrtEintrag(ort));
        pruefen(zurueck.name == ort.name.left(20));
        pruefen(zurueck.breite == ort.breite.left(20));
        pruefen(zurueck.laenge == ort.laenge.left(20));
        pruefen(zurueck.zone == platform::plainNumber(Val(ort.zone)).left(20));

        SonnenEinstellungen e;
        e.nordBreite = Val(zurueck.breite);
        e.ostLaenge = Val(zurueck.laenge);
        e.ut = Val(zurueck.zone);
        for (const QDate &tag : {QDate(2001, 1, 1), QDate(2001, 3, 25), QDate(2001, 6, 21), QDate(2001, 12, 21)}) {
            const QString text = SonnenText(SonnenzeitenRechnen(e, tag));
            pruefen(!text.isEmpty());
            pruefen(!text.contains(QLatin1String("inf"), Qt::CaseInsensitive)
                    && !text.contains(QLatin1String("nan"), Qt::CaseInsensitive));
        }
    }
    return 0;
}
