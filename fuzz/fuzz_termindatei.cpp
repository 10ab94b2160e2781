// Feeds arbitrary bytes (at most 32 KiB) as the appointment file Dorvel.Dvl of a temporary
// data folder to the entry program's loader, then saves and loads again. Questions are
// answered Yes (an old DOS file is kept aside and replaced by an empty list), error reports
// No (go on). Checks:
// - a loaded table is never empty (at least the placeholder line);
// - no line is lost: the table and the expired lines waiting for the archive hold as many
//   lines as the file's reading rules give;
// - saving writes the table; loading the saved file gives the same table (equal neighbours
//   read once), and the archive then holds exactly the expired lines;
// - a session that turned read-only writes nothing.
#include "base/clock.h"
#include "base/codec.h"
#include "base/dialog.h"
#include "base/programm.h"
#include "entry/termindatei.h"
#include "fuzzhilfe.h"
#include "rules/datenordner.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace {

void einrichten()
{
    fuzzhilfe::einrichten();
    // Error reports: No (go on, no diagnostics protocol); every other question: Yes.
    platform::setMsgBoxHandler([](const QString &, int, const QString &titel) {
        return int(titel.startsWith(QStringLiteral("Fehler")) ? platform::vbNo : platform::vbYes);
    });
    DatenOrdnerSetzen();
    PlatzhalterterminSetzen(PlatzhalterterminFuer(2001));
}

// The data folder emptied of what an earlier input left behind.
void aufraeumen()
{
    fuzzhilfe::leeren(DatenOrdner(), {QStringLiteral("DudUvuvi.ini")});
    QFile::remove(fuzzhilfe::einrichten().windows + QStringLiteral("/Quendra.ini"));
}

QStringList nachbarnEinmal(const QStringList &zeilen)
{
    QStringList out;
    for (const QString &z : zeilen)
        if (out.isEmpty() || out.last() != z)
            out.append(z);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool bereit = (einrichten(), true);
    (void)bereit;
    if (size > 32768)
        return 0;
    NurLesenSetzen(false);
    aufraeumen();
    const QByteArray inhalt = fuzzhilfe::bytes(data, size);
    if (!platform::writeFileAtomic(TermineDatei(), inhalt))
        std::abort();

    Termintabelle tabelle;
    if (TermineLaden(tabelle) == LadeAusgang::Beenden)
        return 0;
    pruefen(tabelle.anzahl() >= 1);

    const TermineGelesen g = TermineAuswerten(platform::splitLines(platform::fromCp1252(inhalt)));
    if (!inhalt.isEmpty() && g.art != Dateiart::DosVersion && g.art != Dateiart::Unbekannt) {
        const qsizetype gelesen = g.zeilen.isEmpty() ? 1 : g.zeilen.size();
        const qsizetype jetzt = tabelle.anzahl() + tabelle.vorgemerkt().size();
        // An emptied table got the placeholder line back.
        pruefen(jetzt == gelesen || (jetzt == gelesen + 1 && tabelle.anzahl() == 1));
    }

    if (NurLesen()) {
        const QByteArray vorher = inhalt;
        pruefen(!TermineSpeichern(tabelle));
        QByteArray nachher;
        pruefen(platform::readFile(TermineDatei(), nachher) && nachher == vorher);
        return 0;
    }

    const QList<AbgelaufenerTermin> vorgemerkt = tabelle.vorgemerkt();
    pruefen(TermineSpeichern(tabelle));
    QString archiv;
    for (const AbgelaufenerTermin &t : vorgemerkt)
        archiv += t.datum + u' ' + t.meldung + QStringLiteral("\r\n");
    QByteArray alt;
    if (!vorgemerkt.isEmpty())
        pruefen(platform::readFile(AltDatei(), alt) && alt == platform::toCp1252(archiv));

    Termintabelle wieder;
    pruefen(TermineLaden(wieder) == LadeAusgang::Geladen);
    pruefen(wieder.zeilen() == nachbarnEinmal(tabelle.zeilen()));
    pruefen(wieder.vorgemerkt().isEmpty());
    return 0;
}
