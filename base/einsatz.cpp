/*
 * Runs a one-time deployment job from Adapter.Cfg in the program folder at start. If the job's
 * Autorun is on and its SHA-256 checksum is not already recorded, it shows the "Vor" notice. It
 * then writes the settings listed in [Job_Ini] and starts the programs in [Job_Prg], keys 01 to
 * 99, collecting each failure as a line of text. The job file is deleted only when nothing failed
 * and this is not a development run; a job that is kept has its checksum stored under [Anpassen]
 * Erledigt outside development runs, so the same content is skipped at later starts. A closing or
 * failure notice follows, then the process ends.
 */
#include "base/einsatz.h"

#include "base/codec.h"
#include "base/dateien.h"
#include "base/dialog.h"
#include "base/ini.h"
#include "base/numbers.h"
#include "base/paths.h"
#include "base/programm.h"
#include "base/text.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

const QString kTitelVor = QStringLiteral("Anpassen der Konfigurierung");
const QString kTitelNach = QStringLiteral("Anpassen der Konfigurierung abgeschlossen.");
// A job that ran but could not be deleted (or was kept after a failure) is remembered by its
// content, so that it never ends the programs again at every start; a changed file runs anew.
const QString kErledigtAbschnitt = QStringLiteral("Anpassen");
// Holds the hex SHA-256 of a job file that was kept; any change to the file gives another sum, so
// the job runs again.
const QString kErledigtSchluessel = QStringLiteral("Erledigt");

// "~" marks a line break in notice texts, so "a~~b" becomes two CRLFs with an empty line between.
QString crlf(const QString &text)
{
    return Ersetzen(text, QStringLiteral("~"), QStringLiteral("\r\n"));
}

// Two digits with a leading zero, e.g. 7 gives "07", which forms keys such as "07f".
QString nummer(int nn)
{
    return QStringLiteral("%1").arg(nn, 2, 10, QLatin1Char('0'));
}

// Returns an empty string when the file cannot be read; an empty sum turns off both the skip check
// and the storing of the sum.
QString pruefsumme(const QString &pfad)
{
    QByteArray inhalt;
    if (!platform::readFile(pfad, inhalt))
        return QString();
    return QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex());
}

// Writes one key by the rules of IniSchreiben and tells whether it was really written.
bool einstellungSchreiben(const QString &datei, const QString &abschnitt, const QString &schluessel,
                          const QString &wert)
{
    // Surrounding blanks are dropped and CRLF becomes "**" before writing; an empty section falls
    // back to the program's own section.
    QString v = wert.trimmed();
    v.replace(QStringLiteral("\r\n"), QStringLiteral("**"));
    const QString pfad = IniDateiPfad(datei, true);
    const QString sektion = abschnitt.isEmpty() ? Programmabschnitt() : abschnitt;
    return platform::iniWrite(pfad, sektion, schluessel.trimmed(), v.isNull() ? QStringLiteral("") : v);
}

} // namespace

