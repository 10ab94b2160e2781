// Feeds arbitrary bytes (at most 32 KiB) to the archive window's reader: the first line is the
// filter typed into the window, the rest the archive "Dorvel.Old". Then deletes listed lines
// from the archive as the window's delete does. Checks:
// - every entry is a line of the archive that holds more than blanks, shown with the old DOS
//   umlauts converted, and matches the filter; without a filter every such line is listed;
// - the list is sorted by date and message and holds no line twice;
// - deleting a line removes every copy of it from the archive and nothing else, and the list
//   read again is the old one without that line.
#include "base/codec.h"
#include "base/text.h"
#include "dialogs/altes.h"
#include "dialogs/suche.h"
#include "fuzzhilfe.h"

#include <QSet>

namespace {

bool nurBlanks(const QString &s)
{
    for (QChar c : s)
        if (c != u' ')
            return false;
    return true;
}

QList<AltEintrag> ohne(QList<AltEintrag> liste, const QString &roh)
{
    liste.removeIf([&roh](const AltEintrag &e) { return e.roh == roh; });
    return liste;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzzhilfe::Ordner &o = fuzzhilfe::einrichten();
    if (size > 32768)
        return 0;
    const QStringList teile = fuzzhilfe::teile(data, size, 2);
    const QString filter = teile.value(0);
    const QByteArray archiv = platform::toCp1252(teile.value(1));
    const QString pfad = o.windows + QStringLiteral("/Dorvel.Old");
    fuzzhilfe::schreiben(pfad, archiv);
    const QStringList zeilen = platform::linesFromCp1252(archiv);
    QSet<QString> inhalt;
    for (const QString &z : zeilen)
        if (!nurBlanks(z))
            inhalt.insert(z);

    QList<AltEintrag> liste;
    pruefen(AltesLesen(pfad, filter, liste));
    const QString muster = u'*' + KleinText(filter.trimmed()) + u'*';
    QSet<QString> gelistet;
    for (const AltEintrag &e : liste) {
        pruefen(inhalt.contains(e.roh));
        pruefen(e.anzeige == DosUmlauteWandeln(e.roh));
        pruefen(MusterPasst(KleinText(e.anzeige), muster));
        pruefen(!gelistet.contains(e.roh));
        gelistet.insert(e.roh);
    }
    if (filter.trimmed().isEmpty())
        pruefen(gelistet == inhalt);
    QList<AltEintrag> sortiert = liste;
    AltesSortieren(sortiert);
    pruefen(sortiert == liste);

    // Deleting: the first listed line, and one that is not in the archive.
    for (const QString &roh : {liste.isEmpty() ? QString() : liste.first().roh, QStringLiteral("gibt es nicht\x01")}) {
        if (roh.isEmpty())
            continue;
        QByteArray vorher;
        pruefen(platform::readFile(pfad, vorher));
        const QStringList alt = platform::linesFromCp1252(vorher);
        int entfernt = -1;
        pruefen(AltZeileLoeschen(pfad, roh, &entfernt));
        pruefen(entfernt == alt.count(roh));
        QByteArray nachher;
        pruefen(platform::readFile(pfad, nachher));
        if (entfernt == 0) {
            pruefen(nachher == vorher);
            continue;
        }
        QStringList rest = alt;
        rest.removeAll(roh);
        pruefen(platform::linesFromCp1252(nachher) == rest);
        QList<AltEintrag> wieder;
        pruefen(AltesLesen(pfad, filter, wieder));
        pruefen(wieder == ohne(liste, roh));
        liste = wieder;
    }
    return 0;
}
