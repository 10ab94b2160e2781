// Feeds arbitrary bytes (at most 16 KiB) as the user's formula file "Formeln.txt" of the
// program folder to the formula assistant's list; the first line also serves as the stored
// number of the last line taken. Takes every line with and without a date and expands what
// a take inserts into a message. Checks:
// - the list is the built-in lines followed by the lines of the file;
// - the line to select at opening lies in the list;
// - a take is the formula part and a blank, with the date in every ":}" when taken with one;
// - the expansion of a taken formula ends and gives the same text twice.
#include "base/codec.h"
#include "dialogs/formelassistent.h"
#include "fuzzhilfe.h"
#include "rules/formeln.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const fuzzhilfe::Ordner &o = [] () -> const fuzzhilfe::Ordner & {
        const fuzzhilfe::Ordner &ordner = fuzzhilfe::einrichten();
        fuzzhilfe::schreiben(ordner.programm + QStringLiteral("/Kuerzel.lst"), "geb\tGeburtstag {Diff:}\r\n");
        return ordner;
    }();
    if (size > 16384)
        return 0;
    const QByteArray inhalt = fuzzhilfe::bytes(data, size);
    fuzzhilfe::schreiben(o.programm + QStringLiteral("/Formeln.txt"), inhalt);
    const QStringList dateiZeilen = platform::linesFromCp1252(inhalt);

    const QStringList liste = FormelListe();
    pruefen(liste == FormelVorlagen() + dateiZeilen);
    const int start = FormelStartZeile(dateiZeilen.value(0), int(liste.size()));
    pruefen(start >= 0 && start < liste.size());

    const QString datum = QStringLiteral("24.12.2001");
    const qsizetype vorlagen = FormelVorlagen().size();
    for (qsizetype i = 0; i < liste.size(); ++i) {
        const QString &zeile = liste[i];
        const QString formel = FormelTeil(zeile);
        pruefen(!formel.contains(u'\t') && zeile.startsWith(formel));
        pruefen(FormelOhneDatumMoeglich(zeile) == !formel.isEmpty());
        const QString ohne = FormelUebernahme(zeile);
        pruefen(ohne == formel + u' ');
        const QString mit = FormelUebernahme(zeile, datum);
        if (FormelMitDatumMoeglich(zeile))
            pruefen(!mit.contains(QLatin1String(":}")));
        else
            pruefen(mit == ohne);
        // The expansion is fuzzed on its own; the first takes of the file show that what is
        // inserted works.
        if (i >= vorlagen && i < vorlagen + 8 && FormelOhneDatumMoeglich(zeile)) {
            const QString r = FormelnAuswerten(mit, QStringLiteral("16.05.2001"), datum);
            pruefen(FormelnAuswerten(mit, QStringLiteral("16.05.2001"), datum) == r);
        }
    }
    return 0;
}