bool KonfigurationAnpassen()
{
    const QString job = platform::resolveIn(ProgrammOrdner(), QStringLiteral("Adapter.Cfg"));
    if (!QFileInfo(job).isFile())
        return true;
    // A missing Autorun key reads as "0", so a job file without it never runs.
    if (Val(IniLesen(job, QStringLiteral("Status"), QStringLiteral("Autorun"), QStringLiteral("0"))) == 0)
        return true;
    const QString summe = pruefsumme(job);
    if (!summe.isEmpty() && IniLesen(QString(), kErledigtAbschnitt, kErledigtSchluessel) == summe)
        return true;

    const QString vor = IniLesen(job, QStringLiteral("Hinweise"), QStringLiteral("Vor"),
                                 QStringLiteral("Konfigurierungen werden automatisch angepasst."));
    platform::MsgBox(crlf(vor), platform::vbOKOnly | platform::vbInformation, kTitelVor);

    // The pointer shape is saved here and restored before the closing notice.
    const int zeiger = platform::mousePointer();
    platform::setMousePointer(platform::vbHourglass);

    QStringList fehler;
    // Each entry uses keys NNf (file), NNa (section), NNs (key) and NNe (value); numbers may have
    // gaps, since an entry with a blank key is skipped.
    for (int nn = 1; nn <= 99; ++nn) {
        const QString n = nummer(nn);
        const QString datei = IniLesen(job, QStringLiteral("Job_Ini"), n + QLatin1Char('f'));
        const QString abschnitt = IniLesen(job, QStringLiteral("Job_Ini"), n + QLatin1Char('a'));
        const QString schluessel = IniLesen(job, QStringLiteral("Job_Ini"), n + QLatin1Char('s'));
        const QString wert = IniLesen(job, QStringLiteral("Job_Ini"), n + QLatin1Char('e'));
        if (schluessel.trimmed().isEmpty())
            continue;
        if (!einstellungSchreiben(datei, abschnitt, schluessel, wert)) {
            // The message shows the section and file that were actually used, falling back to the
            // program's section and the default settings file when those fields are empty.
            fehler << QStringLiteral("Einstellung %1: [%2] %3 in »%4« nicht geschrieben")
                          .arg(n, abschnitt.isEmpty() ? Programmabschnitt() : abschnitt, schluessel.trimmed(),
                               datei.trimmed().isEmpty() ? QStringLiteral("Quendra.ini") : datei.trimmed());
        }
    }

    // Programs start only after all settings are written, so they see the new values; NNf is the
    // command and NNo the working folder.
    for (int nn = 1; nn <= 99; ++nn) {
        const QString n = nummer(nn);
        const QString befehl = IniLesen(job, QStringLiteral("Job_Prg"), n + QLatin1Char('f'));
        const QString ordner = IniLesen(job, QStringLiteral("Job_Prg"), n + QLatin1Char('o'));
        if (befehl.trimmed().isEmpty())
            continue;
        QString arbeitsordner = ordner.trimmed();
        if (!arbeitsordner.isEmpty()) {
            // A relative folder is resolved against the current folder.
            const QString voll = platform::resolve(
                QDir(QDir::currentPath()).absoluteFilePath(platform::slashes(arbeitsordner)));
            if (!QFileInfo(voll).isDir()) {
                // As before, the program still starts, in the current folder.
                fehler << QStringLiteral("Programm %1: Ordner »%2« nicht gefunden").arg(n, arbeitsordner);
                arbeitsordner.clear();
            }
        }
        if (!ProgrammAusfuehren(befehl, arbeitsordner))
            fehler << QStringLiteral("Programm %1: »%2« nicht gestartet").arg(n, befehl.trimmed());
    }

    QString nach = IniLesen(job, QStringLiteral("Hinweise"), QStringLiteral("Nach"),
                            QStringLiteral("Konfigurierungen wurden automatisch angepasst.~~"
                                           "Programm wird jetzt wieder beendet."));

    // The job file goes only when everything worked; a development run keeps it.
    bool behalten = !fehler.isEmpty() || EntwicklungsUmgebung();
    bool nichtGeloescht = false;
    // A failed delete also keeps the job, so its checksum is recorded below and the notice
    // mentions it.
    if (!behalten && !QFile::remove(job)) {
        nichtGeloescht = true;
        behalten = true;
    }
    if (behalten && !EntwicklungsUmgebung() && !summe.isEmpty())
        IniSchreiben(QString(), kErledigtAbschnitt, kErledigtSchluessel, summe);

    platform::setMousePointer(zeiger);

    if (fehler.isEmpty()) {
        if (nichtGeloescht) {
            nach += QStringLiteral("~~Die Datei »Adapter.Cfg« im Programmordner konnte nicht gelöscht werden. "
                                   "Sie wird bei den nächsten Starts nicht mehr ausgeführt.");
        }
        platform::MsgBox(crlf(nach), platform::vbOKOnly | platform::vbInformation, kTitelNach);
    } else {
        QString text = QStringLiteral("Die Konfigurierung konnte nicht vollständig angepasst werden.~~"
                                      "Fehlgeschlagen:");
        for (const QString &f : fehler)
            text += QStringLiteral("~- ") + f;
        text += QStringLiteral("~~Die Datei »Adapter.Cfg« bleibt im Programmordner erhalten. Nach einer Änderung "
                               "wird sie beim nächsten Start wieder ausgeführt.~~Programm wird jetzt wieder beendet.");
        platform::MsgBox(crlf(text), platform::vbOKOnly | platform::vbExclamation, kTitelNach);
    }

    // The process ends here; false is returned only where ending is replaced, and it tells the
    // caller to stop.
    ProgrammSofortBeenden(0);
    return false;
}

// Five semicolons are appended so at least four fields always exist, e.g. "a;b" gives "a;b;;;;;"
// and then ["a","b","",""]; any fifth field is dropped.
QStringList SetupSpezialFelder(const QString &eingabe)
{
    const QStringList teile = (eingabe + QStringLiteral(";;;;;")).split(u';');
    return teile.mid(0, 4);
}
