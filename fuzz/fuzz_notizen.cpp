// Feeds arbitrary bytes (at most 32 KiB) to the notes window's loader: the bytes up to the
// first NUL are the notes file "Dorvel.Txt", the bytes after it (when there is one) the
// abbreviation list that seeds an empty notes file. Then saves the notes and loads them again.
// Checks:
// - the notes are the lines of the notes file, or, when it gives none, the texts behind the
//   first tab of the list's lines; in either case sorted;
// - saving writes the notes as lines, and loading the saved file gives the same notes;
// - a new note goes behind every note that sorts before or equal to it.
#include "base/codec.h"
#include "dialogs/notizen.h"
#include "fuzzhilfe.h"

#include <QFile>

#include <algorithm>

namespace {

QStringList sortiert(QStringList liste)
{
    NotizenSortieren(liste);
    return liste;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const fuzzhilfe::Ordner &o = fuzzhilfe::einrichten();
    if (size > 32768)
        return 0;
    const QByteArray eingabe = fuzzhilfe::bytes(data, size);
    const qsizetype nul = eingabe.indexOf('\0');
    const QByteArray notizBytes = nul < 0 ? eingabe : eingabe.left(nul);
    const QString notizDatei = o.programm + QStringLiteral("/Dorvel.Txt");
    const QString kuerzelDatei = o.programm + QStringLiteral("/Kuerzel.lst");
    fuzzhilfe::schreiben(notizDatei, notizBytes);
    if (nul < 0)
        QFile::remove(kuerzelDatei);
    else
        fuzzhilfe::schreiben(kuerzelDatei, eingabe.mid(nul + 1));

    const QStringList notizen = NotizenLaden(notizDatei, kuerzelDatei);
    QStringList erwartet = platform::linesFromCp1252(notizBytes);
    if (erwartet.isEmpty() && nul >= 0) {
        for (const QString &z : platform::linesFromCp1252(eingabe.mid(nul + 1))) {
            const qsizetype tab = z.indexOf(u'\t');
            if (tab >= 0)
                erwartet.append(z.mid(tab + 1));
        }
    }
    pruefen(notizen == sortiert(erwartet));
    pruefen(sortiert(notizen) == notizen);

    if (!NotizenSichernNoetig(false, false, notizen))
        return 0;
    pruefen(NotizenSpeichern(notizDatei, notizen));
    QByteArray gespeichert;
    pruefen(platform::readFile(notizDatei, gespeichert) && gespeichert == platform::joinCrLf(notizen));
    pruefen(NotizenLaden(notizDatei, kuerzelDatei) == notizen);

    const QString neu = notizen.value(notizen.size() / 2) + u'x';
    const int p = NotizEinfuegePosition(notizen, neu);
    pruefen(p >= 0 && p <= notizen.size());
    QStringList mit = notizen;
    mit.insert(p, neu);
    pruefen(sortiert(mit) == mit);
    return 0;
}
