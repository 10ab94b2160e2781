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
#include "rules/datenordner.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

QTemporaryDir &wurzel()
{
    static QTemporaryDir dir;
    return dir;
}

void einrichten()
{
    const QString w = wurzel().path();
    for (const char *o : {"/app", "/win", "/tmp"})
        QDir().mkpath(w + QLatin1String(o));
    qputenv("QUENDRA_WINDIR", QFile::encodeName(w + QStringLiteral("/win")));
    qputenv("QUENDRA_APPDIR", QFile::encodeName(w + QStringLiteral("/app")));
    qputenv("TMPDIR", QFile::encodeName(w + QStringLiteral("/tmp")));
    qputenv("QUENDRA_DIALOGE", "auto");
    platform::setClock([] { return QDateTime(QDate(2001, 5, 16), QTime(9, 0)); });
    // Error reports: No (go on, no diagnostics protocol); every other question: Yes.
    platform::setMsgBoxHandler([](const QString &, int, const QString &titel) {
        return int(titel.startsWith(QStringLiteral("Fehler")) ? platform::vbNo : platform::vbYes);
    });
    DatenOrdnerSetzen();
    PlatzhalterterminSetzen(PlatzhalterterminFuer(2001));
}

void pruefenIn(bool bedingung, const char *was, int zeile)
{
    if (!bedingung) {
        std::fprintf(stderr, "Pruefung verletzt (Zeile %d): %s\n", zeile, was);
        std::abort();
    }
}
#define pruefen(bedingung) pruefenIn((bedingung), #bedingung, __LINE__)

// The data folder emptied of what an earlier input left behind.
void aufraeumen()
{
    QDir daten(DatenOrdner());
    for (const QString &name : daten.entryList(QDir::Files))
        if (name != QLatin1String("DudUvuvi.ini"))
            daten.remove(name);
    QFile::remove(wurzel().path() + QStringLiteral("/win/Quendra.ini"));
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
    const QByteArray inhalt(reinterpret_cast<const char *>(data), qsizetype(size));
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
